// The channel correction family's whole-picture and rectangle members and their dispatchers.
// Passes that depend on a pixel alone run in bands on the engine's threads when the caller's
// samples have addresses of their own; the centre-weighted histogram adds its float weights in
// row order on the calling thread, which fixes its rounding.
#include "editor/engine/ChannelCorrection.h"

#include "editor/engine/BiasCurves.h"
#include "editor/engine/BlobParam.h"
#include "editor/engine/ChannelSteps.h"
#include "editor/engine/DcfCorrection.h"
#include "editor/engine/DualCurves.h"
#include "editor/engine/EngineThreads.h"
#include "editor/engine/LocalContrast.h"
#include "editor/engine/SampleLayout.h"
#include "editor/engine/Sharpening.h"
#include "editor/engine/SkinTone.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

namespace {

namespace detail = correctionengine::detail;
using detail::truncToInt;

// Ties the 8-bit sample type, its level count and the routines for that width together, so that
// apply<Family8> and apply<Family16> run the same steps. The two structs must keep the same member
// names and parameter lists, since apply reaches them only through its template parameter F.
struct Family8 {
    using Sample = unsigned char;
    static constexpr int kLevels = 256;
    // The highest sample value, kLevels - 1. It is the upper clamp of the levels and tone steps,
    // so their results fit Sample and stay valid indexes into the curves and histograms.
    static constexpr int kLimit = 255;
    static constexpr float kGainScale = 255.0f;
    // The blob format this family reads; blobPart refuses a blob whose format field differs.
    static constexpr int kFormat = 0;
    static void sharpen(Sample* r, Sample* g, Sample* b, int w, int h, int px, int row, float x)
    {
        Sharpen8(r, g, b, w, h, px, row, x);
    }
    static void bias(Sample* r, Sample* g, Sample* b, int w, int h, int px, int row, int curve,
                     float strength)
    {
        Bias8(r, g, b, w, h, px, row, BIASCURVE(curve), strength);
    }
    // The wrapped routine takes height before width, unlike its neighbours, so h and w change
    // places here.
    static void skin(Sample* r, Sample* g, Sample* b, int w, int h, int px, int row, float level)
    {
        sdf_modi_skin_ia8(r, g, b, h, w, px, row, level);
    }
    // The diffusion setting goes into the DCF call itself, which is why apply does not also call
    // diffusion() when DCF is on.
    static void dcf(int mode, int diffusion, Sample* r, Sample* g, Sample* b, int w, int h, int px,
                    int row)
    {
        DCF_correction8(DCFMODE(mode), diffusion, r, g, b, w, h, px, row);
    }
    static void diffusion(Sample* r, Sample* g, Sample* b, int w, int h, int px, int row)
    {
        LightDiffusion8(r, g, b, w, h, px, row);
    }
};

struct Family16 {
    using Sample = unsigned short;
    static constexpr int kLevels = 65536;
    static constexpr int kLimit = 65535;
    // 255 * 256, which is less than kLimit. It is only the scale handed to familyGain; the results
    // are still clamped at 65535.
    static constexpr float kGainScale = 65280.0f;
    static constexpr int kFormat = 1;
    static void sharpen(Sample* r, Sample* g, Sample* b, int w, int h, int px, int row, float x)
    {
        Sharpen16(r, g, b, w, h, px, row, x);
    }
    static void bias(Sample* r, Sample* g, Sample* b, int w, int h, int px, int row, int curve,
                     float strength)
    {
        Bias16(r, g, b, w, h, px, row, BIASCURVE(curve), strength);
    }
    static void skin(Sample* r, Sample* g, Sample* b, int w, int h, int px, int row, float level)
    {
        sdf_modi_skin_ia16(r, g, b, h, w, px, row, level);
    }
    static void dcf(int mode, int diffusion, Sample* r, Sample* g, Sample* b, int w, int h, int px,
                    int row)
    {
        DCF_correction16(DCFMODE(mode), diffusion, r, g, b, w, h, px, row);
    }
    static void diffusion(Sample* r, Sample* g, Sample* b, int w, int h, int px, int row)
    {
        LightDiffusion16(r, g, b, w, h, px, row);
    }
};

// The arguments the members read.
struct Settings {
    int xOffset, yOffset;
    float contrastScale, sharpenStrength; // the sharpening factor already applied
    int tintType, tintRemoval;
    float tintStrength;
    int blackPoint, percentile, whiteClip, localContrast, contrastMode;
    // Read as the strength in per cent when autoStrength is 0, and overwritten with the chosen
    // strength otherwise. It must point to an int in both cases; apply refuses null.
    int* strength;
    int autoStrength, aggressiveness, strengthLimit, knee, identity, biasCurve;
    float biasStrength, curveParameter;
    int sharpen, skinTone;
    float skinToneStrength;
    int dcf, dcfMode, lightDiffusion;
    ZovezarirIvoduProgress callback;
    void* context;
};

// The part of the blob to correct. The bounds are inclusive, so left 10 and right 19 span 10
// pixels, and they are ignored when local is false.
struct Rectangle {
    bool local;
    int top, bottom, left, right;
};

// The blob's pixels (blue, green, red) of the part that is corrected.
template <typename F>
struct BlobPart {
    const typename F::Sample* first; // the part's first pixel
    // Distance from one row to the next in samples, not bytes, counting any padding at the end of
    // the row.
    std::size_t rowSamples;
};

// Checks the blob against the record and the requested size, then points out at the first pixel to
// correct. On false, out is left as it was. The pointer is borrowed from the blob, which must live
// as long as the part is used.
template <typename F>
bool blobPart(const void* blob, const PCBLOBPARAM& record, const Rectangle& rect, int width,
              int height, BlobPart<F>& out)
{
    const auto* b = static_cast<const ZOVEZARIRIVODUIMAGEBLOB*>(blob);
    using Sample = typename F::Sample;
    // The record must have the blob's own size, because its contrast map and levels are applied to
    // these pixels by position and value.
    if (b->format != F::kFormat || !b->data || b->bytesPerRow < 0 || record.width != b->width
        || record.height != b->height)
        return false;
    // Row bytes are rounded down to whole samples: a 16-bit row of 1301 bytes counts as 650
    // samples.
    const std::size_t rowSamples = (std::size_t(b->bytesPerRow) & ~(sizeof(Sample) - 1))
        / sizeof(Sample);
    // A negative width is raised to 0 before the unsigned multiplication, where it would otherwise
    // become a huge count. Longer rows are accepted, since the surplus is skipped through
    // rowSamples.
    if (rowSamples < 3 * std::size_t(std::max(b->width, 0)))
        return false;
    int left = 0, top = 0;
    if (rect.local) {
        // The bounds are tested against the blob before the sizes are computed, so the
        // subtractions cannot overflow. The rectangle must match the target picture exactly: left
        // 10 and right 19 need an image 10 pixels wide.
        if (rect.left < 0 || rect.top < 0 || rect.right < rect.left || rect.bottom < rect.top
            || rect.right >= b->width || rect.bottom >= b->height
            || rect.right - rect.left + 1 != width || rect.bottom - rect.top + 1 != height)
            return false;
        left = rect.left;
        top = rect.top;
    } else if (b->width != width || b->height != height) {
        return false;
    }
    // Skips top whole rows, then left pixels of three samples each.
    out = {reinterpret_cast<const Sample*>(b->data) + std::size_t(top) * rowSamples
               + std::size_t(left) * 3,
           rowSamples};
    return true;
}

// All three channels must be present, and a picture of a single pixel is refused. The product is
// taken in 64 bits so that large sides cannot overflow it.
bool familyImageAccepted(const ZovezarirIvoduImageTransfer* image)
{
    return image && image->red && image->green && image->blue && image->width >= 1
        && image->height >= 1 && std::int64_t(image->width) * image->height >= 2;
}

// Rows of the caller's picture, shared over threads when its samples are disjoint.
template <typename Job>
void eachRow(int width, int height, bool disjoint, const Job& job)
{
    // The job runs for several rows at once when there is more than one band, so it may write only
    // to its own row y. Samples that share addresses force a single band, which visits the rows
    // from top to bottom.
    const int bands = disjoint ? detail::bandsFor(height, std::size_t(width) * 3) : 1;
    detail::forBands(height, bands, [&](int, int first, int end) {
        for (int y = first; y < end; ++y)
            job(y);
    });
}

// Corrects the target picture in place: copy from the blob, cast removal, levels, tone curve, then
// the optional filters, each step working on the result of the one before. Answers 0 when finished
// and -1 when refused, stopped or out of memory. A refusal comes before the first write, but a
// later stop leaves the picture partly processed. A whole-picture run also stores clip levels and
// the white level in the record, and a rectangle run reads them from there instead of measuring
// its own small part.
template <typename F>
int apply(ZovezarirIvoduImageTransfer* image, void* blob, void* param, const Settings& s,
          const Rectangle& rect)
{
    using Sample = typename F::Sample;
    constexpr int L = F::kLevels;
    // These ranges protect the array accesses below: tintType indexes the four tint types,
    // aggressiveness the three automatic strengths of each type, and percentile the 51 clip
    // levels.
    if (!familyImageAccepted(image) || !blob || !param || !s.strength || s.tintType < 0
        || s.tintType > 3 || s.aggressiveness < 0 || s.aggressiveness > 2 || s.percentile < 0
        || s.percentile > 50)
        return -1;
    PCBLOBPARAM& rec = *static_cast<PCBLOBPARAM*>(param);
    const int W = image->width, H = image->height;
    BlobPart<F> part{};
    if (!blobPart<F>(blob, rec, rect, W, H, part))
        return -1;
    // The rectangle's place in the contrast map: its first pixel moved by the offsets, which
    // must stay in the picture as the rectangle itself does.
    const std::int64_t mapX = rect.local ? std::int64_t(rect.left) + s.xOffset : s.xOffset;
    // The sum is formed in 64 bits, so a large offset cannot wrap round into the valid range.
    const std::int64_t mapY = rect.local ? std::int64_t(rect.top) + s.yOffset : s.yOffset;
    // Once this test has passed, both positions lie inside the record's map, and narrowing them to
    // int for GetContrastRatio loses nothing.
    if (rect.local && (mapX < 0 || mapX >= rec.width || mapY < 0 || mapY >= rec.height))
        return -1;
    const auto ch = detail::channelsOf<Sample>(*image);
    // The steps are counted in samples, so they are turned into bytes here. The answer decides
    // whether eachRow may use more than one band.
    const bool disjoint = detail::samplesDisjoint(ch.channel[0], ch.channel[1], ch.channel[2], W, H,
                                                  ch.pixelStep * std::ptrdiff_t(sizeof(Sample)),
                                                  ch.rowStep * std::ptrdiff_t(sizeof(Sample)),
                                                  int(sizeof(Sample)));
    // The whole picture has two steps more, 3 and 4, around the measuring of the clip levels. From
    // the levels step on, its step numbers are therefore two higher than a rectangle's.
    const int total = rect.local ? 9 : 11;
    // A null callback never stops the run. Each call is a progress report as well as a question,
    // so a step must be asked about only once.
    const auto stop = [&](int step) {
        return s.callback && s.callback(step, total, s.context) != 0;
    };
    try {
        // The histograms and curves are allocated before the first sample is written, so running
        // out of memory here leaves the picture unchanged.
        std::vector<std::int64_t> channelCounts;
        std::vector<float> weighted;
        if (!rect.local) {
            channelCounts.assign(L, 0);
            weighted.assign(L, 0.0f);
        }
        std::vector<float> curveA(L), curveB(L);

        // Step 1: the blob less its black level.
        const int black = rec.blackLevel;
        // The blob keeps blue, green, red while the channels run red, green, blue, hence p[2 - c].
        // Levels under the black level become 0 instead of wrapping round in the unsigned sample:
        // with a black level of 16, 10 gives 0 and 200 gives 184.
        eachRow(W, H, disjoint, [&](int y) {
            const Sample* p = part.first + std::size_t(y) * part.rowSamples;
            for (int x = 0; x < W; ++x, p += 3) {
                const std::ptrdiff_t at = ch.at(x, y);
                for (int c = 0; c < 3; ++c) {
                    const int v = p[2 - c];
                    ch.channel[c][at] = static_cast<Sample>(v < black ? 0 : v - black);
                }
            }
        });
        if (stop(1))
            return -1;

        // The colour cast, and (whole picture) the histograms.
        const bool cast = s.tintRemoval && rec.tintFound[s.tintType];
        std::int64_t factor[3] = {1000, 1000, 1000};
        if (cast) {
            const float gains[3] = {rec.tintGainRed[s.tintType], rec.tintGainGreen[s.tintType],
                                    rec.tintGainBlue[s.tintType]};
            detail::castFactors(gains, s.tintStrength, factor);
        } else if (!rect.local && stop(2)) {
            return -1;
        }
        // Corrects one row in place. The three samples are widened to 64 bits for removeCast and
        // narrowed again afterwards, with kLimit passed in as the upper limit.
        const auto castRow = [&](int y) {
            for (int x = 0; x < W; ++x) {
                const std::ptrdiff_t at = ch.at(x, y);
                std::int64_t v[3] = {ch.channel[0][at], ch.channel[1][at], ch.channel[2][at]};
                detail::removeCast(v, factor, F::kLimit);
                for (int c = 0; c < 3; ++c)
                    ch.channel[c][at] = static_cast<Sample>(v[c]);
            }
        };
        if (rect.local) {
            if (cast)
                eachRow(W, H, disjoint, castRow);
        } else {
            // Each row has its cast removed just before it is counted, so both histograms describe
            // the corrected samples that the levels step will see.
            for (int y = 0; y < H; ++y) {
                if (cast)
                    castRow(y);
                for (int x = 0; x < W; ++x) {
                    const std::ptrdiff_t at = ch.at(x, y);
                    const int v[3] = {ch.channel[0][at], ch.channel[1][at], ch.channel[2][at]};
                    // Every sample counts here, three per pixel, so the counts add up to 3 * W *
                    // H. The clip step below is based on that total.
                    for (const int c : v)
                        ++channelCounts[std::size_t(c)];
                    // The white level is judged by each pixel's largest channel, one entry per
                    // pixel, with pixels near the centre counting more.
                    weighted[std::size_t(std::max({v[0], v[1], v[2]}))]
                        += detail::familyCentreWeight(x, y, W, H);
                }
            }
        }
        // Reports step 2 for the cases that did not report it before the histograms. Exactly one
        // of the two calls runs, so the callback sees the step once.
        if ((cast || rect.local) && stop(2))
            return -1;

        int blackPoint = 0, white = 0;
        if (!rect.local) {
            if (stop(3))
                return -1;
            // Clip levels: where k tenths of a per cent of all samples end.
            const float step = float(3 * std::int64_t(W) * H) / 1000.0f;
            float threshold = 0.0f;
            // All 51 levels are stored, not just the one for this percentile, so a later rectangle
            // run may use another percentile. Entry 0 is the lowest level that occurs, and the
            // entries never decrease.
            for (int k = 0; k <= 50; ++k) {
                float running = 0.0f;
                int level = 0;
                // Finds the first level whose running count exceeds the threshold. With a
                // threshold of 30 and 10 samples on each of the levels 0 to 4, the counts run 10,
                // 20, 30, 40 and the answer is 3, as 30 itself does not exceed it. If none does,
                // the loop ends at the top level.
                for (; level < L - 1; ++level) {
                    running += detail::floatCount(channelCounts[std::size_t(level)]);
                    if (running > threshold)
                        break;
                }
                rec.clipLevel[k] = level;
                threshold += step;
            }
            rec.clipReady = 1;
            if (stop(4))
                return -1;
            // With black clipping off the point is 0, and the levels step then only scales.
            blackPoint = s.blackPoint ? rec.clipLevel[s.percentile] : 0;
            float remaining = float(std::int64_t(W) * H);
            // whiteClip is in thousandths of the pixel count: for 1,000,000 pixels and a clip of 1
            // the bound is 999,000.
            const float bound = remaining - float(s.whiteClip) * remaining / 1000.0f;
            white = L;
            // Walks down from the top level, taking away weighted counts until less than the bound
            // remains. In that example the weights removed must exceed 1000, which 251 pixels of
            // weight 4 already do. The total is an unweighted pixel count, so the weights shift
            // how soon the walk ends. It stops at level 0 at the latest.
            do {
                --white;
                remaining -= weighted[std::size_t(white)];
            } while (!(remaining < bound) && white > 0);
            rec.whiteReady = 1;
            rec.whiteLevel = white;
        } else {
            // A rectangle takes both levels from the record, so that its tones match the whole
            // picture rather than its own content. whiteClip therefore has no effect here.
            blackPoint = s.blackPoint ? rec.clipLevel[s.percentile] : 0;
            white = rec.whiteLevel;
        }

        // Levels.
        const std::int64_t gain = detail::familyGain(F::kGainScale, white, blackPoint);
        eachRow(W, H, disjoint, [&](int y) {
            for (int x = 0; x < W; ++x) {
                const std::ptrdiff_t at = ch.at(x, y);
                // The work is done in 64 bits because a sample below the black point goes negative
                // and a large gain can exceed int. The clamp brings both ends back into the sample
                // range.
                for (int c = 0; c < 3; ++c)
                    ch.channel[c][at] = static_cast<Sample>(std::clamp<std::int64_t>(
                        (std::int64_t(ch.channel[c][at]) - blackPoint) * gain / 1000, 0,
                        F::kLimit));
            }
        });
        if (stop(rect.local ? 3 : 5))
            return -1;

        // Strength and curves.
        int strength = *s.strength;
        // The automatic strength comes from the record by tint type and aggressiveness, even when
        // no cast was removed, and is capped by strengthLimit. It is written back so that the
        // caller learns the value used.
        if (s.autoStrength) {
            strength = std::min(rec.autoStrength[s.tintType][s.aggressiveness], s.strengthLimit);
            *s.strength = strength;
        }
        // Mode 1 takes the cor20 curves, and every other value takes cor5, the only one of the two
        // that receives identity. Both fill the two tables with L entries, one for each possible
        // sample value.
        if (s.contrastMode == 1)
            s_vfsp_dual_cor20_univ_1a(curveA.data(), curveB.data(), s.knee, strength,
                                      s.curveParameter, L);
        else
            s_vfsp_dual_cor5_univ_1a(curveA.data(), curveB.data(), s.knee, s.identity, strength,
                                     s.curveParameter, L);
        if (stop(rect.local ? 4 : 6))
            return -1;

        // Tone: each pixel's samples scaled by the curve at its largest.
        const correctionengine::ContrastWeight contrastWeight(truncToInt(rec.contrastLow),
                                                              truncToInt(rec.contrastHigh));
        const bool contrast = s.localContrast != 0; // a record without a map reads 0
        eachRow(W, H, disjoint, [&](int y) {
            for (int x = 0; x < W; ++x) {
                const std::ptrdiff_t at = ch.at(x, y);
                // The maximum is taken before any channel is overwritten. One factor then serves
                // all three samples, which keeps their proportions: 100, 50, 25 with a factor of
                // 1.5 become 150, 75, 37, the last cut from 37.5.
                const int m = std::max({ch.channel[0][at], ch.channel[1][at], ch.channel[2][at]});
                float f = curveA[std::size_t(m)];
                if (contrast) {
                    // mapX and mapY place the picture's first pixel in the full-size map, and x
                    // and y count from there. A rectangle so reads the map values of its own
                    // position in the blob.
                    const float r = GetContrastRatio(rec.contrastMap, s.contrastScale, rec.width,
                                                     rec.height, int(mapX), int(mapY), x, y);
                    const float t = contrastWeight(r);
                    // Blends the two curves by local contrast: t = 1 gives curve A alone and t = 0
                    // curve B alone. With t = 0.25, A = 2.0 and B = 1.0 the factor is 1.25.
                    f = t * curveA[std::size_t(m)] + (1.0f - t) * curveB[std::size_t(m)];
                }
                for (int c = 0; c < 3; ++c)
                    ch.channel[c][at] = static_cast<Sample>(
                        std::clamp(truncToInt(float(ch.channel[c][at]) * f), 0, F::kLimit));
            }
        });
        channelCounts = {};
        weighted = {};
        if (stop(rect.local ? 5 : 7))
            return -1;

        Sample* r = ch.channel[0];
        Sample* g = ch.channel[1];
        Sample* b = ch.channel[2];
        // The filters take their steps in samples, not bytes, and as int.
        const int px = int(ch.pixelStep), row = int(ch.rowStep);
        // The filters run in a fixed order, each on the output of the one before, so moving one
        // changes the result. A filter that is switched off still reports its step, which keeps
        // the numbering the same for every choice of settings.
        if (s.sharpen)
            F::sharpen(r, g, b, W, H, px, row, s.sharpenStrength);
        if (stop(rect.local ? 6 : 8))
            return -1;
        if (s.biasCurve)
            F::bias(r, g, b, W, H, px, row, s.biasCurve, s.biasStrength);
        if (stop(rect.local ? 7 : 9))
            return -1;
        if (s.skinTone)
            F::skin(r, g, b, W, H, px, row, s.skinToneStrength);
        if (stop(rect.local ? 8 : 10))
            return -1;
        // DCF already receives the diffusion setting, so the separate diffusion pass runs only
        // without DCF and the two are never both applied.
        if (s.dcf)
            F::dcf(s.dcfMode, s.lightDiffusion, r, g, b, W, H, px, row);
        else if (s.lightDiffusion)
            F::diffusion(r, g, b, W, H, px, row);
        // A nonzero answer to this last report still gives -1, although every step has already
        // been applied to the picture.
        if (stop(rect.local ? 9 : 11))
            return -1;
        return 0;
    } catch (const std::bad_alloc&) {
        // Memory can also run out in a later step, so the picture may already be changed when this
        // is reached. Other exceptions are not caught here and pass on to the caller.
        return -1;
    }
}

} // namespace

