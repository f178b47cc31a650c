// The page view's property commands: copying one object's look, pasting it onto others in five
// modes, clearing every effect, and the validators of the lasso and cursor-position items.
#include "pageview/view/QUBDrawView.h"

#include "UndoManager/CEditAction.h"
#include "UndoManager/UndoActionIds.h"
#include "effects/AppServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintPhoto.h"

#include "platform/Alert.h"

#include <typeinfo>

using platform::Rect;

namespace {

// The object takes part in a paste from a source of its own class.
bool matchesSource(const CPaintObj& object, const CPaintObj& source)
{
    // The caller has already checked the class. A photo must also share the source's image type,
    // which is why this test comes before the kinds below.
    if (object.isPhoto())
        return object.getPaintImgType() == source.getPaintImgType();
    // Multi-line text that is neither shape nor line does not match, so a paste leaves its look
    // and size as they are.
    return object.isShape() || object.isLineObject()
        || (object.isText() && !object.isMultiLineTextObject());
}

} // namespace

// The source is the most recently selected object, the last in the list. With nothing selected the
// earlier source stays, so it can still be pasted.
void QUBDrawView::onCopyProperties()
{
    if (m_selection.empty() || !m_selection.back())
        return;
    // A clone, so the source outlives its page and later edits of the object.
    propertySource() = undo::PaintObjPtr(m_selection.back()->Clone1());
}

// Each paste command stores its mode in m_SwitchOfCopyProp and then runs onPasteProperties. The
// mode stays set afterwards, so a direct call to onPasteProperties repeats the last one.
void QUBDrawView::onPastePropertiesAll()
{
    m_SwitchOfCopyProp = kPasteAll;
    onPasteProperties();
}

void QUBDrawView::onPastePropertiesOFAttributes()
{
    m_SwitchOfCopyProp = kPasteAttributes;
    onPasteProperties();
}

void QUBDrawView::onPastePropertiesOfSize()
{
    m_SwitchOfCopyProp = kPasteSize;
    onPasteProperties();
}

void QUBDrawView::onPastePropertiesOfHeight()
{
    m_SwitchOfCopyProp = kPasteHeight;
    onPasteProperties();
}

void QUBDrawView::onPastePropertiesOfWidth()
{
    m_SwitchOfCopyProp = kPasteWidth;
    onPasteProperties();
}

// Goes through the selection from the most recent object to the oldest, giving each one of the
// source's class its own edit action, and closes with a single beginStep that carries the number
// of actions recorded. Without a copied source it does nothing.
void QUBDrawView::onPasteProperties()
{
    const undo::PaintObjPtr source = propertySource();
    if (!source)
        return;
    QUBDocument* document = qubDocument();
    const Rect canvas = document != nullptr ? getBgRect(*document) : bounds();
    const double Ws = source->getBaseRect().width();
    const double Hs = source->getBaseRect().height();
    const unsigned mode = m_SwitchOfCopyProp;
    const bool sourceIsPlainPhoto = source->isPhotoOfType0();

    int recorded = 0;
    // The loop walks a copy, so its iterators stay valid even if a call inside it changes
    // m_selection.
    const undo::PaintObjList selection = m_selection;
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        const undo::PaintObjPtr& object = *it;
        if (!object || !object->isSameClass(*source))
            continue;
        // The action must be built before the first change to the object, because it stands for
        // the state that Undo returns to.
        auto action = std::make_unique<CEditAction>(this, undo::actionids::kEdit, object);
        setLastAction(action.get());
        const Rect base = object->getBaseRect();
        double width = base.width();
        double height = base.height();
        // An object of the right class that fails this test keeps its look and size, yet still
        // passes through the steps below and is recorded.
        if (matchesSource(*object, *source)) {
            if (mode == kPasteAll || mode == kPasteAttributes)
                object->copyPropertyFrom(*source);
            // With a 200 x 100 source and an 80 x 60 object, the width mode gives 200 x 60, the
            // height mode 80 x 100, and the size and all modes 200 x 100. Proportions are not kept
            // here, and the object's origin does not move.
            if (mode == kPasteAll || mode == kPasteSize || mode == kPasteWidth)
                width = Ws;
            if (mode == kPasteAll || mode == kPasteSize || mode == kPasteHeight)
                height = Hs;
        }
        object->m_bValueChanged = true;
        object->setBaseRect(Rect(base.x(), base.y(), width, height));
        setButtonStates();
        // The position is taken from the base rectangle as the object now reports it, not from the
        // local values, so the two agree.
        object->setPosition(object->getBaseRect());
        // The plain photo's own picture is fitted into the changed frame before the action
        // takes its after-state, so that Redo shows what the paste showed.
        if (sourceIsPlainPhoto && object->isPhotoOfType0()) {
            auto& photo = static_cast<CPaintPhoto&>(*object);
            replaceDummyPhoto(photo, photo.getPhotoFileName());
        }
        // Ownership of the action passes to record. A null result means it was not kept, and it
        // must not be counted for the step.
        if (CMAction::record(std::move(action)) != nullptr)
            ++recorded;
        InvalObj(*object);
        object->Select();
    }
    CMAction::beginStep(this, recorded);
    setNeedsDisplayInRect(canvas);
}

// Asks first, then strips the selected objects whatever their class, with one edit action for each
// and one step for the whole command.
void QUBDrawView::onClearProperties()
{
    const int answer = platform::Alert::question(QStringLiteral("IDS_TITLE_REMOVE_EFFECTS"),
                                                 QStringLiteral("IDS_MSG_CLEAR_PROPERIES"))
                           .run();
    if (answer != platform::Alert::DefaultReturn)
        return;
    int recorded = 0;
    const undo::PaintObjList selection = m_selection;
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        const undo::PaintObjPtr& object = *it;
        if (!object)
            continue;
        auto action = std::make_unique<CEditAction>(this, undo::actionids::kEdit, object);
        setLastAction(action.get());
        // The rotation flag and angle are reset explicitly, ahead of the general removal and after
        // the action was built, so the action precedes both changes.
        object->m_bRotation = false;
        object->setProperty(EffectProperty::RotationAngle, 0);
        object->removeAllPropertiesOfObject(true);
        object->m_bValueChanged = true;
        if (CMAction::record(std::move(action)) != nullptr)
            ++recorded;
        object->Select();
        setButtonStates();
        InvalObj(*object);
    }
    CMAction::beginStep(this, recorded);
    QUBDocument* document = qubDocument();
    setNeedsDisplayInRect(document != nullptr ? getBgRect(*document) : bounds());
}

// The answer depends on the last selected object alone: it must be a plain photo outside crop
// mode. A view without a document counts as not cropping.
bool QUBDrawView::onUpdateLassoMode() const
{
    const QUBDocument* document = qubDocument();
    if (m_selection.empty() || !m_selection.back() || !m_selection.back()->isPhotoOfType0())
        return false;
    return document == nullptr || document->getEditMode() != QUBDocument::kCropMode;
}

bool QUBDrawView::onUpdateCurCursorPos() const
{
    // Unlike the lasso check, this one asks the current document rather than the view's own, and a
    // missing document gives false.
    const IPageDocument* current = PageServices::currentDocument();
    if (current == nullptr || current->getEditMode() == QUBDocument::kCropMode)
        return false;
    const std::shared_ptr<IAppController> controller = AppServices::controller();
    const IAppInfo* info = controller != nullptr ? controller->appInfo() : nullptr;
    return info != nullptr && info->lastRulerInfo().blVisible != 0;
}
