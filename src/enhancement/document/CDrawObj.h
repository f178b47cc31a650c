// The base of the shapes that lie on the photo: their rectangle in photo pixels (y downwards) and
// the values every shape carries and archives.
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace platform {
class ArchiveReader;
class ArchiveWriter;
} // namespace platform

namespace enhancement {

class QUBMacEnhancementDocument;

class CDrawObj {
public:
    CDrawObj() = default;
    virtual ~CDrawObj() = default;
    CDrawObj(const CDrawObj&) = default;
    CDrawObj& operator=(const CDrawObj&) = default;

    // The class name the selection files record the shape under.
    virtual QString archiveClassName() const { return QStringLiteral("CDrawObj"); }
    // Writes the shape as one archived object of its class.
    void encodeWithCoder(platform::ArchiveWriter& writer) const;
    // The rectangle of an unlocked shape meets the given one (a 1 x 1 rectangle for a point).
    virtual bool intersects(const platform::Rect& rect) const;
    virtual platform::Rect GetBoundRect() const { return m_position; }
    virtual void onSelect() {}

    void setDocument(QUBMacEnhancementDocument* document) { m_pDocument = document; }
    QUBMacEnhancementDocument* document() const { return m_pDocument; }

    platform::Rect m_position;
    QUBMacEnhancementDocument* m_pDocument = nullptr;
    std::uint8_t m_startArrowSize = 0;
    std::uint8_t m_endArrowSize = 0;
    std::int32_t m_startArrow = 0;
    std::int32_t m_endArrow = 0;
    std::int32_t m_iVersion = 0;
    std::int8_t m_bPen = 0;
    std::int8_t m_bBrush = 0;
    bool m_blValueChanged = false;
    std::int32_t m_nSize = 0;
    std::int32_t nTrackerSize = 25;
    bool m_blLock = false;
    bool m_blVisible = false;
    std::int32_t m_penWidth = 0;
    std::int8_t m_blPrintFlag = 0;
    std::int32_t m_nRotationAngle = 0;
    std::int32_t m_nRotateAngle = 0;
    std::int32_t m_nPage = 0;
    std::uint8_t m_state = 0;
    std::uint8_t m_Transparency = 0;
    std::int8_t bFlip = 0;

protected:
    // The archived items of the shape's body, in order; the base writes its own.
    virtual void encodeBody(platform::ArchiveWriter& writer) const;
    // Reads the base's items into this shape; false (shape unusable) on a wrong or missing item.
    bool decodeBaseBody(platform::ArchiveReader& reader);
};

} // namespace enhancement
