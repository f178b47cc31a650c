// The page settings record: defaults, setters, copy and coder archiving.
#include "pageobjects/CPageSettings.h"

#include <gtest/gtest.h>

namespace {

// The numeric fields all get different values, so a setter, getter or copy that touches the wrong
// field yields a number the tests can tell apart.
CPageSettings filledSettings()
{
    CPageSettings settings;
    settings.setPageDesc(QStringLiteral("A4 portrait"));
    settings.setWidth(2480);
    settings.setHeight(3508);
    settings.setUnit(2);
    settings.setDPI(300);
    settings.setTopMargin(40);
    settings.setLeftMargin(30);
    settings.setOulineColor({0.2f, 0.4f, 0.6f, 1.0f});
    settings.setOutlineWidth(5);
    settings.setAlbmCode(QStringLiteral("AX-30"));
    settings.setCoverPageWidth(500.0f);
    settings.setCoverPageHeight(350.0f);
    settings.setCoverPageLeftMargin(7);
    settings.setCoverPageTopMargin(8);
    settings.setCenterMargin(9);
    settings.setCoverPageStyle(QStringLiteral("Leather"));
    settings.setCoverPageType(QStringLiteral("Hard"));
    settings.setIsCoverPage(true);
    settings.setAlbmPosX1(12.5f);
    settings.setAlbmPosY1(13.5f);
    return settings;
}

TEST(CPageSettings, NewRecordHasTheDefaultsOfInit)
{
    const CPageSettings settings;
    EXPECT_FLOAT_EQ(settings.getAlbmPosX1(), 430.02f);
    EXPECT_FLOAT_EQ(settings.getAlbmPosY1(), 307.0f);
    EXPECT_TRUE(settings.getPageDesc().isEmpty());
    // Empty but not null: the distinction matters because the text setters skip a null string.
    EXPECT_FALSE(settings.getPageDesc().isNull());
    EXPECT_TRUE(settings.getAlbmCode().isEmpty());
    // The default outline is red with alpha 0, so it is fully transparent until a colour is set.
    EXPECT_EQ(settings.getOutlineColor(), platform::Color(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(settings.getWidth(), 0);
    EXPECT_EQ(settings.getDPI(), 0);
    EXPECT_FALSE(settings.isCoverPage());
    EXPECT_TRUE(settings.getCoverPageStyle().isEmpty());
    EXPECT_TRUE(settings.getCoverPageType().isEmpty());
}

TEST(CPageSettings, TextSettersIgnoreNil)
{
    CPageSettings settings = filledSettings();
    // A null QString means "no value" to these four setters, so the earlier text stays in place.
    settings.setPageDesc(QString());
    settings.setAlbmCode(QString());
    settings.setCoverPageStyle(QString());
    settings.setCoverPageType(QString());
    EXPECT_EQ(settings.getPageDesc(), QStringLiteral("A4 portrait"));
    EXPECT_EQ(settings.getAlbmCode(), QStringLiteral("AX-30"));
    EXPECT_EQ(settings.getCoverPageStyle(), QStringLiteral("Leather"));
    EXPECT_EQ(settings.getCoverPageType(), QStringLiteral("Hard"));
    // A string that is empty but not null does get through, which is how a caller clears a text.
    settings.setPageDesc(QLatin1String(""));
    EXPECT_TRUE(settings.getPageDesc().isEmpty());
}

TEST(CPageSettings, Clone1KeepsThePageAndDropsTheCoverFields)
{
    const CPageSettings source = filledSettings();
    // Clone1 is a partial copy. It carries over ten page values, from the description to the album
    // code, and leaves the cover fields and the album position behind. Code that needs those must
    // set them again on the copy.
    const CPageSettings copy = source.Clone1();
    EXPECT_EQ(copy.getPageDesc(), source.getPageDesc());
    EXPECT_EQ(copy.getWidth(), 2480);
    EXPECT_EQ(copy.getHeight(), 3508);
    EXPECT_EQ(copy.getUnit(), 2);
    EXPECT_EQ(copy.getDPI(), 300);
    EXPECT_EQ(copy.getTopMargin(), 40);
    EXPECT_EQ(copy.getLeftMargin(), 30);
    EXPECT_EQ(copy.getOutlineColor(), source.getOutlineColor());
    EXPECT_EQ(copy.getOutlineWidth(), 5);
    EXPECT_EQ(copy.getAlbmCode(), QStringLiteral("AX-30"));

    // The source held 500 by 350 here, so the zeros prove that the cover size was not carried
    // over.
    EXPECT_FLOAT_EQ(copy.coverPageWidth(), 0.0f);
    EXPECT_FLOAT_EQ(copy.coverPageHeight(), 0.0f);
    EXPECT_EQ(copy.coverPageLeftMargin(), 0);
    EXPECT_EQ(copy.coverPageTopMargin(), 0);
    EXPECT_EQ(copy.centerMargin(), 0);
    EXPECT_TRUE(copy.getCoverPageStyle().isEmpty());
    EXPECT_TRUE(copy.getCoverPageType().isEmpty());
    EXPECT_FALSE(copy.isCoverPage());
    // The position falls back to the defaults of a new record, not to the source's 12.5 and 13.5,
    // and not to zero either.
    EXPECT_FLOAT_EQ(copy.getAlbmPosX1(), 430.02f);
    EXPECT_FLOAT_EQ(copy.getAlbmPosY1(), 307.0f);
}

TEST(CPageSettings, CoderKeepsTheTenPageValuesAndStartsFromZero)
{
    const CPageSettings source = filledSettings();
    platform::ArchiveWriter writer;
    source.encodeWithCoder(writer);
    ASSERT_TRUE(writer.ok());

    platform::ArchiveReader reader(writer.data());
    // Ten entries match the ten values Clone1 keeps. Adding a field to the archive changes this
    // count and what the decoder has to read.
    EXPECT_EQ(reader.count(), 10);
    const auto decoded = CPageSettings::initWithCoder(reader);
    ASSERT_TRUE(decoded);
    // Clone1 drops the same fields as the archive, so it serves as the expected record. The one
    // difference is the position: a clone has 430.02 and 307, while a decoded record starts from
    // zero, hence the two setters.
    EXPECT_EQ(*decoded, [] {
        CPageSettings expected = filledSettings().Clone1();
        expected.setAlbmPosX1(0.0f);
        expected.setAlbmPosY1(0.0f);
        return expected;
    }());
    EXPECT_FLOAT_EQ(decoded->getAlbmPosX1(), 0.0f);
    EXPECT_FLOAT_EQ(decoded->getAlbmPosY1(), 0.0f);
    EXPECT_FALSE(decoded->isCoverPage());
    EXPECT_FLOAT_EQ(decoded->coverPageWidth(), 0.0f);
}

TEST(CPageSettings, CoderRefusesAnArchiveOfAnotherShape)
{
    // Two strings stand where ten values of mixed types belong. The first could pass as a
    // description, but the decoder must reject the whole archive and return null instead of a
    // half-read record.
    platform::ArchiveWriter writer;
    writer.encodeString(QStringLiteral("desc"));
    writer.encodeString(QStringLiteral("not a width"));
    platform::ArchiveReader reader(writer.data());
    EXPECT_EQ(CPageSettings::initWithCoder(reader), nullptr);
}

} // namespace
