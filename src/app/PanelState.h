// Which floating panels the designer shows and in which form: kept by the controller, changed by
// the panels' own small/big switches and read by the arrangement of the windows.
#pragma once

#include <functional>

namespace app {

struct PanelState {
    bool m_bIsStoryboardVisible = true;
    bool m_bIsTemplateVisible = true;
    bool m_bIsGalleryVisible = true;
    bool m_bIsEffectsBoxVisible = false;
    bool m_bIsBigGalleryVisible = false;
    bool m_bIsBigTemplateVisible = false;
    // The template form in use: 1 the big one.
    int m_iTmpGallery = 0;
    // The gallery form in use: 1 the big one.
    int m_nViewMode = 0;
};

} // namespace app

struct DesignerWindows;
class IDesignerView;

namespace app {

// What the panel stand-ins ask of the controller.
struct PlaceholderHost {
    PanelState& panels;
    // The windows of the arrangement, where the stand-ins enter their own.
    DesignerWindows& windows;
    // Arranges the windows again after a switch of form.
    std::function<void()> rearrange;
    // The crop button: the current page view, and the controller's steps around crop mode
    // (leaving dual-page view, cancelling the size panel, locking the other panels while the
    // crop is edited, and the effects box's windows off and on).
    std::function<IDesignerView*()> currentView;
    std::function<void()> leaveDualPage;
    std::function<void()> cancelSizePanel;
    std::function<void()> lockPanelsForCrop;
    std::function<void(bool)> enableEffects;
};

} // namespace app
