#include "gallery/GalleryPlacement.h"

#include "gallery/GalleryKinds.h"
#include "gallery/GalleryServices.h"

#include "UndoManager/CChangeBGAction.h"
#include "UndoManager/CEditAction.h"
#include "UndoManager/UndoActionIds.h"
#include "effects/PanelServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PicturePlacer.h"
#include "pageview/view/QUBDrawView.h"

#include "platform/Alert.h"
#include "platform/Color.h"

#include <algorithm>

namespace gallery {

namespace {

// The stretched picture fill of the page canvas.
constexpr int kStretchMode = 9022;
constexpr int kPictureFill = 2;
constexpr int kSolidFill = 0;
// The map mode the canvas is repainted in after the big window changed it.
constexpr int kCanvasMapMode = 8;

void setFlipButtonEnabled(bool enabled)
{
    if (IDesignerTemplatePanel* templates = PageViewServices::templatePanel())
        templates->setFlipButtonEnabled(enabled);
}

// The view's window becomes key and the view the active one.
void activate(QUBDrawView& view)
{
    view.makeWindowKey();
    view.setActive(true);
}

// ---- Photos and cliparts ----

// The photo objects a group fills, the placeholders among them and the kind text of new ones.
struct PhotoGroup {
    int kind;
    QString objectType;
    QString applicationPath;

    bool holds(const CPaintObj& object) const
    {
        return object.isPhoto() && object.getPaintImgType() == kind;
    }
    bool isPlaceholder(const CPaintObj& object) const
    {
        return holds(object) && isPlaceholderPicture(applicationPath, object.getPhotoFileName());
    }
};

// The gallery's choice of which picture goes where; the page view's placer puts each one on the
// page and the view makes them one undo step.
class PhotoAdd {
public:
    PhotoAdd(QUBDrawView& view, pageview::PicturePlacer& placer, IChosenPictures& chosen,
             PhotoGroup group)
        : m_view(view)
        , m_placer(placer)
        , m_chosen(chosen)
        , m_group(std::move(group))
    {
    }

    // Case A: the chosen pictures go into the selected objects of the group; true when the
    // last object looked at was one of them (nothing is left for placeholders or new objects).
    bool intoSelection()
    {
        const int passes = m_chosen.count();
        bool passedOver = false;
        for (int pass = 0; pass < passes && m_chosen.count() > 0; ++pass) {
            const QString picture = m_chosen.firstPath();
            // A copy: a replacement may take the object out of the selection.
            const undo::PaintObjList selection = m_view.selection();
            for (const undo::PaintObjPtr& object : selection) {
                if (!object || !m_group.holds(*object)) {
                    passedOver = true;
                    continue;
                }
                passedOver = false;
                replace(object, picture, true);
                if (passes > 1)
                    break;
            }
        }
        return !passedOver;
    }

    // Case B: the placeholders of the page in list order, then new objects.
    void intoPlaceholdersAndNewObjects(bool setFlags)
    {
        QUBDocument* document = m_view.qubDocument();
        if (document->getObjects().empty()) {
            newObjects();
            return;
        }
        const int passes = m_chosen.count();
        for (int pass = 0; pass < passes && m_chosen.count() > 0; ++pass) {
            const undo::PaintObjList objects = document->getObjects();
            const auto placeholder = std::find_if(
                objects.begin(), objects.end(), [this](const undo::PaintObjPtr& object) {
                    return object && m_group.isPlaceholder(*object);
                });
            if (placeholder == objects.end())
                break;
            replace(*placeholder, m_chosen.firstPath(), setFlags);
            ++m_filledPlaceholders;
        }
        newObjects();
    }

    // Every selected object of the group gets the picture, which stays chosen; true when the
    // last selected object was one of them.
    bool selectionTakes(const QString& picture)
    {
        bool lastTook = false;
        const undo::PaintObjList selection = m_view.selection();
        for (const undo::PaintObjPtr& object : selection) {
            lastTook = object && m_group.holds(*object);
            if (lastTook)
                edit(object, picture, true, false);
        }
        return lastTook;
    }

    // The picture becomes a new object of the group.
    void placeNew(const QString& picture) { m_placer.asNewObject(picture, m_group.objectType); }

    int filledPlaceholders() const { return m_filledPlaceholders; }

private:
    void replace(const undo::PaintObjPtr& object, const QString& picture, bool setFlags)
    {
        edit(object, picture, setFlags, setFlags);
        m_chosen.useFirst();
    }

