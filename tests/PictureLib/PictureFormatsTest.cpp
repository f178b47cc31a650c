// Format registry: the format table, the three extension lookups, the bridge's filter lookup,
// extensions of paths, the own formats' save option and key, and the encoders' safety check.
#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/io/CPicIOFile.h"
#include "PictureLib/picture/CPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The table is indexed by format code, so entry n must carry code n. Inserting or reordering an
// entry shifts the codes after it, and each lookup by index would then describe the wrong format.
TEST(PictureFormatsTest, FormatTableHasEveryCodeWithItsTexts)
{
    const char* descriptions[] = {"Unsupported Format",
                                  "Microsoft Windows Bitmap.",
                                  "Graphics Interchange Format.",
                                  "JPEG File Interchange Format.",
                                  "Portable Network Graphics.",
                                  "Tagged Image File Format.",
                                  "Truevision Targa.",
                                  "Dorvain Graphic Format.",
                                  "XOL Graphic Format.",
                                  "Qubalo Client Format.",
                                  "Jorv File Format."};
    const char* extensions[] = {"*",   "bmp", "gif", "jpg", "png", "tif",
                                "tga", "dvf", "xol", "quc", "jrv"};
    // Both arrays above have eleven entries, so a different count has to stop the test before the
    // loop reads past their ends.
    ASSERT_EQ(kPictureFormatCount, 11u);
    for (std::uint32_t code = 0; code < kPictureFormatCount; ++code) {
        EXPECT_EQ(pic_idesc[code].code, code);
        EXPECT_STREQ(pic_idesc[code].description, descriptions[code]);
        EXPECT_STREQ(pic_idesc[code].extension, extensions[code]);
        ASSERT_NE(PictureFormatDesc(code), nullptr);
        EXPECT_EQ(PictureFormatDesc(code)->code, code);
    }
    // 11 is the first code without an entry; the lookup answers null, which callers must check.
    EXPECT_EQ(PictureFormatDesc(11), nullptr);
}

// One row per name: the code of the text lookup, of the byte-string lookup and of the bridge's
// extension lookup. The three tables differ on purpose.
struct ExtensionCase {
    const char* name;
    std::uint32_t text, bytes, bridge;
};

class ExtensionLookupTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionLookupTest, EachTableGivesItsCode)
{
    const ExtensionCase c = GetParam();
    EXPECT_EQ(CPicture::FindType(std::string_view(c.name)), c.text);
    // The byte-string lookup writes lower case into its argument, so it needs a modifiable copy
    // and not the constant name.
    std::string bytes = c.name;
    EXPECT_EQ(CPicture::FindType(bytes.data()), c.bytes);
    EXPECT_EQ(PictureFormatForBridgeExtension(c.name), c.bridge);
}

// The differences are the point: jpe is unknown to the bridge alone, xol is missing there too, and
// jrv is missing from the byte-string table. The entries jp and jpgx show that a name must match
// whole, neither as a prefix nor with extra letters.
INSTANTIATE_TEST_SUITE_P(
    Names, ExtensionLookupTest,
    ::testing::Values(ExtensionCase{"bmp", 1, 1, 1}, ExtensionCase{"gif", 2, 2, 2},
                      ExtensionCase{"jpg", 3, 3, 3}, ExtensionCase{"JPEG", 3, 3, 3},
                      ExtensionCase{"jpe", 3, 3, 0}, ExtensionCase{"png", 4, 4, 4},
                      ExtensionCase{"tiff", 5, 5, 5}, ExtensionCase{"TIF", 5, 5, 5},
                      ExtensionCase{"tga", 6, 6, 6}, ExtensionCase{"dvf", 7, 7, 7},
                      ExtensionCase{"xol", 8, 8, 0}, ExtensionCase{"quc", 9, 9, 9},
                      ExtensionCase{"jrv", 10, 0, 10}, ExtensionCase{"JRV", 10, 0, 10},
                      ExtensionCase{"jp", 0, 0, 0}, ExtensionCase{"", 0, 0, 0},
                      ExtensionCase{"jpgx", 0, 0, 0}, ExtensionCase{"*", 0, 0, 0}));

TEST(PictureFormatsTest, ByteStringLookupLowerCasesInPlace)
{
    // An array gives writable storage; changing a string literal in place would be undefined
    // behaviour.
    char text[] = "JpEg";
    EXPECT_EQ(CPicture::FindType(text), 3u);
    EXPECT_STREQ(text, "jpeg");
    EXPECT_EQ(CPicture::FindType(static_cast<char*>(nullptr)), 0u);
}

