// Thumbnails dragged from the panels onto the page view: the drag's answer and cursor, and the
// drop, which by the kind of thumbnail places or replaces a photo or clip art, puts a frame or
// mask on an object, or applies a background to the page or one half of a spread. Picture files
// dragged from a file manager (a list of file addresses) are placed as photos.
#include "pageview/view/QUBDrawView.h"

#include "pageview/DocumentServices.h"
#include "pageview/PageViewServices.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/UndoActionIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"

#include "PictureLib/codecs/PictureFormats.h"
#include "platform/Fs.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

namespace P = EffectProperty;

namespace {

// m_GalleryMode: what the gallery shows.
constexpr int kGalleryPhotos = 0;
constexpr int kGalleryClipArts = 1;
constexpr int kGalleryFrames = 2;
constexpr int kGalleryMasks = 3;
constexpr int kGalleryBackgrounds = 4;

// The topmost photo whose frame holds the point, clip arts passed over when asked; null when
// there is none.
undo::PaintObjPtr topmostPhotoAt(const QUBDocument& document, const platform::Point& point,
                                 bool skipClipArts)
{
    const undo::PaintObjList& objects = document.getObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const undo::PaintObjPtr& object = *it;
        if (!object || !object->isPhoto() || !object->getPosition().containsPoint(point))
            continue;
        if (skipClipArts && object->getPaintImgType() == CPaintPhoto::kClipArt)
            continue;
        return object;
    }
    return nullptr;
}

// The topmost object under the point that can take a frame or a mask: not a text, a clip art
// or a shape (so a photo, a line or a multi-line text).
undo::PaintObjPtr frameTargetAt(const QUBDocument& document, const platform::Point& point)
{
    const undo::PaintObjList& objects = document.getObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const undo::PaintObjPtr& object = *it;
        if (!object || object->isText() || object->isShape()
            || !object->getPosition().containsPoint(point))
            continue;
        if (object->isPhoto() && object->getPaintImgType() == CPaintPhoto::kClipArt)
            continue;
        return object;
    }
    return nullptr;
}

// Where the second and later files of one drop land, below and right of the one before.
constexpr double kFileDropStep = 20.0;

bool isCoverDrag(const QMimeData* data)
{
    return data != nullptr && data->hasFormat(QString::fromLatin1(platform::kCoverDragType));
}

} // namespace

QStringList QUBDrawView::droppedPictureFiles(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const QByteArray extension = platform::Fs::extensionOf(path).toLatin1();
        if (PictureFormatForBridgeExtension(
                std::string_view(extension.constData(), std::size_t(extension.size())))
            != 0)
            files << path;
    }
    return files;
}

// ---- The drag ----