    // The picture into the object; a photo marked selects the first empty frame at the next
    // paint.
    void edit(const undo::PaintObjPtr& object, const QString& picture, bool markPhoto,
              bool clearDrag)
    {
        m_placer.intoPhoto(object, picture, markPhoto && m_group.kind == CPaintPhoto::kPhoto,
                           clearDrag);
    }

    void newObjects()
    {
        while (m_chosen.count() > 0) {
            m_placer.asNewObject(m_chosen.firstPath(), m_group.objectType);
            m_chosen.useFirst();
        }
    }

    QUBDrawView& m_view;
    pageview::PicturePlacer& m_placer;
    IChosenPictures& m_chosen;
    PhotoGroup m_group;
    int m_filledPlaceholders = 0;
};

PhotoGroup photoGroupOf(const PlacementTarget& target)
{
    const bool photos = target.group == group::kPhotos;
    return PhotoGroup{photos ? CPaintPhoto::kPhoto : CPaintPhoto::kClipArt,
                      photos ? QStringLiteral("Photo") : QStringLiteral("Cliparts"),
                      target.applicationPath};
}

void addPhotos(QUBDrawView& view, IChosenPictures& chosen, const PlacementTarget& target)
{
    view.placePictures([&](pageview::PicturePlacer& placer) {
        PhotoAdd add(view, placer, chosen, photoGroupOf(target));
        if (!view.selection().empty()) {
            if (!add.intoSelection())
                add.intoPlaceholdersAndNewObjects(false);
        } else {
            add.intoPlaceholdersAndNewObjects(true);
        }
    });
}

// ---- Masks and frames ----

void alertNoDocument()
{
    platform::Alert::error(QStringLiteral("DOC_ABSENT")).run();
}

bool isClipart(const CPaintObj& object)
{
    return object.isPhoto() && object.getPaintImgType() == CPaintPhoto::kClipArt;
}

// Which selected objects take a mask or frame: Add passes over single-line texts and cliparts;
// a double click also over lines and shapes, with an alert when such an object is the only one
// selected.
enum class MaskTakers { AddButton, DoubleClick };

bool takesMaskOrFrame(const CPaintObj& object, MaskTakers takers)
{
    if (object.isText() || isClipart(object))
        return false;
    return takers == MaskTakers::AddButton || !(object.isLineObject() || object.isShape());
}

bool addMaskOrFrame(QUBDrawView& view, IChosenPictures& chosen, bool frame,
                    IPlacementButtons& buttons, MaskTakers takers = MaskTakers::AddButton,
                    bool selectEach = true)
{
    if (chosen.count() == 0 || chosen.firstPath().isEmpty())
        return false;
    const QString picture = chosen.firstPath();
    const unsigned property = frame ? EffectProperty::FrameFile : EffectProperty::AlphaMaskFile;
    int changed = 0;
    const undo::PaintObjList selection = view.selection();
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        const undo::PaintObjPtr& object = *it;
        if (!object)
            continue;
        if (!takesMaskOrFrame(*object, takers)) {
            if (takers == MaskTakers::DoubleClick && selection.size() == 1)
                alertNoDocument();
            continue;
        }
        auto action = std::make_unique<CEditAction>(&view, undo::actionids::kEdit, object);
        view.setLastAction(action.get());
        object->m_bValueChanged = true;
        object->setProperty(property, picture);
        if (frame)
            buttons.setRemoveFrameEnabled(true);
        else
            buttons.setRemoveMaskEnabled(true);
        view.InvalObj(*object);
        CMAction::record(std::move(action));
        if (selectEach)
            object->Select();
        ++changed;
    }
    if (changed > 0)
        view.pushLastActionNumbers(changed);
    chosen.useFirst();
    return true;
}

// ---- Backgrounds ----

// The gallery view and the panel fill the page side chosen in the template panel; the big window
// fills the side the canvas has active and repaints the canvas at once.
bool addBackground(QUBDrawView& view, IChosenPictures& chosen, IPlacementButtons& buttons,
                   bool activeSide = false)
{
    QUBDocument* document = view.qubDocument();
    const std::shared_ptr<CCanvasData> canvas = document->getCanvasData();
    if (chosen.count() == 0 || !canvas)
        return false;
    for (const undo::PaintObjPtr& object : document->getObjects()) {
        if (!object || !object->isPhotoOfType0())
            continue;
        auto& photo = static_cast<CPaintPhoto&>(*object);
        photo.m_bValueChanged = true;
        photo.m_bSetAsBG = false;
    }
    const QString picture = chosen.firstPath();
    const int position = PanelServices::getPagePosition();
    view.pushLastActionNumbers(1);
    auto action = std::make_unique<CChangeBGAction>(&view, undo::actionids::kEdit, canvas);
    view.setLastAction(action.get());
    if (!activeSide)
        canvas->initializeRightRectForPage(position);
    canvas->setPatternTypeForFill(kPictureFill);
    canvas->setPatternArgumentForFill(picture, kStretchMode, 0, 0);
    canvas->setShapeModifiedFlag(true);
    buttons.setRemoveBackgroundEnabled(true);
    CMAction::record(std::move(action));
    if (activeSide) {
        canvas->PaintCanvas(&view, kCanvasMapMode);
        view.update();
    } else if (position == CCanvasData::kBothPages && canvas->getShapeObjRight() != nullptr) {
        canvas->releaseRightRect();
    }
    chosen.useFirst();
    return true;
}

// ---- Double click ----

// The double-clicked item as a chosen list of one; using it deselects its thumbnail.
class ClickedPicture : public IChosenPictures {
public:
    ClickedPicture(const ClickedItem& clicked, IGalleryView& gallery)
        : m_clicked(clicked)
        , m_gallery(gallery)
    {
    }
    int count() const override { return m_used ? 0 : 1; }
    QString firstPath() const override { return m_used ? QString() : m_clicked.path; }
    QString lastPath() const override { return firstPath(); }
    void useFirst() override
    {
        if (m_used)
            return;
        m_used = true;
        if (m_clicked.index >= 0)
            m_gallery.deSelectItem(m_clicked.index);
    }
    void useLast() override { useFirst(); }
    int selectedCount() const override { return m_gallery.getSelectedItemCount(); }
    QString currentFileName() const override { return m_gallery.currentFileName(); }

private:
    const ClickedItem& m_clicked;
    IGalleryView& m_gallery;
    bool m_used = false;
};

// How far a double click went: its closing steps depend on it.
enum class ClickEnd { Stopped, Finished, FilledClipartPlaceholder };

// Photos or cliparts. Without a page selection photos fill placeholders from the whole chosen
// list and a clip-art from the clicked item alone; with one, the selected objects of the group
// get the clicked picture, and a new object is placed when the last selected object is not one.
ClickEnd doubleClickPhotos(QUBDrawView& view, const PlacementTarget& target,
                           ClickedPicture& clicked, IGalleryView& gallery)
{
    const bool photos = target.group == group::kPhotos;
    const undo::PaintObjList selection = view.selection();
    if (selection.empty()) {
        // The gallery view's photos come from its whole chosen list, the big window's from the
        // clicked item alone.
        ViewChosenPictures listed(gallery);
        IChosenPictures& items = photos && !target.bigWindow ? static_cast<IChosenPictures&>(listed)
                                                             : clicked;
        int filled = 0;
        view.placePictures([&](pageview::PicturePlacer& placer) {
            PhotoAdd add(view, placer, items, photoGroupOf(target));
            add.intoPlaceholdersAndNewObjects(photos);
            filled = add.filledPlaceholders();
        });
        return !photos && filled > 0 ? ClickEnd::FilledClipartPlaceholder : ClickEnd::Finished;
    }
    const PhotoGroup kind = photoGroupOf(target);
    // The big window passes over selected cliparts: they neither take the photo nor count as
    // the last selected object.
    const auto lastCounted = std::find_if(
        selection.rbegin(), selection.rend(), [&](const undo::PaintObjPtr& object) {
            return !(photos && target.bigWindow && object && isClipart(*object));
        });
    if (lastCounted == selection.rend())
        return ClickEnd::Stopped;
    if (photos && !target.bigWindow && selection.size() == 1 && selection.front()
        && isClipart(*selection.front())) {
        alertNoDocument();
        return ClickEnd::Stopped;
    }
    view.placePictures([&](pageview::PicturePlacer& placer) {
        PhotoAdd add(view, placer, clicked, kind);
        const QString picture = clicked.firstPath();
        const bool lastTook = add.selectionTakes(picture);
        const bool lastCountedTook = *lastCounted && kind.holds(**lastCounted);
        if (!(target.bigWindow ? lastCountedTook : lastTook))
            add.placeNew(picture);
        clicked.useFirst();
    });
    return ClickEnd::Finished;
}

ClickEnd doubleClickByGroup(QUBDrawView& view, const PlacementTarget& target,
                            ClickedPicture& clicked, IGalleryView& gallery,
                            IPlacementButtons& buttons)
{
    switch (target.group) {
    case group::kBackgrounds:
        if (!addBackground(view, clicked, buttons, target.bigWindow))
            return ClickEnd::Stopped;
        return ClickEnd::Finished;
    case group::kPhotos:
    case group::kCliparts: return doubleClickPhotos(view, target, clicked, gallery);
    case group::kMasks:
    case group::kFrames:
        if (view.selection().empty()
            || !addMaskOrFrame(view, clicked, target.group == group::kFrames, buttons,
                               MaskTakers::DoubleClick))
            return ClickEnd::Stopped;
        return ClickEnd::Finished;
    default: return ClickEnd::Stopped;
    }
}

} // namespace

