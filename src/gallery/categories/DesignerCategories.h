// The designer's side of the category lists: a host over the application controller's settings
// object, with the content kind the controller keeps (nThumbOpenMode, reached through the fill
// dialog's host) and the gallery window it shows, and category lists of this library for the
// fill dialog's texture page and the gallery's windows. Installed before the designer builds its
// panels; GUI thread only.
#pragma once

#include "gallery/categories/CategoryHost.h"

#include <functional>

namespace gallerycategories {

class DesignerCategoryHost : public ICategoryHost {
public:
    // settingsObject answers the controller's settings object, null until it has one (the
    // host then serves the shared one); galleryType answers iGalleryType.
    DesignerCategoryHost(std::function<CAppInfo*()> settingsObject,
                         std::function<int()> galleryType);
    CAppInfo& settings() override;
    int thumbOpenMode() const override;
    void setThumbOpenMode(int kind) override;
    int galleryType() const override;

private:
    std::function<CAppInfo*()> m_settings;
    std::function<int()> m_galleryType;
};

// Installs the host and the category-list maker; uninstall puts the null ones back.
void installDesignerCategories(std::function<CAppInfo*()> settingsObject,
                               std::function<int()> galleryType);
void uninstallDesignerCategories();

} // namespace gallerycategories
