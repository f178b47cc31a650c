// Tests of the boundary tracer: segments of simple masks, edge coverage of random masks, and the
// chaining of segments into closed groups.
#include "effects/kernels/CBoundryMaker.h"

#include "PictureLib/support/FreeDeleter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace {

using Segments = CHeapPtr<_BoundSeg[]>;

// A one-sample-per-pixel picture of the mask, turned into the 24- or 32-bit layout on demand.
struct Mask {
    // Samples lie row by row with no gap; layout() adds the gaps and the extra samples.
    int width, height;
    std::vector<unsigned char> values;

    Mask(int w, int h, unsigned char fill = 0)
        : width(w)
        , height(h)
        , values(w * h, fill)
    {
    }
    // There is no range check here, so callers must keep x and y inside the mask.
    void set(int x, int y, unsigned char v = 255) { values[y * width + x] = v; }
    bool inside(int x, int y) const
    {
        // The range is tested before the array is read, so the edge tests can ask about x = -1 or
        // y = height. Such pixels count as outside. From 13 on a value is inside.
        return x >= 0 && y >= 0 && x < width && y < height && values[y * width + x] >= 13;
    }

    // Only the first sample of each pixel counts; the others hold noise.
    std::vector<unsigned char> layout(int samples, int rowGap) const
    {
        const int stride = width * samples + rowGap;
        std::vector<unsigned char> data(std::size_t(stride) * height, 0xCD);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                data[y * stride + x * samples] = values[y * width + x];
                // The noise runs from 199 down to 197, well above 13. A tracer that read the wrong
                // sample would take outside pixels for inside ones.
                for (int s = 1; s < samples; ++s)
                    data[y * stride + x * samples + s] = static_cast<unsigned char>(200 - s);
            }
        return data;
    }
};

// Runs one trace and keeps everything it needs. The bitmap points into data, so data must live as
// long as the bitmap is used, and segs frees the C-heap array.
struct Trace {
    std::vector<unsigned char> data;
    CBoundryMaker::Bitmap bitmap;
    CBoundryMaker tracer;
    Segments segs;
    // The start value of -1 shows whether the tracer wrote a count even when it found nothing.
    int count = -1;

    Trace(const Mask& mask, int samples = 4, int rowGap = 0, int kind = 0)
        : data(mask.layout(samples, rowGap))
    {
        // For packed rows the row length is passed as 0, which leaves it to the tracer to work it
        // out from width and depth. Both ways of giving the length are tested like this.
        bitmap = {data.data(), mask.width, mask.height, samples * 8,
                  rowGap ? mask.width * samples + rowGap : 0};
        segs.reset(tracer.find_mask_boundary(&bitmap, kind, &count, 0, 0, mask.width, mask.height));
    }
    // With no array the count is taken as 0, so the range is empty and the null pointer isn't
    // read.
    std::vector<_BoundSeg> list() const { return {segs.get(), segs.get() + (segs ? count : 0)}; }
};

using Seg = std::tuple<int, int, int, int, int>;

std::vector<Seg> tuples(const std::vector<_BoundSeg>& segs)
{
    // The visited mark is left out because sorting changes it, and it is no part of a segment's
    // shape.
    std::vector<Seg> out;
    for (const _BoundSeg& s : segs)
        out.emplace_back(s.x1, s.y1, s.x2, s.y2, s.open);
    return out;
}

// Checks that the sorted array is n segments in closed chains, each ended by a separator.
void expectClosedGroups(const _BoundSeg* sorted, int n, int groups)
{
    // The index of the group's first segment is kept, so that its start can be compared with the
    // end of the last one.
    int group = 0, first = 0;
    for (int i = 0; i < n + groups; ++i) {
        const _BoundSeg& s = sorted[i];
        // Real corners are 0 or more, so an x1 of -1 can only be a separator.
        if (s.x1 == -1) {
            EXPECT_EQ(s.y1, -1);
            EXPECT_EQ(s.x2, -1);
            EXPECT_EQ(s.y2, -1);
            EXPECT_EQ(s.open, 0);
            // This has to be fatal: with a separator at index 0 the next lines would read before
            // the array.
            ASSERT_LT(first, i) << "empty group";
            EXPECT_EQ(sorted[i - 1].x2, sorted[first].x1) << "group " << group << " not closed";
            EXPECT_EQ(sorted[i - 1].y2, sorted[first].y1) << "group " << group << " not closed";
            ++group;
            first = i + 1;
        } else if (i > first) {
            EXPECT_EQ(s.x1, sorted[i - 1].x2) << "gap at " << i;
            EXPECT_EQ(s.y1, sorted[i - 1].y2) << "gap at " << i;
        }
    }
    EXPECT_EQ(group, groups);
    // After a separator first is set to i + 1, so it equals the full length only if the last entry
    // was one.
    EXPECT_EQ(first, n + groups) << "the array must end with a separator";
}