Qt::DropActions QUBDrawView::draggingEntered(const QMimeData* data, const QObject* source)
{
    if (!isCoverDrag(data)) {
        // Picture files from a file manager are copied onto the page; anything else is refused.
        if (droppedPictureFiles(data).isEmpty())
            return Qt::IgnoreAction;
        pushDragCursor(Qt::ClosedHandCursor);
        return Qt::CopyAction;
    }
    const IStoryboardPanel* storyboard = PageViewServices::storyboard();
    const IDesignerTemplatePanel* templates = PageViewServices::templatePanel();
    const int galleryMode = PageViewServices::photoHost().galleryMode();
    const QUBDocument* current = QUBDocument::current();
    const bool emptyPage = current == nullptr || current->isDocumentEmpty();
    bool deny = storyboard != nullptr && storyboard->isAlbumPagesDragSource(source);
    if (!deny && (galleryMode == kGalleryFrames || galleryMode == kGalleryMasks) && emptyPage)
        deny = templates == nullptr || !templates->isDragSource(source);
    pushDragCursor(deny ? Qt::ForbiddenCursor : Qt::ClosedHandCursor);
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

void QUBDrawView::draggingExited()
{
    popDragCursor();
}

void QUBDrawView::pushDragCursor(Qt::CursorShape shape)
{
    popDragCursor();
    QGuiApplication::setOverrideCursor(QCursor(shape));
    m_dragCursorPushed = true;
}

void QUBDrawView::popDragCursor()
{
    // Only the cursor this view pushed is taken off.
    if (!m_dragCursorPushed)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_dragCursorPushed = false;
}

void QUBDrawView::dragEnterEvent(QDragEnterEvent* event)
{
    const Qt::DropActions actions = draggingEntered(event->mimeData(), event->source());
    if (actions == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void QUBDrawView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!isCoverDrag(event->mimeData())) {
        if (droppedPictureFiles(event->mimeData()).isEmpty()) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    draggingUpdated(dragSourceOf(event->source()), toPage(platform::fromQt(event->position())));
    event->acceptProposedAction();
}

void QUBDrawView::dragLeaveEvent(QDragLeaveEvent* event)
{
    draggingExited();
    event->accept();
}

void QUBDrawView::dropEvent(QDropEvent* event)
{
    popDragCursor();
    if (!isCoverDrag(event->mimeData())) {
        const QStringList files = droppedPictureFiles(event->mimeData());
        if (files.isEmpty()) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        onDropFiles(files, toPage(platform::fromQt(event->position())),
                    event->modifiers().testFlag(Qt::ControlModifier));
        return;
    }
    if (performDragOperation())
        event->acceptProposedAction();
}

void QUBDrawView::onDropFiles(const QStringList& files, const platform::Point& dropPoint,
                              bool commandKey)
{
    QUBDocument* document = qubDocument();
    if (document == nullptr || files.isEmpty())
        return;
    // The first picture is dropped as a gallery photo is (into the photo under the point, or
    // as a new photo); the others join as new photos, each a little lower right.
    dropPhotoOrClipArt(*document, files.first(), dropPoint, kGalleryPhotos, commandKey);
    platform::Point point = dropPoint;
    for (qsizetype i = 1; i < files.size(); ++i) {
        point = platform::Point{point.x + kFileDropStep, point.y - kFileDropStep};
        if (getBgRect(*document).containsPoint(point))
            creatPlacePhoto(files[i], QStringLiteral("Photo"), point);
        else
            creatPlacePhoto(files[i], QStringLiteral("Photo"), dropPoint);
    }
    onUpdate(nullptr, 0, nullptr);
}

// ---- The drop ----

void QUBDrawView::onDropImage(const QVariantMap* userInfo)
{
    // The drop went where the mouse is: over another window (a panel over the page, the list
    // itself) or after a cancelled drag, the page takes nothing.
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (under != this && !isAncestorOf(under))
        return;
    const QPoint widget = mapFromGlobal(QCursor::pos());
    const platform::Point point = toPage(platform::fromQt(QPointF(widget)));
    const bool commandKey = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    onDropImage(userInfo, point, commandKey);
}

void QUBDrawView::onDropImage(const QVariantMap* userInfo, const platform::Point& dropPoint,
                              bool commandKey)
{
    QUBDocument* document = qubDocument();
    if (document == nullptr)
        return;
    if (const auto panels = DocumentServices::panels())
        panels->setFlipButtonEnabled(true);
    const int index = userInfo != nullptr && userInfo->contains(QStringLiteral("INDEX"))
        ? userInfo->value(QStringLiteral("INDEX")).toInt()
        : -1;
    IDesignerController* designer = PageViewServices::designer();

    if (designer != nullptr && designer->photoFromThumb()) {
        const IStoryboardPanel* storyboard = PageViewServices::storyboard();
        const QString path = storyboard != nullptr ? storyboard->favouritePhotoPath(index)
                                                   : QString();
        dropFavouritePhoto(*document, path, dropPoint);
        return;
    }

    const IGalleryPanel* gallery = PageViewServices::gallery();
    const bool bigGallery = gallery != nullptr && gallery->viewMode() == 1;
    const QString path = gallery != nullptr ? gallery->listItemPath(bigGallery, index) : QString();
    const int galleryMode = PageViewServices::photoHost().galleryMode();
    switch (galleryMode) {
    case kGalleryPhotos:
    case kGalleryClipArts:
        dropPhotoOrClipArt(*document, path, dropPoint, galleryMode, commandKey);
        return;
    case kGalleryFrames:
    case kGalleryMasks: dropFrameOrMask(*document, path, dropPoint, galleryMode); break;
    case kGalleryBackgrounds: dropBackground(*document, dropPoint, userInfo, bigGallery); break;
    default: break;
    }
    onUpdate(nullptr, 0, nullptr);
    setCursor(QStringLiteral("ARROW"));
    makeWindowKey();
    m_bActive = true;
}

void QUBDrawView::dropFavouritePhoto(QUBDocument& document, const QString& path,
                                     const platform::Point& point)
{
    IDesignerController* designer = PageViewServices::designer();
    if (const undo::PaintObjPtr photo = topmostPhotoAt(document, point, true)) {
        pushLastActionNumbers(1);
        setLastEditAction(int(undo::actionids::kEdit), *photo);
        replaceDummyPhoto(static_cast<CPaintPhoto&>(*photo), path);
        doLastAction();
        InvalObj(*photo);
        designer->setPhotoFromThumb(false);
        makeWindowKey();
        return;
    }
    if (!getBgRect(document).containsPoint(point)) {
        setCursor(QStringLiteral("ARROW"));
        return;
    }
    creatPlacePhoto(path, QStringLiteral("Photo"), point);
    designer->setPhotoFromThumb(false);
    makeWindowKey();
}

void QUBDrawView::dropPhotoOrClipArt(QUBDocument& document, const QString& path,
                                     const platform::Point& point, int galleryMode, bool commandKey)
{
    const QString kind = galleryMode == kGalleryPhotos ? QStringLiteral("Photo")
                                                       : QStringLiteral("Cliparts");
    const bool insideCanvas = getBgRect(document).containsPoint(point);
    const bool emptyPage = m_selection.empty() && document.isDocumentEmpty();
    if (emptyPage || commandKey) {
        if (!insideCanvas) {
            setCursor(QStringLiteral("ARROW"));
            return;
        }
        creatPlacePhoto(path, kind, point);
        makeWindowKey();
        m_bActive = true;
        if (!commandKey) {
            drawPosition();
            setNeedsDisplayInRect(m_rcHorPosRect);
            setNeedsDisplayInRect(m_rcVerPosRect);
        }
        return;
    }
    // Only the topmost photo under the point counts: one of the other kind gets a new object.
    const undo::PaintObjPtr photo = topmostPhotoAt(document, point, false);
    if (photo && photo->getPaintImgType() == galleryMode) {
        auto& target = static_cast<CPaintPhoto&>(*photo);
        pushLastActionNumbers(1);
        setLastEditAction(int(undo::actionids::kEdit), target);
        replaceDummyPhoto(target, path);
        target.m_bDragOnPhoto = false;
        doLastAction();
        makeWindowKey();
        paintState.m_bSelPhotoA = true;
        onUpdate(nullptr, 0, nullptr);
        return;
    }
    if (!insideCanvas) {
        setCursor(QStringLiteral("ARROW"));
        return;
    }
    creatPlacePhoto(path, kind, point);
    makeWindowKey();
    m_bActive = true;
    setNeedsDisplayInRect(m_rcHorPosRect);
    setNeedsDisplayInRect(m_rcVerPosRect);
    drawPosition();
    setNeedsDisplayInRect(m_rcHorPosRect);
    setNeedsDisplayInRect(m_rcVerPosRect);
}

void QUBDrawView::dropFrameOrMask(QUBDocument& document, const QString& path,
                                  const platform::Point& point, int galleryMode)
{
    const undo::PaintObjPtr target = frameTargetAt(document, point);
    if (!target)
        return;
    setLastEditAction(int(undo::actionids::kEdit), *target);
    target->m_bValueChanged = true;
    target->setProperty(galleryMode == kGalleryFrames ? P::FrameFile : P::AlphaMaskFile, path);
    select(target, false);
    pushLastActionNumbers(1);
    doLastAction();
    makeWindowKey();
}

void QUBDrawView::dropBackground(QUBDocument& document, const platform::Point& point,
                                 const QVariantMap* userInfo, bool bigGallery)
{
    if (!getBgRect(document).containsPoint(point))
        return;
    const CAlbumManager* album = QUBDocument::album();
    IDesignerTemplatePanel* templates = PageViewServices::templatePanel();
    const std::shared_ptr<CCanvasData> canvas = document.getCanvasData();
    if (album != nullptr && album->isPanaromic() && templates != nullptr && canvas != nullptr) {
        // The drop point picks the page of the spread, while that page's button is enabled.
        for (const int position : {-1, 1}) {
            const platform::Rect page = position < 0 ? canvas->getLeftPage()
                                                     : canvas->getRightPage();
            if (page.containsPoint(point) && templates->isPagePositionButtonEnabled(position))
                templates->onPagePositionClk(position);
        }
    }
    IGalleryPanel* gallery = PageViewServices::gallery();
    if (gallery == nullptr)
        return;
    if (userInfo != nullptr) {
        const int index = userInfo->value(QStringLiteral("INDEX"), -1).toInt();
        gallery->selectListItem(bigGallery, index);
    }
    gallery->pressAddButton();
}
