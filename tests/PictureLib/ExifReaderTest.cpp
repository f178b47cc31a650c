// The EXIF reader over handmade JPEG heads in both byte orders: the fields it takes, the checks
// on offsets and counts, directory loops and the life of the thumbnail pointer.
#include "PictureLib/codecs/CPicExifInfo.h"
#include "PictureLib/io/CPicMemFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A TIFF structure (the body of an EXIF segment) in either byte order.
class TiffBlock {
public:
    // The count is written as given and never checked against the value, so a test can announce
    // more data than it stores. A forced offset wins over the value, which may then be empty; an
    // offset of 0 cannot be forced.
    struct Entry {
        std::uint16_t tag;
        std::uint16_t format;
        std::uint32_t count;
        Bytes value; // in file byte order; up to 4 bytes inline, else stored after the directory
        std::uint32_t forcedOffset = 0; // non-zero: written as the value offset as it is
    };

    // The header takes 8 bytes: two order letters, the number 42 and the offset of the first
    // directory. The first addDir therefore lands at 8, the default; another firstOffset makes the
    // header point elsewhere without moving the directory.
    explicit TiffBlock(bool motorola, std::uint32_t firstOffset = 8)
        : m_mm(motorola)
    {
        m_b = {static_cast<std::uint8_t>(m_mm ? 'M' : 'I'),
               static_cast<std::uint8_t>(m_mm ? 'M' : 'I')};
        append16(42);
        append32(firstOffset);
    }

    // 0x012C becomes 01 2C in Motorola order and 2C 01 in Intel order.
    Bytes s16(std::uint16_t v) const
    {
        return m_mm ? Bytes{std::uint8_t(v >> 8), std::uint8_t(v)}
                    : Bytes{std::uint8_t(v), std::uint8_t(v >> 8)};
    }
    // Both the halves and the bytes inside them follow the order: 0x01020304 becomes 01 02 03 04
    // or 04 03 02 01.
    Bytes s32(std::uint32_t v) const
    {
        Bytes hi = s16(std::uint16_t(v >> 16));
        Bytes lo = s16(std::uint16_t(v));
        Bytes out = m_mm ? hi : lo;
        const Bytes& second = m_mm ? lo : hi;
        out.insert(out.end(), second.begin(), second.end());
        return out;
    }
    // The numerator comes first in either byte order; only the bytes within each number change. At
    // eight bytes a rational never fits inline.
    Bytes rational(std::uint32_t num, std::uint32_t den) const
    {
        Bytes out = s32(num);
        const Bytes d = s32(den);
        out.insert(out.end(), d.begin(), d.end());
        return out;
    }

    // Formats 3, 4 and 5 are the TIFF codes for short, long and rational; these helpers make
    // entries with a single component.
    Entry shortTag(std::uint16_t tag, std::uint16_t v) const { return {tag, 3, 1, s16(v)}; }
    Entry longTag(std::uint16_t tag, std::uint32_t v) const { return {tag, 4, 1, s32(v)}; }
    Entry rationalTag(std::uint16_t tag, std::uint32_t n, std::uint32_t d) const
    {
        return {tag, 5, 1, rational(n, d)};
    }

    // Writes a directory at the end of the block; returns its offset.
    std::uint32_t addDir(const std::vector<Entry>& entries, std::uint32_t next = 0)
    {
        const auto at = static_cast<std::uint32_t>(m_b.size());
        // Values too long for an entry start right after the entry count, the 12-byte entries and
        // the 4-byte link. Three entries at offset 8 put them at 8 + 2 + 36 + 4 = 50.
        std::uint32_t data = at + 2 + 12 * std::uint32_t(entries.size()) + 4;
        append16(static_cast<std::uint16_t>(entries.size()));
        Bytes tail;
        for (const Entry& e : entries) {
            append16(e.tag);
            append16(e.format);
            append32(e.count);
            if (e.forcedOffset) {
                append32(e.forcedOffset);
            } else if (e.value.size() <= 4) {
                // Short values sit at the left of the four-byte field and are padded with zeros in
                // both orders: a Motorola short 9 is 00 09 00 00.
                Bytes v = e.value;
                v.resize(4, 0);
                m_b.insert(m_b.end(), v.begin(), v.end());
            } else {
                // The tail collected so far gives the position: with data at 50, the first
                // rational goes to 50 and the second to 58.
                append32(data + std::uint32_t(tail.size()));
                tail.insert(tail.end(), e.value.begin(), e.value.end());
            }
        }
        // The link must come before the tail, because the offsets already written count on the
        // tail starting exactly at data.
        append32(next);
        m_b.insert(m_b.end(), tail.begin(), tail.end());
        return at;
    }

