// The image analysis: black level, colour cast, clip and white levels and the automatic contrast
// strengths of the packed image, stored in a PCIMAGEPARAM. Levels are measured on the image
// after its black level was subtracted; the blob itself is only read.
#pragma once

#include "editor/engine/EngineRecords.h"

// The photo editor's analysis: surveys tint type `tintType` (0 to 3) and measures item 0 and item
// tintType + 1. `blob` is an 8-bit ZOVEZARIRIVODUIMAGEBLOB, `param` a PCIMAGEPARAM. 1 when the
// record was filled; 0 when memory ran out (every table released) or the tint type lies outside
// 0 to 3.
int CalcImageBlobParamOrigCombine(void* blob, void* param, int tintType);

// The measuring core of the editor's analysis: item 0 and item tintType + 1 with the reference
// curve of `curveSelector` (6 cor11, 18 cor20, else cor5). `callback`, when given, is called on
// the calling thread after each row of every item and stops the analysis by answering nonzero;
// without it the rows are shared out over the engine's threads. 1 when done, 0 when stopped, out
// of memory or given a tint type outside 0 to 3.
int DeepCalcImageParamCombine(void* blob, void* param, int tintType, int curveSelector,
                              ZovezarirIvoduProgress callback, void* context);

// The analysis of all four tint types and all five items. 1 when the record was filled; 0 only
// when memory ran out.
int CalcImageBlobParamOrig(void* blob, void* param);

// Its core: items 0 to 4 with the reference curve of `curveSelector` (18 cor20, else cor5).
// 1 when done, 0 when stopped or out of memory.
int DeepCalcImageParam(void* blob, void* param, int curveSelector, ZovezarirIvoduProgress callback,
                       void* context);

// The count-weighted mean of the 1-based bin numbers of an int32 histogram of n bins; not a
// number for n <= 0 or an all-zero histogram.
float CalcWeightedAvg(const int* histogram, int n);
