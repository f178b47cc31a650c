// The stand-in for the window-update notification: one coalesced signal after the input events
// of a turn of the event loop, so that buttons which follow the program's state (undo, redo,
// reset) are refreshed once after whatever the user did.
#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

// One per process, made on first use with the application as parent. GUI thread only.
class WindowUpdateNotifier : public QObject {
    Q_OBJECT
public:
    static WindowUpdateNotifier* shared();

    // Emits windowsUpdated at the next turn of the event loop; several requests before it make
    // one signal.
    void scheduleUpdate();
    // Emits windowsUpdated now (tests, and code that changed state outside an input event).
    void updateNow();

signals:
    void windowsUpdated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowUpdateNotifier(QObject* parent);

    bool m_pending = false;
};

} // namespace platform
