#pragma once

#include <QAccessibleWidget>

class QAbstractSlider;

// A slider that sets a value, whatever widget draws it: assistive technology
// reads it as a slider with a current value between its minimum and maximum,
// not as a scroll bar.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(QAbstractSlider* slider);

    QString text(QAccessible::Text part) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    QAbstractSlider* Slider() const;
};