    // Rewrites the next-directory link of the directory at `dir`.
    void setNext(std::uint32_t dir, std::uint32_t next)
    {
        // The entry count is read back in the block's own byte order to find the link behind the
        // entries. For two entries at offset 8 it lies at 8 + 2 + 24 = 34. Overwriting it moves
        // nothing, so offsets already handed out stay valid.
        const std::uint16_t n = m_mm ? std::uint16_t((m_b[dir] << 8) | m_b[dir + 1])
                                     : std::uint16_t(m_b[dir] | (m_b[dir + 1] << 8));
        const Bytes v = s32(next);
        std::memcpy(&m_b[dir + 2 + 12 * n], v.data(), 4);
    }

    // This is also the offset the next addDir will return.
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_b.size()); }
    void appendRaw(const Bytes& bytes) { m_b.insert(m_b.end(), bytes.begin(), bytes.end()); }
    const Bytes& bytes() const { return m_b; }

private:
    void append16(std::uint16_t v)
    {
        const Bytes b = s16(v);
        m_b.insert(m_b.end(), b.begin(), b.end());
    }
    void append32(std::uint32_t v)
    {
        const Bytes b = s32(v);
        m_b.insert(m_b.end(), b.begin(), b.end());
    }

    bool m_mm;
    // Offsets in the structure are indexes into this buffer, header included. It only grows at the
    // end, except for setNext, which overwrites in place.
    Bytes m_b;
};

// The length counts its own two bytes and is high byte first, whatever order the TIFF block uses:
// a payload of 3 bytes is announced as 00 05. It has 16 bits, so a payload may have at most 65533
// bytes.
void addSegment(Bytes& out, std::uint8_t marker, const Bytes& payload)
{
    const std::size_t length = payload.size() + 2;
    out.insert(out.end(), {0xFF, marker, std::uint8_t(length >> 8), std::uint8_t(length)});
    out.insert(out.end(), payload.begin(), payload.end());
}

// TIFF offsets count from behind this six-byte prefix, not from the start of the segment.
Bytes exifPayload(const TiffBlock& tiff)
{
    Bytes payload = {'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), tiff.bytes().begin(), tiff.bytes().end());
    return payload;
}

// SOI, the given segments, then a start of scan.
Bytes jpegHead(const std::vector<std::pair<std::uint8_t, Bytes>>& segments)
{
    Bytes out = {0xFF, 0xD8};
    for (const auto& [marker, payload] : segments)
        addSegment(out, marker, payload);
    // The reader's walk succeeds on reaching the start of scan; the empty segment is written as FF
    // DA 00 02.
    addSegment(out, 0xDA, {});
    return out;
}

Bytes exifJpeg(const TiffBlock& tiff)
{
    return jpegHead({{0xE1, exifPayload(tiff)}});
}

// The reader holds a pointer to info and clears the thumbnail fields there when it is destroyed.
// Members are destroyed in reverse order, so info has to be declared before reader.
struct Reading {
    tag_ExifInfo info{};
    std::unique_ptr<CPicExifInfo> reader;
    bool walked = false;
};

// The result lives on the heap so that the address of info given to the reader stays the same when
// the result is handed on. The bytes and the file are gone on return, so the tests see only what
// the reader or the record kept.
std::unique_ptr<Reading> readHead(Bytes bytes)
{
    auto r = std::make_unique<Reading>();
    r->reader = std::make_unique<CPicExifInfo>(&r->info);
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    r->walked = r->reader->DecodeExif(&file);
    return r;
}

} // namespace

TEST(ExifReader, StreamWithoutStartOfImageIsRefusedAtOnce)
{
    Bytes bytes = {0x89, 'P', 'N', 'G', 0, 0, 0, 0};
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    CPicExifInfo reader;
    EXPECT_FALSE(reader.DecodeExif(&file));
    // The refusal must come from the first two bytes, without reading on through a foreign stream.
    EXPECT_LE(file.Tell(), 2);
}

