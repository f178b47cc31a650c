// The controller as the album settings dialog asks it: the open album, the flags the page
// documents read while the album is rebuilt, the page windows, the storyboard and the new pages
// made as the album creation makes them.
#pragma once

#include "app/controller/ControllerNewAlbumHost.h"
#include "app/windows/DesignerAlbumDialogs.h"

class QUBController;

class ControllerAlbumSettingsHost : public app::DesignerAlbumSettingsHost {
public:
    explicit ControllerAlbumSettingsHost(QUBController& controller)
        : m_controller(controller)
        , m_pages(controller)
    {
    }

    CAlbumManager* album() const override;
    void setModifyPageInfo(bool on) override;
    void setChangePagePropertiesIsRunning(bool on) override;
    void setCurrentAlbIdx(int index) override;
    void setIsNew(bool isNew) override;
    void closePageDocuments(int count) override;
    // At the controller's current page, new to the album as the controller says.
    bool makePageFile(int pageCnt) override;
    bool relayPage(int index) override;
    void clearStoryboardPages() override;
    void showStoryboardPage(const QString& pageFile, int index) override
    {
        m_pages.showStoryboardPage(pageFile, index);
    }
    void openPage(int index) override;
    void refreshStoryBoard() override;
    QString getPageExt() const override { return m_pages.getPageExt(); }

private:
    QUBController& m_controller;
    // New pages and storyboard thumbnails as the album creation makes them.
    ControllerNewAlbumHost m_pages;
};
