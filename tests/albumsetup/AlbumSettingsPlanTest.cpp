// The page operations that turn an album of one shape into another: cover first, then inner pages
// before the last page or deleted where the shape keeps its last page.
#include "albumsetup/AlbumSettingsPlan.h"

#include "QUBArchiving/CAlbumManager.h"

#include <gtest/gtest.h>

namespace {

using albumsetup::AlbumShape;
using albumsetup::CoverChange;
using albumsetup::PageStep;
using albumsetup::planPageChanges;

// An index counts in the list as the earlier steps have left it, so deleting two neighbouring
// pages takes the same index twice, not two rising ones.
PageStep del(int index)
{
    return {PageStep::Kind::Delete, index};
}

PageStep ins(int index)
{
    return {PageStep::Kind::Insert, index};
}

TEST(AlbumSettingsPlan, StepsPerShapeChange)
{
    // before and after count page files with the cover, not album pages: 20 panoramic pages that
    // start on the right take 20 / 2 + 1 = 11 files, or 12 with a cover, while single pages take
    // one file each. Steps are compared in order, with the cover's step first. When 20 single
    // pages gain a cover, ins(0) moves the last page from index 19 to 20, which is why the new
    // pages then go in at 20 and 21.
    const struct {
        const char* name;
        AlbumShape current;
        AlbumShape next;
        int before;
        int after;
        CoverChange cover;
        QList<PageStep> steps;
    } cases[] = {
        {"only the style: nothing moves",
         {20, true, true, true},
         {20, true, true, true},
         12,
         12,
         CoverChange::None,
         {}},
        {"panoramic, right, 20 -> 24: two before the last",
         {20, true, true, false},
         {24, true, true, false},
         11,
         13,
         CoverChange::None,
         {ins(10), ins(11)}},
        {"panoramic, right, 24 -> 20: the two before the last",
         {24, true, true, false},
         {20, true, true, false},
         13,
         11,
         CoverChange::None,
         {del(10), del(10)}},
        {"panoramic, right, cover, 24 -> 20",
         {24, true, true, true},
         {20, true, true, true},
         14,
         12,
         CoverChange::None,
         {del(11), del(11)}},
        {"single pages, cover, 24 -> 20: index 21 four times",
         {24, false, false, true},
         {20, false, false, true},
         25,
         21,
         CoverChange::None,
         {del(21), del(21), del(21), del(21)}},
        {"panoramic, left, 20 -> 24: spreads before the last",
         {20, true, false, false},
         {24, true, false, false},
         10,
         12,
         CoverChange::None,
         {ins(9), ins(10)}},
        {"cover removed: page 0 goes, nothing else",
         {20, true, true, true},
         {20, true, true, false},
         12,
         11,
         CoverChange::Removed,
         {del(0)}},
        {"cover added: one blank page in front",
         {20, true, true, false},
         {20, true, true, true},
         11,
         12,
         CoverChange::Added,
         {ins(0)}},
        {"cover added and more pages",
         {20, false, false, false},
         {22, false, false, true},
         20,
         23,
         CoverChange::Added,
         {ins(0), ins(20), ins(21)}},
        {"cover removed and fewer pages",
         {24, false, false, true},
         {22, false, false, false},
         25,
         22,
         CoverChange::Removed,
         {del(0), del(22), del(22)}},
        {"an empty album with a cover gets its pages after the cover",
         {0, false, false, false},
         {2, false, false, true},
         0,
         3,
         CoverChange::Added,
         {ins(0), ins(1), ins(2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const albumsetup::PagePlan plan = planPageChanges(c.current, c.next);
        EXPECT_EQ(plan.before, c.before);
        EXPECT_EQ(plan.after, c.after);
        EXPECT_EQ(plan.cover, c.cover);
        // A different length has to end the test here, because the loop below reads c.steps with
        // the indices of plan.steps.
        ASSERT_EQ(plan.steps.size(), c.steps.size());
        for (qsizetype i = 0; i < plan.steps.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(plan.steps[i].kind, c.steps[i].kind);
            EXPECT_EQ(plan.steps[i].index, c.steps[i].index);
        }
    }
}

// Applying the steps to a list of page names: the former last page stays last and never becomes
// the cover, and every page but the deleted ones is there once.
TEST(AlbumSettingsPlan, TheFormerLastPageStaysLast)
{
    // Shrinking is tried only for the panoramic album that starts on the right. Single pages and
    // spreads from the left lose files at their end, as the lost-pages cases below show, so their
    // last page would not survive.
    const struct {
        AlbumShape current;
        AlbumShape next;
    } cases[] = {
        {{20, true, true, false}, {24, true, true, true}},
        {{24, true, true, true}, {20, true, true, false}},
        {{20, false, false, false}, {24, false, false, true}},
        {{20, true, false, false}, {24, true, false, true}},
    };
    for (const auto& c : cases) {
        const albumsetup::PagePlan plan = planPageChanges(c.current, c.next);
        QStringList pages;
        // Old pages are named by their index and inserted ones new0, new1 and so on, so a name
        // tells where a page came from and no two start out equal.
        for (int i = 0; i < plan.before; ++i)
            pages << QString::number(i);
        // last() needs a list with entries; the smallest case here starts with 10 files.
        const QString last = pages.last();
        int blank = 0;
        for (const PageStep& step : plan.steps) {
            if (step.kind == PageStep::Kind::Insert)
                pages.insert(step.index, QStringLiteral("new%1").arg(blank++));
            else
                pages.removeAt(step.index);
        }
        EXPECT_EQ(pages.size(), plan.after);
        EXPECT_EQ(pages.last(), last);
        if (c.next.hasCover && !c.current.hasCover) {
            EXPECT_TRUE(pages.first().startsWith(QLatin1String("new")));
        }
        // removeDuplicates changes the list and returns how many entries it took out, so it comes
        // after the other checks, and 0 means that no page is there twice.
        EXPECT_EQ(pages.removeDuplicates(), 0);
    }
}

// The pages a smaller album loses, by the numbers the album shows them under before the change,
// and its last page where the album keeps it at the new end.
TEST(AlbumSettingsPlan, LostPagesAreNamedByTheNumbersShown)
{
    // With 60 panoramic pages from the right and a cover, file 0 is the cover, file 1 is page 1,
    // files 2 to 30 are the spreads 2-3 to 58-59 and file 31 is page 60. Going to 42 pages leaves
    // 23 of the 32 files, so files 22 to 30 go: pages 42 to 59. Page 60 then becomes page 42.
    const struct {
        const char* name;
        AlbumShape current;
        int newPages;
        // The members are first, last, movedFrom and movedTo. The last two are 0 when the loss is
        // at the end and no page moves; nullopt means that no page is lost.
        std::optional<albumsetup::LostPages> lost;
    } cases[] = {
        {"panoramic, right, cover, 60 -> 42: the last page stays",
         {60, true, true, true},
         42,
         albumsetup::LostPages{42, 59, 60, 42}},
        {"panoramic, right, 24 -> 20",
         {24, true, true, false},
         20,
         albumsetup::LostPages{20, 23, 24, 20}},
        {"panoramic, left, cover, 40 -> 20: the last spreads",
         {40, true, false, true},
         20,
         albumsetup::LostPages{21, 40, 0, 0}},
        {"single pages, 24 -> 20",
         {24, false, false, false},
         20,
         albumsetup::LostPages{21, 24, 0, 0}},
        {"single pages, 20 -> 24: nothing lost", {20, false, false, false}, 24, std::nullopt},
    };
    for (const auto& c : cases) {
        // The album takes the shape before the change, since the numbers to report are those shown
        // until then.
        CAlbumManager album;
        album.setNoOfPages(c.current.pages);
        album.setIsPanaromic(c.current.panoramic);
        album.setAlbumFirstPgPosition(c.current.firstPageRight);
        album.setHasCoverPage(c.current.hasCover);
        AlbumShape next = c.current;
        next.pages = c.newPages;
        const std::optional<albumsetup::LostPages> lost = albumsetup::lostPages(
            planPageChanges(c.current, next), c.newPages, [&album](int file) {
                const auto numbers = album.pageNumbersOf(file);
                // A second number below the first is replaced by the first, so a file with one
                // page gives a range of one page, never one that runs backwards. A file without
                // numbers gives 0 and 0.
                return numbers
                    ? std::make_pair(numbers->first, std::max(numbers->first, numbers->second))
                    : std::make_pair(0, 0);
            });
        // Both sides must agree before the values are read, as c.lost is dereferenced below
        // without a further check.
        ASSERT_EQ(lost.has_value(), c.lost.has_value()) << c.name;
        if (!lost)
            continue;
        EXPECT_EQ(lost->first, c.lost->first) << c.name;
        EXPECT_EQ(lost->last, c.lost->last) << c.name;
        EXPECT_EQ(lost->movedFrom, c.lost->movedFrom) << c.name;
        EXPECT_EQ(lost->movedTo, c.lost->movedTo) << c.name;
    }
}

} // namespace
