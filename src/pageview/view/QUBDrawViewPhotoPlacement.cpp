// The page view's photo placement: a picture dropped or added from the gallery, the page
// background, a picture put into a frame, a photo re-fitted to a new frame and the object
// information panel's size and place.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/view/PicturePlacer.h"

#include "UndoManager/CAddAction.h"
#include "UndoManager/CAddHeadAction.h"
#include "UndoManager/CEditAction.h"
#include "UndoManager/UndoActionIds.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/CCommonInterface.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/GridLine.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/Alert.h"
#include "platform/Document.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// Share of the canvas a large picture is fitted to.
constexpr int kFitPercentage = 40;
// Half the drag image's longer side, in screen points.
constexpr float kDragImageHalf = 50.0f;

// The pixel size of the picture, or none when it cannot be read. The bitmap only measures the
// picture; the photo loads its own working copy when it is drawn.
std::optional<Size> pictureSize(const QString& path)
{
    // An empty path is answered before the bitmap reader is asked.
    if (path.isEmpty())
        return std::nullopt;
    const std::string password = g_CommonInterface.GetQUCPassword();
    const std::unique_ptr<QUBMacCMBitmap> bitmap = QUBMacCMBitmap::fromFile(path, password.c_str());
    // A width or height of zero counts as unreadable, so callers that get a size can rely on both
    // sides being positive when they work out ratios.
    if (!bitmap || bitmap->pixelsWide() <= 0 || bitmap->pixelsHigh() <= 0)
        return std::nullopt;
    return Size(double(bitmap->pixelsWide()), double(bitmap->pixelsHigh()));
}

// The same for a picture the user puts onto the page: a file that cannot be read as a picture
// (a text file named ".jpg", a damaged photo) is not placed, and the user is told which.
std::optional<Size> placeablePictureSize(const QString& path)
{
    std::optional<Size> size = pictureSize(path);
    // Only a path that was given and failed brings up the message; an empty path is refused
    // silently.
    if (!size && !path.isEmpty()) {
        platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                                 QStringLiteral("IDS_PICTURE_UNREADABLE"),
                                 {QFileInfo(path).fileName()})
            .run();
    }
    return size;
}

// The photo shows the picture of that size from now on.
void takePicture(CPaintPhoto& photo, const QString& path, const Size& size)
{
    // File name and pixel size are set together, so the photo does not carry the size of its
    // former picture.
    photo.setPhotoFileName(path);
    photo.m_structImgInfo.m_nImageSize = size;
}

// The text must match exactly; an unknown kind leaves the photo's present kind untouched.
void setKindFromText(CPaintPhoto& photo, const QString& kind)
{
    if (kind == QLatin1String("Titles"))
        photo.m_nPaintImg = CPaintPhoto::kTitle;
    else if (kind == QLatin1String("Cliparts"))
        photo.m_nPaintImg = CPaintPhoto::kClipArt;
    else if (kind == QLatin1String("Photo"))
        photo.m_nPaintImg = CPaintPhoto::kPhoto;
}

// The crop of a whole picture cut to the ratio and centred in the picture.
Rect centredCrop(const Size& picture, const Size& ratio, bool viewRule)
{
    // Crop starts as the whole picture and is changed in place by whichever ratio rule is chosen.
    // If a 4000 by 3000 picture comes out as 3000 by 3000, the rectangle lies at ((4000 - 3000) /
    // 2, 0) = (500, 0).
    Size crop = picture;
    if (viewRule) {
        QUBDrawView::persistRatio(ratio, crop, nullptr);
    } else {
        Point remainder;
        g_CommonInterface.PersistRatio(ratio, crop, remainder);
    }
    return Rect((float(picture.width) - float(crop.width)) / 2.0f,
                (float(picture.height) - float(crop.height)) / 2.0f, crop.width, crop.height);
}

// Copies what the object holds at this moment, so position and base rectangle must both be set
// before the call.
void rememberSizes(CPaintObj& object)
{
    object.m_iOldWidth = float(object.getPosition().width());
    object.m_iOldHeight = float(object.getPosition().height());
    object.m_iOldBaseRectWidth = float(object.getBaseRect().width());
    object.m_iOldBaseRectHeight = float(object.getBaseRect().height());
}

// The change is counted on the application's current document, which need not be this view's;
// without one nothing happens.
void markCurrentDocumentChanged()
{
    if (IPageDocument* current = PageServices::currentDocument())
        current->updateChangeCount(platform::ChangeDone);
}

