// The composer installed as the designer installs it: the page's thumbnail shows the page, and
// printing composes the page at its own size.
#include "ExportFixtures.h"

#include "export/ExportInstall.h"

#include "pageview/document/QUBDocument.h"

namespace P = EffectProperty;
using namespace jorv::test::exporttest;

namespace {

// Sets up a blue page of 600 x 400 with a red shape in its middle and installs the composer that
// both tests then fetch from DocumentServices. The services are declared first, so they exist
// before the constructor body uses them and outlast the other members.
class InstalledComposer : public ::testing::Test {
protected:
    InstalledComposer()
    {
        services.controller->profile["Preferences/ShapeOpacity"] = 100;
        exportlib::installExport(parts);
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setDPI(300);
        canvas->setCanvasSize({600, 400});
        canvas->setPatternTypeForFill(0);
        canvas->setPatternArgumentForFill(Color(0, 0, 1, 1));
        page.setCanvasData(canvas);
        // The rectangle is measured from the page's centre at (300, 200), so the shape covers
        // columns 200 to 400 and rows 150 to 250.
        auto shape = std::make_shared<CPaintShape>(Rect(-100, -50, 200, 100), false);
        shape->setPatternTypeForFill(0);
        shape->setPatternArgumentForFill(Color(1, 0, 0, 1));
        // With the outline widths at 0 the shape shows nothing but its red fill, which the exact
        // colour checks rely on.
        for (unsigned width : {P::InnerOutlineWidth, P::OuterOutlineWidth, P::CenterOutlineWidth})
            shape->setProperty(width, 0);
        page.Add(shape, false);
    }
    // The body runs before the members are destroyed, so the composer is taken out while parts and
    // services still exist, and the next test does not find it installed.
    ~InstalledComposer() override { exportlib::uninstallExport(); }

    jorv::test::Installed services{jorv::test::Installed::Services::ControllerAndPage};
    ExportParts parts;
    jorv::test::TempDir dir;
    QUBDocument page;
};

} // namespace

TEST_F(InstalledComposer, PageThumbnailShowsThePageBetweenBars)
{
    const auto composer = DocumentServices::composer();
    ASSERT_NE(composer, nullptr);
    std::vector<CPaintObj*> objects;
    // These pointers are borrowed; the page keeps the objects alive during the call.
    for (const undo::PaintObjPtr& object : page.getObjects())
        objects.push_back(object.get());
    const auto bitmap = composer->createThumbnailImage({100, 100}, objects, *page.getCanvasData(),
                                                       false, false);
    ASSERT_NE(bitmap, nullptr);
    const QImage thumbnail = picture(*bitmap);
    ASSERT_EQ(thumbnail.size(), QSize(100, 100));
    // A 3:2 page between black bars of 17 rows, the red shape in the middle of the blue page.
    EXPECT_EQ(thumbnail.pixelColor(50, 0), QColor(0, 0, 0));
    EXPECT_EQ(thumbnail.pixelColor(50, 99), QColor(0, 0, 0));
    EXPECT_EQ(thumbnail.pixelColor(5, 30), QColor(0, 0, 255));
    // At a sixth of its size the shape covers roughly columns 33 to 67 and rows 42 to 58, so row
    // 50 is red and row 70 is page again.
    EXPECT_EQ(thumbnail.pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_EQ(thumbnail.pixelColor(50, 70), QColor(0, 0, 255));
}

TEST_F(InstalledComposer, PrintComposesThePageAtItsOwnSize)
{
    const auto composer = DocumentServices::composer();
    ASSERT_NE(composer, nullptr);
    const auto bitmap = composer->composeFinalPage(page, false, true);
    ASSERT_NE(bitmap, nullptr);
    const QImage printed = picture(*bitmap);
    // Printing neither scales the page nor adds bars, so page coordinates are pixel coordinates
    // here.
    ASSERT_EQ(printed.size(), QSize(600, 400));
    EXPECT_EQ(printed.pixelColor(10, 10), QColor(0, 0, 255));
    EXPECT_EQ(printed.pixelColor(300, 200), QColor(255, 0, 0));
    // The page keeps its own objects' state.
    EXPECT_EQ(page.getObjects().front()->getBmpImage(), nullptr);
    // The run's manager factory makes the composer too.
    ASSERT_TRUE(parts.makeExportManager);
    // The manager made here lives until the end of the statement, long enough for the cast to look
    // at it.
    EXPECT_NE(dynamic_cast<CExportManager*>(parts.makeExportManager().get()), nullptr);
}
