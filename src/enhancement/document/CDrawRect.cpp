/*
 * Draws rectangle-family shapes, tests what they meet, archives them, and makes the corrected
 * photo that a colour-correction region shows. Drawing creates the region photo on demand when
 * both correction flags are set and none exists, then paints it with the outline above it. The
 * photo takes its settings from m_PhotoFilter and m_PhotoTone at the moment it is made. Clones
 * leave the photo behind, while retrieveData moves it from one shape to the other, so a photo has
 * one owner at a time.
 */
#include "enhancement/document/CDrawRect.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/DocumentView.h"
#include "enhancement/document/DrawContext.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/document/RegionPicture.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/updaters/ObjectUpdaters.h"
#include "enhancement/updaters/PanelInterfaces.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace enhancement {

// A new shape starts with greyscale on, so a fresh correction is visible at once.
CDrawRect::CDrawRect()
{
    m_PhotoTone.IsGrayscale = true;
}

// The base values come first and the shape number last; decode reads in this order and refuses a
// body with bytes left over, so a new field has to be added to both.
void CDrawRect::encodeBody(platform::ArchiveWriter& writer) const
{
    CDrawObj::encodeBody(writer);
    writer.encodeInt32(m_nShape);
}

std::unique_ptr<CDrawRect> CDrawRect::decode(platform::ArchiveReader& body)
{
    auto shape = std::make_unique<CDrawRect>();
    // Settings and flags are not archived: they read back as zero.
    shape->m_PhotoFilter = {0, 0, 0, 0};
    // Replaces the greyscale default set by the constructor.
    shape->m_PhotoTone = {};
    if (!shape->decodeBaseBody(body))
        return nullptr;
    shape->m_nShape = body.decodeInt32();
    // Shape numbers from 0 to 4 are accepted; a 5 makes the whole body invalid.
    if (!body.ok() || !body.atEnd() || shape->m_nShape < 0 || shape->m_nShape > kLastShape)
        return nullptr;
    return shape;
}

