// The selected project as the dialog shows it: its information texts and its page thumbnails.
#include "albumsetup/CDlgOpenAlbum.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace oa = albumsetup::openalbum;

// Runs from the selected row to the album file, reads the album, and then fills the texts and the
// thumbnails from that one object. Each early return empties both, so the two never show different
// projects.
void CDlgOpenAlbum::populateInformation()
{
    // What is shown is always the chosen project's: with none chosen (another category, a
    // project deleted) or none readable, the panel and the page thumbnails are empty.
    const auto showNothing = [this] {
        // A default-made set of texts is all empty strings, which blanks every label.
        showInformation({});
        populateThumbnails(nullptr);
    };
    if (selectedRow() < 0)
        return showNothing();
    const QString folder = categoryFolder();
    const QString name = selectedName();
    const QString albumFile = oa::albumFilePath(folder, name);
    // The size is measured on disk, from the page folder's files, and not taken from the album.
    const QString size = oa::sizeText(oa::pageFolderBytes(oa::pageFolderPath(folder, name)));
    if (!QFileInfo(albumFile).isReadable())
        return showNothing();
    std::unique_ptr<CAlbumManager> album = QUBUnarchiver().unarchiveAlbum(
        QFile::encodeName(albumFile).constData());
    if (!album)
        return showNothing();
    album->setProjPath(folder);
    album->setProjName(name);
    // Only looking: pages whose files are gone are dropped here, and the album file is left as
    // it is until the project is opened.
    album->dropMissingPageFiles();
    showInformation(oa::projectInformation(*album, folder, name, size));
    // The album belongs to this function and ends with it. The thumbnail control is handed only
    // page paths and a dictionary of plain values, not the album itself.
    populateThumbnails(album.get());
}

void CDlgOpenAlbum::showInformation(const oa::ProjectInformation& info)
{
    txtName->setText(info.name);
    txtFileSize->setText(info.fileSize);
    txtPath->setText(info.path);
    txtPages->setText(info.pages);
    txtPhotos->setText(info.photos);
    txtDPI->setText(info.dpi);
    txtPageSize->setText(info.pageSize);
    otlTxtAlbumType->setText(info.albumType);
    otlTxtBW->setText(info.bindingWidth);
    otlTxtSW->setText(info.spineWidth);
    otlTxtCPHeight->setText(info.coverPrintHeight);
    otlTxtCPWidth->setText(info.coverPrintWidth);
    otlTxtLeftRight->setText(info.leftRight);
    otlTxtTopBottom->setText(info.topBottom);
}

oa::ProjectInformation CDlgOpenAlbum::shownInformation() const
{
    // The values are matched to the structure's fields by position. All are strings, so a swapped
    // pair would still compile and merely show up as wrong texts; keep the order of
    // ProjectInformation.
    return {txtName->text(),         txtFileSize->text(),     txtPath->text(),
            txtPages->text(),        txtPhotos->text(),       txtDPI->text(),
            txtPageSize->text(),     otlTxtAlbumType->text(), otlTxtBW->text(),
            otlTxtSW->text(),        otlTxtCPHeight->text(),  otlTxtCPWidth->text(),
            otlTxtLeftRight->text(), otlTxtTopBottom->text()};
}

void CDlgOpenAlbum::populateThumbnails(const CAlbumManager* album)
{
    if (!m_ctrl)
        return;
    // The old cells and their count go before the null check, so that a null album leaves an empty
    // box.
    m_ctrl->clear();
    nListCount = 0;
    if (!album)
        return;
    m_ctrl->setAlbDict(oa::albumDictionary(*album));
    m_ctrl->setOpenAlbum(true);
    const QString extension = m_host.pageExtension();
    for (int i = 0; i < album->getNoOfAlbumPages(); ++i) {
        const QString page = album->getPagePath(i, extension);
        // A page without a path or without a file on disk gets no thumbnail; the others keep their
        // own page index i.
        if (page.isEmpty() || !QFileInfo(page).isFile())
            continue;
        m_ctrl->addFromDir(page, i, true, false, 0);
        // Only the first page's file is recorded as the recent project. When that page is skipped,
        // the earlier entry stays.
        if (i == 0)
            m_host.setRecentProjectFile(page);
    }
    // Asked of the control, not of the album, because the loop may have skipped pages. This count
    // bounds the loops over cells in selectedPageFiles and openAlbum, so it must be renewed
    // whenever the box is refilled.
    nListCount = m_ctrl->getTotalCount();
    // A filled box starts with its first page selected.
    if (nListCount > 0 && !m_ctrl->isItemSelected(0))
        m_ctrl->selectItem(0, 0, true);
}

// Files come in rising index order, one for each selected cell. openAlbum relies on this when it
// walks the cells again: with cells 0 and 2 selected, cell 2 takes the second file.
QStringList CDlgOpenAlbum::selectedPageFiles() const
{
    QStringList files;
    if (!m_ctrl)
        return files;
    for (int i = 0; i < nListCount; ++i) {
        if (!m_ctrl->isItemSelected(i))
            continue;
        QString text;
        m_ctrl->getItemText(i, &text);
        files << text;
    }
    return files;
}

QStringList CDlgOpenAlbum::selectedAlbumFiles() const
{
    QStringList files;
    if (!m_ptrCatInfo)
        return files;
    // A table row is used directly as an index into m_AlbumList, so the table must show the names
    // in that list's order.
    for (const QModelIndex& row : m_AlbumListTable->selectionModel()->selectedRows())
        files << oa::albumFilePath(m_ptrCatInfo->folder, m_AlbumList.value(row.row()));
    return files;
}
