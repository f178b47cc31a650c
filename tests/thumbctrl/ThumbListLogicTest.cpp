// The extension list, the page labels, captions and binding marks of the thumbnail list's cells.
#include "thumbctrl/ThumbCellLayout.h"
#include "thumbctrl/ThumbExtensions.h"
#include "thumbctrl/ThumbListInfo.h"

#include <gtest/gtest.h>

#include <vector>

using namespace thumbctrl;

TEST(ThumbListExtensions, ArgumentsBecomeLists)
{
    // Each separator becomes one space, so "a,,b" keeps two. The two-letter "ab" gives the default
    // list like the empty text, while the three-letter "png" stands.
    const struct {
        const char* argument;
        const char* list;
    } cases[] = {
        {"jpg,png|gif", "jpg png gif"}, {"ab", kDefaultExtensions},
        {"", kDefaultExtensions},       {"png", "png"},
        {"a,,b|c d", "a  b c d"},       {"pss mov", "pss mov"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeExtensionList(QString::fromLatin1(c.argument)), QString::fromLatin1(c.list))
            << c.argument;
    // The pieces come back last first.
    EXPECT_EQ(strTokWithNSString("a b|c", " ,|"), (QStringList{"c", "b", "a"}));
}

TEST(ThumbListExtensions, FilesPassTheFilter)
{
    // The list "pss" lets .mov through as well, but not .MOV; once "mov" itself is listed, case
    // doesn't matter. In "a  b" the double space must not act as an empty extension, which would
    // let "x." pass.
    const struct {
        const char* list;
        const char* path;
        bool allowed;
    } cases[] = {
        {kDefaultExtensions, "/p/x.JPG", true},
        {kDefaultExtensions, "/p/x.txt", false},
        {kDefaultExtensions, "/p/noextension", false},
        {"pss", "/p/a.mov", true},
        {"pss", "/p/a.MOV", false},
        {"pss", "/p/a.pss", true},
        {"pss mov", "/p/a.mov", true},
        {"pss mov", "/p/a.MOV", true},
        {"a  b", "/p/x.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsExtensionAllowed(QString::fromLatin1(c.list), QString::fromLatin1(c.path)),
                  c.allowed)
            << c.list << " " << c.path;
}

namespace {

QVariantMap album(bool panoramic, bool cover, bool firstPagePosition, int total,
                  bool isTemplate = false)
{
    return {{kIsPanoramic, panoramic ? 1 : 0},
            {kHasCoverPage, cover ? 1 : 0},
            {kFirstPagePosition, firstPagePosition ? 1 : 0},
            {kTotalPages, total},
            {kIsTemplate, isTemplate ? 1 : 0}};
}

// A cell's labels written as "Cover", "r1", "l2 r3".
QString labelsText(int i, const QVariantMap& dict)
{
    // The texts alone are compared, so the size of this cell doesn't matter.
    const PageLabels labels = PageLabelsForCell(i, dict, QRectF(0, 0, 108, 108), "Cover");
    QStringList parts;
    if (labels.cover)
        parts << labels.cover->text;
    if (labels.left)
        parts << "l" + labels.left->text;
    if (labels.right)
        parts << "r" + labels.right->text;
    return parts.join(' ');
}

} // namespace

TEST(ThumbCellLabels, AlbumsNumberTheirCells)
{
    // kTotalPages counts cells here, not page numbers. In the first row cell i shows 2i - 2 and 2i
    // - 1, so cell 4 would have 6 and 7, but as the last of 5 it gets no right label. In the
    // second row it shows 2i - 1 and 2i, which gives 7 and 8. Single pages and templates show i +
    // 1 on the right and no cover.
    const struct {
        QVariantMap dict;
        std::vector<const char*> labels;
    } cases[] = {
        {album(true, true, true, 5), {"Cover", "r1", "l2 r3", "l4 r5", "l6"}},
        {album(true, true, false, 5), {"Cover", "l1 r2", "l3 r4", "l5 r6", "l7 r8"}},
        {album(true, false, true, 4), {"r1", "l2 r3", "l4 r5", "l6"}},
        {album(true, false, false, 4), {"l1 r2", "l3 r4", "l5 r6", "l7 r8"}},
        {album(false, true, true, 3), {"r1", "r2", "r3"}},
        {album(true, true, true, 3, true), {"r1", "r2", "r3"}},
    };
    for (const auto& c : cases)
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(labelsText(int(i), c.dict), QString::fromLatin1(c.labels[i])) << i;
    // Cells count from 0, so cell 5 is one past the last of 5 and gets no label.
    EXPECT_EQ(labelsText(5, album(true, true, true, 5)), "");
}

TEST(ThumbCellLabels, BoxesOfNumbers)
{
    const QRectF cell(10, 20, 108, 108);
    // Cell 11 shows 12. Its box starts at 98 and is 17 wide, so it ends at 115, three short of the
    // cell's right edge at 118.
    const PageLabels labels = PageLabelsForCell(11, album(false, false, false, 20), cell, "Cover");
    ASSERT_TRUE(labels.right);
    EXPECT_EQ(labels.right->text, "12");
    EXPECT_EQ(labels.right->box, QRectF(10 + 108 - 20, 23, 17, 108));
    EXPECT_EQ(labels.right->box.right(), cell.right() - 3);
    EXPECT_EQ(LeftLabelBox(cell, 1), QRectF(10, 23, 16, 108));
    // The caption is set in by 7 on both sides (10 + 7 = 17, 108 - 14 = 94) and starts 88 below
    // the top of the cell.
    EXPECT_EQ(CaptionRect(cell), QRectF(17, 108, 94, 19));
}

TEST(ThumbCellLabels, Captions)
{
    const QString longName = "/p/abcdefghijklmnop.jpg"; // 20 characters
    EXPECT_EQ(CaptionText(longName, 0, false), "abcdefghijklmnop.jpg");
    // The 20 characters are cut to 12, and the extension goes with them. The 13 characters of the
    // next name stay whole, so cutting starts at a greater length than the one it cuts to.
    EXPECT_EQ(CaptionText(longName, kStyleShortCaption, false), "abcdefghijkl");
    EXPECT_EQ(CaptionText("/p/abcdefghi.jpg", kStyleShortCaption, false), "abcdefghi.jpg");
    // With the last argument true, a picture under Data/Thumbs goes by the name of the folder
    // above Data; a path without that pair keeps its file name.
    EXPECT_EQ(CaptionText("/s/Summer/Data/Thumbs/t1.jpg", 0, true), "Summer");
    EXPECT_EQ(CaptionText("/s/Summer/show.mov", 0, true), "show.mov");
}

TEST(ThumbCellLabels, BindingMarkSides)
{
    // The side alternates from cell to cell, and kFirstPagePosition swaps it. A panoramic album
    // has no marks, which is the empty optional and not false; a panoramic template is treated
    // like single pages.
    EXPECT_EQ(BindingMarksOnRight(1, album(false, false, true, 4)), true);
    EXPECT_EQ(BindingMarksOnRight(2, album(false, false, true, 4)), false);
    EXPECT_EQ(BindingMarksOnRight(1, album(false, false, false, 4)), false);
    EXPECT_EQ(BindingMarksOnRight(2, album(false, false, false, 4)), true);
    EXPECT_FALSE(BindingMarksOnRight(1, album(true, false, false, 4)).has_value());
    EXPECT_EQ(BindingMarksOnRight(1, album(true, false, false, 4, true)), false);
}

TEST(ThumbListInfo, NoItemIndexIsMinusOneAsAWord)
{
    EXPECT_EQ(std::int32_t(kNoItemIndex), -1);
}
