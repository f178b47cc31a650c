// The page operations the open-album dialog carries for the open album: importing pages of
// another project over the album's pages (or marking the photos other projects use), deleting,
// moving and adding pages, and carrying a page's template indication over. Page-structure
// operations save the album file at once and are not undoable. Main thread only.
#pragma once

#include "albumsetup/AlbumPageOperations.h"
#include "albumsetup/PageOperationsHost.h"

#include <memory>

class CAlbumManager;
class QUBDocument;

namespace albumsetup {

class OpenAlbumPageOperations : public IAlbumPageOperations {
public:
    explicit OpenAlbumPageOperations(std::shared_ptr<IPageOperationsHost> host)
        : m_host(std::move(host))
    {
    }

    void deletePage(int index) override;
    void swapPages(int from, int to) override;
    void addPagesToAlbum(const QString& pagePath) override;
    void addTempaltesToAlbum(const QString& sourcePagePath, const QString& newPagePath) override;
    void importPages(const QStringList& selectedPagePaths,
                     const QStringList& selectedAlbumFiles) override;
    ImportChoices& choices() override { return m_choices; }

    // The page windows ask it while pages are being imported: photos become placeholders. A page
    // added as a copy of a page file keeps its photos.
    bool importWithoutPhotos() const { return !m_choices.withPhoto && !m_addingPage; }
    // The file lists of the album files join the controller's import list; an album file that
    // cannot be read adds nothing.
    void addInfoOfSelectedAlbums(const QStringList& albumFiles);

    // The height of the band at the top of a page view that shows the page number.
    static constexpr double kPageNumberBand = 120.0;

private:
    // Writes the source page file over page `target` of the album; false, leaving the page as it
    // was, when the source cannot be read or the page cannot be opened.
    enum class PageImport { Written, Unreadable, NotOpen };
    PageImport importPage(CAlbumManager& album, const QString& source, int target);
    // The file bookkeeping of an imported page's photos.
    void registerFiles(CAlbumManager& album, const QUBDocument& page) const;
    // Reads another project's album file without letting it change the open album's page size.
    std::unique_ptr<CAlbumManager> readOtherAlbum(const QString& albumFile) const;

    std::shared_ptr<IPageOperationsHost> m_host;
    ImportChoices m_choices;
    bool m_addingPage = false;
};

} // namespace albumsetup
