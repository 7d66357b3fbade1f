#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

// Runs act on the next modal widget of type T as soon as it is shown, as a
// user would; whatever act leaves open is rejected, so no test waits on a
// dialog for ever. The watch ends with owner, at the latest.
template <class T>
void WhenShown(QObject* owner, std::function<void(T*)> act)
{
    auto* timer = new QTimer(owner);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog && ++*tries < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        if (!dialog)
            return;
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start(5);
}
