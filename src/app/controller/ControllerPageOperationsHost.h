// The controller as the page operations of the open album ask it: its fields, the page windows,
// the gallery, the storyboard and the template panel.
#pragma once

#include "albumsetup/PageOperationsHost.h"

class QUBController;

class ControllerPageOperationsHost : public albumsetup::IPageOperationsHost {
public:
    explicit ControllerPageOperationsHost(QUBController& controller)
        : c(controller)
    {
    }

    CAlbumManager* album() const override;
    QString getPageExt() const override;
    int currentAlbIdx() const override;
    void setCurrentAlbIdx(int index) override;
    bool importPages() const override;
    void setImportPages(bool on) override;
    void setTemplateMode(bool on) override;
    bool importAlbum() const override;
    IPageDocument* currentDocument() const override;
    void gotoPage(int index) override;
    std::unique_ptr<QUBDocument> makePageFromFile(const QString& path) override;
    void redrawTopOfPage(IPageDocument& document, double height) override;
    void deletePageFromStoryboard(int index) override;
    void displayPageIndex(int pageNo) override;
    void insertStoryboardPage(const QString& pageFile, int index) override;
    void openPageThroughStoryboard(int index) override;
    void refreshStoryBoard() override;
    void refreshRedIndicatorsCtrl() override;
    void refreshRedIndicatorsCtrlForTemplate() override;

private:
    QUBController& c;
};
