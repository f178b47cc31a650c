// Single-line text objects: defaults and the last-used fill, layout into the object bitmap with
// and without feathering, flips, copies, the sequential archive and the outlines on the page.
#include "PageObjectFakes.h"
#include "PageObjectTestSupport.h"
#include "PaintCanvas.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CPaintText.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace P = EffectProperty;
using platform::Color;
using platform::Rect;

namespace {

// Pure blue, so that the glyphs can be told from the red outlines by comparing the two channels.
const Color kTextBlue(0.0f, 0.0f, 1.0f, 1.0f);

using jorv::test::pixel;

// A text in blue, 12 points (a 50-pixel font).
std::unique_ptr<CPaintText> blueText(const QString& text)
{
    // The 10 by 10 size does not last: laying out the text replaces it with the size of the text
    // box and keeps the origin (100, 200).
    auto object = std::make_unique<CPaintText>(Rect(100, 200, 10, 10));
    object->setTextString(text);
    object->m_fFontSize = 12.0f;
    object->setPatternTypeForFill(0);
    object->setPatternArgumentForFill(kTextBlue);
    return object;
}

using jorv::test::encode;

} // namespace

// GoogleTest builds a new fixture for each test, so the fakes are in place before the body makes
// its first text, which reads the last-used settings, and go away after the body's own objects.
class CPaintTextTest : public ::testing::Test {
protected:
    jorv::test::pobjfakes::Installed fakes;
};

TEST_F(CPaintTextTest, NewTextsTakeTheirDefaults)
{
    const CPaintText plain;
    EXPECT_EQ(plain.getFontName(), "Arial");
    EXPECT_EQ(plain.getFontStyle(), "Regular");
    EXPECT_EQ(plain.getTextString(), "");
    EXPECT_FLOAT_EQ(plain.m_fFontSize, 72.0f);
    EXPECT_EQ(plain.textAllignment(), 1);
    EXPECT_FALSE(plain.m_bBaseLineTop);

    // The two constructors differ in alignment as well as in frame: the default one gives 1, the
    // one taking a rectangle gives 0.
    const CPaintText placed(Rect(10, 20, 30, 40));
    EXPECT_EQ(placed.getPosition(), Rect(10, 20, 30, 40));
    EXPECT_EQ(placed.getBaseRect(), Rect(10, 20, 30, 40));
    EXPECT_EQ(placed.getFontAlignment(), 0);
}

// Each step changes the stored settings and then builds a new text, because the fill is chosen in
// the constructor.
TEST_F(CPaintTextTest, FillComesFromTheLastUsedTextSettings)
{
    // Nothing stored: solid red.
    {
        const CPaintText text;
        ASSERT_EQ(text.getFillType(), 0);
        EXPECT_EQ(*text.getFillPattern()->getSolidColor(), Color(1, 0, 0, 1));
    }
    fakes.info().values["PrevFillModeForTEXT"] = 0;
    fakes.info().values["PrevSoildColorForTEXT"] = QColor(0, 255, 0);
    // The temporary text lives until the comparison is finished, so the colour behind the pointer
    // is still there when it is read. The stored 0 to 255 channels come out as 0 to 1.
    EXPECT_EQ(*CPaintText().getFillPattern()->getSolidColor(), Color(0, 1, 0, 1));

    // Only the mode is stored, not the gradient's details, so this shows the defaults: red to
    // blue, with no tile width.
    fakes.info().values["PrevFillModeForTEXT"] = 1;
    {
        const CPaintText text;
        ASSERT_EQ(text.getFillType(), 1);
        const auto* gradient = dynamic_cast<const CGradientFillPattern*>(text.getFillPattern());
        ASSERT_TRUE(gradient);
        EXPECT_EQ(gradient->getFillMode(), 9001);
        EXPECT_EQ(gradient->color1(), Color(1, 0, 0, 1));
        EXPECT_EQ(gradient->color2(), Color(0, 0, 1, 1));
        EXPECT_EQ(gradient->getBrushMode(), 9022);
        EXPECT_EQ(gradient->getTiledWidth(), 0);
    }

    fakes.info().values["PrevFillModeForTEXT"] = 2;
    {
        const CPaintText text;
        ASSERT_EQ(text.getFillType(), 0) << "no texture file stored: solid red";
        EXPECT_EQ(*text.getFillPattern()->getSolidColor(), Color(1, 0, 0, 1));
    }
    // The mode is still 2 from the step before; adding the file name is enough to turn the solid
    // red fallback into a texture.
    fakes.info().values["PrevTextureFileNameInTEXT"] = "/pictures/paper.jpg";
    {
        const CPaintText text;
        ASSERT_EQ(text.getFillType(), 2);
        EXPECT_EQ(text.getShapeStringPropertyValue(9801), "/pictures/paper.jpg");
        EXPECT_EQ(text.getShapeStringPropertyValue(9800), "");
    }

    // A mode that matches no fill leaves the text without a pattern and with type -1, so
    // getFillPattern() must be checked before use.
    fakes.info().values["PrevFillModeForTEXT"] = 5;
    const CPaintText none;
    EXPECT_EQ(none.getFillPattern(), nullptr);
    EXPECT_EQ(none.getFillType(), -1);
}