TEST(CBoundryMaker, AllOutsideGivesNothing)
{
    // The fill of 12 is the highest value that still counts as outside.
    Trace t(Mask(6, 5, 12));
    EXPECT_EQ(t.segs, nullptr);
    EXPECT_EQ(t.count, 0);
    int groups = -1;
    _BoundSeg dummy{0, 0, 1, 0, 1, 0};
    // After a trace that found nothing, sorting gives no array and a group count of 0, even though
    // a segment is passed in.
    EXPECT_EQ(t.tracer.sort_boundary(&dummy, 1, &groups), nullptr);
    EXPECT_EQ(groups, 0);
}

TEST(CBoundryMaker, FullMaskGivesItsFourSidesInOneGroup)
{
    const int w = 7, h = 4;
    for (int samples : {3, 4}) {
        Trace t(Mask(w, h, 13), samples);
        ASSERT_EQ(t.count, 4) << samples;
        std::vector<Seg> got = tuples(t.list());
        // The order in which the sides are found isn't checked here, so both lists are put in
        // sorted order.
        std::sort(got.begin(), got.end());
        // Coordinates are pixel corners, so a mask 7 wide and 4 high reaches from 0 to 7 and 0 to
        // 4. The top and left sides are open, the right and bottom ones are not.
        const std::vector<Seg> expected = {
            {0, 0, 0, h, 1}, {0, 0, w, 0, 1}, {0, h, w, h, 0}, {w, 0, w, h, 0}};
        EXPECT_EQ(got, expected);

        int groups = 0;
        Segments sorted(t.tracer.sort_boundary(t.segs.get(), t.count, &groups));
        ASSERT_TRUE(sorted);
        EXPECT_EQ(groups, 1);
        expectClosedGroups(sorted.get(), 4, 1);
    }
}

TEST(CBoundryMaker, SinglePixelGivesFourUnitSegments)
{
    Mask mask(8, 9);
    mask.set(3, 4);
    Trace t(mask);
    // Here the order counts: top, left, right, then bottom. Pixel (3, 4) has its corners at 3 and
    // 4 across and at 4 and 5 down.
    const std::vector<Seg> expected = {
        {3, 4, 4, 4, 1}, {3, 4, 3, 5, 1}, {4, 4, 4, 5, 0}, {3, 5, 4, 5, 0}};
    EXPECT_EQ(tuples(t.list()), expected);
    int groups = 0;
    Segments sorted(t.tracer.sort_boundary(t.segs.get(), t.count, &groups));
    ASSERT_TRUE(sorted);
    EXPECT_EQ(groups, 1);
    expectClosedGroups(sorted.get(), 4, 1);
}

TEST(CBoundryMaker, ThirteenIsTheFirstInsideValue)
{
    Mask below(5, 5);
    below.set(2, 2, 12);
    EXPECT_EQ(Trace(below).count, 0);
    Mask at(5, 5);
    at.set(2, 2, 13);
    EXPECT_EQ(Trace(at).count, 4);
}

TEST(CBoundryMaker, TwoIslandsGiveTwoGroups)
{
    Mask mask(12, 8);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x)
            mask.set(x, y);
    for (int y = 5; y < 7; ++y)
        for (int x = 6; x < 11; ++x)
            mask.set(x, y);
    Trace t(mask);
    // Edges in one line are joined into one segment, so each rectangle gives 4, whatever its size.
    ASSERT_EQ(t.count, 8);
    int groups = 0;
    Segments sorted(t.tracer.sort_boundary(t.segs.get(), t.count, &groups));
    ASSERT_TRUE(sorted);
    EXPECT_EQ(groups, 2);
    expectClosedGroups(sorted.get(), 8, 2);
}

TEST(CBoundryMaker, OtherKindsAndUnsupportedMasksTraceNothing)
{
    // The mask is full and would give four sides, so the empty result comes from the kind of 1
    // alone.
    Trace kind(Mask(4, 4, 255), 4, 0, 1);
    EXPECT_EQ(kind.segs, nullptr);
    EXPECT_EQ(kind.count, 0);

    std::vector<unsigned char> grey(16, 255);
    CBoundryMaker tracer;
    // Eight bits per pixel isn't a supported depth; only 24 and 32 are used in the traces above.
    CBoundryMaker::Bitmap eightBit{grey.data(), 4, 4, 8, 0};
    int count = -1;
    EXPECT_EQ(tracer.find_mask_boundary(&eightBit, 0, &count, 0, 0, 4, 4), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tracer.find_mask_boundary(nullptr, 0, &count, 0, 0, 4, 4), nullptr);
    // Four pixels of 32 bits need 16 bytes, but the row is given as 8. Tracing it would read past
    // the row, so it is refused.
    CBoundryMaker::Bitmap shortRows{grey.data(), 4, 1, 32, 8};
    EXPECT_EQ(tracer.find_mask_boundary(&shortRows, 0, &count, 0, 0, 4, 1), nullptr);
}

