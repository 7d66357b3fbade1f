#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>

#include <array>
#include <bitset>
#include <vector>

#include "core/pal_entry.h"

class PaletteStrip;

// The strip as assistive technology sees it: a list of the 16 entries, each
// an item named by its number and word, the selected one and those of a
// range in the selected state and, while the strip has the keys, the
// selected one focused.
class StripAccessible : public QAccessibleWidget {
public:
    explicit StripAccessible(PaletteStrip* strip);
    ~StripAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessible::State state() const override;

private:
    PaletteStrip* Strip() const;

    // Made when first asked for, and registered with Qt, which then knows
    // them by id until they are deleted with the list.
    mutable std::array<QAccessible::Id, 16> EntryIds{};
};

// An event of one entry of the strip.
struct EntryEvent {
    int Entry;
    QAccessible::Event Type;
};

// The selection events of a change from the entries selectedBefore, with
// the moving one before, to selected, with entry: each entry that leaves
// the selection, each that joins a range, and the one left alone.
std::vector<EntryEvent> StripSelectionEvents(std::bitset<PalCount> selectedBefore, int before,
                                             std::bitset<PalCount> selected, int entry);

// The events that tell assistive technology what changed since the strip
// showed entry before as selected, selectedBefore as the entries in the
// selected state and wordsBefore as the words.
void NotifyStripChange(PaletteStrip& strip, int before, const QStringList& wordsBefore,
                       std::bitset<PalCount> selectedBefore);
// The strip has just taken the focus: it goes on to the selected entry.
void NotifyStripFocus(PaletteStrip& strip);
