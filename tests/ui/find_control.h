#pragma once

#include <QLatin1String>
#include <QWidget>

// The window's control of type T with the object name given; a test that
// asks for one the window lacks stops at once, naming it.
template <class T>
T* FindControl(const QWidget& window, const char* name)
{
    T* control = window.findChild<T*>(QLatin1String(name));
    if (!control)
        qFatal("the window has no %s named %s", T::staticMetaObject.className(), name);
    return control;
}
