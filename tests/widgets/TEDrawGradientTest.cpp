// TEDrawGradient: stop order, evaluation, copy-making operations, range errors and archiving.
#include "panels/gradient/TEDrawGradient.h"

#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

using platform::Color;

namespace {

// Checks a colour gradient kept as a linked list of stops ordered by position. Each test builds
// small gradients, often from these constants, and compares stops through expectStops, which reads
// them by index. Some operations edit the list in place and hand back the removed values, while
// others leave the gradient untouched and return a changed copy. The later tests follow the same
// stops through the shading function and through an archive and back.
const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);
const Color kGreen(0, 1, 0, 1);

// Compares values and order but not the next pointers, which tests follow separately where links
// matter. A failed ASSERT leaves only this helper, so the calling test carries on after it.
void expectStops(const TEDrawGradient& g, std::initializer_list<_TEGradientElement> expected)
{
    std::size_t i = 0;
    for (const _TEGradientElement& want : expected) {
        // The index has already moved on when the message is built, hence i - 1 there.
        const _TEGradientElement* e = g.elementAtIndex(i++);
        ASSERT_NE(e, nullptr) << "stop " << i - 1;
        EXPECT_EQ(e->red, want.red);
        EXPECT_EQ(e->green, want.green);
        EXPECT_EQ(e->blue, want.blue);
        EXPECT_EQ(e->alpha, want.alpha);
        EXPECT_EQ(e->position, want.position);
    }
    // One index past the expected stops must give null, so a gradient with extra stops fails too.
    EXPECT_EQ(g.elementAtIndex(i), nullptr) << "more stops than expected";
}

_TEGradientElement stop(float r, float g, float b, float a, float position)
{
    return {r, g, b, a, position, nullptr};
}

} // namespace

TEST(TEDrawGradient, ColourAtPositionOfRedToBlue)
{
    // Between two stops each channel is interpolated linearly: at 0.25, red is 1 - 0.25 = 0.75 and
    // blue is 0.25. Positions outside 0 to 1 take the colour of the nearer end stop. Quarters and
    // halves are exact in binary, so exact comparison works here.
    const TEDrawGradient g = TEDrawGradient::gradientWithBeginningColor(kRed, kBlue);
    const struct {
        float position;
        Color expected;
    } cases[] = {
        {0.25f, {0.75f, 0, 0.25f, 1}}, {-1.0f, kRed}, {2.0f, kBlue}, {0.0f, kRed}, {1.0f, kBlue},
        {0.5f, {0.5f, 0, 0.5f, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.colorAtPosition(c.position), c.expected) << "at " << c.position;
    // With no stops there is nothing to interpolate, and the answer is the clear colour.
    EXPECT_EQ(TEDrawGradient().colorAtPosition(0.5f), Color::clear());
    EXPECT_EQ(g.colorStopAtIndex(1), kBlue);
}

TEST(TEDrawGradient, StopsAreSortedAndEqualPositionsKeepTheirOrder)
{
    // The stops are added as 0.5, 0, 1 so that the order read back can only come from sorting on
    // insertion.
    TEDrawGradient g;
    g.addElement(stop(1, 0, 0, 1, 0.5f));
    g.addElement(stop(0, 0, 0, 1, 0.0f));
    g.addElement(stop(1, 1, 1, 1, 1.0f));
    expectStops(g, {stop(0, 0, 0, 1, 0), stop(1, 0, 0, 1, 0.5f), stop(1, 1, 1, 1, 1)});

    // A second stop at 0.5 goes after the first and gives a hard step there.
    g.addElement(stop(0, 0, 1, 1, 0.5f));
    expectStops(
        g,
        {stop(0, 0, 0, 1, 0), stop(1, 0, 0, 1, 0.5f), stop(0, 0, 1, 1, 0.5f), stop(1, 1, 1, 1, 1)});
    // Exactly on the shared position the first of the two stops wins. Just below it, 0.49 lies
    // 0.98 of the way from black to red. Just above, 0.51 lies 0.02 of the way from blue to white,
    // so red and green are 0.02 while blue stays 1.
    EXPECT_TRUE(g.colorAtPosition(0.5f).isClose({1, 0, 0, 1}));
    EXPECT_TRUE(g.colorAtPosition(0.49f).isClose({0.98f, 0, 0, 1}));
    EXPECT_TRUE(g.colorAtPosition(0.51f).isClose({0.02f, 0.02f, 1, 1}));

    // The links walk the list in order and end in null.
    const _TEGradientElement* e = g.elementAtIndex(0);
    for (float want : {0.0f, 0.5f, 0.5f, 1.0f}) {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->position, want);
        e = e->next;
    }
    EXPECT_EQ(e, nullptr);
}

TEST(TEDrawGradient, RemoveElementsInPlaceAnswersTheValuesOrTheNanRecord)
{
    TEDrawGradient g
        = TEDrawGradient::gradientWithBeginningColor(kRed, kBlue).addColorStop(kGreen, 0.5f);
    // The removed stop comes back by value with its link cleared, so it doesn't lead into the
    // remaining list.
    const _TEGradientElement removed = g.removeElementAtPosition(0.5f);
    EXPECT_EQ(removed.green, 1.0f);
    EXPECT_EQ(removed.next, nullptr);
    expectStops(g, {stop(1, 0, 0, 1, 0), stop(0, 0, 1, 1, 1)});
    // Taking out the middle stop must join its neighbours, otherwise the walk from the first stop
    // would miss the last one.
    EXPECT_EQ(g.elementAtIndex(0)->next, g.elementAtIndex(1));

    // Removing index 0 also has to move the head of the list on to the next stop.
    const _TEGradientElement first = g.removeElementAtIndex(0);
    EXPECT_EQ(first.red, 1.0f);
    expectStops(g, {stop(0, 0, 1, 1, 1)});

    // Both removals run before the loop body starts. A miss is reported by a NaN position, since 0
    // is a valid position; isnan is needed because NaN compares unequal even to itself.
    for (const _TEGradientElement& missing :
         {g.removeElementAtIndex(5), g.removeElementAtPosition(0.25f)}) {
        EXPECT_TRUE(std::isnan(missing.position));
        EXPECT_EQ(missing.red, 0.0f);
        EXPECT_EQ(missing.alpha, 0.0f);
        EXPECT_EQ(missing.next, nullptr);
    }
    expectStops(g, {stop(0, 0, 1, 1, 1)});
}

// Unlike the in-place removals, the copy-making ones throw when the stop doesn't exist. With two
// stops, index 2 is the first one out of range.
TEST(TEDrawGradient, RangeErrorsNameTheClassAndTheIndexOrPosition)
{
    const TEDrawGradient g = TEDrawGradient::gradientWithBeginningColor(kRed, kBlue);
    // Returns the exception's text, or a fixed phrase when nothing is thrown, so a missing throw
    // shows up as a plain string mismatch. Exceptions other than out_of_range pass through and
    // fail the test.
    auto messageOf = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const std::out_of_range& e) {
            return e.what();
        }
        return "no exception";
    };
    EXPECT_EQ(messageOf([&] { g.removeColorStopAtIndex(2); }),
              "-[TEDrawGradient removeColorStopAtIndex:]: index (2) beyond bounds");
    // The position is printed with six decimals, so 0.5 appears as 0.500000.
    EXPECT_EQ(
        messageOf([&] { g.removeColorStopAtPosition(0.5f); }),
        "-[TEDrawGradient removeColorStopAtPosition:]: no such colorStop at position (0.500000)");
    EXPECT_EQ(messageOf([&] { g.colorStopAtIndex(2); }),
              "-[TEDrawGradient colorStopAtIndex:]: index (2) beyond bounds");
    expectStops(g, {stop(1, 0, 0, 1, 0), stop(0, 0, 1, 1, 1)});

    // Present stops go from the copy only.
    expectStops(g.removeColorStopAtIndex(0), {stop(0, 0, 1, 1, 1)});
    expectStops(g.removeColorStopAtPosition(1.0f), {stop(1, 0, 0, 1, 0)});
    expectStops(g, {stop(1, 0, 0, 1, 0), stop(0, 0, 1, 1, 1)});
}

