// Small pages for the composition tests: pictures written into a temporary folder, canvases of a
// chosen size and fill, photos, texts and lines, the composed bitmap as a QImage, and the golden
// comparison (JORV_UPDATE_GOLDEN=1 writes the picture anew; look at it before checking it in).
#pragma once

#include "export/CExportManager.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/ArchiveWriter.h"

#include "ImageDifference.h"
#include "PageDrawing.h"
#include "ScenePhoto.h"
#include "TestEnvironment.h"
#include "fakes/EffectsFakes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace jorv::test::exporttest {

using platform::Color;
using platform::Rect;

// The 24-bit bitmap as an upright picture (rows top first).
inline QImage picture(const QUBMacCMBitmap& bitmap)
{
    return bitmap.imageView().copy();
}

// A landscape photo: a sky gradient, a sun and a hill, so that orientation shows.
inline QString writePhoto(const jorv::test::TempDir& dir, const QString& name, int w = 120,
                          int h = 80)
{
    const QString path = dir.filePath(name);
    EXPECT_TRUE(jorv::test::scenePhoto(w, h).save(path));
    return path;
}

// A grey mask: white ellipse on black.
inline QString writeMask(const jorv::test::TempDir& dir, const QString& name)
{
    QImage image(100, 100, QImage::Format_RGB888);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(8, 8, 84, 84));
    painter.end();
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

// A frame picture: an opaque border around a half-transparent window.
inline QString writeFrame(const jorv::test::TempDir& dir, const QString& name)
{
    QImage frame(90, 60, QImage::Format_RGBA8888);
    frame.fill(QColor(120, 30, 30, 255));
    for (int y = 8; y < 52; ++y)
        for (int x = 8; x < 82; ++x)
            frame.setPixelColor(x, y, QColor(0, 0, 0, 135));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(frame.save(path));
    return path;
}

// A canvas of w x h pixels at the DPI, filled with one colour.
inline std::unique_ptr<CCanvasData> makeCanvas(int w, int h, int dpi, const Color& fill)
{
    auto canvas = std::make_unique<CCanvasData>();
    canvas->setDPI(dpi);
    canvas->setCanvasSize({double(w), double(h)});
    canvas->setPatternTypeForFill(0);
    canvas->setPatternArgumentForFill(fill);
    return canvas;
}

inline std::unique_ptr<CPaintPhoto> makePhoto(const Rect& rect, const QString& path, int kind = 0)
{
    auto photo = std::make_unique<CPaintPhoto>(rect);
    photo->setPhotoFileName(path);
    photo->m_nPaintImg = kind;
    photo->m_bValueChanged = true;
    return photo;
}

inline std::unique_ptr<CPaintText> makeText(const Rect& rect, const QString& text, float size,
                                            const Color& colour)
{
    auto object = std::make_unique<CPaintText>(rect);
    object->setTextString(text);
    object->m_fFontSize = size;
    object->setPatternTypeForFill(0);
    object->setPatternArgumentForFill(colour);
    object->m_bValueChanged = true;
    return object;
}

inline std::vector<CPaintObj*> pointers(const std::vector<std::unique_ptr<CPaintObj>>& objects)
{
    std::vector<CPaintObj*> list;
    for (const auto& object : objects)
        list.push_back(object.get());
    return list;
}

// The saved form of the objects and the canvas (what the page file stores of them).
inline QByteArray archived(const std::vector<CPaintObj*>& objects, const CCanvasData& canvas)
{
    platform::ArchiveWriter writer;
    canvas.encodeWithCoder(writer);
    for (const CPaintObj* object : objects)
        object->encodeWithCoder(writer);
    return writer.data();
}

// The page as the page view draws it at 100 %: the canvas, then every object burnt in z-order,
// in the page's user space (y down, origin at the page's top-left corner). With exportPictures
// the objects first make the pictures an export makes (full-size photos rather than the screen's
// working copies), so that only the drawing differs.
inline QImage drawnByThePageView(CCanvasData& canvas, const std::vector<CPaintObj*>& objects,
                                 bool exportPictures = false)
{
    if (exportPictures) {
        for (CPaintObj* object : objects) {
            object->createBitmapOfObject(nullptr, true, CPaintObj::kScreenMapMode);
            object->m_bValueChanged = false;
        }
    }
    return jorv::test::drawPage(canvas, objects, Qt::transparent)
        .convertToFormat(QImage::Format_RGB888);
}

// Compares with the checked-in golden picture tests/data/export/<name> within the tolerance.
inline void expectGolden(const QImage& image, const char* name)
{
    JORV_EXPECT_GOLDEN(image, QStringLiteral("export/") + name);
}

} // namespace jorv::test::exporttest
