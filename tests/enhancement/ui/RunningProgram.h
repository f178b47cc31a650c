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

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/EnhancementTempFile.h"
#include "platform/MessageChannel.h"

#include <QImage>
#include <QSignalSpy>

#include <array>
#include <memory>

namespace enhancementtest {

using Rgb = std::array<int, 3>;

// The four flat colours of quartersPhoto: top left (the orange of the album's photo), top right,
// bottom left, bottom right.
inline constexpr Rgb kQuarterColours[] = {
    {231, 116, 80}, {40, 160, 90}, {60, 90, 200}, {200, 200, 60}};

// A 320 x 240 photo file of four flat quarters, in the folder.
inline QString quartersPhoto(const QString& folder)
{
    QImage picture(320, 240, QImage::Format_RGB888);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const Rgb& c = kQuarterColours[(y < 120 ? 0 : 2) + (x < 160 ? 0 : 1)];
            picture.setPixelColor(x, y, QColor(c[0], c[1], c[2]));
        }
    const QString path = folder + QStringLiteral("/quarters.png");
    picture.save(path);
    return path;
}

// The colour at (x, y from the top) of a bitmap, whatever its samples.
inline Rgb pixelFromTop(const QUBMacCMBitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.bitmapData()
        + (bitmap.pixelsHigh() - 1 - y) * bitmap.bytesPerRow() + x * bitmap.samplesPerPixel();
    return {p[0], p[1], p[2]};
}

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
    // The view's widget point of a photo point at the current zoom.
    QPoint onScreen(const QPoint& photoPoint) const
    {
        const double zoom = view()->mZoomScale();
        return QPointF(photoPoint.x() * zoom + 0.5, photoPoint.y() * zoom + 0.5).toPoint();
    }
};

} // namespace enhancementtest
