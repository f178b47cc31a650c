// Loads of hostile and unlucky files: special files refused at once with their reason, the memory
// budget one load may hold (pixel block, alpha, 32-bit copy, reader buffers and the bridge's copy
// together), huge pictures refused by the bridge from their headers, and a message for every
// failed load.
#include "CodecTestSupport.h"
#include "OneStripTiff.h"
#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/picture/CPicture.h"
#include "PictureLib/support/PictureLoadBudget.h"
#include "TestEnvironment.h"

#include "platform/Alert.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using picturelib::PictureLoadBudget;

void putLE(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// A 54-byte BMP header of the given size and depth, followed by `pixels` bytes of 0x80.
Bytes bmpHeader(std::int32_t width, std::int32_t height, int depth, std::size_t pixels = 0)
{
    Bytes b{'B', 'M'};
    putLE(b, std::uint32_t(54 + pixels), 4);
    putLE(b, 0, 4);
    putLE(b, 54, 4);
    putLE(b, 40, 4);
    putLE(b, std::uint32_t(width), 4);
    putLE(b, std::uint32_t(height), 4);
    putLE(b, 1, 2);
    putLE(b, std::uint32_t(depth), 2);
    for (int i = 0; i < 6; ++i)
        putLE(b, 0, 4);
    b.insert(b.end(), pixels, 0x80);
    return b;
}

// A GIF whose first frame covers a width x height screen, with one LZW block that ends at once.
Bytes gifHeader(int width, int height)
{
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    putLE(b, std::uint32_t(width), 2);
    putLE(b, std::uint32_t(height), 2);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF}); // 2-colour global table
    b.push_back(0x2C);
    putLE(b, 0, 4);
    putLE(b, std::uint32_t(width), 2);
    putLE(b, std::uint32_t(height), 2);
    b.insert(b.end(), {0, 2, 2, 0x4C, 0x01, 0, 0x3B}); // clear, end of information
    return b;
}

// Runs a load on a worker and fails (instead of hanging the suite) when it has not returned
// after a few seconds; `unblock` then frees it.
void expectReturns(const std::function<void()>& load, const std::function<void()>& unblock)
{
    auto done = std::async(std::launch::async, load);
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the load blocked";
        unblock();
    }
    done.get();
}

class HostileLoadTest : public ::testing::Test {
protected:
    void TearDown() override { PictureLoadBudget::SetLimitForTesting(0); }
    jorv::test::TempDir dir;
};

TEST_F(HostileLoadTest, SpecialFilesAreRefusedAtOnceNamingTheReason)
{
    const std::string fifo = dir.file("pipe.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir.file("folder.bmp");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {fifo, "Cannot open the file: it is a pipe"},
        {folder, "Cannot open the file: it is a folder"},
        {"/dev/zero", "Cannot open the file: it is a device"},
        {dir.file("missing.bmp"), "Cannot open the file: it does not exist"},
    };
    // A writer that opens the pipe frees a blocked reader.
    const auto unblock = [&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        for (const std::uint32_t code : {PICTURE_FORMAT_BMP, PICTURE_FORMAT_UNKNOWN}) {
            expectReturns(
                [&] {
                    CPicture picture;
                    EXPECT_FALSE(picture.Load(c.path.c_str(), code));
                    EXPECT_STREQ(picture.info.szLastError, c.reason);
                    CPicture constructed(c.path.c_str(), std::int32_t(code), false, true);
                    EXPECT_EQ(constructed.pDibBlock, nullptr);
                    EXPECT_STREQ(constructed.info.szLastError, c.reason);
                },
                unblock);
        }
        expectReturns(
            [&] {
                tagPictureHeader header{};
                CPicture picture(c.path.c_str(), header);
                EXPECT_STREQ(picture.info.szLastError, c.reason);
                const QString path = QString::fromStdString(c.path);
                EXPECT_EQ(QUBMacCMBitmap::fromFile(path, "key"), nullptr);
                EXPECT_EQ(QUBMacCMBitmap::fromFile(path, "key", true), nullptr);
            },
            unblock);
    }
}

TEST_F(HostileLoadTest, RegularFilesThroughLinksStillLoad)
{
    CPicture source(3, 2, 24, 0);
    ASSERT_TRUE(source.Save(dir.file("real.bmp").c_str(), PICTURE_FORMAT_BMP));
    ASSERT_EQ(::symlink(dir.file("real.bmp").c_str(), dir.file("link.bmp").c_str()), 0);
    CPicture picture;
    ASSERT_TRUE(picture.Load(dir.file("link.bmp").c_str(), PICTURE_FORMAT_BMP))
        << picture.info.szLastError;
    EXPECT_EQ(picture.head.biWidth, 3);
}

