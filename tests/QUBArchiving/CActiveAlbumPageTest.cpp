// Active album pages: defaults, saving the open page, and the page's guide lines.
#include "QUBArchiving/CActiveAlbumPage.h"

#include "AlbumHostFakes.h"

#include "platform/BitmapContext.h"

#include <gtest/gtest.h>

namespace {

using Guide = CActiveAlbumPage::Guide;
using platform::Rect;

// The direction stays at its default, and only y sets where the guide lies. The drawing test
// relies on this to paint a row.
Guide horizontalGuide(double y)
{
    auto guide = std::make_shared<GridLine>();
    guide->setGirddLine_Start_Point({0, y});
    guide->setGirddLine_End_Point({0, y});
    return guide;
}

// Only the rectangle is set, because it is what the hit test looks at.
Guide guideWithRect(const Rect& rect)
{
    auto guide = std::make_shared<GridLine>();
    guide->setGirddLineRect(rect);
    return guide;
}

// A page builds its file path from the controller's open album and its own name, here
// /albums/Summer/Page7.xpg. The view hangs on the document, which is made the current one, so
// drawing finds its bounds even for a page that has no document of its own.
class ActivePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.controller->album = &album;
        services.controller->info = &info;
        album.parentPath = QStringLiteral("/albums");
        album.projectName = QStringLiteral("Summer");
        page.setAlbumPageName(QStringLiteral("Page7"));
        document.view = &view;
        services.documents->current = &document;
    }

    jorv::test::albumfakes::Installed services;
    jorv::test::FakeAlbum album;
    jorv::test::FakeAppInfo info;
    jorv::test::FakeView view;
    jorv::test::FakeDocument document;
    CActiveAlbumPage page;
};

TEST(CActiveAlbumPage, NewRecordHasTheValuesOfInit)
{
    const CActiveAlbumPage page;
    EXPECT_EQ(page.getPageGridLinesCount(), 0);
    EXPECT_EQ(page.getCurrentActiveGridLine(), nullptr);
    EXPECT_TRUE(page.getAlbumPageName().isEmpty());
    EXPECT_EQ(page.m_ptrDoc(), nullptr);
    EXPECT_EQ(page.getPageNo(), 0);
    EXPECT_TRUE(page.isNew());
    EXPECT_TRUE(page.applyAlbumManagerSettings());
}

TEST_F(ActivePage, SavingAClosedOrUnchangedPageWritesNothing)
{
    // Both ways of saving are tried twice: first with no document attached, then with one that has
    // no changes.
    page.saveAlbumPage();
    page.saveAlbumPage2();
    page.setDocPtr(&document);
    document.edited = false;
    page.saveAlbumPage();
    page.saveAlbumPage2();
    EXPECT_TRUE(document.saves.empty());
    EXPECT_TRUE(document.secondSaves.empty());
}

TEST_F(ActivePage, SavingAnEditedPageUsesThePageFileOfTheAlbum)
{
    // In template mode the host's page extension follows the controller, yet a page being saved
    // must still end in .xpg.
    services.controller->templateMode = true; // the page extension all the same
    page.setDocPtr(&document);
    document.edited = true;
    page.saveAlbumPage();
    ASSERT_EQ(document.saves.size(), 1u);
    EXPECT_EQ(document.saves[0], QStringLiteral("/albums/Summer/Page7.xpg"));
    // This save leaves the document marked as edited. Only saveAlbumPage2() clears the mark.
    EXPECT_TRUE(document.edited);
}

TEST_F(ActivePage, SecondSaveMarksTheDocumentUnchanged)
{
    page.setDocPtr(&document);
    document.edited = true;
    page.saveAlbumPage2();
    ASSERT_EQ(document.secondSaves.size(), 1u);
    EXPECT_EQ(document.secondSaves[0], QStringLiteral("/albums/Summer/Page7.xpg"));
    EXPECT_TRUE(document.saves.empty());
    EXPECT_FALSE(document.edited);
}

TEST_F(ActivePage, PageNamesThatLeaveThePageFolderAreNeverSaved)
{
    page.setDocPtr(&document);
    document.edited = true;
    // An invalid name gives an empty path, and both saves take that as a reason to do nothing, so
    // the document stays edited and its changes are not lost from view.
    for (const char* name : {"", ".", "..", "../other", "sub/Page1", "/etc/x"}) {
        page.setAlbumPageName(QString::fromUtf8(name));
        EXPECT_TRUE(page.pageFilePath().isEmpty()) << name;
        page.saveAlbumPage();
        page.saveAlbumPage2();
    }
    EXPECT_TRUE(document.saves.empty());
    EXPECT_TRUE(document.secondSaves.empty());
    EXPECT_TRUE(document.edited);
    // Two dots inside a name are harmless to the path; only a name that consists of them is
    // refused.
    EXPECT_TRUE(CActiveAlbumPage::isValidPageName(QStringLiteral("Page..1")));
    // A name must fit a file name with the extensions added; its bytes count, not its letters.
    EXPECT_TRUE(CActiveAlbumPage::isValidPageName(
        QString(CActiveAlbumPage::kMaxNameBytes, QLatin1Char('n'))));
    EXPECT_FALSE(CActiveAlbumPage::isValidPageName(
        QString(CActiveAlbumPage::kMaxNameBytes + 1, QLatin1Char('n'))));
    // This letter takes two bytes in UTF-8, so half the limit plus one letters exceed the limit in
    // bytes, although their number is far below it.
    EXPECT_FALSE(CActiveAlbumPage::isValidPageName(
        QString(CActiveAlbumPage::kMaxNameBytes / 2 + 1, QChar(0xFC))));
}

