/*
 * Reads the fixed structures of a template package and copies its preview picture out. Positions
 * are followed from the end of the file: the trailer leads to a directory, the directory to the
 * key block and the information block, and the records start where the key ends.
 * readPackagePositions has to succeed first, because readPackageInfo seeks to m_nInfoPos and
 * extractImageFile to m_nKeyPos. Each of the three opens the file anew from its path, and the
 * information fields all go through read, which bounds a field's length before storing it.
 */
#include "gallery/package/exePackage.h"

#include "gallery/package/OutputFile.h"
#include "gallery/package/PackageFile.h"
#include "platform/Alert.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace gallery::package;

namespace {

// Preview pictures are copied in pieces of this size, never held whole.
constexpr std::int64_t kCopyChunk = 1 << 20;

void unableToOpen()
{
    platform::Alert::error(QStringLiteral("2004 :Unable to open File!")).run();
}

} // namespace

bool exePackage::readPackagePositions(const QString& path)
{
    PackageFile file(path);
    if (!file.ok())
        return false;
    // Values are collected in a separate object and assigned in one go at the end, so a failure
    // halfway never leaves old and new positions mixed.
    exePackage read;
    const std::int64_t n = file.size();
    std::int64_t p = 0;
    if (!file.seek(n - kTrailerSize) || !file.readI64(p) || !file.readBytes(read.m_signature)) {
        *this = exePackage();
        return false;
    }
    // Positions are only taken where they point inside the file, the directory before the trailer.
    bool ok = p >= kDirectoryOffset && p - kDirectoryOffset + 16 <= n - kTrailerSize
        && file.seek(p - kDirectoryOffset) && file.readI64(read.m_nKeyPos)
        && file.readI64(read.m_nInfoPos) && read.m_nInfoPos >= 0 && read.m_nInfoPos <= n;
    // The preview length is widened to 64 bits before the gap is added, so a length near the
    // 32-bit maximum cannot overflow the sum.
    std::int32_t previewLength = 0;
    std::uint8_t keyLength = 0;
    ok = ok && file.seek(read.m_nKeyPos) && file.readI32(previewLength) && previewLength >= 0
        && file.skip(std::int64_t(previewLength) + kKeyGap) && file.readU8(keyLength)
        && keyLength <= kMaxKeyBytes;
    for (std::size_t unit = 0; ok && keyLength >= 2 && unit < keyLength / 2u; ++unit) {
        std::array<std::uint8_t, 2> bytes{};
        ok = file.readBytes(bytes);
        // Units are stored low byte first: the bytes 41 00 give 0x0041. A key length of 6 runs
        // this loop three times.
        read.m_szKey[unit] = char16_t(bytes[0] | bytes[1] << 8);
    }
    if (!ok) {
        *this = exePackage();
        return false;
    }
    read.m_nRecordPos = file.pos();
    *this = read;
    return true;
}

bool exePackage::read(PackageFile& file, Place place)
{
    std::uint8_t tag = 0;
    std::uint32_t n = 0;
    if (!file.readU8(tag) || !file.readU32(n))
        return false;
    // The tag is consumed without being compared, so a field is identified only by its place in
    // the sequence of calls.
    if (auto* bytes = std::get_if<std::span<std::uint8_t>>(&place)) {
        if (n > bytes->size())
            return false;
        // Clearing the whole slot first means a short field leaves zeros behind it, which is what
        // ends a text in readText's slots.
        std::fill(bytes->begin(), bytes->end(), std::uint8_t(0));
        return file.readBytes(bytes->first(n));
    }
    if (n > kNumberSlot)
        return false;
    // Bytes not supplied stay zero, so short numbers are zero-extended: 2C 01 with n = 2 gives
    // 300, a single FF gives 255 and n = 0 gives 0.
    std::array<std::uint8_t, kNumberSlot> raw{};
    if (!file.readBytes(std::span(raw).first(n)))
        return false;
    const std::uint32_t value = std::uint32_t(raw[0]) | std::uint32_t(raw[1]) << 8
        | std::uint32_t(raw[2]) << 16 | std::uint32_t(raw[3]) << 24;
    if (auto* number = std::get_if<std::int32_t*>(&place))
        **number = std::int32_t(value);
    else
        **std::get_if<std::uint32_t*>(&place) = value;
    return true;
}

