// Golden rendering of a page window as the user sees it at fit zoom: rulers, desk, a photo, a
// text, a page guide and an album guide, the safe area with its gutter, the caption, compared with
// a checked-in picture within a tolerance. Set JORV_UPDATE_GOLDEN=1 to write the picture anew
// (and look at it before checking it in).
#include "ImageDifference.h"
#include "PaintFakes.h"
#include "TestEnvironment.h"

#include "pageobjects/CPaintText.h"
#include "pageobjects/GridLine.h"

#include <QLinearGradient>
#include <QtTest>

#include <cstdlib>

using namespace jorv::test::painttest;
using platform::Rect;

namespace {

const char* kGolden = "pageview/golden_page_view.png";

// A landscape picture (sky, sun, hill) as a photo's bitmap: the picture's bottom row first.
std::unique_ptr<QUBMacCMBitmap> landscape(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(200, 230, 250));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 40));
    painter.drawEllipse(QPointF(width * 0.78, height * 0.25), height * 0.12, height * 0.12);
    painter.setBrush(QColor(40, 140, 60));
    painter.drawRect(0, int(height * 0.7), width, height);
    painter.end();
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true,
                                                       4 * width, 32);
    for (int y = 0; y < height; ++y)
        std::memcpy(bitmap->bitmapData() + y * bitmap->bytesPerRow(),
                    picture.constScanLine(height - 1 - y), std::size_t(4 * width));
    return bitmap;
}

std::shared_ptr<GridLine> guide(const platform::Point& start, const platform::Point& end,
                                int direction)
{
    auto line = std::make_shared<GridLine>();
    line->setGirddLine_Start_Point(start);
    line->setGirddLine_End_Point(end);
    line->setGirddLine_Direction(direction);
    return line;
}

} // namespace

class PageViewGoldenTest : public QObject {
    Q_OBJECT

private slots:
    void pageWindowMatchesTheGoldenPicture();
};

void PageViewGoldenTest::pageWindowMatchesTheGoldenPicture()
{
    Installed services;
    services.controller->settings.ruler.nMode = 1;
    CAlbumManager& album = *services.controller->album;
    album.setProjName("Summer by the sea");
    album.setAlbumType("Flush mount");
    album.setCenterMargin(60);
    // A 6 x 4.5 inch page at 300 DPI, a left-hand page: gutter on the right.
    PaintDocument document({1800, 1350}, 300);
    document.canvas->setCanvasLeftMargin(75);
    document.canvas->setCanvasTopMargin(75);
    album.addActiveDoc(&document, 0);
    album.getActiveAlbumPage(0)->addActivePageGridLine(guide({-900, 420}, {900, 420}, 0));
    album.addAlbumGridLine(guide({330, -675}, {330, 675}, 1));

    // The photo reaches into the top trim band, which turns red; the others stay grey.
    auto photo = makePhoto({-780, -640, 960, 640}, landscape(960, 640));
    auto text = std::make_shared<CPaintText>(Rect(-740, 150, 10, 10));
    text->setTextString("Jorv");
    text->m_fFontSize = 72.0f;
    text->setFontAlignment(0);
    text->setPatternTypeForFill(0);
    text->setPatternArgumentForFill(platform::Color(0.1f, 0.2f, 0.7f, 1.0f));
    text->m_bValueChanged = true;
    document.objects = {photo, text};

    PaintWindow window(document, {640, 480});
    const QImage shown = window.scroll->grab().toImage().convertToFormat(QImage::Format_RGBA8888);
    JORV_QVERIFY_GOLDEN(shown, kGolden);
}

JORV_QTEST_MAIN(PageViewGoldenTest)
#include "PageViewGoldenTest.moc"
