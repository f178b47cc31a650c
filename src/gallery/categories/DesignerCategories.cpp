/*
 * Connects the category lists to the designer. Settings and gallery type come from two callbacks
 * that are asked anew on each call, while the content kind is read from and written to the fill
 * dialog's host, so both sides share one value. Installing puts the host in place before the
 * texture list; uninstalling removes the list maker first and the host last.
 */
#include "gallery/categories/DesignerCategories.h"

#include "gallery/categories/TextureCategoryList.h"

#include "panels/dialogs/FillDialogServices.h"

namespace gallerycategories {

DesignerCategoryHost::DesignerCategoryHost(std::function<CAppInfo*()> settingsObject,
                                           std::function<int()> galleryType)
    : m_settings(std::move(settingsObject))
    , m_galleryType(std::move(galleryType))
{
}

CAppInfo& DesignerCategoryHost::settings()
{
    CAppInfo* settings = m_settings ? m_settings() : nullptr;
    // An empty callback and a null answer both lead to the shared object, so callers get a valid
    // reference.
    return settings ? *settings : CAppInfo::sharedAppInfo();
}

int DesignerCategoryHost::thumbOpenMode() const
{
    return FillDialogServices::host().thumbOpenMode();
}

void DesignerCategoryHost::setThumbOpenMode(int kind)
{
    FillDialogServices::host().setThumbOpenMode(kind);
}

int DesignerCategoryHost::galleryType() const
{
    // Anything but kBigGallery, an empty callback included, counts as the small gallery.
    return m_galleryType && m_galleryType() == kBigGallery ? kBigGallery : kSmallGallery;
}

void installDesignerCategories(std::function<CAppInfo*()> settingsObject,
                               std::function<int()> galleryType)
{
    CategoryServices::installHost(
        std::make_shared<DesignerCategoryHost>(std::move(settingsObject), std::move(galleryType)));
    installTextureCategoryList();
}

void uninstallDesignerCategories()
{
    FillDialogServices::installCategoryListMaker(nullptr);
    CategoryServices::installHost(nullptr);
}

} // namespace gallerycategories
