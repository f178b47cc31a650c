// Damaged downloads and cancelled loads of JPEG pictures: a file that starts as a JPEG and then
// holds zeros (a sparse file of 20 GiB, which takes no room on the disk) ends as damaged within
// seconds, whichever way it is loaded; a load stops when another thread cancels it, while it
// reads and while it decodes rows.
#include "CodecTestSupport.h"
#include "DamagedJpeg.h"
#include "EndsWithin.h"
#include "ToolFixtures.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/codecs/CPicFileJpg.h"
#include "PictureLib/codecs/CPictureJPG.h"
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/picture/CPicture.h"
#include "PictureLib/support/LoadCancel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>

using jorv::test::codectest::Bytes;

namespace {

// A small picture of our own encoder.
Bytes smallJpeg(int width, int height)
{
    CPicture image;
    jorv::test::codectest::makeGradient(image, width, height);
    image.info.nQuality = 90;
    return jorv::test::toolfix::encodeWith<CPictureJPG>(image);
}

// A memory stream that cancels its load at the decoder's first read of a whole buffer, and
// counts those reads.
class CancellingStream : public CPicMemFile {
public:
    CancellingStream(Bytes& bytes, std::atomic<bool>& cancel)
        : CPicMemFile(bytes.data(), std::uint32_t(bytes.size()))
        , m_cancel(cancel)
    {
    }
    std::uint32_t Read(void* buffer, std::uint32_t size, std::uint32_t count) override
    {
        if (std::size_t(size) * count == CPictureJPG::CPicFileJpg::kBufferSize) {
            ++bufferReads;
            m_cancel = true;
        }
        return CPicMemFile::Read(buffer, size, count);
    }
    int bufferReads = 0;

private:
    std::atomic<bool>& m_cancel;
};

// A receiver of rows that cancels its load at the first row.
class CancellingReceiver : public CPictureJPG::RowReceiver {
public:
    explicit CancellingReceiver(std::atomic<bool>& cancel)
        : m_cancel(cancel)
    {
    }
    bool begin(std::uint32_t, std::uint32_t, std::uint32_t) override { return true; }
    void row(const std::uint8_t*) override
    {
        ++rows;
        m_cancel = true;
    }
    int rows = 0;

private:
    std::atomic<bool>& m_cancel;
};

} // namespace

TEST(JpegDamagedDownload, ZerosWhereDataShouldBeEndTheLoadWithinSeconds)
{
    jorv::test::TempDir dir;
    const struct {
        const char* what;
        jorv::test::JpegCut cut;
        // The header was whole: the rows come from the zeros, as from a cut file.
        bool decodes;
    } cases[] = {
        {"zeros after the first segment", jorv::test::JpegCut::AfterFirstSegment, false},
        {"zeros for the scan data", jorv::test::JpegCut::AfterScanHeader, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("download.jpg");
        ASSERT_TRUE(jorv::test::writeDamagedJpeg(path, c.cut, qint64(20) << 30));
        const QByteArray native = QFile::encodeName(path);
        EXPECT_TRUE(jorv::test::endsWithin(std::chrono::seconds(10), [&] {
            CPicture picture;
            const bool loaded = picture.Load(native.constData(), PICTURE_FORMAT_JPG);
            if (loaded != c.decodes)
                return 1;
            if (!loaded && !std::strstr(picture.info.szLastError, "without a marker"))
                return 2;
            if (loaded && (picture.head.biWidth != 16 || picture.head.biHeight != 16))
                return 3;
            // The bitmap's loader, as the editor reads a photo, and the thumbnail's reduced read.
            if (bool(QUBMacCMBitmap::fromFile(path, "key")) != c.decodes)
                return 4;
            CPicture thumbnail(native.constData(), PICTURE_FORMAT_JPG, true, true);
            return (thumbnail.pDibBlock != nullptr) == c.decodes ? 0 : 5;
        }));
    }
}

TEST(JpegDamagedDownload, ACancelledLoadStopsWhileItReadsAndWhileItDecodes)
{
    Bytes jpeg = smallJpeg(64, 64);
    {
        // Two long comments first: the header needs a second read, which is not made.
        Bytes commented(jpeg.begin(), jpeg.begin() + 2);
        for (int i = 0; i < 2; ++i) {
            commented.insert(commented.end(), {0xFF, 0xFE, 0xFF, 0xFF});
            commented.insert(commented.end(), 0xFFFF - 2, 'c');
        }
        commented.insert(commented.end(), jpeg.begin() + 2, jpeg.end());
        std::atomic<bool> cancel = false;
        const picturelib::LoadCancel::Scope scope(cancel);
        CancellingStream stream(commented, cancel);
        CPictureJPG codec;
        EXPECT_FALSE(codec.Decode(&stream));
        EXPECT_EQ(stream.bufferReads, 1);
        EXPECT_STREQ(codec.info.szLastError, picturelib::kLoadCancelledMessage);
    }
    {
        // Cancelled at the first row: no second row is decoded.
        std::atomic<bool> cancel = false;
        const picturelib::LoadCancel::Scope scope(cancel);
        CPicMemFile stream(jpeg.data(), std::uint32_t(jpeg.size()));
        CancellingReceiver receiver(cancel);
        char error[picturelib::kErrorTextSize] = {};
        EXPECT_FALSE(CPictureJPG::DecodeRows(&stream, receiver, error));
        EXPECT_EQ(receiver.rows, 1);
        EXPECT_STREQ(error, picturelib::kLoadCancelledMessage);
    }
    // Once the scopes are gone, the loads of this thread are watched no more.
    CPictureJPG codec;
    EXPECT_TRUE(jorv::test::toolfix::decodeWith(codec, jpeg)) << codec.info.szLastError;
}
