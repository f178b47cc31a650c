// Lines.
#include "PageObjectFakes.h"
#include "PaintCanvas.h"

#include "pageobjects/CPaintLine.h"

#include <gtest/gtest.h>

namespace P = EffectProperty;
using jorv::test::pobjfakes::PaintCanvas;

TEST(CPaintLine, NewLineDefaults)
{
    // Keeps the fake services in place for this scope; the constructor looks up the stored outline
    // colour through them.
    jorv::test::pobjfakes::Installed services;
    CPaintLine line({0, 0, 100, 50});
    EXPECT_EQ(line.lineSize(), 2);
    EXPECT_EQ(line.getIntPropertyValue(P::LineOpacity), 100);
    EXPECT_EQ(line.getLineColor(), platform::Color(0, 0, 0, 1));
    EXPECT_EQ(line.getHandleCount(), 2);
    // The preference is read when a line is constructed, so it must be set before the second line
    // is made. QColor's 0 to 255 becomes 0 to 1, so 255 turns into 1.
    services.info().values["PrevOuterOutLineColor"] = QColor(0, 255, 0);
    CPaintLine green;
    EXPECT_EQ(green.getLineColor(), platform::Color(0, 1, 0, 1));
}

TEST(CPaintLine, DiagonalFollowsTheFlags)
{
    CPaintLine line({0, 0, 100, 50});
    using Ends = std::pair<platform::Point, platform::Point>;
    EXPECT_EQ(line.endPoints(), Ends({0, 0}, {100, 50}));
    // Either flag alone mirrors the diagonal, and both together cancel out, as the next two checks
    // show.
    line.setFlip(true);
    EXPECT_EQ(line.endPoints(), Ends({0, 50}, {100, 0}));
    line.setFlipObjectFlag(true);
    EXPECT_EQ(line.endPoints(), Ends({0, 0}, {100, 50}));
    // A copy of a mirrored line runs along the same diagonal.
    const auto copy = line.Clone1();
    // Both flags are set at this point, so a copy that lost just one of them would run along the
    // other diagonal.
    EXPECT_EQ(dynamic_cast<const CPaintLine&>(*copy).endPoints(), line.endPoints());
}

TEST(CPaintLine, StrokeIsFourWiderThanTheSize)
{
    jorv::test::pobjfakes::Installed services;
    for (int size : {2, 0}) {
        // Zero height makes the line horizontal at y 50, so counting rows in the column at x 50
        // measures its thickness: 6 rows for size 2 and 4 for size 0.
        CPaintLine line({10, 50, 80, 0});
        line.setProperty(P::LineSize, size);
        // Burn is not handed the canvas, yet paints on it, so the canvas has to exist before the
        // call.
        PaintCanvas canvas(100, 100);
        EXPECT_TRUE(line.Burn(nullptr, 8));
        int painted = 0;
        for (int y = 40; y < 60; ++y)
            painted += canvas.at(50, y).alpha() > 128 ? 1 : 0;
        EXPECT_EQ(painted, size + 4) << size;
    }
}

TEST(CPaintLine, OpacityGoesIntoTheColour)
{
    CPaintLine line({0, 0, 10, 10});
    line.setPatternArgumentForFill(platform::Color(1, 0, 0, 1));
    line.setProperty(P::LineOpacity, 40);
    PaintCanvas canvas(20, 20);
    // Burn writes the opacity into the stored colour: 40 of 100 becomes alpha 0.4, with red
    // unchanged. Setting the property alone leaves alpha at 1, as the restore test shows.
    line.Burn(nullptr, 8);
    ASSERT_TRUE(line.getLineColor().has_value());
    EXPECT_FLOAT_EQ(line.getLineColor()->alpha, 0.4f);
    EXPECT_EQ(line.getLineColor()->red, 1.0f);
}

TEST(CPaintLine, NearnessAtZoomTwo)
{
    jorv::test::pobjfakes::Installed services;
    services.view().zoom = 2.0f;
    CPaintLine line({0, 0, 100, 50});
    // At x 50 the line lies at y 25, so a point 2.9 below it hits and one 3.1 below misses.
    EXPECT_TRUE(line.Intersects({50, 27.9, 1, 1}));
    EXPECT_FALSE(line.Intersects({50, 28.1, 1, 1}));
    // One unit past the end misses, although that distance would count beside the line.
    EXPECT_FALSE(line.Intersects({101, 50, 1, 1}));
    // 4 units wide at zoom 2 is 8 pixels: treated as vertical.
    CPaintLine steep({10, 0, 4, 100});
    EXPECT_TRUE(steep.Intersects({12.9, 50, 1, 1}));
    EXPECT_FALSE(steep.Intersects({10, 101, 1, 1}));
}

