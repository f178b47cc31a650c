// Text blocks: defaults, font fallbacks, wrapped drawing into the page, moving, selection without
// effects, copies and the archive.
#include "PageObjectFakes.h"
#include "PageObjectTestSupport.h"

#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/I_UI_Object_Info_Updater.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/BitmapContext.h"

#include <gtest/gtest.h>

namespace P = EffectProperty;
using platform::Color;
using platform::Rect;

namespace {

// Only counts the calls. The selection test keeps one shared pointer to this controller and hands
// another to the installed fakes, so it can still read the counter after Select has run.
class CountingController : public jorv::test::FakeController {
public:
    void deselectEffectsBox() override { ++effectsBoxDeselected; }
    int effectsBoxDeselected = 0;
};

// A page of 600 x 400 pixels drawn in page coordinates (y down), as the page drawing does.
QImage drawPage(CPaintMultiLineText& block)
{
    // QImage leaves new pixels uninitialised, so the transparent fill has to come before the
    // drawing. Without it, inkBox and inkBands would take random memory for ink.
    QImage page(600, 400, QImage::Format_RGBA8888_Premultiplied);
    page.fill(Qt::transparent);
    platform::BitmapContext context(page);
    // Together the two calls send page point (x, y) to (x, 400 - y), so page row 60 becomes height
    // 340 above the context's lower edge. The order matters: scaling first would move the origin
    // by -400 instead.
    context.translateCTM(0, 400);
    context.scaleCTM(1, -1);
    // Burn gets no context as an argument and draws into the current one, so this scope must be
    // open around the call. BurnNeedsAContext shows the refusal without it.
    platform::CurrentContextScope current(context);
    // A failed Burn is reported, but the page is still returned and the caller goes on with it. An
    // ASSERT would not compile here, since it returns without a value from a function that returns
    // an image.
    EXPECT_TRUE(block.Burn(nullptr, CPaintObj::kScreenMapMode));
    return page;
}

// {left, top, right, bottom} of the opaque pixels in memory rows, -1s when blank.
std::array<int, 4> inkBox(const QImage& image)
{
    // The -1 in the first place doubles as the mark for "no ink yet". The first opaque pixel sets
    // all four edges and later ones widen them: (5, 6) and then (3, 7) give {3, 6, 5, 7}. The
    // edges are inclusive, so a height is bottom - top + 1.
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128)
                box = box[0] < 0 ? std::array<int, 4>{x, y, x, y}
                                 : std::array<int, 4>{std::min(box[0], x), std::min(box[1], y),
                                                      std::max(box[2], x), std::max(box[3], y)};
    return box;
}

// Bands of rows with ink, top to bottom: one per drawn line of text.
int inkBands(const QImage& image)
{
    // A row with ink starts a new band only when the row above it had none, so rows blank, ink,
    // ink, blank, ink count 2. Lines of text must therefore have a blank row between them to be
    // counted apart.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        // One opaque pixel settles the row, so the scan across stops there.
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qAlpha(image.pixel(x, y)) >= 128;
        bands += ink && !inBand;
        inBand = ink;
    }
    return bands;
}

using jorv::test::encode;

} // namespace

class CPaintMultiLineTextTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each test has its own fakes and
    // reaches the view and the controller through them.
    jorv::test::pobjfakes::Installed fakes;
};

TEST_F(CPaintMultiLineTextTest, NewBlocksAreCentredBlackArialOf24Points)
{
    // Both constructors have to give the same defaults. The position is checked after the loop,
    // because only the second block is given a rectangle.
    for (const CPaintMultiLineText& block :
         {CPaintMultiLineText(), CPaintMultiLineText(Rect(1, 2, 3, 4))}) {
        // The default alignment is the number 2. DrawsWrappedCentredTextInTheFrame leaves it
        // untouched and finds the text centred, so the two tests depend on the same value.
        EXPECT_EQ(block.getTextAlignment(), 2);
        EXPECT_FLOAT_EQ(block.getFontSize(), 24.0f);
        EXPECT_EQ(block.getTextColor(), Color(0, 0, 0, 1));
        EXPECT_EQ(block.getFontName(), "Arial");
        EXPECT_EQ(block.getFontStyle(), "Regular");
        EXPECT_EQ(block.getTextString(), "");
        EXPECT_TRUE(block.isMultiLineTextObject());
    }
    EXPECT_EQ(CPaintMultiLineText(Rect(1, 2, 3, 4)).getPosition(), Rect(1, 2, 3, 4));
}

