// Timings of the pixel routines: the recursive blur at small and large radii (its cost must not
// grow with the radius) and the boundary tracer on a large mask with many islands.
#include "effects/kernels/CBoundryMaker.h"
#include "effects/kernels/GBlur.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

std::vector<unsigned char> noise(std::size_t count)
{
    // The fixed seed repeats the same bytes in every run, so the radii are timed on equal input.
    std::mt19937 rng(42);
    std::vector<unsigned char> v(count);
    for (auto& b : v)
        b = static_cast<unsigned char>(rng());
    return v;
}

void BM_GBlur_RGBA(benchmark::State& state)
{
    const double radius = double(state.range(0));
    std::vector<unsigned char> pixels = noise(std::size_t(kWidth) * kHeight * 4);
    for (auto _ : state) {
        // The buffer is not refilled between passes: only the first one starts from the raw noise.
        // The stride is 16000 bytes, four per pixel.
        GBlur(pixels.data(), kWidth, kHeight, radius, radius, kWidth * 4, 4);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(pixels.size()));
}
BENCHMARK(BM_GBlur_RGBA)->Arg(3)->Arg(15)->Arg(50)->Unit(benchmark::kMillisecond);

// A 32-bit mask of squares of 3 to 9 pixels on a 12-pixel grid (some touching at corners or
// sides), with sparse single-pixel specks: over 100 000 islands.
std::vector<unsigned char> islandMask()
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(3, 9), offset(0, 3), speck(0, 199);
    std::vector<unsigned char> mask(std::size_t(kWidth) * kHeight * 4, 0);
    // Only the upper bounds need a check, as no caller passes a negative coordinate. The last
    // column starts at 3996 and a square may reach 4007, which would otherwise spill into the next
    // row. Just the first of a pixel's four bytes is set.
    auto set = [&](int x, int y) {
        if (x < kWidth && y < kHeight)
            mask[(std::size_t(y) * kWidth + x) * 4] = 255;
    };
    // An offset of at most 3 plus a side of at most 9 stays within the 12-pixel cell, so squares
    // can touch but never overlap. The grid has 334 x 250 cells, 83500 squares.
    for (int gy = 0; gy < kHeight; gy += 12)
        for (int gx = 0; gx < kWidth; gx += 12) {
            const int s = side(rng), ox = offset(rng), oy = offset(rng);
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x)
                    set(gx + ox + x, gy + oy + y);
        }
    // One pixel in 200 on average is hit, about 60000 in all, some of them inside squares already
    // set.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (speck(rng) == 0)
                set(x, y);
    return mask;
}

void BM_TraceMask(benchmark::State& state)
{
    const std::vector<unsigned char> mask = islandMask();
    // The bitmap is given a pointer into mask, so mask has to outlive it.
    const CBoundryMaker::Bitmap bitmap{mask.data(), kWidth, kHeight, 32, 0};
    int count = 0;
    for (auto _ : state) {
        CBoundryMaker tracer;
        _BoundSeg* segs = tracer.find_mask_boundary(&bitmap, 0, &count, 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(segs);
        // The caller frees the segments in each pass, so memory does not pile up, and the release
        // is part of the time.
        std::free(segs);
    }
    state.counters["segments"] = count;
}
BENCHMARK(BM_TraceMask)->Unit(benchmark::kMillisecond);

void BM_TraceAndSortMask(benchmark::State& state)
{
    const std::vector<unsigned char> mask = islandMask();
    const CBoundryMaker::Bitmap bitmap{mask.data(), kWidth, kHeight, 32, 0};
    int count = 0, groups = 0;
    for (auto _ : state) {
        CBoundryMaker tracer;
        _BoundSeg* segs = tracer.find_mask_boundary(&bitmap, 0, &count, 0, 0, kWidth, kHeight);
        // Sorting needs the count that the trace has just written. Its result is freed separately
        // from segs, so both arrays are released below.
        _BoundSeg* sorted = tracer.sort_boundary(segs, count, &groups);
        benchmark::DoNotOptimize(sorted);
        std::free(sorted);
        std::free(segs);
    }
    state.counters["segments"] = count;
    state.counters["groups"] = groups;
}
BENCHMARK(BM_TraceAndSortMask)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
