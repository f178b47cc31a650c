// The correction passes of the photo editor's path. Levels, tone and hand-over depend on a
// pixel's own samples only, so they are tables over 8-bit levels (the same integer and
// single-precision steps, made once per call). Without local contrast and sharpening, and when
// every sample of the caller's image has an address of its own, levels, tone, hand-over and skin
// tone run pixel by pixel in bands on the engine's threads: the hand-over reads back exactly the
// levels output just written. Otherwise the passes go through a luminance plane, each over the
// whole image before the next: levels (writing the channels), tone (blended by local contrast),
// sharpening, hand-over and skin tone; those that touch the caller's channels run on the calling
// thread when its samples share addresses.
#include "editor/engine/PassSequence.h"

#include "editor/engine/BiasCurves.h"
#include "editor/engine/DcfCorrection.h"
#include "editor/engine/DualCurves.h"
#include "editor/engine/EngineMath.h"
#include "editor/engine/EngineThreads.h"
#include "editor/engine/LocalContrast.h"
#include "editor/engine/SampleLayout.h"
#include "editor/engine/Sharpening.h"
#include "editor/engine/SkinTone.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

namespace detail = correctionengine::detail;
using detail::clampToByte;
using detail::truncToInt;

using detail::kLevels;
// Rows corrected between a levels step and its hand-over when bands are independent: their
// luminance stays in the cache.
constexpr int kChunkRows = 16;

// The working values of step 1, blended by the tint strength between item 0 and item k.
struct WorkingValues {
    int item;
    int blackPoint; // N
    int white;      // V
    int strength;   // s
};

int blend(int atZero, int atItem, float tintStrength)
{
    const float a = float(atZero), b = float(atItem);
    return truncToInt(a + (b - a) * tintStrength);
}

// What the levels, tone and hand-over steps need, as tables over 8-bit levels.
struct PixelTables {
    int blackLevel;    // S
    int blackPoint;    // N
    std::int64_t gain; // G, thousandths
    bool castRemoval;
    std::array<std::array<std::int64_t, kLevels>, 3> cast; // v_c before the pull, red green blue
    std::array<std::uint8_t, kLevels> plain;  // o of a blob sample without cast removal
    std::array<std::uint8_t, kLevels> output; // o of a cast-removed value 0 to 255
    std::array<float, kLevels> tone;          // luminance after the contrast curve
    // The hand-over of a sample (second index) of a pixel whose largest sample is the first
    // index, the pixel's luminance being tone[largest].
    std::array<std::array<std::uint8_t, kLevels>, kLevels> handed;

    int outputOf(std::int64_t v) const
    {
        if (v >= 0 && v < kLevels)
            return output[std::size_t(v)];
        return clampToByte(gain * (v - blackPoint) / 1000);
    }
};

// A sample scaled by the pixel's new luminance / its largest sample; 0 when either is 0.
int handOverSample(int sample, int largest, float luminance)
{
    if (luminance == 0.0f || largest == 0)
        return 0;
    const float f = luminance / float(largest);
    return clampToByte(truncToInt(float(sample) * f));
}

// The levels gain: 255 / (V - N) in thousandths, the quotient kept in single precision. A white
// level not above the black point (a uniform picture) gets the identity gain.
std::int64_t levelsGain(int white, int blackPoint)
{
    const std::int64_t range = std::int64_t(white) - blackPoint;
    if (range <= 0)
        return 1000;
    return truncToInt(255.0f / float(range) * 1000.0f);
}

