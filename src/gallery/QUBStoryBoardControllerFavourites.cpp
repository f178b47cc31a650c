// The storyboard's favourites tab: the tab switches, a favourite put onto the current page by a
// double click (into the selected photos, a placeholder photo or as a new photo, one undo step),
// a favourite dragged onto the page, and the favourites menu that removes one.
#include "gallery/QUBStoryBoardController.h"

#include "gallery/GalleryKinds.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/UndoActionIds.h"
#include "effects/AppServices.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "pageview/view/QUBDrawView.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Fs.h"

#include <QMenu>

#include <algorithm>

namespace {

// An ordinary photo (not a clip art or a title), the kind a favourite goes into.
bool isOrdinaryPhoto(const CPaintObj& object)
{
    return object.isPhoto() && object.getPaintImgType() == CPaintPhoto::kPhoto;
}

// The picture goes into the photo as one recorded edit: the action first, then the picture, so
// that the action's undo brings the old picture back.
void putFavouriteInto(QUBDrawView& view, CPaintObj& photo, const QString& path)
{
    view.setLastEditAction(int(undo::actionids::kEdit), photo);
    view.replaceDummyPhoto(static_cast<CPaintPhoto&>(photo), path);
    view.InvalObj(photo);
    view.doLastAction();
}

} // namespace

void QUBStoryBoardController::registerForFavouriteNotifications()
{
    const QObject* matrix = m_LstCtrlFavPhotos->getThumbnailMatrix();
    observe(matrix, thumbctrl::kThumbRightClickedNotification,
            &QUBStoryBoardController::onRightClickedForFav);
    observe(matrix, thumbctrl::kThumbDropOutsideNotification,
            &QUBStoryBoardController::onDroppedImageForFav);
    observe(matrix, thumbctrl::kThumbDraggingNotification,
            &QUBStoryBoardController::onDraggingForFav);
    observe(matrix, thumbctrl::kThumbDoubleClickedNotification,
            &QUBStoryBoardController::onFavPhotoDblClk);
}

// ---- Tabs ----

void QUBStoryBoardController::onFavouriteThmClk()
{
    m_btnFavorite->setBorder(favouriteCount() > 0);
    m_btnAlbum->setEnabled(true);
    m_btnAlbum->setState(0);
    m_btnFavorite->setState(1);
    otlLST_ALBUMPAGES->hide();
    otlLST_FAVPHOTOLST->show();
    m_nMode = kFavouritesTab;
}

void QUBStoryBoardController::onAlbumThmClk()
{
    m_btnAlbum->setEnabled(true);
    m_btnFavorite->setEnabled(true);
    m_btnAlbum->setState(1);
    m_btnFavorite->setState(0);
    otlLST_ALBUMPAGES->show();
    otlLST_FAVPHOTOLST->hide();
    m_nMode = kPagesTab;
}

// ---- Putting a favourite onto the page ----

void QUBStoryBoardController::onFavPhotoDblClk(const QVariantMap& userInfo)
{
    const QString path = favouritePhotoPath(itemIndexOf(userInfo));
    if (!path.isEmpty())
        OnFavListDblClk(path);
}

void QUBStoryBoardController::OnFavListDblClk(const QString& path)
{
    auto* document = QUBDocument::fromPage(m_host->currentDocument());
    auto* view = pageview::viewOf(document);
    if (!view)
        return;
    if (getSelectedObjsPosition() > 0) {
        // A copy: a replacement must not change the list it walks.
        const undo::PaintObjList selection = view->selection();
        int replaced = 0;
        for (const undo::PaintObjPtr& object : selection) {
            if (!object || !isOrdinaryPhoto(*object))
                continue;
            putFavouriteInto(*view, *object, path);
            ++replaced;
        }
        if (replaced > 0)
            view->pushLastActionNumbers(replaced);
        return;
    }
    // The lowest placeholder photo in the z-order takes the picture; without one (or on an empty
    // page) the picture becomes a new photo, which records its own step.
    const QString programs = AppServices::getApplicationPath();
    const undo::PaintObjList& objects = document->getObjects();
    const auto placeholder = std::find_if(
        objects.begin(), objects.end(), [&](const undo::PaintObjPtr& object) {
            return object && isOrdinaryPhoto(*object)
                && gallery::isPlaceholderPicture(programs, object->getPhotoFileName());
        });
    if (placeholder == objects.end()) {
        view->creatPlacePhoto(path, QStringLiteral("Photo"));
        return;
    }
    const undo::PaintObjPtr target = *placeholder;
    putFavouriteInto(*view, *target, path);
    view->pushLastActionNumbers(1);
}

