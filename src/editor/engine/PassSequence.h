// The photo editor's correction passes: levels with black point and colour-cast removal, the
// contrast curve on the luminance (optionally blended per pixel by local contrast), sharpening
// of the luminance, the hand-over of the new luminance to the channels (plain, or through a bias
// curve), skin tone and the closing colour transform (DCF or light diffusion).
#pragma once

#include "editor/engine/EngineRecords.h"

// Writes the corrected photo into the caller's channels from the 8-bit blob (`blob`, read only)
// and the analysis (`param`, a PCIMAGEPARAM). With the automatic-strength switch on, the strength
// the curves were built with is written through `strength`; otherwise it is read from there.
// With local contrast on, the tone mixes curves A and B by the contrast weight of each pixel,
// read from the record's contrast map at (x + xOffset, y + yOffset) / contrastScale: the map is
// built from the levels output when the record holds none yet (contrastReady 0) and then kept in
// the record, which owns it; a kept map is reused as it stands and must be that of a picture of
// this size. Sharpening uses the strength sharpenFactor x sharpenAmount; skin tone the level
// skinToneStrength. A bias curve other than 0 takes the hand-over's place (Bias8S with
// biasStrength). On the DCF switch the DCF pass of dcfMode runs last (light diffusion after it on
// that switch), otherwise light diffusion on its own switch. The per-pixel work is shared out over the engine's threads when every sample
// of the caller's image lies at an address of its own; otherwise the passes that write the
// caller's channels run on the calling thread in pass order. Answers 1;
// 0, with nothing written, when an argument lies outside the contract (a null pointer, a blob of
// another size or format, tint type outside 0 to 3, aggressiveness outside 0 to 2, percentile
// outside 0 to 49) or memory runs out.
int ApplyImageBlobParamOrig(ZovezarirIvoduImageTransfer* image, void* blob, void* param,
                            int xOffset, int yOffset, float contrastScale, float sharpenFactor,
                            int tintRemoval, int tintType, float tintStrength, int blackPoint,
                            int percentile, int knee, int autoStrength, int aggressiveness,
                            int strengthLimit, int* strength, int localContrast,
                            float curveParameter, int sharpen, float sharpenAmount, int skinTone,
                            SKINTONEVERSION skinToneVersion, float skinToneStrength, int dcf,
                            DCFMODE dcfMode, int lightDiffusion, int curveSelector,
                            BIASCURVE biasCurve, float biasStrength,
                            ZovezarirIvoduProgress callback, void* context);
