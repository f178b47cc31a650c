// EXIF reader, directories: the EXIF block header, the walk over image file directories in
// both byte orders with every offset and count checked in 64 bits, and value conversion.
#include "PictureLib/codecs/CPicExifInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Bytes per component of the TIFF format codes 1 to 12 (index 0 unused).
constexpr unsigned kBytesPerFormat[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

// Directory nesting deeper than any real file uses (IFD0 -> EXIF -> interoperability, plus the
// thumbnail IFD); deeper chains come only from damaged or hostile files and end the walk.
constexpr int kMaxDirDepth = 16;

// The Comments field must hold one character more than this, 200 in all, because copyText adds a
// NUL after the last one it copies.
constexpr std::size_t kMaxCommentChars = 199;

enum : int {
    TAG_MAKE = 271,
    TAG_MODEL = 272,
    TAG_ORIENTATION = 274,
    TAG_X_RESOLUTION = 282,
    TAG_Y_RESOLUTION = 283,
    TAG_RESOLUTION_UNIT = 296,
    TAG_THUMBNAIL_OFFSET = 513,
    TAG_THUMBNAIL_LENGTH = 514,
    TAG_EXPOSURETIME = 33434,
    TAG_FNUMBER = 33437,
    TAG_EXIF_OFFSET = 34665,
    TAG_EXPOSURE_PROGRAM = 34850,
    TAG_ISO_EQUIVALENT = 34855,
    TAG_EXIF_VERSION = 36864,
    TAG_DATETIME_ORIGINAL = 36867,
    TAG_COMPRESSION_LEVEL = 37122,
    TAG_SHUTTERSPEED = 37377,
    TAG_APERTURE = 37378,
    TAG_BRIGHTNESS = 37379,
    TAG_EXPOSURE_BIAS = 37380,
    TAG_MAXAPERTURE = 37381,
    TAG_SUBJECT_DISTANCE = 37382,
    TAG_METERING_MODE = 37383,
    TAG_LIGHT_SOURCE = 37384,
    TAG_FLASH = 37385,
    TAG_FOCALLENGTH = 37386,
    TAG_USERCOMMENT = 37510,
    TAG_EXIF_IMAGEWIDTH = 40962,
    TAG_EXIF_IMAGELENGTH = 40963,
    TAG_INTEROP_OFFSET = 40965,
    TAG_FOCALPLANEXRES = 41486,
    TAG_FOCALPLANEYRES = 41487,
    TAG_FOCALPLANEUNITS = 41488,
};

// Values from files can be anything; conversions that would overflow clamp instead.
int toInt(double v)
{
    // Only NaN differs from itself, and casting it to int would be undefined.
    if (!(v == v))
        return 0;
    // Casting a double outside the int range is undefined too, so 3e9 ends here as 2147483647.
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

unsigned toUnsigned(double v)
{
    // Written as a negated test so that NaN ends here along with zero and negative numbers.
    if (!(v > 0))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<unsigned>::max()))
        return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(v);
}

float toFloat(double v)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    // std::clamp hands NaN back unchanged, so it has to be caught first; infinities are left to
    // the clamp and become plus or minus kMax.
    if (!(v == v))
        return 0.0f;
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

// Copies at most `maxChars` characters of a value of `available` bytes, stopping at a NUL.
void copyText(char* destination, std::size_t maxChars, const std::uint8_t* source,
              std::uint64_t available)
{
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(maxChars, available));
    std::size_t i = 0;
    for (; i < n && source[i] != 0; ++i)
        destination[i] = static_cast<char>(source[i]);
    // At this point i is at most maxChars, so the destination needs room for maxChars + 1
    // characters.
    destination[i] = '\0';
}

// Inches per unit of the resolution-unit codes; false for a code the table does not know.
bool unitFactor(int code, float& factor)
{
    switch (code) {
    case 1:
    case 2: factor = 1.0f; return true;
    case 3: factor = 0.3937008f; return true;
    case 4: factor = 0.03937008f; return true;
    case 5: factor = 0.00003937008f; return true;
    // The factor stays as it was, so a caller that ignores the result keeps its earlier unit.
    default: return false;
    }
}

} // namespace

