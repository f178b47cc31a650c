// New album and closing the album: the two prompts, moving a new album out of the per-user folder
// of new albums, and the panels' reset afterwards.
#include "app/controller/QUBController.h"

#include "app/AppLog.h"
#include "app/DesignerModes.h"
#include "app/controller/CAlbumSaveAs.h"

#include "effects/AppServices.h"
#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

constexpr int kChangeDone = 0;
constexpr int kChangeCleared = 2;

} // namespace

// Before a new or another album: out of full screen only, the open album closed (the user may
// refuse), the storyboard emptied. False when the current album stays.
bool QUBController::leaveAlbumForAnother()
{
    if (m_bFullScreenMode)
        return false;
    m_blIsTemplateMode = false;
    if (m_ptrAlbumData) {
        closeAlbum();
        if (!m_blShouldClosealbum)
            return false;
    }
    m_parts.storyboard->clearPages();
    return true;
}

void QUBController::newDocument()
{
    if (!leaveAlbumForAnother())
        return;
    IAlbumDialogs& dialogs = *m_parts.dialogs;
    if (dialogs.hasNewAlbumDialog()) {
        bPageInfoChange = false;
        if (dialogs.runNewAlbumDialog() == 1) {
            openPage(0);
            m_parts.storyboard->deselectAll();
            m_parts.storyboard->selectPage(0);
        }
    }
    m_parts.storyboard->setFavouritesBorder(false);
}

void QUBController::resetGalleryContentButton()
{
    IGalleryPanel& gallery = *m_parts.gallery;
    if (!(gallery.categoryThumbModeIsOne()
          && gallery.buttonState(QStringLiteral("btmParentButtonPhoto")) != 0))
        gallery.pressButton(QStringLiteral("btmParentButtonPhoto"));
}

void QUBController::closeAllDocuments()
{
    bool all = true;
    for (IPageDocument* document : m_parts.pageWindows->documents()) {
        if (m_ptrAlbumData) {
            const int index = m_ptrAlbumData->getIndex(document);
            if (index >= 0)
                m_ptrAlbumData->removeDocument(index);
        }
        m_parts.pageWindows->closeDocument(document);
    }
    all = m_parts.pageWindows->documents().empty();
    documentControllerDidCloseAll(all);
}

void QUBController::applyDefaultColours()
{
    defaultColorSettingForBG();
    defaultColorSetting();
    defaultColorSettingForShadow();
    defaultColorSettingForShapeFill();
    defaultColorSettingForTextFill();
}

void QUBController::closeTailA()
{
    forgetUntitledCopy();
    m_parts.toolbar->leaveObject();
    m_parts.toolbar->deselect();
    m_ptrAlbumData.reset();
    resetGalleryContentButton();
    showBackdrop();
    keepTheKeyboard();
    m_parts.storyboard->clearPages();
    m_parts.storyboard->clearFavourites();
    applyDefaultColours();
    emit albumClosed();
}

void QUBController::closeTailB()
{
    forgetUntitledCopy();
    const QString pageNo = platform::Strings::localizedFormat(
        QStringLiteral("IDS_PAGENO"), {QStringLiteral("0"), QStringLiteral("0")});
    m_parts.gallery->setPageDisplay(QStringLiteral("      "), pageNo);
    resetGalleryContentButton();
    m_parts.toolbar->deselect();
    applyDefaultColours();
    m_parts.storyboard->setFavouritesBorder(false);
    showBackdrop();
    keepTheKeyboard();
    emit albumClosed();
}

