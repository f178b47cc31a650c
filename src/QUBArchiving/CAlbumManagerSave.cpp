// Saving the album: the photo recount and the album file, and dropping pages whose file is gone.
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/InsertOperations.h"
#include "QUBArchiving/QUBArchiver.h"

#include "platform/Strings.h"

#include <QFile>

// Only a new document leads to a save. While m_saveHolds is above zero the page is added and true
// is returned with nothing written, so saveProject still has to be called later.
bool CAlbumManager::insertDocument(int index, IPageDocument* document, bool newDoc)
{
    if (!newDoc) {
        setActiveAlbumPage(document, index);
        return true;
    }
    addActiveDoc(document, index);
    return m_saveHolds > 0 || saveProject();
}

// Starts the total from zero so that repeated saves do not add up. Open documents are counted
// afresh and their counts remembered; a closed page uses its remembered count, or 0 if it has
// none. Counts of 3 open and 5 remembered give 8.
bool CAlbumManager::saveProject()
{
    m_nNoOfPhotos = 0;
    for (int index = 0; index < getNoOfAlbumPages(); ++index) {
        if (IPageDocument* document = getDocPtr(index)) {
            if (document->isDocumentEdited())
                m_bReExport = true;
            const int count = document->getNoOfPhotos();
            m_nNoOfPhotosLst[getIndex(document)] = count;
            m_nNoOfPhotos += count;
        } else {
            const auto it = m_nNoOfPhotosLst.find(index);
            m_nNoOfPhotos += it == m_nNoOfPhotosLst.end() ? 0 : it->second;
        }
    }
    return QUBArchiver().archiveAlbum(*this);
}

void CAlbumManager::validatePageFileList()
{
    // Dropping runs first and in every case. The album file is rewritten only if a page went and
    // the file already exists, so this never creates one.
    if (dropMissingPageFiles() && QFile::exists(get_LBM_FilePath()))
        QUBArchiver().archiveAlbum(*this);
}

bool CAlbumManager::dropMissingPageFiles()
{
    const QString extension = platform::Strings::localized(QStringLiteral("IDS_PAGEFILE_EXT"));
    bool dropped = false;
    int index = 0;
    while (index < getNoOfAlbumPages()) {
        const QString path = getPagePath(index, extension);
        if (!path.isEmpty() && QFile::exists(path)) {
            ++index;
            continue;
        }
        // The index stays put after a removal, because the next page has moved into this place.
        archiving::insertops::removeAt(m_arrActiveAlbumPages, index);
        m_nNoOfPhotosLst.erase(index);
        // Moves the later counts down with their pages: dropping page 2 from 2:4, 3:7, 4:1 leaves
        // 2:7, 3:1. Going upwards matters, since each count lands on a key that was just freed.
        for (auto it = m_nNoOfPhotosLst.upper_bound(index); it != m_nNoOfPhotosLst.end();) {
            m_nNoOfPhotosLst[it->first - 1] = it->second;
            it = m_nNoOfPhotosLst.erase(it);
        }
        dropped = true;
    }
    return dropped;
}