TEST(ExifReader, ResolutionAndUnitInBothByteOrders)
{
    struct Case {
        bool mm;
        std::uint16_t unit;
        float factor;
    };
    // The factor turns the unit into inches: 2 is inches already, 3 is centimetres (1 / 2.54) and
    // 4 is millimetres (1 / 25.4).
    for (const Case c : {Case{false, 2, 1.0f}, Case{true, 2, 1.0f}, Case{false, 3, 0.3937008f},
                         Case{true, 4, 0.03937008f}}) {
        TiffBlock t(c.mm);
        t.addDir({t.rationalTag(282, 300, 1), t.rationalTag(283, 150, 1), t.shortTag(296, c.unit)});
        const auto r = readHead(exifJpeg(t));
        EXPECT_TRUE(r->walked);
        EXPECT_TRUE(r->info.IsExif);
        EXPECT_FLOAT_EQ(r->info.Xresolution, 300.0f);
        EXPECT_FLOAT_EQ(r->info.Yresolution, 150.0f);
        EXPECT_FLOAT_EQ(r->info.ResolutionUnit, c.factor);
        EXPECT_EQ(r->reader->MotorolaOrder, c.mm ? 1 : 0);
    }
}

TEST(ExifReader, ThumbnailDirectoryResolutionReplacesTheFirst)
{
    for (bool mm : {false, true}) {
        TiffBlock t(mm);
        const std::uint32_t ifd0 = t.addDir({t.rationalTag(282, 300, 1), t.shortTag(296, 2)});
        const Bytes thumb = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
        // The thumbnail's offset is needed before its directory exists, so it is worked out ahead:
        // 46 bytes so far, then 2 + 48 + 4 for four entries and 8 for the one rational, which
        // gives 108. Adding an entry or another long value to that directory changes this sum.
        const std::uint32_t thumbAt = t.size() + 2 + 12 * 4 + 4 + 8;
        const std::uint32_t ifd1 = t.addDir({t.rationalTag(282, 72, 1), t.shortTag(296, 2),
                                             t.longTag(513, thumbAt),
                                             t.longTag(514, std::uint32_t(thumb.size()))});
        t.appendRaw(thumb);
        // The link can be set only now, as the offset of the second directory was unknown when the
        // first was written.
        t.setNext(ifd0, ifd1);
        const auto r = readHead(exifJpeg(t));
        EXPECT_FLOAT_EQ(r->info.Xresolution, 72.0f) << (mm ? "MM" : "II");
        ASSERT_NE(r->info.ThumbnailPointer, nullptr);
        EXPECT_EQ(r->info.ThumbnailSize, thumb.size());
        EXPECT_EQ(std::memcmp(r->info.ThumbnailPointer, thumb.data(), thumb.size()), 0);
    }
}

TEST(ExifReader, ThumbnailPointerDoesNotOutliveTheReader)
{
    TiffBlock t(false);
    // The thumbnail range simply covers the first bytes of the directory itself; its content does
    // not matter here, only that the pointer gets set.
    t.addDir({t.longTag(513, 8), t.longTag(514, 4)});
    auto r = readHead(exifJpeg(t));
    ASSERT_NE(r->info.ThumbnailPointer, nullptr);
    r->reader.reset();
    EXPECT_EQ(r->info.ThumbnailPointer, nullptr);
    EXPECT_EQ(r->info.ThumbnailSize, 0u);
}

TEST(ExifReader, SuspiciousFirstOffsetGivesNoExif)
{
    // The header points to 20 while the directory is at 8.
    TiffBlock t(false, 20);
    t.addDir({t.rationalTag(282, 300, 1)});
    const auto r = readHead(exifJpeg(t));
    // An EXIF error does not fail the walk over the segments; it shows only in IsExif and the
    // error text.
    EXPECT_TRUE(r->walked);
    EXPECT_FALSE(r->info.IsExif);
    EXPECT_STREQ(r->reader->GetLastError(), "Suspicious offset of first IFD value");
}

TEST(ExifReader, IsoBelowFiftyIsScaled)
{
    // The stored 2 is multiplied by 200, while 100 is already in the normal range and stays.
    for (auto [stored, expected] : {std::pair{2, 400}, std::pair{100, 100}}) {
        // IFD0 (one entry, 18 bytes at offset 8) links to the EXIF sub-directory at 26.
        TiffBlock t(true);
        t.addDir({t.longTag(34665, 26)});
        t.addDir({t.shortTag(34855, std::uint16_t(stored))});
        const auto r = readHead(exifJpeg(t));
        EXPECT_EQ(r->info.ISOequivalent, expected);
    }
}

TEST(ExifReader, CommentSegmentCleansControlBytesAndKeepsTheFirst)
{
    const Bytes first = {'a', '\r', '\n', 'b', 0x01, 'c', '\t', 'd'};
    const Bytes second = {'z', 'z'};
    const auto r = readHead(jpegHead({{0xFE, first}, {0xFE, second}}));
    EXPECT_TRUE(r->walked);
    // The carriage return is dropped, line feed and tab stay, and the control byte 0x01 becomes a
    // question mark.
    EXPECT_STREQ(r->info.Comments, "a\nb?c\td");
    EXPECT_EQ(r->reader->SectionsRead, 2); // the first comment and the start of scan
}

