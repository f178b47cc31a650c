// The album configuration reader: the line layout with its four record sections, line ends, the
// number reads, picture names that stay inside their folder, damaged files, and the shipped file.
#include "albumsetup/CConfigAlbumData.h"
#include "albumsetup/ConfigText.h"

#include "ConfigFixture.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <limits>

namespace {

using albumsetup::barCodeFileName;
using albumsetup::configFloat;
using albumsetup::configInt;
using albumsetup::lastPathComponent;
using albumsetup::pictureFileName;

// Lines of a file with n album, f format, c cover-type and s cover-style records. Every value is
// "<section><record>.<key>"; every separator line and unread line holds text that looks like a
// value, so that reading one would show.
QStringList configLines(int n, int f, int c, int s)
{
    // Four header lines come first, the fourth being the album count. The counts for the other
    // sections stand directly before their records, so one line too many or too few shifts
    // whatever follows.
    QStringList lines = {"3", "17", "Version 3.17", QString::number(n)};
    // Writes one value line per key. Cover types pass false because their records follow each
    // other without a separator line, unlike the other three kinds.
    const auto record = [&](const char* section, int index, int values, bool separator) {
        for (int v = 0; v < values; ++v)
            lines << QStringLiteral("%1%2.%3").arg(section).arg(index).arg(v);
        if (separator)
            lines << QStringLiteral("42");
    };
    for (int i = 0; i < n; ++i)
        record("A", i, 27, true);
    lines << QString::number(f);
    for (int j = 0; j < f; ++j)
        record("F", j, 6, true);
    lines << "Placeholder"
          << "photobook";
    lines << QString::number(c);
    for (int k = 0; k < c; ++k)
        record("C", k, 6, false);
    // An unread line that could pass for a count: a reader that failed to skip it would look for
    // seven cover styles.
    lines << "7";
    lines << QString::number(s);
    for (int m = 0; m < s; ++m)
        record("S", m, 3, true);
    return lines;
}

// Puts end between the lines and, unless lastEnded is false, once more after the last, so that a
// file cut off without a final line end can be built too.
QByteArray joined(const QStringList& lines, const char* end, bool lastEnded = true)
{
    QByteArray bytes = lines.join(QLatin1String(end)).toLatin1();
    if (lastEnded)
        bytes += end;
    return bytes;
}

// Returns the object even when reading failed, so a test can check what a refused file left in it.
// ok may be null when the result does not matter.
CConfigAlbumData read(const QByteArray& bytes, bool* ok = nullptr)
{
    CConfigAlbumData config;
    const bool result = config.readConfigText(bytes);
    if (ok)
        *ok = result;
    return config;
}

TEST(ConfigAlbumData, TheTenLineEmptyFileLoadsEmptyWithItsBuildVersion)
{
    const QStringList lines = configLines(0, 0, 0, 0);
    // Four header lines, the format count, two lines for the placeholder and its follower, the
    // cover-type count, one unread line and the cover-style count make ten.
    ASSERT_EQ(lines.size(), 10);
    bool ok = false;
    const CConfigAlbumData config = read(joined(lines, "\n"), &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(config.albumArray().isEmpty());
    EXPECT_TRUE(config.formatArray().isEmpty());
    EXPECT_TRUE(config.coverTypeArray().isEmpty());
    EXPECT_TRUE(config.coverPageStyleArray().isEmpty());
    EXPECT_EQ(config.verNo(), 3);
    EXPECT_TRUE(config.hasBuildVersion());
    EXPECT_EQ(config.buildVerNo(), 17);
    EXPECT_EQ(config.jorvVerNo(), "Version 3.17");
    EXPECT_EQ(config.m_DummyImages(), "Placeholder");
}

// N = 2, F = 2, C = 3, S = 2 with each kind of line end, the last line with and without one.
TEST(ConfigAlbumData, RecordsLoadAlikeWithEveryLineEnd)
{
    // Two or more records per section make a missed or doubled separator show: A1.0 must be found
    // 28 lines after A0.0, which is 27 values and one separator.
    const QStringList lines = configLines(2, 2, 3, 2);
    for (const char* end : {"\n", "\r\n", "\r"}) {
        for (const bool lastEnded : {true, false}) {
            // The line end is shown in hex, as its characters would be invisible in a failure
            // message.
            SCOPED_TRACE(QByteArray(end).toHex().toStdString() + (lastEnded ? " ended" : ""));
            bool ok = false;
            const CConfigAlbumData config = read(joined(lines, end, lastEnded), &ok);
            ASSERT_TRUE(ok);
            // The sizes are asserted because the checks below index into the arrays.
            ASSERT_EQ(config.albumArray().size(), 2);
            ASSERT_EQ(config.formatArray().size(), 2);
            ASSERT_EQ(config.coverTypeArray().size(), 3);
            ASSERT_EQ(config.coverPageStyleArray().size(), 2);
            // count() and its three relatives give the numbers read from the file, not the sizes
            // of the arrays; for a complete file the two agree.
            EXPECT_EQ(config.count(), 2);
            EXPECT_EQ(config.getNumberOfFormats(), 2);
            EXPECT_EQ(config.getNumberofCoverTypes(), 3);
            EXPECT_EQ(config.getNumberOfCoverStyles(), 2);
            // The first and last keys of a later record are checked, so a shift by a single line
            // anywhere before or inside it would show.
            EXPECT_EQ(config.albumArray()[1].value("KEY"), "A1.0");
            EXPECT_EQ(config.albumArray()[1].value("FormatOfAlbum"), "A1.26");
            // The key is matched with its odd capital A; spelled otherwise, the lookup finds
            // nothing and returns an empty string.
            EXPECT_EQ(config.albumArray()[0].value("CoverPAgeHeight"), "A0.8");
            EXPECT_EQ(config.formatArray()[1].value("PHOTOBOOK_DESC"), "F1.5");
            EXPECT_EQ(config.coverTypeArray()[2].value("Cover_Type_Name"), "C2.0");
            EXPECT_EQ(config.coverTypeArray()[2].value("PRIORITY"), "C2.5");
            EXPECT_EQ(config.coverPageStyleArray()[1].value("Image_Path"), "S1.2");
            EXPECT_EQ(config.m_DummyImages(), "Placeholder");
            // Every value came from its own line: no separator ("42") or unread line was taken.
            for (const auto* array : {&config.albumArray(), &config.formatArray(),
                                      &config.coverTypeArray(), &config.coverPageStyleArray()})
                for (const ConfigRecord& record : *array)
                    for (const QString& value : record)
                        EXPECT_TRUE(value.contains('.')) << value.toStdString();
        }
    }
}

TEST(ConfigAlbumData, ValuesKeepTheirBlanksAndEmptyLines)
{
    QStringList lines = configLines(1, 0, 0, 0);
    lines[4] = "SQ30 ";
    lines[5] = "";
    const CConfigAlbumData config = read(joined(lines, "\n"));
    ASSERT_EQ(config.albumArray().size(), 1);
    EXPECT_EQ(config.albumArray()[0].value("KEY"), "SQ30 ");
    EXPECT_NE(config.albumArray()[0].value("KEY"), "SQ30");
    // value() returns an empty string for a missing key as well, so contains() is what proves that
    // the empty line was stored.
    EXPECT_TRUE(config.albumArray()[0].contains("Album-Description"));
    EXPECT_EQ(config.albumArray()[0].value("Album-Description"), "");
}

struct DamagedCase {
    const char* name;
    QByteArray bytes;
    // The result expected from readConfigText. It says whether the text could be read, not whether
    // it was complete: files that are cut short or have wrong counts still give true.
    bool readable;
    int albums;
    int formats;
    int coverTypes;
    int coverStyles;
    // True in the cases that are read and have a second line; an empty file, a single line and a
    // refused file have no build version.
    bool buildVersion;
};

// N = 1000000 in 60 lines: the header and exactly two album records with their separators.
QByteArray hugeCountIn60Lines()
{
    // 4 header lines and 2 * 28 record lines are exactly 60, so the cut drops the later sections
    // and the reader meets the end of the text where it expects a third album.
    QStringList lines = configLines(2, 0, 0, 0).mid(0, 60);
    lines[3] = "1000000";
    return joined(lines, "\n");
}

QByteArray withNegativeCounts()
{
    // One format and one cover style stand behind the negative counts. A negative count has to act
    // as 0 and use up no record lines, or the sections behind it would not be found.
    QStringList lines = configLines(0, 1, 0, 1);
    lines[3] = "-5";
    lines[lines.indexOf("photobook") + 1] = "-2";
    return joined(lines, "\n");
}

QByteArray endingInsideTheThirdCoverType()
{
    const QStringList lines = configLines(1, 1, 3, 1);
    // The cut leaves C2.0 to C2.2, three of the six values. The third cover type is therefore
    // dropped, and the two complete ones before it stay.
    const qsizetype cut = lines.indexOf("C2.3");
    return joined(lines.mid(0, cut), "\n");
}

TEST(ConfigAlbumData, DamagedFilesKeepWhatIsComplete)
{
    QByteArray highByte = joined(configLines(1, 1, 1, 1), "\n");
    // Replaces the first character of an album value in an otherwise complete file, so this byte
    // alone is the reason for the refusal.
    highByte[highByte.indexOf("A0.5")] = char(0xC3);
    const DamagedCase cases[] = {
        {"byte above 127", highByte, false, 0, 0, 0, 0, false},
        {"N = 1000000 in 60 lines", hugeCountIn60Lines(), true, 2, 0, 0, 0, true},
        {"negative album count", withNegativeCounts(), true, 0, 1, 0, 1, true},
        {"empty file", QByteArray(), true, 0, 0, 0, 0, false},
        {"one line", "5", true, 0, 0, 0, 0, false},
        {"ends inside a cover type", endingInsideTheThirdCoverType(), true, 1, 1, 2, 0, true},
        {"count that is no number", joined({"1", "2", "v", "many"}, "\n"), true, 0, 0, 0, 0, true},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        const CConfigAlbumData config = read(c.bytes, &ok);
        EXPECT_EQ(ok, c.readable);
        EXPECT_EQ(config.albumArray().size(), c.albums);
        EXPECT_EQ(config.formatArray().size(), c.formats);
        EXPECT_EQ(config.coverTypeArray().size(), c.coverTypes);
        EXPECT_EQ(config.coverPageStyleArray().size(), c.coverStyles);
        EXPECT_EQ(config.hasBuildVersion(), c.buildVersion);
    }
}

TEST(ConfigAlbumData, ACountIsKeptAsReadWhileTheRecordsAreBoundedByTheLines)
{
    const CConfigAlbumData config = read(hugeCountIn60Lines());
    // A loop over the albums has to run to albumArray().size(): count() is whatever number the
    // file claims, here 1000000 for two records.
    EXPECT_EQ(config.count(), 1000000);
    EXPECT_EQ(config.albumArray().size(), 2);
}

TEST(ConfigAlbumData, AnUnreadableFileLeavesTheObjectAsItWas)
{
    jorv::test::TempDir dir;
    CConfigAlbumData config;
    // The object needs contents first, so that the failed loads below have something they could
    // destroy.
    ASSERT_TRUE(config.readConfigText(joined(configLines(1, 0, 0, 0), "\n")));
    EXPECT_FALSE(config.loadConfigData(dir.filePath("missing.txt")));
    // A folder exists but cannot be read as a file, and must fail just like a missing path.
    EXPECT_FALSE(config.loadConfigData(dir.path()));
    QFile high(dir.filePath("high.txt"));
    ASSERT_TRUE(high.open(QIODevice::WriteOnly));
    high.write("1\n2\n\xE9\n0\n");
    // Closing writes out the buffered bytes; before that the load might find the file empty.
    high.close();
    EXPECT_FALSE(config.loadConfigData(high.fileName()));
    EXPECT_EQ(config.albumArray().size(), 1);
    // The refused file has build version 2 on a good line before the bad byte. That 17 is still
    // there shows that nothing is taken over from a file that fails later on.
    EXPECT_EQ(config.buildVerNo(), 17);
}

// Loading does not clear the arrays, so a caller who wants the contents of one file alone has to
// start with a new object.
TEST(ConfigAlbumData, ASecondLoadAppendsTheRecordsAgain)
{
    jorv::test::TempDir dir;
    QFile file(dir.filePath("config.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(joined(configLines(1, 1, 1, 1), "\r\n"));
    file.close();
    CConfigAlbumData config;
    ASSERT_TRUE(config.loadConfigData(file.fileName()));
    ASSERT_TRUE(config.loadConfigData(file.fileName()));
    EXPECT_EQ(config.albumArray().size(), 2);
    EXPECT_EQ(config.coverPageStyleArray().size(), 2);
}

TEST(ConfigText, NumbersAreReadFromTheStartInTheCLocale)
{
    const struct {
        const char* text;
        // Reading skips leading blanks, takes a sign and digits and stops at the first other
        // character, so 1e3 gives 1. No digits give 0, and a number outside the range ends at the
        // nearest int limit.
        int integer;
        // The decimal read also takes a fraction and an exponent, so 1e3 gives 1000. An exponent
        // without digits is left out, as in 2.5e, and a value too large for the type gives 0
        // instead of infinity.
        float decimal;
    } cases[] = {
        {"42", 42, 42.0f},
        {"42*", 42, 42.0f},
        {"  12.5mm", 12, 12.5f},
        {"-3", -3, -3.0f},
        {"+7", 7, 7.0f},
        {"1,5", 1, 1.0f},
        {"1e3", 1, 1000.0f},
        {"2.5e", 2, 2.5f},
        {".5", 0, 0.5f},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
        {"-", 0, 0.0f},
        {"99999999999", std::numeric_limits<int>::max(), 99999999999.0f},
        {"-99999999999", std::numeric_limits<int>::min(), -99999999999.0f},
        {"1e999", 1, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(configInt(QString::fromLatin1(c.text)), c.integer);
        EXPECT_FLOAT_EQ(configFloat(QString::fromLatin1(c.text)), c.decimal);
    }
}

// A picture or bar-code name from the file names one file inside its folder, whatever it holds.
TEST(ConfigText, PictureNamesStayInsideTheirFolder)
{
    const struct {
        const char* value;
        // The number of leading characters to cut before the last path component is taken:
        // M_CoverType_ has 12, so M_CoverType_../../x leaves ../../x and then x. A value shorter
        // than the prefix gives an empty name.
        int prefix;
        const char* name;
    } pictures[] = {
        {"M_CoverType_HardCover.png", 12, "HardCover.png"}, {"M_CoverType_../../x", 12, "x"},
        {"M_CoverType_/etc/passwd", 12, "passwd"},          {"IM_CoverStyle_..", 14, ""},
        {"MO_Format_sub\\..\\y.png", 10, "y.png"},          {"short", 12, ""},
    };
    for (const auto& c : pictures) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(pictureFileName(QString::fromLatin1(c.value), c.prefix),
                  QString::fromLatin1(c.name));
    }
    // Bar-code values have no prefix, and their paths may use backslashes or slashes. A last
    // component of two dots names a folder, so it gives an empty name.
    const struct {
        const char* value;
        const char* name;
    } barCodes[] = {
        {"C:\\Jorv\\BarCode\\code.png", "code.png"},
        {"../../x.png", "x.png"},
        {"code.png", "code.png"},
        {"a\\..", ""},
    };
    for (const auto& c : barCodes) {
        SCOPED_TRACE(c.value);
        const QString name = barCodeFileName(QString::fromLatin1(c.value));
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        const QString folder = "/programs/BarCode";
        // An empty name stands for no file. Joined to the folder it would give the folder itself,
        // and the check below would then compare its parent.
        if (!name.isEmpty()) {
            // cleanPath resolves dots in the path and section drops the last component; what
            // remains is the folder only if the name did not lead out of it.
            EXPECT_EQ(QDir::cleanPath(folder + '/' + name).section('/', 0, -2), folder);
        }
    }
    EXPECT_EQ(lastPathComponent("a/b/c"), "c");
    EXPECT_EQ(lastPathComponent("."), "");
}

namespace {

// The album setup's warnings while it lives.
class SetupWarnings {
public:
    SetupWarnings()
    {
        // The list is static and outlives each object, so lines caught by an earlier one have to
        // go first.
        lines().clear();
        // Qt takes a plain function pointer here, so the lambda cannot capture anything and
        // reaches the list through the static lines().
        m_previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                // Messages of other kinds or categories are dropped while the object lives; they
                // are not passed on to the previous handler.
                if (type == QtWarningMsg && QLatin1String(context.category) == "jorv.albumsetup")
                    lines() << text;
            });
    }
    // Puts the former handler back, so objects that overlap must end in the reverse order of their
    // creation.
    ~SetupWarnings() { qInstallMessageHandler(m_previous); }
    static QStringList& lines()
    {
        static QStringList caught;
        return caught;
    }

private:
    QtMessageHandler m_previous;
};

} // namespace

TEST(ConfigAlbumData, APageCountBeyondEveryFormatRefusesItsRecordWithALogLine)
{
    // 45 bytes: a single-page album with a cover whose page count saturates to 2^31 - 1 would
    // plan a page file more than an int holds.
    QByteArray bytes = "\n\n\n1\n";
    // 5 bytes of header, 27 line ends, ten digits and three times 1 make the 45. The cover sizes
    // above 0 give the album a cover, and AlbumRepresentation 1 makes it one of single pages.
    for (const char* key : CConfigAlbumData::kAlbumKeys) {
        const QByteArray name(key);
        if (name == "NoOfPage")
            bytes += "9999999999";
        else if (name == "CoverPageWidth" || name == "CoverPAgeHeight"
                 || name == "AlbumRepresentation")
            bytes += "1";
        bytes += '\n';
    }
    ASSERT_EQ(bytes.size(), 45);
    // Must exist before the read, or the warnings would go to the default handler.
    const SetupWarnings warnings;
    CConfigAlbumData config;
    ASSERT_TRUE(config.readConfigText(bytes));
    EXPECT_TRUE(config.albumArray().isEmpty());
    ASSERT_EQ(SetupWarnings::lines().size(), 2) << SetupWarnings::lines().join('\n').toStdString();
    EXPECT_TRUE(SetupWarnings::lines().front().contains("page count"))
        << SetupWarnings::lines().front().toStdString();

    // The largest count a shipped format offers stays; one more is refused as well.
    albumtest::ConfigFixture fixture;
    for (const char* counts : {"20,42*,60", "20,61", "-2"})
        fixture.albums << albumtest::pixelAlbumType(QString::fromLatin1(counts), true, true, true);
    // The page counts were passed as the name and so stand in KEY; this copies them to the field
    // under test. 60 is kept, while 61 and -2 each refuse their whole record, which leaves one of
    // three.
    for (auto& album : fixture.albums)
        album["NoOfPage"] = album["KEY"];
    const CConfigAlbumData bounded = fixture.load();
    ASSERT_EQ(bounded.albumArray().size(), 1);
    EXPECT_EQ(bounded.albumArray().front().value("NoOfPage"), "20,42*,60");
    EXPECT_EQ(bounded.count(), 3);
}

// The file the designer ships: complete, and consistent in the ways the dialogs rely on.
TEST(ConfigAlbumData, TheShippedFileOffersEveryKindOfAlbum)
{
    CConfigAlbumData config;
    ASSERT_TRUE(config.loadConfigData(jorv::test::resourcesPath("AlbumConfiguration.txt")));
    ASSERT_FALSE(config.albumArray().isEmpty());
    // Equal numbers mean that no record was refused and that the file does not end early.
    EXPECT_EQ(config.albumArray().size(), config.count());
    EXPECT_EQ(config.formatArray().size(), config.getNumberOfFormats());
    EXPECT_EQ(config.coverTypeArray().size(), config.getNumberofCoverTypes());
    EXPECT_EQ(config.coverPageStyleArray().size(), config.getNumberOfCoverStyles());

    QSet<QString> kinds;
    for (const ConfigRecord& album : config.albumArray()) {
        SCOPED_TRACE(album.value("KEY").toStdString());
        const bool panoramic = configInt(album.value("AlbumRepresentation")) == 0;
        // An album has a cover only if both sizes are set; one size of 0 is enough for none.
        const bool cover = configInt(album.value("CoverPageWidth")) != 0
            && configInt(album.value("CoverPAgeHeight")) != 0;
        kinds << QStringLiteral("%1 %2 %3 unit%4")
                     .arg(panoramic ? "panoramic" : "single")
                     .arg(configInt(album.value("StartPage")) ? "right" : "left")
                     .arg(cover ? "cover" : "no-cover")
                     .arg(configInt(album.value("Units")));
        kinds << (panoramic ? "panoramic" : "single") << (cover ? "cover" : "no-cover")
              << QStringLiteral("unit%1").arg(configInt(album.value("Units")))
              << (configInt(album.value("StartPage")) ? "right" : "left");
        // Page counts and spine widths belong together by position, so the two lists need the same
        // length. The star is removed from a copy, and the configuration stays unchanged.
        EXPECT_EQ(album.value("NoOfPage").remove('*').split(',').size(),
                  album.value("SpineWidth").split(',').size());
        bool typeFound = false;
        // Name and format have to match in the same record: a cover type of that name under
        // another format does not serve this album.
        for (const ConfigRecord& type : config.coverTypeArray())
            typeFound |= type.value("Cover_Type_Name") == album.value("CoverType")
                && type.value("FORMAT_NAME") == album.value("FormatOfAlbum");
        EXPECT_TRUE(typeFound);
        // Entries are separated by a bar and their fields by semicolons. The first field must have
        // at least two parts between commas, and the second must name a cover style of the file.
        for (const QString& entry : album.value("CoverStyle").split('|')) {
            const QStringList fields = entry.split(';');
            // Asserted because fields[1] is read below.
            ASSERT_GE(fields.size(), 2) << entry.toStdString();
            EXPECT_GE(fields[0].split(',').size(), 2) << entry.toStdString();
            bool styleFound = false;
            for (const ConfigRecord& style : config.coverPageStyleArray())
                styleFound |= style.value("Cover_Style_Name") == fields[1];
            EXPECT_TRUE(styleFound) << fields[1].toStdString();
        }
    }
    for (const char* kind :
         {"panoramic", "single", "cover", "no-cover", "unit1", "unit2", "left", "right"})
        EXPECT_TRUE(kinds.contains(kind)) << kind;

    // Photo books first; the cover types of each format in ascending, unique priorities.
    bool otherSeen = false;
    // Kept outside the loop over the formats, so a priority may not occur twice even under
    // different formats.
    QSet<int> priorities;
    for (const ConfigRecord& format : config.formatArray()) {
        const bool photobook = format.value("PHOTOBOOK_TYPE") == "photobook";
        EXPECT_FALSE(photobook && otherSeen);
        otherSeen |= !photobook;
        // Starts again for each format at the lowest int, so the first cover type passes with a
        // priority above that and the order is checked within one format only.
        int previous = std::numeric_limits<int>::min();
        for (const ConfigRecord& type : config.coverTypeArray()) {
            if (type.value("FORMAT_NAME") != format.value("FORMAT_NAME"))
                continue;
            const int priority = configInt(type.value("PRIORITY"));
            EXPECT_GT(priority, previous);
            previous = priority;
            EXPECT_FALSE(priorities.contains(priority));
            priorities << priority;
        }
    }
    EXPECT_FALSE(config.m_DummyImages().isEmpty());
}

} // namespace
