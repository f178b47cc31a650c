// QUC and JRV: version-dependent keys, every-fourth-row cipher, the JRV container and keys.
#include "OwnFormatTestSupport.h"

#include "PictureLib/io/CCustomFileStructure.h"
#include "PictureLib/ownformats/CPictureJRV.h"
#include "PictureLib/ownformats/CPictureQUC.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"

#include <TestEnvironment.h>
#include <gtest/gtest.h>

using namespace jorv::test::ownformat_test;

namespace {

// Checks the exact bytes that QUC and JRV encoding produce and how they decode again. Most tests
// encode a patterned picture to memory, find positions through the tag directory and compare them
// with values worked out here. The QUC tests recompute the row ciphers and vary row length and
// version; the JRV tests cover directory order, the container between thumbnail and body, and
// which reads depend on the caller's key. OwnFormatKeys holds shared state, so the last test must
// restore its defaults.
constexpr const char* kQucJrvPassword = "Pa55word";

// setparity edits the 9-byte field in place. The untouched result of keyField therefore stays
// available as the second key form, which row 16 of the cipher test needs.
std::array<char, 9> preparedFor(const char* text, unsigned current, unsigned stored)
{
    auto key = keyField(text);
    setparity(key, current, stored);
    return key;
}

// A container with two value leaves (int 7 under id 1, a flag under id 2) inside node 999.
CCustomFileStructure pageFacts(unsigned extraBytes = 0)
{
    CCustomFileStructure inner(999);
    CSection a;
    int seven = 7;
    std::uint8_t value[5] = {};
    // The int fills bytes 0 to 3 and the fifth stays 0 from the initialiser, so the leaf holds 5
    // bytes.
    std::memcpy(value, &seven, 4);
    a.SetData(1, value, 5);
    a.m_stSDInfo.m_iTypeName = 1;
    inner.Add(&a);
    CSection b;
    std::uint8_t flag[2] = {1, 0};
    b.SetData(2, flag, 2);
    inner.Add(&b);
    if (extraBytes) {
        std::vector<std::uint8_t> big(extraBytes, 0x5A);
        CSection c;
        c.SetData(3, big.data(), extraBytes);
        inner.Add(&c);
    }
    // Node 999 hangs below a root of its own, so a test calls Extract(999) first and looks up ids
    // 1 to 3 on the node it gets.
    CCustomFileStructure outer;
    outer.Add(&inner);
    return outer;
}

} // namespace

TEST(OwnFormatQuc, EveryFourthRowIsCiphered)
{
    // 12 pixels: 36-byte rows, G = 3, so a DES row has one 32-byte chunk and 4 plain bytes.
    auto image = makePicture(12, 20);
    setKey(*image, kQucJrvPassword, 1);
    Bytes file = encode(*image, PICTURE_FORMAT_QUC);
    ASSERT_FALSE(file.empty()) << image->info.szLastError;
    EXPECT_EQ(std::memcmp(file.data(), "_QUC_\0", 6), 0);
    EXPECT_EQ(le16(file, 6), 1);
    EXPECT_EQ(le16(file, 12), 14);
    const std::uint32_t b = findTag(file, 999)->value;
    // The directory ends at 14 + 14 * 12 = 182; 24 bytes of head area and a 40-byte thumbnail
    // header bring that to 246. The thumbnail's longer side is 100, so 12 x 20 becomes 60 x 100.
    EXPECT_EQ(b, 246u + 60u * 100u * 3u); // behind a 60 x 100 thumbnail
    auto stored = [&](int y) {
        return Bytes(file.begin() + b + 36 * y, file.begin() + b + 36 * (y + 1));
    };

    for (int y = 0; y < 20; ++y) {
        // Starting from the plain row also checks that rows such as 1, 2 and 3, and bytes 32 to 35
        // of the DES rows, are stored unciphered.
        const Bytes plain = imageRow(*image, y, 36);
        Bytes expected = plain;
        // Of the ciphered rows 0, 4, 8, 12 and 16, the multiples of 16 take DES and the other
        // three the exclusive-or.
        if (y == 0 || y == 16) {
            // Row 0 uses the prepared key, row 16 the key prepared back again.
            const auto key = y == 0 ? preparedFor(kQucJrvPassword, 1, 1)
                                    : keyField(kQucJrvPassword);
            const Bytes des = desEcb(Bytes(plain.begin(), plain.begin() + 32), key);
            std::copy(des.begin(), des.end(), expected.begin());
        } else if (y % 4 == 0) {
            // Password characters 4 to 7 take part, and the byte index is added before the sum is
            // cut to 8 bits. Byte 5 uses 'o' (0x6F) + 5 = 0x74.
            for (int i = 0; i < 36; ++i)
                expected[i] = static_cast<std::uint8_t>(
                    plain[i] ^ static_cast<std::uint8_t>(kQucJrvPassword[4 + i % 4] + i));
        }
        EXPECT_EQ(stored(y), expected) << "row " << y;
    }

    CPicture back;
    setKey(back, kQucJrvPassword, 1);
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_QUC)) << back.info.szLastError;
    EXPECT_TRUE(samePixels(back, *image));
}

