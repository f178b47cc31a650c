#include "ordering/wizard/ModuleFileCheck.h"

#include <QCryptographicHash>

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ordering {
namespace {

// More program headers, or a larger note segment, than any module of ours has.
constexpr unsigned kMaxProgramHeaders = 256;
constexpr Elf64_Xword kMaxNoteBytes = 64 * 1024;
constexpr unsigned char kByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB
                                                                               : ELFDATA2MSB;

bool readAt(int fd, void* buffer, std::size_t bytes, std::uint64_t offset)
{
    auto* into = static_cast<char*>(buffer);
    while (bytes > 0) {
        const ssize_t got = ::pread(fd, into, bytes, off_t(offset));
        if (got <= 0)
            return false;
        into += got;
        bytes -= std::size_t(got);
        offset += std::uint64_t(got);
    }
    return true;
}

// Whether [offset, offset + bytes) lies within a file of `size` bytes, without overflow.
bool within(std::uint64_t offset, std::uint64_t bytes, std::uint64_t size)
{
    return offset <= size && bytes <= size - offset;
}

std::uint64_t alignedTo4(std::uint64_t value)
{
    return (value + 3) & ~std::uint64_t(3);
}

// What a module's notes say: whether one holds the stamp asked for, and where the digest note
// keeps its digest.
struct ModuleNotes {
    bool stamped = false;
    std::optional<std::uint64_t> digestAt;
};

// Reads the notes of one note segment (its bytes, read from `offset` of the file).
void readNotes(const std::vector<char>& notes, std::uint64_t offset, const QByteArray& stamp,
               ModuleNotes& found)
{
    const std::size_t nameBytes = sizeof(kModuleStampNoteName);
    std::uint64_t at = 0;
    while (notes.size() - at >= sizeof(Elf64_Nhdr)) {
        Elf64_Nhdr header;
        std::memcpy(&header, notes.data() + at, sizeof header);
        at += sizeof header;
        const std::uint64_t name = at;
        const std::uint64_t desc = name + alignedTo4(header.n_namesz);
        const std::uint64_t next = desc + alignedTo4(header.n_descsz);
        if (next > notes.size() || next < desc)
            return;
        const bool ours = header.n_namesz == nameBytes
            && std::memcmp(notes.data() + name, kModuleStampNoteName, nameBytes) == 0;
        if (ours && header.n_type == kModuleStampNoteType
            && header.n_descsz == std::uint64_t(stamp.size())
            && std::memcmp(notes.data() + desc, stamp.constData(), std::size_t(stamp.size())) == 0)
            found.stamped = true;
        if (ours && header.n_type == kModuleDigestNoteType
            && header.n_descsz == std::uint64_t(kModuleDigestBytes))
            found.digestAt = offset + desc;
        at = next;
    }
}

// Why the file is no module of this system (its headers, and its segments within its size), or
// nothing; then `notes` says what its notes hold.
std::optional<QString> readModule(int fd, const QByteArray& stamp, ModuleNotes& notes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    const auto size = std::uint64_t(info.st_size);
    Elf64_Ehdr header;
    if (size < sizeof header || !readAt(fd, &header, sizeof header, 0))
        return QStringLiteral("it is too short to be a module");
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64
        || header.e_ident[EI_DATA] != kByteOrder || header.e_ident[EI_VERSION] != EV_CURRENT
        || header.e_type != ET_DYN || header.e_phentsize != sizeof(Elf64_Phdr)
        || header.e_phnum == 0 || header.e_phnum > kMaxProgramHeaders || size > kMaxModuleBytes)
        return QStringLiteral("it is no module of this system");
    const std::uint64_t headersBytes = std::uint64_t(header.e_phnum) * sizeof(Elf64_Phdr);
    if (!within(header.e_phoff, headersBytes, size)
        || (header.e_shoff != 0
            && !within(header.e_shoff, std::uint64_t(header.e_shnum) * header.e_shentsize, size)))
        return QStringLiteral("it is damaged: cut short");
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!readAt(fd, segments.data(), headersBytes, header.e_phoff))
        return QStringLiteral("it cannot be read");
    for (const Elf64_Phdr& segment : segments) {
        if (!within(segment.p_offset, segment.p_filesz, size))
            return QStringLiteral("it is damaged: cut short");
        if (segment.p_type != PT_NOTE || segment.p_filesz > kMaxNoteBytes)
            continue;
        std::vector<char> bytes(segment.p_filesz);
        if (!readAt(fd, bytes.data(), bytes.size(), segment.p_offset))
            return QStringLiteral("it cannot be read");
        readNotes(bytes, segment.p_offset, stamp, notes);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> moduleFileProblem(int fd, const QByteArray& stamp)
{
    ModuleNotes notes;
    if (std::optional<QString> problem = readModule(fd, stamp, notes))
        return problem;
    if (!notes.stamped)
        return QStringLiteral("it belongs to another build of the programs");
    // The headers may all be in place and the code or the loader's tables damaged: the loader
    // would run it as it is.
    const std::optional<QByteArray> digest = notes.digestAt
        ? moduleContentsDigest(fd, *notes.digestAt)
        : std::nullopt;
    QByteArray recorded(kModuleDigestBytes, '\0');
    if (!digest || !readAt(fd, recorded.data(), std::size_t(recorded.size()), *notes.digestAt))
        return QStringLiteral("it cannot be read");
    if (*digest != recorded)
        return QStringLiteral("it is damaged: its contents are not those it was built with");
    return std::nullopt;
}

std::optional<std::uint64_t> moduleDigestOffset(int fd)
{
    ModuleNotes notes;
    if (readModule(fd, QByteArray(), notes))
        return std::nullopt;
    return notes.digestAt;
}

std::optional<QByteArray> moduleContentsDigest(int fd, std::uint64_t digestAt)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || std::uint64_t(info.st_size) > kMaxModuleBytes)
        return std::nullopt;
    const auto size = std::uint64_t(info.st_size);
    const std::uint64_t digestEnd = digestAt + kModuleDigestBytes;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> chunk(1 << 20);
    for (std::uint64_t at = 0; at < size;) {
        const std::size_t bytes = std::size_t(std::min<std::uint64_t>(chunk.size(), size - at));
        if (!readAt(fd, chunk.data(), bytes, at))
            return std::nullopt;
        // The digest's own bytes count as zeros, as they were when it was taken.
        const std::uint64_t from = std::max(at, digestAt);
        const std::uint64_t to = std::min(at + bytes, digestEnd);
        if (from < to)
            std::memset(chunk.data() + (from - at), 0, std::size_t(to - from));
        hash.addData(QByteArrayView(chunk.data(), qsizetype(bytes)));
        at += bytes;
    }
    return hash.result();
}

} // namespace ordering
