/*
 * Reports changes of one item in a self-drawn list to Qt's accessibility layer, naming the item by
 * its child index.
 */
#include "ui/list_accessible_events.h"

#include <QAccessibleEvent>
#include <QWidget>

void NotifyListItem(QWidget& list, int item, QAccessible::Event type)
{
    QAccessibleEvent event(&list, type);
    event.setChild(item);
    QAccessible::updateAccessibility(&event);
}

void NotifyListItemState(QWidget& list, int item, bool focusChanged)
{
    // These flags say which states changed, not their new values.
    QAccessible::State changed;
    changed.selected = true;
    changed.focused = focusChanged;
    QAccessibleStateChangeEvent event(&list, changed);
    event.setChild(item);
    QAccessible::updateAccessibility(&event);
}