// A single row is enough because row 0 takes the DES branch. The tail comparison proves that the
// cipher stops after sixteen 8-byte blocks of this 3000-byte row.
TEST(OwnFormatQuc, LongDesRowCiphersOnlyItsFirst128Bytes)
{
    auto image = makePicture(1000, 1);
    setKey(*image, kQucJrvPassword, 1);
    Bytes file = encode(*image, PICTURE_FORMAT_QUC);
    const std::uint32_t b = findTag(file, 999)->value;
    const Bytes plain = imageRow(*image, 0, 3000);
    const Bytes stored(file.begin() + b, file.begin() + b + 3000);
    EXPECT_EQ(
        Bytes(stored.begin(), stored.begin() + 128),
        desEcb(Bytes(plain.begin(), plain.begin() + 128), preparedFor(kQucJrvPassword, 1, 1)));
    EXPECT_EQ(Bytes(stored.begin() + 128, stored.end()), Bytes(plain.begin() + 128, plain.end()));
}

TEST(OwnFormatQuc, ChunkCountFollowsRowLength)
{
    // Rows of 592 and 600 bytes: the second chunk is 1 byte (unchanged) or 8 bytes (bytes 32-39).
    struct Case {
        int lengthBytes;
        int changedUpTo;
    };
    for (const Case c : {Case{591, 32}, Case{592, 32}, Case{600, 40}, Case{900, 64}}) {
        CPictureQUC codec;
        setKey(codec, kQucJrvPassword, 1);
        Bytes row(c.lengthBytes);
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<std::uint8_t>(i);
        const Bytes original = row;
        codec.EncrptDecrpt(row.data(), static_cast<std::uint32_t>(row.size()), 0, true);
        int lastChanged = -1;
        for (int i = 0; i < c.lengthBytes; ++i)
            if (row[i] != original[i])
                lastChanged = i;
        EXPECT_LT(lastChanged, c.changedUpTo) << c.lengthBytes;
        // A cipher byte can happen to equal its input, so the last difference need only lie
        // somewhere in the final 8-byte block: 32 to 39 for 600 bytes, 56 to 63 for 900.
        EXPECT_GE(lastChanged, c.changedUpTo - 8) << c.lengthBytes;
    }
}

// Decoding succeeds although the versions differ, so only the pixels reveal the mismatch. Rows 4
// and 5 still match because the version affects the DES key and not the exclusive-or.
TEST(OwnFormatQuc, ReaderOfOlderVersionGetsOtherKey)
{
    auto image = makePicture(12, 8);
    setKey(*image, kQucJrvPassword, 1);
    Bytes file = encode(*image, PICTURE_FORMAT_QUC);

    CPicture older;
    setKey(older, kQucJrvPassword, 0);
    ASSERT_TRUE(decode(older, file, PICTURE_FORMAT_QUC)) << older.info.szLastError;
    const std::size_t row = 36;
    EXPECT_NE(std::memcmp(older.GetBits(0), image->GetBits(0), row), 0); // DES row
    EXPECT_EQ(std::memcmp(older.GetBits(4), image->GetBits(4), row), 0); // exclusive-or row
    EXPECT_EQ(std::memcmp(older.GetBits(5), image->GetBits(5), row), 0); // plain row
}

// Twenty rows include row 16, so both forms of the DES key are exercised under version 0, not just
// the one for row 0.
TEST(OwnFormatQuc, VersionZeroIsStoredAndReadsBack)
{
    auto image = makePicture(12, 20);
    setKey(*image, kQucJrvPassword, 0);
    Bytes file = encode(*image, PICTURE_FORMAT_QUC);
    EXPECT_EQ(le16(file, 6), 0);
    CPicture back;
    setKey(back, kQucJrvPassword, 0);
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_QUC));
    EXPECT_TRUE(samePixels(back, *image));
}

