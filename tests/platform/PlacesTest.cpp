// Tests of the named places: every place the programs write lies in the per-user data folder with
// its mode, and what the folder of the programs holds is listed but never written.
#include "TestFiles.h"
#include "platform/Places.h"

#include "platform/Fs.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

using platform::Fs;
using platform::Place;
using platform::PlaceKind;
using platform::Places;

namespace {

using jorv::test::modeOf;
using jorv::test::readAll;

constexpr mode_t kUmask = 022;
constexpr unsigned kShared = 0755;
constexpr unsigned kPrivate = 0700;

// Every place the programs write or the user adds to: its name beside the programs, the mode of
// the per-user folder it lies in (the folder itself, or the data folder for a file), and whether
// it is scratch in the cache folder rather than in the data folder.
struct WritableRow {
    Place place;
    const char* name;
    bool file;
    unsigned mode;
    bool cached = false;
};

const WritableRow kWritable[] = {
    {Place::Projects, "Projects", false, kShared},
    {Place::Favourites, "Favourites", false, kShared},
    {Place::Export, "Export", false, kPrivate},
    {Place::SlideShow, "SlideShow", false, kShared},
    {Place::DiscOrder, "DRFolder", false, kPrivate},
    {Place::NewAlbums, "NewAlbums", false, kPrivate},
    {Place::Email, "Email", false, kPrivate, true},
    {Place::TempPackage, "TempPackage", false, kPrivate, true},
    {Place::ExportLog, "Export.log", true, kPrivate},
    {Place::ProjectCheckLog, "ProjectCheck.log", true, kPrivate},
    {Place::SystemReport, "Jorv Designer.rpt", true, kPrivate},
    {Place::Mask, "Mask", false, kShared},
    {Place::Templates, "Templates", false, kShared},
    {Place::Backgrounds, "Backgrounds", false, kShared},
    {Place::Borders, "Borders", false, kShared},
    {Place::Brushes, "Brushes", false, kShared},
    {Place::Masks, "Masks", false, kShared},
    {Place::Photos, "Photos", false, kShared},
    {Place::Texture, "Texture", false, kShared},
    {Place::Tone, "Tone", false, kShared},
    {Place::Backup, "Backup", false, kPrivate},
    {Place::AlbumConfiguration, "config_files", false, kShared},
    {Place::BarCode, "BarCode", false, kShared},
    {Place::ImportTemplate, "ImportTemplate", false, kShared},
    {Place::EditorPresets, "Jorv_EDITOR_PC_CONFIG.txt", true, kPrivate},
};

QStringList pathsOf(const QFileInfoList& entries)
{
    QStringList paths;
    for (const QFileInfo& entry : entries)
        paths << entry.absoluteFilePath();
    return paths;
}

// The state of a file that must not change: its bytes and its time.
struct Snapshot {
    QByteArray bytes;
    QDateTime time;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const QString& path)
{
    return {readAll(path), Fs::modificationTime(path).value_or(QDateTime())};
}

class PlacesTest : public ::testing::TestWithParam<WritableRow> {
protected:
    void SetUp() override
    {
        m_previousMask = ::umask(kUmask);
        // What the build ships is linked into the test's folder of the programs from the source
        // tree: the test puts a folder of its own in place of the link, so that nothing it
        // writes or removes reaches the sources.
        unlinkShippedTwin();
    }
    void TearDown() override
    {
        ::umask(m_previousMask);
        unlinkShippedTwin();
        // The folder of the programs and the data folder are shared by the tests of this process.
        for (const QString& root :
             {Fs::programsFolder(), Places::userFolder(), Fs::userCacheFolder()}) {
            const QString twin = root + '/' + GetParam().name;
            QDir(twin).removeRecursively();
            QFile::remove(twin);
        }
    }
    void unlinkShippedTwin() const
    {
        const QString twin = Fs::programsFolder() + '/' + GetParam().name;
        if (QFileInfo(twin).isSymLink())
            QFile::remove(twin);
    }

private:
    mode_t m_previousMask = 0;
};

} // namespace

TEST(Places, EveryWrittenPlaceHasItsRowInTheTableTest)
{
    std::set<Place> tested;
    for (const WritableRow& row : kWritable)
        tested.insert(row.place);
    for (const platform::PlaceFacts& facts : Places::table()) {
        const bool written = facts.kind != PlaceKind::Shipped;
        EXPECT_EQ(tested.count(facts.place) == 1, written) << facts.name;
    }
}

