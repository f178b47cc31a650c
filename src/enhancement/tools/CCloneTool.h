// The clone stamp (tool 0): Alt-click picks a source point, a stroke then copies soft round
// patches of the photo as it was before the stroke from around the source onto the places under
// the mouse, into the document's display image; at mouse-up the stroke's rectangle goes into the
// photo and one undo action records it. The [ and ] keys change the brush size.
#pragma once

#include "enhancement/tools/CDrawTool.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/Geometry.h"

#include <QPainter>

#include <cstdint>
#include <memory>

namespace enhancement {

class ITouchUpPanel;

class CCloneTool : public CDrawTool {
public:
    // The brush sizes the keys keep to, and the panel's.
    static constexpr int kKeyMinimumSize = 5;
    static constexpr int kMaximumSize = 1000;

    // The touch-up panel hears of the brush sizes the keys set.
    explicit CCloneTool(ITouchUpPanel& panel);
    ~CCloneTool() override;

    // Back to "no source copy": the source must be picked again.
    void initTool() override;
    // The bitmap strokes change (not owned) and a copy of it as the source copy.
    void setImage(QUBMacCMBitmap* bitmap);
    // The source copy becomes a copy of the bitmap.
    void setFromBmp(const QUBMacCMBitmap& bitmap);
    void makeBrushAlpha(int width, int height);
    // Cuts the patch around the source point; true when there is one.
    bool makeCloneBmp(const platform::Point& point, QUBDrawView& view);
    // Places the patch cut at point1 for the target point2.
    void drawCloneBmp(QUBDrawView& view, const platform::Point& point1,
                      const platform::Point& point2);
    // Paints the patch's part from (startX, startY) into the rectangle of the display image.
    void updateToBitmap(QUBDrawView& view, const platform::Rect& rect, int startX, int startY);
    void updatePaintRect(const platform::Rect& rect);
    // Records the finished stroke as one undo action.
    void updateFromBitmap(QUBDrawView& view);
    // The brush outline at the point and the source marker, drawn by the view in photo pixels.
    void drawCursor(QUBDrawView& view, QPainter& painter, const platform::Point& point) const;
    void drawPlus(QUBDrawView& view, QPainter& painter, const platform::Point& point) const;
    // Marks the outline's and the marker's areas for redrawing.
    void clearPreviousCursor(QUBDrawView& view) const;
    // What the view draws of the tool in touch-up mode: the outline while no stroke is painted,
    // the marker at the current source point while one is.
    void drawTouchUpOverlay(QUBDrawView& view, QPainter& painter) const;

    void onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                       const platform::Point& point) override;
    void onMouseDrag(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onLButtonUp(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onMouseMove(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onKeyDown(QUBDrawView& view, const ToolEvent& event) override;
    void onKeyUp(QUBDrawView& view, const ToolEvent& event) override;
    // A cancel leaves the clone stamp active; only its outline and marker go.
    void onCancel(QUBDrawView& view) override { clearPreviousCursor(view); }
    void onSelect() override;
    void onDeSelect() override;

    // The current source point while painting.
    platform::Point currentSource() const;
    bool hasSourceCopy() const { return MainImgFrom && !MainImgFrom->isNull(); }
    const QUBMacCMBitmap* sourceCopy() const { return MainImgFrom.get(); }
    const QUBMacCMBitmap* brush() const { return BrushAlpha.get(); }
    const QUBMacCMBitmap* patch() const { return CloneImg.get(); }

    std::int32_t m_nKeyCnt = 0;
    float m_nSoftness = 50.0f;
    std::int32_t m_nOpacity = 100;
    platform::Point m_ClonePoint{0, 0};
    platform::Point m_lastpoint{-1, -1};
    platform::Point m_PaintPoint{0, 0};
    bool m_blAlign = true;
    bool m_IsSelectedClone = false;
    bool m_IsSelectedPaint = false;
    bool m_firstmove = true;
    bool m_blAlignFirst = false;
    bool m_blIsBrushChanging = false;
    std::int32_t m_nType = 1;
    platform::Rect m_UpdateRect{-1, -1, 0, 0};
    platform::Rect m_CurrentRect;
    std::int32_t m_nBrushSize = 50;

private:
    // A size key: the size steps by the counter and the panel hears of it.
    void stepBrushSize(QUBDrawView& view, int sign);
    // The stroke's rectangle of the display image goes into the bitmap strokes change.
    void copyStrokeIntoPhoto(QUBDrawView& view);

    ITouchUpPanel& m_panel;
    std::unique_ptr<QUBMacCMBitmap> MainImgFrom;
    QUBMacCMBitmap* MainImgTo = nullptr;
    std::unique_ptr<QUBMacCMBitmap> CloneImg;
    std::unique_ptr<QUBMacCMBitmap> BrushAlpha;
};

} // namespace enhancement
