// Load and save dispatch over streams, memory and paths, with stand-in codecs: what each kind of
// call hands the codec, the try-every-decoder fallback, messages, and saves that never damage
// the file they replace.
#include "CodecTestSupport.h"
#include "PictureLib/io/CPicIOFile.h"
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/picture/CPicture.h"
#include "StubCodecs.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>

namespace {

using jorv::test::TempDir;
using jorv::test::codectest::readFile;
using jorv::test::codectest::writeFile;

// The vector argument makes the inner call choose the overload brought in by the
// using-declaration, not this one again. The text is written without a terminating null.
void writeFile(const std::string& path, const std::string& text)
{
    writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Counts the direct entries of the folder, subfolders included but not their contents. The save
// tests use it to notice temporary files left beside the target.
std::size_t filesIn(const QString& folder)
{
    const std::filesystem::path dir(folder.toStdString());
    return std::size_t(std::distance(std::filesystem::directory_iterator(dir),
                                     std::filesystem::directory_iterator()));
}

// Builds a ramp in which pixel (x, y) has the value start + y * width + x in all three channels,
// wrapping at 256. With the default start, grey(3, 1) holds 0x10, 0x11 and 0x12, the same pixels
// as stub::file with start 0x10, so a saved file can be compared whole.
CPicture grey(std::int32_t width, std::int32_t height, std::uint8_t start = 0x10)
{
    CPicture picture(std::uint32_t(width), std::uint32_t(height), 24, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto v = std::uint8_t(start + y * width + x);
            picture.SetPixelColor(x, y, tagRGBQUAD{v, v, v, 0});
        }
    return picture;
}

class PictureDispatchTest : public ::testing::Test {
protected:
    jorv::test::stub::Installed stubs;
    TempDir dir;
};

TEST_F(PictureDispatchTest, LoadFallsBackToTheFormatTheFileHas)
{
    // A file of the BMP stand-in's format, named and loaded as the PNG stand-in's.
    const std::string path = dir.file("photo.png");
    writeFile(path, jorv::test::stub::file('A', 3, 2));
    CPicture picture;
    ASSERT_TRUE(picture.Load(path.c_str(), PICTURE_FORMAT_PNG));
    EXPECT_TRUE(jorv::test::stub::PlainCodec::seen.decoded);
    EXPECT_EQ(picture.head.biWidth, 3);
    EXPECT_EQ(picture.head.biHeight, 2);
    // The type recorded is that of the decoder that succeeded, not the one asked for or suggested
    // by the name.
    EXPECT_EQ(picture.info.dwType, PICTURE_FORMAT_BMP);
    EXPECT_EQ(picture.GetPixelColor(1, 1).rgbRed, 0x40 + 4);
}

TEST_F(PictureDispatchTest, FailedFallbackKeepsTheExpectedDecodersMessage)
{
    const std::string path = dir.file("notes.png");
    writeFile(path, std::string("This is not a picture at all, just some text.\n"));
    CPicture picture;
    EXPECT_FALSE(picture.Load(path.c_str(), PICTURE_FORMAT_PNG));
    // Other decoders fail after the expected one, and their messages must not replace the first,
    // which is the most useful to the user.
    EXPECT_STREQ(picture.info.szLastError, "stub B: not my format");
    EXPECT_EQ(picture.pDibBlock, nullptr);

    // Without a code the name still announces the format: its decoder's message is kept.
    CPicture any;
    EXPECT_FALSE(any.Load(path.c_str(), PICTURE_FORMAT_UNKNOWN));
    EXPECT_STREQ(any.info.szLastError, "stub B: not my format");

    // A name that announces nothing leaves the general message.
    const std::string unnamed = dir.file("notes.txt");
    writeFile(unnamed, std::string("This is not a picture at all, just some text.\n"));
    CPicture none;
    EXPECT_FALSE(none.Load(unnamed.c_str(), PICTURE_FORMAT_UNKNOWN));
    EXPECT_STREQ(none.info.szLastError, "Decode: Unknown or wrong format");
}

TEST_F(PictureDispatchTest, LoadOfAMissingFileSaysSoAndChangesNothingElse)
{
    // The picture starts with pixels so that the test can show a failed load leaves them in place.
    CPicture picture = grey(2, 2);
    for (const std::uint32_t code : {PICTURE_FORMAT_BMP, PICTURE_FORMAT_UNKNOWN}) {
        // A known text is planted first, so a message left from the previous round cannot pass for
        // a new one.
        std::strcpy(picture.info.szLastError, "before");
        EXPECT_FALSE(picture.Load(dir.file("missing.bmp").c_str(), code));
        EXPECT_STREQ(picture.info.szLastError, "Cannot open the file: it does not exist");
        EXPECT_EQ(picture.head.biWidth, 2);
    }
}

TEST_F(PictureDispatchTest, DecodeOfACodeHandsOnlyItsSettings)
{
    const std::vector<std::uint8_t> bytes = jorv::test::stub::file('X', 2, 2);
    CPicture picture;
    // The values set here differ from the codec's own defaults, such as quality 75 and 96 DPI, so
    // whatever reaches the codec can be told apart from what does not.
    std::strcpy(picture.info.key, "12345678");
    picture.info.nImgVersion = 4;
    picture.info.nQuality = 20;
    picture.SetXDPI(300);
    picture.bKeepDib32 = true;
    // The stream constructor takes a non-const pointer, hence the cast on the constant test bytes.
    CPicMemFile stream(const_cast<std::uint8_t*>(bytes.data()), std::uint32_t(bytes.size()));
    ASSERT_TRUE(picture.Decode(&stream, PICTURE_FORMAT_XOL, true));
    const jorv::test::stub::Seen& seen = jorv::test::stub::OwnCodec::seen;
    EXPECT_EQ(seen.key, "12345678");
    EXPECT_EQ(seen.version, 4u);
    EXPECT_TRUE(seen.keep32);
    EXPECT_TRUE(seen.thumbnail);
    // Everything else keeps the codec's own defaults.
    EXPECT_EQ(seen.quality, 75);
    EXPECT_EQ(seen.xDPI, 96);
    // The decoded picture was moved in, with the codec's record.
    EXPECT_EQ(picture.info.nQuality, 75);
    EXPECT_EQ(picture.head.biWidth, 2);
}

TEST_F(PictureDispatchTest, TryingEveryDecoderHandsTheWholeRecordAndNoThumbnailFlag)
{
    const std::vector<std::uint8_t> bytes = jorv::test::stub::file('X', 2, 1);
    CPicture picture;
    picture.info.nQuality = 20;
    std::strcpy(picture.info.key, "k");
    CPicMemFile stream(const_cast<std::uint8_t*>(bytes.data()), std::uint32_t(bytes.size()));
    // With no known format the codec receives the caller's complete record, unlike a decode by
    // code, where quality stays at the codec's default.
    ASSERT_TRUE(picture.Decode(&stream, PICTURE_FORMAT_UNKNOWN, false));
    EXPECT_EQ(jorv::test::stub::OwnCodec::seen.quality, 20);
    EXPECT_EQ(jorv::test::stub::OwnCodec::seen.key, "k");
    EXPECT_FALSE(jorv::test::stub::OwnCodec::seen.thumbnail);
    // The decoders before it in the order were tried first and their failures left no trace.
    EXPECT_TRUE(jorv::test::stub::FlagCodec::seen.decoded);
    EXPECT_TRUE(jorv::test::stub::PlainCodec::seen.decoded);
    EXPECT_EQ(picture.head.biWidth, 2);
}

TEST_F(PictureDispatchTest, UnknownFileWithThumbnailFlagAsksOnlyTheTrailerReader)
{
    const std::vector<std::uint8_t> bytes = jorv::test::stub::file('A', 2, 2);
    CPicture picture;
    CPicMemFile stream(const_cast<std::uint8_t*>(bytes.data()), std::uint32_t(bytes.size()));
    EXPECT_FALSE(picture.Decode(&stream, PICTURE_FORMAT_UNKNOWN, true));
    EXPECT_EQ(jorv::test::stub::FlagCodec::trailerCalls, 1);
    EXPECT_FALSE(jorv::test::stub::FlagCodec::seen.decoded);
    EXPECT_STREQ(picture.info.szLastError, "stub: no trailer");
    // The position is back at the start, so the caller can try the same stream again without the
    // flag.
    EXPECT_EQ(stream.Tell(), 0);
}

TEST_F(PictureDispatchTest, FrameGoesInAndFrameCountComesBackForTiff)
{
    const std::vector<std::uint8_t> bytes = jorv::test::stub::file('T', 1, 1);
    CPicture picture;
    picture.info.nFrame = 3;
    CPicMemFile stream(const_cast<std::uint8_t*>(bytes.data()), std::uint32_t(bytes.size()));
    // The decode fails because page 3 is not there, yet the page count is still copied back. A
    // caller can thus learn the valid range from a failed request.
    EXPECT_FALSE(picture.Decode(&stream, PICTURE_FORMAT_TIF, false));
    EXPECT_EQ(jorv::test::stub::PagesCodec::seen.frame, 3);
    EXPECT_EQ(picture.info.nNumFrames, 7);
    EXPECT_STREQ(picture.info.szLastError, "stub T: page not present");
}

TEST_F(PictureDispatchTest, MessagesOfUnknownCodes)
{
    CPicture picture = grey(2, 2);
    CPicMemFile stream;
    stream.Open();
    // 11 is one past the last format code. Code 0 appears only with encode, since for decode it is
    // a valid request to try every decoder, while a save has no format to fall back on.
    const struct {
        std::uint32_t code;
        bool decode;
        const char* message;
    } cases[] = {
        {11, true, "Decode: Unknown or wrong format"},
        {0xFFFFFFFF, true, "Decode: Unknown or wrong format"},
        {0, false, "Encode: Unknown format"},
        {11, false, "Encode: Unknown format"},
    };
    for (const auto& c : cases) {
        picture.info.szLastError[0] = '\0';
        const bool ok = c.decode ? picture.Decode(&stream, c.code, false)
                                 : picture.Encode(&stream, c.code);
        EXPECT_FALSE(ok);
        EXPECT_STREQ(picture.info.szLastError, c.message) << c.code;
    }
    // The cast is needed to select the stream overload, as a bare null pointer would not say which
    // kind of source is meant.
    EXPECT_FALSE(picture.Decode(static_cast<CPicFile*>(nullptr), PICTURE_FORMAT_BMP, false));
    EXPECT_EQ(picture.head.biWidth, 2) << "a failed decode keeps the pixels";
}

TEST_F(PictureDispatchTest, MultiPageEncodeOnlyForGifAndTiff)
{
    CPicture picture = grey(2, 2);
    CPicture* pages[] = {&picture, &picture};
    CPicMemFile stream;
    stream.Open();
    // The format is refused by the dispatch itself, with its own message, before the question of
    // how many pages a codec could write arises.
    EXPECT_FALSE(picture.Encode(&stream, pages, 2, PICTURE_FORMAT_PNG));
    EXPECT_STREQ(picture.info.szLastError,
                 "Multipage Encode, Unsupported operation for this format");
    EXPECT_TRUE(picture.Encode(&stream, pages, 2, PICTURE_FORMAT_TIF));
    EXPECT_EQ(jorv::test::stub::PagesCodec::seen.encodedPages, 2);
}

TEST_F(PictureDispatchTest, TiffSinglePageEncodeAsksForNoAppend)
{
    CPicture picture = grey(2, 2);
    CPicMemFile stream;
    stream.Open();
    EXPECT_TRUE(picture.Encode(&stream, PICTURE_FORMAT_TIF));
    EXPECT_FALSE(jorv::test::stub::PagesCodec::seen.append);
}

TEST_F(PictureDispatchTest, EncodeToMemoryHandsOverANewBlock)
{
    CPicture picture = grey(3, 1);
    std::uint8_t dummy = 0;
    std::uint8_t* given = &dummy;
    std::int32_t size = -1;
    // The buffer must be null on entry, because the call allocates its own. A pointer already set
    // is refused and both arguments stay as they were, so the caller's memory is neither
    // overwritten nor lost.
    EXPECT_FALSE(picture.Encode(given, size, PICTURE_FORMAT_BMP));
    EXPECT_EQ(given, &dummy);
    EXPECT_EQ(size, -1);

    std::uint8_t* buffer = nullptr;
    ASSERT_TRUE(picture.Encode(buffer, size, PICTURE_FORMAT_BMP));
    ASSERT_NE(buffer, nullptr);
    const std::vector<std::uint8_t> bytes(buffer, buffer + size);
    EXPECT_EQ(bytes, jorv::test::stub::file('A', 3, 1, 0x10));

    CPicture back;
    EXPECT_TRUE(back.Decode(buffer, std::uint32_t(size), PICTURE_FORMAT_BMP));
    EXPECT_EQ(back.GetPixelColor(2, 0).rgbGreen, 0x12);
    // The block belongs to the caller and is released with free, not delete.
    std::free(buffer);

    picture.info.dwFlags = jorv::test::stub::kFailEncode;
    std::uint8_t* none = nullptr;
    EXPECT_FALSE(picture.Encode(none, size, PICTURE_FORMAT_BMP));
    // A failed encode leaves the pointer null, so there is nothing for the caller to release.
    EXPECT_EQ(none, nullptr);
    EXPECT_STREQ(picture.info.szLastError, "stub: refused");
}

TEST_F(PictureDispatchTest, FailedSaveLeavesTheOldFileByteIdentical)
{
    const std::string path = dir.file("page.bmp");
    // The old file differs in both size and pixel values from the picture being saved, so even a
    // partial overwrite would show in the comparison.
    const std::vector<std::uint8_t> old = jorv::test::stub::file('A', 4, 4, 0x77);
    writeFile(path, old);
    CPicture picture = grey(2, 2);
    picture.info.dwFlags = jorv::test::stub::kFailEncode;
    EXPECT_FALSE(picture.Save(path.c_str(), PICTURE_FORMAT_BMP));
    EXPECT_STREQ(picture.info.szLastError, "stub: refused");
    EXPECT_EQ(readFile(path), old);
    // The folder was empty at the start, so a count of one means page.bmp alone.
    EXPECT_EQ(filesIn(dir.path()), 1u) << "no temporary file is left behind";

    // An unknown code fails before anything is written, too.
    EXPECT_FALSE(picture.Save(path.c_str(), 42));
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST_F(PictureDispatchTest, SaveReplacesTheFileAndKeepsItsPermissions)
{
    const std::string path = dir.file("page.bmp");
    writeFile(path, std::string("old"));
    // 0640 is not what a new file would get under the usual mask, so finding it afterwards proves
    // it was taken over from the replaced file.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    CPicture picture = grey(2, 1);
    ASSERT_TRUE(picture.Save(path.c_str(), PICTURE_FORMAT_BMP));
    EXPECT_EQ(readFile(path), jorv::test::stub::file('A', 2, 1, 0x10));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(dir.path()), 1u);

    const std::string fresh = dir.file("fresh.bmp");
    // The mask belongs to the whole process, so it is set to a known value for this save and then
    // put back.
    const mode_t mask = umask(022);
    ASSERT_TRUE(picture.Save(fresh.c_str(), PICTURE_FORMAT_BMP));
    umask(mask);
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    // A new file gets the ordinary 0666 reduced by the mask 022, which is 0644, and not the
    // tighter mode that temporary files often have.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(PictureDispatchTest, SaveThroughASymbolicLinkReplacesItsTarget)
{
    const std::string target = dir.file("real.bmp");
    const std::string link = dir.file("link.bmp");
    writeFile(target, std::string("old"));
    std::filesystem::create_symlink(target, link);
    CPicture picture = grey(1, 1);
    ASSERT_TRUE(picture.Save(link.c_str(), PICTURE_FORMAT_BMP));
    // Renaming a new file over the given path would turn the link into a plain file. The link has
    // to be followed first and the replacement made at its target.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(target), jorv::test::stub::file('A', 1, 1, 0x10));
}

TEST_F(PictureDispatchTest, SaveIntoAMissingFolderWritesNothing)
{
    CPicture picture = grey(1, 1);
    const std::string path = dir.file("no/such/folder/a.bmp");
    EXPECT_FALSE(picture.Save(path.c_str(), PICTURE_FORMAT_BMP));
    EXPECT_FALSE(std::filesystem::exists(path));
    // A count of zero shows that the missing parent folders were not created either.
    EXPECT_EQ(filesIn(dir.path()), 0u);
}

TEST_F(PictureDispatchTest, SaveWithKeyTakesEightCharactersAndTheCodeFromThePath)
{
    CPicture picture = grey(1, 1);
    picture.info.nImgVersion = 5;
    // The dot in the folder name checks that the format comes from the last component, xol, and
    // not from the first dot in the path.
    const std::string path = dir.file("folder.v2/own.xol");
    std::filesystem::create_directory(dir.file("folder.v2"));
    // Version 0 means that the picture's own version, 5, is used. The ten-character key is cut to
    // eight and stays in the picture afterwards.
    ASSERT_TRUE(picture.Save(path.c_str(), "0123456789", 0, PICTURE_FORMAT_UNKNOWN));
    EXPECT_EQ(jorv::test::stub::OwnCodec::encodedKey, "01234567");
    EXPECT_EQ(jorv::test::stub::OwnCodec::encodedVersion, 5u);
    EXPECT_STREQ(picture.info.key, "01234567");

    // A null key keeps the one already set, while a version other than 0 takes precedence over the
    // picture's 5.
    ASSERT_TRUE(picture.Save(path.c_str(), nullptr, 9, PICTURE_FORMAT_XOL));
    EXPECT_EQ(jorv::test::stub::OwnCodec::encodedKey, "01234567");
    EXPECT_EQ(jorv::test::stub::OwnCodec::encodedVersion, 9u);

    // The byte-string lookup does not know "jrv": the encode fails and the file survives.
    const std::string jrv = dir.file("page.jrv");
    writeFile(jrv, std::string("keep me"));
    // The unrecognised extension turns into code 0, for which there is no encoder, and the failure
    // comes before the existing file is replaced.
    EXPECT_FALSE(picture.Save(jrv.c_str(), "key", 1, PICTURE_FORMAT_UNKNOWN));
    EXPECT_STREQ(picture.info.szLastError, "Encode: Unknown format");
    EXPECT_EQ(readFile(jrv), std::vector<std::uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
}

TEST_F(PictureDispatchTest, HeaderOnlyReads)
{
    const std::string path = dir.file("head.bmp");
    writeFile(path, jorv::test::stub::file('A', 7, 5));
    tagPictureHeader header;
    // The caller chooses the codec through this field; a header read by path does not look at the
    // extension.
    header.imagetype = PICTURE_FORMAT_BMP;
    header.nSaveOption = 33;
    CPicture reader;
    ASSERT_TRUE(reader.Load(path.c_str(), header));
    EXPECT_EQ(header.biWidth, 7);
    EXPECT_EQ(header.biHeight, 5);
    EXPECT_EQ(header.nSaveOption, 33);
    EXPECT_EQ(reader.pDibBlock, nullptr);

    // A codec without a header read (GIF) and codes outside 1-10 fail, each with a message.
    for (std::uint32_t code : {std::uint32_t(PICTURE_FORMAT_PNG), 0u, 11u}) {
        tagPictureHeader other;
        other.imagetype = code;
        std::strcpy(reader.info.szLastError, "before");
        EXPECT_FALSE(reader.Load(path.c_str(), other)) << code;
        EXPECT_STRNE(reader.info.szLastError, "before") << code;
        EXPECT_EQ(reader.pDibBlock, nullptr);
    }

    tagPictureHeader wrong;
    wrong.imagetype = PICTURE_FORMAT_BMP;
    writeFile(path, jorv::test::stub::file('B', 1, 1));
    EXPECT_FALSE(reader.Load(path.c_str(), wrong));
    EXPECT_STREQ(reader.info.szLastError, "stub A: not my format");
}

TEST_F(PictureDispatchTest, HeaderConstructorsTakeTheCodeFromTheExtension)
{
    const std::string bmp = dir.file("a.BMP");
    writeFile(bmp, jorv::test::stub::file('A', 6, 2));
    tagPictureHeader header;
    // The header arrives with no code set; the constructor fills it in from the extension, and
    // upper case is accepted.
    CPicture fromBytes(bmp.c_str(), header);
    EXPECT_EQ(header.imagetype, PICTURE_FORMAT_BMP);
    EXPECT_EQ(header.biWidth, 6);
    EXPECT_EQ(fromBytes.pDibBlock, nullptr);

    // "jrv" is unknown to the byte-string lookup but known to the text lookup.
    const std::string jrv = dir.file("page.jrv");
    writeFile(jrv, std::string("x"));
    tagPictureHeader byBytes;
    // The argument type decides the lookup: a char pointer uses the byte-string table and a
    // std::string the text table. The same path thus gives code 0 here and the JRV code below.
    CPicture a(jrv.c_str(), byBytes);
    EXPECT_EQ(byBytes.imagetype, 0u);
    tagPictureHeader byText;
    CPicture b(jrv, byText);
    EXPECT_EQ(byText.imagetype, PICTURE_FORMAT_JRV);
}

TEST_F(PictureDispatchTest, LoadingConstructors)
{
    const std::string path = dir.file("pic.xol");
    const std::vector<std::uint8_t> bytes = jorv::test::stub::file('X', 3, 3);
    writeFile(path, bytes);

    // The cast picks the constructor that takes a format code. The two flags ask for a thumbnail
    // and for keeping 32-bit pixels.
    CPicture byCode(path.c_str(), std::int32_t(PICTURE_FORMAT_XOL), true, true);
    EXPECT_EQ(byCode.head.biWidth, 3);
    EXPECT_TRUE(byCode.bKeepDib32);
    EXPECT_TRUE(jorv::test::stub::OwnCodec::seen.thumbnail);

    // The nine-character key is cut to eight, just as when saving with a key.
    CPicture byKey(path.c_str(), "secretkey", 2, false, false);
    EXPECT_EQ(byKey.head.biWidth, 3);
    EXPECT_EQ(jorv::test::stub::OwnCodec::seen.key, "secretke");
    EXPECT_EQ(jorv::test::stub::OwnCodec::seen.version, 2u);

    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CPicture byFile(file, PICTURE_FORMAT_XOL);
    EXPECT_EQ(byFile.head.biHeight, 3);
    // Reading at all requires an open stream, and the end of file shows that the decoder consumed
    // all the bytes. Closing it remains the caller's task.
    EXPECT_EQ(std::fgetc(file), EOF) << "the stream is left open";
    std::fclose(file);

    CPicMemFile stream(const_cast<std::uint8_t*>(bytes.data()), std::uint32_t(bytes.size()));
    CPicture byStream(&stream, PICTURE_FORMAT_XOL);
    EXPECT_EQ(byStream.head.biWidth, 3);

    CPicture byMemory(const_cast<std::uint8_t*>(bytes.data()), std::uint32_t(bytes.size()),
                      PICTURE_FORMAT_UNKNOWN);
    EXPECT_EQ(byMemory.head.biWidth, 3);

    // A constructor returns no result, so a failed load shows as a picture without pixels.
    CPicture failed(dir.file("none.xol").c_str(), std::int32_t(PICTURE_FORMAT_XOL), false, false);
    EXPECT_EQ(failed.GetBits(), nullptr);
}

} // namespace

namespace {

// The same dispatch with the library's own codecs (the contract every codec keeps is in
// CodecContractTest.cpp).

TEST(PictureDispatchCodecs, PngNamedAsJpegLoadsAsPng)
{
    TempDir dir;
    const std::string path = dir.file("photo.jpg");
    CPicture picture = grey(5, 4);
    ASSERT_TRUE(picture.Save(path.c_str(), PICTURE_FORMAT_PNG));
    CPicture loaded;
    ASSERT_TRUE(loaded.Load(path.c_str(), PICTURE_FORMAT_JPG));
    EXPECT_EQ(loaded.info.dwType, PICTURE_FORMAT_PNG);
    EXPECT_EQ(loaded.head.biWidth, 5);
}

TEST(PictureDispatchCodecs, TextFileAsJpegKeepsTheJpegDecodersMessage)
{
    TempDir dir;
    const std::string text = "Not a picture: a few words of plain text in a file.\n";
    const std::string path = dir.file("notes.jpg");
    writeFile(path, text);

    // The message the JPEG decoder gives for these bytes on its own.
    CPicture direct;
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // The expected text is taken from the decoder at run time, so the test does not depend on the
    // exact wording of the JPEG library.
    ASSERT_FALSE(direct.Decode(bytes.data(), std::uint32_t(bytes.size()), PICTURE_FORMAT_JPG));
    ASSERT_STRNE(direct.info.szLastError, "");

    CPicture picture;
    EXPECT_FALSE(picture.Load(path.c_str(), PICTURE_FORMAT_JPG));
    EXPECT_STREQ(picture.info.szLastError, direct.info.szLastError);
    EXPECT_STRNE(picture.info.szLastError, "Decode: Unknown or wrong format");
    EXPECT_EQ(picture.GetBits(), nullptr);
}

} // namespace
