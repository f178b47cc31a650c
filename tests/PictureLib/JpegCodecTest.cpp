// The JPEG codec: decoding files made by cjpeg, ImageMagick and exiftool, resolution from JFIF
// and EXIF, cut and failing streams, the encoder's output and corrupt input.
#include "PictureLib/codecs/CPictureJPG.h"
#include "PictureLib/io/CPicIOFile.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace jorv::test::toolfix;
using jorv::test::codectest::readFile;

namespace {

// 3 x 2 pixels, top row first: red, green, blue / white, black, yellow.
const Bytes kSixColours = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 255, 0};

// Gives each test a temporary directory of its own. The helpers return the path of the file they
// made, or an empty string when a tool is missing or its run fails, so a caller has to test the
// path before reading it. Tests that work only on streams in memory use plain TEST and do without
// this fixture.
class JpegCodecTest : public ::testing::Test {
protected:
    jorv::test::TempDir dir;

    // A 3 x 2 RGB JPEG at quality 100 without subsampling, so colours survive closely.
    std::string makeSixColourJpeg()
    {
        if (!requireTool("cjpeg", "to write the fixture"))
            return {};
        const std::string ppm = dir.file("six.ppm");
        const std::string jpg = dir.file("six.jpg");
        writePnm(ppm, 3, 2, 3, kSixColours);
        if (!runTool("cjpeg", {"-quality", "100", "-sample", "1x1", "-outfile", q(jpg), q(ppm)}))
            return {};
        return jpg;
    }

    // A copy of `source` changed by exiftool with the given arguments.
    std::string exifCopy(const std::string& source, const std::string& name, QStringList args)
    {
        // An empty source means the fixture before this one failed. Passing the emptiness on lets
        // a caller nest makeSixColourJpeg() in the call and check only the final path.
        if (source.empty() || !requireTool("exiftool", "to write the EXIF fixture"))
            return {};
        const std::string target = dir.file(QString::fromStdString(name));
        // exiftool is told to overwrite its target, so it works on a copy. The source stays as it
        // was, which the thumbnail test needs because it embeds the source and later compares
        // sizes with it.
        jorv::test::codectest::writeFile(target, readFile(source));
        // The list was taken by value, so the additions stay local. The target goes last, after
        // the options of the caller.
        args << "-q"
             << "-overwrite_original" << q(target);
        return runTool("exiftool", args) ? target : std::string();
    }
};

// Encodes a gradient at quality 90 and returns the whole stream. Several tests patch or search
// these bytes by position, so they rely on the stream beginning with SOI and a JFIF APP0 segment.
Bytes encodeGradient(int w, int h, int xdpi, int ydpi)
{
    CPicture image;
    jorv::test::codectest::makeGradient(image, w, h);
    image.SetXDPI(xdpi);
    image.SetYDPI(ydpi);
    image.info.nQuality = 90;
    return encodeWith<CPictureJPG>(image);
}

// Offsets of the JFIF density fields in a stream that begins SOI, APP0 "JFIF".
constexpr std::size_t kJfifUnit = 13;
// Two bytes, high byte first, with the vertical density in the two bytes after it. The offset adds
// up as SOI 2, marker 2, length 2, "JFIF" with its zero 5, version 2 and unit 1, which makes 14.
constexpr std::size_t kJfifX = 14;

} // namespace

// Uses six different pixels so that swapped channels, mirrored rows and a picture turned upside
// down each show up as a wrong colour at a known place.
TEST_F(JpegCodecTest, RgbFileHasFirstScanlineOnTopBlueFirst)
{
    const std::string jpg = makeSixColourJpeg();
    if (jpg.empty())
        FAIL() << "cjpeg not available";
    CPictureJPG codec;
    ASSERT_TRUE(decodeWith(codec, readFile(jpg))) << codec.info.szLastError;
    EXPECT_EQ(codec.head.biBitCount, 24);
    EXPECT_EQ(codec.head.biClrUsed, 0u);
    EXPECT_EQ(codec.info.nColorSpace, 2);
    EXPECT_EQ(codec.info.dwType, PICTURE_FORMAT_JPG);
    // The top row is the last stored row; its first pixel is red, stored blue byte first.
    const std::uint8_t* top = codec.GetBits(1);
    // JPEG is lossy even at quality 100, so each channel may be off by 12: at most 12 where 0 was
    // written, at least 255 - 12 = 243 where 255 was.
    EXPECT_LE(top[0], 12);
    EXPECT_LE(top[1], 12);
    EXPECT_GE(top[2], 243);
    EXPECT_TRUE(near(pixelFromTop(codec, 1, 0), {0, 255, 0}, 12));
    EXPECT_TRUE(near(pixelFromTop(codec, 2, 0), {0, 0, 255}, 12));
    EXPECT_TRUE(near(pixelFromTop(codec, 0, 1), {255, 255, 255}, 12));
    EXPECT_TRUE(near(pixelFromTop(codec, 2, 1), {255, 255, 0}, 12));
}