namespace {

// The settings of a member's argument list; `sharpenStrength` is the amount times the factor of
// the whole-picture members.
Settings settingsOf(int xOffset, int yOffset, float contrastScale, float sharpenStrength,
                    int tintType, int tintRemoval, float tintStrength, int blackPoint,
                    int percentile, int whiteClip, int localContrast, CONTRASTMODE contrastMode,
                    int* strength, int autoStrength, int aggressiveness, int strengthLimit,
                    int knee, int identity, BIASCURVE biasCurve, float biasStrength,
                    float curveParameter, int sharpen, int skinTone, float skinToneStrength,
                    int dcf, DCFMODE dcfMode, int lightDiffusion, ZovezarirIvoduProgress callback,
                    void* context)
{
    // The initialisers name their fields because many neighbours share a type, and two swapped
    // ints would compile unnoticed. They must follow the order in which Settings declares its
    // fields.
    return {.xOffset = xOffset,
            .yOffset = yOffset,
            .contrastScale = contrastScale,
            .sharpenStrength = sharpenStrength,
            .tintType = tintType,
            .tintRemoval = tintRemoval,
            .tintStrength = tintStrength,
            .blackPoint = blackPoint,
            .percentile = percentile,
            .whiteClip = whiteClip,
            .localContrast = localContrast,
            .contrastMode = int(contrastMode),
            .strength = strength,
            .autoStrength = autoStrength,
            .aggressiveness = aggressiveness,
            .strengthLimit = strengthLimit,
            .knee = knee,
            .identity = identity,
            .biasCurve = int(biasCurve),
            .biasStrength = biasStrength,
            .curveParameter = curveParameter,
            .sharpen = sharpen,
            .skinTone = skinTone,
            .skinToneStrength = skinToneStrength,
            .dcf = dcf,
            .dcfMode = int(dcfMode),
            .lightDiffusion = lightDiffusion,
            .callback = callback,
            .context = context};
}

// With local false the four bounds are never read, so their zeros do not mean a one-pixel
// rectangle.
constexpr Rectangle kWhole{false, 0, 0, 0, 0};

} // namespace

