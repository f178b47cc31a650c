// The editor's window arithmetic on a 1440 × 900 screen under a 48-point tool band.
#include "editor/WindowLayout.h"

#include <gtest/gtest.h>

using editor::WindowLayout;
using platform::Rect;

namespace {

const Rect kVisible(0, 0, 1440, 900);
constexpr double kTh = 48;

void expectFrame(const Rect& actual, const Rect& expected)
{
    EXPECT_DOUBLE_EQ(actual.x(), expected.x());
    EXPECT_DOUBLE_EQ(actual.y(), expected.y());
    EXPECT_DOUBLE_EQ(actual.width(), expected.width());
    EXPECT_DOUBLE_EQ(actual.height(), expected.height());
}

} // namespace

TEST(WindowLayout, StartArrangementPlacesBandBackgroundAndPhotos)
{
    expectFrame(WindowLayout::toolWindowFrame(kVisible, kTh), Rect(0, 852, 1440, 48));
    expectFrame(WindowLayout::backgroundFrame(kVisible, kTh), Rect(0, 0, 1440, 852));
    expectFrame(WindowLayout::mainPanelFrame(kVisible, kTh), Rect(0, 0, 310, 852));
    // A photo window's top edge meets the tool band's lower edge: no row of it lies under the band.
    expectFrame(WindowLayout::documentFrame(kVisible, kTh), Rect(310, 40, 1130, 812));
    // A visible frame that does not start at the origin moves everything with it.
    expectFrame(WindowLayout::documentFrame(Rect(10, 30, 1440, 870), kTh),
                Rect(320, 70, 1130, 782));
}

TEST(WindowLayout, CascadeCyclesEightPositionsAndPutsTheCurrentOnTop)
{
    const double w = 1440 - 176, h = 900 - kTh - 154;
    const auto step = [&](int s) { return Rect(22.0 * s, 154 - 22.0 * s, w, h); };
    // One document: the current one at step 0.
    const auto one = WindowLayout::cascade(kVisible, kTh, 1);
    EXPECT_TRUE(one.others.empty());
    expectFrame(one.current, Rect(0, 154, w, h));
    // Three: the others at 0 and 1, the current a step after.
    const auto three = WindowLayout::cascade(kVisible, kTh, 3);
    ASSERT_EQ(three.others.size(), 2u);
    expectFrame(three.current, step(2));
    // Nine: the eight others at 0 to 7, the current at 0 again.
    const auto nine = WindowLayout::cascade(kVisible, kTh, 9);
    ASSERT_EQ(nine.others.size(), 8u);
    for (int s = 0; s < 8; ++s)
        expectFrame(nine.others[std::size_t(s)], step(s));
    expectFrame(nine.current, step(0));
    // Ten: the ninth other starts the cycle again.
    const auto ten = WindowLayout::cascade(kVisible, kTh, 10);
    expectFrame(ten.others[8], step(0));
    expectFrame(ten.current, step(1));
}

TEST(WindowLayout, TileFillsColumnsFromTheBottom)
{
    const double usable = 900 - kTh;
    struct Case {
        int documents;
        std::vector<Rect> frames;
    };
    const Case cases[] = {
        {0, {}},
        {1, {Rect(0, 0, 1440, usable)}},
        // Three full-height columns.
        {3, {Rect(0, 0, 480, usable), Rect(480, 0, 480, usable), Rect(960, 0, 480, usable)}},
        // 2 × 2, the first window of each column at the bottom.
        {4,
         {Rect(0, 0, 720, usable / 2), Rect(0, usable / 2, 720, usable / 2),
          Rect(720, 0, 720, usable / 2), Rect(720, usable / 2, 720, usable / 2)}},
        // Two of half the height on the left, three of a third on the right.
        {5,
         {Rect(0, 0, 720, usable / 2), Rect(0, usable / 2, 720, usable / 2),
          Rect(720, 0, 720, usable / 3), Rect(720, usable / 3, 720, usable / 3),
          Rect(720, 2 * usable / 3, 720, usable / 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.documents);
        const auto frames = WindowLayout::tile(kVisible, kTh, c.documents);
        ASSERT_EQ(frames.size(), c.frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i)
            expectFrame(frames[i], c.frames[i]);
    }
    // Every count up to 20 gives one window each, inside the usable area.
    for (int n = 1; n <= 20; ++n) {
        const auto frames = WindowLayout::tile(kVisible, kTh, n);
        ASSERT_EQ(int(frames.size()), n);
        for (const Rect& frame : frames) {
            EXPECT_GE(frame.minY(), -1e-9);
            EXPECT_LE(frame.maxY(), usable + 1e-9);
            EXPECT_LE(frame.maxX(), 1440 + 1e-9);
        }
    }
}