bool CPicExifInfo::process_EXIF(std::uint8_t* data, unsigned length)
{
    m_exinfo->FlashUsed = 0;
    m_exinfo->Comments[0] = '\0';
    ExifImageWidth = 0;
    // Offsets left from an earlier block would make walkDirectory take this block's directories
    // for visited ones and skip them.
    m_visitedDirs.clear();

    // Header (6), byte order (2), 42 (2), first offset (4) and the first entry count (2).
    if (length < 2 + 16 || std::memcmp(data, "Exif\0\0", 6) != 0)
        return picturelib::formatError(m_szLastError, "Incorrect Exif header");
    // Get16u and Get32u depend on MotorolaOrder, so the byte order has to be settled before the
    // first number is read.
    if (std::memcmp(data + 6, "II", 2) == 0) {
        MotorolaOrder = 0;
    } else if (std::memcmp(data + 6, "MM", 2) == 0) {
        MotorolaOrder = 1;
    } else {
        return picturelib::formatError(m_szLastError, "Invalid Exif alignment marker.");
    }
    // This also confirms the byte order: the bytes 2A 00 give 0x2A under "II", while 00 2A would
    // give 0x2A00 and be refused.
    if (Get16u(data + 8) != 0x2A)
        return picturelib::formatError(m_szLastError, "Invalid Exif start (1)");
    const std::uint32_t firstOffset = Get32u(data + 10);
    if (firstOffset < 8 || firstOffset > 16)
        return picturelib::formatError(m_szLastError, "Suspicious offset of first IFD value");

    std::uint8_t* lastReferenced = data;
    // Offsets count from data + 6, so the directory at data + 14 has offset 8. The length check
    // above keeps length - 8 from wrapping: the shortest accepted block, 18 bytes, gives 10, just
    // enough for the entry count at offset 8.
    if (!ProcessExifDir(data + 14, data + 6, length - 8, m_exinfo, &lastReferenced))
        return false;

    // Worked out after the walk because the values may come from entries in any order. With 4000
    // pixels, a unit factor of 1 and 5000 pixels per unit the result is 0.8; a resolution of 0
    // leaves CCDWidth alone instead of dividing by it.
    if (m_exinfo->FocalplaneXRes != 0) {
        m_exinfo->CCDWidth = toFloat(ExifImageWidth * double(m_exinfo->FocalplaneUnits)
                                     / m_exinfo->FocalplaneXRes);
    }
    return true;
}

// Starts a walk at depth 0 without clearing m_visitedDirs, which process_EXIF does; a directory
// already listed there is not read again.
bool CPicExifInfo::ProcessExifDir(std::uint8_t* dir, std::uint8_t* base, unsigned length,
                                  tag_ExifInfo* pInfo, std::uint8_t** LastExifRefdP)
{
    return walkDirectory(dir, base, length, pInfo, LastExifRefdP, 0);
}

