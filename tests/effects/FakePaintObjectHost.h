// A page object for the effect tests: every answer the renderers ask for is a plain field.
#pragma once

#include "effects/services/IPaintObjectHost.h"

#include <QHash>

namespace jorv::test::effectfakes {

// Tests fill the fields and hand the object to code that takes an IPaintObjectHost. The fields are
// independent: setting bitmap does not update imageBPP or the sizes, so a test must keep them
// consistent itself.
class FakePaintObjectHost : public IPaintObjectHost {
public:
    PaintObjectKind objectKind() const override { return kind; }
    // An ID that was not set reads 0, so a test cannot tell it from one set to 0.
    int getIntPropertyValue(unsigned id) const override { return ints.value(id, 0); }
    QString getStringPropertyValue(unsigned id) const override { return strings.value(id); }
    std::optional<platform::BezierPath> getPath() const override { return path; }
    platform::Rect getBaseRect() const override { return baseRect; }
    platform::Rect getPosition() const override { return position; }
    platform::Rect getObjPaintRect() const override { return paintRect; }
    const QUBMacCMBitmap* getBmpImage() const override { return bitmap; }
    int getImageBPP() const override { return imageBPP; }
    int getBmpHeightB4Rotation() const override { return heightB4Rotation; }
    int getBmpWidthB4Rotation() const override { return widthB4Rotation; }
    bool getFlipObjectFlag() const override { return flipped; }
    PaintShapeKind getShapeKind() const override { return shapeKind; }
    platform::Point getHandle(int n) const override
    {
        // Only handle 9 can be given a position; other numbers get a default Point.
        return n == 9 ? roundnessHandle : platform::Point{};
    }
    // Only counts the call and leaves textPath alone. A test sets the path itself and reads the
    // counter to see whether the calculation was requested.
    void calculatePathForText() override { ++textPathCalculations; }
    platform::BezierPath getTextPath() const override { return textPath; }
    QString getPhotoFileName() const override { return photoFileName; }

    PaintObjectKind kind = PaintObjectKind::Photo;
    QHash<unsigned, int> ints;
    QHash<unsigned, QString> strings;
    std::optional<platform::BezierPath> path;
    platform::Rect baseRect;
    platform::Rect position;
    platform::Rect paintRect;
    // Not owned: the bitmap must outlive its use through this host.
    const QUBMacCMBitmap* bitmap = nullptr;
    int imageBPP = 24;
    int heightB4Rotation = 0;
    int widthB4Rotation = 0;
    bool flipped = false;
    PaintShapeKind shapeKind = PaintShapeKind::Rectangle;
    platform::Point roundnessHandle;
    int textPathCalculations = 0;
    platform::BezierPath textPath;
    QString photoFileName;
};

} // namespace jorv::test::effectfakes