void fillTables(PixelTables& t, const PCIMAGEPARAM& param, const WorkingValues& w, bool castRemoval,
                int tintType, float tintStrength, const float* curveA)
{
    t.blackLevel = param.blackLevel;
    t.blackPoint = w.blackPoint;
    t.gain = levelsGain(w.white, w.blackPoint);
    t.castRemoval = castRemoval;
    for (int b = 0; b < kLevels; ++b) {
        t.plain[std::size_t(b)] = std::uint8_t(
            clampToByte(t.gain * (std::int64_t(b) - t.blackLevel - t.blackPoint) / 1000));
        t.output[std::size_t(b)] = std::uint8_t(clampToByte(t.gain * (b - t.blackPoint) / 1000));
        const float luminance = float(b) * curveA[b];
        t.tone[std::size_t(b)] = luminance > 0.0f ? std::min(luminance, 255.0f) : 0.0f;
    }
    for (int largest = 0; largest < kLevels; ++largest)
        for (int sample = 0; sample < kLevels; ++sample)
            t.handed[std::size_t(largest)][std::size_t(sample)] = std::uint8_t(
                handOverSample(sample, largest, t.tone[std::size_t(largest)]));
    if (!castRemoval)
        return;
    // The cast gains moved from 1 towards the analysis' gains by the tint strength, balanced
    // around their middle.
    float x[3];
    for (int c = 0; c < 3; ++c)
        x[c] = (param.tintGain[tintType][c] - 1.0f) * tintStrength + 1.0f;
    const float mid = (std::max({x[0], x[1], x[2]}) + std::min({x[0], x[1], x[2]})) * 0.5f;
    for (int c = 0; c < 3; ++c) {
        const std::int64_t factor = truncToInt(x[c] / mid * 1000.0f);
        for (int b = 0; b < kLevels; ++b)
            t.cast[std::size_t(c)][std::size_t(b)] = factor * (b - t.blackLevel) / 1000;
    }
}

// The caller's channels as the passes address them.
struct Target {
    unsigned char* channel[3]; // red, green, blue
    std::ptrdiff_t rowStep;
    std::ptrdiff_t pixelStep;
};

struct Source {
    const unsigned char* data;
    std::size_t rowBytes;
    int width;
};

// The levels output of a pixel from its blob samples (red, green, blue).
void levelsOf(const PixelTables& t, const int samples[3], int o[3])
{
    if (!t.castRemoval) {
        for (int c = 0; c < 3; ++c)
            o[c] = t.plain[std::size_t(samples[c])];
        return;
    }
    std::int64_t v[3];
    for (int c = 0; c < 3; ++c)
        v[c] = t.cast[std::size_t(c)][std::size_t(samples[c])];
    detail::pullTogether(v);
    for (int c = 0; c < 3; ++c)
        o[c] = t.outputOf(std::min<std::int64_t>(v[c], 255));
}

// Levels, tone, hand-over and skin tone (when given) pixel by pixel, for rows [firstRow,
// endRow) of an image whose samples do not share addresses.
void correctRows(const PixelTables& t, const correctionengine::SkinTone8* skin, const Source& src,
                 const Target& dst, int firstRow, int endRow)
{
    for (int y = firstRow; y < endRow; ++y) {
        const unsigned char* p = src.data + std::size_t(y) * src.rowBytes;
        const std::ptrdiff_t row = y * dst.rowStep;
        for (int x = 0; x < src.width; ++x, p += 3) {
            const int samples[3] = {p[2], p[1], p[0]};
            int o[3];
            levelsOf(t, samples, o);
            const auto& handed = t.handed[std::size_t(std::max({o[0], o[1], o[2]}))];
            int h[3] = {handed[std::size_t(o[0])], handed[std::size_t(o[1])],
                        handed[std::size_t(o[2])]};
            if (skin)
                skin->apply(h[0], h[1], h[2]);
            const std::ptrdiff_t at = row + x * dst.pixelStep;
            for (int c = 0; c < 3; ++c)
                dst.channel[c][at] = static_cast<unsigned char>(h[c]);
        }
    }
}

