// How the album settings dialog turns an open album of one shape into one of another: the cover
// page added or removed, then inner pages added or deleted, as a list of page operations in the
// order they run. A new cover is one blank page put in front and a removed cover takes no other
// page's place; inner pages come and go before the last page (or, where the album's last page is
// kept by deleting after it, at the new end), so the former last page never becomes the cover.
#pragma once

#include "albumsetup/AlbumSizing.h"

#include <QList>

#include <functional>
#include <optional>
#include <utility>

namespace albumsetup {

struct PageStep {
    enum class Kind { Delete, Insert };
    Kind kind = Kind::Delete;
    // The album index the step works on when it runs (after the steps before it).
    int index = 0;
    friend bool operator==(const PageStep&, const PageStep&) = default;
};

enum class CoverChange { None, Added, Removed };

struct PagePlan {
    // The page files before (C0) and after (C1).
    int before = 0;
    int after = 0;
    CoverChange cover = CoverChange::None;
    QList<PageStep> steps;
};

// The steps from the current shape to the new one. Deleting inner pages takes the page at
// C1 - 1 each time in a panoramic album whose first page lies on the right (its last single page
// stays last), the page at C1 otherwise; new inner pages go in before the last page.
PagePlan planPageChanges(const AlbumShape& current, const AlbumShape& next);

// The numbered pages a plan deletes, by the numbers the user sees them under now, and the kept
// last page that takes a new number at the new end.
struct LostPages {
    int first = 0;
    int last = 0;
    // The kept last page's number before and after; both 0 when no page changes its number.
    int movedFrom = 0;
    int movedTo = 0;
};
// newPages is the new album's page count; numbersOf answers the first and last page number a page
// file of the current album shows ({0, 0} for one that shows no numbered page, as the cover).
// Empty when the plan deletes no numbered page.
std::optional<LostPages> lostPages(const PagePlan& plan, int newPages,
                                   const std::function<std::pair<int, int>(int)>& numbersOf);

} // namespace albumsetup
