// The enhancement tool as the program runs it, for the tests of its windows: its composition root
// in a private hand-over, cache and message folder, with a designer listening for the end.
#pragma once

#include "TestEnvironment.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/EnhancementAssembly.h"
#include "enhancement/QUBMacEnhancementController.h"
#include "enhancement/palette/QUBMacEnhancementToolbarController.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"

#include "platform/EnhancementTempFile.h"
#include "platform/MessageChannel.h"

#include <QSignalSpy>

#include <memory>

namespace enhancementtest {

struct RunningProgram {
    jorv::test::TempDir folder;
    platform::MessageServer designer{QStringLiteral("com.Jorv.Qubalo"), folder.path()};
    QSignalSpy told{&designer, &platform::MessageServer::notificationReceived};
    int terminated = 0;
    std::unique_ptr<enhancement::EnhancementAssembly> assembly;
    enhancement::QUBMacEnhancementController* controller = nullptr;

    RunningProgram()
    {
        designer.listen();
        enhancement::QUBMacEnhancementToolbarController::setTerminate([this] { ++terminated; });
        assembly = std::make_unique<enhancement::EnhancementAssembly>(folder.path(), folder.path(),
                                                                      folder.path());
        controller = &assembly->controller();
    }
    ~RunningProgram()
    {
        controller = nullptr;
        assembly.reset();
        enhancement::QUBMacEnhancementToolbarController::setTerminate({});
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Starts as the designer starts it: "tempfile" names the photo. False when it did not open.
    bool start(const QString& photo)
    {
        platform::EnhancementTempFile::write(photo, folder.path());
        if (!assembly->applicationWillFinishLaunching())
            return false;
        assembly->applicationDidFinishLaunching();
        return true;
    }
    enhancement::QUBDrawView* view() const { return controller->documentWindow()->otlDrawView(); }
    enhancement::QUBMacEnhancementToolbarController* palette() const
    {
        return controller->palette();
    }
    enhancement::CAppModeManager& modes() const { return controller->app().GetModeManager(); }
    enhancement::CToolBox& tools() const { return controller->app().GetTheTools(); }
};

} // namespace enhancementtest
