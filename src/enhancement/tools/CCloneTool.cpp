/*
 * Paints patches of a source copy over the document's display image and commits the stroke when
 * the button is released. setImage supplies the bitmap to change and fills the source copy; an
 * Alt-click then sets the source point and builds the brush. For each mouse position of a stroke,
 * makeCloneBmp cuts a patch, drawCloneBmp places it and updateToBitmap paints it, leaving its
 * rectangle in m_CurrentRect. These rectangles are joined in m_UpdateRect, which tells
 * copyStrokeIntoPhoto and updateFromBitmap what to copy and record. The handlers call
 * clearPreviousCursor on both sides of a change, so the old and the new outline are redrawn.
 */
#include "enhancement/tools/CCloneTool.h"

#include "enhancement/actions/CCloneAction.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/tools/CloneBrush.h"
#include "enhancement/updaters/PanelInterfaces.h"
#include "enhancement/updaters/ToolUpdaters.h"
#include "enhancement/view/QUBDrawView.h"

#include "platform/Alert.h"
#include "platform/BitmapContext.h"
#include "platform/Keys.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cmath>

namespace enhancement {

namespace {

// Points are whole photo pixels: the squares and rectangles cut from them stay on the pixels.
platform::Point pixelOf(const platform::Point& point)
{
    // Rounds down on both sides of zero: 12.9 gives 12 and -0.5 gives -1, where truncating would
    // pull the latter onto pixel 0.
    return {std::floor(point.x), std::floor(point.y)};
}

bool optionHeld(const ToolEvent& event)
{
    return event.modifiers.testFlag(Qt::AltModifier);
}

void tellPickSourceFirst()
{
    platform::Alert::error(QStringLiteral("IDS_ENH_CLONE_ALERT"),
                           {platform::Strings::localized(QStringLiteral("IDS_SELECT_CLONE_MSG")),
                            QStringLiteral("\n"),
                            platform::Strings::localized(QStringLiteral("IDS_ALTCLK_MSG"))})
        .run();
}

} // namespace

// The source copy exists from the start as an empty bitmap, and later changes assign into it, so
// its address holds for the tool's whole life.
CCloneTool::CCloneTool(ITouchUpPanel& panel)
    : CDrawTool(cloneStamp)
    , m_panel(panel)
    , MainImgFrom(std::make_unique<QUBMacCMBitmap>())
{
}

CCloneTool::~CCloneTool() = default;

void CCloneTool::initTool()
{
    CloneImg.reset();
    BrushAlpha.reset();
    // The object stays: recorded strokes keep pointing at it.
    *MainImgFrom = QUBMacCMBitmap();
    // With this cleared, the next plain click asks for a source point instead of painting.
    m_IsSelectedClone = false;
    m_IsSelectedPaint = false;
}

void CCloneTool::setImage(QUBMacCMBitmap* bitmap)
{
    MainImgTo = bitmap;
    // Emptying the source copy makes hasSourceCopy() false, which blocks painting until another
    // bitmap is set.
    if (!bitmap) {
        *MainImgFrom = QUBMacCMBitmap();
        return;
    }
    setFromBmp(*bitmap);
}

void CCloneTool::setFromBmp(const QUBMacCMBitmap& bitmap)
{
    *MainImgFrom = bitmap;
}

// The brush is a stored result: a new size, opacity or softness has no effect on patches until
// this runs again.
void CCloneTool::makeBrushAlpha(int width, int height)
{
    BrushAlpha = clonebrush::makeBrush(width, height, m_nOpacity, m_nSoftness);
}

// The source point shifted by as much as the mouse has moved since the stroke began. With the
// clone point at (100, 80), the stroke begun at (200, 150) and the mouse at (210, 145), it is
// (110, 75).
platform::Point CCloneTool::currentSource() const
{
    return {m_ClonePoint.x - (m_PaintPoint.x - m_lastpoint.x),
            m_ClonePoint.y - (m_PaintPoint.y - m_lastpoint.y)};
}

bool CCloneTool::makeCloneBmp(const platform::Point& point, QUBDrawView&)
{
    // Dropped first, so after a failure there is no stale patch for drawCloneBmp to paint.
    CloneImg.reset();
    if (!hasSourceCopy())
        return false;
    const platform::Rect photo = clonebrush::photoRect(*MainImgFrom);
    if (!photo.containsPoint(point))
        return false;
    const clonebrush::PatchSquare cut = clonebrush::patchSquare(point, m_nBrushSize, photo);
    // Cut and multiplied by the brush in one pass over the square.
    CloneImg = clonebrush::cutPatch(*MainImgFrom, cut.square, BrushAlpha.get(), cut.dx, cut.dy);
    return CloneImg != nullptr;
}

// point1 must be the point the current patch was cut at, or the patch lands in the wrong place.
void CCloneTool::drawCloneBmp(QUBDrawView& view, const platform::Point& point1,
                              const platform::Point& point2)
{
    if (!isEnabled() || !CloneImg || !hasSourceCopy())
        return;
    const clonebrush::Placement place = clonebrush::placePatch(
        point1, point2, int(CloneImg->pixelsWide()), int(CloneImg->pixelsHigh()), m_nBrushSize,
        clonebrush::photoRect(*MainImgFrom));
    updateToBitmap(view, place.target, place.offsetX, place.offsetY);
}

void CCloneTool::updateToBitmap(QUBDrawView& view, const platform::Rect& rect, int startX,
                                int startY)
{
    if (!isEnabled() || !MainImgTo)
        return;
    // Callers read this after drawCloneBmp to learn which area the patch covered.
    m_CurrentRect = rect;
    QUBMacEnhancementDocument* document = view.enhancementDocument();
    if (!document || !CloneImg || rect.isEmpty())
        return;
    QImage& display = document->imageToDisplay();
    {
        // The block ends the context before the view is told that the image changed.
        platform::BitmapContext context(display);
        context.drawImage(std::as_const(*CloneImg).imageView(), rect,
                          platform::Rect(startX, startY, rect.width(), rect.height()),
                          platform::CompositingOperation::SourceOver, 1.0);
    }
    view.displayImageChanged(rect);
}

void CCloneTool::updatePaintRect(const platform::Rect& rect)
{
    if (!isEnabled())
        return;
    // Grows to the rectangle around both: (10, 10, 50, 50) joined with (40, 20, 50, 50) gives (10,
    // 10, 80, 60).
    const platform::Rect joined = m_UpdateRect.unionWith(rect);
    if (joined.width() > 0 && joined.height() > 0)
        m_UpdateRect = joined;
}

void CCloneTool::copyStrokeIntoPhoto(QUBDrawView& view)
{
    QUBMacEnhancementDocument* document = view.enhancementDocument();
    if (!document || !document->mCMBitmap() || !document->hasDisplayImage())
        return;
    MainImgTo = document->mCMBitmap();
    QUBMacCMBitmap& photo = *MainImgTo;
    const QImage& display = document->imageToDisplay();
    const platform::Rect area = m_UpdateRect.intersection(clonebrush::photoRect(photo));
    // The same row and column offsets index both images, so their sizes must agree.
    if (area.isEmpty() || display.width() != photo.pixelsWide()
        || display.height() != photo.pixelsHigh())
        return;
    const long samples = photo.samplesPerPixel();
    const long x0 = long(area.x());
    const long wide = long(area.width());
    // The display image's rows lie in the photo's memory order.
    const long firstRow = photo.pixelsHigh() - long(area.maxY());
    for (long r = firstRow; r < firstRow + long(area.height()); ++r) {
        // Display pixels take 4 bytes, photo pixels as many as there are samples. A photo with 3
        // samples gets the first 3 bytes of each pixel and the fourth is dropped.
        const uchar* in = display.constScanLine(int(r)) + x0 * 4;
        std::uint8_t* out = photo.bitmapData() + r * photo.bytesPerRow() + x0 * samples;
        for (long k = 0; k < wide; ++k, in += 4, out += samples)
            std::copy(in, in + std::min(samples, 4L), out);
    }
}

// Must follow copyStrokeIntoPhoto: the action is given the source copy, which lacks the stroke,
// and the photo, which by then contains it.
void CCloneTool::updateFromBitmap(QUBDrawView& view)
{
    if (!isEnabled() || !MainImgTo || m_UpdateRect.isEmpty())
        return;
    undo_data_type data;
    data.source = MainImgFrom.get();
    data.target = MainImgTo;
    data.rect = m_UpdateRect.intersection(clonebrush::photoRect(*MainImgTo));
    if (data.rect.isEmpty())
        return;
    view.recordAction(std::make_unique<CCloneAction>(&view, actionid::kClone, data));
}

void CCloneTool::drawCursor(QUBDrawView& view, QPainter& painter,
                            const platform::Point& point) const
{
    if (!isEnabled())
        return;
    // Whole-number division: a brush of 51 gives 25 and so a circle 50 wide.
    const int b = m_nBrushSize / 2;
    painter.save();
    // White in difference mode inverts what lies beneath, so the outline shows on light and dark
    // areas alike.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setBrush(Qt::NoBrush);
    // The painter works in photo pixels; dividing by the zoom keeps the line one pixel wide on
    // screen.
    painter.setPen(QPen(Qt::white, 1.0 / view.mZoomScale()));
    painter.drawEllipse(QRectF(point.x - b, point.y - b, 2.0 * b, 2.0 * b));
    painter.restore();
}

void CCloneTool::drawPlus(QUBDrawView& view, QPainter& painter, const platform::Point& point) const
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(QPen(Qt::white, 2.0 / view.mZoomScale()));
    painter.drawLine(QPointF(point.x - 10, point.y), QPointF(point.x + 10, point.y));
    painter.drawLine(QPointF(point.x, point.y - 10), QPointF(point.x, point.y + 10));
    painter.restore();
}