// The reproducers: 54 bytes claiming a 32-bit picture of 16383 or 18918 pixels a side (also top
// down), which used to cost one load 2 to 3.3 GB. Each buffer stays below the per-buffer cap;
// together with the 32-bit copy or the alpha channel they pass the budget and are refused
// before the pixels are read, whatever the way of loading.
TEST_F(HostileLoadTest, TinyHeadersOfHugePicturesAreRefusedByTheBudget)
{
    for (const auto& [side, height] :
         {std::pair{16383, 16383}, std::pair{16383, -16383}, std::pair{18918, 18918}}) {
        SCOPED_TRACE(std::to_string(side) + " x " + std::to_string(height));
        const Bytes bytes = bmpHeader(side, height, 32);
        for (const std::uint32_t code : {PICTURE_FORMAT_BMP, PICTURE_FORMAT_UNKNOWN}) {
            CPicture picture(code);
            picture.bKeepDib32 = true;
            Bytes copy = bytes;
            EXPECT_FALSE(picture.Decode(copy.data(), std::uint32_t(copy.size()), code));
            EXPECT_STREQ(picture.info.szLastError, picturelib::kLoadBudgetMessage);
            EXPECT_EQ(picture.pDibBlock, nullptr);
        }
    }
    // Named as what they are, through a path, the message is the same.
    const std::string path = dir.file("huge.bmp");
    jorv::test::codectest::writeFile(path, bmpHeader(16383, 16383, 32));
    CPicture loaded(path.c_str(), PICTURE_FORMAT_UNKNOWN, false, true);
    EXPECT_EQ(loaded.pDibBlock, nullptr);
    EXPECT_STREQ(loaded.info.szLastError, picturelib::kLoadBudgetMessage);
}

// With a small budget the counting itself is seen: pixel block, alpha and the 32-bit copy add
// up within one load; the next load starts afresh.
TEST_F(HostileLoadTest, BudgetCountsEverythingOneLoadHolds)
{
    // 400 x 400 x 32 bits: block 480 KB, alpha 160 KB, 32-bit copy 640 KB.
    const Bytes bytes = bmpHeader(400, 400, 32, 400 * 400 * 4);
    PictureLoadBudget::SetLimitForTesting(1u << 20);
    for (int round = 0; round < 2; ++round) {
        Bytes copy = bytes;
        CPicture plain;
        EXPECT_TRUE(plain.Decode(copy.data(), std::uint32_t(copy.size()), PICTURE_FORMAT_BMP))
            << plain.info.szLastError;
        ASSERT_NE(plain.pAlphaMask, nullptr);

        CPicture with32;
        with32.bKeepDib32 = true;
        EXPECT_FALSE(with32.Decode(copy.data(), std::uint32_t(copy.size()), PICTURE_FORMAT_BMP));
        EXPECT_STREQ(with32.info.szLastError, picturelib::kLoadBudgetMessage);
    }
    PictureLoadBudget::SetLimitForTesting(2u << 20);
    Bytes copy = bytes;
    CPicture with32;
    with32.bKeepDib32 = true;
    EXPECT_TRUE(with32.Decode(copy.data(), std::uint32_t(copy.size()), PICTURE_FORMAT_BMP));
    EXPECT_NE(with32.pDib32, nullptr);
}

// A compression the depth cannot have is refused from the header: the claimed picture is never
// allocated (a budget far below its size sees no refusal) and the message is the codec's own.
TEST_F(HostileLoadTest, UnknownCompressionIsRefusedBeforeThePixelsAreAllocated)
{
    struct Case {
        int depth;
        std::uint32_t compression;
        const char* error;
    };
    const Case cases[] = {
        {8, 5, "compression type not supported"},
        {24, 1, "unknown compression"},
        {32, 2, "unknown compression"},
    };
    PictureLoadBudget::SetLimitForTesting(1u << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        Bytes bytes = bmpHeader(8000, 8000, c.depth, 64);
        bytes[30] = static_cast<std::uint8_t>(c.compression);
        const std::uint64_t refusals = PictureLoadBudget::refusals();
        CPicture image;
        EXPECT_FALSE(image.Decode(bytes.data(), std::uint32_t(bytes.size()), PICTURE_FORMAT_BMP));
        EXPECT_STREQ(image.info.szLastError, c.error);
        EXPECT_EQ(PictureLoadBudget::refusals(), refusals);
        EXPECT_EQ(image.GetBits(0), nullptr);
    }
}

// A picture stored top down is turned in place: no second copy of the picture on the way.
TEST_F(HostileLoadTest, TopDownPictureIsTurnedWithoutACopy)
{
    Bytes bytes = bmpHeader(400, -400, 32, 400 * 400 * 4);
    // The first stored row (the top) is red and half transparent.
    for (int x = 0; x < 400; ++x) {
        std::uint8_t* pixel = bytes.data() + 54 + 4 * x;
        pixel[0] = 0;
        pixel[1] = 0;
        pixel[2] = 0xFF;
        pixel[3] = 0x7F;
    }
    PictureLoadBudget::SetLimitForTesting(1u << 20); // block and alpha fit, a second block not
    CPicture picture;
    ASSERT_TRUE(picture.Decode(bytes.data(), std::uint32_t(bytes.size()), PICTURE_FORMAT_BMP))
        << picture.info.szLastError;
    EXPECT_EQ(picture.GetPixelColor(5, 399).rgbRed, 0xFF);
    EXPECT_EQ(picture.AlphaGet(5, 399), 0x7F);
    EXPECT_EQ(picture.GetPixelColor(5, 0).rgbRed, 0x80);
    EXPECT_EQ(picture.AlphaGet(5, 0), 0x80);
}

