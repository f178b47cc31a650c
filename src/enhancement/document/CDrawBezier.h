// The Bezier path shape: node 0 (point 0 and its outgoing control point 1), then per further node
// an incoming control point, the anchor and an outgoing control point; a closed path repeats node
// 0 at its end.
#pragma once

#include "enhancement/document/CDrawObj.h"
#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/ImageSettings.h"
#include "enhancement/document/RegionPicture.h"

#include <vector>

class QPainterPath;

namespace enhancement {

class CDrawBezier : public CDrawObj {
public:
    // The most points a path read from a file may have.
    static constexpr std::int32_t kMaxArchivedPoints = 1 << 20;

    CDrawBezier();

    QString archiveClassName() const override { return QStringLiteral("CDrawBezier"); }
    // A path read from its archived body, or null when the body is not one (counts out of
    // bounds or disagreeing with the items there).
    static std::unique_ptr<CDrawBezier> decode(platform::ArchiveReader& body);
    // Stores GetBoundRect in the shape's rectangle.
    void RecalcBounds();
    // Whether nHandles can belong to a path of `points` points.
    static bool handlesFit(std::int32_t handles, std::int32_t points);

    // ---- Building ----
    // A first node (and its control point a pixel off), the closing node on a closed path, else
    // a node of three copies of the point; the new node is the current one.
    void AddPoint(const platform::Point& point);
    // Drops the last node of an open path of 3 points or more.
    void RemoveLastPoint();
    // A node inserted before the anchor at the point, halfway along the segment that ends there;
    // nothing for a point on node 0 or on no node.
    void AddPointBefore(const platform::Point& point);
    // Removes the node at the point; nothing for node 0, no node, or when a closed path would
    // keep fewer than 3 nodes (an open one fewer than 2).
    void RemoveNodeAt(const platform::Point& point);

    // ---- Hits ----
    // The point (anchor, then its control points, node by node) within the tolerance of the
    // point; it becomes the current point. -1 for none and for a region with an open correction.
    std::int32_t getCurrentPt(const platform::Point& point);
    // The outgoing control point of the anchor within the (smaller) tolerance, made current;
    // -1 (and no current point) for none.
    std::int32_t getCtrlPt(const platform::Point& point);
    // A closed path holds the rectangle's origin (non-zero winding); an open one never.
    bool intersects(const platform::Rect& rect) const override;
    // The box of the points (a closed path's all, an open one's but the last).
    platform::Rect GetBoundRect() const override;
    int getHandleCount() const override { return nHandles; }
    // A path has no handles for the select tool: it moves as a whole.
    int hitTest(const platform::Point&, const IDocumentView*, bool) const override { return 0; }
    void moveTo(const platform::Rect& position, IDocumentView* view) override;

    void onSelect() override;
    // Only the region photo is told (the shape's own deselection does nothing).
    void OnDeSelect();
    // A default path: nothing is copied.
    std::unique_ptr<CDrawObj> clone() const override;

    // ---- Drawing ----
    void draw(QPainter& painter, const IDocumentView* view) override;
    void burn(QPainter& painter, const IDocumentView* view, const platform::Rect& r);
    void drawTracker(QPainter& painter, const IDocumentView* view) override;
    // One sub-path per complete segment of the first `count` points.
    QPainterPath segmentsPath(std::int32_t count) const;
    // One sub-path from point 0 through every complete segment.
    QPainterPath fillPath(std::int32_t count) const;
    // Makes the region photo of a closed path (wider and higher than 10 pixels), its picture now
    // or aside; false, the previous photo kept, when the crop is empty or its picture could not
    // be written (see region::makePicture).
    bool createPhotoObjForCorrection(region::Making making = region::Making::Now);

    // The number of points the block really holds, up to m_nPts.
    std::int32_t heldPoints() const;

    std::int32_t m_nPts = 0;
    std::vector<platform::Point> m_nArrPts;
    std::int32_t m_nCurPt = -1;
    std::int32_t nHandles = 0;
    std::int32_t nCurHandle = -1;
    std::int8_t m_blIsInvert = 0;
    std::int32_t m_nMode = 0;
    float m_scaleFactorX = 1.0f;
    float m_scaleFactorY = 1.0f;
    std::int8_t m_blColorCorrection = 0;
    std::int8_t m_blcanColorCorrect = 0;
    std::unique_ptr<CDrawPhoto> m_pPhoto;
    std::int8_t IsFinished = 0;
    image_filter_type m_PhotoFilter;
    image_tone_type m_PhotoTone;
    platform::Rect m_lastRect;

protected:
    void encodeBody(platform::ArchiveWriter& writer) const override;
};

} // namespace enhancement
