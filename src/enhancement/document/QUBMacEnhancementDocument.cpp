/*
 * Holds the photo being edited, the ordered list of shapes on it, and the selection mask with its
 * traced outlines. init reads the photo's path from the hand-over folder; LoadBgImage then splits
 * alpha from colours before setmBitamp installs the bitmap. updateSelPts traces the mask into
 * regions, and convertToBezier turns those into shapes and blanks the mask. m_objects owns the
 * shapes while the view's selection holds bare pointers, so the removing methods tell the view
 * before a shape goes.
 */
#include "enhancement/document/QUBMacEnhancementDocument.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/LineSteps.h"
#include "enhancement/modes/ModeHost.h"
#include "enhancement/updaters/PanelInterfaces.h"
#include "enhancement/view/QUBDrawView.h"
#include "platform/EnhancementTempFile.h"

#include "PictureLib/QUBMacCMBitmapCompanion.h"
#include "PictureLib/codecs/PictureResolution.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "UndoManager/core/CUndoManager.h"
#include "effects/kernels/CBezierPath.h"
#include "effects/kernels/CBoundryMaker.h"
#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace enhancement {

namespace {

// The documents of this class alive, in the order they were made (GUI thread).
std::vector<QUBMacEnhancementDocument*>& liveDocuments()
{
    // Made on the first call, so it exists before the first document adds itself.
    static std::vector<QUBMacEnhancementDocument*> documents;
    return documents;
}

// The notifier of the document's history: every recorded action marks the document edited.
void documentNotifier(UMTarget* target, const UMNotificationData& data)
{
    // The target is looked up among the live documents, not cast, so a notification for anything
    // else is dropped.
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::fromTarget(target);
    if (!document)
        return;
    if (data.operation == 0)
        document->updateChangeCount(platform::ChangeDone);
    // Sent for the other operations too, which leave the change count alone.
    document->app().host().undoStateChanged();
}

void showBadSelectionFile(const QString& path)
{
    platform::Alert::error(QStringLiteral("IDS_LSO_BAD_FORMAT"), {path})
        .withButtons(QStringLiteral("Ok"))
        .run();
}

// A black 24-bit bitmap (rows of width x 3 bytes).
std::unique_ptr<QUBMacCMBitmap> newRgbBitmap(long width, long height)
{
    return QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 3, false, width * 3, 24);
}

} // namespace

QUBMacEnhancementDocument* QUBMacEnhancementDocument::current()
{
    const platform::Document* shown
        = platform::DocumentController::sharedDocumentController().currentDocument();
    // Matching against the live list finds the derived pointer without a downcast; a current
    // document of another class matches nothing and gives null.
    for (QUBMacEnhancementDocument* document : liveDocuments()) {
        if (static_cast<const platform::Document*>(document) == shown)
            return document;
    }
    return nullptr;
}

QUBMacEnhancementDocument* QUBMacEnhancementDocument::fromTarget(const UMTarget* target)
{
    for (QUBMacEnhancementDocument* document : liveDocuments()) {
        if (static_cast<const UMTarget*>(document) == target)
            return document;
    }
    return nullptr;
}

int QUBMacEnhancementDocument::modeKind() const
{
    return m_app.GetModeManager().currentKind();
}

std::uint32_t QUBMacEnhancementDocument::modeFlags() const
{
    const IAppMode* mode = m_app.GetModeManager().currentMode();
    return mode ? mode->m_nModeFlags : 0;
}

std::unique_ptr<QUBMacEnhancementDocument> QUBMacEnhancementDocument::init(
    CEnhancementApp& app, const QString& handOverFolder, OpenFailure& failure, QString& pathRead)
{
    failure = OpenFailure::None;
    pathRead.clear();
    const auto path = platform::EnhancementTempFile::read(handOverFolder);
    if (!path) {
        failure = OpenFailure::NoHandOver;
        return nullptr;
    }
    // Handed out before the checks that follow, so the caller can name the path when the photo is
    // missing or unreadable.
    pathRead = *path;
    if (!platform::Fs::isRegularFile(*path)) {
        failure = OpenFailure::MissingPhoto;
        return nullptr;
    }
    std::unique_ptr<QUBMacEnhancementDocument> document(new QUBMacEnhancementDocument(app));
    document->m_docName = *path;
    if (!document->LoadBgImage(*path)) {
        failure = OpenFailure::Unreadable;
        return nullptr;
    }
    document->setFileName(*path);
    // Registered only once the photo has loaded, so a failed load leaves no target in the undo
    // manager; the live list entry is removed by the destructor.
    document->registerWithUndoManager();
    return document;
}

