// The render context the compositions hand the page objects in place of the page view: map mode
// 8, the page's DPI and the export flag, no selection, no zoom, nothing to redraw, no page window
// drawn into. Any thread.
#pragma once

#include "effects/PageServices.h"

namespace exportlib {

class ExportRenderView final : public IPageView {
public:
    static constexpr int kMapMode = 8;

    ExportRenderView(int dpi, bool exporting)
        : m_dpi(dpi)
        , m_exporting(exporting)
    {
    }

    int dpi() const { return m_dpi; }
    bool exporting() const { return m_exporting; }

    bool isActive() const override { return false; }
    bool isSelected(const CPaintObj*) const override { return false; }
    float zoomScale() const override { return 1.0f; }
    void setNeedsDisplayInRect(const platform::Rect&) override {}
    int selectionCount() const override { return 0; }
    int undoRedoForZoom() const override { return 0; }
    void setUndoRedoForZoom(int) override {}
    void pushLastActionNumbers(int) override {}
    void setLastEditAction(int, CPaintObj&) override {}
    void doLastAction() override {}
    std::optional<platform::Rect> getShapeRectToCoverCropArea(const CPaintObj&) override
    {
        return std::nullopt;
    }
    platform::Rect bounds() const override { return {}; }
    bool drawsOnScreen() const override { return false; }

private:
    int m_dpi;
    bool m_exporting;
};

} // namespace exportlib