bool isPlainBackgroundPhoto(const CPaintObj& object)
{
    // The photo test comes first because the cast is valid only for photos. A background of
    // another kind, such as clip art, does not count as plain.
    return object.isPhoto() && object.getPaintImgType() == CPaintPhoto::kPhoto
        && static_cast<const CPaintPhoto&>(object).m_bSetAsBG;
}

bool isRotatedByProperty(const CPaintObj& object)
{
    return object.getIntPropertyValue(EffectProperty::RotationAngle) != 0;
}

} // namespace

// ---- Helpers shared by the photo commands ----

undo::PaintObjPtr QUBDrawView::pageEntry(const CPaintObj& object) const
{
    // Finds the shared pointer the page holds for an object known only by reference, comparing
    // addresses. Null means that the object is not on this page, which is how the hand-over code
    // notices a photo removed in the meantime.
    QUBDocument* document = qubDocument();
    if (document == nullptr)
        return nullptr;
    const undo::PaintObjList& objects = document->getObjects();
    const auto it = std::find_if(
        objects.begin(), objects.end(),
        [&object](const undo::PaintObjPtr& entry) { return entry.get() == &object; });
    return it != objects.end() ? *it : nullptr;
}

// The count passed to onUpdate must match the length of the list, here one.
void QUBDrawView::redrawObject(const undo::PaintObjPtr& object)
{
    const undo::PaintObjList list{object};
    onUpdate(nullptr, 1, &list);
}

// ---- Placing a new photo ----

std::shared_ptr<CPaintPhoto> QUBDrawView::creatPlacePhoto(const QString& path,
                                                          const QString& ObjectType,
                                                          const Point& ptPos)
{
    // The document, the action target and the picture are all checked before a photo is made, so a
    // failed drop answers null with neither page nor undo history touched.
    QUBDocument* document = qubDocument();
    if (document == nullptr || getActionTarget() == nullptr)
        return nullptr;
    const std::optional<Size> size = placeablePictureSize(path);
    if (!size)
        return nullptr;
    auto photo = std::make_shared<CPaintPhoto>(Rect());
    takePicture(*photo, path, *size);
    // Only the width and height of the fitted rectangle are used; its place is worked out from the
    // drop point below.
    const Rect fitted = g_CommonInterface.ResizePhoto(getBgRect(*document), Rect(ptPos, *size),
                                                      kFitPercentage);
    setKindFromText(*photo, ObjectType);

    // The corner the drag image had at the drop: the image is 100 points along the picture's
    // longer side and centred on the cursor.
    const float w = float(fitted.width());
    const float h = float(fitted.height());
    const float m = std::max(w, h);
    // A zoom of zero or less would make the divisions below meaningless, so 1 stands in for it.
    const float zoom = zoomScale() > 0.0f ? zoomScale() : 1.0f;
    // Dividing by the zoom turns screen points into page units. A photo fitted to 400 by 300 at
    // zoom 0.5 gives left = 50 * 400 / 400 / 0.5 = 100 and up = 50 * 300 / 400 / 0.5 = 75, so its
    // corner lies 100 left of and 75 above the drop point.
    const float left = std::trunc(kDragImageHalf * w / m / zoom);
    const float up = std::trunc(kDragImageHalf * h / m / zoom);
    photo->setPosition(Rect(ptPos.x - left, ptPos.y - up, w, h));
    // A new photo is not rotated, so its base rectangle equals its position. rememberSizes reads
    // both and has to follow.
    photo->setBaseRect(photo->getPosition());
    rememberSizes(*photo);

    CMAction::beginStep(this, 1);
    // record takes over the action and answers a pointer to it, or null; Finish is called only on
    // an action that was really recorded.
    if (CAddAction* add = CMAction::record(
            std::make_unique<CAddAction>(this, undo::actionids::kAdd, photo)))
        add->Finish();
    photo->m_bDragOnPhoto = false;
    photo->Invalidate();
    return photo;
}

std::shared_ptr<CPaintPhoto> QUBDrawView::creatPlacePhoto(const QString& path,
                                                          const QString& ObjectType)
{
    QUBDocument* document = qubDocument();
    if (document == nullptr || getActionTarget() == nullptr)
        return nullptr;
    const std::optional<Size> size = placeablePictureSize(path);
    if (!size)
        return nullptr;
    auto photo = std::make_shared<CPaintPhoto>(Rect());
    takePicture(*photo, path, *size);
    // With no drop point, the picture starts at the canvas origin and the rectangle from
    // ResizePhoto is used whole, place included.
    const Rect canvas = getBgRect(*document);
    photo->setPosition(
        g_CommonInterface.ResizePhoto(canvas, Rect(canvas.origin, *size), kFitPercentage));
    setKindFromText(*photo, ObjectType);
    photo->setBaseRect(photo->getPosition());
    rememberSizes(*photo);

    // The gallery's add button places several pictures as one step and counts it itself.
    if (!m_blIsAddBtnClicked)
        CMAction::beginStep(this, 1);
    if (CAddAction* add = CMAction::record(
            std::make_unique<CAddAction>(this, undo::actionids::kAdd, photo)))
        add->Finish();
    photo->m_bDragOnPhoto = false;
    photo->Invalidate();
    return photo;
}

