// The in-place recursive Gaussian blur of 8-bit interleaved pixel buffers, and its line helpers.
#pragma once

#include <cstddef>

// Blurs `buffer` in place: first down every byte column (radius `vert`), then, when `horz` is
// at least 2, along every row (radius `horz`). The buffer holds `height` rows, `stride` bytes
// apart, of `width` pixels of `bytes` (1 to 4) samples; bytes past width x bytes in a row are
// neither read nor written. The cost per sample does not depend on the radii.
// Work space is allocated per call, so the function is safe on any thread for distinct buffers;
// large buffers are shared out over threads of its own, which it joins before returning.
// Nothing is changed when an argument is out of range (no pixels, `bytes` not 1 to 4, `stride`
// shorter than a row, a radius that is not a finite number) or when memory runs out.
void GBlur(unsigned char* buffer, int width, int height, double vert, double horz, int stride,
           int bytes);

// The threads GBlur shares a buffer of `samples` bytes out to: one per usable processor (at most
// 16), and none beyond the first for buffers so small that starting a thread costs more than it
// saves.
int GBlurThreads(std::size_t samples);

// Fills the coefficients of one blur pass for the standard deviation `std_dev`: the causal and
// anticausal numerators, the denominator twice (both directions share it) and the two boundary
// arrays. Every argument points at five doubles.
void find_constants(double* n_p, double* n_m, double* d_p, double* d_m, double* bd_p, double* bd_m,
                    double std_dev);

// Copies between a packed image (rows of width x bytes bytes without gaps) and a line array.
// The row functions move row `index` (width x bytes samples); the column functions move, for the
// column `index` (0 to width - 1), bytes x height samples taken `width` bytes apart from byte
// `index` on. These are the lines GBlur filters (its column lines hold every width-th byte, so
// each byte column is filtered on its own). All do nothing when the index lies outside the image
// or a count is not positive.
void Image_GetRow(const unsigned char* image, unsigned char* line, int index, int width, int height,
                  int bytes);
void Image_SetRow(unsigned char* image, const unsigned char* line, int index, int width, int height,
                  int bytes);
void Image_GetCol(const unsigned char* image, unsigned char* line, int index, int width, int height,
                  int bytes);
void Image_SetCol(unsigned char* image, const unsigned char* line, int index, int width, int height,
                  int bytes);
