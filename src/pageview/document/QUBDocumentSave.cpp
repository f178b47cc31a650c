// Saving and closing a page document.
#include "pageview/document/QUBDocument.h"

#include "pageview/document/SaveFailures.h"
#include "pageview/geometry/PhotoQuality.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"

#include "effects/AppServices.h"
#include "effects/PanelServices.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QFileInfo>

bool QUBDocument::writePageFile(const QString& path, std::unique_ptr<QUBMacCMBitmap>& thumbnail)
{
    if (!keepRejectedFileAside(path))
        return false;
    // The thumbnail is drawn first: drawing traces the outlines of objects never drawn before,
    // and the page text then holds them as a page that was shown does, so the page saved again
    // later writes the same text.
    thumbnail = makePageThumbnail(path);
    // Made in memory: nothing but the page file itself is written, so a save that is killed
    // leaves no scratch file behind.
    std::optional<QByteArray> bytes = QUBArchiver().pageText(&m_archiveDocument);
    if (!bytes)
        return false;
    // Near a full disk the page goes without its thumbnail.
    const bool withoutThumbnail = thumbnail && isDiskFull();
    if (withoutThumbnail)
        thumbnail.reset();
    if (thumbnail)
        *bytes += thumbTrailer(*thumbnail, std::uint64_t(bytes->size()));
    // XML and trailer replace the page file in one step: a failed or interrupted save leaves
    // the previous page file as it was.
    if (!platform::Fs::writeFileAtomically(path, *bytes))
        return false;
    // Told only of a page that was written: one that was not is the caller's one alert.
    if (withoutThumbnail)
        platform::Alert::error(QStringLiteral("Disk full while accesing %@"), {path}).run();
    return true;
}

void QUBDocument::refreshStoryboardItem(const QString& path, int index, bool makeNewThumb)
{
    const auto host = DocumentServices::host();
    IThumbListCtrl* list = host ? host->albumPagesList() : nullptr;
    if (!list)
        return;
    list->addFromDir(path, index, false, makeNewThumb, 0);
    if (host)
        host->refreshStoryBoard();
    list->setBorderColor(index, platform::Color(1.0, 0.0, 0.0, 1.0), 3);
}

bool QUBDocument::onSaveDocument(const QString& path)
{
    if (m_nDocumentEditMode != kNormalMode)
        return false;
    std::unique_ptr<QUBMacCMBitmap> thumbnail;
    if (!writePageFile(path, thumbnail)) {
        // The document stays edited and keeps its undo history; the alert names the file the
        // user may have to make room for (the album's save names it with the others it could not
        // write).
        if (!SaveFailures::collect(path))
            platform::Alert::error(QStringLiteral("IDS_PAGE_SAVE_FAILED"), {path}).run();
        return false;
    }
    clearUndoHistory();
    IDocumentPageView* view = drawView();
    if (view)
        view->setLastAction(nullptr);
    m_blIsFirst = false;
    updateChangeCount(platform::ChangeCleared);
    const auto host = DocumentServices::host();
    if (view && !(host && host->importPages()))
        view->setNeedsDisplay();
    readWriteImageDataInDocFile(sideFilePath(path), true);
    updatePageThumb(path, thumbnail.get());
    CAlbumManager* album = QUBDocument::album();
    const int index = album ? album->getIndex(this) : -1;
    const CActiveAlbumPage* page = album && index != -1 ? album->getActiveAlbumPage(index)
                                                        : nullptr;
    if (page && !page->isNew() && !templateMode())
        refreshStoryboardItem(path, index, false);
    m_blTemplateFlag = false;
    setFileName(path);
    return true;
}

bool QUBDocument::onSaveDocument2(const QString& path)
{
    const auto host = DocumentServices::host();
    CAlbumManager* album = QUBDocument::album();
    const int index = album && host ? album->getIndex(host->getActiveDoc()) : -1;
    if (index != -1 && !m_blIsFirst && !templateMode())
        refreshStoryboardItem(path, index, true);
    m_blTemplateFlag = false;
    return true;
}

void QUBDocument::customSave(const QString& path)
{
    if (isDocumentEdited())
        onSaveDocument(path);
}

void QUBDocument::onFileSave()
{
    if (m_nDocumentEditMode != kNormalMode)
        return;
    if (const auto toolbar = PanelServices::toolbarController())
        toolbar->onSaveBtnClk();
}

void QUBDocument::canCloseDocumentWithDelegate(
    const std::function<void(QUBDocument&, bool)>& shouldClose)
{
    if (m_nDocumentEditMode == kCropMode) {
        const int answer = platform::Alert::question(QStringLiteral("IDS_TITLE_UNSAVED_CHANGES"),
                                                     QStringLiteral("IDS_SAVE_MSG"),
                                                     {QFileInfo(fileName()).fileName()})
                               .withButtons(QStringLiteral("Save"), QStringLiteral("Don't Save"),
                                            QStringLiteral("Cancel"))
                               .run();
        if (!shouldClose)
            return;
        if (answer == platform::Alert::DefaultReturn || answer == platform::Alert::OtherReturn)
            shouldClose(*this, false);
        else if (answer == platform::Alert::AlternateReturn)
            shouldClose(*this, true);
        return;
    }
    if (!shouldClose)
        return;
    const auto host = DocumentServices::host();
    if (isDocumentEdited()) {
        if (host)
            host->closeAlbum();
        shouldClose(*this, host && host->shouldCloseAlbum());
        return;
    }
    if (host && host->shouldCloseAlbum()) {
        onCloseDocument();
        shouldClose(*this, true);
        return;
    }
    shouldClose(*this, false);
}

void QUBDocument::onCloseDocument()
{
    if (m_blIsImport)
        updateChangeCount(platform::ChangeCleared);
    close();
    const auto host = DocumentServices::host();
    const auto panels = DocumentServices::panels();
    int remaining = 0;
    if (host) {
        host->setDocCounter(host->docCounter() - 1);
        remaining = host->docCounter();
    }
    if (panels) {
        panels->documentClosed(remaining <= 0);
        if (remaining <= 0)
            PanelServices::showQualityIndicator(pageview::photoquality::kNoLevel);
    }
}
