// The section container's node: numbered leaves and nested nodes, written and read in place.
#include "PictureLib/io/CCustomFileStructure.h"

#include "PictureLib/io/CPicFile.h"
#include "PictureLib/support/PictureLibLimits.h"

#include <algorithm>
#include <limits>
#include <vector>

CCustomFileStructure::CCustomFileStructure()
{
    m_stSDInfo.m_iTypeName = kSectionKindNode;
}

CCustomFileStructure::CCustomFileStructure(int id)
    : CCustomFileStructure()
{
    m_stSDInfo.m_iID = id;
}

CCustomFileStructure::CCustomFileStructure(const CCustomFileStructure& other)
    : CSection()
{
    Copy(other);
}

CCustomFileStructure& CCustomFileStructure::operator=(const CCustomFileStructure& other)
{
    Copy(other);
    return *this;
}

CCustomFileStructure::~CCustomFileStructure() = default;

int CCustomFileStructure::Deallocate()
{
    m_stSDInfo = tagSectionDataInfo{};
    m_mapData.clear();
    return 1;
}

int CCustomFileStructure::Add(CSection* s)
{
    if (!s)
        return 0;
    tagSectionDataInfo d = s->GetDataInfo();
    d.m_uiPosition = GetTotalSizeInBytes();
    s->SetDataInfo(d);
    m_stSDInfo.m_uiSize += s->GetTotalSizeInBytes();
    // The first child under an id stays; a second one is dropped.
    m_mapData.try_emplace(d.m_iID, s->Clone());
    return 1;
}

int CCustomFileStructure::Remove(int id)
{
    m_mapData.erase(id);
    return 1;
}

CSection* CCustomFileStructure::Extract(int id)
{
    const auto found = m_mapData.find(id);
    return found == m_mapData.end() ? nullptr : found->second.get();
}

std::unique_ptr<CSection> CCustomFileStructure::Clone()
{
    return std::make_unique<CCustomFileStructure>(*this);
}

void CCustomFileStructure::Relayout()
{
    std::vector<CSection*> children;
    children.reserve(m_mapData.size());
    for (auto& [id, child] : m_mapData)
        children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(), [](CSection* a, CSection* b) {
        return a->m_stSDInfo.m_uiPosition < b->m_stSDInfo.m_uiPosition;
    });
    std::uint32_t position = kSectionDescriptorBytes;
    for (CSection* child : children) {
        child->m_stSDInfo.m_uiPosition = position;
        position += child->GetTotalSizeInBytes();
    }
}

unsigned int CCustomFileStructure::WriteToFile(CPicFile* f, unsigned int size, unsigned int base)
{
    if (!f)
        return 0;
    // Children keep the order they were added in; a removed child leaves no gap, so the reader,
    // which expects contiguous records, reads every remaining one. Without removals the
    // positions are those Add gave and the bytes are unchanged.
    Relayout();
    GetTotalSizeInBytes();
    if (!seekSectionRecord(f, std::uint64_t(base) + m_stSDInfo.m_uiPosition))
        return 0;
    unsigned int written = writeSectionDescriptor(f, m_stSDInfo) ? kSectionDescriptorBytes : 0;
    const std::uint64_t childBase = std::uint64_t(base) + m_stSDInfo.m_uiPosition;
    if (childBase > std::numeric_limits<std::uint32_t>::max())
        return written;
    for (auto& [id, child] : m_mapData)
        written += child->WriteToFile(f, size, static_cast<unsigned int>(childBase));
    return written;
}

unsigned int CCustomFileStructure::ReadFromFile(CPicFile* f, unsigned int size, unsigned int at)
{
    bool ok = false;
    const unsigned int read = ReadNode(f, size, at, 0, ok);
    // The container was found at `at`: a position means something only inside an enclosing node,
    // and a damaged one would make the next write of this container seek far past its block.
    m_stSDInfo.m_uiPosition = 0;
    return read;
}