QUBMacEnhancementDocument::QUBMacEnhancementDocument(CEnhancementApp& app)
    : m_app(app)
{
    liveDocuments().push_back(this);
}

QUBMacEnhancementDocument::QUBMacEnhancementDocument(CEnhancementApp& app,
                                                     std::unique_ptr<QUBMacCMBitmap> photo,
                                                     const QString& path)
    : QUBMacEnhancementDocument(app)
{
    m_docName = path;
    if (photo) {
        // Read before the alpha is stripped, because the colours come back in a new bitmap;
        // setmBitamp stamps these values on it.
        m_xDpi = photo->getXDpi();
        m_yDpi = photo->getYDpi();
    }
    if (photo && photo->samplesPerPixel() == 4)
        photo = stripAlphaData(std::move(photo));
    // Tested again because stripAlphaData gives null when it cannot make a bitmap.
    if (photo)
        setmBitamp(std::move(photo));
    setFileName(path);
    registerWithUndoManager();
}

QUBMacEnhancementDocument::~QUBMacEnhancementDocument()
{
    // The undo manager refers to this document as a target, so it is taken out before anything is
    // torn down. The lookup passes over a document that was never registered.
    if (gUndoManager && gUndoManager->FindActionManager(this))
        gUndoManager->RemoveTarget(this);
    // Cleared before the shapes, so that nothing run while they are destroyed reaches a view
    // through this document.
    m_view = nullptr;
    m_drawView = nullptr;
    m_objects.clear();
    // Builds still running are waited for while the document's members exist.
    m_regionBuilds.waitForAll();
    auto& live = liveDocuments();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void QUBMacEnhancementDocument::setView(IDocumentView* view)
{
    m_view = view;
    // Keeps the rule that m_drawView is either null or the same view as m_view.
    m_drawView = nullptr;
}

void QUBMacEnhancementDocument::setDrawView(QUBDrawView* view)
{
    m_view = view;
    m_drawView = view;
}

void QUBMacEnhancementDocument::registerWithUndoManager()
{
    if (gUndoManager)
        gUndoManager->RegisterTarget(this, kUndoCapacity, documentNotifier);
}

bool QUBMacEnhancementDocument::LoadBgImage(const QString& path)
{
    // A JPEG has no alpha: it loads as 24-bit colours at once, without a 32-bit picture to strip.
    const bool jpeg = QUBMacCMBitmap::getImageFormat(path, false) == QUBMacCMBitmap::kFormatJPEG;
    auto bitmap = jpeg
        ? QUBMacCMBitmap::fromFile(path, OwnFormatKeys::firstFormatPassword().c_str(), false)
        : QUBMacCMBitmapCompanion::fromFile(path, false);
    if (!bitmap || bitmap->isNull())
        return false;
    // The decoders of JPEG and TIFF files hand over no resolution: it is the one the file states.
    const auto stored = picturelib::storedResolution(
        std::string(QFile::encodeName(path).constData()));
    // Set before setmBitamp, which writes both values into the bitmap it takes.
    m_xDpi = stored ? stored->x : bitmap->getXDpi();
    m_yDpi = stored ? stored->y : bitmap->getYDpi();
    // stripAlphaData runs only for four samples per pixel, so without this a photo lacking alpha
    // would keep the previous photo's.
    m_ptrBmpAlphaData.reset();
    if (bitmap->samplesPerPixel() == 4)
        bitmap = stripAlphaData(std::move(bitmap));
    if (!bitmap)
        return false;
    setmBitamp(std::move(bitmap));
    return true;
}

std::unique_ptr<QUBMacCMBitmap> QUBMacEnhancementDocument::stripAlphaData(
    std::unique_ptr<QUBMacCMBitmap> bitmap)
{
    if (!bitmap || bitmap->samplesPerPixel() != 4)
        return bitmap;
    const long width = bitmap->pixelsWide();
    const long height = bitmap->pixelsHigh();
    auto colours = newRgbBitmap(width, height);
    if (!colours)
        return nullptr;
    // The colours are kept straight, so a saved photo gets its colours back exactly; opaque
    // pixels (all of a JPEG's) need no division.
    const bool premultiplied = bitmap->isAlphaPremultiplied();
    bool opaque = true;
    for (long y = 0; y < height; ++y) {
        // Rows are found through each bitmap's own bytesPerRow, since source and target rows
        // differ in length.
        const std::uint8_t* from = bitmap->bitmapData() + y * bitmap->bytesPerRow();
        std::uint8_t* to = colours->bitmapData() + y * colours->bytesPerRow();
        for (long x = 0; x < width; ++x, from += 4, to += 3) {
            const std::uint8_t a = from[3];
            if (a == 255 || !premultiplied) {
                std::memcpy(to, from, 3);
            } else {
                // Undoes the premultiplying, rounded to nearest: 64 at alpha 128 gives (64 * 255 +
                // 64) / 128 = 128. A colour larger than its alpha would pass 255 and is capped;
                // alpha 0 holds no colour to recover and becomes black, which also avoids dividing
                // by zero.
                for (int c = 0; c < 3; ++c)
                    to[c] = a == 0 ? 0 : std::uint8_t(std::min(255, (from[c] * 255 + a / 2) / a));
            }
            opaque = opaque && a == 255;
        }
    }
    // A photo whose every pixel is opaque has no alpha worth keeping: its saves are the colours.
    m_ptrBmpAlphaData.reset();
    if (opaque)
        return colours;
    // The alpha is kept as a 24-bit picture of the same size with its value in all three bytes:
    // alpha 128 becomes 128, 128, 128.
    auto alpha = newRgbBitmap(width, height);
    if (!alpha)
        return nullptr;
    for (long y = 0; y < height; ++y) {
        const std::uint8_t* from = bitmap->bitmapData() + y * bitmap->bytesPerRow();
        std::uint8_t* mask = alpha->bitmapData() + y * alpha->bytesPerRow();
        for (long x = 0; x < width; ++x, from += 4, mask += 3)
            std::memset(mask, from[3], 3);
    }
    m_ptrBmpAlphaData = std::move(alpha);
    return colours;
}

void QUBMacEnhancementDocument::setmBitamp(const QUBMacCMBitmap& bitmap)
{
    setmBitamp(std::make_unique<QUBMacCMBitmap>(bitmap));
}

void QUBMacEnhancementDocument::setmBitamp(std::unique_ptr<QUBMacCMBitmap> bitmap)
{
    // Running builds finish first, because the old bitmap is destroyed below.
    m_regionBuilds.waitForAll();
    if (bitmap) {
        bitmap->setXDpi(m_xDpi);
        bitmap->setYDpi(m_yDpi);
    }
    _mCMBitmap = std::move(bitmap);
    // The display picture is derived from the old bitmap; imageToDisplay makes a new one when next
    // asked.
    discardDisplayImage();
    // A null bitmap leaves the last size standing.
    if (_mCMBitmap)
        m_size = {double(_mCMBitmap->pixelsWide()), double(_mCMBitmap->pixelsHigh())};
    if (m_view)
        m_view->invalidateAll();
}

void QUBMacEnhancementDocument::setmBmpSelImage(const QUBMacCMBitmap* bitmap)
{
    // The document keeps its own copy, so the caller's bitmap may go afterwards. With null there
    // is no mask, and the next trace in lasso mode finds no outline.
    m_ptrBmpSelImage = bitmap ? std::make_unique<QUBMacCMBitmap>(*bitmap) : nullptr;
}

CDrawObj* QUBMacEnhancementDocument::addDrawObject(std::unique_ptr<CDrawObj> object)
{
    if (!object)
        return nullptr;
    CDrawObj* added = object.get();
    added->setDocument(this);
    m_objects.push_back(std::move(object));
    // A bezier path is not redrawn from here; convertToBezier asks for that itself once the path
    // is added.
    if (!dynamic_cast<CDrawBezier*>(added))
        invalidateObject(added);
    return added;
}

CDrawObj* QUBMacEnhancementDocument::insertFront(std::unique_ptr<CDrawObj> object)
{
    if (!object)
        return nullptr;
    CDrawObj* added = object.get();
    added->setDocument(this);
    // The front of the list is the bottom of the stack: objectAt searches from the back, so this
    // shape is hit last.
    m_objects.insert(m_objects.begin(), std::move(object));
    return added;
}

bool QUBMacEnhancementDocument::removeObject(CDrawObj* object)
{
    // The background region stays in the list, yet the answer is true, as it also is for a shape
    // that is not found.
    if (isBackgroundRegion(object))
        return true;
    const auto found = std::find_if(m_objects.begin(), m_objects.end(),
                                    [object](const auto& held) { return held.get() == object; });
    // The view lets go of the shape before the erase destroys it; otherwise its selection would
    // hold a dangling pointer.
    if (m_view)
        m_view->removeSelObject(object);
    if (found != m_objects.end())
        m_objects.erase(found);
    return true;
}

void QUBMacEnhancementDocument::removeObjectAtIndex(std::size_t index)
{
    // An index past the end is ignored. Unlike removeObject, this method makes no exception for
    // the background region.
    if (index >= m_objects.size())
        return;
    if (m_view)
        m_view->removeSelObject(m_objects[index].get());
    m_objects.erase(m_objects.begin() + std::ptrdiff_t(index));
}

std::unique_ptr<CDrawObj> QUBMacEnhancementDocument::takeObject(CDrawObj* object)
{
    if (isBackgroundRegion(object))
        return nullptr;
    const long index = indexOfObject(object);
    if (index < 0)
        return nullptr;
    if (m_view)
        m_view->removeSelObject(object);
    // Ownership passes to the caller, and the emptied slot is erased at once so the list holds no
    // null. The shape's document pointer is left as it was; insertObjectAt sets it again when the
    // shape is put back.
    std::unique_ptr<CDrawObj> taken = std::move(m_objects[std::size_t(index)]);
    m_objects.erase(m_objects.begin() + index);
    return taken;
}

CDrawObj* QUBMacEnhancementDocument::insertObjectAt(std::size_t index,
                                                    std::unique_ptr<CDrawObj> object)
{
    if (!object)
        return nullptr;
    CDrawObj* added = object.get();
    added->setDocument(this);
    // An index past the end means the end: 5 in a list of three shapes appends. This lets a shape
    // return even if the list has shrunk meanwhile.
    m_objects.insert(m_objects.begin() + std::ptrdiff_t(std::min(index, m_objects.size())),
                     std::move(object));
    invalidateObject(added);
    return added;
}

long QUBMacEnhancementDocument::indexOfObject(const CDrawObj* object) const
{
    const auto found = std::find_if(m_objects.begin(), m_objects.end(),
                                    [object](const auto& held) { return held.get() == object; });
    return found == m_objects.end() ? -1 : long(found - m_objects.begin());
}

void QUBMacEnhancementDocument::removeAllObj()
{
    // The selection is emptied while the shapes it points to still exist. The background region
    // goes with the rest.
    if (m_view)
        m_view->removeAllSelObj();
    m_objects.clear();
    if (m_view)
        m_view->invalidateAll();
}

CDrawObj* QUBMacEnhancementDocument::objectAt(const platform::Point& point) const
{
    const platform::Rect probe(point.x, point.y, 1, 1);
    // Searched from the back, so where shapes overlap the one later in the list wins.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        if ((*it)->intersects(probe))
            return it->get();
    }
    return nullptr;
}