TEST_F(HostileLoadTest, BridgeCopyCountsAgainstTheSameBudget)
{
    const std::string path = dir.file("alpha.bmp");
    jorv::test::codectest::writeFile(path, bmpHeader(300, 300, 32, 300 * 300 * 4));
    // Block 270 KB, alpha 90 KB, 32-bit copy 360 KB: 720 KB; the bitmap's copy is 360 KB more.
    PictureLoadBudget::SetLimitForTesting(1u << 20);
    EXPECT_EQ(QUBMacCMBitmap::fromFile(QString::fromStdString(path), nullptr), nullptr);
    PictureLoadBudget::SetLimitForTesting(2u << 20);
    const auto bitmap = QUBMacCMBitmap::fromFile(QString::fromStdString(path), nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixelsWide(), 300);
}

// The bridge's size limit is applied to what the headers announce, before any decoding: a GIF of
// 16384 x 16384 once cost a gigabyte and 14 seconds before it was refused.
TEST_F(HostileLoadTest, BridgeRefusesHugePicturesFromTheirHeaders)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"huge.gif", gifHeader(16384, 16384)},
        {"huge.bmp", bmpHeader(16383, 16383, 24)},
        {"gif-named.bmp", gifHeader(16384, 16384)}, // a lying extension
        {"huge.dat", bmpHeader(9000, -9000, 8)},    // no code from the name
    };
    // A budget far below those pictures: a decode before the refusal would fail on memory
    // instead, and show no alert.
    PictureLoadBudget::SetLimitForTesting(1u << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        jorv::test::codectest::writeFile(path, c.bytes);
        for (const bool twentyFour : {false, true}) {
            platform::AlertTestHook hook;
            const QString file = QString::fromStdString(path);
            const auto bitmap = twentyFour ? QUBMacCMBitmap::fromFile(file, nullptr, true)
                                           : QUBMacCMBitmap::fromFile(file, nullptr);
            EXPECT_EQ(bitmap, nullptr);
            ASSERT_EQ(hook.count(), 1);
            EXPECT_EQ(hook.records().front().request.textKey, "IMG_MAX_LIMIT_ERR");
        }
    }
    // A small picture with the same headers loads.
    const std::string small = dir.file("small.gif");
    jorv::test::codectest::writeFile(small, gifHeader(40, 30));
    platform::AlertTestHook hook;
    const auto bitmap = QUBMacCMBitmap::fromFile(QString::fromStdString(small), nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixelsWide(), 40);
    EXPECT_EQ(hook.count(), 0);
}

// Failures that used to leave no message.
TEST_F(HostileLoadTest, EveryFailedLoadLeavesAMessage)
{
    const std::string text = dir.file("notes.gif");
    jorv::test::codectest::writeFile(text, Bytes{'h', 'e', 'l', 'l', 'o'});
    for (const std::uint32_t code :
         {PICTURE_FORMAT_UNKNOWN, PICTURE_FORMAT_GIF, PICTURE_FORMAT_PNG}) {
        CPicture picture;
        EXPECT_FALSE(picture.Load(text.c_str(), code));
        EXPECT_NE(picture.info.szLastError[0], '\0') << code;
    }
    // A code-0 load of a damaged BMP keeps the BMP decoder's own reason.
    const std::string bmp = dir.file("damaged.bmp");
    jorv::test::codectest::writeFile(bmp, bmpHeader(0, 10, 24));
    CPicture picture;
    EXPECT_FALSE(picture.Load(bmp.c_str(), PICTURE_FORMAT_UNKNOWN));
    EXPECT_STREQ(picture.info.szLastError, "Bad BMP size 0 x 10");
}

} // namespace

// An RGB TIFF stored as one deflate strip: its rows are read one at a time, so no buffer of the
// strip's size is held beside the pixel block, and a picture whose pixel block fits the budget
// loads (at full size, 16384 x 16384 pixels: a strip of 768 MiB beside a block of 768 MiB).
TEST_F(HostileLoadTest, ASingleStripPictureLoadsWhenItsPixelsFitTheBudget)
{
    constexpr std::uint32_t side = 512;
    const std::string path = dir.file("one-strip.tif");
    ASSERT_TRUE(jorv::test::writeOneStripTiff(path, side));

    // Room for the pixel block and a little more, not for a second copy of the pixels.
    const std::uint64_t block = std::uint64_t(side) * side * 3;
    PictureLoadBudget::SetLimitForTesting(block + block / 8);
    CPicture picture;
    ASSERT_TRUE(picture.Load(path.c_str(), PICTURE_FORMAT_TIF)) << picture.info.szLastError;
    ASSERT_EQ(picture.head.biWidth, std::int32_t(side));
    // The top row of the file is the last row of the picture, blue first.
    const std::uint8_t* top = picture.GetBits(side - 1);
    EXPECT_EQ(top[0], 14);
    EXPECT_EQ(top[1], 7);
    EXPECT_EQ(top[2], 0);
}
