// Planar copies of the channels of an interleaved RGBA buffer.
#include "effects/kernels/CArgb2DImage.h"

#include <cstddef>
#include <new>

// Converts between interleaved four-byte pixels and separately allocated channel planes.
// Initialisation fixes the size and decides which planes exist; the copy routine then walks those
// planes in either direction and skips the null ones. The public row pointers only alias memory
// owned by the private plane records, so both are set and cleared together.
CArgb2DImage::~CArgb2DImage() = default;

void CArgb2DImage::releasePlanes()
{
    for (Plane& plane : m_planes) {
        plane.rows.reset();
        plane.samples.reset();
    }
    // The public pointers would dangle after the resets above, and the copy routine relies on null
    // to skip a plane.
    Red = Green = Blue = Alpha = nullptr;
}

void CArgb2DImage::allocatePlane(Plane& plane, unsigned char**& rows)
{
    const std::size_t height = std::size_t(m_uiHeight);
    const std::size_t width = std::size_t(m_uiWidth);
    // A height of 0 still gives an (empty) row array, as the planes of the option exist.
    plane.rows = std::make_unique_for_overwrite<unsigned char*[]>(height);
    plane.samples = std::make_unique_for_overwrite<unsigned char[]>(height * width);
    // Rows lie back to back without padding: at width 5, row 2 starts at sample 10.
    for (std::size_t r = 0; r < height; ++r)
        plane.rows[r] = plane.samples.get() + r * width;
    rows = plane.rows.get();
}

void CArgb2DImage::initWithValues(int height, int width, std::uint8_t option)
{
    // Dropping the old planes first keeps channels that the new option leaves out from surviving
    // at the old size.
    releasePlanes();
    m_uiHeight = height;
    m_uiWidth = width;
    m_byOption = option;
    if (height < 0 || width < 0) {
        m_byOption = 0;
        return;
    }
    try {
        switch (option) {
        case 1:
            allocatePlane(m_planes[0], Red);
            allocatePlane(m_planes[1], Green);
            allocatePlane(m_planes[2], Blue);
            break;
        case 2: allocatePlane(m_planes[3], Alpha); break;
        case 3:
            allocatePlane(m_planes[0], Red);
            allocatePlane(m_planes[1], Green);
            allocatePlane(m_planes[2], Blue);
            allocatePlane(m_planes[3], Alpha);
            break;
        default: break;
        }
    } catch (const std::bad_alloc&) {
        // A later plane can fail after earlier ones were published, so all are dropped rather than
        // leaving a partial set.
        releasePlanes();
        m_byOption = 0;
    }
}

void CArgb2DImage::BYTEToARGB(unsigned char* buffer, int stride, std::uint8_t choice)
{
    if (!buffer)
        return;
    // The order must match the byte order within a pixel, because the index also serves as the
    // channel's byte offset.
    unsigned char** planes[4] = {Red, Green, Blue, Alpha};
    for (int channel = 0; channel < 4; ++channel) {
        unsigned char** plane = planes[channel];
        if (!plane)
            continue;
        for (std::int32_t r = 0; r < m_uiHeight; ++r) {
            // Widening before the multiplication avoids int overflow on large images. With stride
            // 16, row 2 of alpha starts at byte 2 x 16 + 3 = 35, and its next sample is at 39.
            unsigned char* pixel = buffer + std::ptrdiff_t(r) * stride + channel;
            unsigned char* row = plane[r];
            if (choice == 1) {
                for (std::int32_t c = 0; c < m_uiWidth; ++c)
                    row[c] = pixel[std::ptrdiff_t(c) * 4];
            } else {
                for (std::int32_t c = 0; c < m_uiWidth; ++c)
                    pixel[std::ptrdiff_t(c) * 4] = row[c];
            }
        }
    }
}
