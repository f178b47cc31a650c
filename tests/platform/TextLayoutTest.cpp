// Single-line layout with glyph positions and line boxes, font substitution, wrapped text drawn
// into a rectangle in flipped and unflipped spaces.
#include "platform/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::BitmapContext;
using platform::Color;
using platform::Font;
using platform::Rect;
using platform::SingleLineLayout;
using platform::TextAlignment;

namespace {

// Checks text layout in two ways: by the numbers it returns (glyph positions, line boxes, chosen
// fonts) and by the ink it leaves in a transparent image. The drawing tests fill a blank image
// inside an inner block, so the context is gone before the pixels are read. Image rows count from
// the top while a fresh context has its origin at the bottom left, so flipped drawing first moves
// the origin by the image height and then scales y by -1. Expected line heights come from the font
// or from the layout itself.
Font arial(double size)
{
    return *Font::fontWithName("Arial", size);
}

// Ink box of an image in memory rows and columns: {left, top, right, bottom}, -1s when blank.
std::array<int, 4> inkBox(const QImage& image)
{
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels less than half opaque do not count, so faint antialiased edges do not widen
            // the box.
            if (qAlpha(image.pixel(x, y)) < 128)
                continue;
            // The first ink pixel sets all four sides. Taking the minimum against the -1 marks
            // would leave left and top at -1 for good.
            if (box[0] < 0) {
                box = {x, y, x, y};
                continue;
            }
            // Right and bottom are the last inked column and row, not one past them: a single
            // pixel at (3, 4) gives {3, 4, 3, 4}.
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                   std::max(box[3], y)};
        }
    }
    return box;
}

// Uses the same opacity threshold as the ink box, so rows inside the box are judged alike.
int inkInRow(const QImage& image, int y)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += qAlpha(image.pixel(x, y)) >= 128;
    return count;
}

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGBA8888_Premultiplied);
    // A new QImage has undefined pixels; without the fill, leftovers could count as ink.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

TEST(SingleLineLayout, GlyphsOnTheBaselineAfterThePadding)
{
    const Font font = arial(50.0);
    const SingleLineLayout line = platform::layoutSingleLine("Hello", font);
    ASSERT_EQ(line.runs.size(), 1u);
    ASSERT_EQ(line.runs[0].glyphs.size(), 5u);
    EXPECT_EQ(line.runs[0].font, font);
    // The line height is the font's, rounded up to whole units.
    EXPECT_DOUBLE_EQ(line.lineHeight, std::ceil(font.defaultLineHeight()));
    EXPECT_DOUBLE_EQ(line.boundingRect.x(), platform::kDefaultLineFragmentPadding);
    EXPECT_DOUBLE_EQ(line.boundingRect.height(), line.lineHeight);
    // The fragment includes the padding on both sides, 5 + 5 units, which the bounding box leaves
    // out.
    EXPECT_DOUBLE_EQ(line.lineFragmentRect.width(), line.boundingRect.width() + 10.0);
    const auto& first = line.runs[0].glyphs.front();
    EXPECT_DOUBLE_EQ(first.position.x, 5.0);
    // Glyph y is measured down from the top of the line, so the baseline lies one ascender below
    // it.
    EXPECT_NEAR(first.position.y, font.ascender(), 0.01);
    // Pen positions advance by the glyph widths; the last glyph ends at the box's right edge.
    const auto& last = line.runs[0].glyphs.back();
    // The advance is asked from the raw font by glyph index; value(0) gives a zero point instead
    // of failing if the list comes back empty.
    const double lastAdvance
        = font.rawFont().advancesForGlyphIndexes(QList<quint32>{last.glyph}).value(0).x();
    EXPECT_NEAR(last.position.x + lastAdvance, line.boundingRect.maxX(), 0.01);
}

TEST(SingleLineLayout, ControlCharactersAreNotShown)
{
    const Font font = arial(20.0);
    const SingleLineLayout plain = platform::layoutSingleLine("AB", font);
    const SingleLineLayout withControls = platform::layoutSingleLine(
        QString("A") + QChar(1) + "B" + QChar(0x7f), font);
    // The control characters add no glyph or width, and they do not split the text into further
    // runs.
    ASSERT_EQ(withControls.runs.size(), 1u);
    EXPECT_EQ(withControls.runs[0].glyphs.size(), 2u);
    EXPECT_DOUBLE_EQ(withControls.boundingRect.width(), plain.boundingRect.width());
}

TEST(SingleLineLayout, EmptyTextHasNoGlyphsButALineHeight)
{
    const Font font = arial(50.0);
    const SingleLineLayout line = platform::layoutSingleLine("", font);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_DOUBLE_EQ(line.lineHeight, std::ceil(font.defaultLineHeight()));
    EXPECT_DOUBLE_EQ(line.boundingRect.width(), 0.0);
}

