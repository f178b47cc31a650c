// The page operations on the open album that the album setup dialogs share: deleting, moving and
// adding pages, carrying a page's template indication over, and importing pages of another
// project. The open-album dialog carries them; the album settings dialog calls them while it
// rebuilds the album.
#pragma once

#include <QString>
#include <QStringList>

namespace albumsetup {

// The import mode's three check boxes as the operations read them.
struct ImportChoices {
    // btnInsert: an added page goes after the current page instead of at the end.
    bool insert = false;
    // btnWithPhoto: imported pages keep their photos; off, photos become placeholders.
    bool withPhoto = false;
    // btnUsedPhotoIndicator: OK marks the photos of the selected projects instead of importing.
    bool usedPhotoIndicator = false;
};

// Main thread only. Every operation works on the designer's open album and does nothing without
// one.
class IAlbumPageOperations {
public:
    virtual ~IAlbumPageOperations() = default;
    // Deletes page `index` of the open album without asking (deletePage:).
    virtual void deletePage(int index) = 0;
    // Moves page `from` to `to` (swapPages:to:).
    virtual void swapPages(int from, int to) = 0;
    // Adds a copy of the page file as a new page, after the current page when `insert` is chosen,
    // else at the end (addPagesToAlbum:).
    virtual void addPagesToAlbum(const QString& pagePath) = 0;
    // Carries the source page's template indication into the open album for the new page file
    // (addTempaltesToAlbum:newPagePath:).
    virtual void addTempaltesToAlbum(const QString& sourcePagePath, const QString& newPagePath) = 0;
    // The import mode's OK: the selected page files of another project written over the open
    // album's pages from the current one on, or, in used-photo mode, the photos of the selected
    // album files marked in the gallery (importPages, addInfoOfSelectedAlbums).
    virtual void importPages(const QStringList& selectedPagePaths,
                             const QStringList& selectedAlbumFiles)
        = 0;
    // The check boxes, kept from one run of the dialog to the next.
    virtual ImportChoices& choices() = 0;
};

} // namespace albumsetup
