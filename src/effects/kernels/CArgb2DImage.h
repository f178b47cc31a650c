// Planar copies of the channels of an interleaved RGBA buffer, addressable by row and column.
#pragma once

#include <cstdint>
#include <memory>

// Splits a 4-byte-per-pixel buffer (red, green, blue, alpha in bytes 0 to 3) into separate
// planes and merges them back. Users read and write the plane bytes directly: `Alpha[row][col]`.
// The object owns its planes; planes its option does not name stay null. Not copyable.
class CArgb2DImage {
public:
    CArgb2DImage() = default; // every field zero, no planes
    ~CArgb2DImage();
    CArgb2DImage(const CArgb2DImage&) = delete;
    CArgb2DImage& operator=(const CArgb2DImage&) = delete;

    // Keeps the sizes and option and allocates the planes it names: 1 red, green and blue;
    // 2 alpha only; 3 all four; anything else none. Plane contents are not cleared. Planes of an
    // earlier call are freed first. A negative size, or memory running out, leaves the object
    // without planes (all four null, option 0), so splits and merges then do nothing.
    void initWithValues(int height, int width, std::uint8_t option);

    // With `choice` 1 copies the buffer into the planes, with any other value the planes into
    // the buffer (only the bytes of the planes that exist). Pixel (r, c) starts at byte
    // r x stride + 4 x c; bytes past 4 x width in a row are never touched.
    void BYTEToARGB(unsigned char* buffer, int stride, std::uint8_t choice);

    unsigned char** Red = nullptr;
    unsigned char** Green = nullptr;
    unsigned char** Blue = nullptr;
    unsigned char** Alpha = nullptr;
    std::int32_t m_uiHeight = 0;
    std::int32_t m_uiWidth = 0;
    std::uint8_t m_byOption = 0;

private:
    // One plane: its row pointers and the samples they point into.
    struct Plane {
        std::unique_ptr<unsigned char*[]> rows;
        std::unique_ptr<unsigned char[]> samples;
    };

    void allocatePlane(Plane& plane, unsigned char**& rows);
    void releasePlanes();

    Plane m_planes[4];
};
