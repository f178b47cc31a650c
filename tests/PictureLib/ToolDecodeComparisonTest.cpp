// Pictures written by outside tools (ImageMagick, Pillow, libtiff's tools) in every colour type
// and depth of PNG, TIFF and BMP decode to the pixels the outside tool reads back from the same
// file. Each row first checks that the tool wrote the kind of file the row names.
#include "ToolFixtures.h"

#include "platform/Pixel.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

using namespace jorv::test::toolfix;
using jorv::test::codectest::Builder;
using jorv::test::codectest::le16;
using jorv::test::codectest::le32;
using jorv::test::codectest::put32;
using jorv::test::codectest::readFile;

namespace {

// Size of the BITMAPV5HEADER. The file header before it takes 14 bytes, so in a V5 file the
// palette or pixels start at byte 138.
constexpr std::uint32_t kV5HeaderBytes = 124;

// Every pixel as it shows, top row first, red, green, blue, alpha: the alpha channel, else the
// palette's alpha, else the transparent index, else opaque.
Bytes visibleRGBA(CPicture& image)
{
    Bytes out;
    // The picture's row 0 is its bottom row, so counting y down gives the top-first order of the
    // tool's raw output. For 32 rows the first y is 31.
    for (int y = image.head.biHeight - 1; y >= 0; --y)
        for (int x = 0; x < image.head.biWidth; ++x) {
            const tagRGBQUAD c = image.GetPixelColor(x, y);
            int alpha = 255;
            // The order of the tests is the priority: a mask wins over palette alpha, and palette
            // alpha over the transparent index. Both palette cases need biClrUsed, and a negative
            // nBkgndIndex counts as no transparent index. With no match the pixel stays at 255.
            if (image.pAlphaMask)
                alpha = image.AlphaGet(x, y);
            else if (image.head.biClrUsed && image.info.bAlphaPaletteEnabled)
                alpha = c.rgbReserved;
            else if (image.head.biClrUsed && image.info.nBkgndIndex >= 0)
                alpha = image.GetPixelIndex(x, y) == image.info.nBkgndIndex ? 0 : 255;
            out.insert(out.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue, std::uint8_t(alpha)});
        }
    return out;
}

// The kind of file: "png <bit depth>/<colour type>[ tRNS][ interlaced]",
// "bmp <header size>/<bits>/<compression>", "tif <bits>/<samples>/<photometric>/<first extra
// sample kind>/<compression>".
std::string describePng(const Bytes& b)
{
    // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes, which covers the reads at 24,
    // 25 and 28 below.
    if (b.size() < 33)
        return "short png";
    // Looks for the four letters anywhere in the bytes instead of walking the chunks; chunk + 4
    // leaves the string's closing zero out of the match.
    const auto has = [&](const char* chunk) {
        return std::search(b.begin(), b.end(), chunk, chunk + 4) != b.end();
    };
    // IHDR data starts at byte 16 with two 4-byte sizes, so the bit depth is at 24, the colour
    // type at 25 and the interlace method at 28. An interlaced 8-bit RGBA file gives "png 8/6
    // interlaced".
    return "png " + std::to_string(b[24]) + "/" + std::to_string(b[25])
        + (has("tRNS") ? " tRNS" : "") + (b[28] ? " interlaced" : "");
}

// Names a BMP by its header fields. checkRows calls it on the file as the tool wrote it, before
// any reshape, so reshaped rows name the V5 original.
std::string describeBmp(const Bytes& b)
{
    // 54 is the 14-byte file header plus a 40-byte info header. Core files are held to the same
    // minimum although their headers end at byte 26.
    if (b.size() < 54)
        return "short bmp";
    const std::uint32_t size = le32(b, 14);
    // A core header stores width and height in 2 bytes each, which puts the bit count at 24
    // instead of 28. It has no compression field, so the text ends in a fixed "/0".
    if (size == 12)
        return "bmp 12/" + std::to_string(le16(b, 24)) + "/0";
    return "bmp " + std::to_string(size) + "/" + std::to_string(le16(b, 28)) + "/"
        + std::to_string(le32(b, 30));
}

