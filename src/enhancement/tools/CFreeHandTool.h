// The free hand: a drag draws an outline over the photo; at the release the outline is closed
// and its inside (even-odd rule) painted into the document's selection mask: white for a new
// selection or with Shift, black with Alt.
#pragma once

#include "enhancement/tools/CDrawTool.h"

#include <vector>

class QPainter;
class QUBMacCMBitmap;

namespace enhancement {

class IEnhancementSidebar;

class CFreeHandTool : public CDrawTool {
public:
    enum Mode : std::int32_t { kNew = 0, kAdd = 1, kSubtract = 2 };

    // The side panel shows when the tool is chosen.
    explicit CFreeHandTool(IEnhancementSidebar& sidebar);

    void onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                       const platform::Point& point) override;
    void onMouseDrag(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onLButtonUp(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onLButtonDblClk(QUBDrawView&, const ToolEvent&, const platform::Point&) override {}
    void onKeyDown(QUBDrawView& view, const ToolEvent& event) override;
    void onKeyUp(QUBDrawView& view, const ToolEvent& event) override;
    void onSelect() override;
    void onDeSelect() override;
    void drawOverlay(QPainter& painter, double zoom) const override;

    // The part of the view the outline's newest segment needs redrawn.
    void plotPoints(QUBDrawView& view) const;
    // Paints the closed outline into the mask (rows top first) in the mode's colour.
    void updateSelImage(QUBMacCMBitmap& mask) const;

    const std::vector<platform::Point>& points() const { return m_SelPts; }
    std::int32_t mode() const { return m_nMode; }
    // The on-screen outline's width in view coordinates: one default line at any zoom.
    static double outlineWidth(double zoom) { return 1.0 / zoom; }

private:
    QString cursorOfMode() const;

    IEnhancementSidebar& m_sidebar;
    std::vector<platform::Point> m_SelPts;
    platform::Point m_firstpt;
    std::int32_t m_nMode = kNew;
    // Between a press and its release: the outline is shown.
    bool m_tracking = false;
};

} // namespace enhancement