// Reads one directory's entries, then the directory linked behind them, recursing for each
// sub-directory. It returns false when this directory is damaged; a walk cut short by depth or by
// a repeated directory counts as success, and values stored so far stay in pInfo.
bool CPicExifInfo::walkDirectory(std::uint8_t* dir, std::uint8_t* base, unsigned length,
                                 tag_ExifInfo* pInfo, std::uint8_t** LastExifRefdP, int depth)
{
    if (depth > kMaxDirDepth)
        return true;
    const std::uint64_t dirOffset = static_cast<std::uint64_t>(dir - base);
    // Callers let an offset equal to length through, so this is where a directory without room for
    // its entry count is refused.
    if (dirOffset + 2 > length)
        return picturelib::formatError(m_szLastError, "Illegally sized directory");
    // A directory met again (a link to itself or round a loop) ends the walk there.
    if (std::find(m_visitedDirs.begin(), m_visitedDirs.end(), dirOffset) != m_visitedDirs.end())
        return true;
    // Listed before its entries are read, so that an entry pointing back at this directory already
    // finds it. The cast loses nothing, since dirOffset is below the 32-bit length.
    m_visitedDirs.push_back(static_cast<std::uint32_t>(dirOffset));

    const unsigned entries = static_cast<unsigned>(Get16u(dir));
    // Each entry takes 12 bytes: tag (2), format (2), component count (4) and value or offset (4).
    // Three entries at offset 8 end at 8 + 2 + 36 = 46.
    const std::uint64_t entriesEnd = dirOffset + 2 + 12 * std::uint64_t(entries);
    if (entriesEnd > length)
        return picturelib::formatError(m_szLastError, "Illegally sized directory");

    // Kept per directory, so that an offset from one directory is not paired with a length from
    // another.
    unsigned thumbOffset = 0;
    unsigned thumbSize = 0;
    for (unsigned de = 0; de < entries; ++de) {
        bool failed = false;
        processEntry(dir + 2 + 12 * de, base, length, pInfo, LastExifRefdP, thumbOffset, thumbSize,
                     depth, failed);
        if (failed)
            return false;
    }

    // The link to the next directory (the thumbnail's), when the directory has room for it.
    if (entriesEnd + 4 <= length) {
        const std::uint32_t next = Get32u(base + entriesEnd);
        if (next != 0) {
            if (next > length)
                return picturelib::formatError(m_szLastError, "Illegal subdirectory link");
            // The result is dropped on purpose of the control flow here: damage inside the linked
            // directory does not fail this one, whereas a link beyond the block, tested above,
            // does.
            walkDirectory(base + next, base, length, pInfo, LastExifRefdP, depth + 1);
        }
    }

    // Tested after the loop because the two entries may come in either order, and summed in 64
    // bits because 0xFFFFFFF0 + 0x20 would wrap to 0x10. Running after the linked directory, a
    // pair found here replaces one found there. The pointer refers into the caller's block and is
    // valid only as long as that is.
    if (thumbOffset != 0 && thumbSize != 0 && std::uint64_t(thumbOffset) + thumbSize <= length) {
        pInfo->ThumbnailPointer = base + thumbOffset;
        pInfo->ThumbnailSize = thumbSize;
    }
    return true;
}

// Locates the entry's value, checks that it lies inside the block, and then follows a
// sub-directory, notes a thumbnail field or hands the value to storeValue. Setting failed makes
// walkDirectory give up the whole directory.
void CPicExifInfo::processEntry(std::uint8_t* entry, std::uint8_t* base, unsigned length,
                                tag_ExifInfo* pInfo, std::uint8_t** LastExifRefdP,
                                unsigned& thumbOffset, unsigned& thumbSize, int depth, bool& failed)
{
    const int tag = Get16u(entry);
    const int format = Get16u(entry + 2);
    const std::uint32_t components = Get32u(entry + 4);
    // The format indexes kBytesPerFormat below, so a code outside the table must not get past
    // here.
    if (format < 1 || format > 12) {
        picturelib::formatError(m_szLastError, "Illegal format code in EXIF dir");
        failed = true;
        return;
    }

    // In 32 bits, 0x20000000 components of 8 bytes would multiply to 0 and pass for a value held
    // inside the entry.
    const std::uint64_t byteCount = std::uint64_t(components) * kBytesPerFormat[format];
    // Up to four bytes are stored in the entry itself, such as two 16-bit numbers; anything
    // longer, such as one 8-byte rational, lies at an offset from base.
    std::uint8_t* value = entry + 8;
    if (byteCount > 4) {
        const std::uint32_t offset = Get32u(entry + 8);
        if (std::uint64_t(offset) + byteCount > length) {
            picturelib::formatError(m_szLastError, "Illegal pointer offset value in EXIF.");
            failed = true;
            return;
        }
        value = base + offset;
    }
    // Raises the caller's mark to the furthest value end met so far, across nested directories as
    // well.
    if (*LastExifRefdP < value + byteCount)
        *LastExifRefdP = value + byteCount;
    // An entry without components carries no value; reading one would run past the entry.
    if (components == 0)
        return;

    switch (tag) {
    case TAG_THUMBNAIL_OFFSET: thumbOffset = toUnsigned(ConvertAnyFormat(value, format)); break;
    case TAG_THUMBNAIL_LENGTH: thumbSize = toUnsigned(ConvertAnyFormat(value, format)); break;
    case TAG_EXIF_OFFSET:
    case TAG_INTEROP_OFFSET: {
        // The value field (or, for longer values, the first four bytes at the offset) always
        // holds four readable bytes.
        const std::uint32_t offset = Get32u(value);
        if (offset > length) {
            picturelib::formatError(m_szLastError, "Illegal subdirectory link");
            failed = true;
            return;
        }
        // As with the linked directory, damage inside the sub-directory does not set failed, so
        // the remaining entries are still read.
        walkDirectory(base + offset, base, length, pInfo, LastExifRefdP, depth + 1);
        break;
    }
    default: storeValue(tag, format, value, byteCount, pInfo); break;
    }
}