TEST(OwnFormatQuc, HigherVersionRoundTrips)
{
    // The header field is 16 bits wide, so 65537 is stored as 65537 - 65536 = 1, while the reader
    // is still set to 65537 and must recover the same pixels.
    for (std::uint32_t version : {2u, 3u, 65537u}) {
        auto image = makePicture(20, 33);
        setKey(*image, kQucJrvPassword, version);
        Bytes file = encode(*image, PICTURE_FORMAT_QUC);
        EXPECT_EQ(le16(file, 6), static_cast<std::uint16_t>(version));
        CPicture back;
        setKey(back, kQucJrvPassword, version);
        ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_QUC));
        EXPECT_TRUE(samePixels(back, *image)) << version;
    }
}

TEST(OwnFormatJrv, EmptyContainerLayout)
{
    auto image = makePicture(300, 200);
    setKey(*image, kQucJrvPassword, 1);
    Bytes file = encode(*image, PICTURE_FORMAT_JRV);
    ASSERT_FALSE(file.empty()) << image->info.szLastError;
    EXPECT_EQ(std::memcmp(file.data(), "_JRV_\0", 6), 0);
    EXPECT_EQ(le16(file, 12), 16);
    // Order is part of what is tested, and so is the number of entries: 14 + 16 * 12 = 206 is
    // where the head area starts, and one more entry would move all later offsets by 12.
    const std::vector<std::uint16_t> order = {101, 102, 103, 104, 105, 106, 107, 108,
                                              109, 111, 201, 501, 301, 800, 502, 999};
    const auto entries = directory(file);
    ASSERT_EQ(entries.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(entries[i].tag, order[i]);
    EXPECT_EQ(findTag(file, 501)->value, 16u);
    EXPECT_EQ(findTag(file, 301)->value, 206u);
    EXPECT_EQ(findTag(file, 800)->value, 230u);
    // 270 is the thumbnail header at 230 plus its 40 bytes. Scaling 300 x 200 to a width of 100
    // gives a height of 66.67, cut to 66, so the container starts at 270 + 19800 = 20070.
    const std::uint32_t container = 270u + 100u * 66u * 3u;
    EXPECT_EQ(findTag(file, 502)->value, container);
    EXPECT_EQ(findTag(file, 502)->count, 16u);
    EXPECT_EQ(findTag(file, 999)->value, container + 16u);
    // The bare node descriptor: id 0, size 16, position 0, kind 2.
    EXPECT_EQ(le32(file, container + 4), 16u);
    EXPECT_EQ(le32(file, container + 12), 2u);

    CPicture back;
    setKey(back, kQucJrvPassword, 1);
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_JRV)) << back.info.szLastError;
    EXPECT_TRUE(samePixels(back, *image));
}

// Tags 501 and 502 must agree on the container's byte count, and the body begins exactly that many
// bytes after it. Only dimensions are compared after decoding, because the JPEG body chosen by
// nSaveOption 1 does not restore pixels exactly.
TEST(OwnFormatJrv, DesignerPageLayout)
{
    auto page = makePicture(2000, 1500);
    CCustomFileStructure facts = pageFacts();
    page->SetCustomFileStructure(facts);
    setKey(*page, OwnFormatKeys::firstFormatPassword().c_str(), 1);
    page->info.nSaveOption = 1;
    page->info.nQuality = 85;
    Bytes file = encode(*page, PICTURE_FORMAT_JRV);
    ASSERT_FALSE(file.empty()) << page->info.szLastError;

    const std::uint32_t c = findTag(file, 501)->value;
    EXPECT_EQ(le32(file, 234), 100u); // thumbnail 100 x 75
    EXPECT_EQ(le32(file, 238), 75u);
    EXPECT_EQ(findTag(file, 502)->value, 22770u);
    EXPECT_EQ(findTag(file, 502)->count, c);
    EXPECT_EQ(findTag(file, 999)->value, 22770u + c);

    CPicture back;
    setKey(back, "", 1, false);
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_JRV)) << back.info.szLastError;
    EXPECT_EQ(back.head.biWidth, 2000);
    EXPECT_EQ(back.head.biHeight, 1500);
}

