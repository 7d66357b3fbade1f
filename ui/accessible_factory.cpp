/*
 * Matches a widget's class name to the accessible interface made for it, in a function that Qt
 * calls back, once installed, when an object's interface is first asked for.
 */
#include "ui/accessible_factory.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/about_text.h"
#include "ui/art_canvas.h"
#include "ui/bank_accessible.h"
#include "ui/bank_view.h"
#include "ui/colour_box.h"
#include "ui/palette_strip.h"
#include "ui/slider_accessible.h"
#include "ui/static_text_accessible.h"
#include "ui/status_line.h"
#include "ui/status_line_accessible.h"
#include "ui/strip_accessible.h"
#include "ui/value_slider.h"

namespace {

// Qt tries the object's own class name, then its base classes' names, so a class derived from
// ValueSlider matches too. Qt owns the interface returned.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    // The cast is unchecked and rests on this name alone: change both together.
    if (className == QLatin1String("ValueSlider"))
        return new SliderAccessible(static_cast<ValueSlider*>(object));
    if (className == QLatin1String("PaletteStrip"))
        return new StripAccessible(static_cast<PaletteStrip*>(object));
    if (className == QLatin1String("BankView"))
        return new BankAccessible(static_cast<BankView*>(object));
    // A picture of one colour, which its description tells in words.
    if (className == QLatin1String("ColourBox"))
        return new QAccessibleWidget(static_cast<ColourBox*>(object), QAccessible::Graphic);
    // Pixels to move over with the keys, its description the one under the cursor.
    if (className == QLatin1String("ArtCanvas"))
        return new QAccessibleWidget(static_cast<ArtCanvas*>(object), QAccessible::Canvas);
    if (className == QLatin1String("StatusLine"))
        return new StatusLineAccessible(static_cast<StatusLine*>(object));
    if (className == QLatin1String("AboutText"))
        return new StaticTextAccessible(static_cast<AboutText*>(object));
    // Null lets Qt go on to other factories and base class names, so a plain QLabel keeps its
    // standard interface.
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory()
{
    // A static local is initialised once, even with calls from several threads.
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    (void)installed;
}
