// EXIF reader, segments: the walk over a JPEG stream's marker segments, the first comment and
// the frame header.
#include "PictureLib/codecs/CPicExifInfo.h"

#include "PictureLib/io/CPicFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Walks the marker segments of a JPEG stream from its two start bytes to the scan header, copying
// each segment into the next free slot of Sections before acting on its marker. Comments, EXIF
// data and frame headers are passed to handlers that fill the record behind m_exinfo; segments of
// no further use give their slot back. The kept copies must live as long as the reader, since the
// record's thumbnail pointer may lead into one. The byte readers at the end serve two conventions:
// JPEG fields are always high byte first, while the order of the others follows MotorolaOrder.
constexpr int kCommentBytes = 1000;

enum : int {
    M_SOF0 = 0xC0,
    M_SOF15 = 0xCF,
    M_DHT = 0xC4,
    M_JPG = 0xC8,
    M_DAC = 0xCC,
    M_EOI = 0xD9,
    M_SOS = 0xDA,
    M_JFIF = 0xE0,
    M_EXIF = 0xE1,
    M_COM = 0xFE,
};

} // namespace

CPicExifInfo::CPicExifInfo(tag_ExifInfo* info)
    : m_exinfo(info)
    , m_szLastError{}
    , ExifImageWidth(0)
    , MotorolaOrder(0)
    , SectionsRead(0)
    , freeinfo(false)
{
    if (!m_exinfo) {
        // A reader without a record keeps its own; nothrow so that the reader never throws.
        m_exinfo = new (std::nothrow) tag_ExifInfo{};
        // Stays false if the allocation failed; m_exinfo is then null and DecodeExif refuses to
        // start.
        freeinfo = m_exinfo != nullptr;
    }
}

CPicExifInfo::~CPicExifInfo()
{
    if (freeinfo) {
        delete m_exinfo;
        return;
    }
    // The thumbnail pointer leads into our segment copies, which go with us.
    if (m_exinfo && m_exinfo->ThumbnailPointer) {
        // Compared as integers because ordering pointers into unrelated arrays is not defined by
        // the language.
        const auto p = reinterpret_cast<std::uintptr_t>(m_exinfo->ThumbnailPointer);
        for (int i = 0; i < SectionsRead; ++i) {
            const auto start = reinterpret_cast<std::uintptr_t>(Sections[i].Data.get());
            if (p >= start && p <= start + Sections[i].Size) {
                m_exinfo->ThumbnailPointer = nullptr;
                m_exinfo->ThumbnailSize = 0;
                break;
            }
        }
    }
}

// Needs at least one held section. It frees the bytes too, so a pointer into that segment is dead
// afterwards.
void CPicExifInfo::dropLastSection()
{
    --SectionsRead;
    Sections[SectionsRead].Data.reset();
    Sections[SectionsRead].Size = 0;
    Sections[SectionsRead].Type = 0;
}