// Takes a path, unlike the other two, because libtiff opens the file itself. A file it can't open
// gives "no tif", which matches no row's kind and so fails that row.
std::string describeTiff(const std::string& path)
{
    // The handler is global to the process, so libtiff's warnings stay off after this function
    // returns.
    TIFFSetWarningHandler(nullptr);
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return "no tif";
    std::uint16_t bits = 0, samples = 0, photometric = 0, compression = 0, extraCount = 0;
    std::uint16_t* extra = nullptr;
    // The Defaulted calls fill in the TIFF default when a tag is absent, for example 1 for the
    // samples per pixel.
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    // Read without a default: an absent tag leaves the 0 set above.
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    // `extra` may be read only when the call succeeds and the count is above zero; otherwise the
    // text shows "-". The array belongs to `tif`, so the text has to be built before TIFFClose.
    const bool hasExtra = TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra)
        && extraCount;
    const std::string text = "tif " + std::to_string(bits) + "/" + std::to_string(samples) + "/"
        + std::to_string(photometric) + "/" + (hasExtra ? std::to_string(extra[0]) : "-") + "/"
        + std::to_string(compression) + (TIFFIsTiled(tif) ? " tiled" : "");
    TIFFClose(tif);
    return text;
}

// The tool's V5-header BMP with the header cut to `size` bytes (the V4 header is the V5 one
// without its last 16 bytes), followed by `maskBytes` of its bit-field masks, and the given
// compression; palette and pixels are kept.
Bytes reheader(const Bytes& v5, std::uint32_t size, std::uint32_t maskBytes,
               std::uint32_t compression)
{
    // The offset from the start of the file to the pixels, read from the original because it has
    // to be moved by the same amount as the data.
    const std::uint32_t offBits = le32(v5, 10);
    Builder out;
    // Keeps the file header and the first `size` bytes of the V5 header. The input must hold the
    // whole V5 header, or these ranges run past its end; checkRows has matched a "bmp 124/..."
    // kind by then.
    out.raw(Bytes(v5.begin(), v5.begin() + 14 + size));
    // The masks sit at byte 54 of a V5 file, 40 bytes into the header. Copying them after a
    // 40-byte header puts them where a bit-field file of that kind keeps them.
    out.raw(Bytes(v5.begin() + 54, v5.begin() + 54 + maskBytes));
    out.raw(Bytes(v5.begin() + 14 + kV5HeaderBytes, v5.end()));
    put32(out.b, 14, size);
    put32(out.b, 30, compression);
    // Removes the old header length and adds the new one with its masks. For an offset of 138, a
    // 40-byte header and 12 mask bytes this gives 138 - 124 + 40 + 12 = 66.
    put32(out.b, 10, offBits - kV5HeaderBytes + size + maskBytes);
    // The file size field comes from the finished buffer, so this has to follow the last raw().
    put32(out.b, 2, static_cast<std::uint32_t>(out.b.size()));
    return out.b;
}

// Keeps the file's own compression and adds no mask bytes, because a V4 header already holds the
// masks at the same place as a V5 one.
Bytes asV4(const Bytes& v5)
{
    return reheader(v5, 108, 0, le32(v5, 30));
}
// Compression 0 with no masks makes 16-bit pixels mean 5-5-5 by the format's own rule, so this
// fits only files whose pixels are already laid out that way.
Bytes asInfoHeader555(const Bytes& v5)
{
    return reheader(v5, 40, 0, 0);
}
// Three 4-byte masks make the 12 bytes, and compression 3 (bit fields) tells a reader to expect
// them after the header.
Bytes asInfoHeaderWithMasks(const Bytes& v5)
{
    return reheader(v5, 40, 12, 3);
}

// Picks the program and its argument order in command(), and with them the meaning of
// ToolPicture::arguments.
enum class Maker { ImageMagick, Pillow, Tiffcp };

// How the tool's decode is compared: as it stands, or with its colours premultiplied by alpha
// (a file storing associated alpha keeps its stored colours, which the tool divides by alpha).
enum class Compare { Straight, Premultiplied };

// One row of a test table. The tables fill it by position, so the order of the fields matters, and
// a row that sets a late field such as `reshape` must spell out the ones before it.
struct ToolPicture {
    const char* name;
    // A PICTURE_FORMAT_* value. It chooses the file extension, the describe function and the
    // format passed to the decoder.
    std::uint32_t format;
    Maker maker;
    const char* source;    // rgb.png, rgba.png, rgb16.png, rgba16.png or rgba.tif
    QStringList arguments; // ImageMagick: options then the output prefix ("png:");
                           // Pillow: mode, format, save options; tiffcp: options
    const char* kind;      // what describe* reports for the file
    // Largest difference accepted in one channel, measured after adjustReference. 0 asks for equal
    // values; rows with 16 bits a channel use 1 and the JPEG row 4.
    int tolerance = 0;
    Compare compare = Compare::Straight;
    std::array<int, 4> bits = {8, 8, 8, 8}; // red, green, blue and alpha bits compared
    // Rewrites the file's bytes just before our decoder reads them; null passes them unchanged.
    // The tool's decode still comes from the unreshaped file, so the function must keep the pixels
    // as they are.
    Bytes (*reshape)(const Bytes&) = nullptr;
};

