// The page view of a page window (QUBDrawView) as the controller drives it: commands go to the
// view by name, questions are answered from the view, its window and the scroll view around it.
#pragma once

#include "app/DesignerParts.h"

#include <QPointer>

class QUBDrawView;

// Held by the page windows for as long as the view's window; every entry does nothing (and
// answers no) once the view is gone.
class QUBDrawViewAdapter : public IDesignerView {
public:
    explicit QUBDrawViewAdapter(QUBDrawView* view);

    QUBDrawView* drawView() const { return m_view; }

    bool performAction(const QString& action) override;
    bool validate(const QString& action) const override;

    QObject* viewObject() override;
    IPageDocument* qubDocument() override;
    std::vector<CPaintObj*> selection() const override;
    int objectCount() const override;
    int backgroundFillType() const override;
    UMTarget* getActionTarget() override;
    QWidget* pageWindow() override;

    void invalObj(CPaintObj* object) override;
    void onUpdatePhoto(const pageview::InfoPanelGeometry& geometry) override;
    void setRulersVisible(bool visible) override;
    void setAcceptsMouseMovedEvents(bool accept) override;
    void setWindowTitle(const QString& title) override;
    bool onOpenWithXOLEditor() override;
    std::vector<PhotoReplacement> replaceHandedOverPhotos(
        const std::vector<PhotoReplacement>& replacements) override;
    bool awaitsEditor() const override;
    bool onLassoMode() override;
    bool awaitsEnhancement() const override;
    std::optional<PhotoReplacement> replaceEnhancedPhoto(const QString& savedPath) override;

private:
    QPointer<QUBDrawView> m_view;
};
