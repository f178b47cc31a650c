// The rules of applying a template: the halves of a spread by the objects' centres, which objects
// a replacement takes off, how photos pair with the template's frames, and the right page's
// background after a template went onto the left page.
#include "gallery/TemplateApply.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include "fakes/QUBArchivingFakes.h"

#include "QUBArchiving/QUBArchiver.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"

#include <gtest/gtest.h>

using namespace gallery::templates;
using platform::Rect;

namespace {

// Photos, clip art and titles are all CPaintPhoto objects told apart by m_nPaintImg, so the kind
// given here decides whether the pairing rules treat the object as a user's photo.
undo::PaintObjPtr applyPhoto(const Rect& rect, const QString& file, int kind = CPaintPhoto::kPhoto)
{
    auto photo = std::make_shared<CPaintPhoto>(rect);
    photo->setPhotoFileName(file);
    photo->m_nPaintImg = kind;
    return photo;
}

undo::PaintObjPtr applyShape(const Rect& rect)
{
    return std::make_shared<CPaintShape>(rect, false);
}

// Keeps the order of the pairs, so a comparison with the result checks the order of pairing as
// well as its content.
QStringList picturesOf(const std::vector<PhotoTransfer>& pairs)
{
    QStringList pictures;
    for (const PhotoTransfer& pair : pairs)
        pictures << pair.picture;
    return pictures;
}

TEST(TemplateHalves, TheCentreDecidesThePage)
{
    // The fold lies at x = 0. The expected half is -1 for the left page, 1 for the right page and
    // 0 for a centre on the fold itself.
    struct Case {
        Rect rect;
        int half;
    };
    const std::vector<Case> cases{
        {Rect(-100, 0, 50, 50), -1}, // wholly left
        {Rect(-60, 0, 100, 50), -1}, // centre at -10, across the fold
        {Rect(-40, 0, 100, 50), 1},  // centre at 10
        {Rect(-50, 0, 100, 50), 0},  // centre exactly on the fold
        {Rect(20, 0, 10, 10), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(halfOf(c.rect), c.half) << c.rect.x() << " " << c.rect.width();
}

// Asking for one page fills both lists, not just the list of that page. Asking for the whole
// spread (0) leaves both empty, so callers must then work with the full object list.
TEST(TemplateHalves, OnlyASinglePageFillsTheLists)
{
    // The second shape runs from -50 to 50, so its centre is exactly 0. It belongs to neither half
    // and must be missing from both lists below.
    const undo::PaintObjList objects{applyShape(Rect(-100, 0, 50, 50)),
                                     applyShape(Rect(-50, 0, 100, 50)),
                                     applyShape(Rect(60, 0, 50, 50))};
    const Halves both = splitHalves(objects, 0);
    EXPECT_TRUE(both.left.empty());
    EXPECT_TRUE(both.right.empty());
    const Halves left = splitHalves(objects, -1);
    ASSERT_EQ(left.left.size(), 1u);
    // The pointers are compared, so the lists must share the objects of the page and not hold
    // copies.
    EXPECT_EQ(left.left.front(), objects[0]);
    ASSERT_EQ(left.right.size(), 1u);
    EXPECT_EQ(left.right.front(), objects[2]);
}

// The third argument is the side the new template goes to, the fourth the side of the template
// applied before it. Only a previous side of 0 widens the replacement from one half to the whole
// page list.
TEST(TemplateReplace, TheHalfGoesUnlessTheLastTemplateCoveredTheSpread)
{
    const undo::PaintObjList objects{applyShape(Rect(-100, 0, 50, 50)),
                                     applyShape(Rect(60, 0, 50, 50))};
    const Halves halves = splitHalves(objects, -1);
    // Neither -2 nor the opposite side 1 counts as a template over the spread, so in both cases
    // the left half alone is taken off.
    EXPECT_EQ(objectsToReplace(objects, halves, -1, -2), halves.left);
    EXPECT_EQ(objectsToReplace(objects, halves, -1, 1), halves.left);
    EXPECT_EQ(objectsToReplace(objects, halves, -1, 0), objects);
    EXPECT_EQ(objectsToReplace(objects, splitHalves(objects, 1), 1, -1),
              splitHalves(objects, 1).right);
    // For side 0 the split lists are empty, so the result has to come from the full list given as
    // the first argument.
    EXPECT_EQ(objectsToReplace(objects, splitHalves(objects, 0), 0, -1), objects);
    // The photos move from the half being replaced, whatever else goes.
    EXPECT_EQ(photoDonors(objects, halves, -1), halves.left);
    EXPECT_EQ(photoDonors(objects, halves, 0), objects);
}

// Donor photos and template frames are each taken in list order after leaving out whatever is no
// plain photo. The shorter of the two lists decides how many pairs come out.
TEST(TemplatePhotos, UserPhotosPairInOrderAndNothingElseMoves)
{
    // Three of these six count as donors: a.jpg, b.jpg and c.jpg. The clip art, the shape and the
    // title are passed over without using up a frame.
    const undo::PaintObjList donors{
        applyPhoto(Rect(0, 0, 10, 10), QStringLiteral("a.jpg")),
        applyPhoto(Rect(0, 0, 10, 10), QStringLiteral("clip.png"), CPaintPhoto::kClipArt),
        applyShape(Rect(0, 0, 10, 10)),
        applyPhoto(Rect(0, 0, 10, 10), QStringLiteral("b.jpg")),
        applyPhoto(Rect(0, 0, 10, 10), QStringLiteral("title.png"), CPaintPhoto::kTitle),
        applyPhoto(Rect(0, 0, 10, 10), QStringLiteral("c.jpg")),
    };
    // The clip art between the two photos is no frame. The second donor therefore goes to index 2,
    // and c.jpg finds no frame left and is not paired.
    const undo::PaintObjList twoFrames{
        applyPhoto(Rect(0, 0, 10, 10), QStringLiteral("H.jpg")),
        applyPhoto(Rect(0, 0, 10, 10), QStringLiteral("deco.png"), CPaintPhoto::kClipArt),
        applyPhoto(Rect(0, 0, 10, 10), QStringLiteral("V.jpg")),
    };
    const std::vector<PhotoTransfer> pairs = pairPhotos(donors, twoFrames);
    EXPECT_EQ(picturesOf(pairs), (QStringList{"a.jpg", "b.jpg"}));
    // Comparing addresses shows which template object takes the picture; the file names alone
    // would not tell the frames apart from the skipped decoration.
    EXPECT_EQ(pairs[0].placeholder, twoFrames[0].get());
    EXPECT_EQ(pairs[1].placeholder, twoFrames[2].get());
    // More frames than photos: the later frames keep their placeholder.
    EXPECT_EQ(pairPhotos({donors[0]}, twoFrames).size(), 1u);
    EXPECT_TRUE(pairPhotos({}, twoFrames).empty());
}

// The whole file name has to match, in either letter case. An extension is enough to keep the
// photo, and a shape never matches because it is no photo. Each temporary object lives until its
// full expression ends, so passing a reference to it is valid.
TEST(TemplatePhotos, OnlyPhotosNamedXxxAreRemoved)
{
    EXPECT_TRUE(isRemovedTemplatePhoto(*applyPhoto(Rect(0, 0, 1, 1), QStringLiteral("xxx"))));
    EXPECT_TRUE(isRemovedTemplatePhoto(*applyPhoto(Rect(0, 0, 1, 1), QStringLiteral("XxX"))));
    EXPECT_FALSE(isRemovedTemplatePhoto(*applyPhoto(Rect(0, 0, 1, 1), QStringLiteral("xxx.jpg"))));
    EXPECT_FALSE(isRemovedTemplatePhoto(*applyShape(Rect(0, 0, 1, 1))));
}

TEST(TemplateRightBackground, TheRightPageGetsBackTheFillItHad)
{
    // Builds a fresh 400 by 200 spread on each call, centred so that the fold is at x = 0.
    const auto spread = [] {
        auto canvas = std::make_unique<CCanvasData>(Rect(-200, -100, 400, 200));
        canvas->setCanvasSize({400, 200});
        return canvas;
    };
    // Before: one background of solid green; after: the template's red left page.
    auto before = spread();
    before->setPatternTypeForFill(0);
    before->setPatternArgumentForFill(platform::Color(0, 1, 0, 1));
    auto after = spread();
    after->setPatternTypeForFill(0);
    after->setPatternArgumentForFill(platform::Color(1, 0, 0, 1));
    // Gives this canvas a right page shape of its own, which the restore writes into. The canvas
    // before has none, so its single green background stands for the right page too.
    after->initializeRightRectForPage(-1);
    ASSERT_NE(after->getShapeObjRight(), nullptr);
    restoreRightBackground(*after, *before);
    const auto right = after->getShapeObjRight()->getShapeSolidColor();
    // The colour is optional, so it has to be there before its channels are read.
    ASSERT_TRUE(right.has_value());
    EXPECT_FLOAT_EQ(right->green, 1.0f);
    EXPECT_FLOAT_EQ(right->red, 0.0f);
    // The left page keeps the template's fill.
    EXPECT_FLOAT_EQ(after->getCanvasSolidColor()->red, 1.0f);

    // Before with a right page of its own: the right page's fill comes back.
    auto twoPages = spread();
    twoPages->initializeRightRectForPage(-1);
    // While the right position is on, the fill calls go to the right page's shape. It is switched
    // off again before the restore, so the fill has to be found without the help of that setting.
    twoPages->setIsRightPos(true);
    twoPages->setPatternTypeForFill(1);
    twoPages->setPatternArgumentForFill(9003, platform::Color(1, 1, 0, 1),
                                        platform::Color(0, 0, 1, 1), 9022, 0, 0);
    twoPages->setIsRightPos(false);
    auto replaced = spread();
    replaced->initializeRightRectForPage(-1);
    restoreRightBackground(*replaced, *twoPages);
    // The fill type, the mode and a start colour are read back, showing that a gradient is carried
    // over as such and not reduced to a solid colour.
    const CPaintShape& shape = *replaced->getShapeObjRight();
    EXPECT_EQ(shape.getFillType(), 1);
    EXPECT_EQ(shape.getShapeGradientFillMode(), 9003);
    // The start colour is yellow with green 1, the end colour blue with green 0, so mixing up the
    // two would show here.
    EXPECT_FLOAT_EQ(shape.getShapeGradientStartColor()->green, 1.0f);
}

TEST(TemplateReadable, OnlyAPageFileIsReadable)
{
    jorv::test::TempDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.xtp"));
    // A missing file, an empty name and a folder are all answered with false, so callers can ask
    // about any path without checking it first.
    EXPECT_FALSE(templateIsReadable(missing));
    EXPECT_FALSE(templateIsReadable(QString()));
    EXPECT_FALSE(templateIsReadable(dir.path()));
    const QString garbage = dir.filePath(QStringLiteral("garbage.xtp"));
    // Both elements are opened and never closed, so a start that resembles a page is not enough to
    // be accepted.
    jorv::test::writeAll(garbage, QByteArray("<Document><CanvasData>"));
    EXPECT_FALSE(templateIsReadable(garbage));
    const QString page = dir.filePath(QStringLiteral("page.xtp"));
    // The good page is written by the real archiver from a fake document, so what the check
    // accepts is tied to what the program itself writes.
    jorv::test::FakePageArchiveDocument written;
    written.canvas->setCanvasSize({600, 400});
    written.Add(std::make_unique<CPaintShape>(Rect(-50, -50, 100, 100), false), false);
    ASSERT_TRUE(QUBArchiver().archivePage(page, &written));
    EXPECT_TRUE(templateIsReadable(page));
    // The same page cut short is refused.
    QByteArray bytes = jorv::test::readAll(page);
    // Dropping the last half keeps the beginning intact. A check that looked only at the start of
    // the file would still accept it.
    bytes.chop(bytes.size() / 2);
    jorv::test::writeAll(page, bytes);
    EXPECT_FALSE(templateIsReadable(page));
}

} // namespace