// Run with "-c", Python puts "-c" itself in argv[0], so the four fixed arguments start at 1. Each
// later one is split at its first '=' into a save option: "compression=tiff_lzw" becomes
// compression='tiff_lzw', with the value kept as a string.
const char* kPillowSave = R"(import sys
from PIL import Image
source, target, mode, kind = sys.argv[1:5]
options = dict(option.split('=', 1) for option in sys.argv[5:])
Image.open(source).convert(mode).save(target, format=kind, **options)
)";

// Source pictures are made once and shared by the tests through s_dir. Each test starts with
// REQUIRE_TOOLS, which stops it when the sources could not be made.
class ToolDecodeComparisonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new jorv::test::TempDir;
        // Leaves s_ready false. REQUIRE_TOOLS asks for the tool before it looks at s_ready, so a
        // missing tool is not reported as a failed command.
        if (!haveTool("convert"))
            return;
        // checkRows has the same 48 by 32 written into its size checks and its pixel positions, so
        // the two must change together. The gradient below is made as 32x48 because it is then
        // turned by 90 degrees.
        const QString size = "48x32";
        const QString rgb = q(s_dir->file("rgb.png"));
        const QString alphaRamp = q(s_dir->file("ramp.png"));
        // The order matters, since later commands read earlier results: rgb16 gives rgb, rgb16
        // with the ramp gives rgba16, that gives rgba.png, and that gives rgba.tif. The first
        // failure stops the chain and leaves s_ready false. The fixed seed makes the plasma
        // picture repeatable, and the "!" forces the exact size whatever the proportions.
        s_ready = runTool("convert",
                          {"-seed", "3", "-size", size, "plasma:fractal", "-depth", "16",
                           q(s_dir->file("rgb16.png"))})
            && runTool("convert",
                       {q(s_dir->file("rgb16.png")), "-depth", "8", "-type", "truecolor", rgb})
            // Alpha from 0 on the left to 255 on the right, with every level in between.
            && runTool("convert",
                       {"-size", "32x48", "gradient:white-black", "-rotate", "90", "-resize",
                        size + "!", "-depth", "16", alphaRamp})
            && runTool("convert",
                       {q(s_dir->file("rgb16.png")), alphaRamp, "-alpha", "off", "-compose",
                        "CopyOpacity", "-composite", "-depth", "16", q(s_dir->file("rgba16.png"))})
            && runTool("convert",
                       {q(s_dir->file("rgba16.png")), "-depth", "8", "-type", "truecolormatte",
                        q(s_dir->file("rgba.png"))})
            && runTool("convert",
                       {q(s_dir->file("rgba.png")), "-depth", "8", q(s_dir->file("rgba.tif"))});
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    // The command that writes the row's file.
    static std::pair<QString, QStringList> command(const ToolPicture& p, const std::string& out,
                                                   const std::string& python)
    {
        const QString source = q(s_dir->file(p.source));
        switch (p.maker) {
        case Maker::ImageMagick:
            // The last argument is joined to the output path, so the prefix decides the format
            // written: {"-interlace", "PNG", "png32:"} becomes source, -interlace, PNG,
            // png32:<out>. The list must therefore not be empty.
            return {"convert",
                    QStringList{source} + p.arguments.mid(0, p.arguments.size() - 1)
                        + QStringList{p.arguments.last() + q(out)}};
        case Maker::Pillow:
            // Source and target come before the row's arguments, which must begin with mode and
            // format to match the order the script unpacks.
            return {QString::fromStdString(python),
                    QStringList{"-c", kPillowSave, source, q(out)} + p.arguments};
        // Leaves the switch for the return below, which also gives the function a value on every
        // path.
        case Maker::Tiffcp: break;
        }
        // tiffcp takes its options first and the output file last.
        return {"tiffcp", p.arguments + QStringList{source, q(out)}};
    }

    static inline jorv::test::TempDir* s_dir = nullptr;
    // True only after all the commands in SetUpTestSuite have succeeded.
    static inline bool s_ready = false;
};