// ---- Drags and the favourites menu ----

void QUBStoryBoardController::onDroppedImageForFav(const QVariantMap& userInfo)
{
    auto* document = QUBDocument::fromPage(m_host->currentDocument());
    auto* view = pageview::viewOf(document);
    if (!view)
        return;
    m_host->setPhotoFromThumb(true);
    view->onDropImage(&userInfo);
    // A drop beside the page leaves the flag set in the view; the next drop from the gallery
    // must not be read as a favourite.
    m_host->setPhotoFromThumb(false);
}

void QUBStoryBoardController::onDraggingForFav(const QVariantMap& userInfo)
{
    // A favourite dropped back within its own list changes nothing: favourites keep their order.
    (void)userInfo;
}

void QUBStoryBoardController::onRightClickedForFav(const QVariantMap& userInfo)
{
    const int index = itemIndexOf(userInfo);
    if (index >= 0)
        m_nSelIdx = index;
    if (m_nSelIdx != -1 && m_LstCtrlFavPhotos)
        m_LstCtrlFavPhotos->setContextMenu(m_contextMenuforFavo.get());
}

void QUBStoryBoardController::removeFavourite()
{
    if (!m_LstCtrlFavPhotos || m_nSelIdx < 0 || m_nSelIdx >= favouriteCount())
        return;
    const QString path = favouritePhotoPath(m_nSelIdx);
    m_LstCtrlFavPhotos->deleteItem(m_nSelIdx);
    if (CAlbumManager* album = m_host->album())
        album->removeFileFromFavPhotoList(path);
    setFavouritesBorder(favouriteCount() > 0);
}

// ---- IStoryboardPanel ----

void QUBStoryBoardController::clearFavourites()
{
    if (m_LstCtrlFavPhotos)
        m_LstCtrlFavPhotos->clear();
}

int QUBStoryBoardController::favouriteCount() const
{
    return m_LstCtrlFavPhotos ? m_LstCtrlFavPhotos->getTotalCount() : 0;
}

void QUBStoryBoardController::appendFavourite(const QString& path)
{
    if (!m_LstCtrlFavPhotos)
        return;
    // The album keeps its favourites upper-cased; the list shows and drags the file on disk.
    m_LstCtrlFavPhotos->addFromDir(platform::Fs::existingSpelling(path), -1, false, false, 0);
    m_LstCtrlFavPhotos->deSelectAll();
}

void QUBStoryBoardController::refreshFavourites()
{
    if (m_LstCtrlFavPhotos)
        m_LstCtrlFavPhotos->viewport()->update();
}

void QUBStoryBoardController::setDropWindow(QUBDrawView* view)
{
    if (m_LstCtrlFavPhotos)
        m_LstCtrlFavPhotos->setDropWindow(view);
}

QString QUBStoryBoardController::favouritePhotoPath(int index) const
{
    if (!m_LstCtrlFavPhotos || index < 0 || index >= favouriteCount())
        return {};
    QString path;
    m_LstCtrlFavPhotos->getItemText(index, &path);
    return path;
}

bool QUBStoryBoardController::isFavouritesDragSource(const QObject* source) const
{
    return source != nullptr && m_LstCtrlFavPhotos
        && (source == m_LstCtrlFavPhotos || source == m_LstCtrlFavPhotos->getThumbnailMatrix());
}
