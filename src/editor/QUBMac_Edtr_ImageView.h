// The photo window's picture view: the corrected picture drawn at the window-wide zoom that the
// Zoom In, Zoom Out, Actual Size and Fit commands change, inside a scroll view, with panning by
// the space bar and the navigation keys.
#pragma once

#include "editor/ShownPicture.h"

#include "platform/Geometry.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;

namespace editor {

class QUBMac_Edtr_ImageView : public QWidget {
    Q_OBJECT
public:
    // What the keys of the view ask of the editor.
    enum class Command { First, Last, Previous, Next, ZoomIn };

    explicit QUBMac_Edtr_ImageView(QWidget* parent = nullptr);

    // The picture drawn (the document's active image, upright), shared with the window's sides.
    void setPicture(std::shared_ptr<const ShownPicture> picture);
    const ShownPicture* picture() const { return m_picture.get(); }

    // scaleFrameBy: the view's size becomes the picture's size times f.
    void scaleFrameBy(float f);
    // Below 1600 % the zoom is multiplied by f; nothing otherwise.
    void DoZoomIn(float f);
    // Above 10 % the zoom is divided by f; nothing otherwise.
    void DoZoomOut(float f);
    void DoZoomActualSize(float f);
    // The zoom that fits the picture into the scroll view's content (with PersistRatio).
    void DoZoomFitToScreen(float f);
    void DoZoomFitToScreenForSize(platform::Size size);
    float getZoomRatio() const { return m_scaleZoom; }
    bool isPanning() const { return bIsSpaceBarPressed; }

    // How the keys reach the editor: the number of listed photos (navigation keys count only
    // with more than one) and the command to run.
    void setCommandHandler(std::function<int()> photoCount, std::function<void(Command)> run);

    // The scroll view the view lies in (through its container), or null.
    QScrollArea* scrollView() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setPanMode(bool panning);

    std::shared_ptr<const ShownPicture> m_picture;
    float m_scaleZoom = 1.0f;
    // Where a pan drag began (window coordinates) and the scroll position then.
    QPoint startPt;
    QPoint startOrigin;
    bool bIsSpaceBarPressed = false;
    std::function<int()> m_photoCount;
    std::function<void(Command)> m_run;
};

} // namespace editor
