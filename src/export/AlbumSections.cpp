/*
 * Packs a page's index and its album layout facts into one container node. Integers, floats and
 * flags are each turned into bytes by their own helper, and all of them end in addSection, which
 * appends the closing zero and adds the section to the node. Floats take the integer path once
 * their bits are copied.
 */
#include "export/AlbumSections.h"

#include "export/ExportParts.h"

#include <array>
#include <cstring>

namespace exportlib {
namespace {

// The buffer has room for four value bytes and the zero, so size must not exceed 4. It starts
// zeroed, so the byte after the value is already the closing one.
void addSection(CCustomFileStructure& node, int id, const std::uint8_t* value, unsigned size)
{
    // The value and its closing zero byte.
    std::array<std::uint8_t, 5> data{};
    std::memcpy(data.data(), value, size);
    CSection section;
    section.SetData(id, data.data(), size + 1);
    section.m_stSDInfo.m_iTypeName = kSectionKindLeaf;
    section.m_stSDInfo.m_uiPosition = 0;
    node.Add(&section);
}

void addInt(CCustomFileStructure& node, int id, std::int32_t value)
{
    const auto bits = std::uint32_t(value);
    // Shifting fixes the byte order whatever the machine: 258 is stored as 2, 1, 0, 0.
    const std::uint8_t bytes[4] = {std::uint8_t(bits), std::uint8_t(bits >> 8),
                                   std::uint8_t(bits >> 16), std::uint8_t(bits >> 24)};
    addSection(node, id, bytes, 4);
}

void addFloat(CCustomFileStructure& node, int id, float value)
{
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    // Copies the bit pattern instead of converting the number: 1.0 becomes 0x3F800000, not 1.
    std::memcpy(&bits, &value, sizeof bits);
    addInt(node, id, std::int32_t(bits));
}

void addFlag(CCustomFileStructure& node, int id, bool value)
{
    const std::uint8_t byte = value ? 1 : 0;
    addSection(node, id, &byte, 1);
}

} // namespace

CCustomFileStructure albumSections(std::int32_t pageIndex, const exportlib::ExportPageFacts& facts)
{
    CCustomFileStructure node(kAlbumSectionsId);
    addInt(node, kPageIndex, pageIndex);
    addInt(node, kAlbumTopMargin, facts.albumTopMargin);
    addInt(node, kAlbumLeftMargin, facts.albumLeftMargin);
    addInt(node, kCenterMargin, facts.centerMargin);
    addInt(node, kCoverPageTopMargin, facts.coverPageTopMargin);
    addInt(node, kCoverPageLeftMargin, facts.coverPageLeftMargin);
    addFloat(node, kSpineWidth, facts.spineWidth);
    addFloat(node, kBindWidth, facts.bindWidth);
    addFlag(node, kPanoramic, facts.panoramic);
    addFlag(node, kHasCoverPage, facts.hasCoverPage);
    addFlag(node, kFirstPageRight, facts.firstPageRight);
    // An index counted from 0: 20 pages give 19.
    addInt(node, kLastPageIndex, facts.albumPages - 1);
    return node;
}

} // namespace exportlib