// The strength used for sharpening is the product of sharpenFactor and sharpenAmount. The unnamed
// parameters have no effect; they are there because the signature has to match the 16-bit member,
// as the dispatcher picks between the two through one function pointer.
int ApplyImageBlobParam8(ZovezarirIvoduImageTransfer* image, void* blob, void* param, int xOffset,
                         int yOffset, float contrastScale, float sharpenFactor, int tintType,
                         int tintRemoval, int, float tintStrength, int blackPoint, int percentile,
                         int whiteClip, int localContrast, CONTRASTMODE contrastMode, int, int, int,
                         int* strength, int autoStrength, int aggressiveness, int strengthLimit,
                         float, int knee, int identity, BIASCURVE biasCurve, float biasStrength,
                         float curveParameter, int sharpen, float sharpenAmount, float,
                         int skinTone, float skinToneStrength, int dcf, DCFMODE dcfMode,
                         int lightDiffusion, ZovezarirIvoduProgress callback, void* context)
{
    return apply<Family8>(
        image, blob, param,
        settingsOf(xOffset, yOffset, contrastScale, sharpenFactor * sharpenAmount, tintType,
                   tintRemoval, tintStrength, blackPoint, percentile, whiteClip, localContrast,
                   contrastMode, strength, autoStrength, aggressiveness, strengthLimit, knee,
                   identity, biasCurve, biasStrength, curveParameter, sharpen, skinTone,
                   skinToneStrength, dcf, dcfMode, lightDiffusion, callback, context),
        kWhole);
}