void GalleryPlacement::doubleClick(const PlacementTarget& target, const ClickedItem& clicked,
                                   IGalleryView& gallery, IPlacementButtons& buttons)
{
    QUBDrawView* view = target.view;
    if (view == nullptr || view->qubDocument() == nullptr) {
        alertNoDocument();
        return;
    }
    if (clicked.index < 0 || clicked.path.isEmpty())
        return;
    ClickedPicture picture(clicked, gallery);
    const ClickEnd end = doubleClickByGroup(*view, target, picture, gallery, buttons);
    if (end == ClickEnd::Stopped)
        return;
    view->makeWindowKey();
    gallery.setCurrentFileName(QString());
    if (end == ClickEnd::Finished && !target.bigWindow) {
        setFlipButtonEnabled(true);
        view->setActive(true);
    }
}

void GalleryPlacement::add(const PlacementTarget& target, IChosenPictures& chosen,
                           IPlacementButtons& buttons)
{
    if (!target.bigWindow)
        setFlipButtonEnabled(true);
    QUBDrawView* view = target.view;
    if (view == nullptr || view->qubDocument() == nullptr) {
        buttons.setBackgroundButtonEnabled(false);
        return;
    }
    // Several thumbnails never go into selected objects.
    if (chosen.selectedCount() > 1)
        view->select(nullptr, false);
    if (chosen.count() == 0 && chosen.currentFileName().isEmpty())
        return;
    switch (target.group) {
    case group::kBackgrounds:
        if (!addBackground(*view, chosen, buttons, target.bigWindow))
            return;
        break;
    case group::kPhotos:
    case group::kCliparts: addPhotos(*view, chosen, target); break;
    case group::kMasks:
    case group::kFrames:
        if (!addMaskOrFrame(*view, chosen, target.group == group::kFrames, buttons,
                            MaskTakers::AddButton, !target.bigWindow))
            return;
        break;
    default: break;
    }
    if (!target.bigWindow)
        activate(*view);
}