TEST_F(ActivePage, WithoutAnOpenAlbumNothingIsSaved)
{
    // Without an album there is no folder to build the path from, so even an edited document is
    // left unsaved.
    services.controller->album = nullptr;
    page.setDocPtr(&document);
    document.edited = true;
    page.saveAlbumPage();
    EXPECT_TRUE(document.saves.empty());
}

TEST(CActiveAlbumPage, GuidesKeepTheirOrderAndDuplicates)
{
    CActiveAlbumPage page;
    const Guide a = horizontalGuide(10);
    const Guide b = horizontalGuide(20);
    page.addActivePageGridLine(a);
    page.addActivePageGridLine(b);
    page.addActivePageGridLine(a);
    ASSERT_EQ(page.getPageGridLinesCount(), 3);
    EXPECT_EQ(page.getGridLineObject(2), a);
    EXPECT_EQ(page.getGridLineObject(3), nullptr);

    // Removal takes out every occurrence of the guide: a, b, a becomes just b. Removing it again,
    // or using an index past the end, changes nothing.
    page.removePageGridLine(a.get());
    ASSERT_EQ(page.getPageGridLinesCount(), 1);
    EXPECT_EQ(page.getGridLineObject(0), b);
    page.removePageGridLine(a.get());
    EXPECT_EQ(page.getPageGridLinesCount(), 1);

    page.removePageGridLineIndex(5);
    EXPECT_EQ(page.getPageGridLinesCount(), 1);
    page.removePageGridLineIndex(0);
    EXPECT_EQ(page.getPageGridLinesCount(), 0);
}

TEST(CActiveAlbumPage, HitTestAnswersTheFirstGuideAdded)
{
    CActiveAlbumPage page;
    // The two rectangles cross around (100, 100), where the guide added first wins. The point
    // (100, 300) lies only in the second, and (300, 300) in neither.
    const Guide first = guideWithRect(Rect(0, 95, 500, 10));
    const Guide second = guideWithRect(Rect(95, 0, 10, 500));
    page.addActivePageGridLine(first);
    page.addActivePageGridLine(second);
    EXPECT_EQ(page.getGridLineFromPoint({100, 100}), first);
    EXPECT_EQ(page.getGridLineFromPoint({100, 300}), second);
    EXPECT_EQ(page.getGridLineFromPoint({300, 300}), nullptr);
}

TEST(CActiveAlbumPage, CurrentGuideIsNotOwned)
{
    CActiveAlbumPage page;
    Guide guide = horizontalGuide(5);
    page.addActivePageGridLine(guide);
    page.setCurrentActiveGridLine(guide);
    EXPECT_EQ(page.getCurrentActiveGridLine(), guide);
    page.removePageGridLine(guide.get());
    // After the page has dropped the guide, this variable is its last owner. The current guide is
    // held without ownership, so it turns null and does not dangle.
    guide.reset();
    EXPECT_EQ(page.getCurrentActiveGridLine(), nullptr);
}

// Three page guides with the second selected: blue, red, blue.
TEST_F(ActivePage, DrawsTheSelectedGuideRedAndTheOthersBlue)
{
    view.viewBounds = Rect(0, 0, 40, 60);
    // The rows lie at pixel centres. In an image 60 high, 10.5 lands on memory row 49, 30.5 on 29
    // and 50.5 on 9.
    const double rows[] = {10.5, 30.5, 50.5};
    for (double y : rows)
        page.addActivePageGridLine(horizontalGuide(y));
    page.setCurrentActiveGridLine(page.getGridLineObject(1));

    QImage image(40, 60, QImage::Format_RGBA8888_Premultiplied);
    // A transparent start means that full opacity at a checked pixel can only come from drawing.
    image.fill(Qt::transparent);
    {
        platform::BitmapContext context(image);
        platform::CurrentContextScope current(context);
        page.drawPageGridLines();
    }
    const QRgb expected[] = {qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        // y-up drawing: user row y lands on memory row height - 1 - floor(y).
        const QColor pixel = image.pixelColor(1, image.height() - 1 - int(rows[i]));
        EXPECT_EQ(pixel.alpha(), 255) << i;
        EXPECT_EQ(pixel.rgb(), expected[i]) << i;
    }
    // Drawing also sets the rectangle used by the hit test: 5 units on either side of the line
    // across the full view, so 10.5 gives a y of 5.5 and a height of 10.
    EXPECT_EQ(page.getGridLineObject(0)->getGirddLineRect(), Rect(0, 5.5, 40, 10));
}

} // namespace
