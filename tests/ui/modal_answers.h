#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

// How the window tests answer the program's modal dialogs and boxes.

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

// Closes any modal widget that stays up longer than a test would take to
// answer it, and names it, so that a test which leaves one unanswered fails
// within seconds instead of hanging.
class ModalWatchdog : public QObject {
public:
    explicit ModalWatchdog(QObject* parent)
        : QObject(parent)
    {
        Timer.callOnTimeout(this, &ModalWatchdog::Check);
        Timer.start(50);
    }

    QStringList Unanswered;

private:
    void Check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != Current) {
            Current = modal;
            Since.start();
            return;
        }
        if (!modal || Since.elapsed() < 3000)
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        Unanswered << QStringLiteral("%1 \"%2\"").arg(QLatin1String(modal->metaObject()->className()),
                                                    box ? box->text() : modal->windowTitle());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        Current = nullptr;
    }

    QTimer Timer;
    QPointer<QWidget> Current;
    QElapsedTimer Since;
};

