#pragma once

// What the page-object tests read back: an object's archive bytes, a pixel of a bitmap.

#include "PictureLib/QUBMacCMBitmap.h"
#include "pageobjects/CPaintObj.h"
#include "platform/ArchiveWriter.h"

#include <QByteArray>

#include <array>
#include <cstdint>

namespace jorv::test {

inline QByteArray encode(const CPaintObj& object)
{
    platform::ArchiveWriter writer;
    object.encodeWithCoder(writer);
    return writer.data();
}

// The samples of pixel x in row `row` (counted from the start of the data); alpha 255 when the
// bitmap has none.
inline std::array<int, 4> pixel(const QUBMacCMBitmap& bitmap, long x, long row)
{
    const std::uint8_t* p = bitmap.bitmapData() + row * bitmap.bytesPerRow()
        + x * bitmap.samplesPerPixel();
    return {p[0], p[1], p[2], bitmap.samplesPerPixel() == 4 ? p[3] : 255};
}

} // namespace jorv::test
