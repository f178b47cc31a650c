// The designer as the category lists and the new-category dialog see it: a settings object of
// the test's own, the content kind and the gallery window, installed for the life of the object.
#pragma once

#include "gallery/categories/CategoryHost.h"

#include "settings/CAppInfo.h"

#include <memory>

namespace jorv::test::categories {

class FakeCategoryHost : public gallerycategories::ICategoryHost {
public:
    CAppInfo& settings() override { return settingsObject; }
    int thumbOpenMode() const override { return kind; }
    void setThumbOpenMode(int k) override { kind = k; }
    int galleryType() const override { return gallery; }

    CAppInfo settingsObject;
    int kind = CAppInfo::kPhotos;
    int gallery = gallerycategories::kSmallGallery;
};

// Installs a fresh fake host; the null host is back when the object goes.
class InstalledCategoryHost {
public:
    InstalledCategoryHost() { gallerycategories::CategoryServices::installHost(m_host); }
    ~InstalledCategoryHost() { gallerycategories::CategoryServices::installHost(nullptr); }
    InstalledCategoryHost(const InstalledCategoryHost&) = delete;
    InstalledCategoryHost& operator=(const InstalledCategoryHost&) = delete;

    FakeCategoryHost& operator*() const { return *m_host; }
    FakeCategoryHost* operator->() const { return m_host.get(); }

private:
    std::shared_ptr<FakeCategoryHost> m_host = std::make_shared<FakeCategoryHost>();
};

} // namespace jorv::test::categories