TEST_F(CPaintTextTest, BitmapHoldsTheGlyphsInTheFillOnTransparency)
{
    auto text = blueText("IH");
    // This call also lays out the text, so the text box, the frame and the path are read only
    // afterwards.
    ASSERT_TRUE(text->getBitmap(0, nullptr, 8));
    const QUBMacCMBitmap* bitmap = text->getBmpImage();
    ASSERT_TRUE(bitmap);
    const Rect box = text->getTextRect();
    EXPECT_EQ(bitmap->pixelsWide(), long(box.width()));
    EXPECT_EQ(bitmap->pixelsHigh(), long(box.height()));
    // The frame follows the text box; its origin stays.
    EXPECT_EQ(text->getPosition(), CPaintObj::floatRect(Rect(100, 200, box.width(), box.height())));
    EXPECT_EQ(text->getBaseRect().size, text->getPosition().size);

    // Outside the glyphs: transparent. On the "I" stem: the fill colour.
    EXPECT_EQ(pixel(*bitmap, 0, 0)[3], 0);
    EXPECT_EQ(pixel(*bitmap, bitmap->pixelsWide() - 1, bitmap->pixelsHigh() / 2)[3], 0);
    // The bounds are those of the whole text, but the "I" comes first, so their left edge is the
    // edge of its stem. Going 2.5 pixels in avoids the smoothed border, where the colour is only
    // partly opaque.
    const platform::Rect stem = platform::BezierPath(text->getPathForText()).tightBounds();
    const long stemX = long(stem.minX() + 2.5);
    // The bitmap holds the text's top row first, as the y-down path has it.
    const long row = long(stem.midY());
    EXPECT_EQ(pixel(*bitmap, stemX, row), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST_F(CPaintTextTest, FeatherKeepsTheColourEverywhereAndTheShapeInAlpha)
{
    auto text = blueText("I");
    text->setProperty(P::AlphaFeather, 4);
    ASSERT_TRUE(text->getBitmap(0, nullptr, 8));
    const QUBMacCMBitmap* bitmap = text->getBmpImage();
    ASSERT_TRUE(bitmap);
    // The bitmap must not be premultiplied: a premultiplied pixel with alpha 0 has no colour left,
    // whereas here even fully transparent pixels must stay blue. The soft edge then lives in alpha
    // alone and brings no dark fringe.
    EXPECT_FALSE(bitmap->isAlphaPremultiplied());
    int transparent = 0, opaque = 0;
    for (long y = 0; y < bitmap->pixelsHigh(); ++y) {
        for (long x = 0; x < bitmap->pixelsWide(); ++x) {
            const auto p = pixel(*bitmap, x, y);
            ASSERT_EQ(p[0], 0);
            ASSERT_EQ(p[1], 0);
            ASSERT_EQ(p[2], 255);
            transparent += p[3] == 0;
            opaque += p[3] == 255;
        }
    }
    // Both ends of the alpha range must occur, otherwise a bitmap of one even alpha would pass the
    // colour checks.
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 0);
}

TEST_F(CPaintTextTest, EmptyTextRendersNothingAndMeasuresOne)
{
    auto text = blueText("");
    // Success does not promise a bitmap: with no glyph outlines to draw, getBitmap returns true
    // and getBmpImage() stays null. Text made of spaces behaves the same way, so callers must test
    // the pointer.
    EXPECT_TRUE(text->getBitmap(0, nullptr, 8));
    EXPECT_EQ(text->getBmpImage(), nullptr);
    EXPECT_FLOAT_EQ(text->maxHeight(nullptr), 1.0f);

    auto spaces = blueText("   ");
    EXPECT_TRUE(spaces->getBitmap(0, nullptr, 8));
    EXPECT_EQ(spaces->getBmpImage(), nullptr);
}

TEST_F(CPaintTextTest, MeasuresTheLaidOutBox)
{
    auto text = blueText("Ab\nAbc");
    // Measuring comes first because it lays out the text, and the font is read from the object
    // afterwards.
    const float height = text->maxHeight(nullptr);
    ASSERT_TRUE(text->getFont());
    EXPECT_DOUBLE_EQ(text->getFont()->pointSize(), 50.0);
    // Each line's height is rounded up before the lines are added. Two lines of 57.5 would give 2
    // · 58 = 116, not 115.
    EXPECT_FLOAT_EQ(height, 2.0f * std::ceil(float(text->getFont()->defaultLineHeight())));
    EXPECT_FLOAT_EQ(text->textLen(), float(text->getTextRect().width()));
}

TEST_F(CPaintTextTest, DefaultPositionGrowsByOneLineUpwards)
{
    auto text = blueText("A");
    text->setPosition(Rect(50, 500, 200, 10));
    text->defaultPosition(nullptr);
    const double line = platform::Font::fontWithName("Arial", 50.0)->defaultLineHeight();
    // The top moves up by one line and the height grows by the same amount, so the bottom edge
    // stays at 500 + 10 = 510.
    EXPECT_NEAR(text->getPosition().y(), 500 - line, 1e-3);
    EXPECT_NEAR(text->getPosition().height(), 10 + line, 1e-3);
    EXPECT_EQ(text->getFont()->styleName(), "Regular");
}

TEST_F(CPaintTextTest, FlipsMirrorInsideTheTextBox)
{
    auto text = blueText("L");
    // The flips mirror within the text box, so the text must be laid out before them.
    text->calculatePathForText(nullptr);
    const Rect box = text->getTextRect();
    platform::BezierPath path;
    path.moveTo({10, 5});
    text->flipGraphicsPath(path);
    EXPECT_EQ(path.currentPoint(), (platform::Point{10, box.height() - 5}));
    // The second flip works on the path already changed by the first: y stays at the mirrored
    // value and x goes from 10 to the box width less 10.
    text->flipGraphicsHorizontalPath(path);
    EXPECT_EQ(path.currentPoint(), (platform::Point{box.width() - 10, box.height() - 5}));
}

TEST_F(CPaintTextTest, CopiesForUndoKeepTheGradientFill)
{
    auto text = blueText("Undo");
    text->setPatternTypeForFill(1);
    text->setPatternArgumentForFill(9002u, Color(1, 1, 0, 1), Color(0, 1, 1, 1), 9023u, 40u, 30u);
    text->setFontAlignment(3);
    text->setFontStyle("Bold");
    text->setProperty(P::ShadowDepth, 12);

    const std::unique_ptr<CPaintObj> copy = text->Clone1();
    // The cast pointer does not own anything; it is valid as long as copy is.
    auto* clone = dynamic_cast<CPaintText*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->getFillType(), 1);
    EXPECT_EQ(clone->getIntPropertyValue(P::ShadowDepth), 12);

    // The target starts with the default solid red fill and an empty string, so the values checked
    // below must have come through both copies, Clone1 and then retrieveData1.
    CPaintText restored;
    restored.retrieveData1(*clone);
    EXPECT_EQ(restored.getFillType(), 1);
    EXPECT_EQ(restored.m_enumFillType, 1);
    const auto* gradient = dynamic_cast<const CGradientFillPattern*>(restored.getFillPattern());
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->getFillMode(), 9002);
    EXPECT_EQ(gradient->color1(), Color(1, 1, 0, 1));
    EXPECT_EQ(gradient->getTiledWidth(), 40);
    EXPECT_EQ(restored.getTextString(), "Undo");
    EXPECT_EQ(restored.getFontStyle(), "Bold");
    EXPECT_EQ(restored.textAllignment(), 3);
    EXPECT_FLOAT_EQ(restored.m_fFontSize, 12.0f);
    EXPECT_EQ(restored.getPosition(), text->getPosition());
    EXPECT_EQ(restored.getIntPropertyValue(P::ShadowDepth), 12);
    // The flag makes the restored text build its bitmap again instead of keeping one that fits its
    // former content.
    EXPECT_TRUE(restored.m_bValueChanged);
}

