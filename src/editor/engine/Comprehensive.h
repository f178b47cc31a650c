// The engine's entry: the photo editor's one call that corrects an 8-bit RGB photo in place with
// the strengths of a preset, its driver, and the version and greeting exports.
#pragma once

#include "editor/engine/EngineRecords.h"

extern "C" {

// Corrects the image in place: copies it into a blob, analyses it, runs the passes, releases
// everything. The 23 arguments: image; tint removal; tint type (0 to 3); tint strength (0.0 to
// 1.0); curve knee; black-point switch; black-point percentile index (clamped to 0 to 49);
// strength (read, or written with automatic strength on); local-contrast switch; contrast mode;
// contrast level in percent; bias curve; bias strength; sharpening switch; sharpening amount;
// automatic-strength switch; aggressiveness (0 to 2); strength limit; skin-tone switch; skin-tone
// strength; light-diffusion and DCF switches (accepted, not used); DCF mode.
// Answers 0 when corrected; -1 with the image untouched when an argument is refused (format not
// 0, width or height below 2, a null image, channel or strength pointer, tint type or
// aggressiveness out of range, an image extent that does not fit the address space) or when the analysis or a buffer fails; -2 when the passes fail. Runs on the
// calling thread, which it blocks until the image is done (the engine's own threads share the
// work); no exception leaves it.
int ZovezarirIvoduComprehensive(ZovezarirIvoduImageTransfer* image, int tintRemoval, int tintType,
                                float tintStrength, int knee, int blackPoint, int percentile,
                                int* strength, int localContrast, CONTRASTMODE contrastMode,
                                int contrastLevel, BIASCURVE biasCurve, float biasStrength,
                                int sharpen, float sharpenAmount, int autoStrength,
                                int aggressiveness, int strengthLimit, int skinTone,
                                float skinToneStrength, int lightDiffusion, int dcf,
                                DCFMODE dcfMode);

// Writes "Hello world" and a line end to standard output; answers what the write answered
// (negative on failure).
int HelloWorld();
}

namespace correctionengine {

// The contrast curve parameter of a contrast level in percent: 1 - level / 100, the level taken
// in single precision, divided and offset in double precision and narrowed again; not clamped.
float contrastCurveParameter(int contrastLevel);

} // namespace correctionengine

// The engine's version number, 0x05000001.
int GetVersion();

// The driver: blob, analysis, passes, release. Its 31 arguments are the entry's rearranged
// (arguments 4, 8, 11, 12, 13, 18, 20 and 26 are not used); the DCF and light-diffusion switches
// (29, 31), which the entry passes as 0, run those passes last. Answers as the entry; the same
// argument checks apply.
int VFComprehensive3Combine(ZovezarirIvoduImageTransfer* image, int tintType, int tintRemoval,
                            int unused4, float tintStrength, int blackPoint, int percentile,
                            int unused8, int localContrast, CONTRASTMODE contrastMode, int unused11,
                            int unused12, int unused13, int* strength, int autoStrength,
                            int aggressiveness, int strengthLimit, float unused18, int knee,
                            int unused20, BIASCURVE biasCurve, float biasStrength,
                            float curveParameter, int sharpen, float sharpenAmount, float unused26,
                            int skinTone, float skinToneStrength, int dcf, DCFMODE dcfMode,
                            int lightDiffusion);