// The levels output of rows [firstRow, endRow) to the caller's channels, and to the luminance
// plane their largest sample, through the tone table when `toned` (otherwise as it is, for the
// tone blended by local contrast).
void levelsRows(const PixelTables& t, const Source& src, const Target& dst, float* luminance,
                bool toned, int firstRow, int endRow)
{
    for (int y = firstRow; y < endRow; ++y) {
        const unsigned char* p = src.data + std::size_t(y) * src.rowBytes;
        const std::ptrdiff_t row = y * dst.rowStep;
        float* lum = luminance + std::size_t(y) * std::size_t(src.width);
        for (int x = 0; x < src.width; ++x, p += 3) {
            const int samples[3] = {p[2], p[1], p[0]};
            int o[3];
            levelsOf(t, samples, o);
            const std::ptrdiff_t at = row + x * dst.pixelStep;
            for (int c = 0; c < 3; ++c)
                dst.channel[c][at] = static_cast<unsigned char>(o[c]);
            const int largest = std::max({o[0], o[1], o[2]});
            lum[x] = toned ? t.tone[std::size_t(largest)] : float(largest);
        }
    }
}

// The luminance plane of rows [firstRow, endRow) read back from the levels output in the
// caller's channels: the largest sample of each pixel.
void largestRows(const Target& dst, float* luminance, int width, int firstRow, int endRow)
{
    for (int y = firstRow; y < endRow; ++y) {
        const std::ptrdiff_t row = y * dst.rowStep;
        float* lum = luminance + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            const std::ptrdiff_t at = row + x * dst.pixelStep;
            lum[x] = float(std::max({dst.channel[0][at], dst.channel[1][at], dst.channel[2][at]}));
        }
    }
}

// The tone blended per pixel between curve A (weight t, high local contrast) and curve B.
struct BlendedTone {
    const float* curveA;
    const float* curveB;
    const float* map;
    correctionengine::ContrastWeight weight;
    float scale;
    int xOffset, yOffset, width, height;

    void rows(float* luminance, int firstRow, int endRow) const
    {
        // Scale 1 without offsets reads the map value itself, which is what the lookup gives.
        const bool direct = scale == 1.0f && xOffset == 0 && yOffset == 0 && map;
        for (int y = firstRow; y < endRow; ++y) {
            const std::size_t row = std::size_t(y) * std::size_t(width);
            for (int x = 0; x < width; ++x) {
                const float r = direct ? map[row + std::size_t(x)]
                                       : GetContrastRatio(const_cast<float*>(map), scale, width,
                                                          height, xOffset, yOffset, x, y);
                const float t = weight(r);
                const float u = 1.0f - t;
                float& l = luminance[row + std::size_t(x)];
                const std::size_t i = std::size_t(detail::truncToInt(l));
                const float v = (t * curveA[i] + u * curveB[i]) * l;
                l = v > 0.0f ? std::min(v, 255.0f) : 0.0f;
            }
        }
    }
};

// The hand-over of rows [firstRow, endRow): each pixel's samples scaled by its luminance over
// their largest, then skin tone when given.
void handOverRows(const Target& dst, const float* luminance, int width,
                  const correctionengine::SkinTone8* skin, int firstRow, int endRow)
{
    for (int y = firstRow; y < endRow; ++y) {
        const std::ptrdiff_t row = y * dst.rowStep;
        const float* lum = luminance + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            const std::ptrdiff_t at = row + x * dst.pixelStep;
            const int c[3] = {dst.channel[0][at], dst.channel[1][at], dst.channel[2][at]};
            const int largest = std::max({c[0], c[1], c[2]});
            int h[3] = {0, 0, 0};
            if (lum[x] != 0.0f && largest != 0) {
                // The luminance lies in 0 to 255 and the largest sample is at least 1, so every
                // product is a finite number below 65026 and truncates as a plain conversion.
                const float f = lum[x] / float(largest);
                for (int k = 0; k < 3; ++k)
                    h[k] = std::min(static_cast<int>(float(c[k]) * f), 255);
            }
            if (skin)
                skin->apply(h[0], h[1], h[2]);
            for (int k = 0; k < 3; ++k)
                dst.channel[k][at] = static_cast<unsigned char>(h[k]);
        }
    }
}