bool exePackage::readText(PackageFile& file, std::array<char16_t, kTextUnits>& field)
{
    std::array<std::uint8_t, kTextSlot> bytes{};
    if (!read(file, std::span<std::uint8_t>(bytes)))
        return false;
    for (std::size_t unit = 0; unit < kTextUnits; ++unit)
        field[unit] = char16_t(bytes[2 * unit] | bytes[2 * unit + 1] << 8);
    return true;
}

bool exePackage::readPackageInfo(const QString& path)
{
    PackageFile file(path);
    if (!file.ok())
        return false;
    // The reads are chained in file order and stop at the first failure; reordering them would put
    // values into the wrong members.
    bool ok = file.seek(m_nInfoPos) && read(file, &m_nBorders) && read(file, &m_nBrushes)
        && read(file, &m_nBackgrounds) && read(file, &m_nMasks) && read(file, &m_nTextures)
        && read(file, std::span<std::uint8_t>(m_field6)) && read(file, &m_nRecords)
        && readText(file, m_szDiskSpace) && readText(file, m_szField9) && readText(file, m_szVolume)
        && readText(file, m_szCategory) && readText(file, m_szDimension) && read(file, &m_nDPI);
    for (auto& field : m_szFields14To17)
        ok = ok && readText(file, field);
    ok = ok && read(file, &m_nField18);
    // Field 19 only belongs to packages of this signature.
    if (ok && signatureMatches())
        ok = read(file, &m_nField19);
    // The reset also clears the positions and the signature, so readPackagePositions has to run
    // again before another attempt.
    if (!ok)
        *this = exePackage();
    return ok;
}

bool exePackage::extractImageFile(const QString& path, const QString& outputPath) const
{
    PackageFile file(path);
    std::int32_t length = 0;
    if (!file.ok() || !file.seek(m_nKeyPos) || !file.readI32(length) || length < 0
        || length > file.bytesLeft())
        return false;
    OutputFile output;
    std::vector<std::uint8_t> chunk;
    try {
        // The buffer is the smaller of the length and 1 MiB. A preview of 2,621,440 bytes goes
        // through as two full pieces and one of 524,288; a length of 0 skips the loop and commits
        // an empty file.
        chunk.resize(std::size_t(std::min<std::int64_t>(length, kCopyChunk)));
    } catch (const std::bad_alloc&) {
        unableToOpen();
        return false;
    }
    if (!output.open(outputPath)) {
        unableToOpen();
        return false;
    }
    for (std::int64_t left = length; left > 0;) {
        const auto piece = std::span(chunk).first(
            std::size_t(std::min<std::int64_t>(left, kCopyChunk)));
        if (!file.readBytes(piece) || !output.write(piece.data(), piece.size()))
            return false;
        left -= std::int64_t(piece.size());
    }
    if (!output.commit()) {
        unableToOpen();
        return false;
    }
    return true;
}

std::u16string_view exePackage::key() const
{
    // The view points into m_szKey and is valid only while this object lives and is not read
    // again. Without a zero unit it spans the whole array.
    return {m_szKey.data(),
            std::size_t(std::find(m_szKey.begin(), m_szKey.end(), u'\0') - m_szKey.begin())};
}

QString exePackage::text(const std::array<char16_t, kTextUnits>& field)
{
    const auto end = std::find(field.begin(), field.end(), u'\0');
    return QString::fromUtf16(field.data(), qsizetype(end - field.begin()));
}
