/*
 * Keeps one program-wide slot per panel and hands each panel out as a reference that can be used
 * even when nothing is installed. The install methods move a shared pointer into a slot. The
 * getters read the slot anew on each call and fall back to a null object, so callers need no null
 * test.
 */
#include "panels/dialogs/ObjectInfoTargets.h"

#include "panels/dialogs/NullServices.h"
#include "platform/ServiceSlot.h"

namespace {

platform::ServiceSlot<IObjectInfoTarget> galleryTargetSlot;
platform::ServiceSlot<IObjectInfoTarget> bigGalleryTargetSlot;
platform::ServiceSlot<IObjectInfoTarget> toolbarTargetSlot;
platform::ServiceSlot<IEffectsBoxTarget> effectsBoxTargetSlot;

// The local shared pointer ends with this call, so the returned reference rests on the slot's
// ownership alone. Fetch it again instead of keeping it across an install.
IObjectInfoTarget& orNull(const platform::ServiceSlot<IObjectInfoTarget>& slot)
{
    static NullObjectInfoTarget none;
    // The slot keeps the panel alive until the next install.
    const std::shared_ptr<IObjectInfoTarget> target = slot.get();
    return target ? *target : none;
}

} // namespace

void ObjectInfoTargets::installGallery(std::shared_ptr<IObjectInfoTarget> gallery)
{
    galleryTargetSlot.install(std::move(gallery));
}

void ObjectInfoTargets::installBigGallery(std::shared_ptr<IObjectInfoTarget> bigGallery)
{
    bigGalleryTargetSlot.install(std::move(bigGallery));
}

void ObjectInfoTargets::installToolbar(std::shared_ptr<IObjectInfoTarget> toolbar)
{
    toolbarTargetSlot.install(std::move(toolbar));
}

void ObjectInfoTargets::installEffectsBox(std::shared_ptr<IEffectsBoxTarget> effectsBox)
{
    effectsBoxTargetSlot.install(std::move(effectsBox));
}

IObjectInfoTarget& ObjectInfoTargets::gallery()
{
    return orNull(galleryTargetSlot);
}

IObjectInfoTarget& ObjectInfoTargets::bigGallery()
{
    return orNull(bigGalleryTargetSlot);
}

IObjectInfoTarget& ObjectInfoTargets::toolbar()
{
    return orNull(toolbarTargetSlot);
}

IEffectsBoxTarget& ObjectInfoTargets::effectsBox()
{
    // The effects box has a wider interface than the other panels, so it needs its own null object
    // and can't go through orNull.
    static NullEffectsBoxTarget none;
    const std::shared_ptr<IEffectsBoxTarget> effectsBox = effectsBoxTargetSlot.get();
    return effectsBox ? *effectsBox : none;
}
