// The page document's object list, hit test, picture types and disk-space test.
#include "DocumentFakes.h"

#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"

#include <gtest/gtest.h>

namespace {

using jorv::test::docfakes::Environment;

// Builds a shape with the given frame. The tests compare the returned pointers, so two shapes with
// equal frames still count as different objects.
std::shared_ptr<CPaintShape> shapeAt(double x, double y, double w, double h)
{
    auto shape = std::make_shared<CPaintShape>();
    shape->moveTo({x, y, w, h});
    return shape;
}

// Gives each test a fresh document in a fresh environment.
class DocumentList : public ::testing::Test {
protected:
    // Declared before the document so that it is built first and destroyed last; the document
    // registers with the undo manager while it is constructed.
    Environment env;
    QUBDocument doc;
};

TEST_F(DocumentList, NewDocumentHasTheValuesOfInit)
{
    EXPECT_EQ(doc.getPageCnt(), -1);
    EXPECT_EQ(doc.m_nMapMode, 8);
    EXPECT_EQ(doc.getCurrentPage(), 1);
    EXPECT_EQ(doc.getEditMode(), 0);
    EXPECT_TRUE(doc.isFirst());
    EXPECT_EQ(doc.m_iOldTemplatePos, -2);
    EXPECT_EQ(doc.getPaperColor(), platform::Color(0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(doc.getCanvasData(), nullptr);
    EXPECT_TRUE(doc.isDocumentEmpty());
    EXPECT_FALSE(doc.isDocumentEdited());
    // Registered as an undo target.
    EXPECT_NE(gUndoManager->FindActionManager(&doc), nullptr);
}

// The list runs from the bottom object to the top one. It grows as a, then b a, then b c a, then b
// c a d: true inserts at the head, an object pointer inserts directly below that object, and a
// null pointer appends on top.
TEST_F(DocumentList, AddAtHeadOrTopAndBelowAnotherObject)
{
    auto a = shapeAt(0, 0, 10, 10);
    auto b = shapeAt(0, 0, 10, 10);
    auto c = shapeAt(0, 0, 10, 10);
    auto d = shapeAt(0, 0, 10, 10);
    doc.Add(a, false);
    doc.Add(b, true);
    doc.Add(c, a.get());
    // The cast picks the overload that takes an object.
    doc.Add(d, static_cast<const CPaintObj*>(nullptr));
    EXPECT_EQ(doc.getObjects(), (undo::PaintObjList{b, c, a, d}));
}

TEST_F(DocumentList, RemoveFindsByIdentityAndIgnoresStrangers)
{
    auto a = shapeAt(0, 0, 10, 10);
    auto b = shapeAt(0, 0, 10, 10);
    doc.Add(a, false);
    // Removing an object that is not in the list still answers true, so the result does not tell
    // whether anything was removed.
    EXPECT_TRUE(doc.Remove(b.get()));
    EXPECT_EQ(doc.getObjects().size(), 1u);
    EXPECT_TRUE(doc.removeObjectFromList(a.get()));
    EXPECT_TRUE(doc.isDocumentEmpty());
}

// The shape added last lies on top. Point (60, 60) is inside both frames and must give the later
// one, while (10, 10) lies only in the first.
TEST_F(DocumentList, HitTestReturnsTheTopmostObject)
{
    auto below = shapeAt(0, 0, 100, 100);
    auto above = shapeAt(50, 50, 100, 100);
    doc.Add(below, false);
    doc.Add(above, false);
    const platform::Point overlap{60, 60};
    const platform::Point onlyBelow{10, 10};
    const platform::Point nothing{500, 500};
    EXPECT_EQ(doc.objectAt(&overlap), above);
    EXPECT_EQ(doc.objectAt(&onlyBelow), below);
    EXPECT_EQ(doc.objectAt(&nothing), nullptr);
    EXPECT_EQ(doc.objectAt(nullptr), nullptr);
}

TEST_F(DocumentList, HitTestOnPageZeroFindsOnlyObjectsForAllPages)
{
    auto ordinary = shapeAt(0, 0, 100, 100);
    auto everyPage = shapeAt(0, 0, 50, 50);
    everyPage->m_bForAllPages = true;
    doc.Add(everyPage, false);
    // The ordinary shape is added last and also covers (10, 10), so it would win a plain topmost
    // search; on page 0 the search must pass over it.
    doc.Add(ordinary, false);
    doc.setCurrentPage(0);
    const platform::Point p{10, 10};
    EXPECT_EQ(doc.objectAt(&p), everyPage);
}

TEST_F(DocumentList, FindObjectAfter)
{
    auto a = shapeAt(0, 0, 10, 10);
    auto b = shapeAt(0, 0, 10, 10);
    doc.Add(a, false);
    doc.Add(b, false);
    EXPECT_EQ(doc.findObjectAfter(a.get(), 2), b);
    EXPECT_EQ(doc.findObjectAfter(b.get(), 2), nullptr);
    // A null start gives null, not the first object of the list.
    EXPECT_EQ(doc.findObjectAfter(nullptr, 2), nullptr);
}

TEST_F(DocumentList, CountsOnlyUserPhotos)
{
    auto photo = std::make_shared<CPaintPhoto>();
    auto clipArt = std::make_shared<CPaintPhoto>();
    // Clip art is a CPaintPhoto as well, so the count has to look at m_nPaintImg and not just at
    // the class.
    clipArt->m_nPaintImg = CPaintPhoto::kClipArt;
    doc.Add(photo, false);
    doc.Add(clipArt, false);
    doc.Add(shapeAt(0, 0, 1, 1), false);
    EXPECT_EQ(doc.getNoOfPhotos(), 1);
}

// Upper and lower case give the same code, as JPG and jpg show. The longer spellings jpeg and tiff
// are not recognised and give 0, like an unknown extension.
TEST(DocumentImageType, CodesByExtension)
{
    const std::vector<std::pair<const char*, int>> cases{
        {"bmp", 1}, {"GIF", 2}, {"JPG", 3},  {"jpg", 3},  {"png", 4},  {"tif", 5}, {"tga", 6},
        {"dvf", 7}, {"quc", 9}, {"JRV", 10}, {"jpeg", 0}, {"tiff", 0}, {"xol", 0}, {"", 0},
    };
    for (const auto& [extension, code] : cases)
        EXPECT_EQ(QUBDocument::getImageType(QString::fromLatin1(extension)), code) << extension;
}

TEST_F(DocumentList, DiskFullAtOrBelowTheLimit)
{
    // The limit itself still counts as full; one more is enough to save.
    env.host->free = 249030;
    EXPECT_TRUE(doc.isDiskFull());
    env.host->free = 249031;
    EXPECT_FALSE(doc.isDiskFull());
    // A folder that cannot be looked up counts as full.
    env.album.setProjPath(env.path(QStringLiteral("missing")));
    EXPECT_TRUE(doc.isDiskFull());
}

TEST_F(DocumentList, ChangeCountMarksEditedAndClean)
{
    doc.updateChangeCount(platform::ChangeDone);
    EXPECT_TRUE(doc.isDocumentEdited());
    doc.updateChangeCount(platform::ChangeCleared);
    EXPECT_FALSE(doc.isDocumentEdited());
}

} // namespace