// Same argument order and sharpening product as the 8-bit member; only the family differs.
int ApplyImageBlobParam16(ZovezarirIvoduImageTransfer* image, void* blob, void* param, int xOffset,
                          int yOffset, float contrastScale, float sharpenFactor, int tintType,
                          int tintRemoval, int, float tintStrength, int blackPoint, int percentile,
                          int whiteClip, int localContrast, CONTRASTMODE contrastMode, int, int,
                          int, int* strength, int autoStrength, int aggressiveness,
                          int strengthLimit, float, int knee, int identity, BIASCURVE biasCurve,
                          float biasStrength, float curveParameter, int sharpen,
                          float sharpenAmount, float, int skinTone, float skinToneStrength, int dcf,
                          DCFMODE dcfMode, int lightDiffusion, ZovezarirIvoduProgress callback,
                          void* context)
{
    return apply<Family16>(
        image, blob, param,
        settingsOf(xOffset, yOffset, contrastScale, sharpenFactor * sharpenAmount, tintType,
                   tintRemoval, tintStrength, blackPoint, percentile, whiteClip, localContrast,
                   contrastMode, strength, autoStrength, aggressiveness, strengthLimit, knee,
                   identity, biasCurve, biasStrength, curveParameter, sharpen, skinTone,
                   skinToneStrength, dcf, dcfMode, lightDiffusion, callback, context),
        kWhole);
}

