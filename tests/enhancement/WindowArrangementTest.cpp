// reArrangeWindows at 1440 x 900 (a 22-point menu bar above the visible frame): every mode and
// panel state, with the usual 22-point title bars and with a window system that draws none.
#include "enhancement/WindowArrangement.h"

#include <gtest/gtest.h>

#include <optional>

using namespace enhancement;
using platform::Rect;
using Zoom = WindowArrangement::Zoom;

namespace {

// Feeds arrangeWindows made-up window sizes and compares the frames and the zoom it answers with;
// no window is opened. A Case holds both the input (mode, panel flags, side panel width, settings
// height) and the expected answer, and input() turns the first part into a WindowArrangementInput
// on a fixed screen. The table goes through modes and panel flags with title bars. Two further
// tests check how the document and the palette meet and what is left to arrange without a
// document.
struct Case {
    const char* name;
    // 2 is colour correction, 1 lasso and 0 touch-up, as the names of the cases tell.
    int kind;
    int colordlg;
    int touchupdlg;
    double sideWidth;
    double propertiesHeight;
    // Empty means that the window is given no frame, which is not the same as the frame of height
    // 0 in the first two cases.
    std::optional<Rect> properties;
    std::optional<Rect> document;
    Zoom zoom;
    // Filled in only in the cases with Zoom::FitToSize, where it equals the size of the document's
    // frame.
    platform::Size fitSize;
    bool finalFit;
};

WindowArrangementInput input(const Case& c, double titleBars)
{
    WindowArrangementInput in;
    in.visible = Rect(0, 0, 1440, 878);
    // Starts away from the place expected of it, so the tests see its position and width change
    // while its height of 60 is kept.
    in.palette = Rect(300, 300, 900, 60);
    in.sidePanel = Rect(0, 0, c.sideWidth, 500);
    // Only the height comes through to the answer: beside a side panel of 200 the width of 1440
    // becomes 1240.
    in.properties = Rect(0, 0, 1440, c.propertiesHeight);
    in.kind = c.kind;
    in.colordlg = c.colordlg;
    in.touchupdlg = c.touchupdlg;
    in.paletteTitleBar = titleBars;
    in.documentTitleBar = titleBars;
    return in;
}

void expectRect(const std::optional<Rect>& actual, const std::optional<Rect>& expected,
                const char* what)
{
    // A mismatch ends the helper here, so the reads below do not follow an empty optional and
    // looking at expected alone is then enough.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (!expected)
        return;
    EXPECT_DOUBLE_EQ(actual->x(), expected->x()) << what;
    EXPECT_DOUBLE_EQ(actual->y(), expected->y()) << what;
    EXPECT_DOUBLE_EQ(actual->width(), expected->width()) << what;
    EXPECT_DOUBLE_EQ(actual->height(), expected->height()) << what;
}

} // namespace