TEST_F(CPaintTextTest, ArchiveRoundTrips)
{
    auto text = blueText("Round\ntrip");
    text->setFontName("DejaVu Serif");
    text->setFontStyle("Italic");
    text->setFontAlignment(2);
    text->setProperty(P::RotationAngle, 30);

    platform::ArchiveReader reader(encode(*text));
    CPaintText decoded;
    ASSERT_TRUE(decoded.initWithCoder(reader));
    EXPECT_EQ(decoded.getTextString(), "Round\ntrip");
    EXPECT_EQ(decoded.getFontName(), "DejaVu Serif");
    EXPECT_EQ(decoded.getFontStyle(), "Italic");
    EXPECT_FLOAT_EQ(decoded.m_fFontSize, 12.0f);
    EXPECT_EQ(decoded.textAllignment(), 2);
    EXPECT_EQ(decoded.getFillType(), 0);
    EXPECT_EQ(*decoded.getFillPattern()->getSolidColor(), kTextBlue);
    EXPECT_EQ(decoded.getIntPropertyValue(P::RotationAngle), 30);
    // The test sets only the angle, yet the decoded text must also have its rotation flag set.
    EXPECT_TRUE(decoded.m_bRotation);

    // A text without a fill pattern comes back without one.
    fakes.info().values["PrevFillModeForTEXT"] = 9;
    CPaintText bare;
    bare.setTextString("bare");
    platform::ArchiveReader bareReader(encode(bare));
    CPaintText bareDecoded;
    ASSERT_TRUE(bareDecoded.initWithCoder(bareReader));
    EXPECT_EQ(bareDecoded.getFillPattern(), nullptr);
    EXPECT_EQ(bareDecoded.getTextString(), "bare");
}

