// The controller as the new-album creation and dialog ask it: the open album, the page made (the
// designer's current page while it is made), the storyboard, the settings and the profile, and
// the dialog's shortcuts.
#pragma once

#include "albumsetup/DlgAlbumPageController.h"
#include "albumsetup/NewAlbumCreation.h"

class QUBController;

class ControllerNewAlbumHost : public albumsetup::INewAlbumHost {
public:
    explicit ControllerNewAlbumHost(QUBController& controller)
        : m_controller(controller)
    {
    }

    CAlbumManager& takeAlbum(std::unique_ptr<CAlbumManager> album) override;
    CAlbumManager* album() const override;
    int currentAlbIdx() const override;
    bool makePageFile(const pageview::NewPageOpening& opening, int pageCnt) override;
    void showStoryboardPage(const QString& pageFile, int index) override;
    void switchOfDualPageMode() override;
    // The template lists' marks are not refreshed for a new album.
    void refreshRedIndicatorsCtrlForTemplate() override {}
    int rulerUnitMode() const override;
    void setRulerFromCenter(bool fromCenter) override;
    void recordLastProject(const CAlbumManager& album) override;
    void setLastAlbumDetails(const QString& albumName) override;
    void writeAppSettings() override;
    int getProfileInt(const QString& section, const QString& entry, int defaultVal) override;
    void writeProfileInt(const QString& section, const QString& entry, int value) override;
    QString getPageExt() const override;

    // The dialog's shortcuts and what follows a created album.
    albumsetup::AlbumPageDialogHost dialogHost();

private:
    // The gallery's bottom buttons and the information panel of a new album.
    void albumCreated();

    QUBController& m_controller;
};
