// A template's empty photo frames (photos still showing a placeholder picture beside the
// programs) in the pictures made of a page: shown in the storyboard's thumbnail and in the pages
// of an order, left out of slide-show frames and mailed pages, where a stock picture would stand
// in for a photo not yet chosen.
#include "AlbumSectionsGolden.h"
#include "ExportFixtures.h"

#include "export/ExportParts.h"
#include "pageview/document/QUBDocument.h"

#include "PictureLib/ownformats/OwnFormatKeys.h"

using namespace jorv::test::exporttest;

namespace {

constexpr Color kCanvasGreen{0.2f, 0.7f, 0.3f, 1.0f};

bool nearColour(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12
        && std::abs(a.blue() - b.blue()) <= 12;
}

QString writeFilled(const QString& path, const QColor& colour)
{
    QImage image(60, 40, QImage::Format_RGB888);
    image.fill(colour);
    EXPECT_TRUE(image.save(path));
    return path;
}

class EmptyFrames : public ::testing::Test {
protected:
    EmptyFrames()
    {
        services.controller->profile["Preferences/WorkingBitmapSize"] = 1;
        services.controller->profile["Preferences/ShapeOpacity"] = 100;
        // The placeholder picture beside the programs is red; the chosen photo blue.
        services.controller->applicationPath = dir.path();
        const QString placeholder = writeFilled(dir.filePath("H.jpg"), Qt::red);
        const QString photo = writeFilled(dir.filePath("beach.jpg"), Qt::blue);
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setDPI(100);
        canvas->setCanvasSize({400, 200});
        canvas->setPatternTypeForFill(0);
        canvas->setPatternArgumentForFill(kCanvasGreen);
        page.setCanvasData(canvas);
        page.Add(std::shared_ptr<CPaintObj>(makePhoto({-180, -60, 150, 100}, placeholder)), false);
        page.Add(std::shared_ptr<CPaintObj>(makePhoto({30, -60, 150, 100}, photo)), false);
        page.setPageCnt(0);
    }

    // The picture of the page made for the purpose given, upright, 400 x 200.
    QImage made(const QString& purpose)
    {
        CExportManager manager;
        std::vector<CPaintObj*> objects;
        for (const undo::PaintObjPtr& object : page.getObjects())
            objects.push_back(object.get());
        if (purpose == QLatin1String("slide") || purpose == QLatin1String("thumbnail")) {
            const auto frame = manager.createThumbnailImage(
                platform::Size{400, 200}, objects, *page.canvasData(),
                purpose == QLatin1String("slide"), false);
            return frame ? picture(*frame) : QImage();
        }
        exportlib::ExportPageFacts facts = albumFacts();
        facts.emptyFramesLeftOut = purpose == QLatin1String("mail");
        manager.setPageFacts(facts);
        const QString path = dir.filePath(purpose + ".png");
        manager.exportPage(page, path, "image/png", false, false, false, false);
        const auto bitmap = QUBMacCMBitmap::fromFile(path,
                                                     OwnFormatKeys::firstFormatPassword().c_str());
        return bitmap ? picture(*bitmap).mirrored(false, true) : QImage();
    }

    jorv::test::Installed services{jorv::test::Installed::Services::ControllerAndPage};
    jorv::test::TempDir dir;
    QUBDocument page;
};

} // namespace

TEST_F(EmptyFrames, ShownInThumbnailsAndOrdersLeftOutOfSlidesAndMails)
{
    const QColor green = kCanvasGreen.toQColor();
    const struct {
        const char* purpose;
        QColor emptyFrame;
    } cases[] = {{"thumbnail", Qt::red}, {"order", Qt::red}, {"slide", green}, {"mail", green}};
    for (const auto& c : cases) {
        const QImage page = made(QString::fromLatin1(c.purpose));
        ASSERT_EQ(page.size(), QSize(400, 200)) << c.purpose;
        // The empty frame's middle, the chosen photo's middle, the canvas beside them.
        EXPECT_TRUE(nearColour(page.pixelColor(95, 100), c.emptyFrame))
            << c.purpose << " " << page.pixelColor(95, 100).name().toStdString();
        EXPECT_TRUE(nearColour(page.pixelColor(305, 100), Qt::blue)) << c.purpose;
        EXPECT_TRUE(nearColour(page.pixelColor(200, 10), green)) << c.purpose;
    }
}
