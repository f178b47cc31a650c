// Local contrast: how strong the fine detail around each pixel is compared with the rest of the
// picture. A normalised two-sided exponential smoothing (L1NormFilter) separates the detail of a
// brightness plane from its smooth base; the detail scaled by its own smoothed magnitude forms
// the contrast map, and a histogram of the map gives a low and a high bound that cut off 1 % of
// the pixels at each end. GetContrastRatio samples the map at a pixel; the contrast weight places
// the sample between the bounds (1: the first tone curve, 0: the second).
#pragma once

#include <cstdint>
#include <memory>

// Smooths a width x height plane (rows without gaps) in place: every row forward and backward,
// then every column down and up, each sweep a running sum decaying by `decay` per pixel, made an
// average by the norm table (norm[k] = 1 / (1 + decay + ... + decay^k), at least max(width,
// height) entries). The weights of every result sum to 1, borders included. A width or height
// of 1 skips that direction. Rows, and blocks of neighbouring columns, are shared out over the
// engine's threads with the same result for any count.
void L1NormFilter(float* plane, int width, int height, float* norm, float decay);

// The map value at column x, row y of a picture whose map is mapWidth x mapHeight, the position
// first moved by the offsets and divided by the scale, read bilinearly between the four
// neighbouring map values with positions beyond the map clamped to its edge. Scale 1 and offsets
// 0 give map[y][x] exactly. A null or empty map gives 0.
float GetContrastRatio(float* map, float scale, int mapWidth, int mapHeight, int offsetX,
                       int offsetY, int x, int y);

namespace correctionengine {

// The smoothing decay of a picture: e^(-1 / (0.5 k)) with k = 20 % of its longer side in whole
// pixels; 0 when k is 0 (the longer side below 5 pixels), which makes the smoothing change
// nothing.
float contrastDecay(int width, int height);

// Fills norm[0 .. n - 1] with 1 / (1 + decay + ... + decay^k), built incrementally (each power
// from the previous one, each sum from the previous sum). Nothing for n below 2: a plane of one
// pixel is never smoothed.
void buildNormTable(float* norm, int n, float decay);

// A contrast map and its bounds, as the parameter record keeps them.
struct ContrastMap {
    std::unique_ptr<float[]> map; // width x height values
    int low = 0;
    int high = 0;
};

// Builds the map of a brightness plane (width x height, values 0 to 255): detail D = P -
// smooth(P), map = max(8, smooth(|D|)) * D / 255, bounds from a 2551-bin histogram. Everything
// is allocated when the builder is made (which throws std::bad_alloc when memory runs out), so a
// caller can allocate before it writes anything and build later. A builder made with
// `detailOverPlane` keeps the detail in the caller's plane instead of a plane of its own (one
// picture's worth of memory less): buildOver then leaves the detail there.
class ContrastMapBuilder {
public:
    ContrastMapBuilder(int width, int height, bool detailOverPlane = false);
    // The map of `plane`; call one of them once (build for a builder with a detail plane of its
    // own, buildOver for one made with detailOverPlane).
    ContrastMap build(const float* plane);
    ContrastMap buildOver(float* plane);

private:
    ContrastMap make(const float* plane, float* detail);

    int width_;
    int height_;
    std::unique_ptr<float[]> map_;
    std::unique_ptr<float[]> detail_;
    std::unique_ptr<float[]> norm_;
    int bands_;                              // of the histogram count
    std::unique_ptr<std::int64_t[]> counts_; // one histogram per band
};

// The weight of curve A for a map sample r: (r - low) * (1 / (high - low)) limited to 0 .. 1.
// When high does not lie above low (a flat picture gives low -1 and high -3) every weight is 0,
// so curve B applies alone.
class ContrastWeight {
public:
    ContrastWeight(int low, int high);
    float operator()(float r) const
    {
        if (!spread_)
            return 0.0f;
        const float t = (r - low_) * inverse_;
        if (t > 1.0f)
            return 1.0f;
        return t > 0.0f ? t : 0.0f; // a sample that is no number weighs 0 too
    }

private:
    float low_;
    float inverse_;
    bool spread_;
};

namespace detail {

inline constexpr int kContrastBins = 2551;

// The histogram bin of a map value: 2550 from 1275 up, 0 from -1275 down, otherwise its truncated
// value + 1274 (so -1 to 1 all land in 1274 and bin 2549 stays empty).
int contrastBin(float v);

// The bounds of a histogram of kContrastBins counts with `tail` counts cut off at each end: the
// bin b where the sum from bin 0 first exceeds the tail gives low = b - 1275, the bin b' where the
// sum from the top first exceeds it gives high = b' - 1277.
void contrastBounds(const std::int64_t* histogram, std::int64_t tail, int& low, int& high);

} // namespace detail
} // namespace correctionengine
