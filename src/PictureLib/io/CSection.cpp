// A leaf of the section container: one numbered block of bytes.
#include "PictureLib/io/CSection.h"

#include "PictureLib/io/CPicFile.h"
#include "PictureLib/support/ByteOrder.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace {

// Zeroed bytes, or null when the allocation cannot be satisfied (never throws).
std::unique_ptr<std::uint8_t[]> allocateBytes(std::uint32_t size)
{
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]());
}

} // namespace

bool seekSectionRecord(CPicFile* f, std::uint64_t position)
{
    // Positions arrive in 64 bits so that a sum of base and offset is tested before it is
    // narrowed; in 32 bits 4294967295 + 16 would wrap to 15 and land on the wrong record.
    if (position > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
        return false;
    return f->Seek(static_cast<std::int32_t>(position), 0);
}

bool readSectionDescriptor(CPicFile* f, tagSectionDataInfo& info)
{
    // Zero-filled so that a short read still decodes to defined values. info is overwritten even
    // then, so callers must test the result before using it.
    std::uint8_t bytes[kSectionDescriptorBytes] = {};
    const bool complete = f->Read(bytes, 1, sizeof(bytes)) == sizeof(bytes);
    info.m_iID = static_cast<std::int32_t>(picturelib::getLE32(bytes));
    info.m_uiSize = picturelib::getLE32(bytes + 4);
    info.m_uiPosition = picturelib::getLE32(bytes + 8);
    info.m_iTypeName = static_cast<std::int32_t>(picturelib::getLE32(bytes + 12));
    return complete;
}

bool writeSectionDescriptor(CPicFile* f, const tagSectionDataInfo& info)
{
    std::uint8_t bytes[kSectionDescriptorBytes];
    picturelib::putLE32(bytes, static_cast<std::uint32_t>(info.m_iID));
    picturelib::putLE32(bytes + 4, info.m_uiSize);
    picturelib::putLE32(bytes + 8, info.m_uiPosition);
    picturelib::putLE32(bytes + 12, static_cast<std::uint32_t>(info.m_iTypeName));
    return f->Write(bytes, 1, sizeof(bytes)) == sizeof(bytes);
}

CSection::CSection()
{
    // A default descriptor has kind 0, so the constructor has to mark the section as a leaf.
    m_stSDInfo.m_iTypeName = kSectionKindLeaf;
}

CSection::CSection(const CSection& other)
    : m_stSDInfo(other.m_stSDInfo)
{
    if (other.m_pcData && other.m_stSDInfo.m_uiSize) {
        m_pcData = allocateBytes(other.m_stSDInfo.m_uiSize);
        if (m_pcData)
            std::copy_n(other.m_pcData.get(), other.m_stSDInfo.m_uiSize, m_pcData.get());
    }
}

CSection& CSection::operator=(const CSection& other)
{
    Copy(other);
    return *this;
}

CSection::~CSection() = default;

int CSection::Deallocate()
{
    m_stSDInfo = tagSectionDataInfo{};
    m_pcData.reset();
    return 1;
}

int CSection::Add(CSection* s)
{
    // Null leaves the section as it was and still returns 1.
    if (s)
        Copy(*s);
    return 1;
}

int CSection::Remove(int)
{
    Deallocate();
    return 1;
}

CSection* CSection::Extract(int)
{
    return this;
}

std::unique_ptr<CSection> CSection::Clone()
{
    return std::make_unique<CSection>(*this);
}

unsigned int CSection::WriteToFile(CPicFile* f, unsigned int, unsigned int base)
{
    // The position is relative to the holding node's descriptor: with base 100 and position 16 the
    // descriptor goes to 116 and the data to 132.
    if (!f || !seekSectionRecord(f, std::uint64_t(base) + m_stSDInfo.m_uiPosition))
        return 0;
    unsigned int written = writeSectionDescriptor(f, m_stSDInfo) ? kSectionDescriptorBytes : 0;
    const std::uint32_t size = m_stSDInfo.m_uiSize;
    if (size == 0)
        return written;
    if (m_pcData) {
        written += f->Write(m_pcData.get(), 1, size);
    } else {
        // A size recorded without bytes (SetData with null data) is written as zeros.
        const std::vector<std::uint8_t> zeros(std::min<std::uint32_t>(size, 65536), 0);
        // Chunks keep the zero buffer small whatever the size: 150000 bytes go out as 65536, 65536
        // and 18928. A short write ends the loop, and the count shows how far it got.
        for (std::uint32_t left = size; left > 0;) {
            const std::uint32_t chunk = std::min<std::uint32_t>(left, zeros.size());
            const std::uint32_t n = f->Write(zeros.data(), 1, chunk);
            written += n;
            if (n != chunk)
                break;
            left -= chunk;
        }
    }
    return written;
}

bool CSection::ReadDescriptorAt(CPicFile* f, unsigned int at)
{
    // Clearing comes before the checks, so a failed read never leaves old contents behind. The
    // call is virtual, so a node clears through its own override.
    Deallocate();
    if (!f || !seekSectionRecord(f, at))
        return false;
    if (!readSectionDescriptor(f, m_stSDInfo)) {
        m_stSDInfo = tagSectionDataInfo{};
        return false;
    }
    return true;
}

unsigned int CSection::ReadLeaf(CPicFile* f, unsigned int at, bool& ok)
{
    // Stays false until the end, so every early return reports failure. The byte count alone
    // cannot tell: a refused size returns 16, just like an empty leaf.
    ok = false;
    if (!ReadDescriptorAt(f, at))
        return 0;
    unsigned int read = kSectionDescriptorBytes;
    const std::uint32_t size = m_stSDInfo.m_uiSize;
    // The size comes from the file: it must fit in what the stream still holds before anything
    // is allocated for it.
    const std::int64_t left = std::int64_t(f->Size()) - f->Tell();
    // The stream now stands just behind the descriptor. In a 100-byte stream with the descriptor
    // at 40, 44 bytes are left: a size of 44 passes and 45 is refused. Signed 64-bit values hold
    // any 32-bit size and a negative remainder.
    if (std::int64_t(size) > left) {
        Deallocate();
        return read;
    }
    if (size) {
        m_pcData = allocateBytes(size);
        if (!m_pcData) {
            Deallocate();
            return read;
        }
        const std::uint32_t n = f->Read(m_pcData.get(), 1, size);
        read += n;
        if (n != size)
            return read;
    }
    ok = true;
    return read;
}

unsigned int CSection::ReadFromFile(CPicFile* f, unsigned int, unsigned int at)
{
    bool ok = false;
    return ReadLeaf(f, at, ok);
}

unsigned int CSection::GetTotalSizeInBytes()
{
    return m_stSDInfo.m_uiSize + kSectionDescriptorBytes;
}

int CSection::SetTotalSizeInBytes()
{
    return 0;
}

int CSection::GetComponents() const
{
    return 1;
}

tagSectionDataInfo CSection::GetDataInfo() const
{
    return m_stSDInfo;
}

int CSection::SetDataInfo(const tagSectionDataInfo& info)
{
    // The data bytes are not touched. m_uiSize must not exceed the bytes held in m_pcData, because
    // WriteToFile and Copy read that many from it.
    m_stSDInfo = info;
    return 1;
}

int CSection::SetData(int id, std::uint8_t* data, unsigned int size, unsigned int)
{
    // Only id and size change; position and kind keep their values, so a section cleared by
    // Deallocate keeps kind 0.
    m_stSDInfo.m_iID = id;
    m_stSDInfo.m_uiSize = size;
    // The old bytes are freed before the copy, so data must not point into this section's own
    // block.
    m_pcData.reset();
    if (data && size) {
        m_pcData = allocateBytes(size);
        if (m_pcData)
            std::copy_n(data, size, m_pcData.get());
    }
    return 1;
}

int CSection::GetData(int& id, std::uint8_t*, unsigned int& size, unsigned int* position)
{
    id = m_stSDInfo.m_iID;
    size = m_stSDInfo.m_uiSize;
    if (position)
        *position = m_stSDInfo.m_uiPosition;
    return 1;
}

int CSection::Copy(const CSection& other)
{
    // Without this test, copying a section onto itself would clear the source before it was read.
    if (this == &other)
        return 1;
    Deallocate();
    m_stSDInfo = other.m_stSDInfo;
    if (other.m_pcData && other.m_stSDInfo.m_uiSize) {
        m_pcData = allocateBytes(other.m_stSDInfo.m_uiSize);
        if (m_pcData)
            std::copy_n(other.m_pcData.get(), other.m_stSDInfo.m_uiSize, m_pcData.get());
    }
    return 1;
}
