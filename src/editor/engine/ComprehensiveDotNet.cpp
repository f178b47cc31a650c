// The family's one-call member: its own analysis of the caller's 8-bit picture, then the passes.
// Histograms are counted in integers per band, except the centre-weighted one, which adds its
// float weights in row order on the calling thread.
#include "editor/engine/ChannelCorrection.h"

#include "editor/engine/BiasCurves.h"
#include "editor/engine/BlobParam.h"
#include "editor/engine/ChannelSteps.h"
#include "editor/engine/DcfCorrection.h"
#include "editor/engine/DualCurves.h"
#include "editor/engine/LocalContrast.h"
#include "editor/engine/Sharpening.h"
#include "editor/engine/SkinTone.h"
#include "editor/engine/TintAnalysis.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

namespace detail = correctionengine::detail;
using detail::kLevels;
using detail::truncToInt;

// Corrects an 8-bit picture in place from measurements taken on the picture itself, in one run on
// the calling thread's own loops. The histograms are filled twice: first to find the black level
// and the stretch, then, after a clear, from the samples as colour cast removal leaves them. The
// second filling yields the black point, the white level and the automatic strength. Levels and
// tone curves then rewrite the channels, and the optional finishing passes follow. The order
// matters because each step reads samples that the step before has already changed.
struct DotNetHistograms {
    // Counts the samples of all three channels together, so a full count is three times the number
    // of pixels.
    std::vector<std::int64_t> channels = std::vector<std::int64_t>(kLevels, 0);
    // Indexed by the largest of a pixel's three samples, with one weight added per pixel.
    std::vector<float> weighted = std::vector<float>(kLevels, 0.0f);

    // Zeroes the levels but keeps both vectors at their size, so the second count needs no
    // allocation after samples have changed.
    void clear()
    {
        std::fill(channels.begin(), channels.end(), 0);
        std::fill(weighted.begin(), weighted.end(), 0.0f);
    }
    // Values are used as indexes without a check, so each must lie in 0 to kLevels - 1.
    void add(const int v[3], float weight)
    {
        for (int c = 0; c < 3; ++c)
            ++channels[std::size_t(v[c])];
        weighted[std::size_t(std::max({v[0], v[1], v[2]}))] += weight;
    }
};

} // namespace