TEST_P(PlacesTest, LiesInTheUserFolderAndNeverWritesTheShippedTwin)
{
    const WritableRow& row = GetParam();
    const QString name = QString::fromLatin1(row.name);
    const QString data = QDir::cleanPath(
                             qEnvironmentVariable(row.cached ? "XDG_CACHE_HOME" : "XDG_DATA_HOME"))
        + "/Jorv";
    EXPECT_EQ(QString::fromLatin1(Places::facts(row.place).name), name);
    EXPECT_EQ(Places::named(name), row.place);

    // What an earlier build (or the installation) left beside the programs.
    const QString shipped = Fs::programsFolder() + '/' + name;
    const QString shippedFile = row.file ? shipped : shipped + "/shipped.txt";
    ASSERT_TRUE(row.file || Fs::makeFolder(shipped));
    ASSERT_TRUE(Fs::writeFileAtomically(shippedFile, "shipped"));
    const Snapshot before = snapshotOf(shippedFile);

    const QString place = Places::path(row.place);
    EXPECT_EQ(place, data + '/' + name);
    EXPECT_EQ(modeOf(row.file ? data : place), row.mode);
    EXPECT_EQ(modeOf(data), kPrivate);
    EXPECT_EQ(Places::shippedPath(row.place), shipped);

    EXPECT_TRUE(pathsOf(Places::list(row.place)).contains(shippedFile))
        << "the shipped twin is listed";

    // The programs write through the place: the user's twin takes it, the shipped one stays.
    const QString written = row.file ? place : place + "/shipped.txt";
    ASSERT_TRUE(Fs::writeFileAtomically(written, "user"));
    EXPECT_EQ(snapshotOf(shippedFile), before);
    EXPECT_EQ(QDir(row.file ? Fs::programsFolder() : shipped)
                  .entryList(QDir::Files)
                  .count(row.file ? name : "shipped.txt"),
              1);
    const QStringList listed = pathsOf(Places::list(row.place));
    EXPECT_TRUE(listed.contains(shippedFile) && listed.contains(written))
        << "both twins are listed";
    if (!row.file) {
        EXPECT_EQ(listed.indexOf(shippedFile), 0) << "shipped entries come first";
        EXPECT_EQ(Places::find(row.place, "shipped.txt"), written)
            << "the user's copy is read first";
    } else if (row.place == Place::EditorPresets) {
        EXPECT_EQ(Places::find(row.place, {}), written) << "the user's copy is read first";
        ASSERT_TRUE(QFile::remove(written));
        EXPECT_EQ(Places::find(row.place, {}), shippedFile) << "else the shipped file";
    }
}

INSTANTIATE_TEST_SUITE_P(Writable, PlacesTest, ::testing::ValuesIn(kWritable),
                         [](const ::testing::TestParamInfo<WritableRow>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(' ').replace('.', '_');
                             return name.toStdString();
                         });

TEST(Places, ShippedPlacesAreReadFromTheFolderOfThePrograms)
{
    for (const platform::PlaceFacts& facts : Places::table()) {
        if (facts.kind != PlaceKind::Shipped)
            continue;
        const QString shipped = Fs::programsFolder() + '/' + facts.name;
        EXPECT_EQ(Places::path(facts.place), shipped);
        EXPECT_FALSE(Fs::exists(Places::userFolder() + '/' + facts.name))
            << "no per-user twin is made";
    }
}

TEST(Places, FindStaysInsideThePlace)
{
    const QString shipped = Fs::programsFolder() + "/Borders";
    ASSERT_TRUE(Fs::makeFolder(shipped + "/Round"));
    ASSERT_TRUE(Fs::writeFileAtomically(shipped + "/Round/a.png", "a"));
    ASSERT_TRUE(Fs::writeFileAtomically(Fs::programsFolder() + "/secret.txt", "s"));

    EXPECT_EQ(Places::find(Place::Borders, "Round/a.png"), shipped + "/Round/a.png");
    EXPECT_EQ(Places::find(Place::Borders, "Round/missing.png"), QString());
    EXPECT_EQ(Places::find(Place::Borders, "../secret.txt"), QString());
    EXPECT_EQ(Places::find(Place::Borders, "Round/../../secret.txt"), QString());
    EXPECT_EQ(Places::find(Place::Borders, Fs::programsFolder() + "/secret.txt"), QString());
    EXPECT_EQ(Places::find(Place::ExportLog, "x"), QString()) << "a file place has no inside";
    EXPECT_FALSE(Places::named("Nowhere").has_value());
    QDir(shipped).removeRecursively();
    QFile::remove(Fs::programsFolder() + "/secret.txt");
}
