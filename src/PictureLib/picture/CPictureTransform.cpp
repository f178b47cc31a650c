// Flip, mirror, quarter turns and the half turn of the image object.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/picture/PictureOps.h"

#include <cstring>

using namespace picturelib::ops;

namespace {

// Copies one pixel (colour or index, and alpha where both images have a channel) between two
// images of the same depth.
class PixelCopier {
public:
    PixelCopier(CPicture& source, CPicture& destination)
        : m_src(source)
        , m_dst(destination)
        , m_bpp(source.head.biBitCount)
        , m_alpha(source.pAlphaMask && destination.pAlphaMask)
    {
    }

    void operator()(std::int32_t sx, std::int32_t sy, std::int32_t dx, std::int32_t dy)
    {
        switch (m_bpp) {
        case 24:
            std::memcpy(row(m_dst, dy) + std::size_t(dx) * 3, row(m_src, sy) + std::size_t(sx) * 3,
                        3);
            break;
        case 8: row(m_dst, dy)[dx] = row(m_src, sy)[sx]; break;
        default: m_dst.SetPixelIndex(dx, dy, m_src.GetPixelIndex(sx, sy)); break;
        }
        if (m_alpha)
            m_dst.pAlphaMask[std::size_t(dy) * m_dst.head.biWidth + dx]
                = m_src.pAlphaMask[std::size_t(sy) * m_src.head.biWidth + sx];
    }

private:
    CPicture& m_src;
    CPicture& m_dst;
    std::uint16_t m_bpp;
    bool m_alpha;
};

// A temporary image for a turn: the source's info record at the new size, with an alpha
// channel when the source has one.
bool makeTurned(CPicture& temp, CPicture& source, std::int32_t width, std::int32_t height)
{
    if (!makeFromInfo(temp, source, std::uint32_t(width), std::uint32_t(height),
                      source.head.biBitCount))
        return false;
    return !source.pAlphaMask || temp.AlphaCreate();
}

// The frame of every turn: a temporary image of the new size, copyAll(copier) moving each pixel
// into it, and delivery to the destination (or the source itself when there is none).
template <typename CopyAll>
bool turn(CPicture& source, CPicture* destination, std::int32_t newWidth, std::int32_t newHeight,
          CopyAll copyAll)
{
    if (!hasPixels(source))
        return false;
    CPicture temp;
    if (!makeTurned(temp, source, newWidth, newHeight))
        return false;
    PixelCopier copy(source, temp);
    copyAll(copy);
    deliver(source, temp, destination);
    return true;
}

} // namespace

bool CPicture::Flip()
{
    if (!hasPixels(*this))
        return false;
    CPicture temp(*this, false, false, true);
    if (!hasPixels(temp) || (pAlphaMask && !temp.pAlphaMask))
        return false;
    const std::int32_t height = head.biHeight;
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(row(temp, height - 1 - y), row(*this, y), info.dwEffWidth);
    if (temp.pAlphaMask && !temp.AlphaFlip())
        return false;
    Transfer(temp);
    return true;
}

bool CPicture::Mirror()
{
    if (!hasPixels(*this))
        return false;
    CPicture temp(*this, false, false, true);
    if (!hasPixels(temp) || (pAlphaMask && !temp.pAlphaMask))
        return false;
    const std::int32_t width = head.biWidth;
    for (std::int32_t y = 0; y < head.biHeight; ++y) {
        const std::uint8_t* source = row(*this, y);
        std::uint8_t* target = row(temp, y);
        switch (head.biBitCount) {
        case 24:
            for (std::int32_t x = 0; x < width; ++x)
                std::memcpy(target + std::size_t(x) * 3, source + std::size_t(width - 1 - x) * 3,
                            3);
            break;
        case 8:
            for (std::int32_t x = 0; x < width; ++x)
                target[x] = source[width - 1 - x];
            break;
        default:
            for (std::int32_t x = 0; x < width; ++x)
                temp.SetPixelIndex(x, y, GetPixelIndex(width - 1 - x, y));
            break;
        }
    }
    if (temp.pAlphaMask && !temp.AlphaMirror())
        return false;
    Transfer(temp);
    return true;
}

bool CPicture::RotateLeft(CPicture* destination)
{
    const std::int32_t newWidth = head.biHeight;
    const std::int32_t newHeight = head.biWidth;
    return turn(*this, destination, newWidth, newHeight, [&](PixelCopier& copy) {
        // Column by column of the new picture, each one a whole source row.
        for (std::int32_t x = 0; x < newWidth; ++x) {
            setProgress(*this, x, newWidth);
            const std::int32_t sy = head.biHeight - 1 - x;
            for (std::int32_t y = 0; y < newHeight; ++y)
                copy(y, sy, x, y);
        }
    });
}

bool CPicture::RotateRight(CPicture* destination)
{
    const std::int32_t newWidth = head.biHeight;
    const std::int32_t newHeight = head.biWidth;
    return turn(*this, destination, newWidth, newHeight, [&](PixelCopier& copy) {
        for (std::int32_t y = 0; y < newHeight; ++y) {
            setProgress(*this, y, newHeight);
            const std::int32_t sx = head.biWidth - 1 - y;
            for (std::int32_t x = 0; x < newWidth; ++x)
                copy(sx, x, x, y);
        }
    });
}

bool CPicture::Rotate180(CPicture* destination)
{
    const std::int32_t width = head.biWidth;
    const std::int32_t height = head.biHeight;
    return turn(*this, destination, width, height, [&](PixelCopier& copy) {
        for (std::int32_t y = 0; y < height; ++y) {
            setProgress(*this, y, height);
            for (std::int32_t x = 0; x < width; ++x)
                copy(x, y, width - 1 - x, height - 1 - y);
        }
    });
}
