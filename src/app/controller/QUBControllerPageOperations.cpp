// The page operations of the open album, one for the designer's whole run: the open-album
// dialog, the album settings dialog and the template windows share it.
#include "app/controller/QUBController.h"

#include "app/controller/ControllerPageOperationsHost.h"

#include "albumsetup/OpenAlbumPageOperations.h"

std::shared_ptr<albumsetup::IAlbumPageOperations> QUBController::pageOperations()
{
    if (!m_pageOperations)
        m_pageOperations = std::make_shared<albumsetup::OpenAlbumPageOperations>(
            std::make_shared<ControllerPageOperationsHost>(*this));
    return m_pageOperations;
}

bool QUBController::importWithoutPhotos() const
{
    return m_blImportPages && m_pageOperations && m_pageOperations->importWithoutPhotos();
}
