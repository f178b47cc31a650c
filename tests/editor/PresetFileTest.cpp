// The preset file of the "Auto" tab: its lines, flags, numbers and keywords as a table of small
// files, and the bounded read of the file itself.
#include "editor/presets/PresetFile.h"

#include "TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using editor::QUBMac_PCConfigObj;
namespace presets = editor::presets;

// One block of 21 lines; `name` and the line of the tint flag are what the fixtures vary.
QByteArray block(const QByteArray& name, const QByteArray& tintFlag = "1",
                 const QByteArray& eol = "\n")
{
    // The lines carry no labels: position alone says which field a value belongs to, so a line
    // added or moved here shifts the fields after it. The integers 7, 35, 45 and 60 all differ,
    // which makes such a shift show in ReadsEveryFieldOfABlock.
    const QByteArray lines[] = {"-----",
                                name,
                                tintFlag,
                                "TINTCORRECT_SPECIAL",
                                "1",
                                "1",
                                "7",
                                "35",
                                "HIGH_DEFINITION",
                                "1",
                                "45",
                                "1",
                                "0.75",
                                "1",
                                "AGGRESSIVENESS_C",
                                "60",
                                "1",
                                "0.5",
                                "1",
                                "1",
                                "DCF_VIVID"};
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + eol;
    return text;
}

QByteArray file(const QByteArray& count, const QByteArray& blocks, const QByteArray& eol = "\n")
{
    // The count sits on the third line, after two lines of free text, and goes in as given, so a
    // test can announce more or fewer presets than there are blocks.
    return "free text" + eol + "more free text" + eol + count + eol + blocks;
}

QStringList namesOf(const std::vector<QUBMac_PCConfigObj>& presets)
{
    QStringList names;
    for (const QUBMac_PCConfigObj& preset : presets)
        names << preset.getConfigName();
    return names;
}

// Every field of a preset, in declared order.
std::string describe(const QUBMac_PCConfigObj& p)
{
    // QString::arg fills the lowest-numbered marker still left, so the calls must stay in marker
    // order and a new field needs both a marker and a call. The name goes in first: one holding
    // text such as %5 would be taken for a marker by the later calls, so presets compared this way
    // need plain names.
    return QStringLiteral("%1|%2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14 %15 %16 %17 %18 %19 %20")
        .arg(p.getConfigName())
        .arg(p.getTintRemoval())
        .arg(p.getTintRemovalType())
        .arg(p.getNoiseManagement())
        .arg(p.getColorvibrancy())
        .arg(p.getColorVibrancyLevel())
        .arg(p.getRecommendedStrength())
        .arg(p.getContrastType())
        .arg(p.getContrastAlgo())
        .arg(p.getContrastLevel())
        .arg(p.getSharpness())
        .arg(double(p.getImageRatio()))
        .arg(p.getASS())
        .arg(p.getAggressiveType())
        .arg(p.getMaxStrength())
        .arg(p.getSkinToneCorrection())
        .arg(double(p.getSkinToneLevel()))
        .arg(p.getLightdiffusion())
        .arg(p.getDCF())
        .arg(p.getQUBCMode())
        .toStdString();
}

bool allZero(const QUBMac_PCConfigObj& p)
{
    // Zero means equal to a default-constructed preset in all the described fields, the name
    // included.
    return describe(p) == describe(QUBMac_PCConfigObj());
}

// One row of the table. The names and tint lists run in parallel, one entry per expected preset.
// The text in `what` becomes part of the test's name, so it must be unique in the table and made
// of letters, digits and underscores.
struct FileCase {
    const char* what;
    QByteArray bytes;
    QStringList names;
    // The tint flag of each preset, in order.
    std::vector<bool> tint;
};

class PresetFileTable : public ::testing::TestWithParam<FileCase> {};

TEST_P(PresetFileTable, ReadsThePresetsAsThePopupListsThem)
{
    const FileCase& c = GetParam();
    const auto presets = presets::parsePresetFile(c.bytes);
    EXPECT_EQ(namesOf(presets), c.names);
    // Ends the test on a count mismatch, since the loop below indexes the expected flags by the
    // position of the preset read.
    ASSERT_EQ(presets.size(), c.tint.size());
    for (std::size_t i = 0; i < presets.size(); ++i)
        EXPECT_EQ(presets[i].getTintRemoval(), c.tint[i]) << "preset " << i + 1;
}