void QUBMacEnhancementDocument::invalidateObject(CDrawObj* object)
{
    if (m_view && object)
        m_view->invalidateObject(object);
}

void QUBMacEnhancementDocument::updateColorCorrectObj()
{
    if (!m_view)
        return;
    // Switched off, a shape's region photo goes: its settings back into the shape, out of the
    // view's selection, then released.
    const auto dropPhoto = [this](std::unique_ptr<CDrawPhoto>& photo, image_filter_type& filter,
                                  image_tone_type& tone) {
        if (photo) {
            photo->createPhotoObjBackup(&filter, &tone);
            m_view->removeSelObject(photo.get());
        }
        photo.reset();
    };
    // A copy: removing a region photo changes the view's selection.
    const std::vector<CDrawObj*> selected = m_view->selection();
    for (CDrawObj* object : selected) {
        // An action still open in the view is closed before this shape changes, so the two do not
        // mix.
        m_view->finishLastAction();
        if (auto* path = dynamic_cast<CDrawBezier*>(object); path && path->m_blColorCorrection) {
            // Flipped first, so the test below reads the new state: on makes the region photo, off
            // drops it.
            path->m_blcanColorCorrect = path->m_blcanColorCorrect ? 0 : 1;
            if (path->m_blcanColorCorrect) {
                m_view->onBezierMessage(1, 0);
                path->createPhotoObjForCorrection(region::Making::Aside);
            } else {
                dropPhoto(path->m_pPhoto, path->m_PhotoFilter, path->m_PhotoTone);
            }
        } else if (auto* rect = dynamic_cast<CDrawRect*>(object);
                   rect && rect->m_blColorCorrection && !rect->m_bIsBg) {
            // The switch is one undoable step.
            m_view->beginEdit(rect);
            // Tested, not flipped, because openCorrection sets the flag itself along with the
            // lock.
            if (!rect->m_blcanColorCorrect) {
                openCorrection(*rect);
            } else {
                rect->m_blcanColorCorrect = 0;
                dropPhoto(rect->m_pPhoto, rect->m_PhotoFilter, rect->m_PhotoTone);
                rect->m_blLock = false;
            }
            m_view->endEdit();
        }
        // Called for each selected shape, including those that have no correction to switch.
        object->onSelect();
    }
    m_view->invalidateAll();
}

