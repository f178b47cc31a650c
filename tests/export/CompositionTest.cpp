// The full composition of a page: the canvas and spreads, outlines, photo numbers, lines, frames,
// the stop of a run, and the page the page view draws.
#include "ExportFixtures.h"

#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"

#include <QColor>

namespace P = EffectProperty;
using namespace jorv::test::exporttest;

namespace {

constexpr Color kPaper{0.95f, 0.92f, 0.80f, 1.0f};
constexpr Color kPlum{0.45f, 0.10f, 0.35f, 1.0f};

class Composition : public ::testing::Test {
protected:
    Composition()
    {
        // Shapes are drawn opaque and the screen's working pictures at their full size.
        services.controller->profile["Preferences/WorkingBitmapSize"] = 1;
        services.controller->profile["Preferences/ShapeOpacity"] = 100;
    }

    std::unique_ptr<QUBMacCMBitmap> compose(bool waterMark = false)
    {
        return manager.composeFinalPage(pointers(objects), *canvas, waterMark);
    }
    QImage composed(bool waterMark = false)
    {
        const auto bitmap = compose(waterMark);
        EXPECT_NE(bitmap, nullptr);
        return bitmap ? picture(*bitmap) : QImage();
    }

    jorv::test::Installed services{jorv::test::Installed::Services::ControllerAndPage};
    jorv::test::TempDir dir;
    std::unique_ptr<CCanvasData> canvas = makeCanvas(240, 160, 100, kPaper);
    std::vector<std::unique_ptr<CPaintObj>> objects;
    CExportManager manager;
};

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

TEST_F(Composition, EmptyPageIsItsCanvasAt24Bits)
{
    canvas->setCanvasOutlineColor(kPlum);
    canvas->setCanvasOutlineWidth(3);
    const auto bitmap = compose();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixelsWide(), 240);
    EXPECT_EQ(bitmap->pixelsHigh(), 160);
    EXPECT_EQ(bitmap->samplesPerPixel(), 3);
    EXPECT_EQ(bitmap->size(), (platform::Size{240, 160}));
    const QImage page = picture(*bitmap);
    EXPECT_TRUE(near(at(page, 120, 80), kPaper.toQColor()));
    // The page edge as the page view draws it: the width 3 stroked 8 wide about a line 1 inside
    // the page, a band of 5 pixels in the outline colour.
    EXPECT_TRUE(near(at(page, 1, 80), kPlum.toQColor()));
    EXPECT_TRUE(near(at(page, 4, 80), kPlum.toQColor()));
    EXPECT_TRUE(near(at(page, 120, 158), kPlum.toQColor()));
    EXPECT_TRUE(near(at(page, 6, 80), kPaper.toQColor()));
    expectGolden(page, "empty_page.png");
}

TEST_F(Composition, SpreadSqueezesTheRightShapeIntoTheRightHalf)
{
    canvas->initializeRightRectForPage(1);
    canvas->setPatternTypeForFill(1);
    canvas->setPatternArgumentForFill(9001, Color(0.1f, 0.3f, 0.9f, 1), Color(0.9f, 0.9f, 0.2f, 1),
                                      9021, 0, 0);
    canvas->initializeRightRectForPage(-1);
    canvas->setPatternTypeForFill(0);
    canvas->setPatternArgumentForFill(Color(0.8f, 0.2f, 0.2f, 1));
    const QImage page = composed();
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(near(at(page, 30, 80), QColor(204, 51, 51), 4));
    EXPECT_TRUE(near(at(page, 110, 20), QColor(204, 51, 51), 4));
    // The right half holds the right shape's whole gradient, from one end to the other.
    EXPECT_FALSE(near(at(page, 180, 3), at(page, 180, 156), 40));
    EXPECT_TRUE(near(at(page, 122, 80), at(page, 237, 80), 6));
    expectGolden(page, "spread.png");
}

TEST_F(Composition, PhotoWithOuterOutlineHasAFilledRingUnderAndAStrokeOver)
{
    auto photo = makePhoto({-60, -40, 120, 80}, writePhoto(dir, "photo.png"));
    photo->setProperty(P::OuterOutlineWidth, 6);
    photo->setPatternTypeForOutline(EffectKey::OuterOutline, 0);
    photo->setPatternArgumentForOutline(EffectKey::OuterOutline, kPlum);
    objects.push_back(std::move(photo));
    const QImage page = composed();
    ASSERT_FALSE(page.isNull());
    // The ring lies outside the photo's edge, the stroke over the edge.
    EXPECT_TRUE(near(at(page, 120, 40 - 3), kPlum.toQColor(), 12));
    EXPECT_TRUE(near(at(page, 60 - 3, 80), kPlum.toQColor(), 12));
    EXPECT_FALSE(near(at(page, 120, 80), kPlum.toQColor(), 12));
    EXPECT_TRUE(near(at(page, 10, 10), kPaper.toQColor()));
    expectGolden(page, "photo_outer_outline.png");
}

