// The Bezier path: its point layout while it is built and closed, node insertion and removal
// with their guards, the hit tolerances by zoom, moving, and what a selection file keeps of it.
#include "EnhancementFixtures.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/SelectionFile.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace enhancement;
using jorv::test::FakeDocumentView;

namespace {

// A path built by clicks at the points.
CDrawBezier built(std::initializer_list<platform::Point> clicks)
{
    // The first click stores two points, the node and its outgoing control point. Each later click
    // stores three: incoming control point, node, outgoing control point. Three clicks give 2 + 3
    // + 3 = 8, with nodes at 0, 3 and 6. The path stays open.
    CDrawBezier path;
    for (const platform::Point& p : clicks)
        path.AddPoint(p);
    return path;
}

// Closes the path on its first node, as the pen does.
void close(CDrawBezier& path)
{
    // The flag goes up before the point is added. AddPoint then appends two points instead of
    // three, since the closing node needs no outgoing control point: 8 becomes 10.
    path.IsFinished = 1;
    path.AddPoint(path.m_nArrPts.front());
}

TEST(PathLayout, ClosingOnTheFirstNodeAddsTheClosingNode)
{
    CDrawBezier path = built({{10, 10}, {50, 10}, {50, 50}});
    EXPECT_EQ(path.m_nPts, 8);
    EXPECT_EQ(path.nHandles, 3);
    EXPECT_EQ(path.m_nArrPts[1], (platform::Point{11, 11})) << "node 0's control point";
    EXPECT_EQ(path.m_nCurPt, 7) << "the new node's outgoing control point";
    close(path);
    EXPECT_EQ(path.m_nPts, 10);
    EXPECT_EQ(path.nHandles, 4);
    // The current handle is counted from 1, so 4 is the closing node. No control point is left to
    // drag, hence -1.
    EXPECT_EQ(path.nCurHandle, 4);
    EXPECT_EQ(path.m_nCurPt, -1);
    EXPECT_EQ(path.m_nArrPts[8], path.m_nArrPts[0]);
    EXPECT_EQ(path.m_nArrPts[9], path.m_nArrPts[0]);
}

TEST(PathLayout, RemovingTheLastNodeStopsAtNodeZeroAndAtAClosedPath)
{
    CDrawBezier path = built({{0, 0}, {5, 5}, {9, 0}});
    // Each removal takes one node with its three points: 8, 5, 2. Node 0 has just two and is never
    // taken.
    path.RemoveLastPoint();
    EXPECT_EQ(path.m_nPts, 5);
    EXPECT_EQ(path.nHandles, 2);
    path.RemoveLastPoint();
    EXPECT_EQ(path.m_nPts, 2);
    path.RemoveLastPoint();
    EXPECT_EQ(path.m_nPts, 2) << "node 0 stays";
    CDrawBezier closed = built({{0, 0}, {5, 5}, {9, 0}});
    close(closed);
    closed.RemoveLastPoint();
    EXPECT_EQ(closed.m_nPts, 10);
}

TEST(PathLayout, BoundsCountAClosedPathsPointsAndAnOpenOnesButTheLast)
{
    CDrawBezier path = built({{10, 10}, {50, 20}});
    // The last point of an open path is the outgoing control point of its last node. No drawn
    // segment uses it yet, so moving it to (90, 90) leaves the bounds at 40 by 10. Once the path
    // is closed it shapes the closing segment and counts.
    path.m_nArrPts.back() = {90, 90};
    EXPECT_EQ(path.GetBoundRect(), platform::Rect(10, 10, 40, 10));
    close(path);
    path.RecalcBounds();
    EXPECT_EQ(path.m_position, platform::Rect(10, 10, 80, 80));
}

TEST(PathNodes, AddingBeforeAnAnchorPutsANodeHalfwayAlongItsSegment)
{
    CDrawBezier path;
    path.m_nArrPts = {{0, 0}, {0, 0}, {9, 9}, {9, 9}, {9, 9}};
    path.m_nPts = 5;
    path.nHandles = 2;
    // The cubic from (0, 0) to (9, 9) has its middle at (0 + 0 + 27 + 9) / 8, about 4.5 on each
    // axis. The new node goes in at index 2 with both its control points on it, so the old end
    // node moves from index 3 to 6.
    path.AddPointBefore({9, 9});
    EXPECT_EQ(path.m_nPts, 8);
    EXPECT_EQ(path.nHandles, 3);
    EXPECT_EQ(path.nCurHandle, 3);
    const std::vector<platform::Point> expected = {{0, 0}, {0, 0}, {4, 4}, {4, 4},
                                                   {4, 4}, {9, 9}, {9, 9}, {9, 9}};
    EXPECT_EQ(path.m_nArrPts, expected) << "4.4999... truncated to 4";
}

// Each row is tried twice, once for adding and once for removing, on separate paths of the same
// shape.
struct NodeGuard {
    const char* what;
    bool closed;
    int nodes;
    platform::Point at;
    bool addChanges;
    bool removeChanges;
};

class PathNodeGuardTest : public ::testing::TestWithParam<NodeGuard> {};

TEST_P(PathNodeGuardTest, NodeOperationsChangeOnlyWhatTheyMay)
{
    const NodeGuard& row = GetParam();
    const auto make = [&row](CDrawBezier& path) {
        // The nodes zigzag: (0, 0), (40, 40), (80, 0), (120, 40). A row's point therefore names
        // one node exactly, or none.
        for (int i = 0; i < row.nodes; ++i)
            path.AddPoint({i * 40.0, (i % 2) * 40.0});
        if (row.closed)
            close(path);
    };
    CDrawBezier added;
    make(added);
    // Both paths are built alike, so this one copy of the points serves for the removal check as
    // well.
    const auto before = added.m_nArrPts;
    const std::int32_t handles = added.nHandles;
    added.AddPointBefore(row.at);
    EXPECT_EQ(added.m_nArrPts != before, row.addChanges) << row.what;
    // The stored count has to match the vector after each operation, even one that was refused.
    EXPECT_EQ(added.m_nPts, std::int32_t(added.m_nArrPts.size())) << row.what;
    CDrawBezier removed;
    make(removed);
    removed.RemoveNodeAt(row.at);
    EXPECT_EQ(removed.m_nArrPts != before, row.removeChanges) << row.what;
    EXPECT_EQ(removed.m_nPts, std::int32_t(removed.m_nArrPts.size())) << row.what;
    EXPECT_EQ(removed.nHandles, row.removeChanges ? handles - 1 : handles) << row.what;
}

// Adding needs a segment that ends at the node, which node 0 lacks. Removing has to leave three
// distinct nodes in a closed path and two in an open one. The closing node is not counted in these
// rows.
INSTANTIATE_TEST_SUITE_P(
    Guards, PathNodeGuardTest,
    ::testing::Values(NodeGuard{"a point on no node", true, 4, {20, 100}, false, false},
                      NodeGuard{"node 0", true, 4, {0, 0}, false, false},
                      NodeGuard{"closed with 4 nodes", true, 4, {80, 0}, true, true},
                      NodeGuard{"closed with 3 nodes keeps them", true, 3, {40, 40}, true, false},
                      NodeGuard{"open with 3 nodes", false, 3, {40, 40}, true, true},
                      NodeGuard{"open with 2 nodes keeps them", false, 2, {40, 40}, true, false}));

TEST(PathNodes, CountsBeyondTheBlockAreNeverRead)
{
    CDrawBezier path = built({{0, 0}, {40, 40}, {80, 0}});
    close(path);
    // Counts that claim more than the block holds: only the held points are used.
    path.m_nPts = 40;
    // The false counts agree with each other, as a closed path has 3 * handles - 2 points: 3 * 14
    // - 2 = 40. The block really holds 10 points and 4 handles, so a check of one count against
    // the other would not notice.
    path.nHandles = 14;
    // The point is far from every node, so no search can end early on a hit before it gets past
    // the held points.
    EXPECT_EQ(path.getCurrentPt({500, 500}), -1);
    EXPECT_EQ(path.getCtrlPt({500, 500}), -1);
    path.AddPointBefore({500, 500});
    path.RemoveNodeAt({500, 500});
    EXPECT_FALSE(path.intersects(platform::Rect(500, 500, 1, 1)));
    EXPECT_EQ(path.GetBoundRect(), platform::Rect(0, 0, 80, 40));
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const jorv::test::FakeDocumentView view;
    path.draw(painter, &view);
    path.drawTracker(painter, &view);
}

// The reach is in document units. Times the zoom it gives the tolerance on screen: 5 at zoom 1, 8
// at 0.5 and 4 at 2.
struct Tolerance {
    double zoom;
    double reach;
};

class PathToleranceTest : public ::testing::TestWithParam<Tolerance> {};

TEST_P(PathToleranceTest, APointIsHitWithinTheToleranceOverTheZoom)
{
    enhancementtest::ProgramParts program;
    QUBMacEnhancementDocument document(program.app, enhancementtest::rgbPhoto(10, 10));
    jorv::test::FakeDocumentView view(GetParam().zoom);
    document.setView(&view);
    // The document owns the path. It has to belong to one with a view, since the tolerance depends
    // on that view's zoom.
    auto* path = static_cast<CDrawBezier*>(document.addDrawObject(std::make_unique<CDrawBezier>()));
    path->m_nArrPts = {{100, 100}, {100, 100}, {300, 300}, {300, 300}, {300, 300}};
    path->m_nPts = 5;
    path->nHandles = 2;
    path->m_nSize = 5;
    const double reach = GetParam().reach;
    // The hit area is a square, not a circle: at reach 5 this point is 4.9 and 5 away on the axes,
    // about 7 in a straight line, and still hits. Its edge counts as inside on the low side.
    EXPECT_EQ(path->getCurrentPt({100 + reach - 0.1, 100 - reach}), 0);
    EXPECT_EQ(path->nCurHandle, 1);
    EXPECT_EQ(path->getCurrentPt({100 + reach + 0.1, 100}), -1);
    EXPECT_EQ(path->getCurrentPt({300 - reach, 300}), 3);
    // The control point tolerance is 2 smaller: the anchor's outgoing point becomes current.
    EXPECT_EQ(path->getCtrlPt({300 - reach + 2 / GetParam().zoom, 300}), 4);
    EXPECT_EQ(path->getCtrlPt({300 - reach, 300}), -1);
    EXPECT_EQ(path->m_nCurPt, -1);
    // A region with its correction open answers nothing.
    path->m_blColorCorrection = 1;
    path->m_blcanColorCorrect = 1;
    EXPECT_EQ(path->getCurrentPt({100, 100}), -1);
    // The view is declared after the document and so destroyed first. Detaching it keeps the
    // document from holding a dead pointer.
    document.setView(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Zooms, PathToleranceTest,
                         ::testing::Values(Tolerance{1.0, 5.0}, Tolerance{0.5, 16.0},
                                           Tolerance{2.0, 2.0}));

TEST(PathHits, AClosedPathHoldsItsInsideAndAnOpenOneNothing)
{
    CDrawBezier path = built({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    EXPECT_FALSE(path.intersects(platform::Rect(50, 50, 1, 1)));
    close(path);
    EXPECT_TRUE(path.intersects(platform::Rect(50, 50, 1, 1)));
    EXPECT_FALSE(path.intersects(platform::Rect(150, 50, 1, 1)));
    path.m_blLock = true;
    EXPECT_TRUE(path.intersects(platform::Rect(50, 50, 1, 1))) << "the lock is not asked";
    // hitTest does respect the lock, so it answers 0 for a point that intersects still reports as
    // inside.
    EXPECT_EQ(path.hitTest({50, 50}, nullptr, false), 0);
}

TEST(PathMoves, EveryPointFollowsTheRectanglesOrigin)
{
    CDrawBezier path = built({{0, 0}, {10, 20}});
    close(path);
    // The shift is measured from the stored rectangle, so it has to be up to date before the move.
    path.RecalcBounds();
    path.moveTo(platform::Rect(5, -5, 10, 20), nullptr);
    EXPECT_EQ(path.m_nArrPts.front(), (platform::Point{5, -5}));
    // Index 3 is the second node: (10, 20) shifted by (5, -5) is (15, 15).
    EXPECT_EQ(path.m_nArrPts[3], (platform::Point{15, 15}));
    path.m_blLock = true;
    path.moveTo(platform::Rect(0, 0, 10, 20), nullptr);
    EXPECT_EQ(path.m_nArrPts.front(), (platform::Point{5, -5}));
}

TEST(PathArchive, APathReadsBackWithoutRegionPhotoAndItsBoundsAfterOneDrawing)
{
    enhancementtest::ProgramParts program;
    CDrawBezier path = built({{10, 10}, {60, 10}, {60, 40}});
    close(path);
    // These settings differ from a new path's, so the checks below show that they were left out of
    // the file rather than merely equal by chance.
    path.m_blColorCorrection = 1;
    path.m_blcanColorCorrect = 1;
    path.m_PhotoTone.IsGrayscale = true;
    path.m_pPhoto = std::make_unique<CDrawPhoto>();
    const std::vector<const CDrawObj*> objects{&path};
    auto read = selection::decode(selection::encode(objects, selection::Version::Lasso));
    ASSERT_TRUE(read.has_value());
    auto* back = dynamic_cast<CDrawBezier*>(read->front().get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_nArrPts, path.m_nArrPts);
    EXPECT_EQ(back->nHandles, 4);
    EXPECT_EQ(back->m_pPhoto, nullptr);
    EXPECT_EQ(back->m_blcanColorCorrect, 0);
    EXPECT_FALSE(back->m_PhotoTone.IsGrayscale);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const jorv::test::FakeDocumentView view;
    // The bounds are checked after a drawing, not straight after decoding. The nodes span x 10 to
    // 60 and y 10 to 40, which gives 50 by 30.
    back->draw(painter, &view);
    EXPECT_EQ(back->m_position, platform::Rect(10, 10, 50, 30));
}

} // namespace
