/*
 * Carries one photo from opening through correction and saving to closing, with the host supplying
 * the decoder, the save panel and the window. A load sets the alpha aside and makes the decoded
 * picture both the active image and the reference; each manual change then recomputes the active
 * image from that reference, so corrections do not build up on already corrected pixels. Active
 * image, reference and window share one bitmap through shared pointers until a change in place
 * splits it. A save puts the alpha back into a copy, and only a finished write updates the
 * recorded paths, the designer's answer and the edited state. Format choices live in the
 * preferences, shared by all documents.
 */
#include "editor/document/QUBMac_Edtr_Document.h"

#include "editor/PhotoFacts.h"
#include "editor/pictures/PictureOperations.h"

#include "PictureLib/QUBMacCMBitmapCompanion.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "platform/Alert.h"
#include "platform/EditorFileList.h"
#include "platform/Fs.h"
#include "platform/Pixel.h"
#include "platform/PreferencesStore.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

namespace editor {

namespace {

const QString kTitle = QStringLiteral("Jorv Editor");

// The reference pictures are written losslessly: every manual step starts from them.
const QString kReferenceSuffix = QStringLiteral(".png");

// Answers nothing when the key is missing, is not an object or lacks the entry, and when the text
// is not a whole number. An entry stored as a JSON number also counts as absent, because
// toString() gives an empty string for it.
std::optional<int> preferenceInt(const char* entry)
{
    const auto value = platform::PreferencesStore::shared().copyValue(
        QLatin1String(QUBMac_Edtr_Document::kPreferencesDomain),
        QLatin1String(QUBMac_Edtr_Document::kPreferencesKey));
    if (!value || !value->isObject())
        return std::nullopt;
    const QJsonValue field = value->toObject().value(QLatin1String(entry));
    bool ok = false;
    const int number = field.toString().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Starts from the object already stored, so the other entry under the same key survives. A stored
// value that is not an object is replaced by a new object holding just this entry.
void storePreferenceInt(const char* entry, int number)
{
    platform::PreferencesStore::shared().update(
        QLatin1String(QUBMac_Edtr_Document::kPreferencesDomain),
        QLatin1String(QUBMac_Edtr_Document::kPreferencesKey),
        [&](const std::optional<QJsonValue>& current) -> std::optional<QJsonValue> {
            QJsonObject object = current && current->isObject() ? current->toObject()
                                                                : QJsonObject();
            object.insert(QLatin1String(entry), QString::number(number));
            return QJsonValue(object);
        });
}

// Whether every alpha byte of a 4-sample bitmap is 255: an opaque photo's alpha put back changes
// nothing, so it is written as it is, without a copy.
bool isOpaque(const QUBMacCMBitmap& picture)
{
    // Rows are reached through bytesPerRow, not through the width, since a row may end in padding.
    // The scan stops at the first row that is not opaque; a picture without rows counts as opaque.
    for (long y = 0; y < picture.pixelsHigh(); ++y)
        if (!platform::rowIsOpaqueRGBA8888(
                picture.bitmapData() + std::size_t(y) * std::size_t(picture.bytesPerRow()),
                std::size_t(picture.pixelsWide())))
            return false;
    return true;
}

// Every photo document alive, so that a platform document is found as ours by identity.
std::vector<QUBMac_Edtr_Document*>& livePhotos()
{
    // Holds plain pointers without owning them: the constructor adds each document and the
    // destructor takes it out, so an entry lives exactly as long as its document.
    static std::vector<QUBMac_Edtr_Document*> photos;
    return photos;
}

} // namespace

QUBMac_Edtr_Document::QUBMac_Edtr_Document(DocumentHost& host)
    : m_host(host)
{
    livePhotos().push_back(this);
}

QUBMac_Edtr_Document::~QUBMac_Edtr_Document()
{
    // Leaves the list first, so that no lookup finds a document being destroyed. The folder is
    // removed here for a document destroyed without close(); after a close() its path is already
    // empty and the call does nothing.
    std::erase(livePhotos(), this);
    removeReferenceFolder();
}

QUBMac_Edtr_Document* QUBMac_Edtr_Document::fromDocument(const platform::Document* document)
{
    for (QUBMac_Edtr_Document* photo : livePhotos()) {
        // Compares addresses only and does not dereference the argument, so a null or stale
        // pointer can be asked about. The photo is converted to its base first, because both sides
        // must be the address of the same base object.
        if (static_cast<const platform::Document*>(photo) == document)
            return photo;
    }
    return nullptr;
}

QUBMac_Edtr_Document* QUBMac_Edtr_Document::current()
{
    return fromDocument(platform::DocumentController::sharedDocumentController().currentDocument());
}

QUBMac_Edtr_Document* QUBMac_Edtr_Document::currentOrFirst()
{
    if (QUBMac_Edtr_Document* photo = current())
        return photo;
    const auto& open = platform::DocumentController::sharedDocumentController().documents();
    return open.empty() ? nullptr : fromDocument(open.front());
}

// ---- Opening ----

bool QUBMac_Edtr_Document::enoughMemory(std::optional<std::uint64_t> availableBytes)
{
    // The shift divides by 1,048,576 and rounds down: 263,192,576 bytes give 251 and pass, one
    // byte less gives 250 and fails. An unknown amount counts as too little.
    return availableBytes && (*availableBytes >> 20) >= kMinimumAvailableMegabytes;
}

bool QUBMac_Edtr_Document::readFromFile(const QString& path)
{
    // Must come before the load, which takes its path from fileName().
    setFileName(path);
    if (!enoughMemory(m_host.availableMemory())) {
        // Both texts stand as they are: the table gives each its own words.
        platform::Alert::message(platform::AlertStyle::Critical, kTitle,
                                 QStringLiteral("Memory not available to open new file!"))
            .withButtons(QStringLiteral("Quit"))
            .run();
        m_host.closeAllAndQuit();
        return false;
    }
    return LoadBackgroundImage();
}

void QUBMac_Edtr_Document::reportLoadFailure(const QString& path)
{
    platform::Alert::message(platform::AlertStyle::Critical, kTitle,
                             QStringLiteral("FileCorrupted"), {QFileInfo(path).fileName()})
        .withButtons(QStringLiteral("Ok"))
        .run();
}

bool QUBMac_Edtr_Document::LoadBackgroundImage()
{
    // A 32-bit picture comes with its alpha taken out (ARGB_Split, BYTEToARGB) as it is read.
    DocumentHost::DecodedPicture decoded = m_host.decodePicture(fileName());
    // A photo that cannot be read again leaves the picture and its alpha as they were; a quit
    // that stopped its decode leaves them without a message.
    if (!decoded.picture) {
        if (!decoded.stopped)
            reportLoadFailure(fileName());
        return false;
    }
    std::unique_ptr<QUBMacCMBitmap> picture = std::move(decoded.picture);
    // From here on the load has succeeded. The alpha, the depth and the size are replaced
    // together, because a save relies on them describing the same photo.
    m_alphaPro = std::move(decoded.alpha);
    m_isSavedOnce = false;
    m_bpp = int(picture->bitsPerPixel());
    // The resolution has to be known before setActiveImage, which stamps it on the picture. The
    // size fields below are likewise read before the picture is moved away.
    std::tie(m_xDpi, m_yDpi) = photoResolution(fileName(), *picture);
    m_width = picture->pixelsWide();
    m_height = picture->pixelsHigh();
    m_nBytesPerRow = int(picture->bytesPerRow());
    setImageFlipped(true);
    setActiveImage(std::move(picture));
    // Has to follow setActiveImage, since it takes whatever is active at that moment as the
    // reference.
    startManualCorrections();
    return true;
}

void QUBMac_Edtr_Document::makeWindowControllers()
{
    auto controller = m_host.makeWindowController(*this);
    // The plain pointer is taken before ownership moves to the document's list of window
    // controllers. It does not own the window, so close() clears it before the windows go.
    m_windowController = controller.get();
    if (controller)
        addWindowController(std::move(controller));
    // A photo loaded before its window existed is shown now; later pictures reach the window
    // through setActiveImage.
    if (m_windowController && m_activeImage)
        m_windowController->setImageToDraw(m_activeImage);
}

// ---- The picture ----

void QUBMac_Edtr_Document::setActiveImage(const QUBMacCMBitmap& image)
{
    setActiveImage(std::make_unique<QUBMacCMBitmap>(image));
}

void QUBMac_Edtr_Document::setActiveImage(std::unique_ptr<QUBMacCMBitmap> image)
{
    // Pictures made from the file by the toolkit's decoders, or drawn anew, carry no resolution:
    // the photo's own goes with every picture that stands for it, and so into every save.
    if (image) {
        image->setXDpi(m_xDpi);
        image->setYDpi(m_yDpi);
    }
    // A null image is accepted: the document then has no active picture, and the window is handed
    // null as well.
    m_activeImage = std::move(image);
    if (m_windowController)
        m_windowController->setImageToDraw(m_activeImage);
}

QUBMacCMBitmap* QUBMac_Edtr_Document::activeImage()
{
    // Right after a load the active image and the reference hold the same bitmap, so the count is
    // at least 2 and the first call copies. A window that keeps the copy raises the count again,
    // and the next call copies once more. Overload resolution picks this version on a non-const
    // document even for reading, so read through a const reference to avoid the copy. The pointer
    // returned is good only until the active image is replaced.
    if (m_activeImage && m_activeImage.use_count() > 1) {
        m_activeImage = std::make_shared<QUBMacCMBitmap>(*m_activeImage);
        if (m_windowController)
            m_windowController->setImageToDraw(m_activeImage);
    }
    return m_activeImage.get();
}

QWidget* QUBMac_Edtr_Document::window() const
{
    return m_windowController ? m_windowController->window() : nullptr;
}

// ---- The reference picture ----

QString QUBMac_Edtr_Document::referenceFolder()
{
    if (!m_referenceFolder.isEmpty())
        return m_referenceFolder;
    const QString cache = platform::Fs::userCacheFolder();
    if (cache.isEmpty())
        return QString();
    const QString base = cache + QStringLiteral("/EditorReferences");
    if (!platform::Fs::makePrivateFolder(base))
        return QString();
    // One private folder per document, so two photos of one name never share a reference.
    QTemporaryDir folder(base + QStringLiteral("/document-XXXXXX"));
    if (!folder.isValid())
        return QString();
    // Without this the folder would be deleted when the local object goes out of scope. From here
    // removeReferenceFolder() has the duty of deleting it.
    folder.setAutoRemove(false);
    m_referenceFolder = folder.path();
    return m_referenceFolder;
}

void QUBMac_Edtr_Document::removeReferenceFolder()
{
    if (m_referenceFolder.isEmpty())
        return;
    QDir(m_referenceFolder).removeRecursively();
    // Path and flag are reset with the folder, so a later request makes a new folder and writes
    // the file again. The reference picture in memory stays.
    m_referenceFolder.clear();
    m_pReferenceFilePath.clear();
    m_referenceWritten = false;
}

void QUBMac_Edtr_Document::setRefereceImage()
{
    // No copy: a change in place of the active image copies it first (activeImage()).
    m_reference = m_activeImage && !m_activeImage->isNull() ? m_activeImage : nullptr;
    // The file path is kept but its content is out of date, so the next getreferenceImagePath()
    // writes over it.
    m_referenceWritten = false;
}

QString QUBMac_Edtr_Document::getreferenceImagePath()
{
    if (!m_reference)
        return QString();
    if (m_pReferenceFilePath.isEmpty()) {
        const QString folder = referenceFolder();
        if (folder.isEmpty())
            return QString();
        // The photo's extension stays in the name: beach.jpg becomes beach.jpg.png in the
        // document's folder.
        m_pReferenceFilePath = folder + QLatin1Char('/') + QFileInfo(fileName()).fileName()
            + kReferenceSuffix;
    }
    // A failed write leaves the flag false, so the next request tries again.
    if (!m_referenceWritten)
        m_referenceWritten = PictureOperations::saveImageToPath(m_pReferenceFilePath,
                                                                m_pReferenceFilePath, *m_reference);
    return m_referenceWritten ? m_pReferenceFilePath : QString();
}

// ---- The corrections ----

bool QUBMac_Edtr_Document::showManualCorrections()
{
    if (!m_reference)
        return false;
    // The corrections are applied to the reference, not to the active image, so showing them twice
    // gives the same picture. The edited state is left to the caller.
    auto picture = m_manual.combined().applied(*m_reference);
    if (!picture)
        return false;
    setImageFlipped(true);
    setActiveImage(std::move(picture));
    return true;
}

template <typename Change>
bool QUBMac_Edtr_Document::changeManualCorrections(Change&& change)
{
    if (!m_reference)
        return false;
    // The copy serves twice: to tell whether the change alters the mapping at all, and to restore
    // the settings when the result cannot be shown.
    const ManualCorrections before = m_manual;
    change(m_manual);
    // Settings that map every value as before (a slider back where it was) change no pixel: the
    // photo keeps them for the tools but is not edited by them.
    if (m_manual.combined() == before.combined())
        return true;
    if (!showManualCorrections()) {
        // Puts the settings back so that they still describe the picture on screen.
        m_manual = before;
        return false;
    }
    updateChangeCount(platform::ChangeDone);
    return true;
}

// Settings and tables must be given as a matching pair: nothing here derives one from the other or
// compares them.
bool QUBMac_Edtr_Document::setLevels(const LevelSettings& levels, const ChannelTables& tables)
{
    return changeManualCorrections([&](ManualCorrections& manual) {
        manual.levels = levels;
        manual.levelTables = tables;
    });
}

bool QUBMac_Edtr_Document::setCurves(const std::array<SplineCurve, 4>& curves,
                                     const ChannelTables& tables)
{
    return changeManualCorrections([&](ManualCorrections& manual) {
        manual.curves = curves;
        manual.curveTables = tables;
    });
}

bool QUBMac_Edtr_Document::setColourBalance(const std::array<std::array<int, 3>, 3>& balance,
                                            const ChannelTables& tables)
{
    return changeManualCorrections([&](ManualCorrections& manual) {
        manual.balance = balance;
        manual.balanceTables = tables;
    });
}

bool QUBMac_Edtr_Document::correctShownPicture(const ChannelTables& tables)
{
    // Chains the new tables onto the earlier one-off corrections, whereas the setters above
    // overwrite their own part.
    return changeManualCorrections(
        [&](ManualCorrections& manual) { manual.afterTables = manual.afterTables.then(tables); });
}

bool QUBMac_Edtr_Document::clearManualCorrections()
{
    // Resets the one-off corrections too. With nothing to clear, the mapping is unchanged and the
    // photo is not marked edited.
    return changeManualCorrections([](ManualCorrections& manual) { manual = ManualCorrections(); });
}

// The alpha set aside at loading is not touched, so a save puts it back if the preset's picture
// still has four samples and the loaded size.
void QUBMac_Edtr_Document::applyPreset(std::unique_ptr<QUBMacCMBitmap> picture, int k)
{
    setImageFlipped(true);
    setActiveImage(std::move(picture));
    // The manual tools start from the preset's picture.
    startManualCorrections();
    updateChangeCount(platform::ChangeDone);
    setconfig(k);
}

bool QUBMac_Edtr_Document::revertToFile()
{
    if (!LoadBackgroundImage())
        return false;
    // Preset and edited state are reset only after a successful load, so a failed revert leaves
    // both as they were.
    setconfig(0);
    updateChangeCount(platform::ChangeCleared);
    return true;
}

void QUBMac_Edtr_Document::startManualCorrections()
{
    setRefereceImage();
    m_manual = ManualCorrections();
}

// ---- Zoom and status bar ----

void QUBMac_Edtr_Document::onZoomIn()
{
    if (!m_windowController)
        return;
    m_windowController->DoZoomIn(1.25);
    m_windowController->updateZoomScale();
}

void QUBMac_Edtr_Document::onZoomOut()
{
    if (!m_windowController)
        return;
    m_windowController->DoZoomOut(1.25);
    m_windowController->updateZoomScale();
}

void QUBMac_Edtr_Document::onActualSize()
{
    if (!m_windowController)
        return;
    m_windowController->DoZoomActualSize(1.001);
    m_windowController->updateZoomScale();
}

void QUBMac_Edtr_Document::onFitToScreen()
{
    if (!m_windowController)
        return;
    m_windowController->DoZoomFitToScreen(1.0);
    m_windowController->updateZoomScale();
}

void QUBMac_Edtr_Document::onStatusBar()
{
    if (m_windowController)
        m_windowController->toggleStatusBar();
}

void QUBMac_Edtr_Document::adjustContentsForNewSize(double width, double height)
{
    if (!m_windowController)
        return;
    // Takes the window's surroundings off the new size: a width of 1000 with 40 outside the
    // picture asks for a fit to 960.
    m_windowController->DoZoomFitToScreenForSize(
        width - m_windowController->frameWidthOutsidePicture(),
        height - m_windowController->frameHeightOutsidePicture());
}

// ---- Saving ----

bool QUBMac_Edtr_Document::onSave()
{
    // A revert clears this flag, so the next Save opens the panel again even though
    // m_lastSavedPath still holds the earlier path.
    if (!m_isSavedOnce)
        return onSaveAs();
    QString target = m_host.photoPaths().savedPathOf(fileName());
    if (target.isEmpty())
        target = m_lastSavedPath;
    if (target.isEmpty())
        return onSaveAs();
    return onSaveDocument(target);
}

bool QUBMac_Edtr_Document::onSaveAs()
{
    const auto choice = m_host.runSavePanel(*this);
    if (!choice)
        return false;
    // Stored before the save because onSaveDocument reads the index back from the preferences. It
    // stays stored even when the save then fails.
    storeSavedFormatIndex(choice->formatIndex);
    return onSaveDocument(choice->path);
}

bool QUBMac_Edtr_Document::onSaveDocument(const QString& path)
{
    if (!m_activeImage || path.isEmpty()) {
        reportSaveFailure(path);
        return false;
    }
    const unsigned format = QUBMacCMBitmap::getImageFormat(path, false);
    const QUBMacCMBitmap* picture = m_activeImage.get();
    // The alpha set aside at loading goes back into a copy: the picture being edited stays
    // opaque on screen. A picture found opaque is said so to the save, which need not look again.
    std::unique_ptr<QUBMacCMBitmap> withAlpha;
    std::optional<bool> opaque;
    // The alpha fits only a four-sample picture of the loaded size. If an 800 by 600 photo has
    // become 600 by 800, this is false and the picture is written as it stands.
    const bool alphaAside = m_bpp == 32 && m_alphaPro.holdsAlpha()
        && picture->samplesPerPixel() == 4 && picture->pixelsWide() == m_width
        && picture->pixelsHigh() == m_height;
    // The kept alpha is asked first, so the pixels are scanned only when that alpha is opaque
    // throughout. In the other cases `opaque` stays unset, which tells the save that nothing was
    // established.
    if (alphaAside && m_alphaPro.keptOnlyOpaque() && isOpaque(*picture)) {
        opaque = true;
    } else if (alphaAside) {
        withAlpha = std::make_unique<QUBMacCMBitmap>(*picture);
        // Says how the alpha is to be read: colours stand at full value. At alpha 128 a red of 200
        // is stored as 200, not as about 100.
        withAlpha->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
        m_alphaPro.BYTEToARGB(withAlpha->bitmapData(), int(withAlpha->bytesPerRow()),
                              CAlphaProcessing::kPutBack);
        // The pointer borrows from withAlpha, which is declared outside this block so that the
        // copy lives until the file is written.
        picture = withAlpha.get();
    }
    // The index comes from the shared preferences, not from this document, so a plain Save uses
    // the one stored last, even if that was for another photo.
    const QUBMacCMBitmap::OwnFormatSave own{savedFormatIndex(),
                                            OwnFormatKeys::firstFormatPassword()};
    // A path that yields no definite format fails here, before the encoder is called.
    if (format == QUBMacCMBitmap::kFormatAny
        || !QUBMacCMBitmapCompanion::saveImageToFile(*picture, path, format, 100, own, opaque)) {
        reportSaveFailure(path);
        return false;
    }
    m_isSavedOnce = true;
    m_lastSavedPath = path;
    m_host.photoPaths().recordSave(fileName(), path);
    // The pair is written before the notification goes out, so that a program reacting to it finds
    // the new answer.
    platform::EditorFileList::writePair(fileName(), path, m_host.handOverFolder());
    m_host.postFileUpdated();
    updateChangeCount(platform::ChangeCleared);
    return true;
}

// The path may be empty, as when onSaveDocument refuses it; the message then gets an empty file
// name.
void QUBMac_Edtr_Document::reportSaveFailure(const QString& path)
{
    platform::Alert::message(platform::AlertStyle::Critical, kTitle,
                             QStringLiteral("EditorSaveFailed"), {QFileInfo(path).fileName()})
        .withButtons(QStringLiteral("Ok"))
        .run();
}

// ---- Closing ----

bool QUBMac_Edtr_Document::canCloseDocument()
{
    if (!isDocumentEdited())
        return true;
    // A question, with the question's icon (nothing went wrong), that belongs to the photo's
    // window.
    const int answer = platform::Alert::question(kTitle, QStringLiteral("CloseDoc"), {fileName()})
                           .withButtons(QStringLiteral("FileSave"), QStringLiteral("Don't Save"),
                                        QStringLiteral("Cancel"))
                           .withOwner(window())
                           .run();
    // Only the first two buttons can lead to a close. Other answers, Cancel among them, fall to
    // the default and keep the document open.
    switch (answer) {
    case platform::Alert::DefaultReturn:
        // A cancelled panel or a failed save keeps the document and its edits.
        return onSaveAs();
    case platform::Alert::AlternateReturn: return true;
    default: return false;
    }
}

void QUBMac_Edtr_Document::close()
{
    removeReferenceFolder();
    // Cleared before the base class closes the windows, so that an updateChangeCount during the
    // close does not reach a window already gone. The base call stays last because it forgets the
    // document.
    m_windowController = nullptr;
    platform::Document::close();
}

void QUBMac_Edtr_Document::updateChangeCount(int change)
{
    // The base class counts first, so that isDocumentEdited() below already gives the new state.
    platform::Document::updateChangeCount(change);
    if (m_windowController)
        m_windowController->setDocumentEdited(isDocumentEdited());
}

// ---- Preferences ----

int QUBMac_Edtr_Document::savedFormatIndex()
{
    // Falls back to item 0 when no usable entry is stored.
    return preferenceInt(kSaveFormatIndex).value_or(0);
}

void QUBMac_Edtr_Document::storeSavedFormatIndex(int index)
{
    storePreferenceInt(kSaveFormatIndex, index);
}

int QUBMac_Edtr_Document::formatIndex()
{
    // A separate entry from the save panel's index: storing one leaves the other as it was.
    return preferenceInt(kFormatIndex).value_or(0);
}

void QUBMac_Edtr_Document::storeFormatIndex(int index)
{
    storePreferenceInt(kFormatIndex, index);
}

} // namespace editor
