// What the category lists and the new-category dialog ask of the designer: its settings object
// with the category groups, the process-wide content kind the gallery shows (nThumbOpenMode) and
// which gallery window is up (the gallery controller's iGalleryType). A null host serves until
// the designer installs its own; GUI thread only.
#pragma once

#include "settings/CAppInfo.h"

#include <memory>

namespace gallerycategories {

// The gallery windows of iGalleryType.
enum GalleryType : int { kSmallGallery = 0, kBigGallery = 1 };

// Whether the number is one of the eight content kinds (CAppInfo::ContentKind).
bool isContentKind(int kind);
// The content kind of a list mode 1 to 8 (photos, cliparts, frames, masks, projects,
// backgrounds, textures, slide shows); 0 for any other mode.
int contentKindOfMode(int mode);

class ICategoryHost {
public:
    virtual ~ICategoryHost() = default;
    // The settings object whose groups the lists show and the dialog changes.
    virtual CAppInfo& settings() = 0;
    // nThumbOpenMode: the content kind the gallery shows.
    virtual int thumbOpenMode() const = 0;
    virtual void setThumbOpenMode(int kind) = 0;
    // iGalleryType: kBigGallery while the enlarged gallery window is shown.
    virtual int galleryType() const = 0;
};

// Without a designer: the settings object of its own (CAppInfo::sharedAppInfo), the content kind
// kept here (photos at first), the small gallery.
class NullCategoryHost : public ICategoryHost {
public:
    CAppInfo& settings() override;
    int thumbOpenMode() const override { return m_kind; }
    void setThumbOpenMode(int kind) override { m_kind = kind; }
    int galleryType() const override { return kSmallGallery; }

private:
    int m_kind = CAppInfo::kPhotos;
};

class CategoryServices {
public:
    // Null removes the installed host.
    static void installHost(std::shared_ptr<ICategoryHost> host);
    // The installed host, or the null host.
    static ICategoryHost& host();
};

} // namespace gallerycategories
