// The bridge's sampled load: a JPEG picture reduced row by row while it is decoded.
#include "PictureLib/QUBMacCMBitmap.h"

#include "PictureLib/codecs/CPictureJPG.h"
#include "PictureLib/io/CPicIOFile.h"
#include "PictureLib/io/PictureOpenFile.h"
#include "PictureLib/picture/NearestSampling.h"
#include "PictureLib/support/PictureLibLimits.h"
#include "PictureLib/support/PictureLoadBudget.h"

#include "platform/Pixel.h"

#include <QFile>

#include <new>
#include <optional>
#include <vector>

namespace {

// Fills the reduced bitmap from the decoded rows. The whole-picture way first draws the picture
// into a premultiplied RGBA bitmap whose memory rows run bottom row first, then takes memory
// row nearestSource(r) for row r of the copy; here decoded row s (top first) is that bitmap's
// memory row height - 1 - s, and the copy's rows that take it are filled from it, last first.
class NearestRows final : public CPictureJPG::RowReceiver {
public:
    explicit NearestRows(const QUBMacCMBitmap::ReducedSize& reducedSize)
        : m_reducedSize(reducedSize)
    {
    }

    bool begin(std::uint32_t width, std::uint32_t height, std::uint32_t bitCount) override
    {
        // Called inside the decoder, whose memory would be lost to an exception.
        try {
            const auto [wide, high] = m_reducedSize(long(width), long(height));
            if (wide < 1 || high < 1 || std::uint64_t(wide) > picturelib::kMaxPictureSide
                || std::uint64_t(high) > picturelib::kMaxPictureSide)
                return false;
            m_hold.emplace(std::uint64_t(wide) * std::uint64_t(high) * 4);
            if (!*m_hold)
                return false;
            m_copy = QUBMacCMBitmap::createBitmapImageRep(nullptr, wide, high, 8, 4, true, wide * 4,
                                                          32);
            if (!m_copy)
                return false;
            const float fx = picturelib::nearestFactor(long(width), wide);
            m_columns.resize(std::size_t(wide));
            for (long x = 0; x < wide; ++x)
                m_columns[std::size_t(x)] = std::size_t(
                                                picturelib::nearestSource(x, fx, long(width)))
                    * (bitCount == 8 ? 1 : 3);
        } catch (const std::bad_alloc&) {
            m_copy.reset();
            return false;
        }
        m_grey = bitCount == 8;
        m_height = long(height);
        m_fy = picturelib::nearestFactor(m_height, m_copy->pixelsHigh());
        m_memoryRow = m_height - 1;
        m_nextCopyRow = m_copy->pixelsHigh() - 1;
        return true;
    }

    void row(const std::uint8_t* in) override
    {
        const long memoryRow = m_memoryRow--;
        while (m_nextCopyRow >= 0
               && picturelib::nearestSource(m_nextCopyRow, m_fy, m_height) == memoryRow) {
            std::uint8_t* out = m_copy->bitmapData()
                + std::size_t(m_nextCopyRow) * std::size_t(m_copy->bytesPerRow());
            for (const std::size_t at : m_columns) {
                const std::uint8_t* p = in + at;
                // Rows are blue, green, red (or grey); the bitmap is red first and opaque.
                out[0] = platform::premultiplyValue(m_grey ? p[0] : p[2], 255);
                out[1] = platform::premultiplyValue(m_grey ? p[0] : p[1], 255);
                out[2] = platform::premultiplyValue(p[0], 255);
                out[3] = 255;
                out += 4;
            }
            --m_nextCopyRow;
        }
    }

    // The copy once every row of it was filled.
    std::unique_ptr<QUBMacCMBitmap> take()
    {
        return m_nextCopyRow < 0 ? std::move(m_copy) : nullptr;
    }

private:
    const QUBMacCMBitmap::ReducedSize& m_reducedSize;
    std::optional<picturelib::PictureLoadBudget::Hold> m_hold;
    std::unique_ptr<QUBMacCMBitmap> m_copy;
    // Byte offset in a decoded row of each column of the copy.
    std::vector<std::size_t> m_columns;
    bool m_grey = false;
    long m_height = 0;
    float m_fy = 0;
    long m_memoryRow = 0;
    long m_nextCopyRow = -1;
};

} // namespace

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::sampledFromFile(const QString& path,
                                                                const ReducedSize& reducedSize)
{
    if (getImageFormat(path, false) != kFormatJPEG)
        return nullptr;
    const QByteArray file = QFile::encodeName(path);
    const PictureFile opened = OpenPictureFile(file.constData(), nullptr, 0);
    if (!opened)
        return nullptr;
    CPicIOFile stream(opened.get());
    const picturelib::PictureLoadBudget::Scope budget;
    NearestRows rows(reducedSize);
    if (!CPictureJPG::DecodeRows(&stream, rows, nullptr))
        return nullptr;
    return rows.take();
}