void QUBMacEnhancementDocument::openCorrection(CDrawRect& region)
{
    region.m_blcanColorCorrect = 1;
    // Reset before the region photo is created below.
    region.m_PhotoTone.IsGrayscale = false;
    // The background region is asked for before the region photo is made, the same order
    // updateColorCorrectObj uses for paths.
    if (m_view)
        m_view->onBezierMessage(1, 0);
    region.createPhotoObjForCorrection(enhancement::region::Making::Aside);
    region.m_blLock = true;
}

bool QUBMacEnhancementDocument::updateSelPts()
{
    // Kind 1 is lasso mode. In other modes nothing is traced and the answer rests on the outlines
    // already held.
    if (modeKind() != 1)
        return !m_selRgnManager.empty();
    const QUBMacCMBitmap* mask = m_ptrBmpSelImage.get();
    CBoundryMaker tracer;
    int count = 0;
    int groups = 0;
    using Segments = std::unique_ptr<_BoundSeg, decltype(&std::free)>;
    // The tracer's arrays are released with free, not delete, and each has its own owner because
    // sorting yields a second array.
    Segments traced(nullptr, &std::free);
    Segments sorted(nullptr, &std::free);
    if (mask && !mask->isNull()) {
        const CBoundryMaker::Bitmap bitmap{mask->bitmapData(), int(mask->pixelsWide()),
                                           int(mask->pixelsHigh()), int(mask->bitsPerPixel()),
                                           int(mask->bytesPerRow())};
        traced.reset(
            tracer.find_mask_boundary(&bitmap, 0, &count, 0, 0, bitmap.nWidth, bitmap.nHeight));
        if (traced)
            sorted.reset(tracer.sort_boundary(traced.get(), count, &groups));
    }
    // The sorted array holds the segments plus one separator for each outline: 8 segments in 2
    // outlines make 10 entries. The call is made even without segments, since it also clears the
    // old outlines.
    getBoundryPts(sorted.get(), sorted ? count + groups : 0);
    // The side panel's convert and invert commands follow whether any outline exists.
    const bool any = !m_selRgnManager.empty();
    IEnhancementSidebar& side = m_app.panels().sidebar;
    side.setButtonEnabled(SideButton::otlConvSelL, any);
    side.setButtonEnabled(SideButton::otlInvSel, any);
    side.setInvertStatus(any ? 1 : 0);
    return any;
}