void CCloneTool::drawTouchUpOverlay(QUBDrawView& view, QPainter& painter) const
{
    if (m_IsSelectedPaint) {
        drawPlus(view, painter, currentSource());
        return;
    }
    // The view's size in photo pixels: 800 wide at zoom 2 covers 400. The last point starts at
    // (-1, -1), so no outline appears before the mouse has been over the view.
    const QRectF bounds(0, 0, view.width() / view.mZoomScale(), view.height() / view.mZoomScale());
    if (bounds.contains(QPointF(m_lastpoint.x, m_lastpoint.y)))
        drawCursor(view, painter, m_lastpoint);
}

// Uses the present last point, brush size and painting flag, so it has to run before any of them
// changes as well as after. For a brush of 50 the outline's area is 100 wide, twice the circle.
void CCloneTool::clearPreviousCursor(QUBDrawView& view) const
{
    const int b = m_nBrushSize / 2;
    view.invalidateViewRect(
        platform::Rect(m_lastpoint.x - 2 * b, m_lastpoint.y - 2 * b, 4 * b, 4 * b));
    if (m_IsSelectedPaint) {
        const double zoom = view.mZoomScale();
        const platform::Point source = currentSource();
        view.invalidateViewRect(
            platform::Rect(source.x - 30 / zoom, source.y - 30 / zoom, 60 / zoom, 60 / zoom));
    }
}

