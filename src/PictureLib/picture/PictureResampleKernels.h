// The two heavier kernels of CPicture::Resample: the bicubic B-spline filter and the box filter
// that shrinks 24-bit pictures with integer accumulators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CPicture;

// Mode 2: 16 B-spline weighted samples per pixel. `dst` is already created at the new size
// with the source's palette; rows stop early when the source's nEscape is set.
void ResampleBicubic(CPicture& src, CPicture& dst, float xScale, float yScale);

// Mode 0 for a 24-bit picture that shrinks in both directions: every destination pixel is the
// average of its source box, with partly covered source pixels weighted in thousandths, in one
// pass over the source rows. Both scales are larger than 1.
void ResampleBox24(CPicture& src, CPicture& dst, float xScale, float yScale);

// The box filter of ResampleBox24 fed one source row at a time, in stored order, so that a
// writer making its rows on the fly (the DVF thumbnail) shrinks a picture it never holds whole.
class BoxShrink24 {
public:
    // A `width`-pixel source shrunk to newx x newy; destination row v (three bytes a pixel, blue
    // first) starts at destination + v x stride. Both scales are larger than 1.
    BoxShrink24(std::int32_t width, std::int32_t newx, std::int32_t newy, float xScale,
                float yScale, std::uint8_t* destination, std::size_t stride);
    BoxShrink24(const BoxShrink24&) = delete;
    BoxShrink24& operator=(const BoxShrink24&) = delete;

    // Adds the next source row: width x 3 bytes, blue first.
    void addRow(const std::uint8_t* s);
    // The same for a row of width x 4 bytes, red first, the fourth not a colour.
    void addRedFirstQuads(const std::uint8_t* s);
    // Writes the destination row still open once every source row is in (or the rows stopped).
    void finish();

private:
    template <int Step, bool RedFirst>
    void addPixels(const std::uint8_t* s);

    static constexpr std::int64_t kAccuracy = 1000;
    std::int32_t m_width;
    std::int32_t m_newx;
    std::int32_t m_newy;
    float m_yScale;
    std::int64_t m_nScale;
    std::vector<std::int64_t> m_rowA;
    std::vector<std::int64_t> m_rowC;
    std::int64_t* m_A; // the destination row being filled
    std::int64_t* m_C; // the next one
    std::vector<std::int64_t> m_columnSplit;
    // The pixels split between two columns, left to right (those m_columnSplit marks).
    std::vector<std::int32_t> m_splitPixels;
    std::int32_t m_y = 0; // next source row
    std::int32_t m_v = 0; // destination row being filled
    float m_fEndY;
    std::uint8_t* m_destination;
    std::size_t m_stride;
};