TEST_F(CPaintMultiLineTextTest, DrawsWrappedCentredTextInTheFrame)
{
    // The numbers are x, y, width and height, so the frame runs from 50 to 550 across and its
    // centre is 50 + 500 / 2 = 300, the value expected below.
    CPaintMultiLineText block(Rect(50, 60, 500, 300));
    block.setTextString("I");
    block.setTextColor(Color(0, 0.5f, 0, 1));
    // Raised by hand after the setters, so that the check after drawPage shows Burn clearing it.
    block.m_bValueChanged = true;
    const QImage page = drawPage(block);
    EXPECT_FALSE(block.m_bValueChanged);
    const auto box = inkBox(page);
    // A blank page gives -1 for each edge. The test stops here then, rather than measuring and
    // reading a pixel outside the image.
    ASSERT_GE(box[0], 0);
    // Centred in the frame, hanging from its top edge (y down: memory row = page y).
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 300.0, 2.0);
    EXPECT_GT(box[1], 60);
    EXPECT_LT(box[1], 60 + 40);
    // A 24-point font is 100 pixels: the "I" stands about 69 pixels high (cap height 0.688 em).
    EXPECT_NEAR(box[3] - box[1] + 1, 69, 2);
    // The middle of the box lies inside the stem of the "I", away from the blended edge pixels.
    // The green part of 0.5 is 127.5 on the scale to 255 and is rounded to 128.
    EXPECT_EQ(QColor::fromRgba(page.pixel((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)),
              QColor(0, 128, 0));

    // Words wrap at the frame's width.
    CPaintMultiLineText narrow(Rect(50, 60, 120, 300));
    // With lines about 100 pixels apart and capitals 69 high, two lines would cover about 169
    // pixels and three about 269. A height above 200 therefore needs each word on a line of its
    // own.
    narrow.setTextString("II II II");
    const auto wrapped = inkBox(drawPage(narrow));
    EXPECT_GT(wrapped[3] - wrapped[1], 200);
    // The frame's right edge is at 170, and no ink may pass it.
    EXPECT_LE(wrapped[2], 50 + 120);
}

TEST_F(CPaintMultiLineTextTest, TypedLineBreaksStartNewLines)
{
    // Three short lines that would fit on one line of the frame: every kind of line end a text
    // can hold (typed, pasted from other systems, the text view's separators) breaks the line.
    const struct {
        const char* name;
        QString breakText;
    } cases[] = {
        {"line feed", QStringLiteral("\n")},
        {"carriage return and line feed", QStringLiteral("\r\n")},
        {"carriage return", QStringLiteral("\r")},
        {"line separator", QString(QChar::LineSeparator)},
        {"paragraph separator", QString(QChar::ParagraphSeparator)},
    };
    for (const auto& c : cases) {
        CPaintMultiLineText block(Rect(20, 20, 560, 360));
        // At 100 pixels for 24 points, 8 points are about 33 pixels. Three such lines take about
        // 100 of the 360 pixels in height, so the frame cannot cut one off and spoil the count.
        block.setFontSize(8.0f);
        // "H" and "I" have no detached parts. A dot such as the one on a small "i" could stand
        // apart from its stem and be counted by inkBands as a line of its own.
        block.setTextString(QStringLiteral("HIH") + c.breakText + QStringLiteral("HIH")
                            + c.breakText + QStringLiteral("HIH"));
        const QImage page = drawPage(block);
        EXPECT_EQ(inkBands(page), 3) << c.name;
        // Centred lines of the same width stand one above the other.
        const auto box = inkBox(page);
        // Pieces left side by side on one line, or lines shifted against each other, would make
        // the common box wider than a single "HIH".
        EXPECT_LT(box[2] - box[0], 100) << c.name;
    }
}

TEST_F(CPaintMultiLineTextTest, MissingFamilyUsesArialsMemberWithTheStyle)
{
    // Returns the whole page, so that two font requests are compared pixel by pixel. The
    // comparisons need Liberation Sans and DejaVu Serif on the machine, with Liberation Sans being
    // what Arial resolves to there.
    const auto render = [](const char* family, const char* style) {
        CPaintMultiLineText block(Rect(0, 0, 600, 400));
        block.setTextString("Ag");
        block.setFontName(family);
        block.setFontStyle(style);
        return drawPage(block);
    };
    // The family is replaced but the requested style survives. In the next check the style is
    // unknown to the replacement as well, and its regular face is used.
    EXPECT_EQ(render("No Such Family", "Bold Italic"), render("Liberation Sans", "Bold Italic"));
    EXPECT_EQ(render("No Such Family", "Fancy"), render("Liberation Sans", "Regular"));
    // Guards the first comparison, which would also pass if the style were ignored on both sides.
    EXPECT_NE(render("No Such Family", "Bold Italic"), render("Liberation Sans", "Regular"));
    // An installed family with a style it lacks: the family's own regular face.
    EXPECT_EQ(render("DejaVu Serif", "Fancy"), render("DejaVu Serif", "Book"));
}

