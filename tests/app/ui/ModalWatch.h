// Runs work on a modal dialog once it shows, for tests that start a command which runs one.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace jorv::test::designerui {

// The dialog of the object name is handed to the work once it is the active modal widget; the
// watch then ends.
inline void whenModalShows(const QString& name, std::function<void(QDialog&)> work)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name, work] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name)
            return;
        timer->stop();
        timer->deleteLater();
        work(*dialog);
    });
    timer->start(10);
}

} // namespace jorv::test::designerui