TEST_F(JpegCodecTest, GreyFileDecodesToEightBitsWithGreyPalette)
{
    if (!requireTool("cjpeg", "to write the grey fixture"))
        return;
    const std::string pgm = dir.file("grey.pgm");
    const std::string jpg = dir.file("grey.jpg");
    // One flat 8 x 8 block: every sample is 200, so there is no detail to lose and a tolerance of
    // 2 is enough below.
    writePnm(pgm, 8, 8, 1, Bytes(64, 200));
    ASSERT_TRUE(runTool("cjpeg", {"-grayscale", "-outfile", q(jpg), q(pgm)}));
    CPictureJPG codec;
    ASSERT_TRUE(decodeWith(codec, readFile(jpg))) << codec.info.szLastError;
    EXPECT_EQ(codec.head.biBitCount, 8);
    EXPECT_EQ(codec.head.biClrUsed, 256u);
    EXPECT_EQ(codec.info.nColorSpace, 1);
    EXPECT_TRUE(codec.IsGrayScale());
    EXPECT_NEAR(codec.GetPixelIndex(3, 3), 200, 2);
}

// White and black are both decoded to pin down the direction of the ink values. If it were
// reversed, the paper would come out black and the ink white, while sizes and depths would still
// look right.
TEST_F(JpegCodecTest, AdobeCmykFileReadsWhitePaperAndBlackInk)
{
    if (!requireTool("convert", "to write the CMYK fixtures"))
        return;
    const std::string white = dir.file("white.jpg");
    const std::string black = dir.file("black.jpg");
    ASSERT_TRUE(runTool("convert", {"-size", "8x8", "xc:white", "-colorspace", "CMYK", q(white)}));
    ASSERT_TRUE(runTool("convert", {"-size", "8x8", "xc:black", "-colorspace", "CMYK", q(black)}));

    CPictureJPG paper;
    ASSERT_TRUE(decodeWith(paper, readFile(white))) << paper.info.szLastError;
    EXPECT_EQ(paper.info.nColorSpace, 4);
    EXPECT_EQ(paper.head.biBitCount, 24);
    // The decoded picture has 24 bits, but this field keeps the depth of the file: four components
    // of 8 bits are 32.
    EXPECT_EQ(paper.info.wImageBpp, 32);
    EXPECT_TRUE(near(pixelFromTop(paper, 4, 4), {255, 255, 255}, 1));

    CPictureJPG ink;
    ASSERT_TRUE(decodeWith(ink, readFile(black))) << ink.info.szLastError;
    EXPECT_TRUE(near(pixelFromTop(ink, 4, 4), {0, 0, 0}, 1));

    CPictureJPG header;
    Bytes bytes = readFile(white);
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    tagPictureHeader h;
    h.imagetype = PICTURE_FORMAT_JPG;
    ASSERT_TRUE(header.Decode(&file, h));
    // The header-only read reports the depth of the file, 32, and not the 24 bits that a full
    // decode of the same bytes produces.
    EXPECT_EQ(h.biBitCount, 32u);
    EXPECT_EQ(h.biWidth, 8);
    EXPECT_EQ(h.imagetype, PICTURE_FORMAT_JPG);
}

