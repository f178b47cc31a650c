// The channel correction family: corrections that work on the caller's three channels directly
// (tone curves and sharpening scale a pixel's three samples by a factor taken from its largest),
// read and complete a PCBLOBPARAM, report progress through an optional callback that can stop
// them, and exist for 8- and 16-bit samples and for a rectangle of the picture.
#pragma once

#include "editor/engine/EngineRecords.h"

// The whole picture (blob and record of the same size as `image`), written to the caller's
// channels: black level, colour cast (tint type 0 to 3 with strength tintStrength), clip levels
// and white level (written to the record), levels with the black point of percentile index 0 to
// 50, strength (automatic from the record's row of tint type and aggressiveness 0 to 2, limited,
// written through `strength`), curves (contrast mode 1: cor20, otherwise cor5 with the identity
// switch), tone (blended by local contrast read from the record's map at (x + xOffset, y +
// yOffset) / contrastScale), then sharpening (sharpenFactor x sharpenAmount), bias curve, skin
// tone and DCF or light diffusion on their switches. Progress: steps 1 to 11 of 11.
// Answers 0 when finished; -1 when the callback stopped it (the steps done so far stay), and -1
// with nothing written for a call outside the contract (a null pointer, sizes that differ, a
// picture under 2 pixels, tint type, aggressiveness or percentile out of range) or when memory
// runs out. The arguments marked unused are not read.
int ApplyImageBlobParam8(ZovezarirIvoduImageTransfer* image, void* blob, void* param, int xOffset,
                         int yOffset, float contrastScale, float sharpenFactor, int tintType,
                         int tintRemoval, int unused10, float tintStrength, int blackPoint,
                         int percentile, int whiteClip, int localContrast,
                         CONTRASTMODE contrastMode, int unused17, int unused18, int unused19,
                         int* strength, int autoStrength, int aggressiveness, int strengthLimit,
                         float unused24, int knee, int identity, BIASCURVE biasCurve,
                         float biasStrength, float curveParameter, int sharpen, float sharpenAmount,
                         float unused32, int skinTone, float skinToneStrength, int dcf,
                         DCFMODE dcfMode, int lightDiffusion, ZovezarirIvoduProgress callback,
                         void* context);
// The same on 16-bit samples (the caller's steps halved), up to 65535 (65280 after the passes
// that keep to it).
int ApplyImageBlobParam16(ZovezarirIvoduImageTransfer* image, void* blob, void* param, int xOffset,
                          int yOffset, float contrastScale, float sharpenFactor, int tintType,
                          int tintRemoval, int unused10, float tintStrength, int blackPoint,
                          int percentile, int whiteClip, int localContrast,
                          CONTRASTMODE contrastMode, int unused17, int unused18, int unused19,
                          int* strength, int autoStrength, int aggressiveness, int strengthLimit,
                          float unused24, int knee, int identity, BIASCURVE biasCurve,
                          float biasStrength, float curveParameter, int sharpen,
                          float sharpenAmount, float unused32, int skinTone, float skinToneStrength,
                          int dcf, DCFMODE dcfMode, int lightDiffusion,
                          ZovezarirIvoduProgress callback, void* context);

// A rectangle of the blob (rows top to bottom, columns left to right, inclusive) written to the
// caller's image, which is the rectangle's size. No clip or white search: the record's clipLevel
// and whiteLevel are used as they stand. Local contrast reads the record's map at the rectangle's
// place moved by the offsets (left + xOffset, top + yOffset). Progress: steps 1 to 9 of 9.
// Answers as the whole-picture members; a rectangle that leaves the blob, or offsets that move
// its place out of the picture, are refused.
int ApplyImageBlobParamLocal8(
    ZovezarirIvoduImageTransfer* image, void* blob, void* param, int xOffset, int yOffset,
    float contrastScale, int top, int bottom, int left, int right, int tintType, int tintRemoval,
    int unused10, float tintStrength, int blackPoint, int percentile, int whiteClip,
    int localContrast, CONTRASTMODE contrastMode, int unused17, int unused18, int unused19,
    int* strength, int autoStrength, int aggressiveness, int strengthLimit, float unused24,
    int knee, int identity, BIASCURVE biasCurve, float biasStrength, float curveParameter,
    int sharpen, float sharpenAmount, float unused32, int skinTone, float skinToneStrength, int dcf,
    DCFMODE dcfMode, int lightDiffusion, ZovezarirIvoduProgress callback, void* context);