void GalleryPlacement::setPhotoAsBackground(const PlacementTarget& target, IChosenPictures& chosen)
{
    QUBDrawView* view = target.view;
    if (view == nullptr || view->qubDocument() == nullptr)
        return;
    const QString picture = chosen.lastPath();
    if (chosen.count() == 0 || picture.isEmpty() || target.group != group::kPhotos)
        return;
    if (chosen.selectedCount() > 0)
        view->setPhotoAsBG(picture, QStringLiteral("Photo"));
    GalleryPlacement::redrawPositionMarks(*view);
    chosen.useLast();
}

void GalleryPlacement::removeFrameOrMask(QUBDrawView* view, bool frame, IPlacementButtons& buttons)
{
    if (view == nullptr || view->qubDocument() == nullptr)
        return;
    const undo::PaintObjList selection = view->selection();
    if (selection.empty())
        return;
    view->pushLastActionNumbers(int(selection.size()));
    const unsigned property = frame ? EffectProperty::FrameFile : EffectProperty::AlphaMaskFile;
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        const undo::PaintObjPtr& object = *it;
        if (!object)
            continue;
        auto action = std::make_unique<CEditAction>(view, undo::actionids::kEdit, object);
        view->setLastAction(action.get());
        object->m_bValueChanged = true;
        object->setProperty(property, QString());
        if (frame)
            buttons.setRemoveFrameEnabled(false);
        else
            buttons.setRemoveMaskEnabled(false);
        view->InvalObj(*object);
        CMAction::record(std::move(action));
        object->Select();
    }
}

