// The colour-cast survey: whether a photo carries a cast to remove and, if so, the red, green and
// blue gains that neutralise it. The surveys only read the image.
#pragma once

namespace correctionengine {

// The chromaticity grid: kGridSide x kGridSide cells, row by row; a pixel falls in row
// f_hist_valu_i(R, G) and column f_hist_valu_i(R, B). Row and column 50 are neutral.
inline constexpr int kGridSide = 101;
inline constexpr int kGridCells = kGridSide * kGridSide;

namespace detail {

// The level where the brightest 0.5 % of a histogram's counts between level 30 and `cutoff`
// begins, less one, never below 30; the cutoff itself when that range holds fewer than 200.
int brightEndPoint(const float* histogram, int cutoff);

// How far apart the channels' bright-end points lie: the larger of |red / green - 1| and
// |red / blue - 1|, in single precision. The survey accepts gains within twice this of 1.0.
float brightEndSpread(int red, int green, int blue);

// TintCore8Quad (`everyPixel` false) or TintCore8 (true) on samples read less `offset`: the
// analysis surveys its blob with the black level subtracted without changing the blob.
int tintCore8Below(bool everyPixel, int offset, const unsigned char* red,
                   const unsigned char* green, const unsigned char* blue, int height, int width,
                   int rowDistance, int pixelStep, int tintType, int concentration,
                   float* scratchConcentration, float* scratchShare, float* gainRed,
                   float* gainGreen, float* gainBlue);

// TintCore16 on samples read less `offset`.
int tintCore16Below(int offset, const unsigned short* red, const unsigned short* green,
                    const unsigned short* blue, int height, int width, int rowDistance,
                    int pixelStep, int tintType, int concentration, float* scratchConcentration,
                    float* scratchShare, float* gainRed, float* gainGreen, float* gainBlue);

} // namespace detail
} // namespace correctionengine

// The three surveys take the same arguments: the red, green and blue channel pointers, height,
// width, row distance and pixel step (bytes for the 8-bit members, samples for TintCore16), the
// tint type (0 to 3; 4 and above behave like 1 with the tolerance of 0), the concentration
// parameter (callers pass 10), an unused int, the two scratch outputs (colour concentration and
// starting share) and the three gain outputs. They answer 1 when the gains describe a cast to
// remove and 0 for no cast (gains 1.0, scratch outputs 0.0). TintCore8Quad reads every 8th pixel
// of every 8th row, the others every pixel. Working tables are allocated per call; running out of
// memory throws std::bad_alloc before any output is written.
int TintCore8Quad(const unsigned char* red, const unsigned char* green, const unsigned char* blue,
                  int height, int width, int rowDistance, int pixelStep, int tintType,
                  int concentration, int unused, float* scratchConcentration, float* scratchShare,
                  float* gainRed, float* gainGreen, float* gainBlue);
int TintCore8(const unsigned char* red, const unsigned char* green, const unsigned char* blue,
              int height, int width, int rowDistance, int pixelStep, int tintType,
              int concentration, int unused, float* scratchConcentration, float* scratchShare,
              float* gainRed, float* gainGreen, float* gainBlue);
int TintCore16(const unsigned short* red, const unsigned short* green, const unsigned short* blue,
               int height, int width, int rowDistance, int pixelStep, int tintType,
               int concentration, int unused, float* scratchConcentration, float* scratchShare,
               float* gainRed, float* gainGreen, float* gainBlue);

// The clipping test of a channel histogram of n levels: 0 when its top (or bottom) level is a
// spike more than `spike` times the fullest level between them and the `zone`% of the range at
// that end carries at least `mass`% of the counts; 1 (usable) otherwise. An empty histogram is
// not usable.
int f_chan_univ_f(const float* histogram, float spike, float zone, float mass, int n);

// The chroma coordinate of a channel value against the red value: 0 (far below red) through 50
// (equal) towards 100 (far above).
int f_hist_valu_i(int red, int other);

// Smooths the grid in place with a two-sided exponential whose weight halves every
// `halfDistance` cells, along rows and then along columns.
void s_filt_hist_ha(float* grid, float halfDistance);

// ln 2 / halfDistance, in single precision.
float f_calc_dcay_cnst_1(float halfDistance);

// The share of the grid's weight in rows 0 to 50 and columns 0 to 50.
float f_pcnt_1st__quad_1(const float* grid);

// Copies the grid to `weights` in row order with each cell's row in `rows` and column in
// `columns`, then sorts the three by ShellSort.
void s_sort_re2d_ha(const float* grid, float* weights, int* rows, int* columns);

// Sorts `values` ascending, carrying `rows` and `columns` along (a gapped exchange sort whose
// order of equal values is part of the survey's result).
void ShellSort(float* values, int* rows, int* columns, int count);

// Gains from the heaviest cells (rows and columns sorted from the heaviest down): the shares are
// percent of the grid's cells. Red is always 1.0.
void SurveyMultiplier2(const int* rows, const int* columns, float share1, float share2,
                       float* gainRed, float* gainGreen, float* gainBlue);
void SurveyMultiplier5(const int* rows, const int* columns, float share1, float share2,
                       float* gainRed, float* gainGreen, float* gainBlue);
// Gains from the weighted mean row and column of the whole sorted grid.
void SurveyMultiplier7(const float* weights, const int* rows, const int* columns, float* gainRed,
                       float* gainGreen, float* gainBlue);
