// Golden rendering: a framed photo and a single-line text burnt into a page, compared with a
// checked-in picture within a tolerance. Set JORV_UPDATE_GOLDEN=1 to write the picture anew (and
// look at it before checking it in).
#include "PageObjectFakes.h"

#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintText.h"

#include "platform/BitmapContext.h"

#include "ImageDifference.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace P = EffectProperty;
using platform::Rect;

namespace {

const char* kGolden = "pageobjects/golden_photo_frame_text.png";

// A landscape picture: a sky gradient, a sun and a hill, so that orientation shows.
QString makePicture(const jorv::test::TempDir& dir)
{
    QImage image(360, 240, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(200, 230, 250));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 40));
    painter.drawEllipse(QPointF(280, 60), 30, 30);
    painter.setBrush(QColor(40, 140, 60));
    painter.drawRect(0, 170, 360, 70);
    painter.end();
    const QString path = dir.filePath("landscape.png");
    EXPECT_TRUE(image.save(path));
    return path;
}

// A frame picture: an opaque border around a window whose alpha lies in the window band.
QString makeFrame(const jorv::test::TempDir& dir)
{
    QImage frame(90, 60, QImage::Format_RGBA8888);
    frame.fill(QColor(120, 30, 30, 255));
    for (int y = 8; y < 52; ++y)
        for (int x = 8; x < 82; ++x)
            frame.setPixelColor(x, y, QColor(0, 0, 0, 135));
    const QString path = dir.filePath("border.png");
    EXPECT_TRUE(frame.save(path));
    return path;
}

QImage renderPage(const jorv::test::TempDir& dir)
{
    QImage page(480, 360, QImage::Format_RGBA8888_Premultiplied);
    page.fill(Qt::white);
    platform::BitmapContext context(page);
    // Page coordinates: y down.
    context.translateCTM(0, page.height());
    context.scaleCTM(1, -1);
    platform::CurrentContextScope current(context);

    CPaintPhoto photo(Rect(30, 30, 300, 200));
    photo.setPhotoFileName(makePicture(dir));
    photo.setProperty(P::FrameFile, makeFrame(dir));
    photo.m_bValueChanged = true;
    EXPECT_TRUE(photo.Burn(nullptr, CPaintObj::kScreenMapMode));

    CPaintText text(Rect(250, 236, 10, 10));
    text.setTextString("Jorv\nalbum");
    text.m_fFontSize = 12.0f;
    text.setFontAlignment(2);
    text.setPatternTypeForFill(0);
    text.setPatternArgumentForFill(platform::Color(0.1f, 0.2f, 0.7f, 1.0f));
    text.m_bValueChanged = true;
    EXPECT_TRUE(text.Burn(nullptr, CPaintObj::kScreenMapMode));
    return page.convertToFormat(QImage::Format_RGBA8888);
}

} // namespace

TEST(PageRenderingGolden, FramedPhotoAndTextMatchTheGoldenPicture)
{
    jorv::test::pobjfakes::Installed fakes;
    jorv::test::TempDir dir;
    const QImage page = renderPage(dir);
    JORV_EXPECT_GOLDEN(page, kGolden);
}
