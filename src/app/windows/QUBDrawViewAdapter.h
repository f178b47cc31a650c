// The page view of a page window (QUBDrawView) as the controller drives it: every entry of
// IDesignerView reaches the real view, its window and the scroll view around it.
#pragma once

#include "app/DesignerParts.h"

#include <QPointer>

class QUBDrawView;

// Held by the page windows for as long as the view's window; every entry does nothing once the
// view is gone.
class QUBDrawViewAdapter : public IDesignerView {
public:
    explicit QUBDrawViewAdapter(QUBDrawView* view);

    QUBDrawView* drawView() const { return m_view; }

    QObject* viewObject() override;
    IPageDocument* qubDocument() override;
    std::vector<CPaintObj*> selection() const override;
    int objectCount() const override;
    int backgroundFillType() const override;
    UMTarget* getActionTarget() override;

    void onEditUndo() override;
    void onEditRedo() override;
    void onDrawRect() override;
    void onDrawRoundRect() override;
    void onDrawEllipse() override;
    void onDrawLine() override;
    void alignObjects(int kind, bool isUpdate) override;
    void onAlignVerticalCenter() override;
    void onAlignHorizontalCenter() override;
    void onEditSelectAll() override;
    // The view's own command of that name ("onEditCopy:", "onEditDelete:", ...).
    void sendAction(const QString& selector) override;
    void onUpdate(int hint) override;
    void setNeedsDisplay() override;
    void invalObj(CPaintObj* object) override;
    void updateRulers() override;
    void setRulersVisible(bool visible) override;
    void doZoomIn() override;
    void doZoomOut() override;
    void doZoomFitToScreen() override;
    void onOpenWithXOLEditor() override;
    void setAcceptsMouseMovedEvents(bool accept) override;
    void setWindowTitle(const QString& title) override;

    bool onUpdateLassoMode() const override;
    bool onUpdateCrop() const override;
    bool onUpdateEditDelete() const override;
    bool onUpdateEditCopy() const override;
    bool onUpdateEditPaste() const override;
    bool onUpdateEditCut() const override;
    bool onUpdateEditSelectAll() const override;
    bool onUpdateCurCursorPos() const override;

    void doZoomActualSize() override;
    void updateFrame() override;
    void printPage() override;
    void onPrepareSlides() override;
    void processCommand(int command) override;
    void onUpdatePhoto(const InfoPanelGeometry& geometry) override;
    void onExportImage() override;
    void onEmailImage() override;
    QWidget* pageWindow() override;

private:
    QPointer<QUBDrawView> m_view;
};