TEST(TEDrawGradient, CopiesAreIndependent)
{
    const TEDrawGradient g = TEDrawGradient::gradientWithBeginningColor(kRed, kBlue);
    expectStops(g.gradientWithAlphaComponent(0.5f),
                {stop(1, 0, 0, 0.5f, 0), stop(0, 0, 1, 0.5f, 1)});
    expectStops(g.addColorStop(kGreen, 0.5f),
                {stop(1, 0, 0, 1, 0), stop(0, 1, 0, 1, 0.5f), stop(0, 0, 1, 1, 1)});

    // A copy needs stops of its own with links among them; pointers carried over from the source
    // would let edits to one gradient reach the other. The copy is edited at its head and by an
    // insertion, then both lists are checked.
    TEDrawGradient copy = g;
    copy.removeElementAtIndex(0);
    copy.addElement(stop(0, 1, 0, 1, 0.25f));
    expectStops(g, {stop(1, 0, 0, 1, 0), stop(0, 0, 1, 1, 1)});
    EXPECT_EQ(copy.elementAtIndex(0)->next, copy.elementAtIndex(1));

    TEDrawGradient assigned;
    assigned = copy;
    // Assignment has to duplicate the stops as well: different addresses, and links that stay
    // inside the assigned gradient.
    EXPECT_NE(assigned.elementAtIndex(0), copy.elementAtIndex(0));
    EXPECT_EQ(assigned.elementAtIndex(0)->next, assigned.elementAtIndex(1));

    // A copy made as the platform copies (with init) runs over the whole input range again.
    const TEDrawGradient clipped = TEDrawGradient::gradientWithBeginningColor(kRed, kBlue, 0.5f);
    EXPECT_EQ(clipped.inputRangeEnd(), 0.5f);
    // The copy constructor keeps the range end of 0.5, whereas copyWithZone goes back to 1.
    EXPECT_EQ(TEDrawGradient(clipped).inputRangeEnd(), 0.5f);
    EXPECT_EQ(clipped.copyWithZone().inputRangeEnd(), 1.0f);
    // A negative range end is raised to 0, and NaN becomes 1.
    EXPECT_EQ(TEDrawGradient(-2.0f).inputRangeEnd(), 0.0f);
    EXPECT_EQ(TEDrawGradient(std::nanf("")).inputRangeEnd(), 1.0f);
}

