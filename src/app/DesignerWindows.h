// The windows of the designer's arrangement by their role. The panels register their windows
// here when they make them; a role without a window is simply left out of the arrangement.
#pragma once

#include "platform/Geometry.h"

#include <QPointer>
#include <QWidget>

struct DesignerWindows {
    // B: the backdrop behind everything; its frame is the reference area of the layout.
    QPointer<QWidget> backdrop;
    // The dual backdrop: stands in for a missing page of the dual-page pair.
    QPointer<QWidget> dualBackdrop;
    // TB, SB, G, BG, T, BT, EB.
    QPointer<QWidget> toolbar;
    QPointer<QWidget> storyboard;
    QPointer<QWidget> gallery;
    QPointer<QWidget> bigGallery;
    QPointer<QWidget> templates;
    QPointer<QWidget> bigTemplate;
    QPointer<QWidget> effectsBox;
};

namespace app {

// What the arrangement remembers: the panels full-screen mode hid, the frames it kept, the
// storyboard's first width and the pages of the dual-page pair.
struct WindowArrangement {
    bool tm_bIsStoryboardVisible = false;
    bool tm_bIsTemplateVisible = false;
    bool tm_bIsGalleryVisible = false;
    bool tm_bIsBigGalleryVisible = false;
    bool tm_bIsBigTemplateVisible = false;
    platform::Rect m_rcToolbarRect;
    platform::Rect m_rcStoryboardRect;
    platform::Rect m_rcGalleryRect;
    float m_tempStoryBoardWidth = 0.0f;
    int m_nDualLeftIndex = 0;
    int m_nDualRightIndex = 0;
};

} // namespace app
