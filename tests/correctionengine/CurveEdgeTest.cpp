// The dual curves' edge cases: the shape of each pair at the strengths the engine uses, strengths
// at and beyond the ends, and arguments outside the callers' contract that must stay inside the
// tables.
#include "editor/engine/DualCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

struct Pair {
    std::vector<float> a, b;
    explicit Pair(int n)
        : a(std::size_t(n), -1.0f)
        , b(std::size_t(n), -1.0f)
    {
    }
};

Pair cor5(int knee, int identity, int strength, float wave, int n = 256)
{
    Pair p(n);
    s_vfsp_dual_cor5_univ_1a(p.a.data(), p.b.data(), knee, identity, strength, wave, n);
    return p;
}

Pair cor11(int knee, int identity, int strength, float blend, int step, float slope, int n = 256)
{
    Pair p(n);
    s_vfsp_dual_cor11_univ_1a(p.a.data(), p.b.data(), knee, identity, strength, blend, step, slope,
                              n);
    return p;
}

Pair cor20(int knee, int strength, float mix, int n = 256)
{
    Pair p(n);
    s_vfsp_dual_cor20_univ_1a(p.a.data(), p.b.data(), knee, strength, mix, n);
    return p;
}

TEST(DualCurves, EntryZeroIsAlwaysOne)
{
    const std::function<Pair()> calls[] = {
        [] { return cor5(0, 1, 100, 0.0f); },
        [] { return cor5(12, 0, 250, 1.0f); },
        [] { return cor5(3072, 1, 100, 0.0f, 65536); },
        [] { return cor11(4, 1, 100, 0.0f, 3, 0.6f); },
        [] { return cor11(30, 0, 180, 0.5f, 2, 0.2f); },
        [] { return cor20(12, 100, 0.0f); },
        [] { return cor20(0, 300, 1.0f); },
        [] { return cor20(40, -20, 0.3f); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        const Pair p = calls[i]();
        EXPECT_EQ(p.a[0], 1.0f) << i;
        EXPECT_EQ(p.b[0], 1.0f) << i;
    }
}

// Strength 0 leaves the levels exactly where they are (n 256, identity below the knee): every
// multiplier is 1.0, whatever the knee (short of the last level, where the segment above it has
// no width) and the wave factor.
TEST(DualCurves, Cor5AtStrengthZeroIsTheIdentity)
{
    for (const int knee : {-5, 0, 1, 4, 12, 100, 200, 254, 300}) {
        for (const float wave : {0.0f, 0.5f, 1.0f, -0.5f, 3.0f}) {
            const Pair p = cor5(knee, 1, 0, wave);
            for (int i = 0; i < 256; ++i) {
                ASSERT_EQ(p.a[std::size_t(i)], 1.0f)
                    << "knee " << knee << " wave " << wave << " A" << i;
                ASSERT_EQ(p.b[std::size_t(i)], 1.0f)
                    << "knee " << knee << " wave " << wave << " B" << i;
            }
        }
    }
}

TEST(DualCurves, Cor5IsTheLogarithmicCurveAboveKneeZero)
{
    const Pair p = cor5(0, 1, 100, 0.0f);
    for (int i = 1; i < 256; ++i) {
        const double expected = std::log10(1.0 + 9.0 * i / 255.0) * 255.0 / i;
        EXPECT_NEAR(p.a[std::size_t(i)], expected, 1e-5 * expected) << i;
        EXPECT_EQ(p.b[std::size_t(i)], 1.0f) << i;
    }
    EXPECT_NEAR(p.a[1], 3.84, 0.005);
    EXPECT_NEAR(p.a[64], 2.04, 0.005);
    EXPECT_NEAR(p.a[255], 1.0, 1e-6);
}

TEST(DualCurves, Cor5WaveFollowsCurveAOverTheFirstHalf)
{
    const Pair p = cor5(0, 1, 100, 1.0f);
    EXPECT_NEAR(p.b[64] / p.a[64], 1.0, 0.001);
    EXPECT_NEAR(p.b[128], 1.006, 0.0005);
    for (int i = 129; i < 255; ++i)
        EXPECT_LT(p.b[std::size_t(i)], 1.0f) << i;
    EXPECT_NEAR(p.b[200], 0.67, 0.005);
}

// Above 100 the upper segment is built at half the strength and applied through itself; with
// the identity switch off the lower segment takes the full strength.
TEST(DualCurves, Cor5AboveHundredAppliesTheUpperSegmentTwice)
{
    const Pair once = cor5(16, 0, 100, 0.0f), twice = cor5(16, 0, 200, 0.0f);
    const auto level = [](const Pair& p, int i) { return p.a[std::size_t(i)] * float(i); };
    for (int i = 16; i < 256; ++i) {
        const float first = level(once, i);
        const int through = int(first);
        // The level read back through the table; a level within a rounding of an integer may
        // be read one entry lower.
        const float expected = level(once, through);
        const float lower = level(once, through > 0 ? through - 1 : 0);
        const float got = level(twice, i);
        EXPECT_TRUE(std::fabs(got - expected) <= 1e-3f * expected
                    || std::fabs(got - lower) <= 1e-3f * lower)
            << i;
    }
    // Below the knee: u + s (k (10^(u/k) - 1) / 9 - u) at s = 2, darker than at s = 1.
    const float k = 16.0f / 255.0f;
    for (int i = 1; i < 16; ++i) {
        const double u = i / 255.0;
        const double w = std::max(0.0, u + 2.0 * (k * (std::pow(10.0, u / k) - 1.0) / 9.0 - u));
        EXPECT_NEAR(level(twice, i), w * 255.0, 1e-3) << i;
        EXPECT_LE(level(twice, i), level(once, i)) << i;
        EXPECT_LE(level(once, i), float(i)) << i;
    }
}

TEST(DualCurves, Cor20ScalesLevelsByN)
{
    const Pair flat = cor20(0, 0, 1.0f);
    for (int i = 1; i < 256; ++i) {
        EXPECT_FLOAT_EQ(flat.a[std::size_t(i)], 256.0f / 255.0f) << i;
        EXPECT_FLOAT_EQ(flat.b[std::size_t(i)], 256.0f / 255.0f) << i;
    }
    const Pair capped = cor20(12, 150, 0.4f), beyond = cor20(12, 300, 0.4f);
    EXPECT_EQ(capped.a, beyond.a);
    EXPECT_EQ(capped.b, beyond.b);
    // Strength 120 gives the logarithmic curve itself (times n / (n - 1)).
    const Pair log = cor20(0, 120, 1.0f);
    for (int i = 1; i < 256; ++i) {
        const double expected = std::log10(1.0 + 9.0 * i / 255.0) * 256.0 / i;
        EXPECT_NEAR(log.a[std::size_t(i)], expected, 1e-5 * expected) << i;
    }
}

TEST(DualCurves, Cor11OfTheAnalysisFlattensAbove87)
{
    const Pair p = cor11(4, 1, 100, 0.0f, 3, 0.6f);
    for (int i = 1; i <= 87; ++i)
        EXPECT_EQ(p.b[std::size_t(i)], 1.0f) << i;
    EXPECT_NEAR(p.b[255] * 255.0f, 187.8f, 1e-3f);
    EXPECT_NEAR(p.b[187] * 187.0f, 87.0f + 100 * 0.6f, 1e-3f);
    // Curve A is cor5's full-strength curve above level 4.
    const Pair five = cor5(4, 1, 100, 0.0f);
    EXPECT_EQ(p.a, five.a);
}

// Outside the contract (no caller of the engine passes these) the tables stay defined and no
// entry outside them is written: the sanitizer build checks the second part.
TEST(DualCurves, ArgumentsOutsideTheContractStayInTheTables)
{
    const auto finite = [](const Pair& p) {
        for (std::size_t i = 0; i < p.a.size(); ++i)
            if (!std::isfinite(p.a[i]) || !std::isfinite(p.b[i]))
                return false;
        return true;
    };
    Pair one(1);
    s_vfsp_dual_cor5_univ_1a(one.a.data(), one.b.data(), 0, 1, 100, 0.0f, 1);
    EXPECT_EQ(one.a[0], 1.0f);
    s_vfsp_dual_cor11_univ_1a(one.a.data(), one.b.data(), 0, 1, 100, 0.0f, 3, 0.6f, 1);
    EXPECT_EQ(one.b[0], 1.0f);
    s_vfsp_dual_cor5_univ_1a(nullptr, nullptr, 0, 1, 100, 0.0f, 0);
    s_vfsp_dual_cor20_univ_1a(nullptr, nullptr, 0, 100, 0.0f, 0);
    EXPECT_TRUE(finite(cor20(400, 100, 0.0f)));
    EXPECT_TRUE(finite(cor20(-40, 100, 0.0f)));
    EXPECT_TRUE(finite(cor11(4, 1, 100, 0.0f, 0, 0.6f)));
    EXPECT_TRUE(finite(cor11(-1000, 1, 100, 0.5f, 3, 0.6f)));
    EXPECT_TRUE(finite(cor11(5000, 0, 100, 0.5f, 3, 0.6f)));
    // Strengths far above 100 lift levels past the top: the second application reads the table's
    // last entry there.
    for (const int strength : {400, 1000, 100000, 2147483647})
        EXPECT_TRUE(finite(cor5(0, 1, strength, 1.0f))) << strength;
    EXPECT_TRUE(finite(cor5(0, 0, -2147483647 - 1, 0.0f)));
}

} // namespace
