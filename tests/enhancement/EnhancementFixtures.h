// Small pictures, a recording mode host and the program's globals for the enhancement tests.
#pragma once

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/DocumentView.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/ModeHost.h"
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

// Records what the modes ask of the windows; the save panel answers `saveAs` (nothing: cancel).
class RecordingHost : public enhancement::ModeHost {
public:
    RecordingHost() { install(this); }
    ~RecordingHost() override { install(nullptr); }

    void updateModeButton(int kind, bool on) override
    {
        calls << QStringLiteral("button %1 %2").arg(kind).arg(on ? "on" : "off");
    }
    void showSavedPath(const QString& path) override { calls << "saved " + path; }
    std::optional<QString> runSavePanel(const QString& folder) override
    {
        calls << "panel " + folder;
        return saveAs;
    }
    void setCursor(const QString& name) override { cursor = name; }
    void showColourDialog() override { calls << QStringLiteral("colour panel"); }

    QStringList calls;
    std::optional<QString> saveAs;
    QString cursor;
};

// The program's globals as the application object makes them (mode manager in colour
// correction, undo manager), and a current document of a small photo.
class ProgramGlobals {
public:
    explicit ProgramGlobals(const QString& handOverFolder = QString())
    {
        enhancement::setHandOverFolder(handOverFolder);
        enhancement::theApp = &app;
        app.InitInstance();
    }
    ~ProgramGlobals()
    {
        if (document)
            document->close();
        document.reset();
        enhancement::theApp = nullptr;
        enhancement::setHandOverFolder(QString());
    }

    enhancement::QUBMacEnhancementDocument& open(std::unique_ptr<QUBMacCMBitmap> photo,
                                                 const QString& path)
    {
        document = std::make_unique<enhancement::QUBMacEnhancementDocument>(std::move(photo), path);
        platform::DocumentController::sharedDocumentController().addDocument(document.get());
        return *document;
    }

    enhancement::CEnhancementApp app;
    std::unique_ptr<enhancement::QUBMacEnhancementDocument> document;
};

inline platform::Rect box(double x, double y, double w, double h)
{
    return platform::Rect(x, y, w, h);
}

// A view of the document at a zoom, without widgets: the shapes ask it for the zoom.
class ZoomView : public enhancement::IDocumentView {
public:
    explicit ZoomView(double zoom = 1.0)
        : m_zoom(zoom)
    {
    }
    void removeSelObject(enhancement::CDrawObj*) override {}
    void removeAllSelObj() override {}
    void invalidateObject(enhancement::CDrawObj*) override {}
    void invalidateAll() override {}
    const std::vector<enhancement::CDrawObj*>& selection() const override { return m_selection; }
    double mZoomScale() const override { return m_zoom; }

    double m_zoom;
    std::vector<enhancement::CDrawObj*> m_selection;
};

} // namespace enhancementtest