void QUBDrawView::placePictures(const std::function<void(pageview::PicturePlacer&)>& place)
{
    pageview::PicturePlacer placer(*this);
    place(placer);
    // The number of actions is known only after the callback has run. Three recorded actions are
    // pushed as one step of 3; if none was recorded, nothing is pushed, which avoids an empty undo
    // step.
    if (placer.actions() > 0)
        pushLastActionNumbers(placer.actions());
}

// ---- Background ----

bool QUBDrawView::setPhotoAsBG(const QString& path, const QString& type)
{
    // The current document is preferred, and the view's own is used only when there is none.
    QUBDocument* document = QUBDocument::current();
    if (document == nullptr)
        document = qubDocument();
    // An unreadable picture must not leave a background without a picture or a 0/0 crop.
    if (document == nullptr || getActionTarget() == nullptr)
        return false;
    const std::optional<Size> picture = placeablePictureSize(path);
    if (!picture)
        return false;
    const Size canvas = document->getCanvasSize();
    // The crop is cut to the canvas's ratio, so the picture fills a frame as large as the canvas
    // without being distorted.
    const Rect crop = centredCrop(*picture, canvas, true);
    const Rect frame(document->getImageOrigin(), canvas);
    IPhotoCommandHost& host = PageViewServices::photoHost();

    // The backgrounds are gathered before any is changed, so the loop does not depend on the
    // page's list staying as it is during the edits.
    undo::PaintObjList backgrounds;
    std::copy_if(document->getObjects().begin(), document->getObjects().end(),
                 std::back_inserter(backgrounds), [](const undo::PaintObjPtr& object) {
                     return object && isPlainBackgroundPhoto(*object);
                 });
    for (const undo::PaintObjPtr& object : backgrounds) {
        auto& photo = static_cast<CPaintPhoto&>(*object);
        // Each background gets its own step: with two of them on the page, undo has to be used
        // twice to bring both back.
        CMAction::beginStep(this, 1);
        // The action is created while the photo still has its old picture and frame, and recorded
        // after the changes. Keep this order: an edit action made later would meet the new state.
        auto action = std::make_unique<CEditAction>(this, undo::actionids::kEdit, object);
        setLastAction(action.get());
        takePicture(photo, path, *picture);
        photo.setPosition(frame);
        photo.m_iShape = 1;
        photo.setShapeRect(crop);
        photo.m_bValueChanged = true;
        photo.m_blResize = false;
        CMAction::record(std::move(action));
        redrawObject(object);
        host.refreshRedIndicatorsCtrl();
    }
    // An existing background has taken the picture, so no second one is added.
    if (!backgrounds.empty())
        return true;

    auto photo = std::make_shared<CPaintPhoto>(frame);
    photo->m_iShape = 1;
    photo->setShapeRect(crop);
    setKindFromText(*photo, type);
    // Locked, unlike a photo placed by creatPlacePhoto, since it covers the whole canvas.
    photo->m_bLock = true;
    takePicture(*photo, path, *picture);
    photo->m_bSetAsBG = true;
    CMAction::beginStep(this, 1);
    // Uses the add-at-head action and not the plain CAddAction of the other placements.
    CMAction::record(std::make_unique<CAddHeadAction>(this, undo::actionids::kAddHead, photo));
    photo->m_bValueChanged = true;
    document->updateChangeCount(platform::ChangeDone);
    redrawObject(photo);
    host.refreshRedIndicatorsCtrl();
    return true;
}

// ---- Filling a frame ----

