// The engine's sharpening: one three-tap operator of a given strength, applied twice along every
// row (forward, then backward) and then twice along every column (down, then up). The plane
// sharpeners filter the values themselves; the channel sharpeners filter each pixel's luminance
// (its largest sample) and scale its three samples by the ratio of new to old luminance, so the
// pixel keeps its colour. Every sweep works on the values as they were before it: a pixel's new
// value never feeds its neighbour's in the same sweep. Rows of a sweep, and columns, are shared
// out over the engine's threads with the same result for any count; the recurrence along one line
// stays in order. A line of one pixel is left as it is.
#pragma once

// The operator of strength x: kernel[0 .. count - 1] = the base taps (-0.25, 1.5, -0.25) moved
// from (0, 1, 0) by x and divided by their sum; normalisers[j] = 1 / (sum of kernel[0 .. h + j])
// for j = 0 .. h, h = (count - 1) / 2. normalisers[0] brings the two taps left at a line's end
// back to a sum of 1. Every sharpener calls it with count 3; count must be odd, 1 to 3.
void BuildFullOper(float x, int count, float* kernel, float* normalisers);

// A plane of width x height floats, row after row, sharpened in place with strength x; every
// value is clamped to 0.0 .. 255.0 (Sharpen8S) or 0.0 .. 65280.0 (Sharpen16S) after each sweep.
void Sharpen8S(float* plane, int width, int height, float x);
void Sharpen16S(float* plane, int width, int height, float x);

// Three channels sharpened in place with strength x. Sample (x, y) of a channel lies at its
// pointer + y * rowStep + x * pixelStep (bytes for Sharpen8, 16-bit samples for Sharpen16).
// Samples are clamped to 0 .. 255 (Sharpen8) or 0 .. 65280 (Sharpen16); a pixel whose samples
// are all 0 stays 0. Channels that share addresses are swept on the calling thread in the order
// of the sweeps; otherwise the engine's threads share them.
void Sharpen8(unsigned char* red, unsigned char* green, unsigned char* blue, int width, int height,
              int pixelStep, int rowStep, float x);
void Sharpen16(unsigned short* red, unsigned short* green, unsigned short* blue, int width,
               int height, int pixelStep, int rowStep, float x);