bool CPicExifInfo::DecodeExif(CPicFile* hFile)
{
    if (!hFile || !m_exinfo)
        return false;
    if (hFile->GetC() != 0xFF || hFile->GetC() != 0xD8)
        return false;

    for (;;) {
        // Tested before the marker is read, so with 20 segments held even the scan header is
        // refused.
        if (SectionsRead >= MAX_SECTIONS)
            return picturelib::formatError(m_szLastError, "Too many sections in jpg file");

        int marker = 0;
        // Up to six 0xFF bytes are skipped and the seventh byte must be the marker; a seventh 0xFF
        // fails.
        for (int a = 0; a < 7; ++a) {
            marker = hFile->GetC();
            if (marker != 0xFF)
                break;
            if (a >= 6) {
                std::fputs("too many padding bytes\n", stdout);
                return picturelib::formatError(m_szLastError, "too many padding bytes");
            }
        }

        const int lh = hFile->GetC();
        const int ll = hFile->GetC();
        // The length counts its own two bytes: 0x00 0x10 gives 16, leaving 14 to read. A failed
        // read gives -1 and is rejected with the lengths 0 and 1.
        const int itemlen = (lh < 0 || ll < 0) ? -1 : (lh << 8) | ll;
        if (itemlen < 2)
            return picturelib::formatError(m_szLastError, "invalid marker");

        Section_t& section = Sections[SectionsRead];
        section.Data.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(itemlen)]);
        if (!section.Data)
            return picturelib::formatError(m_szLastError, "Could not allocate memory");
        section.Type = marker;
        section.Size = static_cast<unsigned>(itemlen);
        std::uint8_t* data = section.Data.get();
        data[0] = static_cast<std::uint8_t>(lh);
        data[1] = static_cast<std::uint8_t>(ll);
        // Counted before the body is read, so the checks below exclude the current segment with
        // SectionsRead - 1.
        ++SectionsRead;

        const std::uint32_t rest = static_cast<std::uint32_t>(itemlen - 2);
        if (rest > 0 && hFile->Read(data + 2, 1, rest) != rest)
            return picturelib::formatError(m_szLastError, "Premature end of file?");

        switch (marker) {
        case M_SOS: return true;
        case M_EOI:
            std::fputs("No image in jpeg!\n", stdout);
            return picturelib::formatError(m_szLastError, "No image in jpeg!");
        case M_COM:
            // Only the first comment counts; later ones are not kept.
            if (std::none_of(Sections, Sections + SectionsRead - 1,
                             [](const Section_t& s) { return s.Type == M_COM; }))
                process_COM(data, itemlen);
            else
                dropLastSection();
            break;
        case M_JFIF: dropLastSection(); break;
        case M_EXIF:
            // A block that fails to process only clears IsExif; its copy is kept and the walk goes
            // on.
            if (itemlen >= 6 && std::memcmp(data + 2, "Exif", 4) == 0)
                m_exinfo->IsExif = process_EXIF(data + 2, static_cast<unsigned>(itemlen));
            else
                dropLastSection();
            break;
        default:
            // The three excluded codes lie inside the SOF range but are not frame headers. Eight
            // bytes are needed because process_SOFn reads up to data[7].
            if (marker >= M_SOF0 && marker <= M_SOF15 && marker != M_DHT && marker != M_JPG
                && marker != M_DAC && itemlen >= 8)
                process_SOFn(data, marker);
            break;
        }
    }
}

// Text starts after the length bytes, so at most 998 characters and the terminator are stored.
// "a\r\nb" becomes "a\nb", while a lone carriage return or a zero byte becomes '?'.
void CPicExifInfo::process_COM(const std::uint8_t* data, int length)
{
    char comment[kCommentBytes];
    int nch = 0;
    const int end = std::min(length, kCommentBytes);
    for (int a = 2; a < end; ++a) {
        const int ch = data[a];
        if (ch == '\r' && a + 1 < length && data[a + 1] == '\n')
            continue;
        comment[nch++] = (ch >= 32 || ch == '\n' || ch == '\t') ? static_cast<char>(ch) : '?';
    }
    comment[nch] = '\0';
    std::memcpy(m_exinfo->Comments, comment, static_cast<std::size_t>(nch) + 1);
}

// Byte 2 is skipped; height comes before width. A later frame header overwrites the values of an
// earlier one.
void CPicExifInfo::process_SOFn(const std::uint8_t* data, int marker)
{
    m_exinfo->Height = Get16m(data + 3);
    m_exinfo->Width = Get16m(data + 5);
    m_exinfo->IsColor = data[7] == 3 ? 1 : 0;
    m_exinfo->Process = marker;
}

int CPicExifInfo::Get16m(const void* Short)
{
    const auto* p = static_cast<const std::uint8_t*>(Short);
    return (p[0] << 8) | p[1];
}

// Bytes 01 02 give 258 with MotorolaOrder set and 513 without.
int CPicExifInfo::Get16u(const void* Short)
{
    const auto* p = static_cast<const std::uint8_t*>(Short);
    return MotorolaOrder ? (p[0] << 8) | p[1] : (p[1] << 8) | p[0];
}

std::int32_t CPicExifInfo::Get32s(const void* Long)
{
    return static_cast<std::int32_t>(Get32u(Long));
}

std::uint32_t CPicExifInfo::Get32u(const void* Long)
{
    const auto* p = static_cast<const std::uint8_t*>(Long);
    if (MotorolaOrder) {
        // Widened before shifting, since a top byte of 0x80 or more would not fit a signed int.
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16)
            | (std::uint32_t(p[2]) << 8) | p[3];
    }
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8)
        | p[0];
}
