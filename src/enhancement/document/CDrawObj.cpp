/*
 * Gives shapes on the photo their rectangle-based behaviour: hit testing, dragging by handles,
 * marking and archiving. A handle number from hitTest goes into moveHandleTo, which works out the
 * new rectangle and passes it to the virtual moveTo, where the document is marked edited. Each
 * drag step has to go on with the handle returned by the previous one, since crossing an opposite
 * edge changes it. Hits and painted squares both use getHandleRect and so agree at a given zoom.
 * Writing and reading the body rely on the same item order.
 */
#include "enhancement/document/CDrawObj.h"

#include "enhancement/document/DocumentView.h"
#include "enhancement/document/DrawContext.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

#include <QPainter>

#include <array>
#include <limits>

namespace enhancement {

namespace {

// An archived 8-bit value, refused when it lies outside its type's range.
template <class T>
bool decodeSmall(platform::ArchiveReader& reader, T& out)
{
    // Read at full width first, so that 300 for an unsigned 8-bit field is refused instead of
    // wrapping to 44. On failure the target keeps its value.
    const qint32 value = reader.decodeInt32();
    if (!reader.ok() || value < std::numeric_limits<T>::min()
        || value > std::numeric_limits<T>::max())
        return false;
    out = T(value);
    return true;
}

// The handle a drag continues with once the rectangle turned inside out, by handle 1 to 8.
constexpr std::array<int, 9> kHorizFlips = {0, 3, 2, 1, 8, 7, 6, 5, 4};
// Top and bottom swap, 1 with 7, 2 with 6 and 3 with 5, while the side handles 4 and 8 stay. Entry
// 0 only fills the unused index.
constexpr std::array<int, 9> kVertFlips = {0, 7, 6, 5, 4, 3, 2, 1, 8};

} // namespace

std::unique_ptr<CDrawObj> CDrawObj::clone() const
{
    return std::make_unique<CDrawObj>();
}

void CDrawObj::retrieveData(CDrawObj&)
{
}

// Fields are listed by hand, so a new common value has to be added here too. State, transparency,
// page, rotation and print flag are left alone. The document pointer is shared, not owned.
void CDrawObj::copyCommonValues(const CDrawObj& source)
{
    m_position = source.m_position;
    m_pDocument = source.m_pDocument;
    m_startArrowSize = source.m_startArrowSize;
    m_endArrowSize = source.m_endArrowSize;
    m_startArrow = source.m_startArrow;
    m_endArrow = source.m_endArrow;
    m_iVersion = source.m_iVersion;
    m_bPen = source.m_bPen;
    m_bBrush = source.m_bBrush;
    m_nSize = source.m_nSize;
    nTrackerSize = source.nTrackerSize;
    m_blLock = source.m_blLock;
    m_blVisible = source.m_blVisible;
    m_penWidth = source.m_penWidth;
    // Set rather than copied: the receiving shape counts as changed whatever the source says.
    m_blValueChanged = true;
}

platform::Point CDrawObj::getHandle(int handle) const
{
    const double x = m_position.x();
    const double y = m_position.y();
    const double w = m_position.width();
    const double h = m_position.height();
    switch (handle) {
    case 2: return {x + w / 2, y + h};
    case 3: return {x + w, y + h};
    case 4: return {x + w, y + h / 2};
    case 5: return {x + w, y};
    case 6: return {x + w / 2, y};
    case 7: return {x, y};
    case 8: return {x, y + h / 2};
    // Handle 1, and also a number outside 1 to 8, gives the bottom-left corner.
    default: return {x, y + h};
    }
}

platform::Rect CDrawObj::getHandleRect(int handle, const IDocumentView* view) const
{
    // This is half the side. With a tracker size of 25 at zoom 1 it is 12.5, and a handle at x 100
    // gets a square from 93.75 to 118.75.
    const double s = nTrackerSize / drawcontext::zoomOf(view) * 0.5;
    const platform::Point p = getHandle(handle);
    return {p.x - s / 2, p.y - s / 2, 2 * s, 2 * s};
}

QString CDrawObj::getHandleCursor(int handle) const
{
    switch (handle) {
    case 1:
    case 5: return QStringLiteral("Arrow_DiagRise");
    case 2:
    case 6: return QStringLiteral("Arrow_Ver");
    case 3:
    case 7: return QStringLiteral("Arrow_DiagFall");
    case 4:
    case 8: return QStringLiteral("Arrow_Hori");
    default: return QStringLiteral("ARROW");
    }
}

int CDrawObj::flipHandle(int handle, bool horizontal)
{
    // Keeps the table index in range; 0, for no handle, passes through unchanged.
    if (handle < 1 || handle > 8)
        return handle;
    return horizontal ? kHorizFlips[std::size_t(handle)] : kVertFlips[std::size_t(handle)];
}

// The answer 1 has two meanings: the body of an unselected shape, or handle 1 of a selected one. A
// selected shape reports 0 for its body away from the handles, and where squares overlap the
// lowest number wins.
int CDrawObj::hitTest(const platform::Point& point, const IDocumentView* view, bool bSelected) const
{
    if (m_blLock)
        return 0;
    if (!bSelected)
        return m_position.containsPoint(point) ? 1 : 0;
    const int count = getHandleCount();
    for (int handle = 1; handle <= count; ++handle) {
        if (getHandleRect(handle, view).containsPoint(point))
            return handle;
    }
    return 0;
}

void CDrawObj::moveTo(const platform::Rect& position, IDocumentView* view)
{
    if (m_blLock || position == m_position)
        return;
    // Must come before the assignment, while the shape still reports its old area.
    if (view)
        view->invalidateObject(this);
    m_position = position;
    if (m_pDocument)
        m_pDocument->updateChangeCount(platform::ChangeDone);
}

// Moves the edges belonging to the handle and keeps the opposite ones fixed. A negative size means
// the drag crossed the fixed edge; the rectangle is then turned right way round and the handle
// mirrored.
int CDrawObj::moveHandleTo(int handle, const platform::Point& point, IDocumentView* view)
{
    if (m_blLock)
        return handle;
    double x = m_position.x();
    double y = m_position.y();
    double w = m_position.width();
    double h = m_position.height();
    const double px = point.x;
    const double py = point.y;
    switch (handle) {
    case 2: h = py - y; break;
    case 3:
        w = px - x;
        h = py - y;
        break;
    case 4: w = px - x; break;
    case 5:
        w = px - x;
        // The height uses the old y, so it has to be computed before y is overwritten.
        h = y + h - py;
        y = py;
        break;
    case 6:
        h = y + h - py;
        y = py;
        break;
    case 7:
        w = x + w - px;
        h = y + h - py;
        x = px;
        y = py;
        break;
    case 8:
        w = x + w - px;
        x = px;
        break;
    default:
        w = x + w - px;
        h = py - y;
        x = px;
        break;
    }
    // With x 10 and width 100, dragging handle 4 to -20 gives width -30; it becomes x -20, width
    // 30 and handle 8. A corner can flip both ways, as 3 to 1 and then 7.
    if (w < 0) {
        handle = flipHandle(handle, true);
        x += w;
        w = -w;
    }
    if (h < 0) {
        handle = flipHandle(handle, false);
        y += h;
        h = -h;
    }
    // Rectangles are single-precision values, as the files hold them.
    moveTo(platform::Rect(float(x), float(y), float(w), float(h)), view);
    return handle;
}

void CDrawObj::fillHandleSquares(QPainter& painter, const IDocumentView* view, int count)
{
    painter.save();
    // White in difference mode inverts the pixels below, which keeps the squares visible on light
    // and dark photos.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (int handle = 1; handle <= count; ++handle) {
        const platform::Rect r = getHandleRect(handle, view);
        painter.drawRect(QRectF(r.x(), r.y(), r.width(), r.height()));
    }
    painter.restore();
}