void QUBMacEnhancementDocument::getBoundryPts(const _BoundSeg* segments, int count)
{
    m_selRgnManager.clear();
    Region run;
    for (int i = 0; segments && i < count; ++i) {
        const _BoundSeg& s = segments[i];
        // A -1 in any coordinate marks a separator, not a segment. Separators in a row add no
        // empty region.
        if (s.x1 == -1 || s.y1 == -1 || s.x2 == -1 || s.y2 == -1) {
            if (!run.empty())
                m_selRgnManager.push_back(std::move(run));
            // run was moved from, so it is given a fresh value before it collects the next
            // outline.
            run = Region();
            continue;
        }
        // Both ends are stored, so joints appear twice: a square of 4 segments becomes 8 points.
        run.push_back({double(s.x1), double(s.y1)});
        run.push_back({double(s.x2), double(s.y2)});
    }
    // Keeps the last outline when no separator follows it.
    if (!run.empty())
        m_selRgnManager.push_back(std::move(run));
}

void QUBMacEnhancementDocument::convertToBezier(std::vector<platform::Point>& scratch)
{
    // scratch should come in empty, since points already in it would join the first outline. It is
    // cleared after each region for the next one.
    for (const Region& region : m_selRgnManager) {
        // The doubled joints form zero-length lines, for which LineDDA adds nothing, so they do
        // not reach the fitter twice.
        for (std::size_t i = 1; i < region.size(); ++i)
            LineDDA(float(region[i - 1].x), float(region[i - 1].y), float(region[i].x),
                    float(region[i].y), scratch);
        std::vector<_NSPoint> points;
        points.reserve(scratch.size());
        for (const platform::Point& p : scratch)
            points.push_back({float(p.x), float(p.y)});
        scratch.clear();
        CBezierPath fitter;
        fitter.SetBoundryPointsArray(points.data(), std::uint32_t(points.size()), 3);
        const std::unique_ptr<_NSPoint, decltype(&std::free)> fittedPoints(
            fitter.GetDrawBeziersPoints(), &std::free);
        const _NSPoint* fitted = fittedPoints.get();
        const std::int32_t total = std::int32_t(fitter.GetDrawBeziersTotalPoints());
        // Fewer than four points do not make one cubic curve; such an outline yields no shape.
        if (!fitted || total < 4)
            continue;
        auto path = std::make_unique<CDrawBezier>();
        path->m_blLock = true;
        path->IsFinished = 1;
        path->nHandles = (total - 1) / 3;
        // The last curve is replaced by a straight closing line. With total 7, points 0 to 3 are
        // copied, then point 3 again and point 0 twice: a curve whose control points sit on its
        // own ends. That makes 7 points again, which is what m_nPts says.
        for (std::int32_t i = 0; i < total - 3; ++i)
            path->m_nArrPts.push_back({fitted[i].x, fitted[i].y});
        path->m_nArrPts.push_back(path->m_nArrPts.back());
        path->m_nArrPts.push_back({fitted[0].x, fitted[0].y});
        path->m_nArrPts.push_back({fitted[0].x, fitted[0].y});
        path->m_nPts = total;
        path->RecalcBounds();
        // The explicit redraw is needed because addDrawObject leaves bezier paths out.
        invalidateObject(addDrawObject(std::move(path)));
    }
    m_selRgnManager.clear();
    if (m_ptrBmpSelImage) {
        // A black mask of the same size takes over, so the next trace does not bring the converted
        // outlines back. The side panel's buttons are not updated here; updateSelPts does that.
        m_ptrBmpSelImage = newRgbBitmap(m_ptrBmpSelImage->pixelsWide(),
                                        m_ptrBmpSelImage->pixelsHigh());
    }
}

