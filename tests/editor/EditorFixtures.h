// Small pictures and a host for the editor's document tests.
#pragma once

#include "editor/document/DocumentHost.h"
#include "editor/document/QUBMac_Edtr_Document.h"

#include "FileFaults.h"
#include "PictureLib/QUBMacCMBitmap.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace editortest {

// A width x height RGB bitmap whose pixels differ (a gradient with a seed).
inline std::unique_ptr<QUBMacCMBitmap> rgbPicture(long width, long height, int seed = 0)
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

// A photo-like picture: smooth gradients with a little noise; with alpha, the alpha mostly above
// the colours so that counting it would change the master counts.
inline std::unique_ptr<QUBMacCMBitmap> photoLike(long width, long height, bool alpha)
{
    const long samples = alpha ? 4 : 3;
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, samples, alpha,
                                                       width * samples, samples * 8);
    if (alpha)
        bitmap->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    std::uint32_t noise = 12345;
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int n = int((noise >> 16) % 17) - 8;
            std::uint8_t* p = bitmap->bitmapData() + y * bitmap->bytesPerRow() + x * samples;
            p[0] = std::uint8_t(std::clamp(int(40 + x * 150 / width) + n, 0, 255));
            p[1] = std::uint8_t(std::clamp(int(20 + y * 200 / height) - n, 0, 255));
            p[2] = std::uint8_t(std::clamp(int(90 + (x + y) * 60 / (width + height)) + n, 0, 255));
            if (alpha)
                p[3] = std::uint8_t(200 + (x * 7 + y) % 56);
        }
    return bitmap;
}

// Writes a JPEG of a gradient picture.
inline bool writeJpeg(const QString& path, long width = 16, long height = 12, int seed = 0)
{
    return rgbPicture(width, height, seed)->saveImageToFile(path, QUBMacCMBitmap::kFormatJPEG, 90);
}

// A 2 x 2 PNG with straight alpha 0, 64, 128, 255 and distinct colours.
inline bool writeAlphaPng(const QString& path)
{
    const std::uint8_t pixels[] = {10, 20, 30, 0,   40,  50,  60,  64,
                                   70, 80, 90, 128, 100, 110, 120, 255};
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(pixels, 2, 2, 8, 4, true, 8, 32);
    bitmap->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    return bitmap->saveImageToFile(path, QUBMacCMBitmap::kFormatPNG, 100);
}

inline std::vector<std::uint8_t> alphasOf(const QUBMacCMBitmap& bitmap)
{
    std::vector<std::uint8_t> alphas;
    for (long y = 0; y < bitmap.pixelsHigh(); ++y)
        for (long x = 0; x < bitmap.pixelsWide(); ++x)
            alphas.push_back(bitmap.bitmapData()[y * bitmap.bytesPerRow() + x * 4 + 3]);
    return alphas;
}

// A host with the hand-over folder of the test, scripted save panels, a set amount of memory
// and a count of the notifications it posted.
// A photo window that shows nothing: the document talks to it as to the real one.
class NullDocumentWindow final : public editor::DocumentWindow {
public:
    void setImageToDraw(std::shared_ptr<const QUBMacCMBitmap> image) override
    {
        shown = std::move(image);
    }
    QWidget* window() const override { return nullptr; }
    void setDocumentEdited(bool) override {}
    void DoZoomIn(double) override {}
    void DoZoomOut(double) override {}
    void DoZoomActualSize(double) override {}
    void DoZoomFitToScreen(double) override {}
    void DoZoomFitToScreenForSize(double, double) override {}
    void updateZoomScale() override {}
    void toggleStatusBar() override {}
    double frameWidthOutsidePicture() const override { return 0; }
    double frameHeightOutsidePicture() const override { return 0; }

    // The picture the document handed over last.
    std::shared_ptr<const QUBMacCMBitmap> shown;
};

class FakeHost : public editor::DocumentHost {
public:
    explicit FakeHost(QString handOver)
        : m_handOver(std::move(handOver))
    {
    }

    editor::PhotoPaths& photoPaths() override { return paths; }
    std::unique_ptr<editor::DocumentWindow> makeWindowController(
        editor::QUBMac_Edtr_Document&) override
    {
        return std::make_unique<NullDocumentWindow>();
    }
    std::optional<SaveChoice> runSavePanel(editor::QUBMac_Edtr_Document&) override
    {
        ++panelRuns;
        if (panelAnswers.empty())
            return std::nullopt;
        auto answer = panelAnswers.front();
        panelAnswers.erase(panelAnswers.begin());
        if (!answer)
            return std::nullopt;
        return SaveChoice{*answer, 0};
    }
    void closeAllAndQuit() override { ++quits; }
    std::optional<std::uint64_t> availableMemory() const override { return memory; }
    QString handOverFolder() const override { return m_handOver; }
    void postFileUpdated() override { ++posts; }

    editor::PhotoPaths paths;
    // Each run of the save panel takes the first answer: a path, or nothing (Cancel).
    std::vector<std::optional<QString>> panelAnswers;
    std::optional<std::uint64_t> memory = std::uint64_t(4) << 30;
    int panelRuns = 0;
    int quits = 0;
    int posts = 0;

private:
    QString m_handOver;
};

} // namespace editortest
