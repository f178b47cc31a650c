#include "gallery/GalleryPlacement.h"

#include "gallery/GalleryKinds.h"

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
#include "pageview/view/QUBDrawView.h"

#include "platform/Color.h"

namespace gallery {

namespace {

// The stretched picture fill of the page canvas.
constexpr int kStretchMode = 9022;
constexpr int kPictureFill = 2;
constexpr int kSolidFill = 0;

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

class PhotoAdd {
public:
    PhotoAdd(QUBDrawView& view, IChosenPictures& chosen, PhotoGroup group)
        : m_view(view)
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
        }
        newObjects();
    }

    // One undo step of every action performed.
    void finish()
    {
        if (m_actions > 0)
            m_view.pushLastActionNumbers(m_actions);
        m_view.setFlagIsAddBtnClicked(false);
    }

private:
    void replace(const undo::PaintObjPtr& object, const QString& picture, bool setFlags)
    {
        auto& photo = static_cast<CPaintPhoto&>(*object);
        auto action = std::make_unique<CEditAction>(&m_view, undo::actionids::kEdit, object);
        m_view.setLastAction(action.get());
        m_view.replaceDummyPhoto(photo, picture);
        if (setFlags) {
            if (m_group.kind == CPaintPhoto::kPhoto)
                m_view.paintState.m_bSelPhotoA = true;
            photo.m_bDragOnPhoto = false;
        }
        m_view.update();
        CMAction::record(std::move(action));
        ++m_actions;
        m_chosen.useFirst();
    }

    void newObjects()
    {
        m_view.setFlagIsAddBtnClicked(true);
        while (m_chosen.count() > 0) {
            if (m_view.creatPlacePhoto(m_chosen.firstPath(), m_group.objectType))
                ++m_actions;
            m_chosen.useFirst();
        }
        m_view.setFlagIsAddBtnClicked(false);
    }

    QUBDrawView& m_view;
    IChosenPictures& m_chosen;
    PhotoGroup m_group;
    int m_actions = 0;
};

void addPhotos(QUBDrawView& view, IChosenPictures& chosen, const PlacementTarget& target)
{
    const bool photos = target.group == group::kPhotos;
    PhotoAdd add(view, chosen,
                 PhotoGroup{photos ? CPaintPhoto::kPhoto : CPaintPhoto::kClipArt,
                            photos ? QStringLiteral("Photo") : QStringLiteral("Cliparts"),
                            target.applicationPath});
    if (!view.selection().empty()) {
        if (!add.intoSelection())
            add.intoPlaceholdersAndNewObjects(false);
    } else {
        add.intoPlaceholdersAndNewObjects(true);
    }
    add.finish();
}

// ---- Masks and frames ----

bool addMaskOrFrame(QUBDrawView& view, IChosenPictures& chosen, bool frame,
                    IPlacementButtons& buttons)
{
    if (chosen.count() == 0)
        return false;
    const QString picture = chosen.firstPath();
    const unsigned property = frame ? EffectProperty::FrameFile : EffectProperty::AlphaMaskFile;
    int changed = 0;
    const undo::PaintObjList selection = view.selection();
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        const undo::PaintObjPtr& object = *it;
        if (!object || object->isText()
            || (object->isPhoto() && object->getPaintImgType() == CPaintPhoto::kClipArt))
            continue;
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
        object->Select();
        ++changed;
    }
    if (changed > 0)
        view.pushLastActionNumbers(changed);
    chosen.useFirst();
    return true;
}

// ---- Backgrounds ----

bool addBackground(QUBDrawView& view, IChosenPictures& chosen, IPlacementButtons& buttons)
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
    canvas->initializeRightRectForPage(position);
    canvas->setPatternTypeForFill(kPictureFill);
    canvas->setPatternArgumentForFill(picture, kStretchMode, 0, 0);
    canvas->setShapeModifiedFlag(true);
    buttons.setRemoveBackgroundEnabled(true);
    CMAction::record(std::move(action));
    if (position == CCanvasData::kBothPages && canvas->getShapeObjRight() != nullptr)
        canvas->releaseRightRect();
    chosen.useFirst();
    return true;
}

} // namespace

void GalleryPlacement::add(const PlacementTarget& target, IChosenPictures& chosen,
                           IPlacementButtons& buttons)
{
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
        if (!addBackground(*view, chosen, buttons))
            return;
        break;
    case group::kPhotos:
    case group::kCliparts: addPhotos(*view, chosen, target); break;
    case group::kMasks:
    case group::kFrames:
        if (!addMaskOrFrame(*view, chosen, target.group == group::kFrames, buttons))
            return;
        break;
    default: break;
    }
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

} // namespace gallery
