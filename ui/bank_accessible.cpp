/*
 * Presents a bank to assistive technology as a list with one item per row, and announces changes
 * to it. Items are made when first asked for and then kept under their ids until the list's
 * interface goes. They hold no copy of the bank's data, so names, places and states are read from
 * the view at each question. The notify functions work from the view's present row count: removals
 * are announced before the rows go, other changes after they are made.
 */
#include "ui/bank_accessible.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "ui/bank_view.h"
#include "ui/list_accessible_events.h"

namespace {

// One row as a list item, known only by its index. It may outlive the row or the view, so
// questions about the row's content check isValid first; if the bank grows back over the index,
// the same item is valid again.
class BankRowAccessible : public QAccessibleInterface {
public:
    BankRowAccessible(BankView* bank, int row)
        : Bank(bank), Row(row)
    {
    }

    bool isValid() const override { return !Bank.isNull() && Row < Bank->Rows(); }
    // A row has no QObject behind it, which is why it is registered by id instead of being found
    // through an object.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Bank ? Bank->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Bank); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text part) const override
    {
        if (part != QAccessible::Name || !isValid())
            return QString();
        return Bank->RowName(Row);
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // Rounds outwards to whole pixels: a row from y 10.5 to 20.25 is reported as 10 to 21.
        const QRect area = Bank->RowArea(Row).toAlignedRect();
        return QRect(Bank->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !Bank->isVisible();
        state.offscreen = Bank->RowArea(Row).isEmpty();
        state.selected = Bank->Current() == Row;
        state.focused = state.selected && Bank->hasFocus();
        return state;
    }

private:
    QPointer<BankView> Bank;
    int Row;
};

}  // namespace

BankAccessible::BankAccessible(BankView* bank)
    : QAccessibleWidget(bank, QAccessible::List)
{
}

// Registering an interface hands it to Qt's cache, so the rows are removed there by id; an id of 0
// marks a row never asked for.
BankAccessible::~BankAccessible()
{
    for (QAccessible::Id id : RowIds)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

BankView* BankAccessible::Bank() const
{
    return static_cast<BankView*>(widget());
}

int BankAccessible::childCount() const
{
    return Bank()->Rows();
}

QAccessibleInterface* BankAccessible::child(int index) const
{
    if (index < 0 || index >= Bank()->Rows())
        return nullptr;
    // Taken by reference, so that the new id is stored and the next call returns the same item.
    QAccessible::Id& id = RowIds[static_cast<std::size_t>(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new BankRowAccessible(Bank(), index));
    return QAccessible::accessibleInterface(id);
}

int BankAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Looks only at items already made; creating more could not produce the one being sought.
    for (int i = 0; i < Bank()->Rows(); ++i) {
        const QAccessible::Id id = RowIds[static_cast<std::size_t>(i)];
        if (id && QAccessible::accessibleInterface(id) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* BankAccessible::childAt(int x, int y) const
{
    const QPoint local = Bank()->mapFromGlobal(QPoint(x, y));
    // An edge shared by two rows belongs to the one with the lower index, as the first match wins.
    for (int i = 0; i < Bank()->Rows(); ++i)
        if (Bank()->RowArea(i).contains(local))
            return child(i);
    return nullptr;
}

QAccessibleInterface* BankAccessible::focusChild() const
{
    return Bank()->hasFocus() ? child(Bank()->Current()) : nullptr;
}

// Call this while the bank still has its old rows, with count as the number that will stay. Going
// from 4 rows to 2 announces row 3, then row 2.
void NotifyBankRowsGoing(BankView& bank, int count)
{
    if (!QAccessible::isActive())
        return;
    for (int row = bank.Rows() - 1; row >= count; --row)
        NotifyListItem(bank, row, QAccessible::ObjectDestroyed);
}

// Call this after the change, with the current row and row count from before it. The description
// is kept up to date even when no assistive tool is active; the events are sent only when one is.
void NotifyBankChange(BankView& bank, int before, int rowsBefore)
{
    const int current = bank.Current();
    const QString description = bank.RowName(current);
    // Qt announces every description it is given, changed or not.
    if (description != bank.accessibleDescription())
        bank.setAccessibleDescription(description);
    if (!QAccessible::isActive())
        return;
    // Growing from 2 rows to 4 announces rows 2 and 3 as created, before any event about their
    // names or state; after shrinking, the loop does not run.
    for (int row = rowsBefore; row < bank.Rows(); ++row)
        NotifyListItem(bank, row, QAccessible::ObjectCreated);
    if (rowsBefore != bank.Rows())
        NotifyBankNames(bank);
    if (current == before && rowsBefore == bank.Rows())
        return;
    // The former current row may be among those removed, and then it has no state left to report.
    if (before < bank.Rows())
        NotifyListItemState(bank, before, bank.hasFocus());
    NotifyListItemState(bank, current, bank.hasFocus());
    NotifyListItem(bank, current, QAccessible::Selection);
    if (bank.hasFocus())
        NotifyListItem(bank, current, QAccessible::Focus);
}

void NotifyBankNames(BankView& bank)
{
    const QString description = bank.RowName(bank.Current());
    if (description != bank.accessibleDescription())
        bank.setAccessibleDescription(description);
    if (!QAccessible::isActive())
        return;
    for (int row = 0; row < bank.Rows(); ++row)
        NotifyListItem(bank, row, QAccessible::NameChanged);
}

void NotifyBankFocus(BankView& bank)
{
    NotifyListItem(bank, bank.Current(), QAccessible::Focus);
}
