// The import mode's OK: pages of another project written over the open album's pages, or the
// photos of the selected projects marked in the gallery.
#include "albumsetup/OpenAlbumPageOperations.h"

#include "albumsetup/PageImportRules.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"

#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QFileInfo>

namespace albumsetup {

namespace {

// The source page read on its own first, with its side file: a source that cannot be read
// never touches the target page.
std::unique_ptr<QUBDocument> readSourcePage(const QString& path)
{
    if (!platform::Fs::isRegularFile(path))
        return nullptr;
    auto scratch = std::make_unique<QUBDocument>();
    scratch->setCanvasData(std::make_shared<CCanvasData>());
    QUBUnarchiver reader;
    if (!reader.unarchivePage(path.toUtf8().constData(), &scratch->archiveDocument()))
        return nullptr;
    const QString sideFile = QUBDocument::sideFilePath(path);
    // The side file is optional: without it, or when reading it throws, the page still counts as
    // read.
    if (platform::Fs::isRegularFile(sideFile)) {
        try {
            scratch->readWriteImageDataInDocFile(sideFile, false);
        } catch (const std::exception&) {
            // The objects render their pictures again.
        }
    }
    return scratch;
}

// Only the alert's default button counts as consent; any other answer leaves the pages as they
// are.
bool askToOverwrite(const ImportWarning& warning)
{
    return platform::Alert::question(QStringLiteral("IDS_TITLE_IMPORT_PAGES"), warning.textKey,
                                     {warning.names.begin(), warning.names.end()})
               .run()
        == platform::Alert::DefaultReturn;
}

void reportUnreadSources(const QStringList& sources)
{
    if (sources.isEmpty())
        return;
    QStringList names;
    for (const QString& source : sources)
        names << QFileInfo(source).fileName();
    platform::Alert::error(QStringLiteral("IDS_IMPORT_PAGES_UNREAD"),
                           {names.join(QStringLiteral(", "))})
        .run();
}

} // namespace

void OpenAlbumPageOperations::addInfoOfSelectedAlbums(const QStringList& albumFiles)
{
    // Each album lives only for its turn of the loop, so its file list must be handed over before
    // the next one is read.
    for (const QString& file : albumFiles) {
        if (const std::unique_ptr<CAlbumManager> other = readOtherAlbum(file))
            other->add_FileList_Data_To_ImportList();
    }
}

void OpenAlbumPageOperations::importPages(const QStringList& selectedPagePaths,
                                          const QStringList& selectedAlbumFiles)
{
    // Marking the photos of other projects needs neither an open album nor a current page, so this
    // branch returns before those are checked.
    if (m_host->importAlbum()) {
        addInfoOfSelectedAlbums(selectedAlbumFiles);
        m_host->refreshRedIndicatorsCtrl();
        return;
    }
    m_host->setImportPages(false);
    CAlbumManager* album = m_host->album();
    IPageDocument* current = m_host->currentDocument();
    if (!album || !current)
        return;
    const int selected = int(selectedPagePaths.size());
    // The range is half open, from first up to but not including last. With first 3 and last 5,
    // pages 3 and 4 are written and a third source is left out.
    const ImportRange range = importRange(album->getIndex(current), selected,
                                          album->getNoOfAlbumPages());
    // An empty range ends here before the question is put, because the count is tested first.
    if (range.count() <= 0 || !askToOverwrite(importWarning(*album, range, selected)))
        return;

    QStringList unread;
    int target = range.first;
    for (const QString& source : selectedPagePaths) {
        if (target >= range.last)
            break;
        if (importPage(*album, source, target) == PageImport::Unreadable)
            unread << source;
        // The target moves on even after a source that failed, so later sources keep their places:
        // with first 2 and an unreadable second source, page 3 stays as it was and the third
        // source goes to page 4.
        ++target;
    }
    m_host->refreshRedIndicatorsCtrlForTemplate();
    // The album file is saved once after the loop, while each page file was already saved by
    // importPage.
    album->saveProject();
    m_host->refreshStoryBoard();
    m_host->openPageThroughStoryboard(range.last - 1);
    reportUnreadSources(unread);
}

OpenAlbumPageOperations::PageImport OpenAlbumPageOperations::importPage(CAlbumManager& album,
                                                                        const QString& source,
                                                                        int target)
{
    std::unique_ptr<QUBDocument> scratch = readSourcePage(source);
    if (!scratch)
        return PageImport::Unreadable;
    // A page without a document is opened first, and the pointer is then fetched again because
    // opening may still have failed.
    if (!album.getDocPtr(target))
        m_host->gotoPage(target);
    auto* page = QUBDocument::fromPage(album.getDocPtr(target));
    if (!page || !page->getCanvasData())
        return PageImport::NotOpen;

    m_host->setCurrentAlbIdx(target);
    // Each object leaves through the document, so that its view lets go of it first.
    const undo::PaintObjList former = page->getObjects();
    // The loop walks a copy of the list, so removing objects from the page cannot disturb it.
    for (const undo::PaintObjPtr& object : former)
        page->Remove(object.get());
    page->clearDocData();
    // The target's size and margins are read now, because setCanvasData below replaces the record
    // that holds them.
    const std::shared_ptr<CCanvasData> kept = page->getCanvasData();
    const platform::Size targetSize = kept->getCanvasSize();
    const long leftMargin = kept->getCanvasLeftMargin();
    const long topMargin = kept->getCanvasTopMargin();

    // The source's canvas record and objects become the page's; its place stays the target's.
    const std::shared_ptr<CCanvasData> canvas = scratch->getCanvasData();
    // The source size must be taken before the next line overwrites it in the same record. For a
    // 3000 x 2000 source on a 1500 x 1000 target, rearranging needs both sizes to know the change.
    const platform::Size sourceSize = canvas->getCanvasSize();
    canvas->setCanvasSize(targetSize);
    canvas->setCanvasLeftMargin(leftMargin);
    canvas->setCanvasTopMargin(topMargin);
    page->setCanvasData(canvas);
    page->setObjects(std::move(scratch->getObjects()));
    // The scratch document is emptied explicitly, so that it holds none of the page's objects when
    // it is destroyed on return.
    scratch->setObjects({});
    page->computePageSize();
    // The import flag is on only while the objects are rearranged, and goes back to the off state
    // that importPages set.
    m_host->setImportPages(true);
    page->rearrangeAllObjsForNewPageSize(sourceSize, targetSize);
    m_host->setImportPages(false);

    // The files are registered while the photos still stand as they came from the source, before
    // replaceWithHVPhoto can change them.
    registerFiles(album, *page);
    if (!m_choices.withPhoto) {
        m_host->setTemplateMode(true);
        page->replaceWithHVPhoto();
        m_host->setTemplateMode(false);
    }
    page->updateChangeCount(platform::ChangeDone);
    // The path is built from the target's index in the open album, so the source page file is only
    // ever read.
    page->onSaveDocument(album.getPagePath(target, m_host->getPageExt()));
    // A page that is not shown may have no view, and then there is nothing to redraw.
    if (IDocumentPageView* view = page->drawView())
        view->setNeedsDisplay();
    return PageImport::Written;
}

// Goes through the page's photo objects and skips the rest. For a kPhoto object with frame F and
// picture P, F is added with false; P is added with false only when photos are kept, and with true
// in either case. Objects of another image type add just their picture, with true.
void OpenAlbumPageOperations::registerFiles(CAlbumManager& album, const QUBDocument& page) const
{
    for (const undo::PaintObjPtr& object : page.getObjects()) {
        const auto* photo = dynamic_cast<const CPaintPhoto*>(object.get());
        if (!photo)
            continue;
        if (photo->getPaintImgType() == CPaintPhoto::kPhoto) {
            for (unsigned property : {EffectProperty::FrameFile, EffectProperty::AlphaMaskFile}) {
                const QString file = photo->getStringPropertyValue(property);
                if (!file.isEmpty())
                    album.addToFileList(file, false);
            }
            if (m_choices.withPhoto && !photo->getPhotoFileName().isEmpty())
                album.addToFileList(photo->getPhotoFileName(), false);
        }
        if (!photo->getPhotoFileName().isEmpty())
            album.addToFileList(photo->getPhotoFileName(), true);
    }
}

} // namespace albumsetup
