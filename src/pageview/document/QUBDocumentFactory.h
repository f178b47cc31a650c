// The page documents the album opens for itself (CAlbumManager returnUpdatedDocument: export
// and composition): a page read from its file, without a window and without joining the album.
#pragma once

#include "effects/PageServices.h"

class QUBDocumentFactory : public IPageDocumentFactory {
public:
    // A new QUBDocument with a new canvas record, filled from the page file at the path; a file
    // the reader rejects leaves the page empty.
    std::unique_ptr<IPageDocument> openPageDocument(const QString& path) override;
};
