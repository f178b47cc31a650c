// The enlarged template window, shown by the template panel in place of its small window: the
// same template commands over a larger list of its own (a QUBTemplateController in its big form),
// with the small panel's page position. It starts on the supplied templates and takes the small
// panel's collection, category and chosen template each time it is shown. GUI thread only.
#pragma once

#include "gallery/TemplateServices.h"

#include <memory>

class QUBTemplateController;

class QUBBigTemplateController : public IBigTemplate {
public:
    // The window (a frameless tool window the designer makes) for the small panel, which must
    // outlive it; the host and name dialog are the small panel's (null ones get null objects).
    QUBBigTemplateController(std::shared_ptr<ITemplateHost> host, std::unique_ptr<QWidget> window,
                             std::unique_ptr<ITemplateNameDialog> nameDialog,
                             QUBTemplateController& smallPanel);
    ~QUBBigTemplateController() override;
    QUBBigTemplateController(const QUBBigTemplateController&) = delete;
    QUBBigTemplateController& operator=(const QUBBigTemplateController&) = delete;

    // The window's list, pop-up, menus, buttons and commands.
    QUBTemplateController& templates() const { return *m_view; }
    // Start-up: the folders made, the templates shown whatever collection was used last.
    void initializeDialog();

    // ---- IBigTemplate ----
    QWidget* window() override;
    void setMode(int mode) override;
    int mode() const override;
    void setFileName(const QString& path) override;
    QString fileName() const override;
    void fillFolderData() override;
    bool hasSelectedItem() const override;
    int firstSelectedItem() const override;
    void selectItem(int index) override;
    int itemCount() const override;
    void perform(const QString& action) override;
    void updateCommandButtons() override;
    void setFlipButtonEnabled(bool enabled) override;
    void enableControls(bool enabled) override;
    void documentClosed() override;
    void setItemGreyBorder(int index) override;
    bool isDragSource(const QObject* source) const override;

private:
    std::unique_ptr<QUBTemplateController> m_view;
};