void QUBDrawView::replaceDummyPhoto(CPaintPhoto& photo, const QString& szPhotoFileName)
{
    // The frame keeps its former contents if the new picture cannot be read. No undo step is begun
    // here; a caller that wants one has to provide it.
    const std::optional<Size> picture = placeablePictureSize(szPhotoFileName);
    if (!picture)
        return;
    takePicture(photo, szPhotoFileName, *picture);
    IPhotoCommandHost& host = PageViewServices::photoHost();

    const bool rotated = isRotatedByProperty(photo);
    // A frame whose base rectangle was never set measures by its position.
    const Rect base = photo.getBaseRect().isEmpty() ? photo.getPosition() : photo.getBaseRect();
    const Size frame = rotated ? base.size : photo.getPosition().size;
    // Either way the crop takes the ratio of the base rectangle; the rotation only chooses which
    // ratio rule is used.
    const Rect crop = centredCrop(*picture, rotated ? frame : base.size, rotated);

    if (host.galleryMode() == 1 && photo.m_nPaintImg == CPaintPhoto::kClipArt) {
        // The clip art shows itself whole at its own size, centred where the frame was.
        photo.m_iShape = 0;
        // Shape 0 with an empty rectangle means no crop; setPhotoSize later recognises such a
        // photo by the zero edges and starts from the whole picture.
        photo.setShapeRect(Rect());
        const Rect old = photo.getPosition();
        const Point centre = old.mid();
        // The halves are whole numbers, so an odd size sits half a unit off centre: a width of 101
        // reaches 50 to the left and 51 to the right.
        const int halfW = int(picture->width) / 2;
        const int halfH = int(picture->height) / 2;
        const Rect whole(centre.x - halfW, centre.y - halfH, picture->width, picture->height);
        photo.setPosition(whole);
        photo.setBaseRect(whole);
    } else {
        photo.m_iShape = 1;
        photo.setShapeRect(crop);
    }
    // The saved angle and base rectangle belong to a crop of the former picture and must not be
    // applied to the new one.
    photo.m_iRotateAngelB4Crop = 0;
    photo.m_rcBackupBaseRect = Rect();
    host.setCropApplied(false);
    photo.m_bDragOnPhoto = false;
    photo.m_bValueChanged = true;
    photo.Invalidate();
    markCurrentDocumentChanged();
    if (m_blBothSelected)
        Deselect(&photo);
}

// ---- Re-fitting a photo ----

bool QUBDrawView::setPhotoSize(CPaintPhoto& photo, const QString& fName, float baseWidth,
                               float baseHeight, float baseLeft, float baseTop, const QString&)
{
    // The panel's values are cut to whole units before the test below, so a width of 0.6 becomes 0
    // and is refused, while 120.9 becomes 120.
    const float W = std::trunc(baseWidth);
    const float H = std::trunc(baseHeight);
    const float X = std::trunc(baseLeft);
    const float Y = std::trunc(baseTop);
    // The crop takes the frame's ratio: a frame without area has none.
    if (W <= 0.0f || H <= 0.0f)
        return false;
    // The silent measuring is used here: an unreadable file makes the call answer false without a
    // message, and the photo is left as it was.
    const std::optional<Size> picture = pictureSize(fName);
    if (!picture)
        return false;
    // Drops the loaded bitmap before the file name changes. It is dropped again at the end, after
    // the crop and frame have been set.
    photo.setBmpImage(nullptr);
    takePicture(photo, fName, *picture);

    // Must be read before the new shape rectangle is set, as the new crop is derived from it.
    const Rect oldCrop = photo.getShapeRect();
    const bool noCrop = oldCrop.x() == 0.0 && oldCrop.y() == 0.0 && oldCrop.maxX() == 0.0
        && oldCrop.maxY() == 0.0;
    // A photo that is already cropped is re-fitted from its present crop and not from the whole
    // picture, so the part the user chose stays the basis.
    Size crop = noCrop ? *picture : oldCrop.size;
    const Size cropBefore = crop;

    // The place given applies to a single photo only. With several selected, each keeps its own
    // origin and takes just the size; otherwise they would all end up on one spot.
    const bool alone = m_selection.size() <= 1;
    if (photo.m_bRotation) {
        const Rect oldBase = photo.getBaseRect();
        photo.setBaseRect(alone ? Rect(X, Y, W, H) : Rect(oldBase.origin, Size(W, H)));
        // For a rotated photo the size applies to the base rectangle, and the position grows by
        // the same amount about its centre. A base going from 200 to 260 wide gives an inset of
        // -(260 - 200) / 2 = -30, so each side moves out by 30. The old base was copied above
        // because setBaseRect has already replaced it.
        photo.setPosition(photo.getPosition().insetBy(-(W - float(oldBase.width())) / 2.0f,
                                                      -(H - float(oldBase.height())) / 2.0f));
    } else {
        // A base rectangle that was never set takes the position first, so the inset below has
        // something to work on.
        if (photo.getBaseRect().width() == 0.0)
            photo.setBaseRect(photo.getPosition());
        const Rect oldPosition = photo.getPosition();
        // The reverse of the rotated case: the position takes the new size directly and the base
        // rectangle follows by the difference. It has to be computed from the old position, before
        // setPosition.
        photo.setBaseRect(photo.getBaseRect().insetBy(-(W - float(oldPosition.width())) / 2.0f,
                                                      -(H - float(oldPosition.height())) / 2.0f));
        photo.setPosition(alone ? Rect(X, Y, W, H) : Rect(oldPosition.origin, Size(W, H)));
    }
    photo.updateBaseRect();

    Point remainder;
    // Changes crop in place, which is why its former size was kept in cropBefore.
    g_CommonInterface.PersistRatio(Size(W, H), crop, remainder);
    // The new crop is centred in what it was cut from. An old crop of 800 by 600 at (100, 50) that
    // becomes 600 by 600 starts at 100 + (800 - 600) / 2 = 200 and stays at 50 from the top.
    const Point origin = noCrop
        ? Point{(float(picture->width) - float(crop.width)) / 2.0f,
                (float(picture->height) - float(crop.height)) / 2.0f}
        : Point{float(oldCrop.x()) + (float(cropBefore.width) - float(crop.width)) / 2.0f,
                float(oldCrop.y()) + (float(cropBefore.height) - float(crop.height)) / 2.0f};
    photo.m_iShape = 1;
    photo.setShapeRect(Rect(origin, crop));
    photo.m_blResize = false;
    photo.setBmpImage(nullptr);
    markCurrentDocumentChanged();
    return true;
}