// The tint flag is compared as trimmed text, not as a number: " 1 " is true, "01" and "yes" are
// false. The count is a leading number, so "  2 presets" gives 2, while "two" and "-3" give no
// presets, and a count of 1 leaves a second block unread. A byte above 127 empties the whole
// result, even in the free text; the last row puts one on line one and keeps the count on line
// three.
INSTANTIATE_TEST_SUITE_P(
    Files, PresetFileTable,
    ::testing::Values(
        FileCase{"two_blocks",
                 file("2", block("Warm") + block("Cold", "0")),
                 {"Warm", "Cold"},
                 {true, false}},
        FileCase{"crlf",
                 file("2", block("Warm", "1", "\r\n") + block("Cold", "1", "\r\n"), "\r\n"),
                 {"Warm", "Cold"},
                 {true, true}},
        FileCase{"flag_trimmed", file("1", block("A", " 1 ")), {"A"}, {true}},
        FileCase{"flag_with_zero", file("1", block("A", "01")), {"A"}, {false}},
        FileCase{"flag_yes", file("1", block("A", "yes")), {"A"}, {false}},
        FileCase{"count_with_blanks_and_text",
                 file("  2 presets", block("A") + block("B")),
                 {"A", "B"},
                 {true, true}},
        FileCase{"count_not_a_number", file("two", block("A")), {}, {}},
        FileCase{"count_negative", file("-3", block("A")), {}, {}},
        FileCase{"lines_after_the_blocks", file("1", block("A") + block("B")), {"A"}, {true}},
        FileCase{"empty_file", "", {}, {}},
        FileCase{"byte_above_127", file("1", block("Caf\xc3\xa9")), {}, {}},
        FileCase{"byte_above_127_in_free_text", "\xff\n\n1\n" + block("A"), {}, {}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.what); });

TEST(PresetFile, ReadsEveryFieldOfABlock)
{
    const auto presets = presets::parsePresetFile(file("1", block("All")));
    ASSERT_EQ(presets.size(), 1u);
    const QUBMac_PCConfigObj& p = presets.front();
    EXPECT_EQ(p.getConfigName(), "All");
    EXPECT_TRUE(p.getTintRemoval());
    // The keyword lines come back as numbers: TINTCORRECT_SPECIAL as 3, HIGH_DEFINITION as 1,
    // AGGRESSIVENESS_C as 2 and DCF_VIVID as 1.
    EXPECT_EQ(p.getTintRemovalType(), 3);
    EXPECT_TRUE(p.getNoiseManagement());
    EXPECT_TRUE(p.getColorvibrancy());
    EXPECT_EQ(p.getColorVibrancyLevel(), 7);
    EXPECT_EQ(p.getRecommendedStrength(), 35);
    EXPECT_EQ(p.getContrastType(), 1);
    EXPECT_TRUE(p.getContrastAlgo());
    EXPECT_EQ(p.getContrastLevel(), 45);
    EXPECT_TRUE(p.getSharpness());
    EXPECT_EQ(p.getImageRatio(), 0.75f);
    EXPECT_TRUE(p.getASS());
    EXPECT_EQ(p.getAggressiveType(), 2);
    EXPECT_EQ(p.getMaxStrength(), 60);
    EXPECT_TRUE(p.getSkinToneCorrection());
    EXPECT_EQ(p.getSkinToneLevel(), 0.5f);
    EXPECT_TRUE(p.getLightdiffusion());
    EXPECT_TRUE(p.getDCF());
    EXPECT_EQ(p.getQUBCMode(), 1);
}

TEST(PresetFile, LineOneOfABlockIsNeverLookedAt)
{
    const auto withSeparator = presets::parsePresetFile(file("2", block("A") + block("B")));
    for (const QByteArray first : {"", "1", "HIGH_DEFINITION", "Z 99 DCF_VIVID"}) {
        QByteArray blocks = block("A") + block("B");
        // QByteArray::replace changes every match, so both blocks get the new first line. The line
        // ending stays, which keeps each block at 21 lines even when the replacement is empty.
        blocks.replace("-----", first);
        const auto read = presets::parsePresetFile(file("2", blocks));
        ASSERT_EQ(read.size(), 2u);
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(describe(read[i]), describe(withSeparator[i])) << first.constData();
    }
}

TEST(PresetFile, AMissingBlockGivesAnEmptyPresetAndUnknownKeywordsReadAsZero)
{
    // Lower-casing the four keywords leaves the number of lines and the other values alone. The
    // file announces two presets but holds one block, so the second preset has no lines to read.
    QByteArray unknown = block("Odd");
    for (const char* keyword :
         {"TINTCORRECT_SPECIAL", "HIGH_DEFINITION", "AGGRESSIVENESS_C", "DCF_VIVID"})
        unknown.replace(keyword, QByteArray(keyword).toLower());
    const auto presets = presets::parsePresetFile(file("2", unknown));
    ASSERT_EQ(presets.size(), 2u) << "every preset N says is made";
    EXPECT_EQ(presets[0].getTintRemovalType(), 0) << "keywords are case-sensitive";
    EXPECT_EQ(presets[0].getContrastType(), 0);
    EXPECT_EQ(presets[0].getAggressiveType(), 0);
    EXPECT_EQ(presets[0].getQUBCMode(), 0);
    EXPECT_TRUE(allZero(presets[1]));
}

