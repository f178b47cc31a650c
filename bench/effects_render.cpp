// Timings of the effect renderers on one 3000 x 2000 object at export size: inner and outer
// glow, rotation (picture and text), blur and sharpen, skew and perspective, and the alpha mask
// and shadow renderers.
#include "BenchShape.h"
#include "effects/records/CAlphaData.h"
#include "effects/records/CBlurSharpData.h"
#include "effects/records/CGlowData.h"
#include "effects/records/CRotationData.h"
#include "effects/records/CShadowData.h"
#include "effects/records/CSkewPerspective.h"
#include "effects/services/IPaintObjectHost.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr long kWidth = 3000;
constexpr long kHeight = 2000;

using namespace EffectProperty;

const QUBMacCMBitmap& picture()
{
    static const auto shared = bench::makeEffectPicture(kWidth, kHeight);
    return *shared;
}

// Glow size on the panel's 0..250 scale, spread 50: a glow a fifth of the smaller side wide.
void BM_InnerGlow(benchmark::State& state)
{
    const QUBMacCMBitmap& source = picture(); // made outside the timing
    const auto object = bench::benchShape(source);
    CGlowData glow;
    glow.setProperty(InnerGlowSize, int(state.range(0)));
    glow.setProperty(InnerGlowSpread, 50);
    for (auto _ : state) {
        glow.applyGlow(&source, object, int(kHeight), int(kWidth), 1); // renders the inner glow
        benchmark::DoNotOptimize(glow.getInnerGlowOutputBitmap());
    }
}
BENCHMARK(BM_InnerGlow)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_OuterGlow(benchmark::State& state)
{
    const QUBMacCMBitmap& source = picture(); // made outside the timing
    const auto object = bench::benchShape(source);
    CGlowData glow;
    glow.setProperty(OuterGlowSize, int(state.range(0)));
    glow.setProperty(OuterGlowSpread, 50);
    for (auto _ : state) {
        glow.applyGlow(&source, object, int(kHeight), int(kWidth), 1); // renders the outer glow
        benchmark::DoNotOptimize(glow.outerGlow().getOutputBitmap());
    }
}
BENCHMARK(BM_OuterGlow)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_Rotation(benchmark::State& state)
{
    const QUBMacCMBitmap& source = picture(); // made outside the timing
    CRotationData record;
    record.setProperty(RotationAngle, int(state.range(0)));
    platform::Rect position;
    for (auto _ : state) {
        auto turned = record.applyRotation(&source, &position, {0, 0, kWidth, kHeight});
        benchmark::DoNotOptimize(turned.get());
    }
}
BENCHMARK(BM_Rotation)->Arg(30)->Arg(90)->Unit(benchmark::kMillisecond);

void BM_RotationForText(benchmark::State& state)
{
    const QUBMacCMBitmap& source = picture(); // made outside the timing
    CRotationData record;
    record.setProperty(RotationAngle, 30);
    platform::Rect position;
    for (auto _ : state) {
        state.PauseTiming();
        auto text = std::make_unique<QUBMacCMBitmap>(source);
        state.ResumeTiming();
        record.applyRotationForText(text, &position, {0, 0, kWidth, kHeight});
        benchmark::DoNotOptimize(text.get());
    }
}
BENCHMARK(BM_RotationForText)->Unit(benchmark::kMillisecond);

// Strength -5 blurs at radius 15 for export.
void BM_Blur(benchmark::State& state)
{
    const QUBMacCMBitmap& source = picture(); // made outside the timing
    CBlurSharpData record;
    record.setProperty(BlurSharpAmount, -5);
    auto work = std::make_unique<QUBMacCMBitmap>(source);
    for (auto _ : state) {
        record.applyBlurSharp(work, true);
        benchmark::DoNotOptimize(work->bitmapData());
    }
}
BENCHMARK(BM_Blur)->Unit(benchmark::kMillisecond);

void BM_Sharpen(benchmark::State& state)
{
    const QUBMacCMBitmap& source = picture(); // made outside the timing
    CBlurSharpData record;
    record.setProperty(BlurSharpAmount, 50);
    for (auto _ : state) {
        auto sharpened = record.applySharp(source, true);
        benchmark::DoNotOptimize(sharpened.get());
    }
}
BENCHMARK(BM_Sharpen)->Unit(benchmark::kMillisecond);

void BM_SkewPerspective(benchmark::State& state)
{
    const QUBMacCMBitmap& source = picture(); // made outside the timing
    CSkewPerspective record;
    record.setDeltaX(30);
    record.setDeltaY(10);
    const platform::Rect position(0, 0, kWidth, kHeight);
    platform::Rect base = position;
    std::optional<platform::BezierPath> outline;
    for (auto _ : state) {
        auto mapped = record.applySkewPerspective(&source, &position, &base, &outline, false, true);
        benchmark::DoNotOptimize(mapped.get());
    }
}
BENCHMARK(BM_SkewPerspective)->Unit(benchmark::kMillisecond);

void BM_AlphaSoftnessFeather(benchmark::State& state)
{
    const QUBMacCMBitmap& source = picture(); // made outside the timing
    CAlphaData record;
    record.setProperty(AlphaSoftness, 30);
    record.setProperty(AlphaFeather, 20);
    for (auto _ : state) {
        auto masked = record.processAlpha(&source, true);
        benchmark::DoNotOptimize(masked.get());
    }
}
BENCHMARK(BM_AlphaSoftnessFeather)->Unit(benchmark::kMillisecond);

void BM_Shadow(benchmark::State& state)
{
    const QUBMacCMBitmap& source = picture(); // made outside the timing
    CShadowData record;
    record.setProperty(ShadowDepth, 10);
    record.setProperty(ShadowSoftness, 50);
    for (auto _ : state) {
        record.applyShadow(&source, true, nullptr, 0);
        benchmark::DoNotOptimize(record.getShadowBitmap());
    }
}
BENCHMARK(BM_Shadow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
