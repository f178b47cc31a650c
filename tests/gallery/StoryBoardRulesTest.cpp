// The storyboard's page-tab rules: single pages of the position buttons, refused drop
// destinations, and what a page deletion leaves shown and enabled.
#include "gallery/QUBStoryBoardRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using gallery::pages::AlbumLayout;
using namespace gallery::storyboard;

struct LayoutCase {
    const char* name;
    AlbumLayout album;
    int files;
    std::set<int> single;
    std::set<int> refused;
};

TEST(StoryBoardRules, SinglePagesAndRefusedDestinations)
{
    const LayoutCase cases[] = {
        {"10 spreads without cover, first left", {20, true, false, false}, 10, {0, 9}, {0, 9}},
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

TEST(StoryBoardRules, WhatADeletionLeaves)
{
    EXPECT_TRUE(pageButtonsStayEnabled(3));
    EXPECT_FALSE(pageButtonsStayEnabled(2));
    EXPECT_FALSE(pageButtonsStayEnabled(1));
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