TEST(SingleLineLayout, FallbackFontsForMissingCharacters)
{
    // Liberation Sans has no integral signs; DejaVu Sans has.
    const Font font = arial(30.0);
    const QString text = QString("a") + QChar(0x2230);
    const SingleLineLayout line = platform::layoutSingleLine(text, font);
    // The text is split where the font changes: "a" stays in the requested font and the integral
    // sign gets a run of its own at the same size.
    ASSERT_EQ(line.runs.size(), 2u);
    EXPECT_EQ(line.runs[0].font.familyName(), "Liberation Sans");
    EXPECT_EQ(line.runs[1].font.familyName(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(line.runs[1].font.pointSize(), 30.0);

    EXPECT_EQ(platform::fontForText("abc", font), font);
    EXPECT_EQ(platform::fontForText("", font), font);
    // One font answers for the whole text here, although the "a" alone would keep the requested
    // one.
    EXPECT_EQ(platform::fontForText(QString(QChar(0x2230)) + "a", font).familyName(),
              "DejaVu Sans");
}

TEST(WrappedText, WrapsAtTheWidthAndAligns)
{
    const Font font = arial(20.0);
    // The width is far more than one word needs, so this gives the word's natural width to measure
    // the cases by.
    const auto single = platform::layoutWrappedText("word", font, TextAlignment::Left, 1000.0);
    ASSERT_EQ(single.size(), 1u);
    const double wordWidth = single[0].width();

    struct Case {
        TextAlignment alignment;
        double expectedX;
    };
    // One word fits into one and a half word widths but two do not, so three words make three
    // lines. With a word 40 wide the width is 60: right-aligned lines start at 20, centred ones at
    // 10.
    const double width = wordWidth * 1.5;
    const Case cases[] = {
        {TextAlignment::Left, 0.0},
        {TextAlignment::Natural, 0.0},
        {TextAlignment::Right, width - wordWidth},
        {TextAlignment::Center, (width - wordWidth) / 2.0},
    };
    for (const Case& c : cases) {
        const auto lines = platform::layoutWrappedText("word word word", font, c.alignment, width);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NEAR(lines[2].x(), c.expectedX, 0.5) << int(c.alignment);
        EXPECT_DOUBLE_EQ(lines[1].y(), lines[0].height());
        EXPECT_DOUBLE_EQ(lines[2].y(), 2.0 * lines[0].height());
    }
}

TEST(WrappedText, LineBreaksOfTheTextStartNewLines)
{
    const Font font = arial(20.0);
    // "\r\n" has to count as one break; taken as two it would add empty lines and give five
    // instead of three.
    for (const QString& lineEnd :
         {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
          QString(QChar::LineSeparator), QString(QChar::ParagraphSeparator)}) {
        const QString text = QStringLiteral("one") + lineEnd + QStringLiteral("two") + lineEnd
            + QStringLiteral("three");
        const auto lines = platform::layoutWrappedText(text, font, TextAlignment::Left, 1000.0);
        ASSERT_EQ(lines.size(), 3u) << lineEnd.size();
        EXPECT_DOUBLE_EQ(lines[2].y(), 2.0 * lines[0].height());

        QImage image = blank(400, 200);
        {
            BitmapContext context(image);
            // Together with the scale below, this sends y to row 200 - y of the context's space,
            // so y = 0 is the image's top edge.
            context.translateCTM(0, 200);
            context.scaleCTM(1, -1);
            platform::drawWrappedText(context, text, font, TextAlignment::Left, Color::black(),
                                      Rect(0, 0, 400, 200), true);
        }
        // The three words stand one below the other: the ink reaches the third line.
        const auto box = inkBox(image);
        EXPECT_GT(box[3], 2.0 * lines[0].height()) << lineEnd.size();
        // Words drawn side by side would reach further right than a single word does.
        EXPECT_LT(box[2], 80) << lineEnd.size();
    }
}

TEST(WrappedText, DrawsUprightInFlippedAndUnflippedSpaces)
{
    const Font font = arial(40.0);
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);

    QImage unflipped = blank(200, 120);
    {
        BitmapContext context(unflipped);
        // Bottom-left origin: the rectangle covers the top 100 rows.
        platform::drawWrappedText(context, "T", font, TextAlignment::Left, red,
                                  Rect(10, 0, 180, 100), false);
    }
    // The rectangle's y differs because the origin does: 0 to 100 from the bottom and 20 to 120
    // from the top both cover rows 20 to 119 of an image 120 high.
    QImage flipped = blank(200, 120);
    {
        BitmapContext context(flipped);
        context.translateCTM(0, 120);
        context.scaleCTM(1, -1);
        platform::drawWrappedText(context, "T", font, TextAlignment::Left, red,
                                  Rect(10, 20, 180, 100), true);
    }
    EXPECT_EQ(unflipped, flipped);

    const auto box = inkBox(unflipped);
    // A blank image gives -1s, which must not go on to be used as pixel positions.
    ASSERT_GE(box[0], 0);
    // The "T" starts near the rectangle's top left corner (memory row 20) and its bar is on top.
    EXPECT_GE(box[0], 10);
    EXPECT_LT(box[0], 20);
    EXPECT_GT(box[1], 20);
    EXPECT_LT(box[1], 40);
    // One row in from each end avoids the soft edges. The bar of the "T" must hold over three
    // times the ink of the stem, which an upside-down letter would fail.
    EXPECT_GT(inkInRow(unflipped, box[1] + 1), 3 * inkInRow(unflipped, box[3] - 1));
    // The middle column, two rows into the bar, is solid ink, so its colour is the plain red
    // without blending.
    EXPECT_EQ(QColor::fromRgba(unflipped.pixel((box[0] + box[2]) / 2, box[1] + 2)),
              QColor(255, 0, 0));
}

TEST(WrappedText, CutsOffLinesBelowTheRectangle)
{
    const Font font = arial(40.0);
    QImage image = blank(200, 200);
    {
        BitmapContext context(image);
        context.translateCTM(0, 200);
        context.scaleCTM(1, -1);
        // Four lines at 40 points need far more than the 60 units given. The check holds whether a
        // line crossing the edge is clipped or left out.
        platform::drawWrappedText(context, "I\nI\nI\nI", font, TextAlignment::Center,
                                  Color::black(), Rect(0, 0, 200, 60), true);
    }
    const auto box = inkBox(image);
    // Without this, a blank image would pass the next check, since -1 is below 60.
    ASSERT_GE(box[0], 0);
    EXPECT_LT(box[3], 60);
    // Centred: the "I" sits around the middle column.
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 100.0, 3.0);
}