unsigned int CCustomFileStructure::ReadNode(CPicFile* f, unsigned int size, unsigned int at,
                                            int depth, bool& ok)
{
    ok = false;
    if (!ReadDescriptorAt(f, at))
        return 0;
    // Every size below comes from the file: the records of the children must fit in the size
    // the caller announced, in the size this node claims and in the bytes the stream holds.
    const std::int64_t streamLeft = std::int64_t(f->Size()) - at;
    const std::int64_t limit = std::min(
        {std::int64_t(size), std::int64_t(m_stSDInfo.m_uiSize), streamLeft});
    std::int64_t offset = kSectionDescriptorBytes;
    if (m_stSDInfo.m_iTypeName != kSectionKindNode || limit < kSectionDescriptorBytes)
        return kSectionDescriptorBytes;

    while (offset < limit) {
        tagSectionDataInfo d;
        if (limit - offset < kSectionDescriptorBytes || !readSectionDescriptor(f, d))
            return static_cast<unsigned int>(offset);
        // Records lie one after the other; a position pointing elsewhere (a gap, or back at
        // an enclosing record) marks a damaged container.
        if (d.m_uiPosition != offset)
            return static_cast<unsigned int>(offset);
        std::unique_ptr<CSection> child = ReadChild(f, d, static_cast<unsigned int>(at + offset),
                                                    limit - offset, depth);
        if (!child)
            return static_cast<unsigned int>(offset);
        offset += child->GetTotalSizeInBytes();
        m_mapData.try_emplace(child->m_stSDInfo.m_iID, std::move(child));
        // The next record follows this one directly.
        if (!seekSectionRecord(f, std::uint64_t(at) + std::uint64_t(offset)))
            return static_cast<unsigned int>(offset);
    }
    // A clean read consumes exactly the announced size; a shorter count tells the caller where
    // the container stopped.
    ok = offset == std::int64_t(size);
    return static_cast<unsigned int>(offset);
}

std::unique_ptr<CSection> CCustomFileStructure::ReadChild(CPicFile* f, const tagSectionDataInfo& d,
                                                          unsigned int at, std::int64_t room,
                                                          int depth)
{
    bool ok = false;
    if (d.m_iTypeName == kSectionKindLeaf) {
        if (std::int64_t(d.m_uiSize) + kSectionDescriptorBytes > room)
            return nullptr;
        auto leaf = std::make_unique<CSection>();
        const unsigned int read = leaf->ReadLeaf(f, at, ok);
        if (!ok || read != d.m_uiSize + kSectionDescriptorBytes)
            return nullptr;
        return leaf;
    }
    if (d.m_iTypeName == kSectionKindNode) {
        if (d.m_uiSize < kSectionDescriptorBytes || std::int64_t(d.m_uiSize) > room
            || depth + 1 >= picturelib::kMaxSectionNestingDepth)
            return nullptr;
        auto node = std::make_unique<CCustomFileStructure>();
        const unsigned int read = node->ReadNode(f, d.m_uiSize, at, depth + 1, ok);
        if (!ok || read != d.m_uiSize)
            return nullptr;
        return node;
    }
    return nullptr;
}

unsigned int CCustomFileStructure::GetTotalSizeInBytes()
{
    std::uint64_t total = kSectionDescriptorBytes;
    for (auto& [id, child] : m_mapData)
        total += child->GetTotalSizeInBytes();
    m_stSDInfo.m_uiSize = static_cast<unsigned int>(
        std::min<std::uint64_t>(total, std::numeric_limits<std::uint32_t>::max()));
    return m_stSDInfo.m_uiSize;
}

void CCustomFileStructure::SetTotalSizeInBytes(unsigned int size)
{
    m_stSDInfo.m_uiSize = size;
}

int CCustomFileStructure::GetComponents() const
{
    return static_cast<int>(m_mapData.size());
}

int CCustomFileStructure::Copy(const CCustomFileStructure& other)
{
    if (this == &other)
        return 1;
    Deallocate();
    m_stSDInfo = other.m_stSDInfo;
    for (const auto& [id, child] : other.m_mapData)
        m_mapData.emplace(id, child->Clone());
    return 1;
}
