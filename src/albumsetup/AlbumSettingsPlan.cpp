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

std::optional<LostPages> lostPages(const PagePlan& plan, int newPages,
                                   const std::function<std::pair<int, int>(int)>& numbersOf)
{
    // The plan's steps run over the page files as they are now; -1 stands for a file it adds.
    QList<int> files;
    for (int i = 0; i < plan.before; ++i)
        files << i;
    QList<int> deleted;
    for (const PageStep& step : plan.steps) {
        if (step.kind == PageStep::Kind::Insert) {
            files.insert(std::clamp<qsizetype>(step.index, 0, files.size()), -1);
        } else if (step.index >= 0 && step.index < files.size()) {
            if (files.at(step.index) >= 0)
                deleted << files.at(step.index);
            files.removeAt(step.index);
        }
    }
    LostPages lost;
    for (const int file : deleted) {
        const auto [first, last] = numbersOf(file);
        if (first <= 0)
            continue;
        lost.first = lost.first == 0 ? first : std::min(lost.first, first);
        lost.last = std::max(lost.last, std::max(first, last));
    }
    if (lost.first == 0)
        return std::nullopt;
    // A last page that stays last while pages before it go is numbered anew: the new album's
    // last page.
    if (!files.isEmpty() && files.last() == plan.before - 1) {
        const auto [first, last] = numbersOf(plan.before - 1);
        const int oldNumber = std::max(first, last);
        if (oldNumber > 0 && oldNumber != newPages) {
            lost.movedFrom = oldNumber;
            lost.movedTo = newPages;
        }
    }
    return lost;
}

} // namespace albumsetup