TEST_F(CPaintTextTest, TruncatedArchivesFailCleanly)
{
    const QByteArray bytes = encode(*blueText("cut"));
    // The cut grows in steps of 7 from an empty archive and always stays below the full size, so
    // every input lacks at least one byte. Each must make initWithCoder return false, and each
    // gets a new reader and a new text so that no state carries over.
    for (qsizetype cut = 0; cut < bytes.size(); cut += 7) {
        platform::ArchiveReader reader(bytes.left(cut));
        CPaintText decoded;
        EXPECT_FALSE(decoded.initWithCoder(reader)) << cut;
    }
}

TEST_F(CPaintTextTest, TextureDateDecidesARebuild)
{
    jorv::test::TempDir dir;
    const QString file = dir.filePath("paper.png");
    QImage(4, 4, QImage::Format_RGB888).save(file);
    auto text = blueText("T");
    text->setPatternTypeForFill(2);
    text->setPatternArgumentForFill(file, 9022, 0, 0);
    // The recorded date is taken from the file itself, so the picture has to be saved before this
    // line.
    text->setTextureModifiedDate(*platform::Fs::modificationTime(file));
    text->m_bValueChanged = true;
    // With equal dates the call does more than leave the flag alone: it clears the one set just
    // before. Callers that need a rebuild for another reason must set the flag after this check.
    text->checkForModifiedFlag();
    EXPECT_FALSE(text->m_bValueChanged);

    // The recorded date now differs from the file's, so the flag, false at this point, is raised
    // again.
    text->setTextureModifiedDate(QDateTime::fromSecsSinceEpoch(1000, Qt::UTC));
    text->checkForModifiedFlag();
    EXPECT_TRUE(text->m_bValueChanged);

    // Other fills have no file: nothing changes.
    auto solid = blueText("S");
    solid->m_bValueChanged = true;
    solid->checkForModifiedFlag();
    EXPECT_TRUE(solid->m_bValueChanged);
}

TEST_F(CPaintTextTest, TextureFillStandsUprightInTheGlyphs)
{
    // Upper half red, lower half blue, as the picture is shown.
    jorv::test::TempDir dir;
    QImage picture(20, 20, QImage::Format_RGB888);
    picture.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixelColor(x, y, Qt::red);
    // PNG is lossless, so the samples below can be compared with pure red and pure blue.
    ASSERT_TRUE(picture.save(dir.filePath("halves.png")));
    auto text = blueText("I");
    text->m_fFontSize = 48.0f;
    text->setPatternTypeForFill(2);
    text->setPatternArgumentForFill(dir.filePath("halves.png"), 9022, 0, 0);
    ASSERT_TRUE(text->getBitmap(1, nullptr, 8));
    const QUBMacCMBitmap* bitmap = text->getBmpImage();
    ASSERT_TRUE(bitmap);
    const Rect stem = text->getPathForText().tightBounds();
    const long x = long(stem.midX());
    // The bitmap holds its top row first: the glyph's top is red, its foot blue.
    EXPECT_EQ(pixel(*bitmap, x, long(stem.minY()) + 3), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(*bitmap, x, long(stem.maxY()) - 3), (std::array<int, 4>{0, 0, 255, 255}));
}