// True when every sample of the image lies at an address of its own: only then can rows be
// corrected in any order or at the same time.
bool samplesDisjoint(const ZovezarirIvoduImageTransfer& image)
{
    return detail::samplesDisjoint(image.red, image.green, image.blue, image.width, image.height,
                                   image.bytesPerPixel, image.bytesPerRow, 1);
}

bool readableBlob(const void* blob, const ZovezarirIvoduImageTransfer& image, Source& out)
{
    if (!blob)
        return false;
    const auto* b = static_cast<const ZOVEZARIRIVODUIMAGEBLOB*>(blob);
    if (b->format != 0 || !b->data || b->width != image.width || b->height != image.height
        || b->bytesPerRow < 3 * std::int64_t(b->width))
        return false;
    out = {b->data, std::size_t(b->bytesPerRow), b->width};
    return true;
}

// The colour transform that ends a correction: DCF (with light diffusion after it on that
// switch) or light diffusion alone.
void lastPass(const ZovezarirIvoduImageTransfer& image, int dcf, DCFMODE dcfMode,
              int lightDiffusion)
{
    if (dcf)
        DCF_correction8(dcfMode, lightDiffusion, image.red, image.green, image.blue, image.width,
                        image.height, image.bytesPerPixel, image.bytesPerRow);
    else if (lightDiffusion)
        LightDiffusion8(image.red, image.green, image.blue, image.width, image.height,
                        image.bytesPerPixel, image.bytesPerRow);
}

} // namespace