TEST(OwnFormatJrv, DesignerPageReadsWithAnyKey)
{
    auto page = makePicture(200, 150);
    CCustomFileStructure facts = pageFacts();
    page->SetCustomFileStructure(facts);
    setKey(*page, OwnFormatKeys::firstFormatPassword().c_str(), 1);
    page->info.nSaveOption = 1;
    Bytes file = encode(*page, PICTURE_FORMAT_JRV);
    ASSERT_FALSE(file.empty()) << page->info.szLastError;

    for (const char* key : {"", "Other123", "x"}) {
        CPicture back;
        setKey(back, key, 1, false);
        ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_JRV)) << key << ": " << back.info.szLastError;
        EXPECT_EQ(back.head.biWidth, 200);
        EXPECT_EQ(back.head.biHeight, 150);
        EXPECT_EQ(back.info.dwType, PICTURE_FORMAT_JRV);
        EXPECT_EQ(back.info.nSaveOption, 1);
        CSection* node = back.m_stCFS.Extract(999);
        ASSERT_NE(node, nullptr);
        int value = 0;
        // Extract with an id alone returns the child section or null, hence the assertion before
        // its use. With an int as second argument it yields the stored number, here the 7 from
        // pageFacts.
        CSection* leaf = node->Extract(1);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->Extract(1, value), 7);
    }
}

// The reader stays at version 1 while the writer goes through 0, 1 and 2, so the stored version
// must not decide whether a JPEG body can be read.
TEST(OwnFormatJrv, JpegBodyWithAnyCallerKeyOrVersionReadsBack)
{
    for (std::uint32_t version : {0u, 1u, 2u}) {
        auto image = makePicture(64, 40);
        setKey(*image, "CallerK1", version);
        image->info.nSaveOption = 1;
        Bytes file = encode(*image, PICTURE_FORMAT_JRV);
        ASSERT_FALSE(file.empty());
        CPicture back;
        setKey(back, "", 1, false);
        EXPECT_TRUE(decode(back, file, PICTURE_FORMAT_JRV)) << "version " << version;
        EXPECT_EQ(back.head.biWidth, 64);
    }
}

// Unlike a JPEG body, rows depend on the caller's key. A mismatch still decodes with a true result
// and merely gives altered pixels, so callers cannot take success as proof of the right password.
TEST(OwnFormatJrv, RowBodyNeedsItsPassword)
{
    auto image = makePicture(30, 20);
    setKey(*image, kQucJrvPassword, 1);
    Bytes file = encode(*image, PICTURE_FORMAT_JRV);
    CPicture right;
    setKey(right, kQucJrvPassword, 1);
    ASSERT_TRUE(decode(right, file, PICTURE_FORMAT_JRV));
    EXPECT_TRUE(samePixels(right, *image));
    CPicture wrong;
    setKey(wrong, "", 1);
    ASSERT_TRUE(decode(wrong, file, PICTURE_FORMAT_JRV));
    EXPECT_FALSE(samePixels(wrong, *image));
}

// 70000 data bytes exceed 16 bits. A count cut to 16 bits would come out below 65536, and the body
// would then be looked for inside the container.
TEST(OwnFormatJrv, LargeContainerAdvancesCursorByWholeCount)
{
    auto image = makePicture(40, 30);
    CCustomFileStructure facts = pageFacts(70000);
    image->SetCustomFileStructure(facts);
    setKey(*image, kQucJrvPassword, 1);
    Bytes file = encode(*image, PICTURE_FORMAT_JRV);
    const std::uint32_t c = findTag(file, 502)->count;
    EXPECT_GT(c, 65535u);
    EXPECT_EQ(findTag(file, 999)->value, findTag(file, 502)->value + c);
    CPicture back;
    setKey(back, kQucJrvPassword, 1);
    ASSERT_TRUE(decode(back, file, PICTURE_FORMAT_JRV)) << back.info.szLastError;
    EXPECT_TRUE(samePixels(back, *image));
    ASSERT_NE(back.m_stCFS.Extract(999), nullptr);
    ASSERT_NE(back.m_stCFS.Extract(999)->Extract(3), nullptr);
    EXPECT_EQ(back.m_stCFS.Extract(999)->Extract(3)->m_stSDInfo.m_uiSize, 70000u);
}

