// The album sections of a page file as a test album holds them, and their container written by
// hand from the table of the sections.
#pragma once

#include "export/ExportParts.h"

#include "PictureLib/io/CCustomFileStructure.h"
#include "PictureLib/io/CPicMemFile.h"

#include <cstdint>
#include <vector>

namespace jorv::test::exporttest {

using Bytes = std::vector<std::uint8_t>;

// Distinct values for every section, as an album of three pages holds them.
inline exportlib::ExportPageFacts albumFacts()
{
    exportlib::ExportPageFacts facts;
    facts.albumTopMargin = 11;
    facts.albumLeftMargin = 12;
    facts.centerMargin = 13;
    facts.coverPageTopMargin = 14;
    facts.coverPageLeftMargin = -15;
    facts.spineWidth = 2.5f;
    facts.bindWidth = 0.75f;
    facts.panoramic = false;
    facts.hasCoverPage = false;
    facts.firstPageRight = true;
    facts.albumPages = 3;
    facts.nDPI = 300;
    return facts;
}

// Node 999 for page index 1 of albumFacts(), written by hand from the table of the sections:
// every record is its descriptor (id, data size, position from the node's descriptor, type
// name; four little-endian 32-bit words) and then its data, the value and one zero byte.
// clang-format off
inline const Bytes kGoldenSections = {
    // node 999, 259 bytes in all, position 0, type name 2
    0xE7, 0x03, 0, 0,   0x03, 0x01, 0, 0,   0, 0, 0, 0,     2, 0, 0, 0,
    // 1 page index: 1
    1, 0, 0, 0,         5, 0, 0, 0,         16, 0, 0, 0,    1, 0, 0, 0,   1, 0, 0, 0, 0,
    // 2 album top margin: 11
    2, 0, 0, 0,         5, 0, 0, 0,         37, 0, 0, 0,    1, 0, 0, 0,   11, 0, 0, 0, 0,
    // 3 album left margin: 12
    3, 0, 0, 0,         5, 0, 0, 0,         58, 0, 0, 0,    1, 0, 0, 0,   12, 0, 0, 0, 0,
    // 4 centre margin: 13
    4, 0, 0, 0,         5, 0, 0, 0,         79, 0, 0, 0,    1, 0, 0, 0,   13, 0, 0, 0, 0,
    // 5 cover page top margin: 14
    5, 0, 0, 0,         5, 0, 0, 0,         100, 0, 0, 0,   1, 0, 0, 0,   14, 0, 0, 0, 0,
    // 6 cover page left margin: -15
    6, 0, 0, 0,         5, 0, 0, 0,         121, 0, 0, 0,   1, 0, 0, 0,   0xF1, 0xFF, 0xFF, 0xFF, 0,
    // 7 spine width: 2.5f = 0x40200000
    7, 0, 0, 0,         5, 0, 0, 0,         142, 0, 0, 0,   1, 0, 0, 0,   0, 0, 0x20, 0x40, 0,
    // 8 binding width: 0.75f = 0x3F400000
    8, 0, 0, 0,         5, 0, 0, 0,         163, 0, 0, 0,   1, 0, 0, 0,   0, 0, 0x40, 0x3F, 0,
    // 9 panoramic: 0
    9, 0, 0, 0,         2, 0, 0, 0,         184, 0, 0, 0,   1, 0, 0, 0,   0, 0,
    // 10 cover page: 0
    10, 0, 0, 0,        2, 0, 0, 0,         202, 0, 0, 0,   1, 0, 0, 0,   0, 0,
    // 11 first page on the right: 1
    11, 0, 0, 0,        2, 0, 0, 0,         220, 0, 0, 0,   1, 0, 0, 0,   1, 0,
    // 12 pages minus 1: 2
    12, 0, 0, 0,        5, 0, 0, 0,         238, 0, 0, 0,   1, 0, 0, 0,   2, 0, 0, 0, 0,
};
// clang-format on

// The node as it lies in a file.
inline Bytes writtenNode(CCustomFileStructure& node)
{
    CPicMemFile stream;
    stream.Open();
    node.WriteToFile(&stream, node.GetTotalSizeInBytes(), 0);
    return Bytes(stream.pBuffer, stream.pBuffer + stream.Size());
}

} // namespace jorv::test::exporttest