TEST(ExifReader, UserCommentWithAsciiPrefix)
{
    TiffBlock t(false);
    // The first eight bytes name the character set and are not part of the text; the trailing
    // blanks are cut.
    const Bytes comment = {'A', 'S', 'C', 'I', 'I', 0,   0,   0,
                           'H', 'e', 'l', 'l', 'o', ' ', ' ', ' '};
    t.addDir({{37510, 7, std::uint32_t(comment.size()), comment}});
    const auto r = readHead(exifJpeg(t));
    EXPECT_STREQ(r->info.Comments, "Hello");

    TiffBlock plain(true);
    // Without the prefix the text starts at the first byte, and the trailing blank is still cut.
    const Bytes text = {'N', 'o', ' ', 'p', 'r', 'e', 'f', 'i', 'x', ' '};
    plain.addDir({{37510, 7, std::uint32_t(text.size()), text}});
    EXPECT_STREQ(readHead(exifJpeg(plain))->info.Comments, "No prefix");
}

TEST(ExifReader, UndefinedOrientationStoresZeroAndTheWalkGoesOn)
{
    TiffBlock t(false);
    // Orientation is defined for 1 to 8. The bad entry comes first, so the resolution and maker
    // are found only if the reader carries on after it.
    t.addDir({t.shortTag(274, 9),
              t.rationalTag(282, 240, 1),
              {271, 2, 6, {'M', 'a', 'k', 'e', 'r', 0}}});
    const auto r = readHead(exifJpeg(t));
    EXPECT_TRUE(r->info.IsExif);
    EXPECT_EQ(r->info.Orientation, 0);
    EXPECT_STREQ(r->reader->GetLastError(), "Undefined rotation value");
    EXPECT_FLOAT_EQ(r->info.Xresolution, 240.0f);
    EXPECT_STREQ(r->info.CameraMake, "Maker");
}

TEST(ExifReader, DirectoryLoopsEndTheWalk)
{
    // IFD0 links to itself.
    TiffBlock self(false);
    const std::uint32_t a = self.addDir({self.rationalTag(282, 300, 1)});
    // The loop tests depend on DecodeExif returning at all; the values read on the way must
    // survive.
    self.setNext(a, a);
    auto r = readHead(exifJpeg(self));
    EXPECT_TRUE(r->info.IsExif);
    EXPECT_FLOAT_EQ(r->info.Xresolution, 300.0f);

    // IFD0 -> IFD1 -> IFD0, and an EXIF sub-directory that points back at IFD0.
    TiffBlock loop(true);
    // The sub-directory link 8 is the offset of this very directory, so the loop also runs through
    // the nested path.
    const std::uint32_t d0 = loop.addDir({loop.longTag(34665, 8), loop.rationalTag(283, 10, 1)});
    const std::uint32_t d1 = loop.addDir({loop.rationalTag(282, 72, 1)}, d0);
    loop.setNext(d0, d1);
    r = readHead(exifJpeg(loop));
    EXPECT_TRUE(r->info.IsExif);
    EXPECT_FLOAT_EQ(r->info.Xresolution, 72.0f);
}

TEST(ExifReader, CountsAndOffsetsAreCheckedInSixtyFourBits)
{
    struct Case {
        const char* name;
        TiffBlock::Entry entry;
        const char* error;
    };
    // The probe only encodes entry values; it is Intel order like the block each case is put in.
    TiffBlock probe(false);
    // The huge long count is 2^32 + 4 bytes: cut to 32 bits it would be 4 and pass for an inline
    // value. Format 13 is one past the last TIFF format code, 12.
    const Case cases[] = {
        // 2^29 rationals are 2^32 bytes: a 32-bit product would wrap to 0 and pass.
        {"wrapping count", {282, 5, 0x20000000u, {}, 8}, "Illegal pointer offset value in EXIF."},
        {"offset past the end",
         {282, 5, 1, {}, 0xFFFFFFF0u},
         "Illegal pointer offset value in EXIF."},
        {"huge long count", {271, 4, 0x40000001u, {}, 8}, "Illegal pointer offset value in EXIF."},
        {"bad format", {282, 13, 1, probe.s32(0)}, "Illegal format code in EXIF dir"},
        {"subdirectory past the end", probe.longTag(34665, 0x7FFFFFFFu),
         "Illegal subdirectory link"},
    };
    for (const Case& c : cases) {
        TiffBlock t(false);
        t.addDir({c.entry});
        const auto r = readHead(exifJpeg(t));
        EXPECT_FALSE(r->info.IsExif) << c.name;
        EXPECT_STREQ(r->reader->GetLastError(), c.error) << c.name;
    }
}

