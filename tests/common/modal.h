#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace OrvTest {

// Drives the next modal dialog of type T: once it is the active modal window, Action runs on
// it; a dialog that Action leaves open is then rejected, so that no test blocks. Returns the
// flag that tells whether the dialog was seen. Call it before the command that opens the
// dialog; the watch ends after TimeoutMs.
template <class T>
std::shared_ptr<bool> WhenModal(std::function<void(T*)> Action, int TimeoutMs = 5000) {
    auto seen = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    auto started = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, seen, started, Action, TimeoutMs] {
        *started += 10;
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            *seen = true;
            QPointer<T> guard(dialog);
            Action(dialog);
            if (guard && guard->isVisible())
                guard->reject();
        } else if (*started > TimeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return seen;
}

} // namespace OrvTest
