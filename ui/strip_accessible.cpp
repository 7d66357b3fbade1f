/*
 * Presents each entry of a palette strip as an item that keeps no copy of the strip's data: word,
 * place, selection and focus are read from the strip at each query. The list makes an item when
 * first asked for it and hands back the same one afterwards. Changes go the other way: a caller
 * keeps the entry, words and selected set from before a change, lets the strip change, then calls
 * NotifyStripChange, which compares the two and sends names, states, selection and focus in that
 * order.
 */
#include "ui/strip_accessible.h"

#include <QStringList>
#include <QWidget>
#include <QWindow>

#include "core/pal_entry.h"
#include "ui/list_accessible_events.h"
#include "ui/palette_strip.h"

namespace {

// Entry counts from 0, as the child index does. The strip is held through a QPointer, so an item
// that outlives it turns invalid and answers with empty values.
class StripEntryAccessible : public QAccessibleInterface {
public:
    StripEntryAccessible(PaletteStrip* strip, int entry)
        : Strip(strip), Entry(entry)
    {
    }

    bool isValid() const override { return !Strip.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Strip ? Strip->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Strip); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text part) const override
    {
        if (part != QAccessible::Name || !Strip)
            return QString();
        return QStringLiteral("Entry %1, %2").arg(Entry).arg(Strip->Words().value(Entry));
    }

    QRect rect() const override
    {
        if (!Strip)
            return QRect();
        // Rounded outward to whole pixels, so that a swatch at fractional coordinates is covered
        // entirely.
        const QRect area = Strip->SwatchArea(Entry).toAlignedRect();
        return QRect(Strip->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!Strip) {
            state.invalid = true;
            return state;
        }
        state.invisible = !Strip->isVisible();
        // A whole range can be selected, but only the entry that SelectedEntry gives can be
        // focused.
        state.selected = Strip->SelectedEntries().test(static_cast<std::size_t>(Entry));
        state.focused = Strip->SelectedEntry() == Entry && Strip->hasFocus();
        return state;
    }

private:
    QPointer<PaletteStrip> Strip;
    int Entry;
};

}  // namespace

StripAccessible::StripAccessible(PaletteStrip* strip)
    : QAccessibleWidget(strip, QAccessible::List)
{
}

StripAccessible::~StripAccessible()
{
    // Qt owns the registered items, so they are deleted through their ids; an id still 0 was never
    // registered.
    for (QAccessible::Id id : EntryIds)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

QAccessible::State StripAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Shift with a click or an arrow selects a range.
    state.multiSelectable = true;
    state.extSelectable = true;
    return state;
}

PaletteStrip* StripAccessible::Strip() const
{
    return static_cast<PaletteStrip*>(widget());
}

int StripAccessible::childCount() const
{
    return PalCount;
}

QAccessibleInterface* StripAccessible::child(int index) const
{
    if (index < 0 || index >= PalCount)
        return nullptr;
    QAccessible::Id& id = EntryIds[static_cast<std::size_t>(index)];
    // An id of 0 marks an item not made yet. The reference into EntryIds keeps the new id for
    // later calls and for the destructor.
    if (!id)
        id = QAccessible::registerAccessibleInterface(new StripEntryAccessible(Strip(), index));
    return QAccessible::accessibleInterface(id);
}

int StripAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Looks only among items already made, and makes none itself; anything else gives -1.
    for (int i = 0; i < PalCount; ++i) {
        const QAccessible::Id id = EntryIds[static_cast<std::size_t>(i)];
        if (id && QAccessible::accessibleInterface(id) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* StripAccessible::childAt(int x, int y) const
{
    const QPoint local = Strip()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < PalCount; ++i)
        if (Strip()->SwatchArea(i).contains(local))
            return child(i);
    return nullptr;
}

QAccessibleInterface* StripAccessible::focusChild() const
{
    return Strip()->hasFocus() ? child(Strip()->SelectedEntry()) : nullptr;
}

// From entry 2 alone to 3 alone gives SelectionRemove 2, then Selection 3. Extending 3 to the
// range 3 to 5 gives SelectionAdd 4 and 5. Going from that range to 5 alone, with 5 already the
// moving entry, gives only SelectionRemove 3 and 4.
std::vector<EntryEvent> StripSelectionEvents(std::bitset<PalCount> selectedBefore, int before,
                                             std::bitset<PalCount> selected, int entry)
{
    std::vector<EntryEvent> events;
    // Every entry that leaves the selection is told of, also when a plain
    // click or arrow ends a range: AT-SPI hears a one-entry Selection event
    // only as the new entry's state, and a reader would keep the others
    // selected.
    for (int i = 0; i < PalCount; ++i) {
        const bool now = selected.test(static_cast<std::size_t>(i));
        if (now == selectedBefore.test(static_cast<std::size_t>(i)))
            continue;
        if (!now)
            events.push_back({i, QAccessible::SelectionRemove});
        else if (selected.count() > 1)
            events.push_back({i, QAccessible::SelectionAdd});
    }
    if (selected.count() == 1 && entry != before)
        events.push_back({entry, QAccessible::Selection});
    return events;
}

void NotifyStripChange(PaletteStrip& strip, int before, const QStringList& wordsBefore,
                       std::bitset<PalCount> selectedBefore)
{
    const int entry = strip.SelectedEntry();
    // Names are compared before the early return below, since a word can change while the
    // selection stays.
    for (int i = 0; i < PalCount; ++i)
        if (strip.Words().value(i) != wordsBefore.value(i))
            NotifyListItem(strip, i, QAccessible::NameChanged);
    const std::bitset<PalCount> selected = strip.SelectedEntries();
    if (entry == before && selected == selectedBefore)
        return;
    for (int i = 0; i < PalCount; ++i) {
        // With the focus, a move from 2 to 3 sends a state change for both, even when both stay
        // selected in a range.
        const bool focusChanged = strip.hasFocus() && (i == entry || i == before) && entry != before;
        if (selected.test(static_cast<std::size_t>(i)) != selectedBefore.test(static_cast<std::size_t>(i))
            || focusChanged)
            NotifyListItemState(strip, i, focusChanged);
    }
    for (const EntryEvent& event : StripSelectionEvents(selectedBefore, before, selected, entry))
        NotifyListItem(strip, event.Entry, event.Type);
    if (strip.hasFocus() && entry != before)
        NotifyListItem(strip, entry, QAccessible::Focus);
}

void NotifyStripFocus(PaletteStrip& strip)
{
    NotifyListItem(strip, strip.SelectedEntry(), QAccessible::Focus);
}
