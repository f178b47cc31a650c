// The windows of the designer's arrangement by their role. The panels register their windows
// here when they make them; a role without a window is simply left out of the arrangement.
#pragma once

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