TEST_F(Composition, TextOuterOutlineLeavesTheGlyphInteriorAsItWas)
{
    auto plain = makeText({-100, -40, 10, 10}, QStringLiteral("HW"), 18.0f, kPlum);
    auto outlined = makeText({-100, -40, 10, 10}, QStringLiteral("HW"), 18.0f, kPlum);
    outlined->setProperty(P::OuterOutlineWidth, 3);
    outlined->setPatternTypeForOutline(EffectKey::OuterOutline, 0);
    outlined->setPatternArgumentForOutline(EffectKey::OuterOutline, Color(1.0f, 0.8f, 0.0f, 1));
    objects.push_back(std::move(plain));
    const QImage without = composed();
    objects.clear();
    objects.push_back(std::move(outlined));
    const QImage with = composed();
    ASSERT_FALSE(without.isNull());
    ASSERT_FALSE(with.isNull());
    ASSERT_NE(without, with);
    // Every pixel whose neighbourhood is all glyph in the plain page is byte-identical.
    int interior = 0;
    for (int y = 1; y < with.height() - 1; ++y) {
        for (int x = 1; x < with.width() - 1; ++x) {
            bool inside = true;
            for (int dy = -1; dy <= 1 && inside; ++dy)
                for (int dx = -1; dx <= 1 && inside; ++dx)
                    inside = near(at(without, x + dx, y + dy), kPlum.toQColor(), 2);
            if (!inside)
                continue;
            ++interior;
            ASSERT_EQ(at(with, x, y), at(without, x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(interior, 50);
    expectGolden(with, "text_outer_outline.png");
}

TEST_F(Composition, TextBlockKeepsItsLineBreaks)
{
    // Three short lines that would fit on one line of the block.
    auto block = std::make_unique<CPaintMultiLineText>(Rect(-110, -70, 220, 140));
    block->setTextString(QStringLiteral("HIH\nHIH\nHIH"));
    block->setFontSize(4.0f);
    block->setTextColor(kPlum);
    objects.push_back(std::move(block));
    const QImage page = composed();
    ASSERT_FALSE(page.isNull());
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < page.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < page.width() && !ink; ++x)
            ink = near(at(page, x, y), kPlum.toQColor(), 60);
        bands += ink && !inBand;
        inBand = ink;
    }
    EXPECT_EQ(bands, 3);
}

TEST_F(Composition, PhotosAreNumberedInListOrderSkippingClipArtsAndTitles)
{
    const QString path = writePhoto(dir, "numbered.png", 60, 40);
    const Rect places[] = {{-110, -70, 60, 40},
                           {-30, -70, 60, 40},
                           {50, -70, 60, 40},
                           {-110, 10, 60, 40},
                           {-30, 10, 60, 40}};
    const int kinds[] = {0, 1, 0, 2, 0};
    for (int i = 0; i < 5; ++i)
        objects.push_back(makePhoto(places[i], path, kinds[i]));
    manager.setCount();
    const QImage numbered = composed(true);
    EXPECT_EQ(manager.nObjIndexEmail, 3);
    const QImage plain = composed(false);
    // Clip-arts and titles carry no number.
    const QRect clip(90, 10, 60, 40);
    const QRect title(10, 90, 60, 40);
    EXPECT_EQ(numbered.copy(clip), plain.copy(clip));
    EXPECT_EQ(numbered.copy(title), plain.copy(title));

    // Each photo carries the number it would get as the n-th photo of a page of its own.
    const int photoIndexes[] = {0, 2, 4};
    const QRect areas[] = {{10, 10, 60, 40}, {170, 10, 60, 40}, {90, 90, 60, 40}};
    for (int n = 1; n <= 3; ++n) {
        std::vector<std::unique_ptr<CPaintObj>> alone;
        alone.push_back(makePhoto(places[photoIndexes[n - 1]], path, 0));
        for (int number : {n, n % 3 + 1}) {
            CExportManager single;
            single.nObjIndexEmail = number - 1;
            const auto bitmap = single.composeFinalPage(pointers(alone), *canvas, true);
            ASSERT_NE(bitmap, nullptr);
            const QImage own = picture(*bitmap).copy(areas[n - 1]);
            const bool same = own == numbered.copy(areas[n - 1]);
            EXPECT_EQ(same, number == n) << "photo " << n << " as number " << number;
        }
    }
    // After setCount the next page starts again at 1.
    manager.setCount();
    EXPECT_EQ(composed(true), numbered);
}

TEST_F(Composition, VerticalLineIsAsWideAsThePageViewStrokesIt)
{
    auto line = std::make_unique<CPaintLine>(Rect(0, -50, 0, 100));
    line->setLineProperty(P::LineSize, 6);
    line->setPatternArgumentForFill(Color(0, 0, 0, 1));
    objects.push_back(std::move(line));
    const QImage page = composed();
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int x = 100; x < 140; ++x)
        dark += at(page, x, 80).red() < 128;
    // The line size and the 4 units the page view strokes it wider.
    EXPECT_EQ(dark, 10);
}

TEST_F(Composition, FramedPhotoHasTheOpacityThePageViewShows)
{
    const QString photo = writePhoto(dir, "framed.png", 90, 60);
    const QString frame = writeFrame(dir, "frame.png");
    for (int opacity : {30, 100}) {
        objects.clear();
        auto object = makePhoto({-45, -30, 90, 60}, photo);
        object->setProperty(P::FrameFile, frame);
        object->setProperty(P::Opacity, opacity);
        objects.push_back(std::move(object));
        const QImage page = composed();
        const jorv::test::ImageDifference difference = jorv::test::imageDifference(
            page, drawnByThePageView(*canvas, pointers(objects), true));
        EXPECT_TRUE(difference.isSmall())
            << opacity << ": mean " << difference.mean << ", share " << difference.share;
    }
}

TEST_F(Composition, StopBetweenTwoObjectsGivesNullOneFinalTickAndLeavesThePage)
{
    const QString path = writePhoto(dir, "stop.png");
    objects.push_back(makePhoto({-100, -60, 80, 50}, path));
    auto second = makePhoto({10, 0, 80, 50}, path);
    second->setProperty(P::ShadowDepth, 10);
    objects.push_back(std::move(second));
    // Draw the page once, as the page view would have, so that it holds pictures of its own.
    const QImage before = drawnByThePageView(*canvas, pointers(objects));
    const QByteArray saved = archived(pointers(objects), *canvas);
    const QUBMacCMBitmap* ownPicture = objects[0]->getBmpImage();
    ASSERT_NE(ownPicture, nullptr);

    int checks = 0;
    int ticks = 0;
    exportlib::ExportRunHooks hooks;
    // Running for the first checks (the page and the first object), stopped at the second's.
    hooks.running = [&] { return ++checks <= 2; };
    hooks.tick = [&] { ++ticks; };
    manager.setRunHooks(hooks);
    EXPECT_EQ(compose(), nullptr);
    EXPECT_EQ(manager.tempBMP, nullptr);
    // After the canvas, after the first object, and the final one.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(archived(pointers(objects), *canvas), saved);
    EXPECT_EQ(objects[0]->getBmpImage(), ownPicture);
    EXPECT_EQ(drawnByThePageView(*canvas, pointers(objects)), before);

    // Without a stop: one tick after the canvas, one per object, one at the end.
    checks = -100;
    ticks = 0;
    EXPECT_NE(compose(), nullptr);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(archived(pointers(objects), *canvas), saved);
}

TEST_F(Composition, PagesWithoutAValidSizeGiveNoPicture)
{
    struct Case {
        const char* name;
        int w, h, dpi;
    } cases[] = {{"zeroWidth", 0, 160, 100},
                 {"zeroHeight", 240, 0, 100},
                 {"zeroDpi", 240, 160, 0},
                 {"aboveTheSizeLimit", 40000, 40000, 300}};
    for (const Case& c : cases) {
        auto page = makeCanvas(c.w, c.h, c.dpi, kPaper);
        int ticks = 0;
        CExportManager stopped;
        stopped.setRunHooks({{}, [&] { ++ticks; }});
        EXPECT_EQ(stopped.composeFinalPage({}, *page, false), nullptr) << c.name;
        EXPECT_EQ(ticks, 1) << c.name;
        // A thumbnail needs no DPI and draws what the canvas can give at its own size.
        const bool empty = c.w == 0 || c.h == 0;
        EXPECT_EQ(stopped.createThumbnailImage(platform::Size{100, 100}, {}, *page, false, false)
                      == nullptr,
                  empty)
            << c.name;
    }
}

TEST_F(Composition, PrintEqualsScreenForEffectsHeavyObjects)
{
    // Sides of no round measure: the composition places nothing by a rounded margin.
    canvas = makeCanvas(253, 157, 100, kPaper);
    const QString photoPath = writePhoto(dir, "print.png", 100, 70);
    const QString mask = writeMask(dir, "mask.png");
    auto glowing = makePhoto({-110, -70, 100, 70}, photoPath);
    glowing->setProperty(P::OuterGlowSize, 8);
    glowing->setProperty(P::OuterGlowColor, Color(0.9f, 0.8f, 0.1f, 1));
    glowing->setProperty(P::InnerGlowSize, 5);
    glowing->setProperty(P::InnerGlowColor, Color(1, 1, 1, 1));
    auto shadowed = makePhoto({10, -65, 100, 70}, photoPath);
    shadowed->setProperty(P::ShadowDepth, 12);
    shadowed->setProperty(P::ShadowSoftness, 40);
    shadowed->setProperty(P::ShadowOpacity, 70);
    auto masked = makePhoto({-100, 10, 70, 70}, photoPath);
    masked->setProperty(P::AlphaMaskFile, mask);
    auto shape = std::make_unique<CPaintShape>(Rect(0, 15, 90, 50), false);
    shape->setPatternTypeForFill(0);
    shape->setPatternArgumentForFill(Color(0.2f, 0.6f, 0.4f, 1));
    shape->setProperty(P::ShadowDepth, 8);
    shape->setProperty(P::OuterOutlineWidth, 3);
    auto text = makeText({-20, 20, 10, 10}, QStringLiteral("Jorv"), 12.0f, kPlum);
    text->setProperty(P::OuterGlowSize, 4);
    text->setProperty(P::OuterGlowColor, Color(0.2f, 0.8f, 1.0f, 1));
    objects.push_back(std::move(glowing));
    objects.push_back(std::move(shadowed));
    objects.push_back(std::move(masked));
    objects.push_back(std::move(shape));
    objects.push_back(std::move(text));

    const QImage composedPage = composed();
    const QImage screen = drawnByThePageView(*canvas, pointers(objects), true);
    ASSERT_EQ(composedPage.size(), screen.size());
    const jorv::test::ImageDifference page = jorv::test::imageDifference(composedPage, screen);
    EXPECT_TRUE(page.isSmall()) << "mean " << page.mean << ", share " << page.share;
    expectGolden(composedPage, "print_page.png");
}

// A photo whose picture was moved inside its unchanged frame (a crop of the picture's own size,
// shifted) is composed as the page view showed it, plain, masked and framed: the page view drew it
// first (with the pictures an export makes, so that only the drawing may differ).
TEST_F(Composition, PictureMovedInsideItsFrameIsComposedAsThePageViewShowsIt)
{
    canvas = makeCanvas(260, 180, 100, kPaper);
    const QString photoPath = writePhoto(dir, "moved.png", 120, 80);
    const struct {
        const char* name;
        unsigned property;
        QString file;
        // What the band the picture leaves shows: the paper, or the frame's dark window.
        QColor band;
    } cases[] = {{"plain", 0, {}, kPaper.toQColor()},
                 {"mask", P::AlphaMaskFile, writeMask(dir, "mask.png"), kPaper.toQColor()},
                 {"frame", P::FrameFile, writeFrame(dir, "frame.png"), Qt::black}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        objects.clear();
        auto photo = makePhoto({-60, -40, 120, 80}, photoPath);
        if (c.property != 0)
            photo->setProperty(c.property, c.file);
        // The picture dragged 40 pixels to the right: a band of 40 is left at the frame's left.
        photo->setShapeRect({-40, 0, 120, 80});
        photo->m_iShape = 1;
        objects.push_back(std::move(photo));
        const QImage screen = drawnByThePageView(*canvas, pointers(objects), true);
        const QImage page = composed();
        const jorv::test::ImageDifference difference = jorv::test::imageDifference(page, screen);
        EXPECT_TRUE(difference.isSmall())
            << "mean " << difference.mean << ", share " << difference.share;
        EXPECT_TRUE(near(at(page, 95, 90), c.band, 12)) << at(page, 95, 90).name().toStdString();
    }
}
