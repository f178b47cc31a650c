// The bounded binary property-list reader.
#include "SlideShow/BinaryPlist.h"

namespace slideshow {

namespace {
// The trailer is read at fixed places: one-byte widths at 6 and 7, then eight-byte numbers at 8,
// 16 and 24, the last ending exactly at byte 32.
constexpr std::uint64_t kTrailerBytes = 32;
constexpr std::uint64_t kHeaderBytes = 8;
} // namespace

std::optional<std::uint64_t> BinaryPlist::readBE(std::uint64_t at, int size) const
{
    const auto total = std::uint64_t(m_bytes.size());
    // The position is compared first, so the subtraction cannot wrap, and a huge damaged position
    // is not added to anything. With 40 bytes, a read of 4 at 38 fails because just 2 remain.
    if (size < 1 || size > 8 || at > total || std::uint64_t(size) > total - at)
        return std::nullopt;
    std::uint64_t value = 0;
    // The most significant byte comes first: 0x01 0x2C gives 1, then 256 + 44 = 300. The cast
    // keeps bytes from 0x80 up from being sign-extended over the higher bits.
    for (int i = 0; i < size; ++i)
        value = (value << 8) | std::uint8_t(m_bytes[qsizetype(at) + i]);
    return value;
}

std::optional<BinaryPlist> BinaryPlist::parse(const QByteArray& bytes)
{
    const auto total = std::uint64_t(bytes.size());
    if (total < kHeaderBytes + kTrailerBytes || !bytes.startsWith("bplist0"))
        return std::nullopt;
    BinaryPlist plist(bytes);
    const std::uint64_t trailer = total - kTrailerBytes;
    plist.m_offsetSize = std::uint8_t(bytes[qsizetype(trailer) + 6]);
    plist.m_refSize = std::uint8_t(bytes[qsizetype(trailer) + 7]);
    const auto count = plist.readBE(trailer + 8, 8);
    const auto top = plist.readBE(trailer + 16, 8);
    const auto table = plist.readBE(trailer + 24, 8);
    // Widths outside 1 to 8 would not fit readBE, and a zero offset width would divide by zero in
    // the next check.
    if (!count || !top || !table || plist.m_offsetSize < 1 || plist.m_offsetSize > 8
        || plist.m_refSize < 1 || plist.m_refSize > 8)
        return std::nullopt;
    // The table lies between the objects and the trailer; every object needs at least a byte.
    if (*count == 0 || *top >= *count || *table < kHeaderBytes || *table > trailer
        || *count > (trailer - *table) / std::uint64_t(plist.m_offsetSize)
        || *count > *table - kHeaderBytes)
        return std::nullopt;
    // Stored after the checks, because object() relies on them: the whole offset table fits before
    // the trailer, and m_table marks the end of the objects.
    plist.m_count = *count;
    plist.m_top = *top;
    plist.m_table = *table;
    return plist;
}

std::optional<BinaryPlist::Object> BinaryPlist::object(std::uint64_t index) const
{
    if (index >= m_count)
        return std::nullopt;
    // parse() bounded the count by the table's room, so this product cannot overflow.
    const auto offset = readBE(m_table + index * std::uint64_t(m_offsetSize), m_offsetSize);
    if (!offset || *offset < kHeaderBytes || *offset >= m_table)
        return std::nullopt;
    // The high half of the marker is the type and the low half a length or size. 0x5B is a
    // one-byte string (5) of 11 characters that start at the next byte.
    const std::uint8_t marker = std::uint8_t(m_bytes[qsizetype(*offset)]);
    Object o;
    o.kind = marker >> 4;
    o.info = marker & 0xF;
    o.count = std::uint64_t(o.info);
    o.start = *offset + 1;
    const bool counted = o.kind == 0x4 || o.kind == 0x5 || o.kind == 0x6 || o.kind == 0xA
        || o.kind == 0xD;
    // A low half of 0xF says that the length follows as an integer of its own. For 0x5F 0x10 0x14
    // the size is 1 << 0 = 1 byte, the length is 20 and the content starts three bytes after the
    // marker.
    if (counted && o.info == 0xF) {
        const auto sizeMarker = readBE(o.start, 1);
        if (!sizeMarker || (*sizeMarker >> 4) != 0x1 || (*sizeMarker & 0xF) > 3)
            return std::nullopt;
        const int size = 1 << (*sizeMarker & 0xF);
        const auto length = readBE(o.start + 1, size);
        if (!length)
            return std::nullopt;
        o.count = *length;
        o.start += 1 + std::uint64_t(size);
    }
    // What follows the marker must lie before the offset table.
    std::uint64_t unit = 0;
    // The unit is the bytes per counted element; a dictionary entry takes a key and a value
    // reference. Types outside the cases return unchecked, so integer() and uid() test their own
    // ends.
    switch (o.kind) {
    case 0x4:
    case 0x5: unit = 1; break;
    case 0x6: unit = 2; break;
    case 0xA: unit = std::uint64_t(m_refSize); break;
    case 0xD: unit = 2 * std::uint64_t(m_refSize); break;
    default: return o;
    }
    // Dividing the room by the unit avoids the overflow that multiplying a damaged count could
    // cause.
    if (o.start > m_table || o.count > (m_table - o.start) / unit)
        return std::nullopt;
    return o;
}

std::optional<QString> BinaryPlist::string(std::uint64_t index) const
{
    const auto o = object(index);
    if (!o)
        return std::nullopt;
    if (o->kind == 0x5)
        return QString::fromLatin1(m_bytes.constData() + o->start, qsizetype(o->count));
    if (o->kind != 0x6)
        return std::nullopt;
    QString text;
    text.reserve(qsizetype(o->count));
    // The result of readBE is used without a test because object() has already proved that all the
    // two-byte units lie before the offset table.
    for (std::uint64_t i = 0; i < o->count; ++i)
        text.append(QChar(char16_t(*readBE(o->start + 2 * i, 2))));
    return text;
}

std::optional<std::int64_t> BinaryPlist::integer(std::uint64_t index) const
{
    const auto o = object(index);
    if (!o || o->kind != 0x1 || o->info > 3)
        return std::nullopt;
    // The low half is a power of two: 0x12 announces 1 << 2 = 4 bytes.
    const int size = 1 << o->info;
    const auto value = readBE(o->start, size);
    // readBE stops at the end of the file, so the end of the objects needs this test of its own.
    if (!value || o->start + std::uint64_t(size) > m_table)
        return std::nullopt;
    // Shorter values are zero-extended, so a single 0xFF is 255; eight bytes of 0xFF become -1.
    return std::int64_t(*value);
}

std::optional<QByteArray> BinaryPlist::data(std::uint64_t index) const
{
    const auto o = object(index);
    if (!o || o->kind != 0x4)
        return std::nullopt;
    return m_bytes.mid(qsizetype(o->start), qsizetype(o->count));
}

std::optional<std::uint64_t> BinaryPlist::uid(std::uint64_t index) const
{
    const auto o = object(index);
    if (!o || o->kind != 0x8)
        return std::nullopt;
    // Here the low half is the size less one, not a power as in integer(): 0x81 means two bytes.
    const int size = o->info + 1;
    if (size > 8 || o->start + std::uint64_t(size) > m_table)
        return std::nullopt;
    return readBE(o->start, size);
}

// One reference out of range fails the whole list. The callers pass a count that object() has
// bounded, which also bounds the reservation. The type of the object referred to is not checked.
std::optional<std::vector<std::uint64_t>> BinaryPlist::refs(std::uint64_t at,
                                                            std::uint64_t count) const
{
    std::vector<std::uint64_t> out;
    out.reserve(std::size_t(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto ref = readBE(at + i * std::uint64_t(m_refSize), m_refSize);
        if (!ref || *ref >= m_count)
            return std::nullopt;
        out.push_back(*ref);
    }
    return out;
}

std::optional<std::vector<std::uint64_t>> BinaryPlist::array(std::uint64_t index) const
{
    const auto o = object(index);
    if (!o || o->kind != 0xA)
        return std::nullopt;
    return refs(o->start, o->count);
}

std::optional<std::vector<std::pair<std::uint64_t, std::uint64_t>>> BinaryPlist::dictionary(
    std::uint64_t index) const
{
    const auto o = object(index);
    if (!o || o->kind != 0xD)
        return std::nullopt;
    const auto keys = refs(o->start, o->count);
    // All keys come first, then all values. With 3 entries and two-byte references, the values
    // begin 6 bytes after the keys.
    const auto values = refs(o->start + o->count * std::uint64_t(m_refSize), o->count);
    if (!keys || !values)
        return std::nullopt;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
    pairs.reserve(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i)
        pairs.emplace_back((*keys)[i], (*values)[i]);
    return pairs;
}

// Decodes the keys in turn on each call and returns the first match. A key that is not a string
// yields nothing and so matches no text. A missing key and an object that is no dictionary give
// the same empty answer.
std::optional<std::uint64_t> BinaryPlist::lookup(std::uint64_t dict, const QString& key) const
{
    const auto pairs = dictionary(dict);
    if (!pairs)
        return std::nullopt;
    for (const auto& [k, v] : *pairs) {
        if (string(k) == key)
            return v;
    }
    return std::nullopt;
}

} // namespace slideshow