namespace {

// Where a text "T" of 24 points lands on a page of page coordinates.
constexpr int kPageSize = 220;
const Rect kTextFrame(40, 40, 10, 10);

// More than half opaque and more blue than red. Faint edge pixels are left out, and an even mix of
// blue and red counts as neither glyph nor outline.
bool isGlyph(QRgb p)
{
    return qAlpha(p) > 127 && qBlue(p) > qRed(p);
}

bool isOutline(QRgb p)
{
    return qAlpha(p) > 127 && qRed(p) > qBlue(p);
}

// The text drawn by the page object itself (build, burn, outlines), blue with a red outline of
// the kind (none when width is 0).
QImage drawnText(jorv::test::pobjfakes::Installed& fakes, const QString& string, int widthKey,
                 int outlineKey, int width)
{
    auto text = std::make_unique<CPaintText>(kTextFrame);
    text->setTextString(string);
    text->m_fFontSize = 24.0f;
    text->setPatternTypeForFill(0);
    text->setPatternArgumentForFill(kTextBlue);
    if (width != 0) {
        text->setProperty(widthKey, width);
        text->setPatternArgumentForOutline(outlineKey, Color(1.0f, 0.0f, 0.0f, 1.0f));
    }
    // Draw gets only the view, not the canvas, so the canvas has to exist before the call;
    // finish() then hands over the picture.
    jorv::test::pobjfakes::PaintCanvas page(kPageSize, kPageSize, true);
    text->m_bValueChanged = true;
    EXPECT_TRUE(text->Draw(&fakes.view()));
    return page.finish();
}

// Whether a pixel matching want lies within radius of (x, y).
template <typename Want>
bool near(const QImage& image, int x, int y, int radius, Want want)
{
    // The search covers a square, so a radius of 2 means up to 25 pixels and corners count as
    // near. The bounds test stands before the pixel read, which lets callers pass points close to
    // the border.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u >= 0 && v >= 0 && u < image.width() && v < image.height()
                && want(image.pixel(u, v)))
                return true;
        }
    return false;
}

// The glyph pixels with a 4-neighbour outside the glyphs, opaque blue on transparency.
QImage glyphEdges(const QImage& glyphs)
{
    QImage edges(glyphs.size(), QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is cleared before single pixels are set.
    edges.fill(Qt::transparent);
    const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // The outermost rows and columns are skipped so that all four neighbours exist. Edge pixels
    // are written in opaque blue because isGlyph is used again to recognise them.
    for (int y = 1; y < glyphs.height() - 1; ++y)
        for (int x = 1; x < glyphs.width() - 1; ++x) {
            if (!isGlyph(glyphs.pixel(x, y)))
                continue;
            for (const auto& d : around)
                if (!isGlyph(glyphs.pixel(x + d[0], y + d[1])))
                    edges.setPixel(x, y, qRgb(0, 0, 255));
        }
    return edges;
}

} // namespace

