// Bias curves: the last tone step, which writes a pixel's corrected brightness back onto its
// channels while it bends the tones with one of eight fixed curves over the level of the pixel's
// brightest channel. Curves 1 to 4 (one table) apply a gain, blended towards an additive offset
// for bright reddish pixels; curves 5 to 8 (two tables) first pull reddish pixels' channels
// towards their brightest one and then apply a tone curve. Curve 6 uses half the red weights.
#pragma once

#include "editor/engine/EngineRecords.h"

// Gain tables (entry i: factor for a pixel whose brightest channel is at level i; entry 0 is 1).
// Y3V1 to Y3V3 fill `count` entries (only entry 0 when count < 1); the strength scales the gain.
int s_Y3V1_univ_1a(float* table, int count, float strength);
int s_Y3V2_univ_1a(float* table, int count, float strength);
int s_Y3V3_univ_1a(float* table, int count, float strength);
// 256 entries; here the strength scales the curve's deviation from the identity.
int s_Y3V4_univ_1a(float* table, float strength);
// 256 entries: the share of each channel that stays when it is pulled towards the brightest.
int s_lome_cur1_1a(float* table, float strength);
// Level tables, 256 entries: the output level as a fraction of full scale (not clamped).
int s_lome_cur2_1a(float* table, float strength);
int s_lome_cur3_1a(float* table, float strength);
int s_lome_cur4_1a(float* table, float strength);

// A 256-entry table read at `position` in 1/256 steps of the index, linearly between neighbours;
// positions from 65280 up read the last entry. Positions outside 0 .. 65535 are limited to it.
float Interpolate(const float* table, int position);

namespace correctionengine::detail {

// How close a pixel's red sample is to its largest one: 0 below 80 %, then rising to about 1
// (0.99999994 for red = largest, the single-precision result of (1 - 0.8) / 0.2).
float biasRedWeight(int red, int largest);

} // namespace correctionengine::detail

// The bias step on three channels in place. Sample (x, y) of a channel lies at its pointer +
// y * rowStep + x * pixelStep (bytes; 16-bit samples for Bias16). Bias8S scales by the luminance
// plane (width x height floats, 0 .. 255) over each pixel's largest sample; Bias8 and Bias16 keep
// the brightness. A curve outside 1 .. 8 or an empty picture changes nothing. Outputs are clamped
// to 0 .. 255 (0 .. 65280 for Bias16). Rows are shared over the engine's threads when every
// sample has an address of its own. Answer 1.
int Bias8S(unsigned char* red, unsigned char* green, unsigned char* blue, const float* luminance,
           int width, int height, int pixelStep, int rowStep, BIASCURVE curve, float strength);
int Bias8(unsigned char* red, unsigned char* green, unsigned char* blue, int width, int height,
          int pixelStep, int rowStep, BIASCURVE curve, float strength);
int Bias16(unsigned short* red, unsigned short* green, unsigned short* blue, int width, int height,
           int pixelStep, int rowStep, BIASCURVE curve, float strength);