// Runs the commands a few at a time (each tool start costs far more than its work); true for
// each that exits with 0.
std::vector<bool> runAll(const std::vector<std::pair<QString, QStringList>>& commands)
{
    // A batch is waited for in full before the next starts: 14 commands run as 6, 6 and 2.
    constexpr std::size_t kAtOnce = 6;
    std::vector<bool> ok(commands.size(), false);
    for (std::size_t first = 0; first < commands.size(); first += kAtOnce) {
        const std::size_t end = std::min(commands.size(), first + kAtOnce);
        std::vector<std::unique_ptr<QProcess>> running;
        for (std::size_t i = first; i < end; ++i) {
            // QProcess can't be copied or moved, so the vector holds pointers.
            running.push_back(std::make_unique<QProcess>());
            running.back()->setProcessChannelMode(QProcess::MergedChannels);
            // start() does not wait for the program to end, which is what lets the batch run side
            // by side.
            running.back()->start(commands[i].first, commands[i].second);
        }
        for (std::size_t i = first; i < end; ++i) {
            QProcess& process = *running[i - first];
            // waitForFinished is false after 60 seconds or when the program could not start. The
            // exit status is tested before the exit code because the code means nothing after a
            // crash. A process still running is killed when `running` is destroyed at the end of
            // the batch.
            ok[i] = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                && process.exitCode() == 0;
        }
    }
    return ok;
}

// Changes the pixels in place and is used on both sides of the comparison. The tool's pixels get
// the premultiplying and the cut to the compared bits, ours just the cut.
void adjustReference(Bytes& reference, const ToolPicture& p)
{
    for (std::size_t i = 0; i + 3 < reference.size(); i += 4)
        for (std::size_t c = 0; c < 4; ++c) {
            std::uint8_t& v = reference[i + c];
            // Alpha is the last of the four channels, so the colours are multiplied by its full
            // value before the line below cuts it.
            if (p.compare == Compare::Premultiplied && c < 3)
                v = platform::premultiplyValue(v, reference[i + 3]);
            // Keeps the top bits of the channel. With 5 bits the mask is 0xFF << 3, so 255 becomes
            // 248; with 1 bit 255 becomes 128; with 8 bits nothing changes.
            v = static_cast<std::uint8_t>(v & (0xFF << (8 - p.bits[c])));
        }
}

