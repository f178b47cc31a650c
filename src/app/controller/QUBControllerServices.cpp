// The controller's small services: album text, the scan-result lookup, working copies, opening
// pages, memory relief, used-photo marks, the used-file list, favourites and default colours.
#include "app/controller/QUBController.h"

#include "app/controller/CAlbumSaveAs.h"

#include "albumsetup/AlbumSizing.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/CExportDetails.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/CPaintPhoto.h"
#include "platform/Fs.h"

#include <QFileInfo>

namespace {

// The frame and alpha-mask files an object uses (non-photo files of the used-file list).
QStringList frameAndMaskFiles(const CPaintObj& object)
{
    // Holds at most two entries, the frame before the mask. Unset properties are left out, and a
    // file that serves as both appears twice, so it is added and removed twice as well.
    QStringList files;
    for (unsigned id : {EffectProperty::FrameFile, EffectProperty::AlphaMaskFile}) {
        const QString file = object.getStringPropertyValue(id);
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

} // namespace

// Takes ownership of the album. The untitled copy belongs to the album being left, so it is
// forgotten before the exchange, and recordLastAlbum runs after it because it reads the new album.
// A null album is accepted and records nothing.
void QUBController::setAlbumData(std::unique_ptr<CAlbumManager> album)
{
    forgetUntitledCopy();
    m_ptrAlbumData = std::move(album);
    recordLastAlbum();
}

void QUBController::recordLastAlbum()
{
    // A new album that was never saved has no place of its own yet.
    if (!m_ptrAlbumData || CAlbumSaveAs::isNeverSaved(*m_ptrAlbumData))
        return;
    const QString albumFile = m_ptrAlbumData->get_LBM_FilePath();
    // An album whose file is not on disk is not offered; the record of the earlier album then
    // stays as it was.
    if (!QFileInfo(albumFile).isFile())
        return;
    m_AppInfo->setPrefrenceInfo(QStringLiteral("Last Album File"), QVariant(albumFile));
    m_AppInfo->setPrefrenceInfo(QStringLiteral("Last Album Name"),
                                QVariant(m_ptrAlbumData->getProjectName()));
    // Written now: a designer that is ended without quitting offers the album all the same.
    m_AppInfo->writeAppSettings();
}

// The text is built once and kept. A later change of the album size, resolution or ruler mode does
// not show in it until the stored description is emptied or replaced. Without an album and a
// stored text the result is empty.
QString QUBController::getProjectDescription()
{
    if (m_strDescription.isEmpty() && m_ptrAlbumData) {
        const platform::Size size = m_ptrAlbumData->getAlbumSize();
        m_strDescription = albumsetup::albumSizeText(float(size.width), float(size.height), 0,
                                                     m_ptrAlbumData->getDPI(),
                                                     m_AppInfo->m_LastRuler.nMode);
    }
    return m_strDescription;
}

// A null string is ignored and keeps the present text. An empty string that is not null is stored,
// and getProjectDescription then builds the text anew from the album.
void QUBController::setProjectDescription(const QString& description)
{
    if (!description.isNull())
        m_strDescription = description;
}

// Cuts out the first bracketed part and the character before it: "20 x 30 (8 x 12)" becomes "20 x
// 30", and "A (b) c" becomes "A c". A text that lacks either bracket comes back unchanged.
QString QUBController::calculateDimension(const QString& dimension)
{
    const qsizetype open = dimension.indexOf(QLatin1Char('('));
    const qsizetype close = dimension.indexOf(QLatin1Char(')'));
    if (open < 0 || close < 0)
        return dimension;
    // The blank before the bracket goes with it; a text that starts with the bracket has none.
    const QString before = dimension.left(open);
    // For "(b) c" the part before the bracket is empty and its size less one is -1; the lower
    // bound of 0 keeps left() from getting a negative length, with which it would return the whole
    // string.
    return before.left(std::max<qsizetype>(0, before.size() - 1)) + dimension.mid(close + 1);
}

bool QUBController::createWorkingBitmapCopy(const QString& photoPath)
{
    // The one working-copy cache, which the export worker uses too: it numbers and records the
    // copies under its lock, so a copy made here never takes a number the worker took.
    return g_ExportDetails.GetBitmap(photoPath) != nullptr;
}

// Without an album the path is empty, and openPageFile still runs with it.
void QUBController::openPage(int index)
{
    openPageFile(index,
                 m_ptrAlbumData ? m_ptrAlbumData->getPagePath(index, getPageExt()) : QString());
}

void QUBController::openPageFile(int index, const QString& path)
{
    // Set before the document opens, because closeDocWhenVirtualMemoryIsLow falls back on this
    // index while the page being opened is not yet the active one.
    m_nCurrentAlbIdx = index;
    m_blIsNew = false;
    m_parts.dialogs->calculatePageDimensions();
    m_parts.pageWindows->openDocument(path);
    refreshRedIndicatorsCtrlForTemplate();
}

// Closes at most one page a call, and none while fewer than seven documents are open. The page
// that goes is the farthest open one on the side of the current page where more pages are open.
void QUBController::closeDocWhenVirtualMemoryIsLow()
{
    if (!m_ptrAlbumData)
        return;
    CAlbumManager& album = *m_ptrAlbumData;
    // While a page opens, the page window shows no registered page yet: the pages kept are those
    // nearest to the one being opened.
    const int shown = album.getIndex(getActiveDoc());
    // A negative index means that the active document is not a page of the album.
    const int current = shown >= 0 ? shown : m_nCurrentAlbIdx;
    const int count = album.getNoOfAlbumPages();
    if (!album.isValidIdx(current) || album.getOpenDocumentCount() < 7)
        return;
    // Both scans start at the current page, so it counts on either side and does not tip the
    // comparison. With page 5 current and 2, 3, 4, 5, 6, 7 and 9 open, each side counts four.
    int after = 0;
    int farthestAfter = -1;
    for (int i = current; i < count; ++i) {
        if (album.getDocPtr(i)) {
            ++after;
            farthestAfter = i;
        }
    }
    int before = 0;
    int farthestBefore = -1;
    for (int i = current; i >= 0; --i) {
        if (album.getDocPtr(i)) {
            ++before;
            farthestBefore = i;
        }
    }
    // A tie goes to the later pages: in the example above, with four on each side, page 9 is
    // closed and page 2 stays.
    const int index = after < before ? farthestBefore : farthestAfter;
    IPageDocument* document = album.getDocPtr(index);
    if (!document)
        return;
    // An edited page is saved before its window goes, so the relief never loses work.
    if (CActiveAlbumPage* page = album.getActiveAlbumPage(index))
        page->saveAlbumPage();
    // The album lets go of the document before its window closes. The pointer was fetched
    // beforehand, as the index is no use for finding the document after this.
    album.removeDocument(index);
    m_parts.pageWindows->closeDocument(document);
}

void QUBController::refreshStoryBoard()
{
    for (int i = 0; i < m_parts.storyboard->pageCount(); ++i)
        m_parts.storyboard->setPageGreyBorder(i);
    // Every change of the album's pages ends here: a page window that moved to another place
    // in the album (a spread deleted, pasted or inserted before it) names its new pages.
    retitlePageWindows();
}

// Marks the items of the gallery form in use. Red, for files used in the album, wins over green,
// for files in the import list; the rest get a thin grey border, which also clears marks that no
// longer apply.
void QUBController::refreshRedIndicatorsCtrl()
{
    if (!m_ptrAlbumData)
        return;
    const bool big = m_panels.m_nViewMode == 1;
    const QStringList paths = m_parts.gallery->itemPaths(big);
    for (int i = 0; i < paths.size(); ++i) {
        if (m_ptrAlbumData->isFileUsedInAlbum(paths[i]))
            m_parts.gallery->setItemBorder(big, i, 255, 0, 0, 3);
        else if (g_ImportAlbumList.contains(paths[i].toUpper()))
            m_parts.gallery->setItemBorder(big, i, 0, 255, 0, 3);
        else
            m_parts.gallery->setItemBorder(big, i, 128, 128, 128, 1);
    }
}

void QUBController::removeRedIndicatorsOfTemplates()
{
    // Both forms are reset, whichever is shown, so no mark is left behind when the panel changes
    // its size.
    for (bool big : {false, true}) {
        for (int i = 0; i < m_parts.templates->itemCount(big); ++i)
            m_parts.templates->setItemGreyBorder(big, i);
    }
}

// Returns the gallery form in use and both template forms to grey. Green import marks go as well,
// until refreshRedIndicatorsCtrl runs again.
void QUBController::documentControllerDidCloseAll(bool didCloseAll)
{
    if (!didCloseAll)
        return;
    const bool big = m_panels.m_nViewMode == 1;
    for (int i = 0; i < m_parts.gallery->itemPaths(big).size(); ++i)
        m_parts.gallery->setItemBorder(big, i, 128, 128, 128, 1);
    removeRedIndicatorsOfTemplates();
}

// Brings the used-file list in step when an object is replaced or deleted: the old object's files
// leave, the new one's enter. Replacing photo a.jpg by b.jpg in the same frame removes a.jpg, adds
// b.jpg, and removes and adds the frame file. On a delete newObject plays no part.
void QUBController::updateFilListFromUndoManager(const CPaintObj* oldObject,
                                                 const CPaintObj* newObject, bool isDelete)
{
    if (!m_ptrAlbumData)
        return;
    CAlbumManager& album = *m_ptrAlbumData;
    // An empty template frame shows a placeholder picture: no photo of the album.
    const auto albumPhoto = [](const CPaintObj* o) {
        // Accepts null, so the lambdas below can be called without checking which of the two
        // objects exists.
        return o && o->isPhoto() && !CPaintPhoto::isPlaceholderFile(o->getPhotoFileName());
    };
    // The flag passed to the list tells photos (true) from frame and mask files (false); adding
    // and removing must use the same one for a file.
    auto removePhoto = [&](const CPaintObj* o) {
        if (albumPhoto(o))
            album.removeFromFileList(o->getPhotoFileName(), true);
    };
    auto removeFiles = [&](const CPaintObj* o) {
        if (o) {
            for (const QString& file : frameAndMaskFiles(*o))
                album.removeFromFileList(file, false);
        }
    };
    auto addFiles = [&](const CPaintObj* o) {
        if (o) {
            for (const QString& file : frameAndMaskFiles(*o))
                album.addToFileList(file, false);
        }
    };
    const bool oldPhoto = oldObject && oldObject->isPhoto();
    const bool oldTextOrShape = oldObject && (oldObject->isText() || oldObject->isShape());
    const bool newPhoto = newObject && newObject->isPhoto();
    const bool newTextOrShape = newObject && (newObject->isText() || newObject->isShape());
    if (isDelete) {
        if (oldPhoto || oldTextOrShape) {
            removePhoto(oldObject);
            removeFiles(oldObject);
        }
    } else if (newPhoto) {
        removePhoto(oldObject);
        if (albumPhoto(newObject))
            album.addToFileList(newObject->getPhotoFileName(), true);
        // The old files leave before the new ones enter. For a frame that both objects use, the
        // last step is then the adding, not the removal.
        removeFiles(oldObject);
        addFiles(newObject);
    } else if (oldPhoto && newObject) {
        // The new object is not a photo here, as the branch above took that case: the old photo
        // goes and nothing but frame and mask files can come in.
        removePhoto(oldObject);
        removeFiles(oldObject);
        addFiles(newObject);
    } else if (oldPhoto) {
        removePhoto(oldObject);
    } else if (newTextOrShape) {
        // The old object is no photo at this point, so there is just its frame and mask to
        // exchange.
        removeFiles(oldObject);
        addFiles(newObject);
    }
    refreshRedIndicatorsCtrl();
}

// The form for single file names, both treated as non-photo files. An empty name means that there
// is nothing to add or to remove.
void QUBController::updateFilListFromUndoManager(const QString& add, const QString& remove)
{
    if (m_ptrAlbumData) {
        if (!add.isEmpty())
            m_ptrAlbumData->addToFileList(add, false);
        if (!remove.isEmpty())
            m_ptrAlbumData->removeFromFileList(remove, false);
    }
    refreshRedIndicatorsCtrl();
}

// Returns false in one case, when the photo to add is already a favourite. With shouldAdd false
// the album's list is left alone and the path is just appended to the storyboard's favourites.
bool QUBController::onUpdateFavourites(const QString& path, bool shouldAdd)
{
    if (!m_ptrAlbumData)
        return true;
    IStoryboardPanel& storyboard = *m_parts.storyboard;
    if (shouldAdd) {
        if (m_ptrAlbumData->getNoFavPhotosInAlbum() > 0
            && m_ptrAlbumData->isFileUsedInFavorites(path)) {
            storyboard.refreshFavourites();
            return false;
        }
        m_ptrAlbumData->addFileToFavPhotoList(path);
    }
    storyboard.appendFavourite(path);
    storyboard.setFavouritesBorder(storyboard.favouriteCount() >= 1);
    storyboard.deselectAll();
    return true;
}

// Looks at pages with an open document and stops at the first edited one. A page without a
// document cannot make the answer true.
bool QUBController::isAlbumSaveRequired() const
{
    if (!m_ptrAlbumData)
        return false;
    for (int i = 0; i < m_ptrAlbumData->getNoOfAlbumPages(); ++i) {
        if (IPageDocument* document = m_ptrAlbumData->getDocPtr(i);
            document && document->isDocumentEdited())
            return true;
    }
    return false;
}

// Passes the change on to each open page document as it is; pages without one are skipped.
void QUBController::setModifiedFlagOfAlbum(int change)
{
    if (!m_ptrAlbumData)
        return;
    for (int i = 0; i < m_ptrAlbumData->getNoOfAlbumPages(); ++i) {
        if (IPageDocument* document = m_ptrAlbumData->getDocPtr(i))
            document->updateChangeCount(change);
    }
}

namespace {

// Copies each preference "from" into "to" when "from" is set.
void copyPreferences(CAppInfo& settings,
                     std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    // An unset source leaves its target untouched: without "DefaultColorForShadow",
    // "PreviousColorForShadow" keeps the last colour used. Nothing here calls writeAppSettings,
    // unlike recordLastAlbum.
    for (const auto& [from, to] : pairs) {
        const QVariant value = settings.getPrefrenceInfo(QString::fromLatin1(from));
        if (value.isValid() && !value.isNull())
            settings.setPrefrenceInfo(QString::fromLatin1(to), value);
    }
}

} // namespace

void QUBController::defaultColorSettingForBG()
{
    // The names are keys of the stored preferences, so a spelling such as "Soild" has to stay:
    // under another spelling the values already stored would not be found.
    copyPreferences(*m_AppInfo,
                    {{"DefaultFillModeForBG", "PrevFillModeForBG"},
                     {"DefaultSoildColorForBG", "PrevSoildColorForBG"},
                     {"DefaultGradientFillTypeForBG", "PrevGradientFillTypeForBG"},
                     {"DefaultStartColorForBG", "PrevStartColorForBG"},
                     {"DefaultEndColorForBG", "PrevEndColorForBG"}});
}

void QUBController::defaultColorSetting()
{
    // The two sides of a pair do not follow one naming pattern ("InsideOutline" goes to
    // "InnerOutLine"), so a target key cannot be derived from its source and each pair is written
    // out.
    copyPreferences(*m_AppInfo,
                    {{"DefaultInsideOutlineColor", "PrevInnerOutLineColor"},
                     {"DefaultCenterOutlineColor", "PrevCenterOutLineColor"},
                     {"DefaultOutsideOutlineColor", "PrevOuterOutLineColor"},
                     {"DefaultColorInnerGlow", "PreviousColorInnerGlow"},
                     {"DefaultColorOuterGlow", "PreviousColorOuterGlow"}});
}

void QUBController::defaultColorSettingForShadow()
{
    copyPreferences(*m_AppInfo, {{"DefaultColorForShadow", "PreviousColorForShadow"}});
}

void QUBController::defaultColorSettingForShapeFill()
{
    // Shapes and text carry a texture file besides the mode, colours and gradient type that the
    // background has too.
    copyPreferences(*m_AppInfo,
                    {{"DefaultFillModeForSHAPES", "PrevFillModeForSHAPES"},
                     {"DefaultSoildColorForSHAPES", "PrevSoildColorForSHAPES"},
                     {"DefaultGradientFillTypeForSHAPES", "PrevGradientFillTypeForSHAPES"},
                     {"DefaultStartColorForSHAPES", "PrevStartColorForSHAPES"},
                     {"DefaultEndColorForSHAPES", "PrevEndColorForSHAPES"},
                     {"DefaultTextureFileNameInShapes", "PrevTextureFileNameInShapes"}});
}

void QUBController::defaultColorSettingForTextFill()
{
    copyPreferences(*m_AppInfo,
                    {{"DefaultFillModeForTEXT", "PrevFillModeForTEXT"},
                     {"DefaultSoildColorForTEXT", "PrevSoildColorForTEXT"},
                     {"DefaultGradientFillTypeForTEXT", "PrevGradientFillTypeForTEXT"},
                     {"DefaultStartColorForTEXT", "PrevStartColorForTEXT"},
                     {"DefaultEndColorForTEXT", "PrevEndColorForTEXT"},
                     {"DefaultTextureFileNameInText", "PrevTextureFileNameInText"}});
}