// Unit 0 gives only the pixels' aspect ratio, and a stream without a JFIF header gives nothing
// at all: both read as a picture that stores no resolution. The header-only read agrees.
TEST(JpegResolution, JfifDensityByUnit)
{
    // The value a fresh picture starts with stands for "no resolution stored". Taking it from the
    // class keeps the table right if that default changes.
    const std::int32_t none = CPicture().info.xDPI;
    struct Case {
        bool jfif;
        int unit, x, y, xdpi, ydpi;
    };
    // Unit 2 counts dots per centimetre: 118 x 2.54 = 299.72, which has to be rounded to 300, as
    // cutting it would give 299. Unit 1 is already per inch and passes unchanged. The 72 x 150 row
    // shows that the two axes are not mixed up.
    const Case cases[] = {{true, 2, 118, 118, 300, 300}, {true, 1, 72, 150, 72, 150},
                          {true, 1, 300, 300, 300, 300}, {true, 0, 1, 1, none, none},
                          {true, 0, 2, 1, none, none},   {false, 0, 0, 0, none, none}};
    for (const Case& c : cases) {
        // The stream starts out with 96 x 96 dpi, a value no case expects, so a decoder that
        // missed the patched fields would be noticed.
        Bytes bytes = encodeGradient(4, 4, 96, 96);
        ASSERT_GT(bytes.size(), 20u);
        bytes[kJfifUnit] = static_cast<std::uint8_t>(c.unit);
        bytes[kJfifX] = static_cast<std::uint8_t>(c.x >> 8);
        bytes[kJfifX + 1] = static_cast<std::uint8_t>(c.x);
        bytes[kJfifX + 2] = static_cast<std::uint8_t>(c.y >> 8);
        bytes[kJfifX + 3] = static_cast<std::uint8_t>(c.y);
        // The length counts its own two bytes but not the marker. With a length of 16 the range
        // runs from offset 2 to 4 + 16 = 20, so 18 bytes go and SOI is followed directly by the
        // next segment.
        if (!c.jfif) // drop the APP0 segment: its length follows its marker at offset 2
            bytes.erase(bytes.begin() + 2, bytes.begin() + 4 + (bytes[4] << 8 | bytes[5]));
        const std::string name = c.jfif ? "unit " + std::to_string(c.unit) + ", "
                + std::to_string(c.x) + " x " + std::to_string(c.y)
                                        : "no JFIF header";
        CPictureJPG codec;
        ASSERT_TRUE(decodeWith(codec, bytes)) << codec.info.szLastError;
        EXPECT_EQ(codec.info.xDPI, c.xdpi) << name;
        EXPECT_EQ(codec.info.yDPI, c.ydpi) << name;
        tagPictureHeader h;
        ASSERT_TRUE(headerWith<CPictureJPG>(h, bytes)) << name;
        EXPECT_EQ(h.xDPI, c.xdpi) << name;
        EXPECT_EQ(h.yDPI, c.ydpi) << name;
    }
}

// Gives the file two competing resolutions, 72 in JFIF and 300 in EXIF, and expects the EXIF one.
// The other tags check how single EXIF values are converted on the way into the record.
TEST_F(JpegCodecTest, ExifOverridesJfifAndFillsTheRecord)
{
    // Numeric values (-n) so that the undefined orientation 9 can be written too.
    const std::string jpg = exifCopy(makeSixColourJpeg(), "exif.jpg",
                                     {"-n", "-JFIF:ResolutionUnit=1", "-JFIF:XResolution=72",
                                      "-JFIF:YResolution=72", "-EXIF:XResolution=300",
                                      "-EXIF:YResolution=300", "-EXIF:ResolutionUnit=2", "-ISO=2",
                                      "-UserComment=Hello   ", "-Make=Camera", "-Orientation=9"});
    if (jpg.empty())
        FAIL() << "cjpeg or exiftool not available";
    CPictureJPG codec;
    ASSERT_TRUE(decodeWith(codec, readFile(jpg))) << codec.info.szLastError;
    EXPECT_TRUE(codec.m_exifinfo.IsExif);
    EXPECT_EQ(codec.info.xDPI, 300);
    EXPECT_EQ(codec.info.yDPI, 300);
    // The tag was written as 2 and is read as 400, so a small ISO value is scaled and not taken
    // literally.
    EXPECT_EQ(codec.m_exifinfo.ISOequivalent, 400);
    // The comment was written with three trailing spaces, which the reader strips.
    EXPECT_STREQ(codec.m_exifinfo.Comments, "Hello");
    EXPECT_STREQ(codec.m_exifinfo.CameraMake, "Camera");
    EXPECT_EQ(codec.m_exifinfo.Width, 3);
    EXPECT_EQ(codec.m_exifinfo.Height, 2);
    EXPECT_EQ(codec.m_exifinfo.IsColor, 1);
    // 0xC0 is the second byte of the baseline frame marker, so this and the size above describe
    // the JPEG frame and not an EXIF tag.
    EXPECT_EQ(codec.m_exifinfo.Process, 0xC0);
    // Orientations run from 1 to 8. The 9 in the file is outside that range and is reported as 0.
    EXPECT_EQ(codec.m_exifinfo.Orientation, 0);
}

