// The page view's size commands: the selected objects take the width, the height or both of the
// most recently selected one, and photo frames go back to their picture's proportions.
#include "pageview/view/QUBDrawView.h"

#include "UndoManager/CEditAction.h"
#include "UndoManager/UndoActionIds.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintPhoto.h"

#include <cmath>

using platform::Rect;

namespace {

// The picture's whole-number size (W0 x H0): before rotation for a rotated photo, else the
// bitmap's; 0 x 0 without either.
std::pair<long, long> pictureSizeOf(const CPaintObj& photo)
{
    // Rotation can change the bitmap's dimensions, so a rotated photo reports its stored size
    // instead. Fractions are cut: 640.9 x 480.2 becomes 640 x 480.
    if (photo.getIntPropertyValue(EffectProperty::RotationAngle) != 0) {
        const platform::Size size = photo.getSizeBeforeRotation();
        return {long(std::trunc(size.width)), long(std::trunc(size.height))};
    }
    const QUBMacCMBitmap* bitmap = photo.getBmpImage();
    if (bitmap == nullptr)
        return {0, 0};
    return {long(bitmap->pixelsWide()), long(bitmap->pixelsHigh())};
}

} // namespace

void QUBDrawView::onObjectSizeSameWidth()
{
    makeSameSize(kSameWidth);
}

void QUBDrawView::onObjectSizeSameHeight()
{
    makeSameSize(kSameHeight);
}

void QUBDrawView::onObjectSizeSameBoth()
{
    makeSameSize(kSameBoth);
}

// Resizes the other selected objects to the last one, which is itself left alone. Each resized
// object gets its own edit action, and the count of recorded ones goes to beginStep at the end.
void QUBDrawView::makeSameSize(int mode)
{
    // The last entry is the reference, so at least one more object is needed for there to be
    // anything to resize.
    if (m_selection.size() < 2 || !m_selection.back())
        return;
    const undo::PaintObjList selection = m_selection;
    const undo::PaintObjPtr reference = selection.back();
    const double Wr = reference->getBaseRect().width();
    const double Hr = reference->getBaseRect().height();

    int recorded = 0;
    for (std::size_t i = 0; i + 1 < selection.size(); ++i) {
        const undo::PaintObjPtr& object = selection[i];
        if (!object || object == reference)
            continue;
        // Objects that are not photos get 0 x 0, which is harmless because only the photo branches
        // read these values.
        const auto [W0, H0] = object->isPhoto() ? pictureSizeOf(*object)
                                                : std::pair<long, long>{0, 0};
        // A photo whose picture size is unknown cannot keep its proportions: it keeps its size.
        if (object->isPhoto() && mode != kSameBoth && (W0 <= 0 || H0 <= 0))
            continue;
        InvalObj(*object);
        object->m_bValueChanged = true;
        std::unique_ptr<CEditAction> action;
        // In the both mode a line or text object that is not a shape has no branch below. It keeps
        // its size and gets no action, though it is still redrawn and its outline notified.
        if (mode != kSameBoth || object->isShape() || object->isPhoto()) {
            action = std::make_unique<CEditAction>(this, undo::actionids::kEdit, object);
            setLastAction(action.get());
        }
        Rect base = object->getBaseRect();
        // Having an action stands for a change, except that for a photo in the both mode the
        // result of setPhotoSize decides whether the action is recorded.
        bool changed = action != nullptr;
        if (mode == kSameWidth) {
            base.size.width = Wr;
            // Multiplying before the integer division keeps the ratio. A 4000 x 3000 picture and a
            // reference width of 250.7 give 3000 * 250 / 4000 = 187, while the frame's width stays
            // 250.7. The guard above keeps W0 from being zero.
            if (object->isPhoto())
                base.size.height = double(H0 * long(std::trunc(Wr)) / W0);
            object->setBaseRect(base);
            object->setPosition(object->getBaseRect());
        } else if (mode == kSameHeight) {
            base.size.height = Hr;
            // The mirror case: the same picture at a reference height of 100 becomes 4000 * 100 /
            // 3000 = 133 wide.
            if (object->isPhoto())
                base.size.width = double(W0 * long(std::trunc(Hr)) / H0);
            object->setBaseRect(base);
            object->setPosition(object->getBaseRect());
        } else if (object->isShape()) {
            object->setBaseRect(Rect(base.origin, platform::Size(Wr, Hr)));
            object->setPosition(object->getBaseRect());
        } else if (object->isPhoto()) {
            // Here both sides are imposed, so the picture's proportions are not consulted. The
            // photo keeps its origin.
            auto& photo = static_cast<CPaintPhoto&>(*object);
            changed = setPhotoSize(photo, photo.getPhotoFileName(), float(Wr), float(Hr),
                                   float(base.x()), float(base.y()), QStringLiteral("Photo"));
        }
        if (changed && CMAction::record(std::move(action)) != nullptr)
            ++recorded;
        object->notifyOutline();
        InvalObj(*object);
    }
    CMAction::beginStep(this, recorded);
}

// Brings each selected photo's frame back to its bitmap's proportions by meeting halfway between
// fitting the width and fitting the height. No edit action is recorded in this method.
void QUBDrawView::onProByWidth()
{
    for (const undo::PaintObjPtr& object : undo::PaintObjList(m_selection)) {
        if (!object || !object->isPhoto())
            continue;
        const QUBMacCMBitmap* bitmap = object->getBmpImage();
        if (bitmap == nullptr) {
            object->updateBaseRect();
            continue;
        }
        const long pW = long(bitmap->pixelsWide());
        const long pH = long(bitmap->pixelsHigh());
        const Rect position = object->getPosition();
        const long wI = long(std::trunc(position.width()));
        const long hI = long(std::trunc(position.height()));
        // A frame narrower or lower than one unit has no proportions to scale by.
        if (pW <= 0 || pH <= 0 || wI < 1 || hI < 1)
            continue;
        // h1 is the height that suits the present width, and w1 the width that suits the present
        // height. A 400 x 200 picture in a 300 x 300 frame gives h1 = 150 and w1 = 600, so the
        // averages below make the frame 450 x 225, again 2 to 1.
        const long h1 = (pH * wI) / pW;
        const long w1 = (pW * hI) / pH;
        const long newHeight = (hI + h1) / 2;
        const long newWidth = (wI + w1) / 2;
        object->setPosition(
            Rect(position.origin, platform::Size(double(newWidth), double(newHeight))));
        object->updateBaseRect();
        const Rect base = object->getBaseRect();
        // The base rectangle is scaled by the same factors as the frame. With 300 x 300 going to
        // 450 x 225, a 320 x 320 base becomes 480 x 240. The insets of -80 and 40 then widen and
        // lower it about its centre.
        const double baseWidth = std::trunc(base.width() * double(newWidth) / double(wI));
        const double baseHeight = std::trunc(base.height() * double(newHeight) / double(hI));
        object->setBaseRect(
            base.insetBy((base.width() - baseWidth) / 2.0, (base.height() - baseHeight) / 2.0));
        object->updateBaseRect();
    }
    onUpdate(nullptr, 0, nullptr);
}