// A side panel of 200 leaves a width of 1440 - 200 = 1240, and settings of 180 leave a height of
// 850 - 180 = 670 above them. With the touch-up properties shown both frames start at x = 0 and
// take the full 1440, and the document gets 850 - 150 = 700.
TEST(WindowArrangement, EveryModeAndPanelAt1440By900WithTitleBars)
{
    // H = 878 - 60 + 32 = 850.
    // In colour correction the settings panel's room is kept whether the panel is shown or not.
    const Case cases[] = {
        {"colour, no panels",
         2,
         0,
         0,
         0,
         0,
         Rect(0, 0, 1440, 0),
         Rect(0, 0, 1440, 850),
         Zoom::FitToScreen,
         {},
         false},
        {"colour, side panel",
         2,
         0,
         0,
         200,
         0,
         Rect(200, 0, 1240, 0),
         Rect(200, 0, 1240, 850),
         Zoom::FitToScreen,
         {},
         false},
        {"colour, settings hidden",
         2,
         0,
         0,
         200,
         180,
         Rect(200, 0, 1240, 180),
         Rect(200, 180, 1240, 670),
         Zoom::FitToScreen,
         {},
         false},
        {"colour, settings shown",
         2,
         1,
         0,
         200,
         180,
         Rect(200, 0, 1240, 180),
         Rect(200, 180, 1240, 670),
         Zoom::FitToScreen,
         {},
         false},
        {"lasso",
         1,
         0,
         0,
         200,
         0,
         std::nullopt,
         Rect(200, 0, 1240, 850),
         Zoom::FitToSize,
         {1240, 850},
         true},
        {"touch-up", 0, 0, 0, 200, 0, std::nullopt, Rect(200, 0, 1240, 850), Zoom::None, {}, true},
        {"touch-up, properties shown",
         0,
         0,
         1,
         200,
         150,
         Rect(0, 0, 1440, 150),
         Rect(0, 150, 1440, 700),
         Zoom::FitToSize,
         {1440, 700},
         true},
        {"touch-up, odd panel flag",
         0,
         0,
         2,
         200,
         150,
         std::nullopt,
         std::nullopt,
         Zoom::None,
         {},
         true},
        {"colour, odd panel flag",
         2,
         5,
         0,
         200,
         150,
         std::nullopt,
         std::nullopt,
         Zoom::None,
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowArrangement out = arrangeWindows(input(c, 22));
        // The palette rises 10 into the menu bar; the side panel reaches up to it.
        expectRect(out.palette, Rect(0, 828, 1440, 60), "palette");
        // The height becomes 828, the palette's lower edge, whatever it was before (500 in the
        // input); a width of 0 stays 0.
        expectRect(out.sidePanel, Rect(0, 0, c.sideWidth, 828), "side panel");
        expectRect(out.properties, c.properties, "properties");
        expectRect(out.document, c.document, "document");
        EXPECT_EQ(out.zoom, c.zoom);
        EXPECT_DOUBLE_EQ(out.fitSize.width, c.fitSize.width);
        EXPECT_DOUBLE_EQ(out.fitSize.height, c.fitSize.height);
        EXPECT_EQ(out.finalFit, c.finalFit);
    }
}

TEST(WindowArrangement, TheDocumentsContentStartsWhereThePaletteEnds)
{
    // With title bars the document's title bar hides under the palette; without any the windows
    // tile: in both the photo's window begins right under the palette's content.
    for (const double titleBars : {22.0, 0.0}) {
        SCOPED_TRACE(titleBars);
        // Only the input part of this case is used; its expected part is filler and not compared.
        const Case colour{"colour", 2, 0, 0, 0, 0, {}, {}, Zoom::None, {}, true};
        const WindowArrangement out = arrangeWindows(input(colour, titleBars));
        ASSERT_TRUE(out.document);
        // With 22-point bars the document ends at 850, and 850 - 22 = 828 is the palette's lower
        // edge; without bars the two edges must simply be equal.
        EXPECT_DOUBLE_EQ(out.document->maxY() - titleBars, out.palette.minY());
        // Nothing of the palette's content leaves the screen.
        EXPECT_LE(out.palette.maxY() - titleBars, 878.0);
    }
}

TEST(WindowArrangement, WithoutADocumentOnlyThePaletteAndSidePanelMove)
{
    Case colour{"colour", 2, 0, 0, 200, 0, {}, {}, Zoom::None, {}, false};
    WindowArrangementInput in = input(colour, 22);
    // Set after input(), which leaves this flag at its default, and that default counts as having
    // a document.
    in.hasDocument = false;
    const WindowArrangement out = arrangeWindows(in);
    expectRect(out.palette, Rect(0, 828, 1440, 60), "palette");
    EXPECT_FALSE(out.document);
    EXPECT_EQ(out.zoom, Zoom::None);
    // With no document there is nothing to fit, so the zoom and the final fit stay off, though
    // this mode fits to the screen in the table above.
    EXPECT_FALSE(out.finalFit);
}