TEST_F(JpegCodecTest, ThumbnailDirectoryResolutionWinsInBigEndianFile)
{
    // The same file serves as the main picture and as the thumbnail inside it, so the expected
    // size of the thumbnail is known exactly. If it could not be made, exifCopy returns an empty
    // path as well and the single check below covers both.
    const std::string source = makeSixColourJpeg();
    const std::string jpg = exifCopy(
        source, "thumb.jpg",
        {"-IFD0:XResolution=300", "-IFD0:YResolution=300", "-IFD0:ResolutionUnit=inches",
         QString("-ThumbnailImage<=%1").arg(q(source)), "-IFD1:XResolution=72",
         "-IFD1:YResolution=72", "-IFD1:ResolutionUnit=inches"});
    if (jpg.empty())
        FAIL() << "cjpeg or exiftool not available";
    const Bytes bytes = readFile(jpg);
    CPictureJPG codec;
    ASSERT_TRUE(decodeWith(codec, bytes)) << codec.info.szLastError;
    // IFD0 describes the main picture and says 300, IFD1 describes the thumbnail and says 72. The
    // value of IFD1 is the one that stays.
    EXPECT_EQ(codec.info.xDPI, 72);
    EXPECT_EQ(codec.info.yDPI, 72);
    // The thumbnail points at an embedded JPEG while the codec lives.
    ASSERT_NE(codec.m_exifinfo.ThumbnailPointer, nullptr);
    EXPECT_EQ(codec.m_exifinfo.ThumbnailSize, readFile(source).size());
    // 0xFF 0xD8 is the SOI marker, so the pointer lands on the first byte of the embedded JPEG and
    // not on some offset near it.
    EXPECT_EQ(codec.m_exifinfo.ThumbnailPointer[0], 0xFF);
    EXPECT_EQ(codec.m_exifinfo.ThumbnailPointer[1], 0xD8);
}

TEST(JpegDecode, EmptyStreamFails)
{
    CPictureJPG codec;
    EXPECT_FALSE(decodeWith(codec, Bytes{}));
    EXPECT_STREQ(codec.info.szLastError, "Empty input file");
}

// A cut inside the scan data still counts as a successful decode, unlike a cut inside the headers,
// which JpegCorruptInput expects to fail.
TEST(JpegDecode, StreamCutInScanDataKeepsTheRowsRead)
{
    CPicture source;
    jorv::test::codectest::makeGradient(source, 64, 64);
    source.info.nQuality = 95;
    Bytes whole = encodeWith<CPictureJPG>(source);
    ASSERT_FALSE(whole.empty());
    CPictureJPG reference;
    ASSERT_TRUE(decodeWith(reference, whole));

    // Multiplying before dividing keeps the integer result exact to the byte. Three quarters of
    // the stream leaves the headers whole and ends among the coded rows.
    const Bytes cut(whole.begin(),
                    whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 3 / 4));
    CPictureJPG codec;
    ASSERT_TRUE(decodeWith(codec, cut)) << codec.info.szLastError;
    // The height comes from the frame header, so it stays 64 although the last rows are missing
    // from the stream.
    ASSERT_EQ(codec.head.biHeight, 64);
    // The top rows came before the cut and match the complete decode.
    EXPECT_EQ(std::memcmp(codec.GetBits(63), reference.GetBits(63), codec.info.dwEffWidth), 0);
}

TEST(JpegDecode, CancelStopsTheDecode)
{
    Bytes bytes = encodeGradient(16, 16, 96, 96);
    CPictureJPG codec;
    // The request is set before the decode starts, so the codec must notice it by itself while
    // working and report failure.
    codec.info.nEscape = 1;
    EXPECT_FALSE(decodeWith(codec, bytes));
}

