// A storyboard page deletion that can be taken back.
#include "gallery/StoryPageDeletion.h"

#include "gallery/StoryBoardServices.h"

#include "pageobjects/CCanvasData.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Fs.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The entries of before that after no longer has, each as often as it went.
QStringList entriesGone(QStringList before, const QStringList& after)
{
    // Removing one entry per kept entry respects duplicates: before {a, a, b} and after {a} leaves
    // {a, b}.
    for (const QString& kept : after)
        before.removeOne(kept);
    return before;
}

// The scratch folder for the files of deleted pages, private to the user; null when there is
// no per-user cache folder.
std::unique_ptr<QTemporaryDir> makeAsideFolder()
{
    const QString cache = platform::Fs::userCacheFolder();
    if (cache.isEmpty())
        return nullptr;
    auto folder = std::make_unique<QTemporaryDir>(cache + QStringLiteral("/DeletedPage-XXXXXX"));
    // An unusable folder is reported as null, and takeOut then deletes the page for good instead
    // of setting it aside.
    return folder->isValid() ? std::move(folder) : nullptr;
}

} // namespace

StoryPageDeletion::StoryPageDeletion(int index, int pagesLeaving)
    : m_index(index)
    , m_pagesLeaving(pagesLeaving)
{
}

StoryPageDeletion::~StoryPageDeletion() = default;

std::unique_ptr<StoryPageDeletion> StoryPageDeletion::run(CAlbumManager& album,
                                                          IStoryBoardHost& host, int index,
                                                          int pagesLeaving, bool keep)
{
    if (!album.isValidIdx(index))
        return nullptr;
    std::unique_ptr<StoryPageDeletion> deletion(new StoryPageDeletion(index, pagesLeaving));
    // Needed before takeOut, which builds the page's file paths with it. forgetPageFiles runs
    // first because it needs the page still in the album at m_index.
    deletion->m_pageExtension = host.pageExtension();
    deletion->forgetPageFiles(album, host);
    deletion->takeOut(album, keep);
    return deletion;
}

void StoryPageDeletion::forgetPageFiles(CAlbumManager& album, IStoryBoardHost& host)
{
    // Copies, not references: the album's lists shrink below, and the difference to these copies
    // shows which entries went.
    const QStringList files = album.getFileList();
    const QStringList photos = album.getUniquePhotoList();
    IPageDocument* document = album.getDocPtr(m_index);
    std::unique_ptr<IPageDocument> loaded;
    // A page that is not open is loaded just for this; loaded owns that document and releases it
    // when the method ends.
    if (!document)
        album.returnUpdatedDocument(m_index, document, loaded);
    if (auto* page = QUBDocument::fromPage(loaded ? loaded.get() : document)) {
        if (const CCanvasData* canvas = page->canvasData()) {
            const QString texture = canvas->getTextureFillFileName();
            if (!texture.isEmpty())
                album.removeFromFileList(texture, false);
        }
        for (const undo::PaintObjPtr& object : page->getObjects()) {
            if (object)
                host.dropFilesOfObject(*object);
        }
    }
    m_fileEntries = entriesGone(files, album.getFileList());
    m_photoEntries = entriesGone(photos, album.getUniquePhotoList());
}