TEST(PresetFile, AHugeCountMakesAtMostTheCapAndNoGiantArray)
{
    for (const QByteArray count : {"2000000000", "99999999999999999999", "1001"}) {
        const auto presets = presets::parsePresetFile(file(count, block("A")));
        ASSERT_EQ(presets.size(), std::size_t(presets::kMaxPresets)) << count.constData();
        // The size alone would not show memory set aside for the announced count before the cap
        // was applied; the capacity does.
        EXPECT_LE(presets.capacity(), std::size_t(presets::kMaxPresets));
        EXPECT_EQ(presets[0].getConfigName(), "A");
        EXPECT_TRUE(allZero(presets[1]));
        EXPECT_TRUE(allZero(presets.back()));
    }
}

TEST(PresetFile, NumbersAreReadFromTheStartOfALine)
{
    // Reading stops at the first character that does not fit, and a sign counts only with a digit
    // right after it, so "- 4" is 0. Values out of range stop at the int limits: 2147483648
    // becomes 2147483647. The lowest int is written as -2147483647 - 1 because the literal
    // 2147483648 does not fit an int.
    const std::pair<const char*, int> integers[] = {{"42", 42},
                                                    {" 17 ", 17},
                                                    {"-5", -5},
                                                    {"+8", 8},
                                                    {"12abc", 12},
                                                    {"3.9", 3},
                                                    {"abc", 0},
                                                    {"", 0},
                                                    {"- 4", 0},
                                                    {"2147483648", 2147483647},
                                                    {"-2147483649", -2147483647 - 1},
                                                    {"99999999999999999999", 2147483647}};
    for (const auto& [line, value] : integers)
        EXPECT_EQ(presets::leadingInteger(line), value) << line;
    // An exponent without digits is dropped, so "2e" is 2, and a comma ends the number, so "1,5"
    // is 1. The forms inf, nan and 0x10, which strtof would accept, must give 0. Unlike the
    // integers, a value too large for a float does not stop at the limit: 1e99 gives 0.
    const std::pair<const char*, float> decimals[] = {
        {"0.75", 0.75f}, {"1", 1.0f},   {"-.5", -0.5f}, {"2.", 2.0f},  {"1.5x", 1.5f},
        {"3e2", 300.0f}, {"2e", 2.0f},  {"1,5", 1.0f},  {"abc", 0.0f}, {".", 0.0f},
        {"inf", 0.0f},   {"nan", 0.0f}, {"0x10", 0.0f}, {"1e99", 0.0f}};
    for (const auto& [line, value] : decimals)
        EXPECT_EQ(presets::leadingDecimal(line), value) << line;
}

TEST(PresetFile, TheFileIsReadBoundedAndOnlyWhenItIsThere)
{
    jorv::test::TempDir folder;
    EXPECT_FALSE(presets::readPresetFile(QString()).found) << "no file at all";

    const QString good = folder.filePath("good.txt");
    QFile out(good);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file("1", block("A")));
    out.close();
    const auto read = presets::readPresetFile(good);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(namesOf(read.presets), QStringList{"A"});

    // Larger than the bound: read as empty, the start never waits for it all.
    const QString huge = folder.filePath("huge.txt");
    QFile big(huge);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // A valid file is written first, then stretched to one byte over the limit. A reader that
    // merely cut the input at the limit would still return preset A, so the empty result shows
    // that the size rules out the whole file.
    big.write(file("1", block("A")));
    ASSERT_TRUE(big.resize(presets::kMaxFileBytes + 1));
    big.close();
    const auto tooLarge = presets::readPresetFile(huge);
    EXPECT_TRUE(tooLarge.found);
    EXPECT_TRUE(tooLarge.presets.empty());

    // A device that never ends is not read at all.
    const auto endless = presets::readPresetFile("/dev/zero");
    // The found flag is true for a path that exists even when nothing is read from it. The device
    // reports a size of 0, so a comparison with the size limit alone would not keep a reader away
    // from it.
    EXPECT_TRUE(endless.found);
    EXPECT_TRUE(endless.presets.empty());
}

TEST(PresetFile, TheShippedFileHoldsNamedPresetsWithinTheEnginesRanges)
{
    // This reads the real resource, not a fixture, so an edit to that file can fail here: it needs
    // at least three presets, each with a name, a colour vibrancy level from 0 to 49 and a maximum
    // strength above 0.
    const auto read = presets::readPresetFile(
        jorv::test::resourcesPath(QString::fromLatin1(presets::kFileName)));
    ASSERT_TRUE(read.found);
    ASSERT_GE(read.presets.size(), 3u);
    for (const QUBMac_PCConfigObj& p : read.presets) {
        EXPECT_FALSE(p.getConfigName().isEmpty());
        EXPECT_GE(p.getColorVibrancyLevel(), 0);
        EXPECT_LE(p.getColorVibrancyLevel(), 49) << "the black-point percentile index";
        EXPECT_GT(p.getMaxStrength(), 0) << p.getConfigName().toStdString();
    }
}

} // namespace