// The image holds just the rectangle, while blob and record describe the whole picture. The bounds
// are inclusive and come as top, bottom, left, right. There is no sharpening factor here, so
// sharpenAmount is used as it stands and a caller who wants it scaled must do so first.
int ApplyImageBlobParamLocal8(ZovezarirIvoduImageTransfer* image, void* blob, void* param,
                              int xOffset, int yOffset, float contrastScale, int top, int bottom,
                              int left, int right, int tintType, int tintRemoval, int,
                              float tintStrength, int blackPoint, int percentile, int whiteClip,
                              int localContrast, CONTRASTMODE contrastMode, int, int, int,
                              int* strength, int autoStrength, int aggressiveness,
                              int strengthLimit, float, int knee, int identity, BIASCURVE biasCurve,
                              float biasStrength, float curveParameter, int sharpen,
                              float sharpenAmount, float, int skinTone, float skinToneStrength,
                              int dcf, DCFMODE dcfMode, int lightDiffusion,
                              ZovezarirIvoduProgress callback, void* context)
{
    return apply<Family8>(
        image, blob, param,
        settingsOf(xOffset, yOffset, contrastScale, sharpenAmount, tintType, tintRemoval,
                   tintStrength, blackPoint, percentile, whiteClip, localContrast, contrastMode,
                   strength, autoStrength, aggressiveness, strengthLimit, knee, identity, biasCurve,
                   biasStrength, curveParameter, sharpen, skinTone, skinToneStrength, dcf, dcfMode,
                   lightDiffusion, callback, context),
        {true, top, bottom, left, right});
}

