#pragma once

#include <QAccessible>

class QWidget;

// What a screen reader hears of one item of a list drawn by a widget of
// its own, as the strip's entries and the bank's rows are.
void NotifyListItem(QWidget& list, int item, QAccessible::Event type);

// The item's selection changed, and with it the focus where focusChanged.
void NotifyListItemState(QWidget& list, int item, bool focusChanged);
