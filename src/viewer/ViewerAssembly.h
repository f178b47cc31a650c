// The image viewer as the program puts it together: the delegate and its window on the folder
// last shown, the questions of the family answered on its socket, the first preview once the
// window is up. The program and the tests start the viewer through it.
#pragma once

#include <memory>

namespace platform {
class MessageServer;
} // namespace platform

namespace viewer {

class QUBMac_Vr_AppDelegate;
class QUBMac_Vr_WinCtrller;

class ViewerAssembly {
public:
    ViewerAssembly();
    ~ViewerAssembly();
    ViewerAssembly(const ViewerAssembly&) = delete;
    ViewerAssembly& operator=(const ViewerAssembly&) = delete;

    // The screen check (too small: the alert "IDS_LOW_RESOLUTION" and false), then the delegate
    // and its window on the folder last shown.
    bool init();
    // Shows the window, answers the family's questions (a second start, quit) and shows the first
    // preview once the event loop runs.
    void launch();

    QUBMac_Vr_AppDelegate& delegate() { return *m_delegate; }
    QUBMac_Vr_WinCtrller& window() { return *m_window; }

private:
    std::unique_ptr<QUBMac_Vr_AppDelegate> m_delegate;
    std::unique_ptr<QUBMac_Vr_WinCtrller> m_window;
    std::unique_ptr<platform::MessageServer> m_server;
};

} // namespace viewer
