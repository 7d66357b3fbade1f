/*
 * Runs a callback at once when the widget has no native window or that window is already exposed,
 * and otherwise leaves an event filter on it that runs the callback after the first expose.
 */
#include "ui/once_exposed.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

class ExposeWatch : public QObject {
public:
    ExposeWatch(QWindow* window, std::function<void()> act) : QObject(window), Act(std::move(act)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // Removed before the timer takes Act, so a second expose cannot queue an empty
            // function.
            watched->removeEventFilter(this);
            // After the expose is handled, with the window drawn first.
            QTimer::singleShot(0, watched, std::move(Act));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> Act;
};

}  // namespace

void WhenFirstExposed(QWidget& window, std::function<void()> act)
{
    QWindow* handle = window.windowHandle();
    if (!handle || handle->isExposed()) {
        act();
        return;
    }
    handle->installEventFilter(new ExposeWatch(handle, std::move(act)));
}
