// The three dual-curve generators. Single precision throughout; the powers and logarithms the
// curves name are taken in double precision and narrowed before they are used further. While a
// generator works its tables hold output levels; the last step turns them into multipliers.
#include "editor/engine/DualCurves.h"

#include "editor/engine/EngineMath.h"

#include <algorithm>
#include <cmath>

namespace {

using correctionengine::detail::truncToInt;

// The single-precision constants the curves are defined with.
constexpr float kLn10f = 2.30258509299404568f;
constexpr float kPi = 3.1415925f; // one unit in the last place below the float nearest to pi
constexpr float kNinth = 0.11111111f;
constexpr double kLn10 = 2.30258509299404568;

// What the lower and upper segments of cor5 and cor11 share.
struct Segments {
    float M;  // n - 1
    float k;  // normalised knee
    float m;  // width above the knee
    float q;  // m / ln 10
    float sL; // strength of the lower segment
    float sU; // strength of the upper segment (half of it above 100)
    int K;    // effective knee
};

Segments segmentsFor(int knee, int strength, int n)
{
    Segments s{};
    s.M = float(n - 1);
    s.k = float(knee) / s.M;
    s.m = 1.0f - s.k;
    s.q = s.m / kLn10f;
    s.sL = float(strength) / 100.0f;
    s.sU = strength <= 100 ? float(strength) / 100.0f : float(strength >> 1) / 100.0f;
    s.K = std::min(std::max(knee, 1), n - 2);
    return s;
}

float notBelowZero(float w)
{
    return w > 0.0f ? w : 0.0f; // also turns a value that is not a number into 0
}

// Curve A below the effective knee, copied to `lower` (curve B or cor11's line).
void lowerSegment(const Segments& s, int identity, float* curveA, float* lower)
{
    for (int i = 0; i < s.K; ++i) {
        float level = float(i);
        if (!identity) {
            const float u = float(i) / s.M;
            const float p = float(std::pow(10.0, double(u / s.k)));
            const float w = u + s.sL * (s.k * (p - 1.0f) / 9.0f - u);
            level = notBelowZero(w) * s.M;
        }
        curveA[i] = level;
        lower[i] = level;
    }
}

// Curve A from the effective knee to the top: k + m * log10(1 + 9 (e - k) / m) at strength 100.
void upperSegment(const Segments& s, float* curveA, int n)
{
    const float top = float(n) - 1.0f;
    for (int i = s.K; i < n; ++i) {
        const float e = float(i) / top;
        const double argument = 10.0 - 9.0 * (1.0 - double(e)) / double(s.m);
        const float logarithm = float(std::log(argument));
        const float w = e + s.sU * (s.q * logarithm + s.k - e);
        curveA[i] = notBelowZero(w) * s.M;
    }
}

// Above strength 100 the upper segment is applied a second time through itself. The level read
// is limited to the table: strengths far above 100 lift levels past the top.
void applyUpperTwice(const Segments& s, int strength, float* curveA, int n)
{
    if (strength <= 100 || s.K >= n)
        return;
    for (int j = 0; j < n - s.K; ++j) {
        const int at = std::clamp(truncToInt(curveA[s.K + j]), 0, n - 1);
        curveA[s.K + j] = curveA[at];
    }
}

void toMultipliers(float* table, int n)
{
    table[0] = 1.0f;
    for (int i = 1; i < n; ++i)
        table[i] = table[i] / float(i);
}

void fillOnes(float* curveA, float* curveB, int n)
{
    for (int i = 0; i < n; ++i)
        curveA[i] = curveB[i] = 1.0f;
}

} // namespace

void s_vfsp_dual_cor5_univ_1a(float* curveA, float* curveB, int knee, int identity, int strength,
                              float waveFactor, int n)
{
    if (n < 2) {
        fillOnes(curveA, curveB, n);
        return;
    }
    const Segments s = segmentsFor(knee, strength, n);
    lowerSegment(s, identity, curveA, curveB);
    upperSegment(s, curveA, n);

    const int count = n - s.K;
    const int quarter = s.K + count / 4;
    const float amplitude = (curveA[quarter] - float(quarter)) * waveFactor;
    for (int j = 0; j < count; ++j) {
        const float angle = 2.0f * float(j) * kPi / float(count);
        curveB[s.K + j] = float(s.K + j) + std::sin(angle) * amplitude;
    }

    applyUpperTwice(s, strength, curveA, n);
    toMultipliers(curveA, n);
    toMultipliers(curveB, n);
}

void s_vfsp_dual_cor11_univ_1a(float* curveA, float* curveB, int knee, int identity, int strength,
                               float blend, int step, float slope, int n)
{
    if (n < 2) {
        fillOnes(curveA, curveB, n);
        return;
    }
    const Segments s = segmentsFor(knee, strength, n);
    // Curve B holds the line T until the blend: each entry of B depends on T and A at its level
    // alone, so the line needs no table of its own.
    float* line = curveB;
    lowerSegment(s, identity, curveA, line);
    upperSegment(s, curveA, n);
    applyUpperTwice(s, strength, curveA, n);

    const long long lineStart = static_cast<long long>(knee)
        + (static_cast<long long>(n) - knee - 1) / std::max(step, 1);
    const int K2 = int(std::clamp<long long>(lineStart, 0, n));
    for (int i = s.K; i < K2; ++i)
        line[i] = float(i);
    const float lineSlope = (1.0f - slope) * blend + slope;
    for (int j = 0; j < n - K2; ++j)
        line[K2 + j] = float(j) * lineSlope + float(K2);
    for (int i = 0; i < n; ++i)
        curveB[i] = blend * curveA[i] + (1.0f - blend) * line[i];

    toMultipliers(curveA, n);
    toMultipliers(curveB, n);
}

void s_vfsp_dual_cor20_univ_1a(float* curveA, float* curveB, int knee, int strength, float mix,
                               int n)
{
    if (n < 1)
        return;
    const float sA = float(std::min(strength, 150)) / 150.0f;
    const float y = 1.0f - mix;
    const float M = float(n - 1);
    const float k = float(knee) / M;
    const float m = 1.0f - k;
    const float levels = float(n);
    for (int i = std::max(knee, 0); i < n; ++i) {
        const float h = float(i) / M;
        const float v = (h - k) * (1.0f / m);
        const float log10v = float(std::log(1.0 + 9.0 * double(v)) / kLn10);
        const float Lu = m * log10v + k;
        const float power = float(std::pow(10.0, double(v)));
        const float Eu = m * (power * kNinth - kNinth) + k;
        curveA[i] = ((Lu - h) * sA * 1.25f + h) * levels;
        curveB[i] = (h + (Eu - h) * y) * levels;
        // B slides from A at the dark end to the exponential curve at the bright end.
        curveB[i] = (h * curveB[i] / levels + (1.0f - h) * curveA[i] / levels) * levels;
    }
    for (int i = 0; i < std::min(knee, n); ++i)
        curveA[i] = curveB[i] = levels * (float(i) / M);
    toMultipliers(curveA, n);
    toMultipliers(curveB, n);
}
