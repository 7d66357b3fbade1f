/*
 * Answers from the slider itself at each query and keeps no copy of the value or its range. Qt
 * reaches the value methods through interface_cast, so without its ValueInterface case they would
 * not be found.
 */
#include "ui/slider_accessible.h"

#include <QAbstractSlider>

SliderAccessible::SliderAccessible(QAbstractSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider)
{
}

QAbstractSlider* SliderAccessible::Slider() const
{
    return static_cast<QAbstractSlider*>(widget());
}

QString SliderAccessible::text(QAccessible::Text part) const
{
    if (part == QAccessible::Value)
        return QString::number(Slider()->value());
    return QAccessibleWidget::text(part);
}

void* SliderAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast comes before the conversion to void*, because the second base class lies at another
    // address than this.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant SliderAccessible::currentValue() const
{
    return Slider()->value();
}

void SliderAccessible::setCurrentValue(const QVariant& value)
{
    // setValue keeps the number within the slider's range and signals a change as a user's move
    // does.
    Slider()->setValue(value.toInt());
}

QVariant SliderAccessible::maximumValue() const
{
    return Slider()->maximum();
}

QVariant SliderAccessible::minimumValue() const
{
    return Slider()->minimum();
}

QVariant SliderAccessible::minimumStepSize() const
{
    return Slider()->singleStep();
}