TEST(JpegDecode, HeaderOnlyReadFillsSizeDepthAndResolution)
{
    Bytes bytes = encodeGradient(20, 10, 150, 200);
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    CPictureJPG codec;
    tagPictureHeader h;
    h.imagetype = PICTURE_FORMAT_JPG;
    // A value the codec has no reason to touch: finding 7 again afterwards shows that the header
    // read fills in its own fields and leaves the others of the caller alone.
    h.nSaveOption = 7;
    ASSERT_TRUE(codec.Decode(&file, h));
    EXPECT_EQ(h.biWidth, 20);
    EXPECT_EQ(h.biHeight, 10);
    EXPECT_EQ(h.biBitCount, 24u);
    EXPECT_EQ(h.xDPI, 150);
    EXPECT_EQ(h.yDPI, 200);
    EXPECT_EQ(h.nSaveOption, 7);
    // No pixel block may exist after a header-only read.
    EXPECT_EQ(codec.GetBits(), nullptr);
}

TEST(JpegEncode, WritesJfifInchesWithTheImageResolution)
{
    const Bytes bytes = encodeGradient(8, 8, 300, 72);
    ASSERT_GT(bytes.size(), 20u);
    // The identifier follows SOI, marker and length, two bytes each. Five bytes are compared so
    // that its closing zero is included.
    EXPECT_EQ(std::memcmp(bytes.data() + 6, "JFIF", 5), 0);
    EXPECT_EQ(bytes[kJfifUnit], 1);
    EXPECT_EQ((bytes[kJfifX] << 8) | bytes[kJfifX + 1], 300);
    EXPECT_EQ((bytes[kJfifX + 2] << 8) | bytes[kJfifX + 3], 72);

    // Above 16 bits the density is cut.
    const Bytes big = encodeGradient(8, 8, 65536 + 10, 96);
    // 65546 is 0x1000A, and only the low 16 bits, 0x000A = 10, fit the field.
    EXPECT_EQ((big[kJfifX] << 8) | big[kJfifX + 1], 10);
}

// The size is odd on purpose: 33 x 17 is no multiple of the 8-pixel JPEG block, so the right and
// bottom blocks are only partly filled, and a row of 99 bytes needs padding in the bitmap.
TEST(JpegEncode, RoundTripKeepsColoursAndOrder)
{
    // Smooth ramps: the default chroma subsampling blurs colour edges between single pixels.
    CPicture image(33, 17, 24, 0);
    // Blue, green and red follow different ramps, so a swapped channel or a flipped axis exceeds
    // the tolerance. The largest values are 40 + 4 * 32 = 168 and 30 + 64 + 48 = 142, and green
    // falls no lower than 200 - 96 = 104, so no byte wraps round.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 33; ++x)
            image.SetPixelColor(x, y,
                                tagRGBQUAD{static_cast<std::uint8_t>(40 + 4 * x),
                                           static_cast<std::uint8_t>(200 - 6 * y),
                                           static_cast<std::uint8_t>(30 + 2 * x + 3 * y), 0});
    image.info.nQuality = 100;
    const Bytes bytes = encodeWith<CPictureJPG>(image);
    CPictureJPG back;
    ASSERT_TRUE(decodeWith(back, bytes));
    EXPECT_LE(jorv::test::codectest::maxDifference(jorv::test::codectest::toRGBA(image),
                                                   jorv::test::codectest::toRGBA(back)),
              12);
}

// /dev/full can be opened, but writes to it fail for lack of space. The output of an 8 x 8 picture
// is small enough to wait in the stdio buffer, so the error only appears if the encoder flushes
// before it reports success.
TEST(JpegEncode, DevFullFailsWhenFlushed)
{
    // The device every Linux system has; a system without it fails the test rather than skip it.
    FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr) << "/dev/full not available";
    CPicture image;
    jorv::test::codectest::makeGradient(image, 8, 8);
    CPictureJPG codec;
    codec.Ghost(&image);
    CPicIOFile file(full);
    EXPECT_FALSE(codec.Encode(&file));
    EXPECT_STREQ(codec.info.szLastError, "Output file write error --- out of disk space?");
    std::fclose(full);
}

