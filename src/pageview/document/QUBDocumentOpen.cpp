// A new empty page and the opening of a page file.
#include "pageview/document/QUBDocument.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "effects/AppServices.h"
#include "effects/services/IFillPattern.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"

#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QColor>
#include <QFile>

#include <exception>

namespace {

constexpr int kGradientModeDefault = 9001;
constexpr int kStretchMode = 9022;

struct Context {
    std::shared_ptr<IAppController> controller;
    std::shared_ptr<IDocumentHost> host;
    CAlbumManager* album = nullptr;
};

// Each method fetches these afresh instead of keeping them. Any of the three can be null, so each
// is tested before use.
Context context()
{
    Context c;
    c.controller = AppServices::controller();
    c.host = DocumentServices::host();
    c.album = QUBDocument::album();
    return c;
}

bool inTemplateMode(const Context& c)
{
    return c.controller && c.controller->isTemplateMode();
}

// Opening a page adds one and giving up on its file takes one off. Without a host nothing is
// counted.
void addToDocCounter(const Context& c, int delta)
{
    if (c.host)
        c.host->setDocCounter(c.host->docCounter() + delta);
}

// A colour preference rebuilt from its components.
std::optional<platform::Color> colorPreference(const QVariant& value)
{
    if (!value.isValid())
        return std::nullopt;
    // A value that converts but yields an invalid colour ends as nullopt, like an unset
    // preference, so the caller's value_or fallback applies.
    if (value.canConvert<QColor>()) {
        const QColor c = value.value<QColor>();
        if (c.isValid())
            return platform::Color(c.redF(), c.greenF(), c.blueF(), c.alphaF());
    }
    return std::nullopt;
}

// The cast gives null for null and for objects that are not photos, so both answer false. Case is
// ignored: "xxx" counts as well.
bool isEmptyFramePlaceholder(const CPaintObj* object)
{
    const auto* photo = dynamic_cast<const CPaintPhoto*>(object);
    return photo
        && photo->getPhotoFileName().compare(QLatin1String("XXX"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Picks the fill in order: a template page gets transparent white and reads no preferences; a page
// without a stored mode gets opaque white; solid and gradient then read their own colours. A mode
// that is neither only has its pattern type set here.
void QUBDocument::setNewPageBackground()
{
    const Context c = context();
    CCanvasData& canvas = *m_pCanvasData;
    IAppInfo* info = c.controller ? c.controller->appInfo() : nullptr;
    // Without an app info object each preference reads as an invalid QVariant, which leads to the
    // opaque white page below.
    const auto preference = [info](const char* key) {
        return info ? info->getPrefrenceInfo(QString::fromLatin1(key)) : QVariant();
    };
    const auto store = [info](const char* key, const QVariant& value) {
        if (info)
            info->setPrefrenceInfo(QString::fromLatin1(key), value);
    };
    // Index 0 is the only one at which default values are copied to the Prev keys.
    const bool firstPage = c.controller && c.controller->currentAlbIdx() == 0;
    const platform::Color white(1.0, 1.0, 1.0, 1.0);
    if (c.host && c.host->fromTemplate()) {
        canvas.setPatternTypeForFill(IFillPattern::kSolid);
        canvas.setPatternArgumentForFill(platform::Color(1.0, 1.0, 1.0, 0.0));
        return;
    }
    const QVariant mode = preference("DefaultFillModeForBG");
    if (firstPage && mode.isValid())
        store("PrevFillModeForBG", mode);
    if (!mode.isValid()) {
        canvas.setPatternTypeForFill(IFillPattern::kSolid);
        canvas.setPatternArgumentForFill(white);
        return;
    }
    const int fillMode = mode.toInt();
    canvas.setPatternTypeForFill(fillMode);
    // On the first page the defaults also become the last-used values; later pages use those.
    const auto colour = [&](const char* prevKey, const char* defaultKey) {
        if (!firstPage)
            return colorPreference(preference(prevKey));
        const QVariant value = preference(defaultKey);
        if (value.isValid())
            store(prevKey, value);
        return colorPreference(value);
    };
    // Unlike the gradient values, the solid colour is read from its default key on later pages
    // too; the Prev key is only written here.
    if (fillMode == IFillPattern::kSolid) {
        const QVariant value = preference("DefaultSoildColorForBG");
        if (firstPage && value.isValid())
            store("PrevSoildColorForBG", value);
        canvas.setPatternArgumentForFill(colorPreference(value).value_or(white));
    } else if (fillMode == IFillPattern::kGradient) {
        QVariant type = preference(firstPage ? "DefaultGradientFillTypeForBG"
                                             : "PrevGradientFillTypeForBG");
        if (firstPage && type.isValid())
            store("PrevGradientFillTypeForBG", type);
        // Each gradient value falls back on its own: with nothing stored the type is 9001, the
        // start red and the end blue.
        const int gradientType = type.isValid() ? type.toInt() : kGradientModeDefault;
        const platform::Color start = colour("PrevStartColorForBG", "DefaultStartColorForBG")
                                          .value_or(platform::Color(1.0, 0.0, 0.0, 1.0));
        const platform::Color end = colour("PrevEndColorForBG", "DefaultEndColorForBG")
                                        .value_or(platform::Color(0.0, 0.0, 1.0, 1.0));
        canvas.setPatternArgumentForFill(start);
        canvas.setPatternArgumentForFill(end);
        canvas.setPatternArgumentForFill(gradientType, start, end, kStretchMode, 0, 0);
    }
}

// Hands the panels one snapshot of the page. A missing album reads as a single page that is not
// panoramic, a missing canvas as fill type 0. The flag is false for a new page and true for one
// read from a file.
void QUBDocument::updatePanels(bool opened)
{
    const auto panels = DocumentServices::panels();
    if (!panels)
        return;
    const Context c = context();
    pageview::DocumentPanelState state;
    state.opened = opened;
    state.severalPages = c.album && c.album->getNoOfAlbumPages() > 1;
    state.panoramic = c.album && c.album->isPanaromic();
    IDocumentPageView* view = drawView();
    state.canPaste = view && view->canPasteNative();
    state.canvasFillType = m_pCanvasData ? m_pCanvasData->getFillType() : 0;
    panels->documentFilled(state);
}

// Registers at the controller's current index; without a controller the page joins no album.
void QUBDocument::registerWithAlbum(bool newDoc)
{
    const Context c = context();
    if (c.controller)
        registerWithAlbum(c.controller->currentAlbIdx(), newDoc);
}

void QUBDocument::registerWithAlbum(int index, bool newDoc)
{
    const Context c = context();
    if (c.album && c.controller)
        c.album->insertDocument(index, this, newDoc);
}

bool QUBDocument::onNewDocument()
{
    return makeNewPage(std::nullopt);
}

bool QUBDocument::onNewDocument(const pageview::NewPageOpening& opening)
{
    return makeNewPage(opening);
}

// Both onNewDocument forms end here, and so does a page file that could not be read. The canvas
// record is replaced, not reused, so nothing of a half-read page's record carries over. The album
// must exist, since size, DPI, outline and margins are all copied from it; without one the result
// is false.
bool QUBDocument::makeNewPage(const std::optional<pageview::NewPageOpening>& opening)
{
    const Context c = context();
    m_blTemplateFlag = inTemplateMode(c);
    addToDocCounter(c, 1);
    if (!c.album)
        return false;
    m_pCanvasData = std::make_shared<CCanvasData>();
    m_pCanvasData->setCanvasDocVersion(2);
    // The host works out the page dimensions before the album's size is read below;
    // adjustOpenedPageSize keeps the same order.
    if (c.host)
        c.host->calculatePageDimensions();
    CCanvasData& canvas = *m_pCanvasData;
    canvas.setCanvasSize(c.album->getAlbumSize());
    canvas.setDPI(c.album->getDPI());
    canvas.setCanvasOutlineColor(c.album->getAlbumOutlineColor());
    canvas.setCanvasUnit(c.album->getAlbumUnit());
    canvas.setCanvasOutlineWidth(c.album->getAlbumOutlineWidth());
    canvas.setCanvasLeftMargin(c.album->getAlbumLeftMargin());
    canvas.setCanvasTopMargin(c.album->getAlbumTopMargin());
    canvas.setDescription(c.album->getDescription());
    canvas.setAlbumCode(c.album->getAlbumCode());
    computePageSize();
    setNewPageBackground();
    // An explicit opening brings its own index and new flag; otherwise the current index and the
    // host's flag are used.
    if (opening)
        registerWithAlbum(opening->index, opening->isNew);
    else
        registerWithAlbum(c.host && c.host->isNew());
    updatePanels(false);
    // Stays set until the first successful save; while it is set, onSaveDocument2 leaves the
    // storyboard item alone.
    m_blIsFirst = true;
    // Marks the untouched page as edited, without which customSave would skip it.
    updateChangeCount(platform::ChangeDone);
    return true;
}

// Gives the first free name: for "a.x" that is "a.x.damaged", then "a.x.damaged-2" up to
// "a.x.damaged-999". If all are taken the result is empty, which makes keepRejectedFileAside fail.
QString QUBDocument::asideNameForRejectedFile(const QString& path)
{
    for (int n = 1; n < 1000; ++n) {
        const QString aside = n == 1 ? path + QStringLiteral(".damaged")
                                     : QStringLiteral("%1.damaged-%2").arg(path).arg(n);
        if (!platform::Fs::exists(aside, platform::LinkMode::NoFollow))
            return aside;
    }
    return {};
}

// writePageFile calls this before anything else; true means the path may be written. Only the file
// this document failed to read is moved, so an ordinary save or a save to another path passes
// straight through.
bool QUBDocument::keepRejectedFileAside(const QString& path)
{
    if (m_rejectedPageFile.isEmpty() || path != m_rejectedPageFile)
        return true;
    if (platform::Fs::exists(path, platform::LinkMode::NoFollow)) {
        const QString aside = asideNameForRejectedFile(path);
        // QFile::rename does not overwrite, so a name taken in the meantime fails here. The save
        // is then abandoned with the rejected file still in place and still remembered, and the
        // next save tries again.
        if (aside.isEmpty() || !QFile::rename(path, aside))
            return false;
    }
    // Forgotten once the file is moved or already gone, so later saves to this path do not set the
    // good page aside.
    m_rejectedPageFile.clear();
    return true;
}

bool QUBDocument::openEmptyInstead(const QString& path, bool missing)
{
    const Context c = context();
    // Takes back the one that onOpenDocument added, because onNewDocument at the end adds one
    // again: +1, -1, +1 leaves a single page counted.
    addToDocCounter(c, -1);
    setFileName(path);
    // Nothing is written here: the user is told, and the page file stays as it is until the
    // page is saved (which keeps an unreadable file aside first).
    if (missing) {
        platform::Alert::error(QStringLiteral("IDS_PAGEFILE_MISSING"), {path}).run();
    } else {
        // Remembered only for an unreadable file, as a missing one leaves nothing to keep. The
        // name in the alert is the one free now; the save looks for a free name again.
        m_rejectedPageFile = path;
        platform::Alert::error(QStringLiteral("IDS_PAGEFILE_DAMAGED"),
                               {path, asideNameForRejectedFile(path)})
            .run();
    }
    // A new page stays marked edited, so that closing asks before the page is given up.
    return onNewDocument();
}

// Fits an opened page to the album's size. The first matching case wins: template mode or import,
// then changed page info, then pages already imported. If none applies, the page keeps the size
// from its file.
void QUBDocument::adjustOpenedPageSize()
{
    const Context c = context();
    if (!c.album || !m_pCanvasData)
        return;
    CCanvasData& canvas = *m_pCanvasData;
    const bool importing = c.host && c.host->importPages();
    const auto resizeTo = [&](const platform::Size& oldSize, bool markEdited) {
        canvas.setCanvasSize(c.album->getAlbumSize());
        if (markEdited) {
            canvas.setShapeModifiedFlag(true);
            updateChangeCount(platform::ChangeDone);
        }
        rearrangeAllObjsForNewPageSize(oldSize, c.album->getAlbumSize());
    };
    if (inTemplateMode(c) || importing) {
        if (c.host)
            c.host->calculatePageDimensions();
        // Taken before the album's size overwrites it, since the objects are rearranged from the
        // old size to the new one.
        const platform::Size oldSize = canvas.getCanvasSize();
        canvas.setCanvasSize(c.album->getAlbumSize());
        computePageSize();
        const platform::Size newSize = canvas.getCanvasSize();
        // The canvas is read again after computePageSize, and objects move only if either side
        // really differs. This branch does not mark the page edited.
        if (oldSize.width != newSize.width || oldSize.height != newSize.height) {
            rearrangeAllObjsForNewPageSize(oldSize, newSize);
            canvas.getShapeObj()->notifyOutline();
        }
    } else if (c.host && c.host->modifyPageInfo()) {
        c.host->calculatePageDimensions();
        const platform::Size oldSize = canvas.getCanvasSize();
        const platform::Size album = c.album->getAlbumSize();
        // Compared in whole units: 800.2 and 800.9 count as equal, and the page then stays
        // untouched and unedited.
        if (int(oldSize.width) == int(album.width) && int(oldSize.height) == int(album.height))
            return;
        const bool sameAsAlbum = canvas.getWidth() == c.album->getAlbumWidth()
            && canvas.getHeight() == c.album->getAlbumHeight();
        // The page is resized and marked edited only if its width or height differs from the
        // album's; the objects are rearranged either way.
        if (!sameAsAlbum) {
            canvas.setCanvasSize(album);
            canvas.setShapeModifiedFlag(true);
            updateChangeCount(platform::ChangeDone);
        }
        rearrangeAllObjsForNewPageSize(oldSize, album);
    } else if (c.host && c.host->pagesImported()) {
        if (c.host)
            c.host->calculatePageDimensions();
        // Marks the page edited even when the size turns out to be the same.
        resizeTo(canvas.getCanvasSize(), true);
    }
}

// Fails only without an album: a missing or unreadable file still opens as an empty page under the
// same path. The order is page text, placeholders, cached pixels, registration with the album,
// album settings and last the page size.
bool QUBDocument::onOpenDocument(const QString& path)
{
    Context c = context();
    if (c.host)
        c.host->closeDocWhenVirtualMemoryIsLow();
    if (!c.album)
        return false;
    // Counted before the file is tested, because openEmptyInstead relies on this one being there
    // to take off.
    addToDocCounter(c, 1);
    if (!m_pCanvasData)
        m_pCanvasData = std::make_shared<CCanvasData>();
    if (!platform::Fs::exists(path))
        return openEmptyInstead(path, true);
    // Stored before the file is read, so an unreadable page is remembered as the recent one too,
    // but a missing one is not.
    if (c.controller)
        c.controller->writeProfileString(QStringLiteral("Dorvain"),
                                         QStringLiteral("RecentProjectFile"), path);
    // Holds through reading and registration and is cleared right after registerWithAlbum.
    m_blTemplateFlag = inTemplateMode(c);
    setFileName(path);

    QUBUnarchiver reader;
    if (!reader.unarchivePage(path.toUtf8().constData(), &m_archiveDocument))
        return openEmptyInstead(path, false);

    // Every empty-frame placeholder goes, also when two follow each other.
    for (std::size_t i = 0; i < m_objects.size();) {
        if (isEmptyFramePlaceholder(m_objects[i].get()))
            Remove(m_objects[i].get());
        else
            ++i;
    }
    if (inTemplateMode(c)) {
        // Walks a copy, so a host that changes m_objects during the call does not upset the loop.
        const undo::PaintObjList objects = m_objects;
        for (const undo::PaintObjPtr& object : objects) {
            if (c.host)
                c.host->updateFilListFromUndoManager(object.get(), false);
        }
        const QString texture = m_pCanvasData->getTextureFillFileName();
        if (!texture.isEmpty())
            c.album->addToFileList(texture, false);
    }
    try {
        // The result is not used: a missing or damaged side file does not stop the opening. If the
        // file cannot be opened, the same call repairs empty texture fills.
        readWriteImageDataInDocFile(sideFilePath(path), false);
    } catch (const std::exception&) {
        // The objects render again.
    }

    if (c.host) {
        // Must come before the registration, which reads the new flag back from the host. A
        // template goes behind the last page: with 5 pages the index becomes 5.
        if (inTemplateMode(c)) {
            c.host->setIsNew(true);
            c.host->setCurrentAlbIdx(c.album->getNoOfAlbumPages());
        } else {
            c.host->setIsNew(c.host->importPages());
        }
    }
    registerWithAlbum(c.host && c.host->isNew());
    m_blTemplateFlag = false;

    const bool importing = c.host && c.host->importPages();
    CActiveAlbumPage* page = c.controller
        ? c.album->getActiveAlbumPage(c.controller->currentAlbIdx())
        : nullptr;
    // The album's settings replace those from the file for an import or a page flagged for it.
    // Only a changed DPI marks the page edited; the others are copied silently, and the size is
    // left to adjustOpenedPageSize.
    if (importing || (page && page->applyAlbumManagerSettings())) {
        CCanvasData& canvas = *m_pCanvasData;
        canvas.setCanvasUnit(c.album->getAlbumUnit());
        canvas.setCanvasLeftMargin(c.album->getAlbumLeftMargin());
        canvas.setCanvasTopMargin(c.album->getAlbumTopMargin());
        canvas.setDescription(c.album->getDescription());
        canvas.setCanvasOutlineColor(c.album->getAlbumOutlineColor());
        canvas.setCanvasOutlineWidth(c.album->getAlbumOutlineWidth());
        canvas.setAlbumCode(c.album->getAlbumCode());
        if (canvas.getDPI() != c.album->getDPI()) {
            canvas.setDPI(c.album->getDPI());
            canvas.setShapeModifiedFlag(true);
            updateChangeCount(platform::ChangeDone);
        }
    }
    if (const auto panels = DocumentServices::panels()) {
        const int fill = m_pCanvasData->getFillType();
        // Off only for a page with no objects whose fill is neither gradient nor texture. One
        // object, or a gradient on an empty page, is enough to enable it.
        panels->setFlipButtonEnabled(!(m_objects.empty() && fill != IFillPattern::kGradient
                                       && fill != IFillPattern::kTexture));
    }
    adjustOpenedPageSize();
    m_blIsFirst = true;
    // In full screen the panel snapshot is skipped, but the position button is still updated.
    if (!(c.host && c.host->fullScreenMode()))
        updatePanels(true);
    if (const auto panels = DocumentServices::panels())
        panels->setPositionBtnEnabled();
    return true;
}