TEST(TEDrawGradient, ShadingFunctionClipsItsInputAndOutputs)
{
    const TEDrawGradient clipped = TEDrawGradient::gradientWithBeginningColor(kRed, kBlue, 0.5f);
    const platform::ShadingFunction f = clipped.gradientFunction();
    // The range end limits the input without rescaling it: 0.25 still gives the colour at 0.25,
    // while 0.9 is cut to 0.5 and gives the even mix.
    EXPECT_EQ(f(0.25), Color(0.75f, 0, 0.25f, 1));
    EXPECT_EQ(f(0.9), Color(0.5f, 0, 0.5f, 1));
    // This function doesn't apply the range end, so 0.9 gives the colour at 0.9 even though the
    // gradient ends its range at 0.5.
    EXPECT_EQ(clipped.buildCGFunction()(0.9), clipped.colorAtPosition(0.9f));

    TEDrawGradient wild;
    // The shading function limits each channel to 0 to 1, turning 2 into 1, -1 into 0 and 3 into
    // 1. colorAtPosition returns the stored values as they are.
    wild.addElement(stop(2, -1, 0.5f, 3, 0));
    EXPECT_EQ(wild.gradientFunction()(0.0), Color(1, 0, 0.5f, 1));
    EXPECT_EQ(wild.colorAtPosition(0), Color(2, -1, 0.5f, 3));
}

TEST(TEDrawGradient, ThreeStopArchiveRoundTrips)
{
    TEDrawGradient g = TEDrawGradient::gradientWithBeginningColor({0.1f, 0.2f, 0.3f, 0.4f}, kBlue);
    // Added last but placed second, so the archive is written from a list whose order differs from
    // the order of insertion.
    g.addElement(stop(0.5f, 0.25f, 0.125f, 1, 0.75f));
    platform::ArchiveWriter writer;
    writer.encodeObject(TEDrawGradient::kClassName,
                        [&](platform::ArchiveWriter& w) { g.encodeWithCoder(w); });
    ASSERT_TRUE(writer.ok());

    platform::ArchiveReader reader(writer.data());
    std::optional<TEDrawGradient> decoded;
    // Writer and reader must name the same class around the body. The callback passes a failed
    // decode on as false, so decodeObject reports it.
    ASSERT_TRUE(reader.decodeObject(TEDrawGradient::kClassName, [&](platform::ArchiveReader& r) {
        decoded = TEDrawGradient::initWithCoder(r);
        return decoded.has_value();
    }));
    ASSERT_TRUE(decoded);
    expectStops(*decoded,
                {stop(0.1f, 0.2f, 0.3f, 0.4f, 0), stop(0.5f, 0.25f, 0.125f, 1, 0.75f),
                 stop(0, 0, 1, 1, 1)});
}

TEST(TEDrawGradient, ArchivesAreReadWithoutTrustingThem)
{
    // Five floats per stop, then the count; the stops are sorted again as they are added.
    auto archive = [](int floats, std::optional<qint32> count, bool countAsString = false) {
        platform::ArchiveWriter w;
        for (int i = 0; i < floats; ++i)
            w.encodeFloat(i < 5 ? 0.9f : 0.1f);
        if (countAsString)
            w.encodeString("2", TEDrawGradient::kElementCountKey);
        else if (count)
            w.encodeInt32(*count, TEDrawGradient::kElementCountKey);
        return w.data();
    };
    {
        platform::ArchiveReader r(archive(10, 2));
        const std::optional<TEDrawGradient> g = TEDrawGradient::initWithCoder(r);
        ASSERT_TRUE(g);
        expectStops(*g, {stop(0.1f, 0.1f, 0.1f, 0.1f, 0.1f), stop(0.9f, 0.9f, 0.9f, 0.9f, 0.9f)});
    }
    {
        // An archive without a count is accepted and gives a gradient with no stops.
        platform::ArchiveReader r(archive(0, std::nullopt));
        const std::optional<TEDrawGradient> g = TEDrawGradient::initWithCoder(r);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->elementAtIndex(0), nullptr);
    }
    // Refused are a count needing 15 floats when 10 exist, a negative count, a last stop one float
    // short, a count stored as a string, and the largest 32-bit count with less than one stop of
    // data.
    const struct {
        int floats;
        qint32 count;
        bool asString;
    } refused[] = {
        {10, 3, false}, {10, -1, false}, {9, 2, false}, {10, 2, true}, {4, 0x7fffffff, false}};
    for (const auto& c : refused) {
        platform::ArchiveReader r(archive(c.floats, c.count, c.asString));
        EXPECT_FALSE(TEDrawGradient::initWithCoder(r)) << c.floats << " floats, count " << c.count;
    }
}
