// Timing of the JPEG (quality 90) and PNG codecs on a 24-megapixel photo-like picture: encode
// into memory and decode from memory, through the format dispatch as the programs use it.
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/picture/CPicture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kWidth = 6000;
constexpr std::int32_t kHeight = 4000;

// Smooth gradients with a little noise: compresses like a photograph, neither trivially (flat
// colour) nor not at all (pure noise).
std::unique_ptr<CPicture> makePhoto()
{
    // Seeded with a constant, so each run builds the same pixels and timings stay comparable.
    auto picture = std::make_unique<CPicture>(std::uint32_t(kWidth), std::uint32_t(kHeight), 24, 0);
    picture->info.nQuality = 90;
    std::uint32_t state = 2024;
    for (std::int32_t y = 0; y < kHeight; ++y) {
        // Rows are stepped by dwEffWidth rather than 3 * kWidth, so any padding at the end of a
        // row is skipped.
        std::uint8_t* row = picture->GetBits(0) + std::size_t(y) * picture->info.dwEffWidth;
        for (std::int32_t x = 0; x < kWidth; ++x) {
            // The unsigned product wraps modulo 2^32, which the generator relies on; the top three
            // bits of the state then give noise from 0 to 7.
            state = state * 1103515245u + 12345u;
            const int noise = int(state >> 29);
            // Stays within a byte: 128 - 100 + 0 = 28 at the lowest, 128 + 100 + 7 = 235 at the
            // highest.
            row[3 * x] = std::uint8_t(128 + 100 * std::sin(x * 0.003) + noise);
            row[3 * x + 1] = std::uint8_t((x + y) / 40 + noise);
            row[3 * x + 2] = std::uint8_t(128 + 90 * std::cos(y * 0.004) + noise);
        }
    }
    return picture;
}

CPicture& photo()
{
    // Built on the first call and then shared by the encode and decode benchmarks.
    static std::unique_ptr<CPicture> picture = makePhoto();
    return *picture;
}

// Copies the encoder's malloc-style buffer into a vector and frees it; a failed encode gives an
// empty vector.
std::vector<std::uint8_t> encoded(std::uint32_t type)
{
    std::uint8_t* buffer = nullptr;
    std::int32_t size = 0;
    std::vector<std::uint8_t> bytes;
    if (photo().Encode(buffer, size, type))
        bytes.assign(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

void encode(benchmark::State& state, std::uint32_t type)
{
    // Fetched before the loop so that building the picture is not timed.
    CPicture& source = photo();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        std::uint8_t* buffer = nullptr;
        std::int32_t size = 0;
        if (!source.Encode(buffer, size, type))
            state.SkipWithError(source.info.szLastError);
        bytes = size;
        // Freed on every pass, as the next one starts from a null pointer and would leak this
        // buffer.
        std::free(buffer);
    }
    state.counters["MB_out"] = double(bytes) / 1e6;
    // Each pass counts 24 megapixels: 5 passes in 2 s would report 24 * 5 / 2 = 60.
    state.counters["Mpix/s"] = benchmark::Counter(double(kWidth) * kHeight / 1e6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void decode(benchmark::State& state, std::uint32_t type)
{
    // The input is encoded once, outside the timed loop, with the same type the decoder is given.
    std::vector<std::uint8_t> bytes = encoded(type);
    for (auto _ : state) {
        // A fresh picture each pass, so its allocation and release are part of the decode time.
        CPicture image;
        if (!image.Decode(bytes.data(), std::uint32_t(bytes.size()), type))
            state.SkipWithError(image.info.szLastError);
        benchmark::DoNotOptimize(image.GetBits());
    }
    state.counters["MB_in"] = double(bytes.size()) / 1e6;
    state.counters["Mpix/s"] = benchmark::Counter(double(kWidth) * kHeight / 1e6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void jpegEncode(benchmark::State& state)
{
    encode(state, 3);
}
void jpegDecode(benchmark::State& state)
{
    decode(state, 3);
}
void pngEncode(benchmark::State& state)
{
    encode(state, 4);
}
void pngDecode(benchmark::State& state)
{
    decode(state, 4);
}

} // namespace

// Fixed counts replace the library's own search for an iteration count.
BENCHMARK(jpegEncode)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(jpegDecode)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(pngEncode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(pngDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
