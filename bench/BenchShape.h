// The effect benchmarks' object: a photo-like premultiplied RGBA picture under a rounded
// rectangle shape the size of the picture.
#pragma once

#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IPaintObjectHost.h"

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

// A rounded-rectangle shape object the size of its picture.
class BenchShape : public IPaintObjectHost {
public:
    explicit BenchShape(const QUBMacCMBitmap& picture)
        : m_picture(picture)
    {
    }
    PaintObjectKind objectKind() const override { return PaintObjectKind::Shape; }
    int getIntPropertyValue(unsigned id) const override
    {
        return id == EffectProperty::Opacity ? 100 : 0;
    }
    QString getStringPropertyValue(unsigned) const override { return {}; }
    std::optional<platform::BezierPath> getPath() const override
    {
        return platform::BezierPath::withRoundedRect(getBaseRect(), 200, 200);
    }
    platform::Rect getBaseRect() const override
    {
        return {0, 0, double(m_picture.pixelsWide()), double(m_picture.pixelsHigh())};
    }
    platform::Rect getPosition() const override { return getBaseRect(); }
    platform::Rect getObjPaintRect() const override { return getBaseRect(); }
    const QUBMacCMBitmap* getBmpImage() const override { return &m_picture; }
    int getImageBPP() const override { return 32; }
    int getBmpHeightB4Rotation() const override { return int(m_picture.pixelsHigh()); }
    int getBmpWidthB4Rotation() const override { return int(m_picture.pixelsWide()); }
    bool getFlipObjectFlag() const override { return false; }
    PaintShapeKind getShapeKind() const override { return PaintShapeKind::RoundRect; }
    platform::Point getHandle(int) const override { return {}; }
    void calculatePathForText() override {}
    platform::BezierPath getTextPath() const override { return {}; }
    QString getPhotoFileName() const override { return {}; }

private:
    const QUBMacCMBitmap& m_picture;
};

} // namespace bench
