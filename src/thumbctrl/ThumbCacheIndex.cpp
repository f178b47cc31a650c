// The bounded reader and the writer of the thumbnail cache's index file and record words.
#include "thumbctrl/ThumbCacheIndex.h"

#include <algorithm>

namespace thumbctrl::cachefile {
namespace {

std::uint32_t le32(const char* p)
{
    const auto* b = reinterpret_cast<const std::uint8_t*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
        | std::uint32_t(b[3]) << 24;
}

void putLe32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

} // namespace

bool storableName(QByteArrayView name)
{
    return !name.isEmpty() && std::uint32_t(name.size()) < kMaxNameBytes && !name.contains('\0')
        && !name.contains('/') && name != "." && name != "..";
}

bool hasVersionWord(const QByteArray& bytes)
{
    return bytes.size() >= 4 && le32(bytes.constData()) == kVersionWord;
}

std::optional<std::vector<IndexEntry>> decodeIndex(const QByteArray& bytes,
                                                   std::uint64_t recordFileSize)
{
    if (!hasVersionWord(bytes))
        return std::nullopt;
    // One mark per whole record the file holds: a record counts for one name only. Offsets are 32
    // bits, so there are never more than 143,067 of them.
    const std::uint64_t wholeRecords
        = std::min<std::uint64_t>(recordFileSize, std::uint64_t(kNoRecord)) / kRecordBytes;
    std::vector<bool> named(std::size_t(wholeRecords), false);
    std::vector<IndexEntry> entries;
    const char* data = bytes.constData();
    const std::uint64_t size = std::uint64_t(bytes.size());
    std::uint64_t at = 4;
    while (at < size) {
        if (size - at < 4)
            return std::nullopt;
        const std::uint32_t n = le32(data + at);
        at += 4;
        // The name, then its 4-byte offset, must lie within the bytes left.
        if (n < 1 || n > kMaxNameBytes || size - at < std::uint64_t(n) + 4)
            return std::nullopt;
        if (data[at + n - 1] != '\0')
            return std::nullopt;
        const QByteArrayView name(data + at, qsizetype(n - 1));
        const std::uint32_t offset = le32(data + at + n);
        at += std::uint64_t(n) + 4;
        if (!storableName(name) || offset % kRecordBytes != 0 || offset >= recordFileSize)
            return std::nullopt;
        // A record cut short at the end of the file (a killed write) is nobody's, and a record
        // already named belongs to its first name.
        const std::uint64_t record = offset / kRecordBytes;
        if (record >= named.size() || named[std::size_t(record)])
            continue;
        named[std::size_t(record)] = true;
        entries.push_back({name.toByteArray(), offset});
    }
    return entries;
}

QByteArray encodeIndex(const std::vector<IndexEntry>& entries)
{
    QByteArray out;
    putLe32(out, kVersionWord);
    for (const IndexEntry& entry : entries) {
        if (!storableName(entry.name))
            continue;
        putLe32(out, std::uint32_t(entry.name.size()) + 1);
        out.append(entry.name);
        out.append('\0');
        putLe32(out, entry.offset);
    }
    return out;
}

QByteArray encodeRecordFacts(const RecordFacts& facts)
{
    QByteArray out;
    for (const std::uint32_t word :
         {facts.modTime, facts.format, facts.width, facts.height, facts.bitCount})
        putLe32(out, word);
    return out;
}

RecordFacts decodeRecordFacts(const std::uint8_t* bytes)
{
    const char* p = reinterpret_cast<const char*>(bytes);
    return {le32(p), le32(p + 4), le32(p + 8), le32(p + 12), le32(p + 16)};
}

} // namespace thumbctrl::cachefile
