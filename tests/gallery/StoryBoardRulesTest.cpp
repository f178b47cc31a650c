// The storyboard's page-tab rules: single pages of the position buttons, refused drop
// destinations, the pages a deletion takes out of the album, and what it leaves shown and
// enabled.
#include "gallery/QUBStoryBoardRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using gallery::pages::AlbumLayout;
using namespace gallery::storyboard;

// One album layout with the number of position buttons it gives. Both sets hold zero-based button
// positions, and a position from 0 to files - 1 that a set leaves out is expected to answer false
// for that rule.
struct LayoutCase {
    const char* name;
    AlbumLayout album;
    int files;
    std::set<int> single;
    std::set<int> refused;
};

TEST(StoryBoardRules, SinglePagesAndRefusedDestinations)
{
    // With 20 pages and the first page on the right, the album has one lone page, nine spreads and
    // a last lone page: 11 positions, lone at 0 and 10. A cover in front shifts them to 1 and 11
    // of 12. The cover itself refuses drops but does not count as a single page position.
    const LayoutCase cases[] = {
        {"10 spreads without cover, first left", {20, true, false, false}, 10, {}, {}},
        {"without cover, first right", {20, true, false, true}, 11, {0, 10}, {0, 10}},
        {"with cover, first right", {20, true, true, true}, 12, {1, 11}, {0, 1, 11}},
        {"with cover, first left", {20, true, true, false}, 11, {}, {0}},
        {"single pages with cover", {24, false, true, false}, 25, {}, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.files; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(isSinglePagePosition(c.album, i), c.single.count(i) == 1);
            EXPECT_EQ(refusesDrop(c.album, i), c.refused.count(i) == 1);
        }
    }
}

TEST(StoryBoardRules, PagesADeletionTakesOutOfTheAlbum)
{
    // An expected 0 means the deletion takes no pages out: covers, and the lone pages at either
    // end of a spread album. With a cover and the first page right, position 2 holds pages 2-3, so
    // position 10 holds 18-19 and gives 2.
    const struct {
        const char* name;
        AlbumLayout album;
        int index;
        int pages;
    } cases[] = {
        {"spread, first left", {20, true, false, false}, 0, 2},
        {"last spread, first left", {20, true, false, false}, 9, 2},
        {"first single page, first right", {20, true, false, true}, 0, 0},
        {"spread, first right", {20, true, false, true}, 5, 2},
        {"last single page, first right", {20, true, false, true}, 10, 0},
        {"cover, first right", {20, true, true, true}, 0, 0},
        {"single page after the cover", {20, true, true, true}, 1, 0},
        {"spread 18-19 of 20", {20, true, true, true}, 10, 2},
        {"last single page after a cover", {20, true, true, true}, 11, 0},
        {"cover, first left", {20, true, true, false}, 0, 0},
        {"first spread after the cover", {20, true, true, false}, 1, 2},
        {"cover of single pages", {24, false, true, false}, 0, 0},
        {"single page after the cover", {24, false, true, false}, 1, 1},
        {"first single page without cover", {24, false, false, false}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pagesHeldBy(c.album, c.index), c.pages);
    }
}

TEST(StoryBoardRules, WhatADeletionLeaves)
{
    // The limit lies between 2 and 3: at 2 the buttons already go off.
    EXPECT_TRUE(pageButtonsStayEnabled(3));
    EXPECT_FALSE(pageButtonsStayEnabled(2));
    EXPECT_FALSE(pageButtonsStayEnabled(1));
    // The deleted index stays shown while it is still a valid index: 4 of 5 remaining pages is the
    // last one. Index 5 of 5 lies past the end and falls back to 0, as do an empty album and -1.
    const struct {
        int deleted;
        int pagesAfter;
        int shown;
    } cases[] = {{4, 5, 4}, {5, 5, 0}, {0, 1, 0}, {0, 0, 0}, {-1, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        EXPECT_EQ(pageShownAfterDelete(c.deleted, c.pagesAfter), c.shown);
    }
}

} // namespace
