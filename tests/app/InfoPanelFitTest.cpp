// How the information panels fit long texts, as numbers: the widening by the difference to the
// field, the fixed widening of long texts and their extra lines, and how the image panel's three
// rows share the widening of its one window.
#include "app/windows/InfoPanelFit.h"

#include <gtest/gtest.h>

using app::infopanel::extraLines;
using app::infopanel::ImageInfoFit;
using app::infopanel::ProjectInfoFit;
using app::infopanel::TextExtent;

namespace {

constexpr int kFitLineHeight = 15;
const QSize kProjectWindow(400, 250);
const QSize kProjectField(230, 17);
const QSize kImageWindow(450, 200);
constexpr int kImageField = 280;

TextExtent fitText(double width)
{
    return {width, double(kFitLineHeight)};
}

} // namespace

TEST(InfoPanelFitTest, ExtraLinesCountTheTruncatedWidthInLineWidths)
{
    struct Case {
        double width;
        int lineWidth;
        int extra;
    };
    const Case cases[] = {
        {0.0, 580, 0},  {580.0, 580, 0},  {580.9, 580, 0}, {581.0, 580, 1}, {1160.0, 580, 1},
        {1200, 580, 2}, {1160.5, 580, 1}, {600.0, 630, 0}, {700.0, 630, 1}, {1261, 630, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extraLines(c.width, c.lineWidth), c.extra) << c.width << " in " << c.lineWidth;
}

// ---- Project and page panels ----

TEST(InfoPanelFitTest, PathRowWidensByTheDifferenceOrByThreeHundredWithLines)
{
    struct Case {
        double path;
        QSize window; // growth
        QSize field;  // growth
        int labelRaise;
    };
    const Case cases[] = {
        {200.0, {0, 0}, {0, 0}, 0},
        {230.0, {0, 0}, {0, 0}, 0},
        {300.0, {70, 0}, {70, 0}, 0},
        {300.8, {70, 0}, {70, 0}, 0},
        {500.0, {270, 0}, {270, 0}, 0},
        {501.0, {300, 0}, {300, 0}, 0},
        {1160.0, {300, kFitLineHeight}, {300, kFitLineHeight}, kFitLineHeight},
        {1200.0, {300, 2 * kFitLineHeight}, {300, 2 * kFitLineHeight}, 2 * kFitLineHeight},
    };
    for (const Case& c : cases) {
        ProjectInfoFit fit(kProjectWindow, kProjectField, kProjectField);
        fit.fitName(fitText(100.0));
        fit.fitPath(fitText(c.path));
        EXPECT_EQ(fit.window(), kProjectWindow + c.window) << c.path;
        EXPECT_EQ(fit.pathField(), kProjectField + c.field) << c.path;
        EXPECT_EQ(fit.nameField(), kProjectField) << c.path;
        EXPECT_EQ(fit.pathLabelRaise(), c.labelRaise) << c.path;
    }
}

TEST(InfoPanelFitTest, AWidenedNameRowLeavesTheWindowWidthToItself)
{
    struct Case {
        double name;
        double path;
        QSize window;
        QSize nameField;
        QSize pathField;
    };
    const Case cases[] = {
        // The name widened the window: a path of middle width no longer grows.
        {300.0, 400.0, {70, 0}, {70, 0}, {0, 0}},
        // A long path still gets its 300 and its lines, the window only its lines.
        {300.0, 700.0, {70, kFitLineHeight}, {70, 0}, {300, kFitLineHeight}},
        // Two long rows: 300 once for the window, the lines of both.
        {1200.0,
         700.0,
         {300, 3 * kFitLineHeight},
         {300, 2 * kFitLineHeight},
         {300, kFitLineHeight}},
    };
    for (const Case& c : cases) {
        ProjectInfoFit fit(kProjectWindow, kProjectField, kProjectField);
        fit.fitName(fitText(c.name));
        fit.fitPath(fitText(c.path));
        EXPECT_TRUE(fit.nameWidened());
        EXPECT_EQ(fit.window(), kProjectWindow + c.window) << c.name << " " << c.path;
        EXPECT_EQ(fit.nameField(), kProjectField + c.nameField) << c.name << " " << c.path;
        EXPECT_EQ(fit.pathField(), kProjectField + c.pathField) << c.name << " " << c.path;
    }
}

// ---- Image panel ----

TEST(InfoPanelFitTest, FileRowAloneWidensTheWindowWithItsField)
{
    struct Case {
        double file;
        int widening;
        int lines;
    };
    const Case cases[] = {
        {250.0, 0, 0},   {280.0, 0, 0},   {350.5, 70, 0},   {500.0, 220, 0},
        {600.0, 300, 0}, {700.0, 300, 1}, {1300.0, 300, 2},
    };
    for (const Case& c : cases) {
        ImageInfoFit fit(kImageWindow, kImageField, 17);
        fit.fitFileRow(fitText(c.file));
        EXPECT_EQ(fit.window(), kImageWindow + QSize(c.widening, c.lines * kFitLineHeight))
            << c.file;
        EXPECT_EQ(fit.fileField(), QSize(kImageField + c.widening, 17 + c.lines * kFitLineHeight))
            << c.file;
        EXPECT_EQ(fit.iMulfact, c.lines) << c.file;
    }
}

TEST(InfoPanelFitTest, TheRowsShareTheWindowsWidening)
{
    // A mask 20 wider than its field, then a file 70 wider: the window grows 70 in all, the file
    // field by what the mask did not give the window already.
    ImageInfoFit fit(kImageWindow, kImageField, 17);
    fit.fitFirstExtraRow(fitText(300.0));
    EXPECT_EQ(fit.ioffsetalpha, 20);
    EXPECT_EQ(fit.firstField().width(), kImageField + 20);
    fit.fitFileRow(fitText(350.0));
    EXPECT_EQ(fit.window().width(), kImageWindow.width() + 70);
    EXPECT_EQ(fit.fileField().width(), kImageField + 50);
    EXPECT_FALSE(fit.m_blIsmodifyWin);
}

TEST(InfoPanelFitTest, ALongMaskWidensOnceAndTheOtherRowsTakeThreeHundred)
{
    ImageInfoFit fit(kImageWindow, kImageField, 17);
    fit.fitFirstExtraRow(fitText(700.0));
    EXPECT_TRUE(fit.m_blIsmodifyWin);
    EXPECT_EQ(fit.iMulfactalpha, 1);
    // The mask's field grows downwards; the window keeps its height.
    EXPECT_EQ(fit.firstField(), QSize(kImageField + 300, 17 + kFitLineHeight));
    EXPECT_EQ(fit.window(), kImageWindow + QSize(300, 0));
    fit.fitSecondExtraRow(fitText(400.0));
    EXPECT_EQ(fit.secondField(), QSize(kImageField + 300, 17));
    // The frame row moves below the mask's extra line.
    EXPECT_EQ(fit.secondRowDrop(), kFitLineHeight);
    fit.fitFileRow(fitText(400.0));
    EXPECT_EQ(fit.fileField().width(), kImageField + 300);
    EXPECT_EQ(fit.window(), kImageWindow + QSize(300, 0));
}

TEST(InfoPanelFitTest, ALongFrameAfterAWidenedMaskCompletesTheThreeHundred)
{
    ImageInfoFit fit(kImageWindow, kImageField, 17);
    fit.fitFirstExtraRow(fitText(300.0));
    fit.fitSecondExtraRow(fitText(800.0));
    EXPECT_TRUE(fit.m_blIsmodifyWin);
    EXPECT_EQ(fit.window().width(), kImageWindow.width() + 300);
    EXPECT_EQ(fit.iMulfactfrm, 1);
    EXPECT_EQ(fit.secondField(), QSize(kImageField + 300, 17 + kFitLineHeight));
    EXPECT_EQ(fit.secondRowDrop(), 0);
}

TEST(InfoPanelFitTest, AMiddleFrameAfterAMiddleMaskGrowsByWhatTheMaskLeft)
{
    ImageInfoFit fit(kImageWindow, kImageField, 17);
    fit.fitFirstExtraRow(fitText(300.0));
    fit.fitSecondExtraRow(fitText(330.0));
    // 50 wider than the field, 20 of it given by the mask already.
    EXPECT_EQ(fit.ioffsetfrm, 30);
    EXPECT_EQ(fit.secondField().width(), kImageField + 30);
    EXPECT_EQ(fit.window().width(), kImageWindow.width() + 50);
    // A long file after both: the window grows to 300 in all.
    fit.fitFileRow(fitText(650.0));
    EXPECT_EQ(fit.window().width(), kImageWindow.width() + 300);
    EXPECT_EQ(fit.iMulfact, 1);
}

TEST(InfoPanelFitTest, WithoutAPinnedFontTextsAreMeasuredInTheSubstituteOfTheSystemFont)
{
    // The Mac's system font is seldom installed: its substitute measures, never nothing.
    const TextExtent wide = app::infopanel::measureText(QStringLiteral("/home/ann/Albums/Trip"));
    const TextExtent narrow = app::infopanel::measureText(QStringLiteral("/home"));
    EXPECT_GT(narrow.width, 0.0);
    EXPECT_GT(wide.width, narrow.width);
    EXPECT_GT(wide.height, 0.0);
    // A pinned font holds for its scope only.
    {
        const app::infopanel::PinnedFont pinned(QStringLiteral("DejaVu Sans Mono"), 20.0);
        EXPECT_NE(app::infopanel::measureText(QStringLiteral("/home")).width, narrow.width);
    }
    EXPECT_EQ(app::infopanel::measureText(QStringLiteral("/home")).width, narrow.width);
}
