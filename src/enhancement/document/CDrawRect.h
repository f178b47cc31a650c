// The rectangle-family shape (rectangle, rounded rectangle, ellipse, line): a selection shape or
// a colour-correction region with its own settings.
#pragma once

#include "enhancement/document/CDrawObj.h"
#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/ImageSettings.h"
#include "enhancement/document/RegionPicture.h"

namespace enhancement {

class CDrawRect : public CDrawObj {
public:
    enum Shape : std::int32_t {
        rectangle = 0,
        roundRectangle = 1,
        ellipse = 2,
        line = 3,
        line2 = 4
    };
    static constexpr std::int32_t kLastShape = line2;

    CDrawRect();

    QString archiveClassName() const override { return QStringLiteral("CDrawRect"); }
    // A shape read from its archived body, or null when the body is not one.
    static std::unique_ptr<CDrawRect> decode(platform::ArchiveReader& body);

    // The rectangle grown by 6 / zoom + 3 on every side.
    platform::Rect GetBoundRect() const override;
    // A rectangle is met where the given rectangle meets it, an ellipse where it holds the given
    // rectangle's origin; lines never. The lock is not asked.
    bool intersects(const platform::Rect& rect) const override;
    int getHandleCount() const override;
    platform::Point getHandle(int handle) const override;
    QString getHandleCursor(int handle) const override;
    void onSelect() override;
    void onDeSelect() override;

    // A copy of the shape's values and settings, without a region photo.
    std::unique_ptr<CDrawObj> clone() const override;
    // Takes the source's values and its region photo (a clone has none: this one's goes).
    void retrieveData(CDrawObj& source) override;

    void draw(QPainter& painter, const IDocumentView* view) override;
    // The region photo (made first when the correction is open), then the outline in r.
    void burn(QPainter& painter, const IDocumentView* view, const platform::Rect& r);
    void drawTracker(QPainter& painter, const IDocumentView* view) override;

    void setmShape(std::int32_t shape) { m_nShape = shape; }
    void setmblColorCorrection(std::uint8_t flag) { m_blColorCorrection = flag; }
    // Makes the region photo from the photo around the shape, its picture now or aside; false,
    // the previous photo kept, when the crop is empty or its picture could not be written (see
    // region::makePicture).
    bool createPhotoObjForCorrection(region::Making making = region::Making::Now);

    std::int32_t m_nShape = rectangle;
    std::int8_t m_blMask = 0;
    std::int8_t m_blIsInvert = 0;
    std::uint8_t m_blColorCorrection = 0;
    std::int8_t m_blcanColorCorrect = 0;
    std::unique_ptr<CDrawPhoto> m_pPhoto;
    std::int8_t m_bIsBg = 0;
    image_filter_type m_PhotoFilter;
    image_tone_type m_PhotoTone;

protected:
    void encodeBody(platform::ArchiveWriter& writer) const override;
};

// The whole-photo region colour correction keeps below every region (m_bIsBg): a cue shown in
// grey where nothing is corrected, never a correction of the photo.
bool isBackgroundRegion(const CDrawObj* object);

} // namespace enhancement