// Pixels outside the rectangle count as outside; a rectangle reaching past the mask is clipped.
TEST(CBoundryMaker, RectangleLimitsTheTrace)
{
    Mask mask(6, 5, 255);
    std::vector<unsigned char> data = mask.layout(4, 0);
    CBoundryMaker::Bitmap bitmap{data.data(), 6, 5, 32, 0};
    CBoundryMaker tracer;
    int count = 0;
    // The last four arguments are left, top, right and bottom, with right and bottom not included.
    // This one covers 3 by 1 pixels, and its sides are found although the mask is inside on both
    // sides of them.
    Segments inner(tracer.find_mask_boundary(&bitmap, 0, &count, 1, 2, 4, 3));
    std::vector<Seg> got = tuples({inner.get(), inner.get() + count});
    std::sort(got.begin(), got.end());
    EXPECT_EQ(
        got,
        (std::vector<Seg>{{1, 2, 1, 3, 1}, {1, 2, 4, 2, 1}, {1, 3, 4, 3, 0}, {4, 2, 4, 3, 0}}));

    Segments clipped(tracer.find_mask_boundary(&bitmap, 0, &count, -10, -3, 60, 50));
    got = tuples({clipped.get(), clipped.get() + count});
    std::sort(got.begin(), got.end());
    EXPECT_EQ(
        got,
        (std::vector<Seg>{{0, 0, 0, 5, 1}, {0, 0, 6, 0, 1}, {0, 5, 6, 5, 0}, {6, 0, 6, 5, 0}}));
    // Left and right are both 4, so the rectangle has no width and gives nothing.
    EXPECT_EQ(tracer.find_mask_boundary(&bitmap, 0, &count, 4, 0, 4, 5), nullptr);
}

Mask randomMask(int w, int h, unsigned seed, int percentInside)
{
    std::mt19937 rng(seed);
    // The standard fixes the numbers of mt19937 but not how a distribution uses them, so the masks
    // can differ between libraries. The tests compare with rules worked out from the mask, not
    // with stored results.
    std::uniform_int_distribution<int> pct(0, 99), value(0, 255);
    Mask mask(w, h);
    // Inside values are 13 + 0 to 242, so 13 to 255, and outside ones 0 to 12. Both sides of the
    // threshold are used in full.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask.set(x, y,
                     static_cast<unsigned char>(pct(rng) < percentInside ? 13 + value(rng) % 243
                                                                         : value(rng) % 13));
    return mask;
}

// Every unit edge between an inside and an outside pixel (the mask's border included) is
// covered by exactly one segment and no segment lies elsewhere. Horizontal edges are open above
// inside pixels; vertical ones are open where the inside lies to their right.
TEST(CBoundryMaker, SegmentsCoverEveryEdgeOnceOnRandomMasks)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // The share of inside pixels grows from 8 to 96 percent, from scattered dots to a nearly
        // full mask with holes.
        const Mask mask = randomMask(23 + seed, 17, seed, int(seed * 8));
        // Odd seeds use 32 bits and even ones 24, with row gaps of 0, 1 or 2 bytes.
        Trace t(mask, seed % 2 ? 4 : 3, seed % 3);
        std::map<std::tuple<char, int, int>, int> covered; // ('h'|'v', x, y) -> count
        for (const _BoundSeg& s : t.list()) {
            if (s.y1 == s.y2) {
                // Segments run from the smaller to the larger coordinate; the loop below would
                // count nothing otherwise.
                ASSERT_LT(s.x1, s.x2);
                for (int x = s.x1; x < s.x2; ++x) {
                    ++covered[{'h', x, s.y1}];
                    // The pixel below the edge is asked at each step, so a segment can't run on
                    // where the inside changes from one side to the other.
                    EXPECT_EQ(s.open, mask.inside(x, s.y1) ? 1 : 0);
                }
            } else {
                ASSERT_EQ(s.x1, s.x2);
                ASSERT_LT(s.y1, s.y2);
                for (int y = s.y1; y < s.y2; ++y) {
                    ++covered[{'v', s.x1, y}];
                    EXPECT_EQ(s.open, mask.inside(s.x1, y) ? 1 : 0);
                }
            }
        }
        int edges = 0;
        // The loop goes up to and including the height, which takes in the mask's bottom border.
        for (int y = 0; y <= mask.height; ++y)
            for (int x = 0; x < mask.width; ++x)
                if (mask.inside(x, y - 1) != mask.inside(x, y)) {
                    ++edges;
                    EXPECT_EQ((covered[{'h', x, y}]), 1) << "h " << x << "," << y;
                }
        for (int x = 0; x <= mask.width; ++x)
            for (int y = 0; y < mask.height; ++y)
                if (mask.inside(x - 1, y) != mask.inside(x, y)) {
                    ++edges;
                    EXPECT_EQ((covered[{'v', x, y}]), 1) << "v " << x << "," << y;
                }
        // Reading a missing edge above adds it with a count of 0, but that has already failed
        // there. The sizes can then differ only through edges that the tracer put elsewhere.
        EXPECT_EQ(covered.size(), std::size_t(edges)) << "segments off the boundary";
    }
}