TEST(JpegEncode, GreyImageIsOneComponent)
{
    CPicture image(16, 16, 8, 0);
    image.SetGrayPalette();
    // Columns hold 0, 16 and so on up to 240, and with the grey palette the index is the grey
    // level itself. Column 5 is therefore 5 * 16 = 80.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.SetPixelIndex(x, y, static_cast<std::uint8_t>(x * 16));
    const Bytes bytes = encodeWith<CPictureJPG>(image);
    CPictureJPG back;
    ASSERT_TRUE(decodeWith(back, bytes));
    EXPECT_EQ(back.info.nColorSpace, 1);
    EXPECT_NEAR(back.GetPixelIndex(5, 3), 80, 3);
}

TEST(JpegEncode, PackedPicturesAreRaisedToGrey)
{
    // A black and white 1-bit picture and a 16-grey 4-bit one: each pixel leaves as the grey
    // level of its palette entry, never as packed bits.
    CPicture bilevel(16, 8, 1, 0);
    bilevel.SetPaletteColor(0, 0, 0, 0);
    bilevel.SetPaletteColor(1, 255, 255, 255);
    // Only the right half is set; the left half is expected to read as entry 0. The edge at column
    // 8 lies between two JPEG blocks, so both blocks are flat and lose little.
    for (int x = 8; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            bilevel.SetPixelIndex(x, y, 1);
    CPicture sixteen(16, 8, 4, 0);
    sixteen.SetGrayPalette();
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            sixteen.SetPixelIndex(x, y, static_cast<std::uint8_t>(x));

    std::string error;
    CPictureJPG a;
    ASSERT_TRUE(decodeWith(a, encodeWith<CPictureJPG>(bilevel, &error))) << error;
    EXPECT_EQ(a.head.biBitCount, 8);
    EXPECT_NEAR(a.GetPixelIndex(1, 4), 0, 8);
    EXPECT_NEAR(a.GetPixelIndex(14, 4), 255, 8);

    CPictureJPG b;
    ASSERT_TRUE(decodeWith(b, encodeWith<CPictureJPG>(sixteen, &error))) << error;
    // Sixteen greys spread over 0 to 255 are 17 apart: index 2 becomes 34 and index 13 becomes
    // 221. Packed or unscaled indexes would miss these values by far.
    EXPECT_NEAR(b.GetPixelIndex(2, 4), 34, 10);
    EXPECT_NEAR(b.GetPixelIndex(13, 4), 221, 10);
}

TEST(JpegEncode, ColourPaletteIsRefusedWithoutWriting)
{
    CPicture image(8, 8, 8, 0);
    image.SetStdPalette();
    CPictureJPG codec;
    codec.Ghost(&image);
    CPicMemFile file;
    file.Open();
    EXPECT_FALSE(codec.Encode(&file));
    EXPECT_STREQ(codec.info.szLastError, "JPEG can save only RGB or GreyScale images");
    // The refusal has to come before the first marker is written, so that a failed save leaves no
    // partial stream behind.
    EXPECT_EQ(file.Size(), 0);
}

TEST(JpegEncode, QualityZeroIsRaisedByTheLibrary)
{
    CPicture image;
    jorv::test::codectest::makeGradient(image, 16, 16);
    // libjpeg treats a quality of 0 or less as 1, so the encoder can pass this value on and still
    // get usable tables.
    image.info.nQuality = 0;
    CPictureJPG back;
    EXPECT_TRUE(decodeWith(back, encodeWith<CPictureJPG>(image)));
}

// A read tells the quality the picture's tables were made with, whoever wrote it, so that a
// picture written again keeps its compression: the header read says it, and a decoded image keeps
// it for its next save.
TEST_F(JpegCodecTest, ReadsTellTheQualityThePictureWasWrittenWith)
{
    // The values lie on both sides of 50, where the scaling formula of libjpeg changes: 5000 / q
    // below it and 200 - 2q from there on. Thus 49 scales the standard tables by 102 percent, 50
    // by 100 and 90 by 20. At 100 the scale is 0 and each entry is raised to 1.
    for (const int quality : {1, 10, 49, 50, 75, 90, 99, 100}) {
        CPicture image;
        jorv::test::codectest::makeGradient(image, 32, 24);
        image.info.nQuality = std::uint8_t(quality);
        const Bytes ours = encodeWith<CPictureJPG>(image);
        tagPictureHeader header;
        ASSERT_TRUE(headerWith<CPictureJPG>(header, ours)) << quality;
        EXPECT_EQ(header.quality, quality);
        CPictureJPG decoded;
        ASSERT_TRUE(decodeWith(decoded, ours)) << quality;
        EXPECT_EQ(decoded.info.nQuality, quality);
    }
    // The checks on our own encoder have already run at this point; only the part that needs the
    // other encoder is left out without the tool.
    if (!requireTool("cjpeg", "writes the pictures of another encoder"))
        return;
    for (const int quality : {35, 83}) {
        const std::string made = cjpegFixture(dir, "q" + std::to_string(quality), 64, 48, 3,
                                              {"-quality", QString::number(quality)});
        tagPictureHeader header;
        ASSERT_TRUE(headerWith<CPictureJPG>(header, readFile(made))) << quality;
        EXPECT_EQ(header.quality, quality);
    }
}

// Goes through plain CPicture objects and the format code, not through CPictureJPG, so it covers
// the choice of codec and the handing back of the decoded picture.
TEST(JpegDispatch, LoadAndSaveThroughTheFormatCode)
{
    CPicture image;
    jorv::test::codectest::makeGradient(image, 10, 6);
    const Bytes bytes = jorv::test::codectest::encode(image, PICTURE_FORMAT_JPG);
    ASSERT_FALSE(bytes.empty());
    CPicture loaded;
    ASSERT_TRUE(jorv::test::codectest::decode(loaded, bytes, PICTURE_FORMAT_JPG));
    EXPECT_EQ(loaded.head.biWidth, 10);
    EXPECT_EQ(loaded.info.dwType, PICTURE_FORMAT_JPG);
}

// Damages one thing at a time in a good stream and expects a failed decode with a message for each
// case.
TEST(JpegCorruptInput, ErrorsWithoutCrashing)
{
    const Bytes good = encodeGradient(40, 30, 96, 96);
    ASSERT_GT(good.size(), 200u);
    // Position of the frame header's height and width in our own encoder's output.
    std::size_t sof = 0;
    // The search starts behind SOI and stops at the first baseline frame marker. From there the
    // layout is marker 2, length 2, precision 1, height at 5 and 6, width at 7 and 8, component
    // count at 9.
    for (std::size_t i = 2; i + 1 < good.size(); ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xC0) {
            sof = i;
            break;
        }
    // Zero can mean "not found" because the search begins at offset 2.
    ASSERT_NE(sof, 0u);

    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    // These lengths end in or just after SOI, in the next marker, after the 18 bytes of APP0 (2 +
    // 18 = 20) and among the tables, all before any scan data. The size check above makes sure
    // that each is a real cut.
    for (std::size_t n : {1u, 2u, 3u, 20u, 100u})
        cases.push_back(
            {"truncated header", Bytes(good.begin(), good.begin() + std::ptrdiff_t(n))});
    cases.push_back({"not a JPEG", Bytes(300, 0x42)});
    Bytes huge = good;
    // Claims 65535 x 65535 pixels for a stream that holds 40 x 30.
    huge[sof + 5] = huge[sof + 6] = huge[sof + 7] = huge[sof + 8] = 0xFF;
    cases.push_back({"lying size", huge});
    Bytes zero = good;
    zero[sof + 5] = zero[sof + 6] = 0;
    cases.push_back({"zero height", zero});
    Bytes segment = good;
    // Offsets 4 and 5 hold the length of APP0, so the segment now claims 65535 bytes.
    segment[4] = 0xFF;
    segment[5] = 0xFF;
    cases.push_back({"segment longer than the file", segment});
    Bytes components = good;
    // The segment length still describes three components, 8 + 3 * 3 = 17 bytes, while two would
    // need 14, so the count contradicts the segment it stands in.
    components[sof + 9] = 2;
    cases.push_back({"component count", components});

    for (const Case& c : cases) {
        // A new codec for each case, so that a message left by an earlier case cannot satisfy the
        // check.
        CPictureJPG codec;
        EXPECT_FALSE(decodeWith(codec, c.bytes)) << c.name;
        EXPECT_NE(codec.info.szLastError[0], '\0') << c.name;
        CPictureJPG header;
        Bytes copy = c.bytes;
        CPicMemFile file(copy.data(), static_cast<std::uint32_t>(copy.size()));
        tagPictureHeader h;
        // The result is deliberately not checked: the read only has to return for every damaged
        // stream.
        header.Decode(&file, h);
    }
}
