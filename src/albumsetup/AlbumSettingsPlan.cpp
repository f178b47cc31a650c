// The page operations of an album's new shape.
#include "albumsetup/AlbumSettingsPlan.h"

#include <algorithm>

namespace albumsetup {

PagePlan planPageChanges(const AlbumShape& current, const AlbumShape& next)
{
    PagePlan plan;
    plan.before = pageFileCount(current);
    plan.after = pageFileCount(next);
    int files = plan.before;
    if (!current.hasCover && next.hasCover) {
        plan.cover = CoverChange::Added;
        plan.steps.append({PageStep::Kind::Insert, 0});
        ++files;
    } else if (current.hasCover && !next.hasCover && files > 0) {
        plan.cover = CoverChange::Removed;
        plan.steps.append({PageStep::Kind::Delete, 0});
        --files;
    }
    // The first inner page: nothing goes in front of the cover.
    const int first = next.hasCover ? 1 : 0;
    if (files < plan.after) {
        const int base = std::max(files - 1, first);
        for (int k = 0; files + k < plan.after; ++k)
            plan.steps.append({PageStep::Kind::Insert, base + k});
    } else if (files > plan.after) {
        const bool keepLast = next.panoramic && next.firstPageRight;
        const int index = std::max(keepLast ? plan.after - 1 : plan.after, first);
        for (int k = plan.after; k < files; ++k)
            plan.steps.append({PageStep::Kind::Delete, index});
    }
    return plan;
}

} // namespace albumsetup
