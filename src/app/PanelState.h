// Which floating panels the designer shows and in which form: kept by the controller, changed by
// the panels' own small/big switches and read by the arrangement of the windows.
#pragma once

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
