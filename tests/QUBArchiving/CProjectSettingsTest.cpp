// The project settings record: defaults and what its coder keeps.
#include "QUBArchiving/CProjectSettings.h"

#include <gtest/gtest.h>

namespace {

// Fills settings records through their setters, passes them through an archive writer and reader,
// and checks what comes back. A new record must report empty strings, false flags and zeros. A
// fully filled record must lose everything but three fields on the way, and an archive holding a
// single string must give a null pointer.
TEST(CProjectSettings, NewRecordIsEmpty)
{
    const CProjectSettings settings;
    EXPECT_TRUE(settings.getProjPath().isEmpty());
    // isEmpty is also true for a null QString, so this separately requires an empty string that is
    // not null.
    EXPECT_FALSE(settings.getProjPath().isNull());
    EXPECT_TRUE(settings.getProjName().isEmpty());
    EXPECT_FALSE(settings.isFirstPagePosInRight());
    EXPECT_FALSE(settings.isPanaromic());
    EXPECT_FALSE(settings.hasCoverPage());
    EXPECT_EQ(settings.noOfPages(), 0);
    EXPECT_EQ(settings.noOfCopies(), 0);
    EXPECT_FLOAT_EQ(settings.fJPEGQuality(), 0.0f);
    EXPECT_TRUE(settings.albumType().isEmpty());
    EXPECT_TRUE(settings.barCodePath().isEmpty());
}

TEST(CProjectSettings, CoderKeepsOnlyPathNameAndFirstPageFlag)
{
    CProjectSettings source;
    source.setProjPath(QStringLiteral("/albums/summer"));
    source.setProjName(QStringLiteral("Summer"));
    source.setFirstPagePos(true);
    source.setIsPanaromic(true);
    source.setHasCoverPage(true);
    source.setNoOfPages(24);
    source.setNoOfCopies(3);
    source.setSpineWidth(12.5f);
    source.setBindWidth(4.0f);
    source.setAlbumType(QStringLiteral("Photo book"));
    source.setfJPEGQuality(0.9f);
    source.setBarCodeX(1.0f);
    source.setBarCodeY(2.0f);
    source.setBarCodeWidth(3.0f);
    source.setBarCodeHeight(4.0f);
    source.setBarCodePath(QStringLiteral("/codes/bar.png"));

    platform::ArchiveWriter writer;
    source.encodeWithCoder(writer);
    platform::ArchiveReader reader(writer.data());
    // Taken before decoding, so it counts what the encoder wrote: path, name and flag.
    EXPECT_EQ(reader.count(), 3);
    const auto decoded = CProjectSettings::initWithCoder(reader);
    ASSERT_TRUE(decoded);

    // The other fields keep their defaults, so the 24 pages set on the source must not reappear.
    CProjectSettings expected;
    expected.setProjPath(QStringLiteral("/albums/summer"));
    expected.setProjName(QStringLiteral("Summer"));
    expected.setFirstPagePos(true);
    EXPECT_EQ(*decoded, expected);
}

TEST(CProjectSettings, CoderRefusesAnArchiveOfAnotherShape)
{
    platform::ArchiveWriter writer;
    writer.encodeString(QStringLiteral("/albums"));
    platform::ArchiveReader reader(writer.data());
    EXPECT_EQ(CProjectSettings::initWithCoder(reader), nullptr);
}

} // namespace