TEST_F(CPaintTextTest, OutlinesLieOnTheGlyphEdges)
{
    // With a width of 0 both keys are ignored, so this is the plain text to compare with.
    const QImage glyphs = drawnText(fakes, "T", P::CenterOutlineWidth, 0, 0);
    const QImage edges = glyphEdges(glyphs);
    // The start values are the wrong way round on purpose: if no glyph pixel is found, top stays
    // above bottom and the assertion below stops the test.
    int top = kPageSize, bottom = -1;
    for (int y = 1; y < kPageSize - 1; ++y)
        for (int x = 1; x < kPageSize - 1; ++x)
            if (isGlyph(glyphs.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LT(top, bottom);

    struct Case {
        const char* kind;
        int widthKey;
        int outlineKey;
        // Half the stroke that stays (centre k + 5 wide; inner and outer half of 2k + 10).
        int reach;
    };
    constexpr int k = 2;
    // With k = 2 the centre outline reaches 7 / 2 + 2 = 5 pixels, as the integer division gives 3,
    // and the other two reach 7 + 2 = 9.
    const Case cases[] = {
        {"centre", P::CenterOutlineWidth, EffectKey::CenterOutline, (k + 5) / 2 + 2},
        {"inner", P::InnerOutlineWidth, EffectKey::InnerOutline, k + 5 + 2},
        {"outer", P::OuterOutlineWidth, EffectKey::OuterOutline, k + 5 + 2},
    };
    // Two counts are needed. The first checks that outline pixels lie near a glyph edge, which a
    // single red spot on the edge would satisfy; the second checks that edge pixels have outline
    // nearby, which an all-red page would satisfy. Together they rule out both.
    for (const Case& c : cases) {
        const QImage outlined = drawnText(fakes, "T", c.widthKey, c.outlineKey, k);
        int outline = 0, onEdge = 0, edgePixels = 0, covered = 0;
        // Rows of the outline: the widest lies along the bar at the top of the "T".
        int widestRow = -1, widest = 0;
        for (int y = 1; y < kPageSize - 1; ++y) {
            int row = 0;
            for (int x = 1; x < kPageSize - 1; ++x) {
                if (isOutline(outlined.pixel(x, y))) {
                    ++outline;
                    ++row;
                    onEdge += near(edges, x, y, c.reach, isGlyph);
                }
                if (isGlyph(edges.pixel(x, y))) {
                    ++edgePixels;
                    covered += near(outlined, x, y, 2, isOutline);
                }
            }
            if (row > widest) {
                widest = row;
                widestRow = y;
            }
        }
        ASSERT_GT(outline, 0) << c.kind;
        // At least 95 in 100 must match: of 1000 outline pixels, 950. The rest leaves room for
        // smoothing.
        EXPECT_GE(onEdge, outline * 95 / 100) << c.kind;
        EXPECT_GE(covered, edgePixels * 95 / 100) << c.kind;
        // The widest row has to fall in the upper half of the glyph. An outline drawn upside down
        // would have the bar of the "T" at the bottom and fail here.
        EXPECT_LT(widestRow, (top + bottom) / 2) << c.kind;
    }
}

// The glows follow the letters: a glyph outline is laid out y down, the glow renderers work y up.
TEST_F(CPaintTextTest, GlowsLieAlongTheGlyphEdges)
{
    // A size of 0 sets no glow and gives the reference picture; any other value is used as the
    // property key and set to 10.
    const auto drawn = [&](unsigned glowSize) {
        auto text = std::make_unique<CPaintText>(kTextFrame);
        text->setTextString("T");
        text->m_fFontSize = 24.0f;
        text->setPatternTypeForFill(0);
        text->setPatternArgumentForFill(kTextBlue);
        if (glowSize != 0)
            text->setProperty(glowSize, 10);
        jorv::test::pobjfakes::PaintCanvas page(kPageSize, kPageSize, true);
        text->m_bValueChanged = true;
        EXPECT_TRUE(text->Draw(&fakes.view()));
        return page.finish();
    };
    const QImage plain = drawn(0);
    const QImage edges = glyphEdges(plain);
    // Any visible pixel counts, so the same test serves the blue edge picture and the red picture
    // of changes.
    const auto isEdge = [](QRgb p) { return qAlpha(p) != 0; };
    for (const unsigned kind : {P::InnerGlowSize, P::OuterGlowSize}) {
        SCOPED_TRACE(kind == P::InnerGlowSize ? "inner" : "outer");
        const QImage glowing = drawn(kind);
        // The glow is found by comparing with the plain text, so its colour does not matter: each
        // pixel that differs is marked.
        QImage changed(plain.size(), QImage::Format_ARGB32);
        changed.fill(Qt::transparent);
        int glowPixels = 0, alongEdges = 0;
        for (int y = 0; y < kPageSize; ++y)
            for (int x = 0; x < kPageSize; ++x)
                if (plain.pixel(x, y) != glowing.pixel(x, y)) {
                    changed.setPixel(x, y, qRgb(255, 0, 0));
                    ++glowPixels;
                    alongEdges += near(edges, x, y, 6, isEdge);
                }
        int edgePixels = 0, lit = 0;
        for (int y = 0; y < kPageSize; ++y)
            for (int x = 0; x < kPageSize; ++x)
                if (isEdge(edges.pixel(x, y))) {
                    ++edgePixels;
                    lit += near(changed, x, y, 3, isEdge);
                }
        ASSERT_GT(glowPixels, 0);
        // Multiplying both sides avoids the rounding of an integer division. Of 1000 changed
        // pixels, 980 must lie within 6 of an edge, and of 1000 edge pixels, 900 must have a
        // change within 3. A mirrored glow would leave edges of the "T" unlit.
        EXPECT_GE(alongEdges * 100, glowPixels * 98) << alongEdges << " of " << glowPixels;
        EXPECT_GE(lit * 100, edgePixels * 90) << lit << " of " << edgePixels;
    }
}