namespace {

bool isLine(std::int32_t shape)
{
    return shape == CDrawRect::line || shape == CDrawRect::line2;
}

QRectF qtRect(const platform::Rect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// A pen `width` device pixels wide, given in photo pixels at the zoom.
QPen outlinePen(const QColor& colour, double width)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

// The margin grows as the view zooms out: 6 at zoom 2, 15 at zoom 0.5.
platform::Rect CDrawRect::GetBoundRect() const
{
    const double grow = 6 / drawcontext::zoomOf(drawcontext::viewOf(*this)) + 3;
    return m_position.insetBy(-grow, -grow);
}

// The bounding rectangles are compared first. For an ellipse only the origin of the given
// rectangle then counts, not its size. Rounded rectangles, like lines, are not met.
bool CDrawRect::intersects(const platform::Rect& rect) const
{
    if (!m_position.intersects(rect))
        return false;
    if (m_nShape == rectangle)
        return true;
    if (m_nShape != ellipse)
        return false;
    const double rx = m_position.width() / 2;
    const double ry = m_position.height() / 2;
    // A flat ellipse would divide by zero below.
    if (rx <= 0 || ry <= 0)
        return false;
    // Distances from the centre are measured in radii. For an ellipse 100 by 50 at the origin, the
    // point 80, 40 gives 0.6 and 0.6, a sum of 0.72, and is inside; 95, 45 gives 0.9 and 0.8, a
    // sum of 1.45, and is outside.
    const double dx = (rect.x() - m_position.midX()) / rx;
    const double dy = (rect.y() - m_position.midY()) / ry;
    return dx * dx + dy * dy <= 1.0;
}

int CDrawRect::getHandleCount() const
{
    if (isLine(m_nShape))
        return 2;
    return m_nShape == roundRectangle ? 9 : 8;
}

// A line has two handles, and its second one is the base class's handle 5. getHandleCursor uses
// the same mapping, so cursor and handle agree.
platform::Point CDrawRect::getHandle(int handle) const
{
    return CDrawObj::getHandle(isLine(m_nShape) && handle == 2 ? 5 : handle);
}

QString CDrawRect::getHandleCursor(int handle) const
{
    return CDrawObj::getHandleCursor(isLine(m_nShape) && handle == 2 ? 5 : handle);
}

void CDrawRect::onSelect()
{
    if (m_pPhoto)
        m_pPhoto->onSelect();
    if (const EnhancementPanels* panels = drawcontext::panelsOf(*this))
        CRect_UIupdater(*panels, drawcontext::modeKind(*this)).Update_UIOnEnter(this);
}

void CDrawRect::onDeSelect()
{
    if (m_pPhoto)
        m_pPhoto->onDeSelect();
}

// When both correction flags are copied as set, the clone makes its own photo the first time it is
// drawn.
std::unique_ptr<CDrawObj> CDrawRect::clone() const
{
    auto copy = std::make_unique<CDrawRect>();
    copy->copyCommonValues(*this);
    copy->m_nShape = m_nShape;
    copy->m_blMask = m_blMask;
    copy->m_blIsInvert = m_blIsInvert;
    copy->m_blColorCorrection = m_blColorCorrection;
    copy->m_blcanColorCorrect = m_blcanColorCorrect;
    copy->m_bIsBg = m_bIsBg;
    copy->m_PhotoFilter = m_PhotoFilter;
    copy->m_PhotoTone = m_PhotoTone;
    return copy;
}

// The source is changed: its photo is moved out and it is left without one.
void CDrawRect::retrieveData(CDrawObj& source)
{
    auto* from = dynamic_cast<CDrawRect*>(&source);
    if (!from)
        return;
    copyCommonValues(*from);
    m_nShape = from->m_nShape;
    m_blMask = from->m_blMask;
    m_blIsInvert = from->m_blIsInvert;
    m_blColorCorrection = from->m_blColorCorrection;
    m_blcanColorCorrect = from->m_blcanColorCorrect;
    m_bIsBg = from->m_bIsBg;
    m_PhotoFilter = from->m_PhotoFilter;
    m_PhotoTone = from->m_PhotoTone;
    // The current photo is destroyed by the move below, so the view's selection has to let go of
    // it first.
    if (m_pPhoto && m_pDocument && m_pDocument->view())
        m_pDocument->view()->removeSelObject(m_pPhoto.get());
    m_pPhoto = std::move(from->m_pPhoto);
}

void CDrawRect::draw(QPainter& painter, const IDocumentView* view)
{
    if (view)
        burn(painter, view, m_position);
}

void CDrawRect::burn(QPainter& painter, const IDocumentView* view, const platform::Rect& r)
{
    // If the photo cannot be made, m_pPhoto stays null and the next drawing tries again.
    if (m_blColorCorrection && m_blcanColorCorrect && !m_pPhoto)
        createPhotoObjForCorrection();
    if (m_pPhoto)
        m_pPhoto->draw(painter, view);
    // Asked after the photo is drawn, so hiding outlines leaves the correction visible.
    if (drawcontext::outlinesHidden(*this))
        return;
    const double zoom = drawcontext::zoomOf(view);
    const double thin = 1.0 / zoom;
    // Zoomed out to 0.5 the pen is 2 photo pixels wide, one on screen; zoomed in it stays 1 photo
    // pixel and thickens with the photo. The background region's grey pen uses 1 / zoom throughout
    // and stays one screen pixel wide.
    const double width = zoom < 1 ? thin : 1.0;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    if (m_nShape == rectangle) {
        painter.setPen(m_bIsBg ? outlinePen(Qt::gray, thin) : outlinePen(Qt::green, width));
        painter.drawRect(qtRect(r));
    } else if (m_nShape == ellipse) {
        painter.setPen(outlinePen(Qt::green, width));
        painter.drawEllipse(qtRect(r));
    }
    painter.restore();
}

// Shows the base class's handles while the region has no photo, and a dashed outline once it has
// one.
void CDrawRect::drawTracker(QPainter& painter, const IDocumentView* view)
{
    if (drawcontext::trackerHidden(*this, m_blColorCorrection != 0))
        return;
    nTrackerSize = 5;
    if (drawcontext::modeKind(*this) != CAppModeManager::kColorCorrect || !m_blColorCorrection)
        return;
    if (!m_pPhoto) {
        CDrawObj::drawTracker(painter, view);
        return;
    }
    const double zoom = drawcontext::zoomOf(view);
    QPen dashed(Qt::magenta, zoom < 1 ? 1.0 / zoom : 1.0);
    // Qt counts dash lengths in pen widths, so the dashes keep pace with the width chosen for the
    // zoom.
    dashed.setDashPattern({5, 5, 5, 5});
    painter.save();
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    if (m_nShape == ellipse)
        painter.drawEllipse(qtRect(m_position));
    else
        painter.drawRect(qtRect(m_position));
    painter.restore();
}

// A null object answers false, as the cast then gives null.
bool isBackgroundRegion(const CDrawObj* object)
{
    const auto* rect = dynamic_cast<const CDrawRect*>(object);
    return rect && rect->m_bIsBg;
}

bool CDrawRect::createPhotoObjForCorrection(region::Making making)
{
    const QUBMacCMBitmap* photo = m_pDocument ? std::as_const(*m_pDocument).mCMBitmap() : nullptr;
    if (!photo)
        return false;
    const region::Crop crop = region::cropFor(m_position, double(photo->pixelsWide()),
                                              double(photo->pixelsHigh()));
    const double w = m_position.width();
    const double h = m_position.height();
    const bool ellipse = m_nShape == CDrawRect::ellipse;
    // Captures plain values and not the shape, so the painting does not depend on this object when
    // the picture is made aside.
    const auto paint = [ox = crop.offset.x, oy = crop.offset.y, w, h, ellipse](QImage& mask) {
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        if (ellipse) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(Qt::white);
            painter.drawEllipse(QRectF(ox, oy, w, h));
        } else {
            // The last column is left out here and painted separately: a region 40 wide gets 39
            // full columns and one at 0.99.
            painter.fillRect(QRectF(ox, oy, w - 1, h), Qt::white);
            // The right-hand column at 0.99, as the region's edge always was.
            painter.setOpacity(0.99);
            painter.fillRect(QRectF(ox + w - 1, oy, 1, h), Qt::white);
        }
    };
    // The new photo is held locally until its picture is made or under way, so a failure leaves
    // m_pPhoto untouched. Replacing m_pPhoto destroys the old photo, whose destructor waits for a
    // build still running.
    auto made = region::newRegionPhoto(crop, m_PhotoFilter, m_PhotoTone);
    if (!region::makePicture(*made, *m_pDocument, crop, paint, making))
        return false;
    m_pPhoto = std::move(made);
    return true;
}

} // namespace enhancement
