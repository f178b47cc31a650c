// The effect benchmarks' object: a photo-like premultiplied RGBA picture under a rounded
// rectangle shape the size of the picture.
#pragma once

#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/records/EffectPropertyIds.h"

#include "fakes/EffectsFakes.h"

#include <memory>
#include <random>

namespace bench {

// An opaque photo-like picture (noise over a gradient), premultiplied RGBA.
inline std::unique_ptr<QUBMacCMBitmap> makeEffectPicture(long width, long height)
{
    auto picture = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true,
                                                        4 * width, 32);
    std::mt19937 rng(42);
    for (long y = 0; y < height; ++y) {
        std::uint8_t* px = picture->bitmapData() + y * picture->bytesPerRow();
        for (long x = 0; x < width; ++x, px += 4) {
            px[0] = std::uint8_t(x * 255 / width);
            px[1] = std::uint8_t(y * 255 / height);
            px[2] = std::uint8_t(rng() & 0x3F);
            px[3] = 255;
        }
    }
    return picture;
}

// A rounded-rectangle shape object the size of its picture (the tests' page object fake).
inline jorv::test::FakePaintObjectHost benchShape(const QUBMacCMBitmap& picture)
{
    jorv::test::FakePaintObjectHost shape;
    const platform::Rect rect{0, 0, double(picture.pixelsWide()), double(picture.pixelsHigh())};
    shape.kind = PaintObjectKind::Shape;
    shape.ints[EffectProperty::Opacity] = 100;
    shape.path = platform::BezierPath::withRoundedRect(rect, 200, 200);
    shape.baseRect = rect;
    shape.position = rect;
    shape.paintRect = rect;
    shape.bitmap = &picture;
    shape.imageBPP = 32;
    shape.heightB4Rotation = int(picture.pixelsHigh());
    shape.widthB4Rotation = int(picture.pixelsWide());
    shape.shapeKind = PaintShapeKind::RoundRect;
    return shape;
}

} // namespace bench