void CDrawObj::drawTracker(QPainter& painter, const IDocumentView* view)
{
    fillHandleSquares(painter, view, getHandleCount());
}

void CDrawObj::encodeWithCoder(platform::ArchiveWriter& writer) const
{
    // The class name and the body are both virtual, so a derived shape changes what is written
    // without replacing this method.
    writer.encodeObject(archiveClassName(),
                        [this](platform::ArchiveWriter& body) { encodeBody(body); });
}

bool CDrawObj::intersects(const platform::Rect& rect) const
{
    // Standardized first, so a rectangle with negative width or height can still be met.
    return !m_blLock && m_position.standardized().intersects(rect);
}

void CDrawObj::encodeBody(platform::ArchiveWriter& writer) const
{
    // Height before width, as the files have always held them.
    writer.encodeFloat(float(m_position.x()));
    writer.encodeFloat(float(m_position.y()));
    writer.encodeFloat(float(m_position.height()));
    writer.encodeFloat(float(m_position.width()));
    writer.encodeInt32(m_state);
    writer.encodeInt32(m_Transparency);
    writer.encodeInt32(m_nPage);
    // The archived angle is m_nRotateAngle; the similarly named m_nRotationAngle is not written.
    writer.encodeInt32(m_nRotateAngle);
    writer.encodeInt32(m_blPrintFlag);
}

// Reads in exactly the order encodeBody writes. A refused value stops the reading with the
// position already replaced, so the shape must be dropped on false.
bool CDrawObj::decodeBaseBody(platform::ArchiveReader& reader)
{
    const float x = reader.decodeFloat();
    const float y = reader.decodeFloat();
    const float height = reader.decodeFloat();
    const float width = reader.decodeFloat();
    // What the reader does not fill starts at zero, the tracker size included.
    nTrackerSize = 0;
    m_position = platform::Rect(x, y, width, height);
    if (!decodeSmall(reader, m_state) || !decodeSmall(reader, m_Transparency))
        return false;
    m_nPage = reader.decodeInt32();
    m_nRotateAngle = reader.decodeInt32();
    return decodeSmall(reader, m_blPrintFlag) && reader.ok();
}

} // namespace enhancement