// Stores one value whose byteCount bytes the caller has already checked to be in the block. Tags
// it does not know are ignored, and for most fields a later entry overwrites an earlier one.
void CPicExifInfo::storeValue(int tag, int format, std::uint8_t* value, std::uint64_t byteCount,
                              tag_ExifInfo* pInfo)
{
    // Converts only when called, so the text tags never go through the numeric conversion.
    const auto number = [&] { return ConvertAnyFormat(value, format); };
    switch (tag) {
    // Each text limit leaves out the closing NUL: 31 characters need a field of 32. The 19 for
    // DateTime fit "YYYY:MM:DD HH:MM:SS" exactly.
    case TAG_MAKE: copyText(pInfo->CameraMake, 31, value, byteCount); break;
    case TAG_MODEL: copyText(pInfo->CameraModel, 39, value, byteCount); break;
    case TAG_EXIF_VERSION: copyText(pInfo->Version, 4, value, byteCount); break;
    case TAG_DATETIME_ORIGINAL: copyText(pInfo->DateTime, 19, value, byteCount); break;
    case TAG_ORIENTATION: {
        int orientation = toInt(number());
        if (orientation < 1 || orientation > 8) {
            picturelib::formatError(m_szLastError, "Undefined rotation value");
            // An undefined orientation is stored as 0 and the walk goes on; only the message
            // remains.
            orientation = 0;
        }
        pInfo->Orientation = orientation;
        break;
    }
    case TAG_USERCOMMENT: {
        // Cut trailing spaces, then skip an "ASCII" character-code prefix and its padding.
        std::size_t n = static_cast<std::size_t>(byteCount);
        // The trailing spaces are overwritten in the caller's block itself, and copyText then
        // stops at the first of these NULs.
        while (n > 0 && value[n - 1] == ' ')
            value[--n] = '\0';
        const std::size_t all = static_cast<std::size_t>(byteCount);
        if (all >= 5 && std::memcmp(value, "ASCII", 5) == 0) {
            // Looks for the first real character at positions 5 to 9. In "ASCII", three NULs and
            // "Hello", that is position 8, so "Hello" is copied; if there is none, Comments stays
            // as it was.
            for (std::size_t a = 5; a < 10 && a < all; ++a) {
                if (value[a] != '\0' && value[a] != ' ') {
                    copyText(pInfo->Comments, kMaxCommentChars, value + a, all - a);
                    break;
                }
            }
        } else {
            copyText(pInfo->Comments, kMaxCommentChars, value, all);
        }
        break;
    }
    case TAG_FNUMBER: pInfo->ApertureFNumber = toFloat(number()); break;
    case TAG_APERTURE:
    case TAG_MAXAPERTURE:
        // The aperture value is logarithmic: the f-number is 2 to the power of half of it, so 4
        // gives f/4. It only fills in for a missing f-number, with 0 meaning none, while
        // TAG_FNUMBER overwrites it in either order.
        if (pInfo->ApertureFNumber == 0)
            pInfo->ApertureFNumber = toFloat(std::exp(number() * std::log(2.0) * 0.5));
        break;
    case TAG_FOCALLENGTH: pInfo->FocalLength = toFloat(number()); break;
    case TAG_SUBJECT_DISTANCE: pInfo->Distance = toFloat(number()); break;
    case TAG_EXPOSURETIME: pInfo->ExposureTime = toFloat(number()); break;
    case TAG_SHUTTERSPEED:
        // Also logarithmic: the time is 1 / 2^value, so 7 gives 1/128 s. A hugely negative value
        // makes the division infinite, which toFloat clamps.
        if (pInfo->ExposureTime == 0)
            pInfo->ExposureTime = toFloat(1.0 / std::exp(number() * std::log(2.0)));
        break;
    // Only the low three bits count: 0x19 gives 1, while 0x10 gives 0.
    case TAG_FLASH: pInfo->FlashUsed = (toInt(number()) & 7) != 0 ? 1 : 0; break;
    case TAG_X_RESOLUTION: pInfo->Xresolution = toFloat(number()); break;
    case TAG_Y_RESOLUTION: pInfo->Yresolution = toFloat(number()); break;
    // An unknown unit code leaves the field as it was.
    case TAG_RESOLUTION_UNIT: unitFactor(toInt(number()), pInfo->ResolutionUnit); break;
    case TAG_FOCALPLANEXRES: pInfo->FocalplaneXRes = toFloat(number()); break;
    case TAG_FOCALPLANEYRES: pInfo->FocalplaneYRes = toFloat(number()); break;
    case TAG_FOCALPLANEUNITS: unitFactor(toInt(number()), pInfo->FocalplaneUnits); break;
    case TAG_EXPOSURE_BIAS: pInfo->ExposureBias = toFloat(number()); break;
    case TAG_LIGHT_SOURCE: pInfo->Whitebalance = toInt(number()); break;
    case TAG_METERING_MODE: pInfo->MeteringMode = toInt(number()); break;
    case TAG_EXPOSURE_PROGRAM: pInfo->ExposureProgram = toInt(number()); break;
    case TAG_ISO_EQUIVALENT: {
        // Values below 50 are scaled up, so 2 becomes 400 while 50 stays 50. The product is taken
        // in 64 bits because a large negative value would overflow an int.
        int iso = toInt(number());
        // Some cameras store the ISO speed divided by 200.
        if (iso < 50)
            iso = static_cast<int>(
                std::max<std::int64_t>(std::int64_t(iso) * 200, std::numeric_limits<int>::min()));
        pInfo->ISOequivalent = iso;
        break;
    }
    case TAG_COMPRESSION_LEVEL: pInfo->CompressionLevel = toInt(number()); break;
    case TAG_BRIGHTNESS: pInfo->Brightness = toFloat(number()); break;
    case TAG_EXIF_IMAGEWIDTH:
    // Keeps the larger side over all entries, so 3000 x 4000 gives 4000 whichever comes first;
    // process_EXIF uses it for CCDWidth.
    case TAG_EXIF_IMAGELENGTH: ExifImageWidth = std::max(ExifImageWidth, toInt(number())); break;
    default: break;
    }
}

