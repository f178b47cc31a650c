// Small pictures and the program's parts over fake panels for the enhancement tests.
#pragma once

#include "fakes/EnhancementFakes.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/handover/WorkingFolder.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/ModeSave.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "UndoManager/core/CUndoManager.h"
#include "platform/Document.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace enhancementtest {

// A width x height RGB bitmap whose pixels differ.
inline std::unique_ptr<QUBMacCMBitmap> rgbPhoto(long width, long height, int seed = 0)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 3, false,
                                                       width * 3, 24);
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x) {
            std::uint8_t* p = bitmap->bitmapData() + y * bitmap->bytesPerRow() + x * 3;
            p[0] = std::uint8_t(x * 7 + seed);
            p[1] = std::uint8_t(y * 5 + seed * 3);
            p[2] = std::uint8_t((x + y) * 3);
        }
    return bitmap;
}

// A 2 x 2 RGBA bitmap with straight alpha 0, 64, 128, 255.
inline std::unique_ptr<QUBMacCMBitmap> alphaPhoto()
{
    const std::uint8_t pixels[] = {10, 20, 30, 0,   40,  50,  60,  64,
                                   70, 80, 90, 128, 100, 110, 120, 255};
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(pixels, 2, 2, 8, 4, true, 8, 32);
    bitmap->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    return bitmap;
}

// Panels of the program's own that the parts tell in place of the fakes (not owned).
struct RealPanels {
    enhancement::IEnhancementSidebar* sidebar = nullptr;
    enhancement::IToleranceControls* tolerance = nullptr;
    enhancement::IColourCorrectionPanel* colour = nullptr;
    enhancement::ITouchUpPanel* touchUp = nullptr;
};

// The program's parts as the composition root makes them, over fake panels and a fake host that
// record what they are told: the application object (tool box, mode manager in colour
// correction, undo manager), a working folder in cacheFolder (the user's cache when empty; made
// by the tests that need it) and a current document of a small photo.
class ProgramParts {
public:
    explicit ProgramParts(const QString& handOverFolder = QString(),
                          const QString& cacheFolder = QString(), RealPanels real = {})
        : workingFolder(cacheFolder)
        , app(panelsOf(real), host, workingFolder)
    {
        enhancement::setHandOverFolder(handOverFolder);
        app.InitInstance();
    }
    ~ProgramParts()
    {
        if (document)
            document->close();
        document.reset();
        enhancement::setHandOverFolder(QString());
    }
    ProgramParts(const ProgramParts&) = delete;
    ProgramParts& operator=(const ProgramParts&) = delete;

    enhancement::QUBMacEnhancementDocument& open(std::unique_ptr<QUBMacCMBitmap> photo,
                                                 const QString& path)
    {
        document = std::make_unique<enhancement::QUBMacEnhancementDocument>(app, std::move(photo),
                                                                            path);
        platform::DocumentController::sharedDocumentController().addDocument(document.get());
        return *document;
    }
    enhancement::CAppModeManager& modes() { return app.GetModeManager(); }
    enhancement::CToolBox& tools() { return app.GetTheTools(); }

    jorv::test::FakeEnhancementPanels fakes;
    jorv::test::FakeModeHost host;
    enhancement::handover::WorkingFolder workingFolder;
    enhancement::CEnhancementApp app;
    std::unique_ptr<enhancement::QUBMacEnhancementDocument> document;

private:
    enhancement::EnhancementPanels panelsOf(const RealPanels& real)
    {
        return {real.sidebar ? *real.sidebar : fakes.sidebar,
                real.tolerance ? *real.tolerance : fakes.tolerance,
                real.colour ? *real.colour : fakes.colour,
                real.touchUp ? *real.touchUp : fakes.touchUp};
    }
};

inline platform::Rect box(double x, double y, double w, double h)
{
    return platform::Rect(x, y, w, h);
}

} // namespace enhancementtest
