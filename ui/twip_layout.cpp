/*
 * Keeps the design in twips and works the pixels out from it anew at each change of scale, so that
 * rounding errors do not add up. Place, KeepFont and OnScale apply what they are given at once and
 * also record it; the event filter goes through the records again when a new application font
 * changes CurrentScale. Controls are held by plain pointer, so they must live as long as the
 * layout may still apply to them.
 */
#include "ui/twip_layout.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

TwipLayout::TwipLayout(QWidget& window, QSize clientTwips)
    : Window(window), Client(clientTwips), CurrentScale(ScaleFor(QApplication::font()))
{
    ApplyWindowSize();
    Window.installEventFilter(this);
}

qreal TwipLayout::ScaleFor(const QFont& font)
{
    // A font 21 pixels high gives 21 / 14 = 1.5; one of 10 pixels gives 1.
    return std::max(1.0, static_cast<qreal>(QFontMetrics(font).height()) / DesignFontHeight);
}

QFont TwipLayout::DesignFont()
{
    QFont font{QString::fromLatin1(DesignFontFamily)};
    font.setPixelSize(DesignFontPixels);
    return font;
}

// Adding 7 before the division does the rounding: 22 twips give 29 / 15, cut to 1 pixel, and 23
// give 30 / 15 = 2. The cast cuts towards zero, so this holds for twips from 0 up.
int TwipLayout::Pixels(int twips, qreal scale)
{
    // At scale 1, twips to the nearest pixel, halves down.
    return static_cast<int>((twips * scale + 7) / 15);
}

void TwipLayout::Place(QWidget& control, QRect twips)
{
    Controls.push_back({&control, twips});
    Apply(Controls.back());
}

void TwipLayout::KeepFont(QWidget& control, const QFont& designFont)
{
    Fonts.push_back({&control, designFont});
    Apply(Fonts.back());
}

void TwipLayout::OnScale(std::function<void(qreal)> scaled)
{
    // Called before it is stored, because the move leaves scaled without a function to rely on.
    scaled(CurrentScale);
    ScaleFollowers.push_back(std::move(scaled));
}

void TwipLayout::ApplyWindowSize() const
{
    Window.setFixedSize(Pixels(Client.width(), CurrentScale), Pixels(Client.height(), CurrentScale));
}

void TwipLayout::SetClientTwips(QSize clientTwips)
{
    if (clientTwips == Client)
        return;
    Client = clientTwips;
    ApplyWindowSize();
}

void TwipLayout::Apply(const Placed& placed) const
{
    const QRect& twips = placed.Twips;
    placed.Control->setGeometry(Pixels(twips.left(), CurrentScale), Pixels(twips.top(), CurrentScale),
                                Pixels(twips.width(), CurrentScale), Pixels(twips.height(), CurrentScale));
}

void TwipLayout::Apply(const OwnFont& font) const
{
    QFont scaled = font.Design;
    // A QFont is sized in points or in pixels, and the size not in use reads -1. DesignFont's 12
    // pixels become 18 at scale 1.5.
    if (scaled.pointSizeF() > 0)
        scaled.setPointSizeF(scaled.pointSizeF() * CurrentScale);
    else
        scaled.setPixelSize(qRound(scaled.pixelSize() * CurrentScale));
    font.Control->setFont(scaled);
}

bool TwipLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &Window && event->type() == QEvent::ApplicationFontChange) {
        const qreal scale = ScaleFor(QApplication::font());
        // A new font of the same height needs no new layout.
        if (scale != CurrentScale) {
            CurrentScale = scale;
            ApplyWindowSize();
            for (const OwnFont& font : Fonts)
                Apply(font);
            for (const Placed& placed : Controls)
                Apply(placed);
            for (const auto& scaled : ScaleFollowers)
                scaled(scale);
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_twip_layout.cpp"
