// The rotation record of a page object: a whole number of degrees, and the renderers that turn
// the object's picture and its position rectangle.
#pragma once

#include "effects/records/CEffectRecord.h"
#include "effects/records/EffectPropertyIds.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

class QUBMacCMBitmap;

// Effect key 9919. Setting: the angle 9729 in degrees; a positive angle turns counter-clockwise
// as seen on the page; angles beyond 360 or below 0 turn by the same amount modulo 360. Neutral
// at 0. Archive (sequential): the angle as one int32.
//
// The owner calls a renderer last in its drawing pipeline (after skew and perspective): single-
// line texts through applyRotationForText, every other object through applyRotation. Both write
// the bounding box of the base rectangle turned about its centre into the position rectangle.
class CRotationData final : public CEffectRecord {
public:
    static constexpr const char* kClassName = "CRotationData";

    CRotationData() = default; // angle 0
    ~CRotationData() override;

    int effectKey() const override { return EffectKey::Rotation; }
    QString className() const override { return QString::fromLatin1(kClassName); }

    using CEffectRecord::setProperty;
    void setProperty(unsigned nPropertyID, int value) override;
    int getIntPropertyValue(unsigned nPropertyID) const override;
    bool checkForNullity() const override;
    std::unique_ptr<CEffectRecord> clone() const override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    // A new record with the archived angle; null when the body does not hold it.
    static std::unique_ptr<CRotationData> initWithCoder(platform::ArchiveReader& coder);

    // A new picture (premultiplied RGBA) of the picture stretched to the base rectangle's
    // proportions (keeping its pixel width for a portrait or square base, its pixel height for
    // a landscape one) and turned about its centre, just large enough to hold it (whole pixels,
    // rounded up); uncovered corners are transparent. The position rectangle, when given,
    // receives the bounding box of the base rectangle turned about its centre. Null, with the
    // position untouched, when there is no picture or the turned picture cannot be made.
    std::unique_ptr<QUBMacCMBitmap> applyRotation(const QUBMacCMBitmap* picture,
                                                  platform::Rect* position,
                                                  const platform::Rect& baseRect) const;
    // Turns a text's picture in place with the affine image filter (no stretching): the new
    // picture holds the turned picture from the corner of the filter's extent. Sets the position
    // as applyRotation does. False, with picture and position untouched, when there is no
    // picture or the filter gives none.
    bool applyRotationForText(std::unique_ptr<QUBMacCMBitmap>& picture, platform::Rect* position,
                              const platform::Rect& baseRect) const;

    // The bounding box of rect turned by angleDegrees about its centre (double precision).
    static platform::Rect turnedBounds(const platform::Rect& rect, int angleDegrees);

    // Written by the owner before each render: YES for photos; the result does not depend on it.
    bool m_bIsForPhoto = false;

private:
    std::int32_t m_iRotateAngel = 0;
    [[maybe_unused]] std::int32_t m_iDocVersion = 0; // the document version; nothing reads it
};