// Must keep the signature of the 8-bit rectangle member, since one function pointer in the
// dispatcher serves both.
int ApplyImageBlobParamLocal16(ZovezarirIvoduImageTransfer* image, void* blob, void* param,
                               int xOffset, int yOffset, float contrastScale, int top, int bottom,
                               int left, int right, int tintType, int tintRemoval, int,
                               float tintStrength, int blackPoint, int percentile, int whiteClip,
                               int localContrast, CONTRASTMODE contrastMode, int, int, int,
                               int* strength, int autoStrength, int aggressiveness,
                               int strengthLimit, float, int knee, int identity,
                               BIASCURVE biasCurve, float biasStrength, float curveParameter,
                               int sharpen, float sharpenAmount, float, int skinTone,
                               float skinToneStrength, int dcf, DCFMODE dcfMode, int lightDiffusion,
                               ZovezarirIvoduProgress callback, void* context)
{
    return apply<Family16>(
        image, blob, param,
        settingsOf(xOffset, yOffset, contrastScale, sharpenAmount, tintType, tintRemoval,
                   tintStrength, blackPoint, percentile, whiteClip, localContrast, contrastMode,
                   strength, autoStrength, aggressiveness, strengthLimit, knee, identity, biasCurve,
                   biasStrength, curveParameter, sharpen, skinTone, skinToneStrength, dcf, dcfMode,
                   lightDiffusion, callback, context),
        {true, top, bottom, left, right});
}