void QUBController::keepTheKeyboard()
{
    // The page window that had the keyboard is gone, and the backdrop that carries the menu does
    // not take it: a panel does, so that the menu's keys (Ctrl+O, Ctrl+N) work without a click.
    if (const QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return;
    for (QWidget* window : {m_windows.toolbar.data(), m_windows.storyboard.data(),
                            m_windows.gallery.data(), m_windows.templates.data()}) {
        if (window && window->isVisible()
            && !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
            window->activateWindow();
            return;
        }
    }
}

bool QUBController::saveNewAlbumAs(const QString& chosen)
{
    return moveAlbumTo(chosen);
}

QString QUBController::runNewAlbumSavePanel()
{
    const QString start = getProfileString(QStringLiteral("Preferences"),
                                           QStringLiteral("Album Path"),
                                           platform::Places::path(platform::Place::Projects));
    return m_informationParts.savePanel->runModal(start);
}

void QUBController::removeNewAlbumFiles()
{
    // Only the album's own page folder goes, never a folder that holds anything else.
    CAlbumSaveAs::removeAlbum(m_ptrAlbumData->get_LBM_FilePath());
}

void QUBController::forgetUntitledCopy()
{
    if (!m_untitledAlbumFile.isEmpty())
        qCWarning(lcApp) << "The album closed before it was written after Save As; its untitled"
                         << "copy stays at" << m_untitledAlbumFile;
    m_untitledAlbumFile.clear();
}

bool QUBController::saveElsewhereAfterFailedSave()
{
    using platform::Alert;
    const int answer = Alert::question(QStringLiteral("IDS_TITLE_ALBUM_NOT_SAVED"),
                                       QStringLiteral("IDS_SAVE_FAILED_SAVEAS"))
                           .withButtons(QStringLiteral("Save As..."), QStringLiteral("Cancel"))
                           .run();
    if (answer != Alert::DefaultReturn)
        return false;
    // Save As saves every page in the new place; a page it could not write is still edited.
    return onAlbumSaveAs() && !isAlbumSaveRequired();
}

void QUBController::refuseAlbumClose()
{
    m_blShouldClosealbum = false;
    // The refusal answers the caller of this close only; a page window closed later must not
    // stay shut for good because an earlier question got a "No".
    QTimer::singleShot(0, this, [this] { m_blShouldClosealbum = true; });
}

void QUBController::closeAlbum()
{
    if (m_bFullScreenMode)
        return;
    m_parts.toolbar->clearViewModeSelection();
    IPageDocument* document = getActiveDoc();
    if (!document)
        return;
    const app::EditMode mode = app::editModeOf(document);
    if (mode == app::EditMode::Crop)
        return;
    if (mode == app::EditMode::Lasso) {
        refuseAlbumClose();
        m_AppInfo->setLastSelInfo(QStringLiteral("Last Album Page"), m_nCurrentAlbIdx);
        return;
    }
    using platform::Alert;
    const int answer = Alert::question(QStringLiteral("IDS_TITLE_CLOSE_ALBUM"),
                                       QStringLiteral("IDS_PROMPTMSG"))
                           .run();
    if (answer != Alert::DefaultReturn) {
        refuseAlbumClose();
        return;
    }
    m_strDescription.clear();
    m_AppInfo->setLastSelInfo(QStringLiteral("Last Album Page"), m_nCurrentAlbIdx);
    m_blShouldClosealbum = true;
    if (!m_ptrAlbumData) {
        closeAllDocuments();
        closeTailA();
        return;
    }
    const bool newAlbum = CAlbumSaveAs::isNeverSaved(*m_ptrAlbumData);

    if (!isAlbumSaveRequired() && !newAlbum) {
        closeAllDocuments();
        const QString pageNo = platform::Strings::localizedFormat(
            QStringLiteral("IDS_PAGENO"), {QStringLiteral("0"), QStringLiteral("0")});
        m_parts.gallery->setPageDisplay(QStringLiteral("0 / 0"), pageNo);
        g_ImportAlbumList.clear();
        m_parts.storyboard->setFavouritesBorder(false);
        closeTailA();
        return;
    }

    // A new album is asked about as a whole: it was never saved, edited or not, and "Don't Save"
    // takes it away.
    const int choice = Alert::question(newAlbum ? QStringLiteral("IDS_TITLE_ALBUM_NOT_SAVED")
                                                : QStringLiteral("IDS_TITLE_UNSAVED_CHANGES"),
                                       newAlbum ? QStringLiteral("IDS_SAVE_NEW_ALBUM")
                                                : QStringLiteral("IDS_SAVE_EXALBUM"))
                           .withButtons(QStringLiteral("Save"), QStringLiteral("Don't Save"),
                                        QStringLiteral("Cancel"))
                           .run();
    if (choice == Alert::OtherReturn) {
        setModifiedFlagOfAlbum(kChangeDone);
        refuseAlbumClose();
        m_AppInfo->setLastSelInfo(QStringLiteral("Last Album Page"), m_nCurrentAlbIdx);
        m_parts.toolbar->leaveObject();
        m_parts.toolbar->deselect();
        return;
    }
    if (choice == Alert::DefaultReturn) {
        if (newAlbum) {
            // Cancel (a null answer) saves the album where it lies; an answer without a file
            // name ends the close.
            const QString chosen = runNewAlbumSavePanel();
            if (!chosen.isNull()) {
                if (chosen.isEmpty())
                    return;
                if (!saveNewAlbumAs(chosen))
                    qCWarning(lcApp) << "Could not move the new album to" << chosen;
            }
        }
        // The page's own save: the panel above was the only question. A save that fails keeps
        // the album open with its changes, unless Save As puts it somewhere else.
        if (!m_parts.toolbar->onSaveBtnClk() && !saveElsewhereAfterFailedSave()) {
            refuseAlbumClose();
            m_AppInfo->setLastSelInfo(QStringLiteral("Last Album Page"), m_nCurrentAlbIdx);
            return;
        }
        closeAllDocuments();
        m_parts.storyboard->clearPages();
        m_parts.storyboard->clearFavourites();
        m_parts.storyboard->setFavouritesBorder(false);
        m_blShouldClosealbum = true;
        m_parts.toolbar->leaveObject();
        m_ptrAlbumData.reset();
        g_ImportAlbumList.clear();
        closeTailB();
        return;
    }
    if (newAlbum)
        removeNewAlbumFiles();
    setModifiedFlagOfAlbum(kChangeCleared);
    closeAllDocuments();
    m_blShouldClosealbum = true;
    m_parts.toolbar->leaveObject();
    m_ptrAlbumData.reset();
    closeTailB();
    g_ImportAlbumList.clear();
    m_parts.storyboard->clearPages();
    m_parts.storyboard->clearFavourites();
}