TEST(ExifReader, EntryCountBeyondTheSegmentIsRefused)
{
    TiffBlock t(false);
    t.addDir({t.rationalTag(282, 300, 1)});
    Bytes tiff = t.bytes();
    // In Intel order FF 7F reads as 32767 entries, or 393204 bytes, in a block of 34. The bytes
    // are patched in a copy, since addDir always writes the true count.
    tiff[8] = 0xFF; // entry count of IFD0
    tiff[9] = 0x7F;
    Bytes payload = {'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), tiff.begin(), tiff.end());
    const auto r = readHead(jpegHead({{0xE1, payload}}));
    EXPECT_FALSE(r->info.IsExif);
    EXPECT_STREQ(r->reader->GetLastError(), "Illegally sized directory");
}

TEST(ExifReader, EntriesWithoutComponentsAreSkipped)
{
    TiffBlock t(false);
    t.addDir({{282, 5, 0, {}}, {37510, 7, 0, {}}, {271, 2, 0, {}}});
    const auto r = readHead(exifJpeg(t));
    EXPECT_TRUE(r->info.IsExif);
    // The record starts zeroed, so 0 means that the entry without components stored nothing.
    EXPECT_FLOAT_EQ(r->info.Xresolution, 0.0f);
}

TEST(ExifReader, BrokenSegmentWalks)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    // Eight FF bytes stand in front of the marker code.
    Bytes manyPads = {0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xE0};
    // The segment announces 64 bytes, but the stream ends two bytes after the length.
    Bytes cut = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x40, 'J', 'F'};
    Bytes noLength = {0xFF, 0xD8, 0xFF, 0xE0};
    // A length counts its own two bytes, so 1 is impossible.
    Bytes shortLength = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01};
    Bytes endOfImage = {0xFF, 0xD8, 0xFF, 0xD9, 0x00, 0x02};
    Bytes many = {0xFF, 0xD8};
    // Each of these segments is well formed, so only their number can stop the walk.
    for (int i = 0; i < 21; ++i)
        addSegment(many, 0xE2, {1, 2, 3});
    const Case cases[] = {
        {"padding", manyPads, "too many padding bytes"},
        {"cut segment", cut, "Premature end of file?"},
        {"no length", noLength, "invalid marker"},
        {"length below two", shortLength, "invalid marker"},
        {"end of image", endOfImage, "No image in jpeg!"},
        {"too many sections", many, "Too many sections in jpg file"},
    };
    for (const Case& c : cases) {
        const auto r = readHead(c.bytes);
        // Unlike a bad EXIF directory, a broken segment structure makes DecodeExif itself fail.
        EXPECT_FALSE(r->walked) << c.name;
        EXPECT_STREQ(r->reader->GetLastError(), c.error) << c.name;
    }
}

TEST(ExifReader, FrameHeaderFillsSizeAndProcess)
{
    // After the precision byte come height and then width, high byte first: 01 2C is 300 and 00 C8
    // is 200. The 3 is the number of components, which makes it a colour image.
    const Bytes sof = {8, 0x01, 0x2C, 0x00, 0xC8, 3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1};
    const auto r = readHead(jpegHead({{0xC2, sof}}));
    EXPECT_TRUE(r->walked);
    EXPECT_EQ(r->info.Height, 300);
    EXPECT_EQ(r->info.Width, 200);
    EXPECT_EQ(r->info.IsColor, 1);
    // The process is the marker code of the frame header itself.
    EXPECT_EQ(r->info.Process, 0xC2);
}

TEST(ExifReader, OwnRecordWhenGivenNone)
{
    TiffBlock t(false);
    t.addDir({t.rationalTag(282, 96, 1)});
    Bytes bytes = exifJpeg(t);
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    CPicExifInfo reader;
    EXPECT_TRUE(reader.DecodeExif(&file));
    ASSERT_NE(reader.GetInfo(), nullptr);
    // The flag tells that the record belongs to the reader, as no caller passed one in.
    EXPECT_TRUE(reader.freeinfo);
    EXPECT_FLOAT_EQ(reader.GetInfo()->Xresolution, 96.0f);
}
