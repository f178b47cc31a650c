// Tests of the page-size records: look-ups by description without regard to case, duplicates with
// an excluded index, and the archived form.
#include "QUBArchiving/CAlbumPgInfoGrp.h"

#include <gtest/gtest.h>

namespace {

// Width and height are the record's place counted from 1, so after a look-up or a removal the
// width tells which of the original records is meant, even when two descriptions are equal.
CAlbumPgInfoGrp groupOf(std::initializer_list<const char*> descriptions)
{
    CAlbumPgInfoGrp group;
    long n = 1;
    for (const char* description : descriptions) {
        group.insertPgInfo(CAlbumPgInfo(description, n, n, 300, 1, 90, 90));
        ++n;
    }
    return group;
}

} // namespace

TEST(AlbumPgInfo, InitIsEmpty)
{
    const CAlbumPgInfo info;
    EXPECT_TRUE(info.m_szDescription.isEmpty());
    EXPECT_EQ(info.m_nWidth, 0);
    EXPECT_EQ(info.m_nDpi, 0);
    EXPECT_EQ(info.m_nLeftMargin, 0);
}

TEST(AlbumPgInfo, DuplicateTestExcludesTheGivenIndex)
{
    // The index names the record to leave out, as when a record is compared with all the others.
    // With 2 left out, the only a4 is ignored and A4 is no duplicate. With -1 nothing is left out,
    // and with 0 only Letter is, so both find it.
    const CAlbumPgInfoGrp group = groupOf({"Letter", "Square", "a4"});
    EXPECT_FALSE(group.isDuplicatePgInfo("A4", 2));
    EXPECT_TRUE(group.isDuplicatePgInfo("A4", -1));
    EXPECT_TRUE(group.isDuplicatePgInfo("A4", 0));
    EXPECT_TRUE(group.isDuplicatePgInfo("SQUARE"));
    EXPECT_FALSE(group.isDuplicatePgInfo("A5"));
}

TEST(AlbumPgInfo, LookUpsAnswerTheFirstMatch)
{
    // The descriptions at places 0 and 2 differ only in case, so the result shows which of two
    // matches is taken.
    CAlbumPgInfoGrp group = groupOf({"A4", "Letter", "a4"});
    const auto [info, index] = group.getPgInfoAndIdxfromDesc("a4");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(info->m_nWidth, 1);
    // A miss also gives index 0, the same as a hit on the first record. Only the null pointer
    // tells them apart.
    EXPECT_EQ(group.getPgInfoAndIdxfromDesc("none"), std::make_pair(static_cast<CAlbumPgInfo*>(nullptr), 0));
    EXPECT_EQ(group.getPgInfoFromDesc("LETTER")->m_nWidth, 2);
    EXPECT_EQ(group.getPgInfoFromIdx(3), nullptr);
    EXPECT_EQ(group.getPgInfoFromIdx(-1), nullptr);

    // Only the first match goes. Letter and the second a4 move up, so place 1 now holds the record
    // of width 3.
    group.delPgInfoFromDesc("A4");
    ASSERT_EQ(group.count(), 2);
    EXPECT_EQ(group.getPgInfoFromIdx(1)->m_nWidth, 3);

    // True appends, which takes the count from 2 to 3. False below replaces the whole content,
    // which leaves 1.
    group.copyPgInfo({CAlbumPgInfo("X", 9, 9, 1, 1, 1, 1)}, true);
    EXPECT_EQ(group.count(), 3);
    group.copyPgInfo({CAlbumPgInfo("Y", 9, 9, 1, 1, 1, 1)}, false);
    EXPECT_EQ(group.count(), 1);
}

TEST(AlbumPgInfo, ArchiveRoundTripAndDamagedData)
{
    CAlbumPgInfoGrp group = groupOf({"A4", "Square"});
    // The reserved number and the negative margin are unlike the values groupOf() gives, so the
    // round trip proves that both are stored, sign included.
    group.m_nReserved = 5;
    group.getPgInfoFromIdx(1)->m_nTopMargin = -12;
    platform::ArchiveWriter writer;
    group.encodeObject(writer);

    platform::ArchiveReader reader(writer.data());
    CAlbumPgInfoGrp back;
    ASSERT_TRUE(CAlbumPgInfoGrp::decodeObject(reader, back));
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.m_nReserved, 5);
    EXPECT_EQ(back.getPgInfoFromIdx(1)->m_szDescription, "Square");
    EXPECT_EQ(back.getPgInfoFromIdx(1)->m_nTopMargin, -12);
    EXPECT_EQ(back.getPgInfoFromIdx(1)->m_nDpi, 300);

    // A record of another class inside the list: the whole group is refused and the target kept.
    platform::ArchiveWriter foreign;
    // The outer record has the right class name and begins like a real group, so the mismatch
    // appears only once decoding has reached the list.
    foreign.encodeObject("CAlbumPgInfoGrp", [](platform::ArchiveWriter& body) {
        body.encodeInt32(0);
        body.encodeArray([](platform::ArchiveWriter& list) { list.encodeObject("Other", [](platform::ArchiveWriter&) {}); });
    });
    platform::ArchiveReader bad(foreign.data());
    // The target still holds two records from the good archive. Decoding must not change it until
    // the entire group has been read.
    EXPECT_FALSE(CAlbumPgInfoGrp::decodeObject(bad, back));
    EXPECT_EQ(back.count(), 2);
}
