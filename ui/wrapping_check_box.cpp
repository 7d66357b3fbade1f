/*
 * Breaks the label afresh on each paint to fit the current width, leaving text() itself unbroken.
 */
#include "ui/wrapping_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
}

void WrappingCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect label = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    // Only the option's copy gets the line breaks; calling setText() here would schedule another
    // repaint.
    option.text = WrappedText(label.width());
    painter.drawControl(QStyle::CE_CheckBox, option);
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

QString WrappingCheckBox::WrappedText(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    QString wrapped;
    QString line;
    for (const QString& word : text().split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // An empty line takes its word whatever the width, so an overlong word overflows on its
        // own line instead of leaving a blank one before it.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            wrapped += line + QLatin1Char('\n');
            line = word;
        } else {
            line = longer;
        }
    }
    // The last line is still pending when the loop ends.
    return wrapped + line;
}

#include "moc_wrapping_check_box.cpp"