// The chaining as stated: from each first unvisited segment, repeatedly take the first unvisited
// segment touching the current point, with the public find_segment.
std::vector<Seg> referenceSort(std::vector<_BoundSeg> segs, const CBoundryMaker& tracer)
{
    // The segments come in by value, so the visited marks set here don't reach the caller's array.
    const int n = int(segs.size());
    std::vector<Seg> out;
    for (auto& s : segs)
        s.visited = 0;
    for (int start = 0; start < n; ++start) {
        if (segs[start].visited)
            continue;
        _BoundSeg& f = segs[start];
        out.emplace_back(f.x1, f.y1, f.x2, f.y2, f.open);
        f.visited = 1;
        int x = f.x2, y = f.y2;
        // The search runs over the whole array each time and takes the lowest index. The group
        // ends when nothing unvisited touches the current point.
        for (int j; (j = tracer.find_segment(segs.data(), n, x, y)) >= 0;) {
            _BoundSeg& s = segs[j];
            // A segment touched at its second end is written the other way round, so that each one
            // starts where the last ended.
            if (s.x1 == x && s.y1 == y) {
                out.emplace_back(s.x1, s.y1, s.x2, s.y2, s.open);
                x = s.x2, y = s.y2;
            } else {
                out.emplace_back(s.x2, s.y2, s.x1, s.y1, s.open);
                x = s.x1, y = s.y1;
            }
            // The mark must be set before the next search, because this segment touches the new
            // point too and would be found again.
            s.visited = 1;
        }
        out.emplace_back(-1, -1, -1, -1, 0);
    }
    return out;
}

TEST(CBoundryMaker, SortedGroupsAreClosedAndFollowTheFirstUnvisitedRule)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        const Mask mask = randomMask(31, 19 + seed, 100 + seed, int(10 + seed * 10));
        Trace t(mask);
        ASSERT_GT(t.count, 0);
        const std::vector<Seg> expected = referenceSort(t.list(), t.tracer);
        int groups = 0;
        Segments sorted(t.tracer.sort_boundary(t.segs.get(), t.count, &groups));
        ASSERT_TRUE(sorted);
        expectClosedGroups(sorted.get(), t.count, groups);
        EXPECT_EQ(tuples({sorted.get(), sorted.get() + t.count + groups}), expected);
        // Sorting marks the caller's segments as visited and leaves the marks on, so the same
        // array can't be taken as fresh afterwards.
        for (int i = 0; i < t.count; ++i)
            EXPECT_EQ(t.segs[i].visited, 1);
    }
}

TEST(CBoundryMaker, FindSegmentSkipsVisitedSegments)
{
    // The last two fields are open and visited, so the first segment counts as used already.
    _BoundSeg segs[3] = {{0, 0, 1, 0, 1, 1}, {1, 0, 1, 1, 0, 0}, {2, 2, 1, 0, 0, 0}};
    CBoundryMaker tracer;
    // Segments 1 and 2 both touch (1, 0), one with its start and one with its end. The lower index
    // wins.
    EXPECT_EQ(tracer.find_segment(segs, 3, 1, 0), 1);
    segs[1].visited = 1;
    EXPECT_EQ(tracer.find_segment(segs, 3, 1, 0), 2);
    // Only segment 0 touches (0, 0), and it is visited, so the answer is -1.
    EXPECT_EQ(tracer.find_segment(segs, 3, 0, 0), -1);
    EXPECT_EQ(tracer.find_segment(segs, 3, 5, 5), -1);
}

// More than 2048 segments make the segment array grow.
TEST(CBoundryMaker, ManyIslandsGrowTheSegmentArray)
{
    Mask mask(120, 60);
    // Steps of 2 give 60 by 30 single pixels that share no edge or corner. Each has 4 segments,
    // 7200 in all, and forms its own group.
    for (int y = 0; y < 60; y += 2)
        for (int x = 0; x < 120; x += 2)
            mask.set(x, y);
    Trace t(mask);
    EXPECT_EQ(t.count, 4 * 60 * 30);
    int groups = 0;
    Segments sorted(t.tracer.sort_boundary(t.segs.get(), t.count, &groups));
    ASSERT_TRUE(sorted);
    EXPECT_EQ(groups, 60 * 30);
    expectClosedGroups(sorted.get(), t.count, groups);
}

} // namespace
