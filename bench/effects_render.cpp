// Timings of the effect renderers on one 3000 x 2000 object at export size: inner and outer
// glow, rotation (picture and text), blur and sharpen, skew and perspective, and the alpha mask
// and shadow renderers.
#include "CAlphaData.h"
#include "CBlurSharpData.h"
#include "CGlowData.h"
#include "CRotationData.h"
#include "CShadowData.h"
#include "CSkewPerspective.h"
#include "IPaintObjectHost.h"

#include "QUBMacCMBitmap.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr long kWidth = 3000;
constexpr long kHeight = 2000;

using namespace EffectProperty;

// An opaque photo-like picture (noise over a gradient), premultiplied RGBA.
std::unique_ptr<QUBMacCMBitmap> makePicture()
{
    auto picture = QUBMacCMBitmap::createBitmapImageRep(nullptr, kWidth, kHeight, 8, 4, true,
                                                        4 * kWidth, 32);
    std::mt19937 rng(42);
    for (long y = 0; y < kHeight; ++y) {
        std::uint8_t* px = picture->bitmapData() + y * picture->bytesPerRow();
        for (long x = 0; x < kWidth; ++x, px += 4) {
            px[0] = std::uint8_t(x * 255 / kWidth);
            px[1] = std::uint8_t(y * 255 / kHeight);
            px[2] = std::uint8_t(rng() & 0x3F);
            px[3] = 255;
        }
    }
    return picture;
}

const QUBMacCMBitmap& picture()
{
    static const auto shared = makePicture();
    return *shared;
}

// A rounded-rectangle shape object the size of the picture.
class BenchObject : public IPaintObjectHost {
public:
    PaintObjectKind objectKind() const override { return PaintObjectKind::Shape; }
    int getIntPropertyValue(unsigned id) const override { return id == Opacity ? 100 : 0; }
    QString getStringPropertyValue(unsigned) const override { return {}; }
    std::optional<platform::BezierPath> getPath() const override
    {
        return platform::BezierPath::withRoundedRect(platform::Rect(0, 0, kWidth, kHeight), 200,
                                                     200);
    }
    platform::Rect getBaseRect() const override { return {0, 0, kWidth, kHeight}; }
    platform::Rect getPosition() const override { return getBaseRect(); }
    platform::Rect getObjPaintRect() const override { return getBaseRect(); }
    const QUBMacCMBitmap* getBmpImage() const override { return &picture(); }
    int getImageBPP() const override { return 32; }
    int getBmpHeightB4Rotation() const override { return int(kHeight); }
    int getBmpWidthB4Rotation() const override { return int(kWidth); }
    bool getFlipObjectFlag() const override { return false; }
    PaintShapeKind getShapeKind() const override { return PaintShapeKind::RoundRect; }
    platform::Point getHandle(int) const override { return {}; }
    void calculatePathForText() override {}
    platform::BezierPath getTextPath() const override { return {}; }
    QString getPhotoFileName() const override { return {}; }
};

// Glow size on the panel's 0..250 scale, spread 50: a glow a fifth of the smaller side wide.
void BM_InnerGlow(benchmark::State& state)
{
    const QUBMacCMBitmap& source = picture(); // made outside the timing
    const BenchObject object;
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
    const BenchObject object;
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