// Chooses the member by the image's format and supplies the arguments its own callers cannot set.
// Of those fixed values only two have an effect: a whiteClip of 1, a thousandth of the pixels, and
// an identity of 1. Tint removal comes before tint type here but after it in the members, so the
// two change places in the call.
int ApplyImageBlobParam(ZovezarirIvoduImageTransfer* image, void* blob, void* param, int xOffset,
                        int yOffset, float contrastScale, float sharpenFactor, int tintRemoval,
                        int tintType, float tintStrength, int blackPoint, int percentile,
                        int autoStrength, int aggressiveness, int strengthLimit, int* strength,
                        int localContrast, float curveParameter, CONTRASTMODE contrastMode,
                        int knee, BIASCURVE biasCurve, float biasStrength, int sharpen,
                        float sharpenAmount, int skinTone, SKINTONEVERSION, float skinToneStrength,
                        int dcf, DCFMODE dcfMode, int lightDiffusion,
                        ZovezarirIvoduProgress callback, void* context)
{
    // A null image, or below a format other than 0 and 1, answers 0 with nothing done, which is
    // the same answer as a finished correction.
    if (!image)
        return 0;
    const auto member = image->format == 0 ? ApplyImageBlobParam8
                                           : (image->format == 1 ? ApplyImageBlobParam16 : nullptr);
    if (!member)
        return 0;
    return member(image, blob, param, xOffset, yOffset, contrastScale, sharpenFactor, tintType,
                  tintRemoval, 10, tintStrength, blackPoint, percentile, 1, localContrast,
                  contrastMode, 20, 16, 1, strength, autoStrength, aggressiveness, strengthLimit,
                  1.0f, knee, 1, biasCurve, biasStrength, curveParameter, sharpen, sharpenAmount,
                  image->format == 0 ? 255.0f : 65280.0f, skinTone, skinToneStrength, dcf, dcfMode,
                  lightDiffusion, callback, context);
}

