#pragma once

#include <QAccessibleWidget>

#include <array>

#include "core/palette_bank.h"

class BankView;

// The bank as assistive technology sees it: a list of the palettes, each an
// item named by its number in decimal and hexadecimal and its label
// ("Palette 5 ($05), level1_sky"), the current one in the selected state
// and, while the bank has the keys, focused.
class BankAccessible : public QAccessibleWidget {
public:
    explicit BankAccessible(BankView* bank);
    ~BankAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    BankView* Bank() const;

    // Made when first asked for, and registered with Qt, which then knows
    // them by id until they are deleted with the list. A row past the
    // bank's last is no longer valid, and valid again once the bank holds it.
    mutable std::array<QAccessible::Id, MaxPaletteCount> RowIds{};
};

// Before the bank goes down to count rows: the rows past it go.
void NotifyBankRowsGoing(BankView& bank, int count);
// The events that tell what changed since the bank held rowsBefore rows
// with before current: the rows added, and the current one.
void NotifyBankChange(BankView& bank, int before, int rowsBefore);
// The rows' names have changed.
void NotifyBankNames(BankView& bank);
// The bank has just taken the focus: it goes on to the current row.
void NotifyBankFocus(BankView& bank);
