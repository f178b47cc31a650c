// The path's building, node editing, hit tests and moving.
#include "enhancement/document/CDrawBezier.h"

#include "enhancement/document/DocumentView.h"
#include "enhancement/document/DrawContext.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/updaters/ObjectUpdaters.h"
#include "enhancement/updaters/PanelInterfaces.h"

#include <QPolygonF>

#include <cmath>

namespace enhancement {

namespace {

// The tolerance square of a point: e / zoom on each side.
bool within(const platform::Point& q, const platform::Point& p, double e, double zoom)
{
    // The zoom division happens here, on top of the one the callers already made for the mark
    // size.
    const double side = e / zoom;
    return platform::Rect(q.x - side, q.y - side, 2 * side, 2 * side).containsPoint(p);
}

// The halfway point of a cubic segment, at the parameter fifty steps of 0.01 add up to in single
// precision, each coordinate truncated toward zero.
platform::Point halfway(const platform::Point* segment)
{
    float t = 0.0f;
    for (int i = 0; i < 50; ++i)
        t += 0.01f;
    // The four weights are the cubic Bernstein terms. X values 0, 0, 101 and 101 give about 50.5,
    // which truncates to 50.
    const float u = 1.0f - t;
    const float a = u * u * u;
    const float b = 3 * u * u * t;
    const float c = 3 * u * t * t;
    const float d = t * t * t;
    const float x = a * float(segment[0].x) + b * float(segment[1].x) + c * float(segment[2].x)
        + d * float(segment[3].x);
    const float y = a * float(segment[0].y) + b * float(segment[1].y) + c * float(segment[2].y)
        + d * float(segment[3].y);
    return {std::trunc(x), std::trunc(y)};
}

} // namespace

// The first node stores an anchor and an outgoing control one pixel away; each later one adds
// incoming control, anchor and outgoing control, all on the point. IsFinished must be set before
// the closing call, which ignores its argument and appends the first point twice, as incoming
// control and anchor. Three nodes thus hold 8 points while open and 10 once closed, with nHandles
// 4.
void CDrawBezier::AddPoint(const platform::Point& point)
{
    // Drops entries beyond the held points, so that new ones follow directly on the last valid
    // point.
    m_nArrPts.resize(std::size_t(heldPoints()));
    if (m_nArrPts.empty()) {
        m_nArrPts = {point, {point.x + 1, point.y + 1}};
        m_nCurPt = 1;
    } else if (IsFinished) {
        const platform::Point first = m_nArrPts.front();
        m_nArrPts.insert(m_nArrPts.end(), {first, first});
        m_nCurPt = -1;
    } else {
        m_nArrPts.insert(m_nArrPts.end(), {point, point, point});
        m_nCurPt = std::int32_t(m_nArrPts.size()) - 1;
    }
    m_nPts = std::int32_t(m_nArrPts.size());
    ++nHandles;
    nCurHandle = nHandles;
}

void CDrawBezier::RemoveLastPoint()
{
    // The first node has two points, not three, so it cannot be removed here.
    if (IsFinished || heldPoints() < 3)
        return;
    m_nArrPts.resize(std::size_t(heldPoints() - 3));
    m_nPts = std::int32_t(m_nArrPts.size());
    nHandles -= 1;
    nCurHandle = nHandles;
}

std::int32_t CDrawBezier::getCurrentPt(const platform::Point& point)
{
    if (m_blColorCorrection && m_blcanColorCorrect)
        return -1;
    const IDocumentView* view = drawcontext::viewOf(*this);
    const double zoom = drawcontext::zoomOf(view);
    // At zoom 1 with a mark size of 5 this is 2 + 3 = 5 pixels to each side.
    const double e = view ? std::trunc(m_nSize / zoom * 0.5) + 3 : 6;
    const std::int32_t held = heldPoints();
    const auto hit = [&](std::int32_t index) {
        return index >= 0 && index < held && within(m_nArrPts[std::size_t(index)], point, e, zoom);
    };
    for (std::int32_t k = 1; k <= nHandles; ++k) {
        // The anchor is tried before its controls, because a new node has all of them on one spot
        // and a click there should pick the node. A miss leaves the earlier selection as it was.
        for (const std::int32_t index : {3 * k - 3, k > 1 ? 3 * k - 4 : -1, 3 * k - 2}) {
            if (hit(index)) {
                m_nCurPt = index;
                nCurHandle = k;
                return index;
            }
        }
    }
    return -1;
}

// Looks for an anchor under the point but selects its outgoing control, so a drag pulls the
// control out of the node. Unlike getCurrentPt, a search without a hit clears m_nCurPt.
std::int32_t CDrawBezier::getCtrlPt(const platform::Point& point)
{
    if (m_blColorCorrection && m_blcanColorCorrect)
        return -1;
    const IDocumentView* view = drawcontext::viewOf(*this);
    const double zoom = drawcontext::zoomOf(view);
    const double c = view ? std::trunc(m_nSize / zoom * 0.5) + 1 : 4;
    const std::int32_t held = heldPoints();
    for (std::int32_t k = 1; k <= nHandles; ++k) {
        const std::int32_t anchor = 3 * k - 3;
        // An anchor without an outgoing control point in the block (a closed path's closing
        // node) has nothing to pull out.
        if (anchor + 1 >= held)
            break;
        if (within(m_nArrPts[std::size_t(anchor)], point, c, zoom)) {
            m_nCurPt = anchor + 1;
            nCurHandle = k;
            return m_nCurPt;
        }
    }
    m_nCurPt = -1;
    return -1;
}

// Splits the segment leading to the hit node by putting a new node at its halfway point. The hit
// test changes the selection even if nothing is added.
void CDrawBezier::AddPointBefore(const platform::Point& point)
{
    const std::int32_t i = getCurrentPt(point);
    const std::int32_t anchor = 3 * (i / 3);
    // Node 0, no node, or a segment the block does not hold changes nothing.
    if (i <= 0 || anchor < 3 || anchor >= heldPoints() || i + 1 > heldPoints())
        return;
    m_nCurPt = -1;
    nCurHandle = -1;
    const platform::Point added = halfway(&m_nArrPts[std::size_t(anchor - 3)]);
    m_nArrPts.resize(std::size_t(heldPoints()));
    // For a hit on anchor 3 the new triple goes in at index 2, ahead of that anchor's incoming
    // control, which keeps anchors at multiples of 3.
    m_nArrPts.insert(m_nArrPts.begin() + (i - 1), {added, added, added});
    m_nPts = std::int32_t(m_nArrPts.size());
    ++nHandles;
    nCurHandle = nHandles;
}

void CDrawBezier::RemoveNodeAt(const platform::Point& point)
{
    const std::int32_t i = getCurrentPt(point);
    // A closed path keeps at least three nodes and an open one two. The closing node is not
    // counted, hence nHandles - 1.
    const std::int32_t fewest = IsFinished ? 3 : 2;
    const std::int32_t nodes = IsFinished ? nHandles - 1 : nHandles;
    if (i <= 0 || i + 1 >= heldPoints() || nodes <= fewest)
        return;
    m_nCurPt = -1;
    nCurHandle = -1;
    m_nArrPts.resize(std::size_t(heldPoints()));
    // For an anchor this removes its incoming control, itself and its outgoing control: a hit on 6
    // erases points 5 to 7.
    m_nArrPts.erase(m_nArrPts.begin() + (i - 1), m_nArrPts.begin() + (i + 2));
    m_nPts = std::int32_t(m_nArrPts.size());
    nHandles -= 1;
}

// Tests just the rectangle's origin, against the polygon through all held points, control points
// included, rather than against the curve.
bool CDrawBezier::intersects(const platform::Rect& rect) const
{
    if (!IsFinished)
        return false;
    QPolygonF polygon;
    for (std::int32_t i = 0; i < heldPoints(); ++i)
        polygon << QPointF(m_nArrPts[std::size_t(i)].x, m_nArrPts[std::size_t(i)].y);
    return polygon.containsPoint(QPointF(rect.x(), rect.y()), Qt::WindingFill);
}

void CDrawBezier::moveTo(const platform::Rect& position, IDocumentView* view)
{
    if (m_blLock || position == m_position)
        return;
    // The offset must be taken before m_position changes. Only the origin moves the points; a
    // different size does not scale them.
    const double dx = position.x() - m_position.x();
    const double dy = position.y() - m_position.y();
    for (platform::Point& p : m_nArrPts) {
        p.x += dx;
        p.y += dy;
    }
    m_position = position;
    if (view)
        view->setNeedsDisplay();
    if (m_pDocument)
        m_pDocument->updateChangeCount(platform::ChangeDone);
}

void CDrawBezier::onSelect()
{
    if (m_pPhoto)
        m_pPhoto->onSelect();
    if (const EnhancementPanels* panels = drawcontext::panelsOf(*this))
        CBezier_UIupdater(*panels, drawcontext::modeKind(*this)).Update_UIOnEnter(this);
}

void CDrawBezier::OnDeSelect()
{
    if (m_pPhoto)
        m_pPhoto->onDeSelect();
}

std::unique_ptr<CDrawObj> CDrawBezier::clone() const
{
    // The new path starts out empty; no points or settings are carried over.
    return std::make_unique<CDrawBezier>();
}

} // namespace enhancement
