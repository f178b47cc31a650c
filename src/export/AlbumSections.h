// The section container that a page file carries: node 999 holding the album's twelve layout
// sections, which the programs reading an order take from the file.
#pragma once

#include "PictureLib/io/CCustomFileStructure.h"

#include <cstdint>

namespace exportlib {

struct ExportPageFacts;

// Identifier of the album sections' container.
constexpr int kAlbumSectionsId = 999;

// The identifiers of the twelve sections, in the order they are added.
enum AlbumSection : int {
    kPageIndex = 1,
    kAlbumTopMargin,
    kAlbumLeftMargin,
    kCenterMargin,
    kCoverPageTopMargin,
    kCoverPageLeftMargin,
    kSpineWidth,
    kBindWidth,
    kPanoramic,
    kHasCoverPage,
    kFirstPageRight,
    kLastPageIndex,
};

// Node 999 with the twelve sections, ids 1 to 12 in order, each of type name 1 and added at
// position 0 (the node places it): the value little-endian followed by one zero byte (int32 and
// float32 in 5 bytes, flags as one byte 0 or 1 in 2). Section 1 is pageIndex, 12 the album's
// page count minus 1.
CCustomFileStructure albumSections(std::int32_t pageIndex, const exportlib::ExportPageFacts& facts);

} // namespace exportlib
