#pragma once

#include <QAccessibleInterface>
#include <QList>

// The children that an accessible list tells as selected, in order.
inline QList<int> SelectedChildren(QAccessibleInterface* list)
{
    QList<int> children;
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->state().selected)
            children.append(i);
    return children;
}