int ApplyImageBlobParamLocal16(
    ZovezarirIvoduImageTransfer* image, void* blob, void* param, int xOffset, int yOffset,
    float contrastScale, int top, int bottom, int left, int right, int tintType, int tintRemoval,
    int unused10, float tintStrength, int blackPoint, int percentile, int whiteClip,
    int localContrast, CONTRASTMODE contrastMode, int unused17, int unused18, int unused19,
    int* strength, int autoStrength, int aggressiveness, int strengthLimit, float unused24,
    int knee, int identity, BIASCURVE biasCurve, float biasStrength, float curveParameter,
    int sharpen, float sharpenAmount, float unused32, int skinTone, float skinToneStrength, int dcf,
    DCFMODE dcfMode, int lightDiffusion, ZovezarirIvoduProgress callback, void* context);

// By the image's format (0: 8-bit, 1: 16-bit member) with white clip 1, the identity switch 1
// and the constants of the unread places; any other format answers 0 and touches nothing.
int ApplyImageBlobParam(ZovezarirIvoduImageTransfer* image, void* blob, void* param, int xOffset,
                        int yOffset, float contrastScale, float sharpenFactor, int tintRemoval,
                        int tintType, float tintStrength, int blackPoint, int percentile,
                        int autoStrength, int aggressiveness, int strengthLimit, int* strength,
                        int localContrast, float curveParameter, CONTRASTMODE contrastMode,
                        int knee, BIASCURVE biasCurve, float biasStrength, int sharpen,
                        float sharpenAmount, int skinTone, SKINTONEVERSION skinToneVersion,
                        float skinToneStrength, int dcf, DCFMODE dcfMode, int lightDiffusion,
                        ZovezarirIvoduProgress callback, void* context);
// The rectangle of width x height pixels at (left, top).
int ApplyImageBlobParamLocal(ZovezarirIvoduImageTransfer* image, void* blob, void* param,
                             int xOffset, int yOffset, float contrastScale, int left, int top,
                             int width, int height, int tintRemoval, int tintType,
                             float tintStrength, int blackPoint, int percentile, int autoStrength,
                             int aggressiveness, int strengthLimit, int* strength,
                             int localContrast, float curveParameter, CONTRASTMODE contrastMode,
                             int knee, BIASCURVE biasCurve, float biasStrength, int sharpen,
                             float sharpenAmount, int skinTone, SKINTONEVERSION skinToneVersion,
                             float skinToneStrength, int dcf, DCFMODE dcfMode, int lightDiffusion,
                             ZovezarirIvoduProgress callback, void* context);

// One call without blob and record on the caller's 8-bit image: its own analysis (black level,
// stretch, colour cast with survey value `surveyValue`, black point of `percentileLevel` tenths
// of a per cent, white clip in tenths of a per cent, automatic strength), the local-contrast map
// with a smoothing span of `spanPercent` of the longer side, the floor amplitudeFloor2 / 2 and
// the sample range `range`, then the passes. Arguments in the driver's order. Answers 0; -1 with
// nothing written for a call outside the contract (a null pointer, format not 0, a picture under 2
// pixels, tint type or aggressiveness out of range, a range outside 1 .. 65280) or when memory
// runs out.
int VFComprehensive3DotNet(ZovezarirIvoduImageTransfer* image, int tintType, int tintRemoval,
                           int surveyValue, float tintStrength, int blackPoint, int percentileLevel,
                           int whiteClip, int localContrast, CONTRASTMODE contrastMode,
                           int spanPercent, int amplitudeFloor2, int unused13, int* strength,
                           int autoStrength, int aggressiveness, int strengthLimit, float unused18,
                           int knee, int identity, BIASCURVE biasCurve, float biasStrength,
                           float curveParameter, int sharpen, float sharpenAmount, float range,
                           int skinTone, float skinToneStrength, int dcf, DCFMODE dcfMode,
                           int lightDiffusion);