bool QUBMacEnhancementDocument::saveLSOFile(const QString& path, selection::Version version)
{
    // With no shapes nothing is written, and a file already at the path stays as it is.
    if (m_objects.empty())
        return false;
    std::vector<const CDrawObj*> objects;
    for (const auto& object : m_objects)
        objects.push_back(object.get());
    return platform::Fs::writeFileAtomically(path, selection::encode(objects, version));
}

bool QUBMacEnhancementDocument::loadLSOFile(const QString& path)
{
    QByteArray bytes;
    const auto status = platform::Fs::readRegularFile(path, selection::kMaxSelectionFileBytes,
                                                      bytes);
    // Decoding is tried only after a complete read; a failed read and bad contents end in the same
    // message.
    auto objects = status == platform::ReadStatus::Ok ? selection::decode(bytes) : std::nullopt;
    // Nothing has been added yet at this point, so a bad file leaves the document unchanged.
    if (!objects) {
        showBadSelectionFile(path);
        return false;
    }
    // Whether loaded shapes are correction regions follows the current mode, not the file: plain
    // shapes in lasso mode, correction regions otherwise.
    const bool correction = modeKind() != 1;
    for (auto& object : *objects) {
        if (auto* path = dynamic_cast<CDrawBezier*>(object.get())) {
            path->m_blLock = true;
            path->m_blColorCorrection = correction ? 1 : 0;
        } else if (auto* rect = dynamic_cast<CDrawRect*>(object.get())) {
            rect->m_blLock = false;
            rect->m_blColorCorrection = correction ? 1 : 0;
        }
        // Loaded shapes join those already in the document, in the file's order, and replace none.
        addDrawObject(std::move(object));
    }
    return true;
}

QImage& QUBMacEnhancementDocument::imageToDisplay()
{
    // Built on the first request and kept until discardDisplayImage; without a photo the result is
    // a null image. The reference is to the kept picture itself, so changes made through it last
    // until then.
    if (m_displayImage.isNull() && _mCMBitmap)
        m_displayImage = std::as_const(*_mCMBitmap)
                             .imageView()
                             .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    return m_displayImage;
}

} // namespace enhancement