int VFComprehensive3DotNet(ZovezarirIvoduImageTransfer* image, int tintType, int tintRemoval,
                           int surveyValue, float tintStrength, int blackPoint, int percentileLevel,
                           int whiteClip, int localContrast, CONTRASTMODE contrastMode,
                           int spanPercent, int amplitudeFloor2, int, int* strength,
                           int autoStrength, int aggressiveness, int strengthLimit, float, int knee,
                           int identity, BIASCURVE biasCurve, float biasStrength,
                           float curveParameter, int sharpen, float sharpenAmount, float range,
                           int skinTone, float skinToneStrength, int dcf, DCFMODE dcfMode,
                           int lightDiffusion)
{
    // The range tests are negated comparisons so that NaN is refused too. The strength pointer is
    // required even with automatic strength off, because it is then read. A picture of 2 x 1
    // pixels passes.
    if (!image || image->format != 0 || !image->red || !image->green || !image->blue
        || image->width < 1 || image->height < 1 || std::int64_t(image->width) * image->height < 2
        || !strength || tintType < 0 || tintType > 3 || aggressiveness < 0 || aggressiveness > 2
        || !(range >= 1.0f) || !(range <= 65280.0f))
        return -1;
    const int W = image->width, H = image->height;
    const std::size_t size = std::size_t(W) * std::size_t(H);
    const auto ch = detail::channelsOf<unsigned char>(*image);
    try {
        // Everything is allocated before the first sample changes.
        DotNetHistograms hist;
        std::vector<float> curveA(kLevels), curveB(kLevels);
        const std::vector<float> reference = detail::referenceCurve(kLevels, 12);
        // Left uninitialised; the black level loop writes every element before the map reads any.
        auto luminance = std::make_unique_for_overwrite<float[]>(size);
        std::unique_ptr<detail::ContrastPlanes> planes;
        // Stays null with local contrast off, which later makes the tone loop use curveA alone.
        if (localContrast)
            planes = std::make_unique<detail::ContrastPlanes>(W, H, spanPercent);

        // Black level, then the samples less it and the largest of each pixel.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (auto* channel : ch.channel)
                    ++hist.channels[channel[ch.at(x, y)]];
        // One black level serves all three channels, so subtracting it does not shift them against
        // each other.
        int black = kLevels;
        for (int i = 0; i < kLevels; ++i)
            if (hist.channels[std::size_t(i)]) {
                black = i;
                break;
            }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::ptrdiff_t at = ch.at(x, y);
                int v[3];
                for (int c = 0; c < 3; ++c) {
                    const int s = ch.channel[c][at];
                    v[c] = s < black ? 0 : s - black;
                    ch.channel[c][at] = static_cast<unsigned char>(v[c]);
                }
                const int m = std::max({v[0], v[1], v[2]});
                hist.weighted[std::size_t(m)] += detail::familyCentreWeight(x, y, W, H);
                // Kept from before cast removal and levels; the local-contrast map is built from
                // these values, not from the final channels.
                luminance[std::size_t(y) * std::size_t(W) + std::size_t(x)] = float(m);
            }
        // The highest level above 0 that carries weight. With top 204 the stretch is 255 / 204 =
        // 1.25.
        int top = 0;
        for (int i = kLevels - 1; i > 0; --i)
            if (hist.weighted[std::size_t(i)] != 0.0f) {
                top = i;
                break;
            }
        // Without a level above 0 there is nothing to stretch.
        const float stretch = top > 0 ? 255.0f / float(top) : 1.0f;

        // The colour cast, and the histograms of the samples as they then stand.
        hist.clear();
        std::int64_t factor[3] = {1000, 1000, 1000};
        bool cast = false;
        if (tintRemoval) {
            float scratch1 = 0.0f, scratch2 = 0.0f, gains[3] = {1.0f, 1.0f, 1.0f};
            cast = TintCore8(ch.channel[0], ch.channel[1], ch.channel[2], H, W, image->bytesPerRow,
                             image->bytesPerPixel, tintType, surveyValue, 0, &scratch1, &scratch2,
                             &gains[0], &gains[1], &gains[2])
                != 0;
            // Gains 1.5, 1.0 and 0.5 at strength 0.5 become 1.25, 1.0 and 0.75; their middle is
            // 1.0, so the factors are 1250, 1000 and 750.
            if (cast)
                detail::castFactors(gains, tintStrength, factor);
        }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::ptrdiff_t at = ch.at(x, y);
                int v[3] = {ch.channel[0][at], ch.channel[1][at], ch.channel[2][at]};
                if (cast) {
                    std::int64_t w[3] = {v[0], v[1], v[2]};
                    // With those factors 240, 200, 100 becomes 300, 200, 75. As 300 passes 255,
                    // the three are drawn towards their middle 187.5 and end as 255, 195, 119,
                    // which keeps their order where a plain cap would only cut the first.
                    detail::removeCast(w, factor, 255);
                    for (int c = 0; c < 3; ++c) {
                        v[c] = int(w[c]);
                        ch.channel[c][at] = static_cast<unsigned char>(v[c]);
                    }
                }
                hist.add(v, detail::familyCentreWeight(x, y, W, H));
            }

        // Black point, white level and gain.
        int blackPointLevel = 0;
        if (blackPoint && percentileLevel) {
            // The bound counts samples, not pixels: 1,000,000 pixels at level 5 give 15,000. The
            // black point is the first level at which the running count exceeds it.
            const float bound = float(percentileLevel) * float(3 * std::int64_t(W) * H) / 1000.0f;
            std::int64_t running = 0;
            for (; blackPointLevel < kLevels - 1; ++blackPointLevel) {
                running += hist.channels[std::size_t(blackPointLevel)];
                if (float(running) > bound)
                    break;
            }
        }
        // Weight is taken off from the top level down until more than whiteClip thousandths of the
        // pixel count is gone. For 1,000,000 pixels and whiteClip 1 that is more than 1,000. The
        // search ends at level 0 at the latest.
        float remaining = float(std::int64_t(W) * H);
        const float whiteBound = remaining - float(whiteClip) * remaining / 1000.0f;
        int white = kLevels;
        do {
            --white;
            remaining -= hist.weighted[std::size_t(white)];
        } while (!(remaining < whiteBound) && white > 0);
        // White 230 and black point 26 give 255 / 204, a gain of 1250 thousandths; a sample of 66
        // then becomes 40 * 1250 / 1000 = 50.
        const std::int64_t gain = detail::familyGain(255.0f, white, blackPointLevel);

        // Strength.
        int s = *strength;
        // The means come from the histogram taken before levels. Aggressiveness 1 aims at 60 per
        // cent of 255, which is 153. The limit applies only here; a strength given by the caller
        // is used as it stands.
        if (autoStrength) {
            float m0 = 0.0f, m1 = 0.0f;
            detail::referenceMeans(hist.weighted.data(), kLevels, reference.data(), m0, m1);
            const float target = float(55 + 5 * aggressiveness) * 255.0f / 100.0f;
            s = std::min(detail::strengthTowards(target, m0, m1), strengthLimit);
            *strength = s;
        }

        // Levels on the channels, the stretched luminance, the local-contrast map.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::ptrdiff_t at = ch.at(x, y);
                for (auto* channel : ch.channel)
                    channel[at] = static_cast<unsigned char>(std::clamp<std::int64_t>(
                        (std::int64_t(channel[at]) - blackPointLevel) * gain / 1000, 0, 255));
            }
        for (std::size_t i = 0; i < size; ++i)
            luminance[i] = std::min(stretch * luminance[i], 255.0f);
        float low = 0.0f, high = 0.0f;
        const float* map = nullptr;
        // The map comes from planes, so planes has to live until the tone loop has read it.
        if (planes) {
            planes->detailOf(luminance.get());
            planes->smoothMagnitude();
            planes->scale(float(amplitudeFloor2) * 0.5f, range);
            detail::contrastTails(planes->map(), size, truncToInt(range), low, high);
            map = planes->map();
        }

        if (contrastMode == 1)
            s_vfsp_dual_cor20_univ_1a(curveA.data(), curveB.data(), knee, s, curveParameter,
                                      kLevels);
        else
            s_vfsp_dual_cor5_univ_1a(curveA.data(), curveB.data(), knee, identity, s,
                                     curveParameter, kLevels);
        // Without a map both tails are 0 and the weight is never called.
        const correctionengine::ContrastWeight weight(truncToInt(low), truncToInt(high));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::ptrdiff_t at = ch.at(x, y);
                const int m = std::max({ch.channel[0][at], ch.channel[1][at], ch.channel[2][at]});
                // Curve values are factors, looked up by the pixel's largest sample and applied to
                // all three, which holds their proportions apart from truncation and the cap.
                float f = curveA[std::size_t(m)];
                if (map) {
                    const float t = weight(map[std::size_t(y) * std::size_t(W) + std::size_t(x)]);
                    // With t 0.25, curveA 2.0 and curveB 1.0 the factor is 1.25: a sample of 100
                    // becomes 125, and 240 is capped at 255.
                    f = t * curveA[std::size_t(m)] + (1.0f - t) * curveB[std::size_t(m)];
                }
                for (auto* channel : ch.channel)
                    channel[at] = static_cast<unsigned char>(
                        std::clamp(truncToInt(float(channel[at]) * f), 0, 255));
            }
        // Neither buffer is read again, so their memory is freed before the finishing passes run.
        planes.reset();
        luminance.reset();

        unsigned char* r = ch.channel[0];
        unsigned char* g = ch.channel[1];
        unsigned char* b = ch.channel[2];
        const int px = image->bytesPerPixel, row = image->bytesPerRow;
        if (sharpen)
            Sharpen8(r, g, b, W, H, px, row, sharpenAmount);
        if (biasCurve)
            Bias8(r, g, b, W, H, px, row, biasCurve, biasStrength);
        // Height comes before width here, as in TintCore8 but unlike the neighbouring calls; both
        // are int, so a swap would compile unnoticed.
        if (skinTone)
            sdf_modi_skin_ia8(r, g, b, H, W, px, row, skinToneStrength);
        // DCF_correction8 receives the light diffusion switch itself, so LightDiffusion8 is called
        // directly only when dcf is off.
        if (dcf)
            DCF_correction8(dcfMode, lightDiffusion, r, g, b, W, H, px, row);
        else if (lightDiffusion)
            LightDiffusion8(r, g, b, W, H, px, row);
        return 0;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}
