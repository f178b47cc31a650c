// The entry and its driver: the argument checks, the fixed sequence blob - analysis - passes -
// release, and the small exports.
#include "editor/engine/Comprehensive.h"

#include "editor/engine/ImageAnalysis.h"
#include "editor/engine/ImageBlob.h"
#include "editor/engine/PassSequence.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr int kVersion = 0x05000001;

// The span in bytes from a channel's first sample to its last: (height - 1) * bytesPerRow +
// (width - 1) * bytesPerPixel, in size_t. False when a distance is negative or the span does not
// fit the address space.
bool extentFits(const ZovezarirIvoduImageTransfer& image)
{
    if (image.bytesPerRow < 0 || image.bytesPerPixel < 0)
        return false;
    std::size_t rows = 0, pixels = 0, extent = 0;
    if (__builtin_mul_overflow(std::size_t(image.height - 1), std::size_t(image.bytesPerRow), &rows)
        || __builtin_mul_overflow(std::size_t(image.width - 1), std::size_t(image.bytesPerPixel),
                                  &pixels)
        || __builtin_add_overflow(rows, pixels, &extent))
        return false;
    return extent <= std::size_t(PTRDIFF_MAX);
}

// The checks the entry makes before it touches anything.
bool acceptedImage(const ZovezarirIvoduImageTransfer* image)
{
    return image && image->format == 0 && image->width >= 2 && image->height >= 2 && image->red
        && image->green && image->blue && extentFits(*image);
}

struct ReleaseContrastMap {
    PCIMAGEPARAM& param;
    ~ReleaseContrastMap() { std::unique_ptr<float[]> map(param.contrastMap); }
};

} // namespace

int VFComprehensive3Combine(ZovezarirIvoduImageTransfer* image, int tintType, int tintRemoval, int,
                            float tintStrength, int blackPoint, int percentile, int,
                            int localContrast, CONTRASTMODE contrastMode, int, int, int,
                            int* strength, int autoStrength, int aggressiveness, int strengthLimit,
                            float, int knee, int, BIASCURVE biasCurve, float biasStrength,
                            float curveParameter, int sharpen, float sharpenAmount, float,
                            int skinTone, float skinToneStrength, int dcf, DCFMODE dcfMode,
                            int lightDiffusion)
{
    if (!acceptedImage(image) || !strength || tintType < 0 || tintType > 3 || aggressiveness < 0
        || aggressiveness > 2)
        return -1;

    const int clampedPercentile = std::clamp(percentile, 0, 49);
    const int curveSelector = contrastMode == 1 ? 18 : 2;

    std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)> blob(AllocImageBlob(image),
                                                                   FreeImageBlob);
    if (!blob)
        return -1;
    PCIMAGEPARAM param{};
    param.contrastReady = 0;
    param.contrastMap = nullptr;
    const ReleaseContrastMap releaseMap{param};
    if (!CalcImageBlobParamOrigCombine(blob.get(), &param, tintType))
        return -1;

    const int applied = ApplyImageBlobParamOrig(
        image, blob.get(), &param, 0, 0, 1.0f, 1.0f, tintRemoval, tintType, tintStrength,
        blackPoint, clampedPercentile, knee, autoStrength, aggressiveness, strengthLimit, strength,
        localContrast, curveParameter, sharpen, sharpenAmount, skinTone, SKINTONEVERSION_0,
        skinToneStrength, dcf, dcfMode, lightDiffusion, curveSelector, biasCurve, biasStrength,
        nullptr, nullptr);
    return applied ? 0 : -2;
}

float correctionengine::contrastCurveParameter(int contrastLevel)
{
    return float(double(float(contrastLevel)) / -100.0 + 1.0);
}

extern "C" int ZovezarirIvoduComprehensive(
    ZovezarirIvoduImageTransfer* image, int tintRemoval, int tintType, float tintStrength, int knee,
    int blackPoint, int percentile, int* strength, int localContrast, CONTRASTMODE contrastMode,
    int contrastLevel, BIASCURVE biasCurve, float biasStrength, int sharpen, float sharpenAmount,
    int autoStrength, int aggressiveness, int strengthLimit, int skinTone, float skinToneStrength,
    int, int, DCFMODE dcfMode)
{
    const float curveParameter = correctionengine::contrastCurveParameter(contrastLevel);
    try {
        // The DCF and light-diffusion passes never run through this entry, whatever the preset.
        return VFComprehensive3Combine(
            image, tintType, tintRemoval, 10, tintStrength, blackPoint, percentile, 1,
            localContrast, contrastMode, 20, 16, 1, strength, autoStrength, aggressiveness,
            strengthLimit, 1.0f, knee, 1, biasCurve, biasStrength, curveParameter, sharpen,
            sharpenAmount, 255.0f, skinTone, skinToneStrength, 0, dcfMode, 0);
    } catch (...) {
        // Every allocation comes before the first write to the image, so it is untouched.
        return -1;
    }
}

extern "C" int HelloWorld()
{
    return std::printf("Hello world\n");
}

int GetVersion()
{
    return kVersion;
}
