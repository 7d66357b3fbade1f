#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class QWidget;

// Lays a window out from a design in twips, 15 to a pixel at the design font,
// scaled by the application font: a user who sets a larger font gets a larger
// window, in which every text still fits. The scale is the font's height over
// the design font's, never below 1, and the window is laid out again when the
// application font changes.
class TwipLayout : public QObject {
    Q_OBJECT

public:
    // The height in pixels of the font the layout was designed for: the font
    // that Qt gives a window without a platform theme, DejaVu Sans 9 pt at
    // 96 dots per inch.
    static constexpr int DesignFontHeight = 14;
    // That font: the family Qt asks fontconfig for and its size, 9 pt at
    // 96 dots per inch.
    static constexpr const char* DesignFontFamily = "Sans Serif";
    static constexpr int DesignFontPixels = 12;
    // The design font whatever the user's, in pixels at the design font.
    static QFont DesignFont();

    // clientTwips: the window's fixed client area.
    TwipLayout(QWidget& window, QSize clientTwips);

    // The window's fixed client area becomes clientTwips, as the document
    // shows more controls or fewer; the controls keep their places.
    void SetClientTwips(QSize clientTwips);
    QSize ClientTwips() const { return Client; }

    void Place(QWidget& control, QRect twips);
    // A font of the control's own, in its size at the design font.
    void KeepFont(QWidget& control, const QFont& designFont);
    // Runs scaled with the scale now, and again whenever it changes.
    void OnScale(std::function<void(qreal)> scaled);

    qreal Scale() const { return CurrentScale; }
    static qreal ScaleFor(const QFont& font);
    static int Pixels(int twips, qreal scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QWidget* Control;
        QRect Twips;
    };
    struct OwnFont {
        QWidget* Control;
        QFont Design;
    };

    void ApplyWindowSize() const;
    void Apply(const Placed& placed) const;
    void Apply(const OwnFont& font) const;

    QWidget& Window;
    QSize Client;
    qreal CurrentScale;
    std::vector<Placed> Controls;
    std::vector<OwnFont> Fonts;
    std::vector<std::function<void(qreal)>> ScaleFollowers;
};