// Converts the first component only. The caller must have made sure that the format's full size is
// readable, which processEntry does by checking the byte count and skipping entries without
// components.
double CPicExifInfo::ConvertAnyFormat(const void* ValuePtr, int Format)
{
    const auto* p = static_cast<const std::uint8_t*>(ValuePtr);
    switch (Format) {
    case 1: return p[0];
    case 3: return Get16u(p);
    case 4: return Get32u(p);
    case 5:
    case 10: {
        const std::int32_t num = Get32s(p);
        const std::int32_t den = Get32s(p + 4);
        // A zero denominator gives 0 instead of a division by zero; 1 over 200 gives 0.005.
        return den == 0 ? 0.0 : double(num) / double(den);
    }
    // The cast through a signed type restores the sign: the byte 0xFF becomes -1, not 255.
    case 6: return static_cast<std::int8_t>(p[0]);
    case 8: return static_cast<std::int16_t>(Get16u(p));
    case 9: return Get32s(p);
    case 11: {
        float f;
        // Copied rather than read through a cast pointer, because values in the block need not be
        // aligned.
        std::memcpy(&f, p, sizeof(f));
        return f;
    }
    case 12: {
        double d;
        std::memcpy(&d, p, sizeof(d));
        return d;
    }
    // Text (2) and undefined bytes (7) have no numeric value and give 0.
    default: return 0.0;
    }
}
