#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

#include "core/colour_steps.h"
#include "core/palette_bank.h"

class QComboBox;
class QSpinBox;

// What a fade of the current palette goes to, and in how many steps.
struct FadeChoice {
    EntryColours Target;
    int Steps;
};

// Fade...: the target, black, white or another palette of the bank named by
// its number and label, and the number of steps, 2 to 64.
class FadeDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int MinSteps = 2;
    static constexpr int MaxSteps = 64;

    // exported: the fade goes to a file rather than into the bank.
    FadeDialog(QWidget* parent, const PaletteBank& bank, int current, const std::function<QString(int)>& label,
               bool exported);

    // The fade chosen, or nothing when cancelled.
    static std::optional<FadeChoice> Ask(QWidget* parent, const PaletteBank& bank, int current,
                                         const std::function<QString(int)>& label, bool exported);

private:
    FadeChoice Chosen() const;

    const PaletteBank& Bank;
    QComboBox* Targets;
    QSpinBox* Steps;
};