TEST_F(CPaintMultiLineTextTest, BurnNeedsAContext)
{
    CPaintMultiLineText block(Rect(0, 0, 100, 100));
    // Some text is set, so that an empty block cannot be the reason for the refusal. What is
    // missing here is a current context, which drawPage would have opened.
    block.setTextString("x");
    EXPECT_FALSE(block.Burn(nullptr, 8));
}

TEST_F(CPaintMultiLineTextTest, MovingALockedBlockChangesNothing)
{
    CPaintMultiLineText block(Rect(10, 10, 100, 50));
    block.m_bLock = true;
    block.moveTo(Rect(200, 200, 100, 50));
    EXPECT_EQ(block.getPosition(), Rect(10, 10, 100, 50));
    // The lock has to be respected before any side effect: no area is sent to the view and the
    // block is not marked as changed.
    EXPECT_TRUE(fakes.view().redrawn.empty());
    EXPECT_FALSE(block.m_bValueChanged);

    // Unlocked and without any bitmap, it moves; the old and the new area are redrawn.
    block.m_bLock = false;
    // A plain page object without a bitmap refuses to move, as
    // LockedObjectsAndObjectsWithoutBitmapDoNotMove shows. A text block has to move without one.
    block.moveTo(Rect(200, 200, 100, 50));
    EXPECT_EQ(block.getPosition(), Rect(200, 200, 100, 50));
    EXPECT_EQ(block.getBaseRect(), Rect(200, 200, 100, 50));
    EXPECT_TRUE(block.m_bValueChanged);
    ASSERT_EQ(fakes.view().redrawn.size(), 2u);
    // The old area comes first and the new one second. The check asks for containment, not
    // equality, so the redrawn area may be larger than the frame.
    EXPECT_TRUE(fakes.view().redrawn[0].containsRect(Rect(10, 10, 100, 50)));
    EXPECT_TRUE(fakes.view().redrawn[1].containsRect(Rect(200, 200, 100, 50)));

    // During a handle drag the new area is left to the view.
    block.m_bFromMoveHandleTo = true;
    block.moveTo(Rect(0, 0, 80, 40));
    // The count goes from 2 to 3: one redraw for this move, where the move before it made two.
    EXPECT_EQ(fakes.view().redrawn.size(), 3u);
}