void GalleryPlacement::redrawPositionMarks(QUBDrawView& view)
{
    view.setNeedsDisplayInRect(view.m_rcHorPosRect);
    view.setNeedsDisplayInRect(view.m_rcVerPosRect);
    view.drawPosition();
    view.setNeedsDisplayInRect(view.m_rcHorPosRect);
    view.setNeedsDisplayInRect(view.m_rcVerPosRect);
}

void GalleryPlacement::removeBackground(QUBDrawView* view, IPlacementButtons& buttons)
{
    QUBDocument* document = view ? view->qubDocument() : nullptr;
    const std::shared_ptr<CCanvasData> canvas = document ? document->getCanvasData() : nullptr;
    if (!canvas)
        return;
    CPaintShape* right = canvas->getShapeObjRight();
    const bool rightPicture = right != nullptr && canvas->getFillTypeOf(1) == kPictureFill;
    if (canvas->getFillTypeOf(-1) != kPictureFill && !rightPicture)
        return;
    view->pushLastActionNumbers(1);
    auto action = std::make_unique<CChangeBGAction>(view, undo::actionids::kEdit, canvas);
    view->setLastAction(action.get());
    buttons.setRemoveBackgroundEnabled(false);
    const platform::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    if (canvas->getFillType() == kPictureFill) {
        canvas->setPatternTypeForFill(kSolidFill);
        canvas->setPatternArgumentForFill(white);
        canvas->setShapeModifiedFlag(true);
    }
    if (PanelServices::getPagePosition() == CCanvasData::kBothPages && rightPicture) {
        right->setPatternTypeForFill(kSolidFill);
        right->setPatternArgumentForFill(white);
        right->m_bValueChanged = true;
    }
    CMAction::record(std::move(action));
    setFlipButtonEnabled(false);
    view->update();
}

// ---- The chosen list of a gallery view and the panel's remove buttons ----

int ViewChosenPictures::count() const
{
    return int(m_view.chosenItems().size());
}

QString ViewChosenPictures::firstPath() const
{
    const std::vector<int> chosen = m_view.chosenItems();
    return chosen.empty() ? QString() : m_view.itemPath(chosen.front());
}

QString ViewChosenPictures::lastPath() const
{
    const std::vector<int> chosen = m_view.chosenItems();
    return chosen.empty() ? QString() : m_view.itemPath(chosen.back());
}

void ViewChosenPictures::useFirst()
{
    const std::vector<int> chosen = m_view.chosenItems();
    if (!chosen.empty())
        m_view.deSelectItem(chosen.front());
}

void ViewChosenPictures::useLast()
{
    const std::vector<int> chosen = m_view.chosenItems();
    if (!chosen.empty())
        m_view.deSelectItem(chosen.back());
}

int ViewChosenPictures::selectedCount() const
{
    return m_view.getSelectedItemCount();
}

QString ViewChosenPictures::currentFileName() const
{
    return m_view.currentFileName();
}

namespace {

void setPanelAndBigButtons(const char* panelOutlet, const char* bigOutlet, bool enabled)
{
    IGalleryPanel* panel = PageViewServices::gallery();
    if (panel == nullptr)
        return;
    panel->setButtonEnabled(QString::fromLatin1(panelOutlet), enabled);
    panel->setButtonEnabled(QString::fromLatin1(bigOutlet), enabled);
}

} // namespace

void BigWindowPlacementButtons::setBackgroundButtonEnabled(bool enabled)
{
    if (IGalleryPanel* panel = PageViewServices::gallery())
        panel->setButtonEnabled(QStringLiteral("bigGalleryButtonPHasBG"), enabled);
}

void PanelPlacementButtons::setRemoveBackgroundEnabled(bool enabled)
{
    setPanelAndBigButtons("btmParentButtonRemoveTexture", "bigGalleryButtonRemoveTexture", enabled);
}

void PanelPlacementButtons::setRemoveMaskEnabled(bool enabled)
{
    setPanelAndBigButtons("btmParentButtonRemoveMask", "bigGalleryButtonRemoveMask", enabled);
}

void PanelPlacementButtons::setRemoveFrameEnabled(bool enabled)
{
    setPanelAndBigButtons("btmParentButtonRemoveBorder", "bigGalleryButtonRemoveBorder", enabled);
}

} // namespace gallery