// Writes every row's file, has ImageMagick decode them all in one run and compares each with
// the decoder's pixels.
void checkRows(const std::vector<ToolPicture>& rows, const jorv::test::TempDir& dir,
               const std::function<std::pair<QString, QStringList>(const ToolPicture&,
                                                                   const std::string&)>& command)
{
    std::vector<std::string> files;
    std::vector<std::pair<QString, QStringList>> commands;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const char* extension = rows[i].format == PICTURE_FORMAT_PNG ? ".png"
            : rows[i].format == PICTURE_FORMAT_TIF                   ? ".tif"
                                                                     : ".bmp";
        // The row number makes the name unique and ties the file to its row in `made` and in the
        // tool's output.
        files.push_back(dir.file("row" + QString::number(i) + extension));
        commands.push_back(command(rows[i], files.back()));
    }
    const std::vector<bool> made = runAll(commands);
    QStringList decodeAll;
    for (const std::string& file : files)
        decodeAll << q(file);
    // "+adjoin" writes one file per picture and %d becomes the picture's number, so row 3 is read
    // back from tool-3.rgba. This relies on the files being listed in row order with one picture
    // in each.
    decodeAll << "-depth"
              << "8"
              << "+adjoin" << q(dir.file("tool-%d.rgba"));
    // Forces raw output of four bytes a pixel with no header, which the size check below counts
    // on.
    decodeAll.last().prepend("rgba:");
    const bool decoded = runTool("convert", decodeAll);

    // The body is a lambda because a failed ASSERT returns from the enclosing function: here it
    // ends one row and the loop goes on to the next.
    for (std::size_t i = 0; i < rows.size(); ++i)
        [&] {
            const ToolPicture& p = rows[i];
            SCOPED_TRACE(p.name);
            ASSERT_TRUE(made[i]) << "the tool could not write the picture";
            const Bytes written = readFile(files[i]);
            const std::string kind = p.format == PICTURE_FORMAT_PNG ? describePng(written)
                : p.format == PICTURE_FORMAT_BMP                    ? describeBmp(written)
                                                                    : describeTiff(files[i]);
            // Guards against a tool version that quietly picks another depth or colour type, which
            // would leave the named case untested.
            ASSERT_EQ(kind, p.kind);

            // Checked for each row, since a picture missing from the shared run could shift the
            // numbers of those after it.
            ASSERT_TRUE(decoded) << "ImageMagick could not decode the pictures";
            Bytes reference = readFile(dir.file("tool-" + QString::number(i) + ".rgba"));
            // 48 * 32 * 4 = 6144 bytes. Together with the width and height checks below it keeps
            // reference[at] in range in the comparison loop.
            ASSERT_EQ(reference.size(), 48u * 32u * 4u);
            adjustReference(reference, p);

            CPicture image;
            ASSERT_TRUE(jorv::test::codectest::decode(
                image, p.reshape ? p.reshape(written) : written, p.format))
                << image.info.szLastError;
            ASSERT_EQ(image.head.biWidth, 48);
            ASSERT_EQ(image.head.biHeight, 32);
            Bytes ours = visibleRGBA(image);
            ToolPicture precision = p;
            // Associated-alpha files already hold premultiplied colours, so our pixels must not be
            // multiplied a second time; only the cut to the compared bits is wanted.
            precision.compare = Compare::Straight;
            adjustReference(ours, precision);
            for (std::size_t at = 0; at < ours.size(); ++at)
                if (std::abs(int(ours[at]) - int(reference[at])) > p.tolerance) {
                    // Turns the byte position back into a place counted from the top left: byte
                    // 1002 is pixel 250, so column 10, row 5, channel 2 (blue). The return after
                    // it limits a bad row to one message.
                    ADD_FAILURE() << "pixel " << at / 4 % 48 << "," << at / 4 / 48 << " channel "
                                  << at % 4 << ": ours " << int(ours[at]) << ", the tool's "
                                  << int(reference[at]);
                    return;
                }
        }();
}

} // namespace

// A macro rather than a function, because its return and ASSERT_TRUE must leave the test body
// itself and `python` must stay declared for the rest of the test.
#define REQUIRE_TOOLS()                                                                            \
    if (!requireTool("convert", "to make the pictures")                                            \
        || !jorv::test::requirePillow("to make the pictures"))                                     \
        return;                                                                                    \
    ASSERT_TRUE(s_ready) << "ImageMagick could not make the source pictures";                      \
    const std::string python = jorv::test::pillowPython().toStdString()

