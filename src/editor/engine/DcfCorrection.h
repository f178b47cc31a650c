// DCF correction and light diffusion: fixed three-dimensional colour transforms. The colour cube
// is cut at nine node levels per axis into 8 x 8 x 8 cells; inside a cell each output channel is
// a trilinear polynomial of the pixel's distances from the cell's lower corner. The standard and
// vivid tables (chosen by DCFMODE) adjust colour; the diffusion table lifts shadows and softens
// highlights. Every table is constant data, and the search tables and the double-precision twins
// are built once, so calls may run at the same time.
#pragma once

#include "editor/engine/EngineRecords.h"

#include <cstdint>

// A transform in 22-bit fixed point: coefficient c0 .. c7 of output channel (red, green, blue) and
// cell multiply x*y*z, x*y, x*z, x, y*z, y, z and 1, the distances x, y, z counted in 8-bit levels
// along red, green and blue. Cell (iR, iG, iB) is number (iR * greenCells + iG) * blueCells + iB.
struct s_VozuzadCoeffs {
    std::uint8_t format; // 1; carried along, not read
    std::uint8_t redCells;
    std::uint8_t greenCells;
    std::uint8_t blueCells;
    std::uint8_t redNodes[9]; // level of each cell boundary
    std::uint8_t greenNodes[9];
    std::uint8_t blueNodes[9];
    std::int32_t coeffs[3][512][8]; // value = raw / 4194304
};

// The same table with nodes and coefficients as doubles.
struct s_VozuzadCoeffsFloat {
    std::uint8_t format;
    std::uint8_t redCells;
    std::uint8_t greenCells;
    std::uint8_t blueCells;
    double redNodes[9];
    double greenNodes[9];
    double blueNodes[9];
    double coeffs[3][512][8];
};

extern const s_VozuzadCoeffs coeffs_full;      // DCF standard
extern const s_VozuzadCoeffs coeffs_vivid;     // DCF vivid
extern const s_VozuzadCoeffs coeffs_diffusion; // light diffusion

// raw * 2^-31 * 512, that is raw / 4194304.
double convert_coefftype_to_double(std::int32_t raw);
// Copies the header bytes and widens the nodes and coefficients of `from` into `to`.
void convert_fixed_to_float(const s_VozuzadCoeffs& from, s_VozuzadCoeffsFloat& to);

// Make sure the search tables (and, for 16, the double twins) exist; they are built on the first
// call of any DCF member and never change afterwards. Answer 1.
int VozuzadInit8();
int VozuzadInit16();

namespace correctionengine::detail {

// The cell index along each axis of an 8-bit level (red, green, blue), from the standard table's
// nodes: entry v is the i with node[i] <= v < node[i + 1], the top node in the last cell.
struct DcfSearch {
    std::uint8_t red[256];
    std::uint8_t green[256];
    std::uint8_t blue[256];
};
const DcfSearch& dcfSearch();
const s_VozuzadCoeffsFloat& dcfTwin(const s_VozuzadCoeffs& table);

} // namespace correctionengine::detail

// The transforms in place. Sample (x, y) of a channel lies at its pointer + y * rowStep +
// x * pixelStep (bytes for the 8-bit members, 16-bit samples for the others). DCF_correction
// applies the table of `mode` (0 standard, 1 vivid; any other mode changes nothing) and, when
// `diffusion` is not 0, the diffusion table after it. 8-bit outputs are clamped to 0 .. 255, 16-bit
// ones to 0 .. 65280 (a result of 255 or more becomes 65280). An empty picture changes nothing.
// Rows are shared over the engine's threads when every sample has an address of its own, with
// the same result for any count. Answer 1.
int DCF_correction8(DCFMODE mode, int diffusion, unsigned char* red, unsigned char* green,
                    unsigned char* blue, int width, int height, int pixelStep, int rowStep);
int LightDiffusion8(unsigned char* red, unsigned char* green, unsigned char* blue, int width,
                    int height, int pixelStep, int rowStep);
int DCF_correction16(DCFMODE mode, int diffusion, unsigned short* red, unsigned short* green,
                     unsigned short* blue, int width, int height, int pixelStep, int rowStep);
int LightDiffusion16(unsigned short* red, unsigned short* green, unsigned short* blue, int width,
                     int height, int pixelStep, int rowStep);