void StoryPageDeletion::takeOut(CAlbumManager& album, bool keep)
{
    // Read while the page is still in the album, since the path is looked up by its index.
    const QString pagePath = album.getPagePath(m_index, m_pageExtension);
    for (int i = 0; i < album.getSizeForTemplateIndication(false); ++i) {
        if (album.getAtForTemplateIndication(false, i).compare(pagePath, Qt::CaseInsensitive)
            == 0) {
            // The template is noted before the entry goes, so that putBack can register it again.
            m_templateIndication = album.getAtForTemplateIndication(true, i);
            break;
        }
    }
    album.appendOrReplaceTemplate(QString(), pagePath, 2);
    if (keep) {
        if (CActiveAlbumPage* page = album.getActiveAlbumPage(m_index))
            page->saveAlbumPage();
        // On a repeated deletion the folder from the first one is still there and is used again.
        if (!m_aside)
            m_aside = makeAsideFolder();
        // When the files cannot be moved the folder is dropped, and the missing folder makes the
        // code below delete the page permanently.
        if (m_aside && !moveFiles(filesOf(album, m_index), true))
            m_aside.reset();
    }
    if (!m_aside) {
        album.deletePage(m_index);
    } else {
        // Must be read before takePage, while index + 1 still names the follower. Deleting page 2
        // notes page 3.
        m_next = album.getActiveAlbumPage(m_index + 1);
        m_taken = album.takePage(m_index);
    }
    m_page = nullptr;
    // Stops at zero: a count of 1 losing 2 gives 0, not -1.
    album.setNoOfPages(std::max(album.noOfPages() - m_pagesLeaving, 0));
    album.saveProject();
}

bool StoryPageDeletion::putBack(CAlbumManager& album)
{
    if (!canPutBack())
        return false;
    // The follower is searched by identity because pages may have moved. If it now lies at index
    // 5, the page goes in at 5 and the follower moves behind it. Without a follower the old index
    // is used, limited to the end of the album.
    const int next = album.indexOfPage(m_next);
    const int index = next >= 0 ? next : std::min(m_index, album.getNoOfAlbumPages());
    // Remembered before m_taken is moved away, because m_page needs the address afterwards.
    const CActiveAlbumPage* page = m_taken.page.get();
    if (!album.putPage(index, std::move(m_taken)))
        return false;
    // The files can go back only after the page, since their paths come from its new index. On
    // failure the page is taken out again, so a later attempt is still possible.
    if (!moveFiles(filesOf(album, index), false)) {
        m_taken = album.takePage(index);
        return false;
    }
    m_index = index;
    m_page = page;
    // Entries return at the end of the lists, not at their former positions.
    for (const QString& entry : m_fileEntries)
        album.getFileList().append(entry);
    for (const QString& entry : m_photoEntries)
        album.getUniquePhotoList().append(entry);
    if (!m_templateIndication.isEmpty())
        album.appendOrReplaceTemplate(m_templateIndication,
                                      album.getPagePath(index, m_pageExtension), 0);
    album.setNoOfPages(album.noOfPages() + m_pagesLeaving);
    album.saveProject();
    return true;
}

bool StoryPageDeletion::deleteAgain(CAlbumManager& album, IStoryBoardHost& host)
{
    // The page is found by identity, as it may have moved since putBack.
    const int index = album.indexOfPage(m_page);
    if (index < 0)
        return false;
    m_index = index;
    forgetPageFiles(album, host);
    takeOut(album, true);
    return true;
}

QStringList StoryPageDeletion::filesOf(const CAlbumManager& album, int index) const
{
    const QString pageFile = album.getPagePath(index, m_pageExtension);
    if (pageFile.isEmpty())
        return {};
    return {pageFile, album.getPagePath(index, QStringLiteral(".xbi"))};
}

QString StoryPageDeletion::asidePath(const QString& file) const
{
    // Only the file name is kept, so the page file and its side file lie next to each other in the
    // scratch folder.
    return m_aside->filePath(QFileInfo(file).fileName());
}

bool StoryPageDeletion::moveFiles(const QStringList& files, bool aside)
{
    // A page without a file path counts as a failure, so it is not treated as set aside.
    if (files.isEmpty())
        return false;
    QStringList moved;
    for (const QString& file : files) {
        const QString from = aside ? file : asidePath(file);
        const QString to = aside ? asidePath(file) : file;
        if (!QFile::exists(from))
            continue;
        // QFile::rename does not overwrite, so an existing file at the target also ends up here.
        if (!QFile::rename(from, to)) {
            // Undoes the moves already made, in the opposite direction, so the page file and side
            // file are not left in different places. The list holds the album paths in both
            // directions.
            for (const QString& back : moved)
                QFile::rename(aside ? asidePath(back) : back, aside ? back : asidePath(back));
            return false;
        }
        moved << file;
    }
    return true;
}