TEST_F(ToolDecodeComparisonTest, PngEveryColourTypeAndDepth)
{
    REQUIRE_TOOLS();
    // The depth goes in twice: "-depth" sets the precision of the samples and the define sets the
    // bit depth stored in the file. `type` is the PNG colour type, "0" for grey or "4" for grey
    // with alpha.
    const auto grey = [](const char* depth, const char* type) {
        return QStringList{"-colorspace", "gray",
                           "-depth",      depth,
                           "-define",     QString("png:color-type=") + type,
                           "-define",     QString("png:bit-depth=") + depth,
                           "png:"};
    };
    // The colour count has to fit the depth: 2 colours for 1 bit, 12 for 4 bits, which can index
    // 16.
    const auto palette = [](const char* colours, const char* depth) {
        return QStringList{"-colors",          colours, "-depth", depth, "-define",
                           "png:color-type=3", "png:"};
    };
    // In the kinds, colour type 0 is grey, 2 RGB, 3 palette, 4 grey with alpha and 6 RGBA. Palette
    // rows made from rgba.png also expect a tRNS chunk, which holds the palette's alpha.
    const std::vector<ToolPicture> rows = {
        {"grey 1", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgb.png", grey("1", "0"), "png 1/0"},
        {"grey 2", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgb.png", grey("2", "0"), "png 2/0"},
        {"grey 4", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgb.png", grey("4", "0"), "png 4/0"},
        {"grey 8", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgb.png", grey("8", "0"), "png 8/0"},
        {"grey 16", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgb16.png", grey("16", "0"),
         "png 16/0", 1},
        {"grey+alpha 8", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgba.png", grey("8", "4"),
         "png 8/4"},
        {"grey+alpha 16", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgba16.png", grey("16", "4"),
         "png 16/4", 1},
        {"grey+alpha 8 interlaced", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgba.png",
         QStringList{"-interlace", "PNG"} + grey("8", "4"), "png 8/4 interlaced"},
        {"grey+alpha 8 Pillow",
         PICTURE_FORMAT_PNG,
         Maker::Pillow,
         "rgba.png",
         {"LA", "PNG"},
         "png 8/4"},
        {"grey 8 Pillow", PICTURE_FORMAT_PNG, Maker::Pillow, "rgb.png", {"L", "PNG"}, "png 8/0"},
        {"palette 1", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgb.png", palette("2", "1"),
         "png 1/3"},
        {"palette 2",
         PICTURE_FORMAT_PNG,
         Maker::ImageMagick,
         "rgb.png",
         {"-colors", "4", "+dither", "-define", "png:bit-depth=2", "png8:"},
         "png 2/3"},
        {"palette 2 transparent",
         PICTURE_FORMAT_PNG,
         Maker::ImageMagick,
         "rgba.png",
         {"-colors", "4", "+dither", "-define", "png:bit-depth=2", "png8:"},
         "png 2/3 tRNS"},
        {"palette 4 transparent",
         PICTURE_FORMAT_PNG,
         Maker::ImageMagick,
         "rgba.png",
         {"-colors", "12", "+dither", "-define", "png:bit-depth=4", "png8:"},
         "png 4/3 tRNS"},
        {"palette 4", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgb.png", palette("12", "4"),
         "png 4/3"},
        {"palette 8",
         PICTURE_FORMAT_PNG,
         Maker::ImageMagick,
         "rgb.png",
         {"-colors", "60", "png8:"},
         "png 8/3"},
        {"palette 8 transparent",
         PICTURE_FORMAT_PNG,
         Maker::ImageMagick,
         "rgba.png",
         {"-colors", "60", "png8:"},
         "png 8/3 tRNS"},
        {"palette 8 Pillow", PICTURE_FORMAT_PNG, Maker::Pillow, "rgb.png", {"P", "PNG"}, "png 8/3"},
        {"RGB 8", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgb.png", {"png24:"}, "png 8/2"},
        {"RGB 16", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgb16.png", {"png48:"}, "png 16/2", 1},
        {"RGBA 8", PICTURE_FORMAT_PNG, Maker::ImageMagick, "rgba.png", {"png32:"}, "png 8/6"},
        {"RGBA 8 interlaced",
         PICTURE_FORMAT_PNG,
         Maker::ImageMagick,
         "rgba.png",
         {"-interlace", "PNG", "png32:"},
         "png 8/6 interlaced"},
        {"RGBA 16",
         PICTURE_FORMAT_PNG,
         Maker::ImageMagick,
         "rgba16.png",
         {"png64:"},
         "png 16/6",
         1},
    };
    // command() is a protected member of the fixture, so checkRows can't call it; a lambda made
    // inside the test can, and it also supplies the Python path.
    checkRows(rows, *s_dir, [&](const ToolPicture& p, const std::string& out) {
        return command(p, out, python);
    });
}

TEST_F(ToolDecodeComparisonTest, TiffEveryColourTypeAndDepth)
{
    REQUIRE_TOOLS();
    // Just the tiled row uses tiffcp, but without it the whole test stops here.
    if (!requireTool("tiffcp", "to make the pictures"))
        return;
    // As an example, "tif 8/4/2/2/5 tiled" is 8 bits, 4 samples, RGB, an unassociated alpha
    // sample, LZW, in tiles. The associated rows allow a difference of 1 because the tool's
    // colours were divided by alpha and are multiplied again here, with rounding on the way.
    const std::vector<ToolPicture> rows = {
        {"RGB 8",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgb.png",
         {"-depth", "8", "tiff:"},
         "tif 8/3/2/-/8"},
        {"RGB 16",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgb16.png",
         {"-depth", "16", "tiff:"},
         "tif 16/3/2/-/8",
         1},
        {"RGBA 8 straight",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgba.png",
         {"-depth", "8", "tiff:"},
         "tif 8/4/2/2/8"},
        {"RGBA 16 straight",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgba16.png",
         {"-depth", "16", "tiff:"},
         "tif 16/4/2/2/8",
         1},
        {"RGBA 8 straight Pillow",
         PICTURE_FORMAT_TIF,
         Maker::Pillow,
         "rgba.png",
         {"RGBA", "TIFF", "compression=tiff_lzw"},
         "tif 8/4/2/2/5"},
        {"RGBA 8 straight tiled",
         PICTURE_FORMAT_TIF,
         Maker::Tiffcp,
         "rgba.tif",
         {"-c", "lzw:2", "-t", "-w", "16", "-l", "16"},
         "tif 8/4/2/2/5 tiled"},
        {"RGBA 8 associated",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgba.png",
         {"-depth", "8", "-define", "tiff:alpha=associated", "tiff:"},
         "tif 8/4/2/1/8",
         1,
         Compare::Premultiplied},
        {"RGBA 16 associated",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgba16.png",
         {"-depth", "16", "-define", "tiff:alpha=associated", "tiff:"},
         "tif 16/4/2/1/8",
         1,
         Compare::Premultiplied},
        {"grey 8",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgb.png",
         {"-colorspace", "gray", "-depth", "8", "tiff:"},
         "tif 8/1/1/-/8"},
        {"grey 16",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgb16.png",
         {"-colorspace", "gray", "-depth", "16", "tiff:"},
         "tif 16/1/1/-/8",
         1},
        {"grey+alpha 8 Pillow",
         PICTURE_FORMAT_TIF,
         Maker::Pillow,
         "rgba.png",
         {"LA", "TIFF"},
         "tif 8/2/1/2/1"},
        {"bilevel",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgb.png",
         {"-monochrome", "-compress", "group4", "tiff:"},
         "tif 1/1/0/-/4"},
        {"palette 4",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgb.png",
         {"-colors", "12", "-type", "palette", "-depth", "4", "tiff:"},
         "tif 4/1/3/-/8"},
        {"palette 8",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgb.png",
         {"-colors", "60", "-type", "palette", "tiff:"},
         "tif 8/1/3/-/8"},
        {"palette 8 Pillow",
         PICTURE_FORMAT_TIF,
         Maker::Pillow,
         "rgb.png",
         {"P", "TIFF", "compression=packbits"},
         "tif 8/1/3/-/32773"},
        {"JPEG",
         PICTURE_FORMAT_TIF,
         Maker::ImageMagick,
         "rgb.png",
         {"-compress", "jpeg", "-quality", "95", "tiff:"},
         "tif 8/3/2/-/7",
         4},
    };
    checkRows(rows, *s_dir, [&](const ToolPicture& p, const std::string& out) {
        return command(p, out, python);
    });
}

TEST_F(ToolDecodeComparisonTest, BmpEveryDepthAndHeader)
{
    REQUIRE_TOOLS();
    // 200 colours are too many for 4 bits, so the file needs 8. The compression is named in both
    // this list and the next so that the plain and RLE rows do not depend on the tool's default.
    const QStringList palette200 = {"-colors", "200", "-type", "palette", "-compress", "none"};
    const QStringList rle = {"-colors", "200", "-type", "palette", "-compress", "RLE"};
    const QStringList truecolour = {"-type", "truecolor"};
    // A leading 'A' in the subtype asks for a picture type with alpha: "ARGB1555" gives
    // truecolormatte, "RGB565" gives truecolor.
    const auto subtype = [](const char* name) {
        const QStringList type = QString(name).startsWith('A')
            ? QStringList{"-type", "truecolormatte"}
            : QStringList{"-type", "truecolor"};
        return type + QStringList{"-define", QString("bmp:subtype=") + name, "bmp:"};
    };
    // 16-bit colours are widened by shifting (5 bits read 0-248) and alpha by scaling (one bit
    // reads 0 or 255), where the tool scales colours and shifts alpha: both decodes are
    // compared at the file's own precision.
    const std::array<int, 4> bits565 = {5, 6, 5, 8};
    const std::array<int, 4> bits555 = {5, 5, 5, 8};
    const std::array<int, 4> bits1555 = {5, 5, 5, 1};
    const std::array<int, 4> bits4444 = {4, 4, 4, 4};
    // Equal to the field's default; rows that set `reshape` need it to fill the position before
    // it.
    const std::array<int, 4> bits8 = {8, 8, 8, 8};
    // The "bmp2:" prefix gives the 12-byte core header and "bmp3:" the 40-byte one. Rows that end
    // in a reshape function start from a 124-byte file, so their kind says 124 while the decoder
    // is given the shorter header.
    const std::vector<ToolPicture> rows = {
        {"V3 1-bit",
         PICTURE_FORMAT_BMP,
         Maker::ImageMagick,
         "rgb.png",
         {"-monochrome", "bmp3:"},
         "bmp 40/1/0"},
        {"V3 1-bit Pillow",
         PICTURE_FORMAT_BMP,
         Maker::Pillow,
         "rgb.png",
         {"1", "BMP"},
         "bmp 40/1/0"},
        {"V3 4-bit",
         PICTURE_FORMAT_BMP,
         Maker::ImageMagick,
         "rgb.png",
         {"-colors", "12", "-type", "palette", "bmp3:"},
         "bmp 40/4/0"},
        {"V3 8-bit", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png",
         palette200 + QStringList{"bmp3:"}, "bmp 40/8/0"},
        {"V3 8-bit grey Pillow",
         PICTURE_FORMAT_BMP,
         Maker::Pillow,
         "rgb.png",
         {"L", "BMP"},
         "bmp 40/8/0"},
        {"V3 RLE8", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png", rle + QStringList{"bmp3:"},
         "bmp 40/8/1"},
        {"V3 16-bit 555", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png", subtype("RGB555"),
         "bmp 124/16/3", 0, Compare::Straight, bits555, asInfoHeader555},
        {"V3 16-bit 565 bit fields", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png",
         subtype("RGB565"), "bmp 124/16/3", 0, Compare::Straight, bits565, asInfoHeaderWithMasks},
        {"V3 24-bit", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png",
         truecolour + QStringList{"bmp3:"}, "bmp 40/24/0"},
        {"V3 32-bit",
         PICTURE_FORMAT_BMP,
         Maker::ImageMagick,
         "rgba.png",
         {"-define", "bmp3:alpha=true", "bmp3:"},
         "bmp 40/32/0"},
        {"V3 32-bit Pillow",
         PICTURE_FORMAT_BMP,
         Maker::Pillow,
         "rgba.png",
         {"RGBA", "BMP"},
         "bmp 40/32/0"},
        {"core 8-bit", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png",
         palette200 + QStringList{"bmp2:"}, "bmp 12/8/0"},
        {"core 24-bit", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png",
         truecolour + QStringList{"bmp2:"}, "bmp 12/24/0"},
        {"V4 1-bit",
         PICTURE_FORMAT_BMP,
         Maker::ImageMagick,
         "rgb.png",
         {"-monochrome", "bmp:"},
         "bmp 108/1/0"},
        {"V5 4-bit",
         PICTURE_FORMAT_BMP,
         Maker::ImageMagick,
         "rgb.png",
         {"-colors", "12", "-type", "palette", "bmp:"},
         "bmp 124/4/0"},
        {"V5 8-bit", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png",
         palette200 + QStringList{"bmp:"}, "bmp 124/8/0"},
        {"V5 RLE8", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png", rle + QStringList{"bmp:"},
         "bmp 124/8/1"},
        {"V5 16-bit 565", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png", subtype("RGB565"),
         "bmp 124/16/3", 0, Compare::Straight, bits565},
        {"V5 16-bit 1555 with alpha", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgba.png",
         subtype("ARGB1555"), "bmp 124/16/3", 0, Compare::Straight, bits1555},
        {"V5 16-bit 4444 with alpha", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgba.png",
         subtype("ARGB4444"), "bmp 124/16/3", 0, Compare::Straight, bits4444},
        {"V5 24-bit", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png",
         truecolour + QStringList{"bmp:"}, "bmp 124/24/0"},
        {"V5 32-bit with alpha",
         PICTURE_FORMAT_BMP,
         Maker::ImageMagick,
         "rgba.png",
         {"bmp:"},
         "bmp 124/32/3"},
        {"V4 32-bit with alpha",
         PICTURE_FORMAT_BMP,
         Maker::ImageMagick,
         "rgba.png",
         {"bmp:"},
         "bmp 124/32/3",
         0,
         Compare::Straight,
         bits8,
         asV4},
        {"V4 16-bit 565", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png", subtype("RGB565"),
         "bmp 124/16/3", 0, Compare::Straight, bits565, asV4},
        {"V4 8-bit", PICTURE_FORMAT_BMP, Maker::ImageMagick, "rgb.png",
         palette200 + QStringList{"bmp:"}, "bmp 124/8/0", 0, Compare::Straight, bits8, asV4},
    };
    checkRows(rows, *s_dir, [&](const ToolPicture& p, const std::string& out) {
        return command(p, out, python);
    });
}