int ApplyImageBlobParamOrig(ZovezarirIvoduImageTransfer* image, void* blob, void* param,
                            int xOffset, int yOffset, float contrastScale, float sharpenFactor,
                            int tintRemoval, int tintType, float tintStrength, int blackPoint,
                            int percentile, int knee, int autoStrength, int aggressiveness,
                            int strengthLimit, int* strength, int localContrast,
                            float curveParameter, int sharpen, float sharpenAmount, int skinTone,
                            SKINTONEVERSION, float skinToneStrength, int dcf, DCFMODE dcfMode,
                            int lightDiffusion, int curveSelector, BIASCURVE biasCurve,
                            float biasStrength, ZovezarirIvoduProgress, void*)
{
    Source src{};
    if (!image || !param || !strength || !image->red || !image->green || !image->blue
        || !readableBlob(blob, *image, src) || tintType < 0 || tintType > 3 || aggressiveness < 0
        || aggressiveness > 2 || percentile < 0 || percentile > 49)
        return 0;
    auto& record = *static_cast<PCIMAGEPARAM*>(param);

    try {
        WorkingValues w{};
        w.item = tintRemoval ? tintType + 1 : 0;
        w.blackPoint = blackPoint ? blend(record.clipLevel[0][percentile],
                                          record.clipLevel[w.item][percentile], tintStrength)
                                  : 0;
        w.white = blend(record.whiteLevel[0], record.whiteLevel[w.item], tintStrength);

        const int width = src.width, height = image->height;
        const bool disjoint = samplesDisjoint(*image);
        const bool contrast = localContrast != 0;
        const bool buildMap = contrast && !record.contrastReady;
        const bool throughPlane = contrast || sharpen || !disjoint || biasCurve != 0;
        // Everything is allocated before the first sample or the strength changes.
        std::unique_ptr<float[]> luminance;
        if (throughPlane)
            luminance = std::make_unique_for_overwrite<float[]>(std::size_t(width)
                                                                * std::size_t(height));
        std::unique_ptr<correctionengine::ContrastMapBuilder> mapBuilder;
        // With disjoint samples the channels hold the levels output exactly, so the map's detail
        // may go over the luminance plane, which is then read back from them.
        if (buildMap)
            mapBuilder = std::make_unique<correctionengine::ContrastMapBuilder>(width, height,
                                                                                disjoint);
        const auto tables = std::make_unique<PixelTables>();
        std::unique_ptr<correctionengine::SkinTone8> skin;
        if (skinTone)
            skin = std::make_unique<correctionengine::SkinTone8>(skinToneStrength);

        if (autoStrength) {
            w.strength = std::min(blend(record.autoStrength[aggressiveness][0],
                                        record.autoStrength[aggressiveness][w.item], tintStrength),
                                  strengthLimit);
            *strength = w.strength;
        } else {
            w.strength = *strength;
        }

        std::array<float, kLevels> curveA{}, curveB{};
        if (curveSelector == 18)
            s_vfsp_dual_cor20_univ_1a(curveA.data(), curveB.data(), knee, w.strength,
                                      curveParameter, kLevels);
        else
            s_vfsp_dual_cor5_univ_1a(curveA.data(), curveB.data(), knee, 1, w.strength,
                                     curveParameter, kLevels);

        const bool castRemoval = tintRemoval && record.tintFound[tintType];
        fillTables(*tables, record, w, castRemoval, tintType, tintStrength, curveA.data());

        const Target dst{
            {image->red, image->green, image->blue}, image->bytesPerRow, image->bytesPerPixel};
        // Passes that write the caller's channels share rows over threads only when its samples
        // are disjoint; the others touch the engine's own plane.
        const int channelBands = disjoint ? detail::bandsFor(height, std::size_t(width) * 3) : 1;
        if (!throughPlane) {
            detail::forBands(height, channelBands, [&](int, int firstRow, int endRow) {
                correctRows(*tables, skin.get(), src, dst, firstRow, endRow);
            });
            lastPass(*image, dcf, dcfMode, lightDiffusion);
            return 1;
        }

        float* lum = luminance.get();
        detail::forBands(height, channelBands, [&](int, int firstRow, int endRow) {
            levelsRows(*tables, src, dst, lum, !contrast, firstRow, endRow);
        });
        if (contrast) {
            if (buildMap) {
                correctionengine::ContrastMap built = disjoint ? mapBuilder->buildOver(lum)
                                                               : mapBuilder->build(lum);
                if (disjoint)
                    detail::forBands(height, channelBands, [&](int, int firstRow, int endRow) {
                        largestRows(dst, lum, width, firstRow, endRow);
                    });
                // The record owns its map: one it held without a valid cache goes.
                std::unique_ptr<float[]> stale(record.contrastMap);
                record.contrastMap = built.map.release();
                record.contrastLow = built.low;
                record.contrastHigh = built.high;
                record.contrastReady = 1;
            }
            const BlendedTone tone{
                curveA.data(),
                curveB.data(),
                record.contrastMap,
                correctionengine::ContrastWeight(record.contrastLow, record.contrastHigh),
                contrastScale,
                xOffset,
                yOffset,
                width,
                height};
            detail::forBands(
                height, detail::bandsFor(height, std::size_t(width)),
                [&](int, int firstRow, int endRow) { tone.rows(lum, firstRow, endRow); });
        }
        if (sharpen)
            Sharpen8S(lum, width, height, sharpenFactor * sharpenAmount);
        // Skin tone rides along with the hand-over of each pixel when rows are independent.
        const correctionengine::SkinTone8* skinAlong = disjoint ? skin.get() : nullptr;
        if (biasCurve != 0) {
            skinAlong = nullptr;
            Bias8S(image->red, image->green, image->blue, lum, width, height, image->bytesPerPixel,
                   image->bytesPerRow, biasCurve, biasStrength);
        } else {
            detail::forBands(height, channelBands, [&](int, int firstRow, int endRow) {
                handOverRows(dst, lum, width, skinAlong, firstRow, endRow);
            });
        }
        if (skin && !skinAlong)
            sdf_modi_skin_ia8(image->red, image->green, image->blue, height, width,
                              image->bytesPerPixel, image->bytesPerRow, skinToneStrength);
        lastPass(*image, dcf, dcfMode, lightDiffusion);
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
