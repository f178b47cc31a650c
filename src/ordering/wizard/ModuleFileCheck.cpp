#include "ordering/wizard/ModuleFileCheck.h"

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Whether a note segment's bytes hold the stamp note with `stamp`.
bool holdsStamp(const std::vector<char>& notes, const QByteArray& stamp)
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
            return false;
        if (header.n_type == kModuleStampNoteType && header.n_namesz == nameBytes
            && std::memcmp(notes.data() + name, kModuleStampNoteName, nameBytes) == 0
            && header.n_descsz == std::uint64_t(stamp.size())
            && std::memcmp(notes.data() + desc, stamp.constData(), std::size_t(stamp.size())) == 0)
            return true;
        at = next;
    }
    return false;
}

} // namespace

std::optional<QString> moduleFileProblem(int fd, const QByteArray& stamp)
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
        || header.e_phnum == 0 || header.e_phnum > kMaxProgramHeaders)
        return QStringLiteral("it is no module of this system");
    const std::uint64_t headersBytes = std::uint64_t(header.e_phnum) * sizeof(Elf64_Phdr);
    if (!within(header.e_phoff, headersBytes, size)
        || (header.e_shoff != 0
            && !within(header.e_shoff, std::uint64_t(header.e_shnum) * header.e_shentsize, size)))
        return QStringLiteral("it is damaged: cut short");
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!readAt(fd, segments.data(), headersBytes, header.e_phoff))
        return QStringLiteral("it cannot be read");
    bool stamped = false;
    for (const Elf64_Phdr& segment : segments) {
        if (!within(segment.p_offset, segment.p_filesz, size))
            return QStringLiteral("it is damaged: cut short");
        if (segment.p_type != PT_NOTE || stamped || segment.p_filesz > kMaxNoteBytes)
            continue;
        std::vector<char> notes(segment.p_filesz);
        if (!readAt(fd, notes.data(), notes.size(), segment.p_offset))
            return QStringLiteral("it cannot be read");
        stamped = holdsStamp(notes, stamp);
    }
    if (!stamped)
        return QStringLiteral("it belongs to another build of the programs");
    return std::nullopt;
}

} // namespace ordering
