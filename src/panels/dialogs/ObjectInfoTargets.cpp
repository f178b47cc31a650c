#include "panels/dialogs/ObjectInfoTargets.h"

#include "panels/dialogs/NullServices.h"

namespace {

struct InstalledTargets {
    std::shared_ptr<IObjectInfoTarget> gallery;
    std::shared_ptr<IObjectInfoTarget> bigGallery;
    std::shared_ptr<IObjectInfoTarget> toolbar;
    std::shared_ptr<IEffectsBoxTarget> effectsBox;
};

InstalledTargets& installedTargets()
{
    static InstalledTargets state;
    return state;
}

IObjectInfoTarget& orNull(const std::shared_ptr<IObjectInfoTarget>& target)
{
    static NullObjectInfoTarget none;
    return target ? *target : none;
}

} // namespace

void ObjectInfoTargets::installGallery(std::shared_ptr<IObjectInfoTarget> gallery)
{
    installedTargets().gallery = std::move(gallery);
}

void ObjectInfoTargets::installBigGallery(std::shared_ptr<IObjectInfoTarget> bigGallery)
{
    installedTargets().bigGallery = std::move(bigGallery);
}

void ObjectInfoTargets::installToolbar(std::shared_ptr<IObjectInfoTarget> toolbar)
{
    installedTargets().toolbar = std::move(toolbar);
}

void ObjectInfoTargets::installEffectsBox(std::shared_ptr<IEffectsBoxTarget> effectsBox)
{
    installedTargets().effectsBox = std::move(effectsBox);
}

IObjectInfoTarget& ObjectInfoTargets::gallery()
{
    return orNull(installedTargets().gallery);
}

IObjectInfoTarget& ObjectInfoTargets::bigGallery()
{
    return orNull(installedTargets().bigGallery);
}

IObjectInfoTarget& ObjectInfoTargets::toolbar()
{
    return orNull(installedTargets().toolbar);
}

IEffectsBoxTarget& ObjectInfoTargets::effectsBox()
{
    static NullEffectsBoxTarget none;
    return installedTargets().effectsBox ? *installedTargets().effectsBox : none;
}
