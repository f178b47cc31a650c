// The new-album dialog's drawer on screens of every size: below the window where there is room,
// the window raised to make room where it can be, beside the window otherwise, never off the
// screen.
#include "albumsetup/DrawerPlacement.h"

#include <gtest/gtest.h>

namespace {

using albumsetup::drawer::frameOnScreen;
using albumsetup::drawer::raiseToFit;

// Each expected drawer frame below follows from this size and offset, so changing either means
// recalculating both tables.
constexpr QSize kDrawer(200, 250);
constexpr int kOffset = 10;

TEST(DrawerPlacement, LiesBelowTheWindowBesideItOrPulledOntoTheScreen)
{
    // Below the window the drawer starts 10 in from its left edge: 100 + 10 = 110, and y = 50 +
    // 560 = 610. An exact fit still counts as room: 650 + 250 = 900. Beside the window the offset
    // is dropped and the bottom edges align: 300 + 560 - 250 = 610. With no side free the drawer
    // goes back below and is pulled up to 768 - 250 = 518. An empty screen rectangle switches off
    // every limit, so y = 860 stands.
    const struct {
        const char* name;
        QRect window;
        QRect screen;
        QRect drawer;
    } cases[] = {
        {"room below", {100, 50, 700, 560}, {0, 0, 1440, 900}, {110, 610, 200, 250}},
        {"just fits", {100, 90, 700, 560}, {0, 0, 1440, 900}, {110, 650, 200, 250}},
        {"no room below: right of the window",
         {100, 300, 700, 560},
         {0, 0, 1440, 900},
         {800, 610, 200, 250}},
        {"no room right either: left of the window",
         {600, 300, 700, 560},
         {0, 0, 1440, 900},
         {400, 610, 200, 250}},
        {"no room on any side: pulled up onto the screen",
         {0, 100, 1024, 600},
         {0, 0, 1024, 768},
         {10, 518, 200, 250}},
        {"a screen beside another: its own area",
         {1500, 20, 700, 560},
         {1440, 0, 1280, 1024},
         {1510, 580, 200, 250}},
        {"a panel at the screen's foot",
         {100, 60, 700, 560},
         {0, 0, 1440, 860},
         {800, 370, 200, 250}},
        {"leading edge off the screen", {-50, 20, 700, 560}, {0, 0, 1440, 900}, {0, 580, 200, 250}},
        {"no screen known", {100, 300, 700, 560}, {}, {110, 860, 200, 250}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frameOnScreen(c.window, kDrawer, kOffset, c.screen), c.drawer) << c.name;
}

TEST(DrawerPlacement, TheWindowRisesOnlyAsFarAsNeededAndTheScreenAllows)
{
    // The raise is all or nothing. At y = 108 the drawer would end at 918, so 18 is returned. At y
    // = 90 on a screen 800 high, 100 is needed but only 90 is free above, so the result is 0.
    // Under a top panel the screen ends at 30 + 870 = 900, which gives 940 - 900 = 40.
    const struct {
        const char* name;
        QRect window;
        QRect screen;
        int raise;
    } cases[] = {
        {"room below", {100, 50, 700, 560}, {0, 0, 1440, 900}, 0},
        {"18 short", {100, 108, 700, 560}, {0, 0, 1440, 900}, 18},
        {"up to the screen's top", {100, 90, 700, 560}, {0, 0, 1440, 800}, 0},
        {"window and drawer taller than the screen", {100, 100, 700, 560}, {0, 0, 1024, 768}, 0},
        {"a screen's area below a top panel", {100, 130, 700, 560}, {0, 30, 1440, 870}, 40},
        {"no screen known", {100, 300, 700, 560}, {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raiseToFit(c.window, kDrawer.height(), c.screen), c.raise) << c.name;
}

} // namespace