void CCloneTool::onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                               const platform::Point& point)
{
    // While a size key is down the brush still has its old size; onKeyUp rebuilds it.
    if (m_blIsBrushChanging)
        return;
    const platform::Point q = pixelOf(point);
    clearPreviousCursor(view);
    if (!hasSourceCopy())
        return;
    const bool option = optionHeld(event);
    if (!m_IsSelectedClone && !option) {
        tellPickSourceFirst();
        return;
    }
    if (option) {
        m_ClonePoint = q;
        m_IsSelectedClone = true;
        makeBrushAlpha(m_nBrushSize, m_nBrushSize);
        makeCloneBmp(q, view);
        // (0, 0) marks that no stroke has been painted from this source yet, so the first one
        // starts exactly at the clone point.
        m_PaintPoint = {0, 0};
        m_blAlignFirst = false;
        return;
    }
    // Aligned strokes keep the distance between source and target. With the clone point at (100,
    // 80) and the last stroke begun at (200, 150), a new one at (230, 160) moves the clone point
    // to (130, 90). Without alignment, strokes start again from the same clone point.
    if (m_blAlign && m_PaintPoint.x != 0 && m_PaintPoint.y != 0) {
        m_ClonePoint.x -= m_PaintPoint.x - q.x;
        m_ClonePoint.y -= m_PaintPoint.y - q.y;
    }
    m_PaintPoint = q;
    m_lastpoint = q;
    m_IsSelectedPaint = true;
    // Starts empty, so a stroke that paints nothing leaves nothing to copy or record.
    m_UpdateRect = platform::Rect(-1, -1, 0, 0);
    if (makeCloneBmp(m_ClonePoint, view)) {
        drawCloneBmp(view, m_ClonePoint, q);
        m_UpdateRect = m_CurrentRect;
    }
    clearPreviousCursor(view);
}