TEST_F(CPaintMultiLineTextTest, SelectingClearsTheEffectButtons)
{
    auto controller = std::make_shared<CountingController>();
    fakes.install(controller);
    // Lives outside the recorder, which refers to it, so the flags can be read without reaching
    // the updater that the factory made.
    std::array<char, 9> seen{};
    class Recorder : public I_UI_Object_Info_Updater {
    public:
        explicit Recorder(std::array<char, 9>& out)
            : m_out(out)
        {
            // The flags start at 1, so that one set to 0 can be told from one left alone.
            m_flags.fill(1);
        }
        Flags& flags() override { return m_flags; }
        // Copies the flags at the moment the object is entered, so the test sees what Select had
        // written by then.
        void On_Object_Enter(CPaintObj*) override { m_out = m_flags; }
        void On_Object_Leave(CPaintObj*) override {}
        std::array<char, 9>& m_out;
        Flags m_flags;
    };
    ObjectInfoUpdaters::install(
        [&](ObjectInfoUpdaters::Kind) { return std::make_unique<Recorder>(seen); });

    CPaintMultiLineText block(Rect(0, 0, 100, 100));
    // The effects give the block something that could light the buttons. The zeros expected below
    // would prove little for a block without any.
    block.setProperty(P::ShadowDepth, 10);
    block.setProperty(P::RotationAngle, 15);
    block.m_bPropertyApplied = true;
    block.Select();
    // Place 3 keeps the 1 from the recorder's constructor: it is the reserved flag, which
    // selecting does not write. The other eight are cleared in spite of the shadow and the
    // rotation.
    EXPECT_EQ(seen, (std::array<char, 9>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(block.m_bPropertyApplied);
    EXPECT_EQ(controller->effectsBoxDeselected, 1);
    // The factory refers to the local variable seen, so it must be taken out before the test
    // returns.
    ObjectInfoUpdaters::install(nullptr);
}

TEST_F(CPaintMultiLineTextTest, CopiesDropEffectsAndKeepTheText)
{
    CPaintMultiLineText block(Rect(5, 6, 70, 80));
    // The text, font, size, alignment and colour all differ from the defaults of a new block, so a
    // field that is not copied shows up in the checks.
    block.setTextString("two\nlines");
    block.setFontName("DejaVu Sans");
    block.setFontStyle("Bold");
    block.setFontSize(30.0f);
    block.setTextAllignment(3);
    block.setTextColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    block.setProperty(P::ShadowDepth, 10);
    block.m_bLock = true;

    const auto copy = block.Clone1();
    // copy keeps the ownership, and clone is a typed pointer into it that is valid only as long as
    // copy lives. The cast also checks that the copy is a text block.
    auto* clone = dynamic_cast<CPaintMultiLineText*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->getObjectProperties().empty());
    EXPECT_TRUE(clone->m_bLock);
    EXPECT_EQ(clone->getPosition(), Rect(5, 6, 70, 80));
    EXPECT_EQ(clone->getTextString(), "two\nlines");
    EXPECT_EQ(clone->getFontStyle(), "Bold");
    EXPECT_EQ(clone->getTextColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));

    CPaintMultiLineText restored;
    // The target gets a shadow of its own while the source has no effects. The empty dictionary
    // afterwards proves that retrieveData1 removes what was there.
    restored.setProperty(P::ShadowDepth, 3);
    restored.retrieveData1(*clone);
    EXPECT_TRUE(restored.getObjectProperties().empty());
    EXPECT_EQ(restored.getFontName(), "DejaVu Sans");
    EXPECT_FLOAT_EQ(restored.getFontSize(), 30.0f);
    EXPECT_EQ(restored.getTextAlignment(), 3);
    EXPECT_EQ(restored.getPosition(), Rect(5, 6, 70, 80));
    EXPECT_TRUE(restored.m_bValueChanged);
}

TEST_F(CPaintMultiLineTextTest, ArchiveRoundTripsAndMissingColourReadsBlack)
{
    CPaintMultiLineText block(Rect(5, 6, 70, 80));
    block.setTextString("archived");
    block.setFontSize(11.5f);
    block.setTextAllignment(0);
    block.setTextColor(Color(1, 0, 0, 0.5f));
    platform::ArchiveReader reader(encode(block));
    CPaintMultiLineText decoded;
    ASSERT_TRUE(decoded.initWithCoder(reader));
    EXPECT_EQ(decoded.getTextString(), "archived");
    EXPECT_FLOAT_EQ(decoded.getFontSize(), 11.5f);
    EXPECT_EQ(decoded.getTextAlignment(), 0);
    EXPECT_EQ(decoded.getTextColor(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(decoded.getPosition(), Rect(5, 6, 70, 80));

    // An archive whose colour is nil.
    platform::ArchiveWriter writer;
    // The qualified call writes just the base part. The fields of the text block follow by hand in
    // the order initWithCoder reads them: text, font name, size, style, colour, alignment.
    block.CPaintObj::encodeWithCoder(writer);
    writer.encodeString("no colour");
    writer.encodeString("Arial");
    writer.encodeFloat(24.0f);
    writer.encodeString("Regular");
    // The null takes the colour's place in the sequence. Leaving it out would put the alignment
    // where the colour is read.
    writer.encodeNull();
    writer.encodeInt32(2);
    platform::ArchiveReader nilReader(writer.data());
    CPaintMultiLineText uncoloured;
    ASSERT_TRUE(uncoloured.initWithCoder(nilReader));
    EXPECT_EQ(uncoloured.getTextColor(), Color(0, 0, 0, 1));

    const QByteArray bytes = encode(block);
    // Tries the prefixes of 0, 5, 10 and so on bytes. The full length is excluded, so each one is
    // truly cut short, and each must be refused wherever the cut falls.
    for (qsizetype cut = 0; cut < bytes.size(); cut += 5) {
        platform::ArchiveReader truncated(bytes.left(cut));
        CPaintMultiLineText broken;
        EXPECT_FALSE(broken.initWithCoder(truncated)) << cut;
    }
}
