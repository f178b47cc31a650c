// The window of one photo: the photo as loaded on the left, the corrected picture on the right,
// each with its own zoom, and a status bar with the picture's facts.
#pragma once

#include "editor/PicturePane.h"
#include "editor/QUBMac_Edtr_ImageView.h"
#include "editor/ShownPicture.h"
#include "editor/document/DocumentWindow.h"

#include <QPointer>

#include <functional>
#include <memory>

class QKeyEvent;
class QLabel;
class QUBMacCMBitmap;
class QWidget;

namespace editor {

class QUBMac_Edtr_Document;

class QUBMac_Edtr_DrawWindowCtrller final : public DocumentWindow {
public:
    // Side of the window: the photo as loaded, or the corrected picture.
    enum Side { Left, Right };

    // The window of the photo, titled with its path; the photo outlives it (its windows are its
    // own).
    explicit QUBMac_Edtr_DrawWindowCtrller(const QUBMac_Edtr_Document& photo);
    ~QUBMac_Edtr_DrawWindowCtrller() override;
    // The window of the photo, or null when it has none.
    static QUBMac_Edtr_DrawWindowCtrller* of(const QUBMac_Edtr_Document* photo);

    void setImageToDraw(std::shared_ptr<const QUBMacCMBitmap> image) override;
    QWidget* window() const override;
    void setDocumentEdited(bool edited) override;
    void close() override;
    // Asked when the user closes the window: answers whether it may close (performClose:).
    void setCloseRequest(std::function<bool()> request) { m_closeRequest = std::move(request); }
    bool requestClose() const { return !m_closeRequest || m_closeRequest(); }
    // The document's zoom commands act on the picture view's window-wide zoom.
    void DoZoomIn(double factor) override;
    void DoZoomOut(double factor) override;
    void DoZoomActualSize(double factor) override;
    void DoZoomFitToScreen(double factor) override;
    void DoZoomFitToScreenForSize(double width, double height) override;
    // The zoom field from the picture view's zoom (10 … 1600), the picture centred.
    void updateZoomScale() override;
    double frameWidthOutsidePicture() const override;
    double frameHeightOutsidePicture() const override;
    // centerImage: the picture view in the middle of its scroll view where it is smaller.
    void centerImage();
    QUBMac_Edtr_ImageView* graphicView() const { return m_imageView; }

    // windowDidBecomeMain: the first time the picture view fits the window and the status bar
    // is filled; every time the editor is told (the hook answers the preset popup's item for
    // this document and puts the editor's commands in step). Runs when the window is activated
    // and becomes the main window.
    using BecameMain = std::function<void(bool firstTime)>;
    void setBecameMainHook(BecameMain hook) { m_becameMain = std::move(hook); }
    void windowDidBecomeMain();
    bool shouldArrangeWindow() const { return bShouldArrangeWindow; }
    // The navigation keys of the window (keyDown:) and of the picture view.
    using Navigate = std::function<void(QUBMac_Edtr_ImageView::Command)>;
    void setNavigation(std::function<int()> photoCount, Navigate navigate);
    // The number shown in the zoom field.
    int zoomFieldPercent() const { return m_zoomFieldPercent; }

    // Per-side zoom (onZoomInLeftImage: …); the factor, 1.0 = 100 %.
    void zoomIn(Side side);
    void zoomOut(Side side);
    void actualSize(Side side);
    void fitToScreen(Side side);
    float zoomOf(Side side) const
    {
        return side == Left ? m_scaleZoomLeftImage : m_scaleZoomRightImage;
    }
    // The status bar's text.
    QString statusText() const;
    // setStatusBarVisible: shows a hidden status bar, hides a shown one.
    void toggleStatusBar() override;
    bool statusBarVisible() const;
    // The window's path (nsStr_FileName), also its title.
    QString fileName() const { return nsStr_FileName; }

    // Space-bar panning: while the space bar is held, a drag in a picture scrolls it.
    bool isPanning() const { return m_bIsSpaceBarPressed; }
    // The scroll area of a side (its picture's clip view).
    QWidget* scrollArea(Side side) const;

private:
    friend class DrawWindowEvents;
    void rescale(Side side);
    void setPanning(bool panning);
    void panTo(const QPoint& windowPosition);
    void startPan(QWidget* viewport, const QPoint& windowPosition);
    // keyDown:: Left and Right (with Ctrl: first and last); false for other keys.
    bool keyDown(const QKeyEvent& key);

    const QUBMac_Edtr_Document& m_photo;
    QPointer<QWidget> m_window;
    PicturePane* m_before = nullptr;
    PicturePane* m_after = nullptr;
    QLabel* m_status = nullptr;
    QUBMac_Edtr_ImageView* m_imageView = nullptr;
    BecameMain m_becameMain;
    Navigate m_navigate;
    std::function<int()> m_photoCount;
    bool bShouldArrangeWindow = true;
    int m_zoomFieldPercent = 100;
    // The photo as first shown (left) and the current picture (right and the picture view); one
    // shared picture while they are the same bitmap.
    std::shared_ptr<const ShownPicture> m_beforeImage;
    std::shared_ptr<const ShownPicture> m_afterImage;
    // The picture's bits per pixel and resolution as the document read them.
    int m_bpp = 0;
    int m_dpi = 0;
    // The path m_bpp and m_dpi were read for.
    QString m_factsPath;
    float m_scaleZoomLeftImage = 1.0f;
    float m_scaleZoomRightImage = 1.0f;
    QString nsStr_FileName;
    std::function<bool()> m_closeRequest;
    bool m_bIsSpaceBarPressed = false;
    // Where a pan drag began (window coordinates) and the scroll position then (startOrigin).
    QPoint startPt;
    QPoint startOrigin;
    QPointer<QWidget> m_panned;
};

} // namespace editor