// Takes the rectangle as left, top, width and height and turns it into the inclusive bounds of the
// members, with the same fixed values as the whole-picture dispatcher. The blob's format must
// agree with the image's, or the chosen member answers -1.
int ApplyImageBlobParamLocal(ZovezarirIvoduImageTransfer* image, void* blob, void* param,
                             int xOffset, int yOffset, float contrastScale, int left, int top,
                             int width, int height, int tintRemoval, int tintType,
                             float tintStrength, int blackPoint, int percentile, int autoStrength,
                             int aggressiveness, int strengthLimit, int* strength,
                             int localContrast, float curveParameter, CONTRASTMODE contrastMode,
                             int knee, BIASCURVE biasCurve, float biasStrength, int sharpen,
                             float sharpenAmount, int skinTone, SKINTONEVERSION,
                             float skinToneStrength, int dcf, DCFMODE dcfMode, int lightDiffusion,
                             ZovezarirIvoduProgress callback, void* context)
{
    if (!image)
        return 0;
    const auto member = image->format == 0
        ? ApplyImageBlobParamLocal8
        : (image->format == 1 ? ApplyImageBlobParamLocal16 : nullptr);
    if (!member)
        return 0;
    // Bounds beyond int are no rectangle of any blob.
    const std::int64_t bottom = std::int64_t(top) + height - 1;
    // Inclusive, hence the - 1: left 100 and width 50 give right 149. A width of 0 gives right =
    // left - 1, which passes the int test below and is then refused by blobPart.
    const std::int64_t right = std::int64_t(left) + width - 1;
    if (bottom > INT_MAX || right > INT_MAX || bottom < INT_MIN || right < INT_MIN)
        return -1;
    // The members want top, bottom, left, right, not the order of this function's own parameters;
    // all four are ints, so the compiler would not notice a mix-up.
    return member(image, blob, param, xOffset, yOffset, contrastScale, top, int(bottom), left,
                  int(right), tintType, tintRemoval, 10, tintStrength, blackPoint, percentile, 1,
                  localContrast, contrastMode, 20, 16, 1, strength, autoStrength, aggressiveness,
                  strengthLimit, 1.0f, knee, 1, biasCurve, biasStrength, curveParameter, sharpen,
                  sharpenAmount, image->format == 0 ? 255.0f : 65280.0f, skinTone, skinToneStrength,
                  dcf, dcfMode, lightDiffusion, callback, context);
}
