// Timing of the image library's resampling (every mode, to a third and to a thumbnail of a
// 24-megapixel picture), its thumbnail on a canvas, and rotation by an odd angle.
#include "PictureLib/picture/CPicture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// A 24-bit picture with varied content (so no kernel profits from uniform input).
std::unique_ptr<CPicture> makePicture(std::int32_t width, std::int32_t height)
{
    auto picture = std::make_unique<CPicture>(std::uint32_t(width), std::uint32_t(height), 24, 0);
    std::uint32_t state = 12345;
    for (std::int32_t y = 0; y < height; ++y) {
        // Rows are stepped by the picture's own stride, not by width * 3, so padding at the end of
        // a row would not shift the next one.
        std::uint8_t* row = picture->GetBits(0) + std::size_t(y) * picture->info.dwEffWidth;
        for (std::int32_t x = 0; x < width * 3; ++x) {
            // Unsigned arithmetic wraps modulo 2^32, and the fixed seed gives the same picture on
            // every run.
            state = state * 1103515245u + 12345u;
            // A slow diagonal ramp plus noise of 0 to 15 from the top four bits: at x = 700, y = 0
            // the byte lies between 100 and 115. The cast wraps sums above 255.
            row[x] = std::uint8_t((x + y) / 7 + (state >> 28));
        }
    }
    return picture;
}

CPicture& twentyFourMegapixels()
{
    // Built on the first call and then shared by the later benchmarks, so none of them may change
    // it. Callers fetch it before their loop, which keeps the building out of the timing.
    static std::unique_ptr<CPicture> picture = makePicture(6000, 4000);
    return *picture;
}

CPicture& fourMegapixels()
{
    static std::unique_ptr<CPicture> picture = makePicture(2000, 2000);
    return *picture;
}

void resampleToThird(benchmark::State& state)
{
    CPicture& source = twentyFourMegapixels();
    const auto mode = std::int32_t(state.range(0));
    for (auto _ : state) {
        CPicture result;
        // The height is 4000 / 3 rounded down. The result is new in each pass, so its allocation
        // and release are timed too.
        source.Resample(2000, 1333, mode, &result);
        benchmark::DoNotOptimize(result.GetBits());
    }
}
BENCHMARK(resampleToThird)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void resampleToThumbnailSize(benchmark::State& state)
{
    CPicture& source = twentyFourMegapixels();
    const auto mode = std::int32_t(state.range(0));
    for (auto _ : state) {
        CPicture result;
        source.Resample(100, 67, mode, &result);
        benchmark::DoNotOptimize(result.GetBits());
    }
}
BENCHMARK(resampleToThumbnailSize)
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void thumbnailOnCanvas(benchmark::State& state)
{
    CPicture& source = twentyFourMegapixels();
    const tagRGBQUAD white{255, 255, 255, 0};
    for (auto _ : state) {
        CPicture result;
        source.Thumbnail(100, 100, white, &result);
        benchmark::DoNotOptimize(result.GetBits());
    }
}
BENCHMARK(thumbnailOnCanvas)->Unit(benchmark::kMillisecond);

void rotateSeventeenDegrees(benchmark::State& state)
{
    CPicture& source = fourMegapixels();
    for (auto _ : state) {
        CPicture result;
        // Seventeen degrees is no multiple of 90, so the turn cannot be done by merely swapping
        // rows and columns.
        source.Rotate(17.0f, &result);
        benchmark::DoNotOptimize(result.GetBits());
    }
}
BENCHMARK(rotateSeventeenDegrees)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
