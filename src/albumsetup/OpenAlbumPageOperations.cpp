#include "albumsetup/OpenAlbumPageOperations.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "pageview/document/QUBDocument.h"

#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QFile>
#include <QFileInfo>

namespace albumsetup {

namespace {

// Copies the file in pieces into a temporary file that replaces the target in one step.
bool copyPageFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!platform::Fs::isRegularFile(from) || !source.open(QIODevice::ReadOnly))
        return false;
    return platform::Fs::writeFileAtomically(to, [&source](QIODevice& target) {
        while (!source.atEnd()) {
            const QByteArray piece = source.read(1 << 20);
            if (piece.isEmpty() && source.error() != QFileDevice::NoError)
                return false;
            if (target.write(piece) != piece.size())
                return false;
        }
        return true;
    });
}

// Holds the import flag of the controller for a scope and puts the former value back.
class ImportFlagScope {
public:
    ImportFlagScope(IPageOperationsHost& host, bool on)
        : m_host(host)
        , m_before(host.importPages())
    {
        m_host.setImportPages(on);
    }
    ~ImportFlagScope() { m_host.setImportPages(m_before); }
    ImportFlagScope(const ImportFlagScope&) = delete;
    ImportFlagScope& operator=(const ImportFlagScope&) = delete;

private:
    IPageOperationsHost& m_host;
    bool m_before;
};

// A page document made only to add its page: forgotten by the album and closed.
void closeMadePage(CAlbumManager& album, std::unique_ptr<QUBDocument> document)
{
    if (!document)
        return;
    if (const int at = album.getIndex(document.get()); at >= 0)
        album.removeDocument(at);
    document->onCloseDocument();
}

} // namespace

std::unique_ptr<CAlbumManager> OpenAlbumPageOperations::readOtherAlbum(
    const QString& albumFile) const
{
    // The reader takes the new-album dialog's page size from an album it opens, unless pages
    // are being imported: another project's file must not resize the open album's pages.
    ImportFlagScope importing(*m_host, true);
    QUBUnarchiver reader;
    return reader.unarchiveAlbum(albumFile.toUtf8().constData());
}

// ---- Deleting and moving pages ----

void OpenAlbumPageOperations::deletePage(int index)
{
    if (!m_host->album())
        return;
    m_host->deletePageFromStoryboard(index);
}

void OpenAlbumPageOperations::swapPages(int from, int to)
{
    CAlbumManager* album = m_host->album();
    if (!album || !album->isValidIdx(from) || !album->isValidIdx(to))
        return;
    album->swapDocument(from, to, false);
    m_host->displayPageIndex(to);
    album->saveProject();
    if (IPageDocument* moved = album->getDocPtr(to))
        m_host->redrawTopOfPage(*moved, kPageNumberBand);
}

// ---- Adding a page file ----

void OpenAlbumPageOperations::addPagesToAlbum(const QString& pagePath)
{
    CAlbumManager* album = m_host->album();
    if (pagePath.isEmpty() || !album)
        return;
    const int current = album->getIndex(m_host->currentDocument());
    const int target = m_choices.insert && current >= 0 ? current + 1 : album->getNoOfAlbumPages();
    // The new page's name comes from the album; a project name that is not one plain path
    // component would put the copy outside the project folder.
    if (!CActiveAlbumPage::isValidPageName(album->getProjectName()))
        return;
    const QString copy = platform::Strings::format(
        QStringLiteral("%@/%@/%@%@"),
        {album->get_LBM_ParentPath(), album->getProjectName(),
         CAlbumManager::getPageName(album->getLastPageNo()), m_host->getPageExt()});
    if (!copyPageFile(pagePath, copy))
        return;
    const QString sideFile = QUBDocument::sideFilePath(pagePath);
    if (platform::Fs::isRegularFile(sideFile))
        copyPageFile(sideFile, QUBDocument::sideFilePath(copy));

    m_host->setCurrentAlbIdx(target);
    std::unique_ptr<QUBDocument> made;
    {
        // The new page reads the copy with its photos as it stands.
        ImportFlagScope importing(*m_host, true);
        m_addingPage = true;
        made = m_host->makePageFromFile(copy);
        m_addingPage = false;
    }
    if (!made) {
        QFile::remove(copy);
        QFile::remove(QUBDocument::sideFilePath(copy));
        return;
    }
    const int added = album->getIndex(made.get());
    m_host->insertStoryboardPage(copy, added);
    album->setActivePg(added, false);
    made->setTemplateFlag(false);
    made->onSaveDocument(copy);
    closeMadePage(*album, std::move(made));
    addTempaltesToAlbum(pagePath, copy);
    album->saveProject();
}

void OpenAlbumPageOperations::addTempaltesToAlbum(const QString& sourcePagePath,
                                                  const QString& newPagePath)
{
    CAlbumManager* album = m_host->album();
    if (!album)
        return;
    const QFileInfo source(sourcePagePath);
    const QString albumFile = source.absolutePath() + QStringLiteral(".xlb");
    const std::unique_ptr<CAlbumManager> other = readOtherAlbum(albumFile);
    if (!other || other->getNoOfAlbumPages() == 0)
        return;
    int found = -1;
    for (int k = 0; k < other->getSizeForTemplateIndication(false); ++k) {
        if (other->getAtForTemplateIndication(false, k).compare(sourcePagePath, Qt::CaseInsensitive)
            == 0)
            found = k;
    }
    if (found < 0)
        return;
    // Both lists grow together so that they stay parallel.
    album->addTailForTemplateIndication(true, other->getAtForTemplateIndication(true, found));
    album->addTailForTemplateIndication(false, newPagePath);
}

} // namespace albumsetup
