// Fuzz target: the section container reader, as the JRV reader hands it a container block, and
// the writer over what it read: reading back what was written and writing it again must give
// the same bytes.
#include "FuzzSupport.h"
#include "PictureLib/io/CCustomFileStructure.h"

namespace {
std::vector<std::uint8_t> write(CCustomFileStructure& node)
{
    CPicMemFile file;
    file.Open();
    const unsigned int size = node.GetTotalSizeInBytes();
    node.WriteToFile(&file, size, 0);
    return std::vector<std::uint8_t>(file.pBuffer, file.pBuffer + file.nSize);
}

void read(CCustomFileStructure& node, std::vector<std::uint8_t>& bytes)
{
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    node.ReadFromFile(&file, static_cast<unsigned int>(bytes.size()), 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    auto bytes = jorvfuzz::copyInput(data, size);
    CCustomFileStructure node;
    read(node, bytes);

    // Copies and lookups walk every record that was read.
    CCustomFileStructure copy(node);
    for (const auto& [id, child] : copy.m_mapData) {
        int value = 0;
        child->Extract(id, value);
        if (CSection* found = node.Extract(id))
            found->GetTotalSizeInBytes();
    }

    auto first = write(node);
    CCustomFileStructure again;
    read(again, first);
    auto second = write(again);
    if (first != second)
        __builtin_trap();
    return 0;
}
