// The base of the shapes that lie on the photo: their rectangle in photo pixels (y downwards) and
// the values every shape carries and archives.
#pragma once

#include "platform/Geometry.h"

#include <QString>

class QPainter;

#include <cstdint>
#include <memory>

namespace platform {
class ArchiveReader;
class ArchiveWriter;
} // namespace platform

namespace enhancement {

class IDocumentView;
class QUBMacEnhancementDocument;

// Handles are numbered 1 to 8 from the bottom-left corner round to the middle of the left edge
// (y downwards: "bottom" is the larger y); 0 is no handle. Painters handed to the drawing
// operations work in photo pixels, y downwards.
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
    // The area redrawn for the shape.
    virtual platform::Rect GetBoundRect() const { return m_position; }
    virtual void onSelect() {}
    virtual void onDeSelect() {}

    // ---- Copies ----
    // A new shape of the class; what it copies is the class's own choice (the base copies nothing).
    virtual std::unique_ptr<CDrawObj> clone() const;
    // Takes the values of the source back (the base takes nothing).
    virtual void retrieveData(CDrawObj& source);

    // ---- Handles ----
    virtual int getHandleCount() const { return 8; }
    virtual platform::Point getHandle(int handle) const;
    // The square of the handle: side nTrackerSize / zoom, the handle point a quarter of the side
    // in from its top-left corner.
    platform::Rect getHandleRect(int handle, const IDocumentView* view) const;
    // The cursor's picture name of the handle ("ARROW" for none).
    virtual QString getHandleCursor(int handle) const;
    static int flipHandle(int handle, bool horizontal);
    // A handle number with a handle square holding the point when selected, else 1 for a point
    // in the body; 0 for a miss and always for a locked shape.
    virtual int hitTest(const platform::Point& point, const IDocumentView* view,
                        bool bSelected) const;

    // ---- Moving ----
    // The shape takes the rectangle (nothing for a locked shape or the same rectangle); its old
    // area is redrawn and the document marked edited.
    virtual void moveTo(const platform::Rect& position, IDocumentView* view);
    // Drags the handle to the point; answers the handle dragged from then on (mirrored when the
    // rectangle turned inside out).
    virtual int moveHandleTo(int handle, const platform::Point& point, IDocumentView* view);

    // ---- Drawing ----
    virtual void draw(QPainter& /*painter*/, const IDocumentView* /*view*/) {}
    // The handle squares in the difference blend, so they invert what lies under them.
    virtual void drawTracker(QPainter& painter, const IDocumentView* view);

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
    // Copies the values every shape carries (not the archived-only ones) from the source.
    void copyCommonValues(const CDrawObj& source);
    void fillHandleSquares(QPainter& painter, const IDocumentView* view, int count);

    // The archived items of the shape's body, in order; the base writes its own.
    virtual void encodeBody(platform::ArchiveWriter& writer) const;
    // Reads the base's items into this shape; false (shape unusable) on a wrong or missing item.
    bool decodeBaseBody(platform::ArchiveReader& reader);
};

} // namespace enhancement
