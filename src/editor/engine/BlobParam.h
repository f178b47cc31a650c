// The blob-parameter analysis of the channel correction family: black and white levels, the
// colour-cast survey of all four tint types with automatic contrast strengths, and a local-contrast
// map with the levels that cut off its lowest and highest 1 %, kept in a PCBLOBPARAM.
#pragma once

#include "editor/engine/EngineRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The analysis of a blob (a ZOVEZARIRIVODUIMAGEBLOB): its format chooses the 8-bit (0) or the
// 16-bit member (1). Progress is reported as steps 1 to 9 of 9 through `callback` (may be null);
// a nonzero answer stops it. The new record (a PCBLOBPARAM, release it with FreeImageParam), or
// null, with everything released, when stopped, when memory runs out or when the blob is refused
// (null, without pixels, of another format, a picture under 2 pixels, rows shorter than a row of
// pixels). The blob is only read.
void* CalcImageBlobParam(void* blob, ZovezarirIvoduProgress callback, void* context);
void* CalcImageBlobParam8(void* blob, ZovezarirIvoduProgress callback, void* context);
void* CalcImageBlobParam16(void* blob, ZovezarirIvoduProgress callback, void* context);
// The 16-bit member under a typed signature.
void* CalcImageBlobParam_wrap(ZOVEZARIRIVODUIMAGEBLOB* blob, ZovezarirIvoduProgress callback,
                              void* context);

// Fills the record's colour survey (tintFound, the gains) and autoStrength from the blob, reading
// its samples less the record's blackLevel. Pixels of incomplete 64-pixel blocks at the bottom and
// right weigh nothing; a picture with one block across (a side of 64 to 127 pixels) weighs every
// other pixel 1. Answers 1 (also for a blob or record it cannot read, which it leaves alone).
int ColorCalc8(ZOVEZARIRIVODUIMAGEBLOB* blob, void* param);
int ColorCalc16(ZOVEZARIRIVODUIMAGEBLOB* blob, void* param);

// Releases a record and its contrast map; null does nothing.
void FreeImageParam(void* param);

namespace correctionengine::detail {

// The local-contrast map of a brightness plane: detail = plane - smooth(plane), the map =
// max(floor, smooth(|detail|)) * detail / divisor, with the smoothing span a per cent of the
// longer side. The planes are allocated when it is made (std::bad_alloc when memory runs out).
class ContrastPlanes {
public:
    ContrastPlanes(int width, int height, int spanPercent);
    // The detail of `plane` and its smoothed magnitude.
    void detailOf(const float* plane);
    void smoothMagnitude();
    // The map, in place of the magnitude.
    void scale(float floor, float divisor);
    // Spreads the map's values from their smallest to smallest + 652800 (nothing for a flat map).
    void spread();
    float* map() { return magnitude_.get(); }
    std::unique_ptr<float[]> releaseMap() { return std::move(magnitude_); }

private:
    int width_, height_;
    float decay_;
    std::unique_ptr<float[]> norm_;
    std::unique_ptr<float[]> detail_;
    std::unique_ptr<float[]> magnitude_;
};

// The low and high tails of a map over a histogram of 10 range + 1 bins (-5 range .. 5 range):
// low = b - 5 range, high = b' - 5 range - 2 for the first bins from either end whose running
// count exceeds 1 % of the values. Counted per band and summed.
void contrastTails(const float* map, std::size_t count, int range, float& low, float& high);

// The weight of pixel (x, y) in the analysis' centre-weighted histograms: 0 in an incomplete
// 64-pixel block at the bottom or right edge (so everywhere in a picture with a side under 64), 1
// with one block across or down, otherwise 4 in the middle block falling towards the edges.
float blobSurveyWeight(int x, int y, int width, int height);

// The reference curve of the automatic strength: curve A of cor5 with `knee`, the identity below
// it, strength 100, no wave, over `levels` levels.
std::vector<float> referenceCurve(int levels, int knee);
// The means of the automatic strength: m0, the weighted mean level of a centre-weighted histogram
// of `levels` bins with dark levels weighing up to 1.5, and m1, the same after the levels moved
// along the reference curve.
void referenceMeans(const float* histogram, int levels, const float* curveA, float& m0, float& m1);
// The strength in percent that moves the mean from m0 towards `target`; 0 when undefined.
int strengthTowards(float target, float m0, float m1);

// The centre weight of the correction family at pixel (x, y) of a width x height picture: 4 in the
// middle block, falling block by block towards the edges; 1 when the picture has fewer than six
// 64-pixel blocks across or down.
float familyCentreWeight(int x, int y, int width, int height);

} // namespace correctionengine::detail
