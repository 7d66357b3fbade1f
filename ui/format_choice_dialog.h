#pragma once

#include <QDialog>

#include <optional>

#include "palette_files/import_palette.h"

class QListWidget;

// The list of formats of Open As..., one chosen with the arrows and Return,
// a double-click, or OK.
class FormatChoiceDialog : public QDialog {
    Q_OBJECT

public:
    explicit FormatChoiceDialog(QWidget* parent);

    // The format chosen, or nothing when cancelled.
    static std::optional<FormatChoice> Ask(QWidget* parent);

private:
    QListWidget* Formats;
};