TEST(CPaintLine, HandlesAndHitTest)
{
    jorv::test::pobjfakes::Installed services;
    CPaintLine line({100, 100, 600, 300});
    EXPECT_EQ(line.getHandle(1), line.CPaintObj::getHandle(7));
    EXPECT_EQ(line.getHandle(2), line.CPaintObj::getHandle(3));
    // hitTest answers with the base class numbers 7 and 3, not the line's own 1 and 2.
    // moveHandleTo takes the same base numbers.
    EXPECT_EQ(line.hitTest(line.getHandle(1), 1.0f, nullptr, true, true, 0, 300), 7);
    EXPECT_EQ(line.hitTest(line.getHandle(2), 1.0f, nullptr, true, false, 0, 300), 3);
    EXPECT_EQ(line.hitTest({400, 250}, 1.0f, nullptr, true, true, 0, 300), 0); // the middle
    // Flipping moves the ends to the other two corners, so handles 1 and 2 now stand for base
    // handles 1 and 5.
    line.setFlip(true);
    EXPECT_EQ(line.hitTest(line.CPaintObj::getHandle(1), 1.0f, nullptr, true, true, 0, 300), 1);
    EXPECT_EQ(line.getHandleCursor(2), line.CPaintObj::getHandleCursor(5));
}

TEST(CPaintLine, DraggingAnEndPastTheOtherFlips)
{
    jorv::test::pobjfakes::Installed services;
    CPaintLine line({100, 100, 100, 50});
    // Handle 3 starts at (200, 150) and the end at (100, 100) stays fixed. Dragging to (50, 160)
    // crosses it in x, so the rectangle spans x 50 to 100 and y 100 to 160. The dragged end is now
    // base handle 1, and a caller must go on with that returned number.
    EXPECT_EQ(line.moveHandleTo(3, {50, 160}, &services.view(), 1.0f), 1);
    EXPECT_TRUE(line.getFlip());
    EXPECT_EQ(line.getPosition(), platform::Rect(50, 100, 50, 60));
    EXPECT_FALSE(services.view().redrawn.empty());
    // A locked line ignores the drag: the handle number comes back as given and the rectangle
    // stays.
    line.m_bLock = true;
    EXPECT_EQ(line.moveHandleTo(3, {500, 500}, nullptr, 1.0f), 3);
    EXPECT_EQ(line.getPosition(), platform::Rect(50, 100, 50, 60));
}

TEST(CPaintLine, RestoreTakesColourSizeOpacityAndFlip)
{
    // The undo actions restore through retrieveData1.
    CPaintLine before({0, 0, 10, 10});
    before.setPatternArgumentForFill(platform::Color(0, 0, 1, 1));
    before.setProperty(P::LineSize, 9);
    before.setProperty(P::LineOpacity, 30);
    before.setFlip(true);
    const auto copy = before.Clone1();
    // This is the same object, not a second line: it is changed in place and then restored from
    // the copy.
    CPaintLine& after = before;
    after.setPatternArgumentForFill(platform::Color(1, 0, 0, 1));
    after.setProperty(P::LineSize, 1);
    after.setFlip(false);
    // The call goes through a base reference, so the line's own fields must come back even when
    // the caller knows just CPaintObj.
    CPaintObj& asObject = after;
    asObject.retrieveData1(*copy);
    EXPECT_EQ(after.getLineColor(), platform::Color(0, 0, 1, 1));
    EXPECT_EQ(after.lineSize(), 9);
    EXPECT_EQ(after.getIntPropertyValue(P::LineOpacity), 30);
    EXPECT_TRUE(after.getFlip());
}

TEST(CPaintLine, ArchiveRoundTrip)
{
    CPaintLine line({3, 4, 50, 60});
    line.setProperty(P::LineSize, 5);
    line.setProperty(P::LineOpacity, 70);
    line.setFlip(true);
    line.setPatternArgumentForFill(platform::Color(0, 1, 0, 1));
    platform::ArchiveWriter writer;
    line.encodeWithCoder(writer);
    // Starts with size 2, opacity 100 and no flip, so the matching values below must come from the
    // archive. Unlike CPageSettings, the line decodes into an existing object and reports success
    // as a bool.
    CPaintLine decoded;
    platform::ArchiveReader reader(writer.data());
    ASSERT_TRUE(decoded.initWithCoder(reader));
    EXPECT_EQ(decoded.getPosition(), line.getPosition());
    EXPECT_EQ(decoded.lineSize(), 5);
    EXPECT_EQ(decoded.getIntPropertyValue(P::LineOpacity), 70);
    EXPECT_TRUE(decoded.getFlip());
    EXPECT_EQ(decoded.getLineColor(), platform::Color(0, 1, 0, 1));
}