// ---- The information panel's size and place ----

void QUBDrawView::onUpdatePhoto(const pageview::InfoPanelGeometry& geometry)
{
    // Without confirmed values no object, guide or undo step is touched.
    if (PageServices::currentDocument() == nullptr || !geometry.confirmed)
        return;
    const float fWidth = geometry.width;
    const float fHeight = geometry.height;
    const float fX = geometry.x;
    const float fY = geometry.y;
    const bool alone = m_selection.size() == 1;
    // Counts only the photos that were re-fitted and whose action was recorded: with three
    // selected photos, one of them unreadable, it ends at 2. That is why beginStep comes last here
    // and not before the changes.
    int recorded = 0;
    bool ended = false;
    const undo::PaintObjList selection = m_selection;
    for (const undo::PaintObjPtr& object : selection) {
        if (!object)
            continue;
        if (object->isPhoto()) {
            if (fWidth == 0.0f || fHeight == 0.0f) {
                // A size of zero ends the whole run, not just this object. Objects handled earlier
                // keep their changes, and the guide is left alone.
                ended = true;
                break;
            }
            // Made before setPhotoSize changes the photo; if the re-fit fails, the action is not
            // recorded and does not count.
            auto action = std::make_unique<CEditAction>(this, undo::actionids::kEdit, object);
            setLastAction(action.get());
            auto& photo = static_cast<CPaintPhoto&>(*object);
            if (setPhotoSize(photo, photo.getPhotoFileName(), fWidth, fHeight, fX, fY,
                             QStringLiteral("Photo"))
                && CMAction::record(std::move(action)) != nullptr)
                ++recorded;
        } else if (object->isShape() || (object->isText() && !object->isMultiLineTextObject())) {
            // Only shapes are stopped by a zero size; single-line text passes this test.
            if (object->isShape() && (fWidth == 0.0f || fHeight == 0.0f)) {
                ended = true;
                break;
            }
            // A rotated object is measured and set by its base rectangle, any other by its
            // position, as in setPhotoSize. With several selected, each keeps its own origin.
            const Rect own = object->m_bRotation ? object->getBaseRect() : object->getPosition();
            const Point origin = alone ? Point{fX, fY} : own.origin;
            if (object->m_bRotation)
                object->setBaseRect(Rect(origin, Size(fWidth, fHeight)));
            else
                object->setPosition(Rect(origin, Size(fWidth, fHeight)));
            object->updateBaseRect();
            object->m_bValueChanged = true;
        }
        // Reached by each object the loop did not skip or stop at, including kinds that neither
        // branch changes.
        object->notifyOutline();
    }
    if (!ended) {
        // A current guide takes the panel's place as both its start and its end point, whether or
        // not objects are selected.
        if (const std::shared_ptr<GridLine> guide = currentGuideLine()) {
            guide->setGirddLine_Start_Point(Point{fX, fY});
            guide->setGirddLine_End_Point(Point{fX, fY});
        }
    }
    // The step holds exactly the actions recorded, whichever way the loop ended.
    CMAction::beginStep(this, recorded);
    update();
}