TEST(PictureFormatsTest, FilterLookupTriesMimeTypesThenExtensions)
{
    // Case is ignored, but the part after the slash is not tried as an extension: image/jpg gives
    // 0 although jpg alone is known. XOL is unknown in both forms, as in the bridge's extension
    // lookup.
    const struct {
        const char* filter;
        std::uint32_t code;
    } cases[] = {
        {"image/bmp", 1},  {"image/gif", 2},   {"IMAGE/JPEG", 3}, {"image/png", 4},
        {"image/tiff", 5}, {"image/targa", 6}, {"image/dvf", 7},  {"image/quc", 9},
        {"image/jrv", 10}, {"image/xol", 0},   {"jpeg", 3},       {"xol", 0},
        {"", 0},           {"image/jpg", 0},   {"tif", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFormatForFilter(c.filter), c.code) << c.filter;
}

struct PathCase {
    const char* path;
    const char* text;  // text variant: whole extension of the last component
    const char* bytes; // byte-string variant: at most four characters
};

class FindExtensionTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(FindExtensionTest, TakesTheLastComponentOnly)
{
    const PathCase c = GetParam();
    // A text is planted so that paths without an extension must clear the output and not just
    // leave it alone.
    std::string out = "unchanged";
    EXPECT_EQ(CPicture::FindExtension(std::string_view(c.path), &out), c.text);
    EXPECT_EQ(out, c.text);
    // Filling the buffer with x shows whether a terminator is written. The function needs room for
    // five bytes, four characters and the null.
    char bytes[8] = "xxxxxxx";
    CPicture::FindExtension(c.path, bytes);
    EXPECT_STREQ(bytes, c.bytes);
}

// A dot in a folder name does not count, and neither does one that begins a hidden file's name.
// For jpeg2000 the variants part ways: cut to four characters it becomes jpeg, which the
// byte-string lookup takes for JPEG.
INSTANTIATE_TEST_SUITE_P(Paths, FindExtensionTest,
                         ::testing::Values(PathCase{"/tmp/a.jpg", "jpg", "jpg"},
                                           PathCase{"/photos.2024/holiday", "", ""},
                                           PathCase{"/photos.2024/holiday.png", "png", "png"},
                                           PathCase{"archive.tar.tiff", "tiff", "tiff"},
                                           PathCase{"picture.jpeg2000", "jpeg2000", "jpeg"},
                                           PathCase{"/home/user/.hidden", "", ""},
                                           PathCase{"noext", "", ""}, PathCase{"dot.", "", ""},
                                           PathCase{"", "", ""}));

TEST(PictureFormatsTest, FindExtensionToleratesNullArguments)
{
    char bytes[8] = "xx";
    // Even without a path the buffer is cleared, so a caller does not go on to use an old
    // extension.
    CPicture::FindExtension(nullptr, bytes);
    EXPECT_STREQ(bytes, "");
    // There is no output to check here; the call just has to return.
    CPicture::FindExtension("a.bmp", nullptr);
    EXPECT_EQ(CPicture::FindExtension(std::string_view("a.bmp"), nullptr), "bmp");
}

TEST(PictureFormatsTest, SaveOptionOnlyForTheOwnFormats)
{
    CPicture picture;
    picture.info.nSaveOption = 3;
    // The loop runs two past the last format code, so unknown codes are covered too.
    for (std::uint32_t code = 0; code <= 12; ++code) {
        const bool own = code == 8 || code == 9 || code == 10;
        // 0xFFFF stands for a format without a save option, whatever the picture holds.
        EXPECT_EQ(picture.GetXolSaveOption(code), own ? 3 : 0xFFFF) << code;
    }
}

TEST(PictureFormatsTest, EncryptionKeyKeepsEightCharacters)
{
    CPicture picture;
    picture.SetEncrptionKey("0123456789");
    EXPECT_STREQ(picture.info.key, "01234567");
    // The shorter key must replace the longer one completely, with nothing of 34567 left behind
    // it.
    picture.SetEncrptionKey("abc");
    EXPECT_STREQ(picture.info.key, "abc");
    // Null clears the key here, whereas a save with a null key keeps the current one.
    picture.SetEncrptionKey(nullptr);
    EXPECT_STREQ(picture.info.key, "");
}

TEST(PictureFormatsTest, EncodeSafeCheckRefusesMissingStreamAndPixels)
{
    CPicture empty;
    // True means refusal, the reverse of the encoders' own result. The stream is checked first:
    // this picture has no pixels either, yet the message is about the file.
    EXPECT_TRUE(empty.EncodeSafeCheck(nullptr));
    EXPECT_STREQ(empty.info.szLastError, "null file handler");
    // Any stream that is not null will do for this check, and stdout is always at hand.
    CPicIOFile stream(stdout);
    EXPECT_TRUE(empty.EncodeSafeCheck(&stream));
    EXPECT_STREQ(empty.info.szLastError, "null image!!!");

    CPicture picture(4, 4, 24, 0);
    picture.info.szLastError[0] = '\0';
    EXPECT_FALSE(picture.EncodeSafeCheck(&stream));
    // Passing the check leaves the message alone, so the field stays empty.
    EXPECT_STREQ(picture.info.szLastError, "");
}

} // namespace
