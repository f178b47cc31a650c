// The image viewer put together.
#include "viewer/ViewerAssembly.h"

#include "viewer/QUBMac_Vr_AppDelegate.h"
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "platform/Alert.h"
#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramStart.h"
#include "platform/QuitQuestion.h"

namespace viewer {

ViewerAssembly::ViewerAssembly() = default;

ViewerAssembly::~ViewerAssembly()
{
    m_server.reset();
    m_window.reset();
    m_delegate.reset();
}

bool ViewerAssembly::init()
{
    if (!QUBMac_Vr_WinCtrller::checkScreenResolution()) {
        platform::Alert::message(platform::AlertStyle::Critical, QStringLiteral("IDS_VIEWER"),
                                 QStringLiteral("IDS_LOW_RESOLUTION"))
            .run();
        return false;
    }
    m_delegate = std::make_unique<QUBMac_Vr_AppDelegate>();
    m_window = std::make_unique<QUBMac_Vr_WinCtrller>(*m_delegate);
    m_window->awakeFromNib();
    return true;
}

void ViewerAssembly::launch()
{
    QUBMac_Vr_WinCtrller& window = *m_window;
    window.show();
    const auto facts = platform::ProgramFacts::forBundle(
        platform::ProgramFacts::name(platform::ProgramNames::kViewer));
    m_server = std::make_unique<platform::MessageServer>(facts->bundleIdentifier);
    // A second start (also the export's "Show in Viewer") brings the window forward on the folder
    // the preference hands over.
    platform::ProgramStart::answerQuestions(*m_server,
                                            {[&window] {
                                                 window.comeForward();
                                                 window.showHandedFolder();
                                             },
                                             {},
                                             {},
                                             {},
                                             {}});
    // Asked to quit (the export does before it starts): the user's own question comes in front,
    // and the answer says whether the viewer ends, so that the asker goes on only once it has.
    platform::QuitQuestion::answer(*m_server, [&window] { return window.quitWhenAsked(); });
    m_server->listen();
    // The first preview waits until the window is up.
    QMetaObject::invokeMethod(
        &window, [&window] { window.deferPreview(); }, Qt::QueuedConnection);
}

} // namespace viewer