// Leaf 42 is placed in the codec beforehand, so the test can tell an untouched container from one
// that was cleared or replaced by the file's node 999.
TEST(OwnFormatJrv, HeaderOnlyReadLeavesContainerAlone)
{
    auto page = makePicture(120, 90);
    CCustomFileStructure facts = pageFacts();
    page->SetCustomFileStructure(facts);
    setKey(*page, kQucJrvPassword, 1);
    page->info.nSaveOption = 1;
    Bytes file = encode(*page, PICTURE_FORMAT_JRV);

    CPictureJRV codec;
    CSection mine;
    std::uint8_t byte[2] = {9, 0};
    mine.SetData(42, byte, 2);
    codec.m_stCFS.Add(&mine);
    CPicMemFile stream(file.data(), static_cast<std::uint32_t>(file.size()));
    tagPictureHeader header;
    ASSERT_TRUE(codec.Decode(&stream, header));
    EXPECT_EQ(header.nSaveOption, 1);
    EXPECT_EQ(header.biWidth, 120);
    EXPECT_EQ(header.biHeight, 90);
    EXPECT_EQ(header.biBitCount, 24u);
    EXPECT_EQ(header.xDPI, 300);
    EXPECT_NE(codec.m_stCFS.Extract(42), nullptr);
    EXPECT_EQ(codec.m_stCFS.Extract(999), nullptr);
}

TEST(OwnFormatJrv, SaveAndLoadThroughFiles)
{
    jorv::test::TempDir dir;
    const std::string path = dir.file("page.jrv");
    auto page = makePicture(200, 150);
    page->info.nSaveOption = 1;
    page->info.encption = 1;
    ASSERT_TRUE(page->Save(path.c_str(), OwnFormatKeys::firstFormatPassword().c_str(), 1,
                           PICTURE_FORMAT_JRV))
        << page->info.szLastError;

    CPicture loaded(path.c_str(), "", 1, false, false);
    EXPECT_EQ(loaded.head.biWidth, 200) << loaded.info.szLastError;
    EXPECT_EQ(loaded.info.dwType, PICTURE_FORMAT_JRV);

    // With the fourth argument true the object holds the thumbnail, 200 x 150 scaled to 100 x 75,
    // while dwImageWidth keeps the full width.
    CPicture thumb(path.c_str(), "", 1, true, false);
    EXPECT_EQ(thumb.head.biWidth, 100);
    EXPECT_EQ(thumb.head.biHeight, 75);
    EXPECT_EQ(thumb.info.dwImageWidth, 200u);

    tagPictureHeader header;
    CPicture headerOnly(path, header);
    EXPECT_EQ(header.imagetype, PICTURE_FORMAT_JRV);
    EXPECT_EQ(header.biWidth, 200);
    EXPECT_EQ(header.nSaveOption, 1);
}

TEST(OwnFormatKeysTest, SettingReplacesDefaultsAndRestores)
{
    // The destructor also runs when an exception ends the test early, so the overridden keys
    // cannot leak into tests that run later in the same process.
    struct RestoreDefaults {
        ~RestoreDefaults() { OwnFormatKeys::restoreDefaults(); }
    } restore;
    const std::string defaultPassword = OwnFormatKeys::firstFormatPassword();
    const auto defaultHead = OwnFormatKeys::headKey();
    EXPECT_EQ(defaultPassword.size(), 8u);
    for (char c : defaultHead)
        EXPECT_TRUE(c >= 0x20 && c < 0x7F); // printable characters

    OwnFormatKeys::setFirstFormatPassword("LongerThanEight");
    EXPECT_EQ(OwnFormatKeys::firstFormatPassword(), "LongerTh");
    OwnFormatKeys::setHeadKey("HK");
    const auto head = OwnFormatKeys::headKey();
    EXPECT_EQ(head[0], 'H');
    EXPECT_EQ(head[2], '\0');

    // A page written under the overridden keys reads back under them, and not with the defaults.
    auto page = makePicture(48, 32);
    setKey(*page, "", 1);
    page->info.nSaveOption = 1;
    Bytes file = encode(*page, PICTURE_FORMAT_JRV);
    CPicture back;
    EXPECT_TRUE(decode(back, file, PICTURE_FORMAT_JRV));

    OwnFormatKeys::restoreDefaults();
    EXPECT_EQ(OwnFormatKeys::firstFormatPassword(), defaultPassword);
    EXPECT_EQ(OwnFormatKeys::headKey(), defaultHead);
    CPicture stale;
    // A refused load or different pixels both count as unreadable. The comparison is with back,
    // not page, because JPEG is lossy: even a correct load would differ from page, and the check
    // would pass for the wrong reason.
    EXPECT_FALSE(decode(stale, file, PICTURE_FORMAT_JRV) && samePixels(stale, back));
}
