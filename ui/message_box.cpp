#include "ui/message_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// Wide enough for the program's name and the title bar's buttons, in the
// box's own font so that it grows with it.
constexpr int MinimumWidthInCharacters = 40;

}  // namespace

void PrepareMessageBox(QMessageBox& box)
{
    // A label left to guess rich text renders markup and opens links.
    box.setTextFormat(Qt::PlainText);
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        informative->setTextFormat(Qt::PlainText);
        informative->setOpenExternalLinks(false);
    }
    // The box sizes itself to its layout's minimum; a spacer across every
    // column raises it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = box.fontMetrics().averageCharWidth() * MinimumWidthInCharacters;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
}
