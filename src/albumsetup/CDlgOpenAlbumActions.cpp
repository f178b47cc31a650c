// The dialog's buttons: OK (opening the project or importing its pages), Cancel, delete, the
// import mode's check boxes, and what closing the window restores.
#include "albumsetup/CDlgOpenAlbum.h"

#include "gallery/categories/CuFolderListBox.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "platform/Alert.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTableView>

namespace oa = albumsetup::openalbum;

void CDlgOpenAlbum::openAlbum()
{
    const QString folder = categoryFolder();
    const QString name = selectedName();
    const QString albumFile = name.isEmpty() ? QString() : oa::albumFilePath(folder, name);
    if (m_ctrl && m_ctrl->getSelectedItemCount() == 0)
        selectThumbnail(0);
    if (albumFile.isEmpty() || !QFileInfo(albumFile).isReadable())
        return;
    std::unique_ptr<CAlbumManager> album = QUBUnarchiver().unarchiveAlbum(
        QFile::encodeName(albumFile).constData());
    if (!album)
        return;
    album->setProjPath(folder);
    album->setProjName(name);
    // Opening is where the album file learns of page files that are gone.
    album->validatePageFileList();
    QStringList favourites;
    for (int i = album->getNoFavPhotosInAlbum() - 1; i >= 0; --i)
        favourites << album->getAtOfFavFileName(i);
    m_host.takeAlbum(std::move(album));
    const QStringList pages = selectedPageFiles();
    for (int i = 0, opened = 0; i < nListCount && opened < pages.size(); ++i) {
        if (m_ctrl->isItemSelected(i))
            m_host.openPageFile(i, pages.at(opened++));
    }
    m_host.fillStoryBoard();
    for (const QString& favourite : favourites)
        m_host.showFavourite(favourite);
    m_host.setImportAlbumFlag(false);
    m_host.albumOpened();
}

void CDlgOpenAlbum::onDlgopenlbmBtnOk()
{
    // Without a chosen project there is nothing to open or import (OK is disabled; a double click
    // on an emptied thumbnail box comes here too).
    if (selectedRow() < 0)
        return;
    m_host.setTemplateMode(false);
    m_blIsOkBtnClk = true;
    if (m_host.importPagesMode()) {
        if (albumsetup::IAlbumPageOperations* operations = m_host.pageOperations()) {
            // Pages the import opens or writes load as ordinary pages; the flag is raised again
            // only around each rearrangement. The used-photo marking imports nothing.
            if (!operations->choices().usedPhotoIndicator)
                m_host.setImportPagesMode(false);
            operations->importPages(selectedPageFiles(), selectedAlbumFiles());
        }
    } else {
        openAlbum();
    }
    restoreGalleryKind();
    // The choice is stored before the settings file is written, so that a designer that ends
    // without quitting still offers it next time.
    m_host.setPreference(QStringLiteral("Last Album Name"), selectedName());
    m_host.setPreference(QStringLiteral("Last Album Drawer"), m_CategoryList->selectedItemIndex());
    m_host.finishOk(!m_host.importAlbumFlag());
    if (!m_host.hasCurrentPage())
        platform::Alert::error(QStringLiteral("IDS_FILEPATHNOTFOUND")).run();
    accept();
}

void CDlgOpenAlbum::onDlgopenlbmBtnCancel()
{
    reject();
}

void CDlgOpenAlbum::onDoubleClicked()
{
    // A double-clicked page thumbnail acts like OK.
    if (isVisible())
        onDlgopenlbmBtnOk();
}

void CDlgOpenAlbum::onDlgopenlbmBtnDelete()
{
    if (m_importMode)
        return;
    const int row = selectedRow();
    if (row < 0)
        return;
    // A question, titled with what it asks.
    if (platform::Alert::question(QStringLiteral("Delete Album"),
                                  QStringLiteral("IDS_DELETE_ALBUM_MSG"))
            .run()
        != platform::Alert::DefaultReturn)
        return;
    const bool removed = m_ptrCatInfo && oa::deleteProject(m_ptrCatInfo->folder, selectedName());
    onSelchangeLstAlbumFolder();
    if (!removed)
        return;
    selectRow(row >= m_AlbumList.size() ? 0 : row);
    onSelchangeLstAlbum();
}

void CDlgOpenAlbum::leaveUsedPhotoMode()
{
    if (btnUsedPhotoIndicator->isChecked() && m_ctrl) {
        m_ctrl->deSelectAll();
        selectThumbnail(0);
    }
    btnUsedPhotoIndicator->setChecked(false);
    m_host.setImportAlbumFlag(false);
    if (albumsetup::IAlbumPageOperations* operations = m_host.pageOperations())
        operations->choices() = {btnInsert->isChecked(), btnWithPhoto->isChecked(), false};
}

void CDlgOpenAlbum::setUsedPhotoMode(bool on)
{
    btnInsert->setChecked(false);
    btnWithPhoto->setChecked(false);
    m_host.setImportAlbumFlag(on);
    if (!m_ctrl)
        return;
    if (on) {
        m_ctrl->selectAllCells();
    } else {
        m_ctrl->deSelectAll();
        selectThumbnail(0);
    }
}

void CDlgOpenAlbum::onBnClickedDlgopenlbmChkCurrentpage()
{
    leaveUsedPhotoMode();
}

void CDlgOpenAlbum::onBnClickedDlgopenlbmChkWithphoto()
{
    leaveUsedPhotoMode();
}

void CDlgOpenAlbum::onBnClickedDlgopenlbmChkIndicateusedphotos()
{
    setUsedPhotoMode(btnUsedPhotoIndicator->isChecked());
    if (albumsetup::IAlbumPageOperations* operations = m_host.pageOperations())
        operations->choices() = {false, false, btnUsedPhotoIndicator->isChecked()};
}

void CDlgOpenAlbum::restoreGalleryKind()
{
    const QVariant last = m_host.preference(QStringLiteral("Last Library"));
    if (!last.isValid())
        return;
    switch (last.toInt()) {
    case 1: m_host.setThumbOpenMode(3); break;
    case 2: m_host.setThumbOpenMode(4); break;
    case 3: m_host.setThumbOpenMode(8); break;
    case 4: m_host.setThumbOpenMode(7); break;
    case 6: m_host.setThumbOpenMode(2); break;
    default: break;
    }
}

void CDlgOpenAlbum::windowWillClose()
{
    if (m_closing)
        return;
    m_closing = true;
    restoreGalleryKind();
    unregisterForNotifications();
    m_host.setImportPagesMode(false);
}

void CDlgOpenAlbum::done(int result)
{
    windowWillClose();
    QDialog::done(result);
}
