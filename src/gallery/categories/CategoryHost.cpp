/*
 * Maps list modes to content kinds and gives access to the installed category host, with a
 * built-in null host when there is none. The slot holds the installed host, and each call to host
 * looks it up anew, so a newly installed one serves from the next call on.
 */
#include "gallery/categories/CategoryHost.h"

#include "settings/CAppInfo.h"

#include "platform/ServiceSlot.h"

#include <array>

namespace gallerycategories {

namespace {

platform::ServiceSlot<ICategoryHost> categoryHostSlot;

// Content kind by list mode; index 0 is no mode.
constexpr std::array<int, 9> kKindOfMode{0,
                                         CAppInfo::kPhotos,
                                         CAppInfo::kCliparts,
                                         CAppInfo::kFrames,
                                         CAppInfo::kMasks,
                                         CAppInfo::kProjects,
                                         CAppInfo::kBackgrounds,
                                         CAppInfo::kTextures,
                                         CAppInfo::kSlideShows};

} // namespace

bool isContentKind(int kind)
{
    switch (kind) {
    case CAppInfo::kBackgrounds:
    case CAppInfo::kPhotos:
    case CAppInfo::kCliparts:
    case CAppInfo::kTextures:
    case CAppInfo::kMasks:
    case CAppInfo::kFrames:
    case CAppInfo::kProjects:
    case CAppInfo::kSlideShows: return true;
    default: return false;
    }
}

int contentKindOfMode(int mode)
{
    // The check keeps the index inside the table: mode 5 gives kProjects, mode 9 gives 0.
    return mode >= 1 && mode <= 8 ? kKindOfMode[std::size_t(mode)] : 0;
}

CAppInfo& NullCategoryHost::settings()
{
    return CAppInfo::sharedAppInfo();
}

void CategoryServices::installHost(std::shared_ptr<ICategoryHost> host)
{
    categoryHostSlot.install(std::move(host));
}

ICategoryHost& CategoryServices::host()
{
    // Static, so a content kind set on it lasts between calls.
    static NullCategoryHost none;
    const std::shared_ptr<ICategoryHost> host = categoryHostSlot.get();
    // The reference does not own the host, so callers should not hold it across installHost.
    return host ? *host : none;
}

} // namespace gallerycategories