void CCloneTool::onMouseDrag(QUBDrawView& view, const ToolEvent& event,
                             const platform::Point& point)
{
    if (!isEnabled())
        return;
    const platform::Point q = pixelOf(point);
    clearPreviousCursor(view);
    if (m_IsSelectedPaint) {
        // Worked out from the new position because m_lastpoint still holds the old one here. Where
        // the source falls outside the photo nothing is painted, but the stroke goes on.
        const platform::Point source{m_ClonePoint.x - (m_PaintPoint.x - q.x),
                                     m_ClonePoint.y - (m_PaintPoint.y - q.y)};
        if (makeCloneBmp(source, view)) {
            drawCloneBmp(view, source, q);
            updatePaintRect(m_CurrentRect);
        }
    }
    if (hasSourceCopy() && optionHeld(event)) {
        m_firstmove = !m_firstmove;
        m_lastpoint = q;
        view.setCursorNamed(QStringLiteral("Clone"));
    } else {
        m_lastpoint = q;
    }
    clearPreviousCursor(view);
}

void CCloneTool::onLButtonUp(QUBDrawView& view, const ToolEvent&, const platform::Point&)
{
    if (!isEnabled())
        return;
    clearPreviousCursor(view);
    if (!m_IsSelectedPaint)
        return;
    // The pixels go into the photo before the action is recorded, and the rectangle is emptied
    // last because both steps need it.
    copyStrokeIntoPhoto(view);
    m_IsSelectedPaint = false;
    updateFromBitmap(view);
    m_UpdateRect = platform::Rect(0, 0, 0, 0);
    clearPreviousCursor(view);
}

void CCloneTool::onMouseMove(QUBDrawView& view, const ToolEvent& event,
                             const platform::Point& point)
{
    if (!isEnabled())
        return;
    clearPreviousCursor(view);
    // As it always was: a stroke whose button-up went missing ends here, unrecorded.
    m_IsSelectedPaint = false;
    if (!hasSourceCopy())
        return;
    m_lastpoint = pixelOf(point);
    clearPreviousCursor(view);
    if (optionHeld(event))
        view.setCursorNamed(QStringLiteral("Clone"));
}

// Steps by the number of key presses counted since the last release, so a held key speeds up: 50
// goes to 49, 47, then 44. The lower limit holds too: size 7 less 4 gives 3, which is raised to 5.
void CCloneTool::stepBrushSize(QUBDrawView& view, int sign)
{
    m_blIsBrushChanging = true;
    clearPreviousCursor(view);
    if (sign < 0) {
        m_nBrushSize -= m_nKeyCnt;
        if (m_nBrushSize <= kKeyMinimumSize - 1)
            m_nBrushSize = kKeyMinimumSize;
    } else {
        m_nBrushSize = std::min(m_nBrushSize + m_nKeyCnt, kMaximumSize);
    }
    clearPreviousCursor(view);
    m_panel.applyToolProperties(1, m_nBrushSize);
}

void CCloneTool::onKeyDown(QUBDrawView& view, const ToolEvent& event)
{
    // No size change during a stroke, so its patches share one brush.
    if (!isEnabled() || m_IsSelectedPaint)
        return;
    ++m_nKeyCnt;
    const auto code = platform::Keys::macKeyCode(event.key);
    if (!code)
        return;
    if (*code == platform::Keys::kLeftBracket)
        stepBrushSize(view, -1);
    else if (*code == platform::Keys::kRightBracket)
        stepBrushSize(view, 1);
    else if (*code == platform::Keys::k1)
        view.setCursorNamed(QStringLiteral("Clone"));
    else if (*code == platform::Keys::kU && m_nKeyCnt == 1)
        clearPreviousCursor(view);
}

void CCloneTool::onKeyUp(QUBDrawView& view, const ToolEvent& event)
{
    if (!isEnabled())
        return;
    const auto code = platform::Keys::macKeyCode(event.key);
    if (code == platform::Keys::k1)
        view.setCursorNamed(QStringLiteral("ARROW"));
    // Releasing any key ends the speed-up, even a key without a Mac code.
    m_nKeyCnt = 0;
    if (code == platform::Keys::kLeftBracket || code == platform::Keys::kRightBracket) {
        m_blIsBrushChanging = false;
        // Built once at release, not at each step; the next patch cut uses it.
        makeBrushAlpha(m_nBrushSize, m_nBrushSize);
    }
}

void CCloneTool::onSelect()
{
    CCloneTool_UIupdater().Update_UI_Tool_OnEnter();
}

void CCloneTool::onDeSelect()
{
    CCloneTool_UIupdater().Update_UI_Tool_OnLeave();
}

} // namespace enhancement
