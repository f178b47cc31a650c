// Named page sizes and their group: look-ups without regard to case, and coder archiving.
#include "QUBArchiving/CAlbumPgInfoGrp.h"

#include <gtest/gtest.h>

namespace {

using PgInfo = CAlbumPgInfoGrp::PgInfo;

// Only name and width vary. Tests give records with equal names different widths, to tell which of
// them a look-up found.
PgInfo size(const QString& name, long width = 100)
{
    return std::make_shared<CAlbumPgInfo>(name, width, 200, 300, 1, 10, 20);
}

// The long initialiser takes the top margin before the left one. The values 40 and 30 differ so
// that a mix-up of the two would show.
TEST(CAlbumPgInfo, InitAndFullInitialiser)
{
    const CAlbumPgInfo empty;
    EXPECT_TRUE(empty.getDescription().isEmpty());
    EXPECT_EQ(empty.getWidth(), 0);
    EXPECT_EQ(empty.getLeftMargin(), 0);

    const CAlbumPgInfo a4(QStringLiteral("A4"), 2480, 3508, 300, 2, 40, 30);
    EXPECT_EQ(a4.getDescription(), QStringLiteral("A4"));
    EXPECT_EQ(a4.getWidth(), 2480);
    EXPECT_EQ(a4.getHeight(), 3508);
    EXPECT_EQ(a4.getDpi(), 300);
    EXPECT_EQ(a4.getUnits(), 2);
    EXPECT_EQ(a4.getTopMargin(), 40);
    EXPECT_EQ(a4.getLeftMargin(), 30);
}

// The index names a record to leave out of the search, so that a record being renamed does not
// clash with itself. "a4" at index 2 is the only match: leaving out 2 finds nothing, while leaving
// out 0 still finds it.
TEST(CAlbumPgInfoGrp, DuplicateTestIgnoresCaseAndExcludesTheIndex)
{
    CAlbumPgInfoGrp group;
    group.insertPgInfo(size(QStringLiteral("Letter")));
    group.insertPgInfo(size(QStringLiteral("A5")));
    group.insertPgInfo(size(QStringLiteral("a4")));
    EXPECT_FALSE(group.isDuplicatePgInfo(QStringLiteral("A4"), 2));
    // -1 fits no record, so the whole group is searched, as it is when the argument is left out.
    EXPECT_TRUE(group.isDuplicatePgInfo(QStringLiteral("A4"), -1));
    EXPECT_TRUE(group.isDuplicatePgInfo(QStringLiteral("A4"), 0));
    EXPECT_TRUE(group.isDuplicatePgInfo(QStringLiteral("A4")));
    EXPECT_FALSE(group.isDuplicatePgInfo(QStringLiteral("A3")));
}

// Names that differ only in case may both be in the group, since inserting does not refuse them.
// The look-up then gives the earlier one.
TEST(CAlbumPgInfoGrp, LookUpsAnswerTheFirstMatch)
{
    CAlbumPgInfoGrp group;
    group.insertPgInfo(size(QStringLiteral("Square"), 1));
    group.insertPgInfo(size(QStringLiteral("SQUARE"), 2));
    const auto [first, index] = group.getPgInfoAndIdxfromDesc(QStringLiteral("square"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getWidth(), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(group.getPgInfoFromDesc(QStringLiteral("Square"))->getWidth(), 1);

    const auto [none, noIndex] = group.getPgInfoAndIdxfromDesc(QStringLiteral("Round"));
    EXPECT_EQ(none, nullptr);
    // The index is 0 for a failed search too, the same as for a hit on the first record, so
    // callers must test the pointer.
    EXPECT_EQ(noIndex, 0);
    EXPECT_EQ(group.getPgInfoFromDesc(QStringLiteral("Round")), nullptr);

    EXPECT_EQ(group.getPgInfoFromIdx(1)->getWidth(), 2);
    EXPECT_EQ(group.getPgInfoFromIdx(2), nullptr);
    EXPECT_EQ(group.getPgInfoFromIdx(-1), nullptr);
}

// "A4" and "a4" both match, but only the one at index 0 goes. The other two move up, leaving
// widths 2 and 3.
TEST(CAlbumPgInfoGrp, DeleteRemovesOnlyTheFirstMatch)
{
    CAlbumPgInfoGrp group;
    group.insertPgInfo(size(QStringLiteral("A4"), 1));
    group.insertPgInfo(size(QStringLiteral("B5"), 2));
    group.insertPgInfo(size(QStringLiteral("a4"), 3));
    group.delPgInfoFromDesc(QStringLiteral("A4"));
    ASSERT_EQ(group.count(), 2);
    EXPECT_EQ(group.getPgInfoFromIdx(0)->getWidth(), 2);
    EXPECT_EQ(group.getPgInfoFromIdx(1)->getWidth(), 3);
    // An unknown name leaves the group unchanged.
    group.delPgInfoFromDesc(QStringLiteral("C6"));
    EXPECT_EQ(group.count(), 2);
}

// True adds the records behind those present, 1 + 2 = 3; false empties the group first, which
// leaves just the two given.
TEST(CAlbumPgInfoGrp, CopyAppendsOrReplaces)
{
    CAlbumPgInfoGrp group;
    group.insertPgInfo(size(QStringLiteral("A4")));
    const std::vector<PgInfo> more{size(QStringLiteral("A5")), size(QStringLiteral("A6"))};
    group.copyPgInfo(more, true);
    EXPECT_EQ(group.count(), 3);
    group.copyPgInfo(more, false);
    ASSERT_EQ(group.count(), 2);
    EXPECT_EQ(group.getPgInfoFromIdx(0)->getDescription(), QStringLiteral("A5"));
}

// Decoding makes new objects, so the records are compared by value through the pointers and not by
// address.
TEST(CAlbumPgInfoGrp, CoderRoundTripKeepsTheRecordsInOrder)
{
    CAlbumPgInfoGrp group;
    group.insertPgInfo(
        std::make_shared<CAlbumPgInfo>(QStringLiteral("A4"), 2480, 3508, 300, 2, 40, 30));
    group.insertPgInfo(
        std::make_shared<CAlbumPgInfo>(QStringLiteral("Letter"), 2550, 3300, 300, 1, 0, 0));
    platform::ArchiveWriter writer;
    group.encodeWithCoder(writer);
    platform::ArchiveReader reader(writer.data());
    const auto decoded = CAlbumPgInfoGrp::initWithCoder(reader);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->count(), 2);
    EXPECT_EQ(*decoded->getPgInfoFromIdx(0), *group.getPgInfoFromIdx(0));
    EXPECT_EQ(*decoded->getPgInfoFromIdx(1), *group.getPgInfoFromIdx(1));
}

// One element of a foreign class makes the whole decoding fail with a null pointer; it is not
// skipped to give an empty group.
TEST(CAlbumPgInfoGrp, CoderRefusesObjectsOfAnotherClass)
{
    platform::ArchiveWriter writer;
    writer.encodeInt32(0);
    // Built by hand, because the group's own encoder would write only page size records.
    writer.encodeArray([](platform::ArchiveWriter& elements) {
        elements.encodeObject(
            QStringLiteral("CProjectSettings"),
            [](platform::ArchiveWriter& body) { body.encodeString(QStringLiteral("x")); });
    });
    platform::ArchiveReader reader(writer.data());
    EXPECT_EQ(CAlbumPgInfoGrp::initWithCoder(reader), nullptr);
}

} // namespace
