// Tests of the settings object: the 14-object archive, its records, defaults for missing or
// damaged files, the profile flags and the seeded default colours.
#include "settings/CAppInfo.h"

#include "TestEnvironment.h"
#include "fakes/SettingsFakes.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/PreferencesStore.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::Color;

namespace {

// Each test gets its own fixture, so nothing set in one test reaches the next. The members are
// built in the order they are declared, and that order matters: the store needs the temporary
// folder, the profile needs the store, and the controller needs the profile before it is
// installed. Destruction runs the other way round, so the controller is taken down while the
// profile and the folder still exist.
class AppInfoTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the controller is already installed when it
    // gets its settings. It receives the plain address of a member; the fixture keeps ownership,
    // and a test may point it at another object.
    AppInfoTest() { controller->settings = &info; }

    // Gives a path only and creates nothing. A test that wants a first start simply does not write
    // there.
    QString settingsPath() const { return dir.filePath("settings.cfg"); }

    jorv::test::TempDir dir;
    platform::PreferencesStore store{dir.path() + "/prefs"};
    CProfileStore profile{store};
    CAppInfo info;
    // The fixture keeps its own reference next to the one handed to the installer, so a test can
    // still change the settings pointer after installation.
    std::shared_ptr<jorv::test::ProfileController> controller
        = std::make_shared<jorv::test::ProfileController>(profile);
    jorv::test::InstalledController installed{controller};
};

// The six colours that reading the settings adds when they are missing. The size checks below
// count on exactly six.
const char* const kDefaultColorKeys[] = {"DefaultInsideOutlineColor",  "DefaultCenterOutlineColor",
                                         "DefaultOutsideOutlineColor", "DefaultColorInnerGlow",
                                         "DefaultColorOuterGlow",      "DefaultColorForShadow"};

} // namespace

// Checks the state straight after construction, before any reading. The grid and the snapping are
// off here, but a first start turns both on, so these values are not the ones a user meets.
TEST_F(AppInfoTest, InitialValues)
{
    EXPECT_EQ(info.iToleranceLevel, 40);
    EXPECT_EQ(info.blGridShow, 0);
    EXPECT_EQ(info.blSnapToGrid, 0);
    EXPECT_EQ(info.m_LastRuler.nMode, 2u);
    EXPECT_EQ(info.m_LastRuler.lBgColor, Color(0.549f, 0.549f, 0.549f, 1.0f));
    EXPECT_EQ(info.m_LastRuler.blVisible, 1);
    EXPECT_EQ(info.m_LastTextInfo.m_szFontName, "Arial");
    EXPECT_EQ(info.m_LastTextInfo.m_nFontSize, 72.0f);
    EXPECT_EQ(info.m_LastTextInfo.m_GradientInfo.m_StartColor, Color::black());
    EXPECT_EQ(info.m_LastBgInfo.m_GradientInfo.m_EndColor, Color::white());
    EXPECT_EQ(info.m_LastTextBlockInfo.getFontSize(), 24.0f);
    EXPECT_EQ(info.m_LastTextBlockInfo.getTextAlignment(), 2);
    EXPECT_EQ(info.m_LastPrjInfo.m_clrOutline, Color(1, 0, 0, 1));
    EXPECT_EQ(info.m_AlbumPgsGrp.count(), 0);
    EXPECT_TRUE(info.m_MapPreferenceInfo.isEmpty());
}

// Compares addresses, not contents: all groups start out empty, so comparing contents could not
// tell a swapped pair apart.
TEST_F(AppInfoTest, ContentKindsNameTheirGroups)
{
    const std::pair<int, CCategoryInfoGrp*> kinds[] = {
        {2, &info.m_BgCatGrp},      {3, &info.m_PhotosCatGrp},      {4, &info.m_BrushesCatGrp},
        {6, &info.m_TextureCatGrp}, {7, &info.m_AlphaShapesCatGrp}, {8, &info.m_FramesCatGrp},
        {11, &info.m_PrjsCatGrp},   {12, &info.m_SlideShowCatGrp},
    };
    for (const auto& [kind, group] : kinds)
        EXPECT_EQ(info.getCategoryGrp(kind), group) << kind;
    // Covers both sides of the used range and the gaps inside it: 1, 5, 9 and 10 have no group.
    // Callers must therefore expect a null pointer.
    for (int other : {-1, 0, 1, 5, 9, 10, 13})
        EXPECT_EQ(info.getCategoryGrp(other), nullptr) << other;
}

TEST_F(AppInfoTest, FirstStartWithoutAFileGivesTheDefaults)
{
    // False tells that no archive was loaded, not that nothing changed: the same call moves the
    // snapping and the grid from 0 to 1 and seeds the colours.
    EXPECT_FALSE(info.readAppSettings(settingsPath()));
    EXPECT_EQ(info.iToleranceLevel, 40);
    EXPECT_EQ(info.blSnapToGrid, 1);
    EXPECT_EQ(info.blGridShow, 1);
    EXPECT_EQ(info.m_LastRuler.blGridOnOff, 1);
    EXPECT_EQ(info.m_LastRuler.m_bCutCurrentPos, 0);
    EXPECT_EQ(info.m_PhotosCatGrp.count(), 0);
    for (const char* key : kDefaultColorKeys)
        EXPECT_TRUE(info.getPrefrenceInfo(key).isValid()) << key;
    EXPECT_EQ(info.m_MapPreferenceInfo.size(), 6);
    EXPECT_EQ(info.getPrefrenceInfo("DefaultColorInnerGlow").value<Color>(), Color(0, 0, 1, 1));
    EXPECT_EQ(info.getPrefrenceInfo("DefaultInsideOutlineColor").value<Color>(), Color(1, 0, 0, 1));
    EXPECT_EQ(info.getPrefrenceInfo("DefaultColorForShadow").value<Color>(), Color(0, 0, 0, 1));
}

// The page view and the tools read the guide settings through the settings interface.
TEST_F(AppInfoTest, TheGuideSettingsReachThePageViewThroughTheInterface)
{
    info.blGridShow = 1;
    info.blSnapToGrid = 1;
    info.iToleranceLevel = 7;
    // The interface refers to the same object, so the later changes to the fields must show
    // through it without fetching it again.
    const IAppInfo& shared = info;
    EXPECT_TRUE(shared.gridShown());
    EXPECT_TRUE(shared.snapToGridOn());
    EXPECT_EQ(shared.toleranceLevel(), 7);
    info.blGridShow = 0;
    info.blSnapToGrid = 0;
    EXPECT_FALSE(shared.gridShown());
    EXPECT_FALSE(shared.snapToGridOn());
}

TEST_F(AppInfoTest, ProfileFlagsChangeOnlyForZeroOrOne)
{
    // 2 is neither off nor on, so this entry must leave the field alone. The two entries after it
    // hold valid values and must be taken over.
    ASSERT_TRUE(profile.writeProfileInt("Preferences", "Snap To Grid", 2));
    ASSERT_TRUE(profile.writeProfileInt("Preferences", "Grid On/Off", 0));
    ASSERT_TRUE(profile.writeProfileInt("Preferences", "Current Cursor Position", 1));
    // Starting from 0 makes the outcome telling: a missing entry gives 1, as the first start
    // shows, while an entry out of range must keep the 0.
    info.blSnapToGrid = 0;
    info.readAppSettings(settingsPath());
    EXPECT_EQ(info.blSnapToGrid, 0);
    EXPECT_EQ(info.m_LastRuler.blGridOnOff, 0);
    EXPECT_EQ(info.m_LastRuler.m_bCutCurrentPos, 1);
}

TEST_F(AppInfoTest, WithoutAControllerTheProfileAndColoursAreSkipped)
{
    // Takes away the controller that the fixture installed. Without it the read cannot reach a
    // profile, so the snapping keeps its constructed 0 instead of becoming 1, and no colours are
    // seeded.
    AppServices::install(nullptr);
    info.readAppSettings(settingsPath());
    EXPECT_EQ(info.blSnapToGrid, 0);
    EXPECT_TRUE(info.m_MapPreferenceInfo.isEmpty());
}

// Walks the root array entry by entry and notes the class of each. Reading goes by position, so a
// changed order or a left-out entry would put records into the wrong fields.
TEST_F(AppInfoTest, ArchiveAlwaysHoldsFourteenObjectsInOrder)
{
    const QByteArray archive = info.archiveSettings();
    platform::ArchiveReader reader(archive);
    ASSERT_TRUE(reader.ok());
    QStringList classes;
    ASSERT_TRUE(reader.decodeArray([&](platform::ArchiveReader& root) {
        EXPECT_EQ(root.count(), 14);
        // The check for errors belongs in the condition: after a failed decode the reader may not
        // advance, and the loop must still end.
        while (!root.atEnd() && root.ok()) {
            if (root.nextKind() == platform::ArchiveKind::Object) {
                // The class name has to be asked for before the object is decoded, because
                // decoding moves the reader on to the next entry.
                classes << *root.nextClassName();
                // The body is accepted without reading its fields; the walk is interested in the
                // class name alone.
                root.decodeAnyObject([](const QString&, platform::ArchiveReader&) { return true; });
            } else {
                // An entry that is neither an object nor a dictionary is noted as a question mark,
                // so the comparison below shows at which position it stands.
                classes << (root.decodeDictionary([](platform::ArchiveReader&) { return true; })
                                ? "dict"
                                : "?");
            }
        }
        return root.ok();
    }));
    // Counting from 0, the dictionaries stand at 0 and 11 and the eight category groups at 1 to 6,
    // 9 and 12. The page sizes are at 7, the project at 8 and the two text records at 10 and 13.
    EXPECT_EQ(classes,
              QStringList({"dict", "CCategoryInfoGrp", "CCategoryInfoGrp", "CCategoryInfoGrp",
                           "CCategoryInfoGrp", "CCategoryInfoGrp", "CCategoryInfoGrp",
                           "CAlbumPgInfoGrp", "CAlbmPrjInfo", "CCategoryInfoGrp", "CLastTextInfo",
                           "dict", "CCategoryInfoGrp", "CLastTextBlockInfo"}));
}

TEST_F(AppInfoTest, SettingsRoundTripThroughTheFile)
{
    const QString photos = dir.path() + "/Photos";
    // The folder must exist before the next line, since a group refuses a category whose folder is
    // missing.
    ASSERT_TRUE(QDir().mkpath(photos));
    info.m_PhotosCatGrp.insertCatInfo("Photos", photos, "*.*", true, false);
    info.m_PhotosCatGrp.setLastSelIdx(3);
    info.m_PhotosCatGrp.setLastSelFile("/x/y.jpg");
    info.m_AlbumPgsGrp.insertPgInfo(
        std::make_shared<CAlbumPgInfo>("A4", 2480, 3508, 300, 1, 90, 90));
    // The fraction is chosen to show how the size is stored: 72.9 comes back as 72, so it is cut
    // off, not rounded to 73. The text block below keeps its 13.5 whole.
    info.m_LastTextInfo.m_nFontSize = 72.9f;
    info.m_LastTextInfo.setFontName("DejaVu Sans");
    info.m_LastTextInfo.m_nWrapMode = 3;
    info.m_LastTextBlockInfo.setFontSize(13.5f);
    info.m_LastTextBlockInfo.setTextColor(Color(0.25f, 0.5f, 0.75f, 1.0f));
    info.m_LastPrjInfo.m_blIsPanaromic = 1;
    info.m_LastPrjInfo.setPrjName("Wedding");
    info.m_LastPrjInfo.m_nOutlineSize = 4;
    // None of these three keys is one of the six default colours, so the seeding on the next read
    // adds to them and replaces none.
    info.setPrefrenceInfo("PreviousColorGlow", QVariant::fromValue(Color(0.1f, 0.2f, 0.3f, 0.4f)));
    info.setPrefrenceInfo("Count", 5);
    info.setPrefrenceInfo("Nested", QVariantMap{{"list", QVariantList{1, "two", true}}});
    // This goes to a store of its own, not among the preferences, which is why the size check at
    // the end counts three own entries and not four.
    info.setLastSelInfo("Last Album Page", 7);
    ASSERT_TRUE(info.writeAppSettings(settingsPath()));

    struct stat mode {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &mode), 0);
    // The mask removes the file type bits and leaves the permissions: read and write for the
    // owner, nothing for the group or others.
    EXPECT_EQ(mode.st_mode & 0777, 0600u);

    CAppInfo back;
    // A second object plays the next program start. The controller is pointed at it before the
    // read, so that it no longer refers to the object that wrote the file.
    controller->settings = &back;
    EXPECT_TRUE(back.readAppSettings(settingsPath()));
    ASSERT_EQ(back.m_PhotosCatGrp.count(), 1);
    EXPECT_EQ(back.m_PhotosCatGrp.getCatInfoFromIdx(0)->m_szPath, photos);
    EXPECT_EQ(back.m_PhotosCatGrp.getLastSelIdx(), 3);
    EXPECT_EQ(back.m_PhotosCatGrp.m_szLastSelFile, "/x/y.jpg");
    ASSERT_EQ(back.m_AlbumPgsGrp.count(), 1);
    EXPECT_EQ(*back.m_AlbumPgsGrp.getPgInfoFromIdx(0),
              CAlbumPgInfo("A4", 2480, 3508, 300, 1, 90, 90));
    EXPECT_EQ(back.m_LastTextInfo.m_nFontSize, 72.0f);
    EXPECT_EQ(back.m_LastTextInfo.m_szFontName, "DejaVu Sans");
    EXPECT_EQ(back.m_LastTextInfo.m_nWrapMode, 3);
    EXPECT_EQ(back.m_LastTextBlockInfo.getFontSize(), 13.5f);
    EXPECT_EQ(back.m_LastTextBlockInfo.getTextColor(), Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(back.m_LastPrjInfo.m_blIsPanaromic, 1);
    EXPECT_EQ(back.m_LastPrjInfo.m_szProjName, "Wedding");
    EXPECT_EQ(back.m_LastPrjInfo.m_nOutlineSize, 4);
    EXPECT_EQ(back.getPrefrenceInfo("PreviousColorGlow").value<Color>(),
              Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(back.getPrefrenceInfo("Count"), QVariant(5));
    EXPECT_EQ(back.getPrefrenceInfo("Nested").toMap().value("list").toList(),
              (QVariantList{1, "two", true}));
    EXPECT_EQ(back.getLastSelInfo("Last Album Page"), QVariant(7));
    // The archived dictionary already held its own colours: only the six missing ones are seeded.
    EXPECT_EQ(back.m_MapPreferenceInfo.size(), 3 + 6);
}

// A photo category whose folder was moved or renamed stays (the gallery says so and the user gives
// it its folder again); one of another kind (content the programs register) or of the programs'
// own folders (slide shows) is dropped.
TEST_F(AppInfoTest, OnlyAPhotoCategoryWhoseFolderIsGoneStaysOnTheNextStart)
{
    const QString kept = dir.path() + "/Kept";
    const QString gone = dir.path() + "/Gone";
    ASSERT_TRUE(QDir().mkpath(kept));
    ASSERT_TRUE(QDir().mkpath(gone));
    info.m_PhotosCatGrp.insertCatInfo("Trips", gone, "*.*", true, false);
    info.m_TextureCatGrp.insertCatInfo("Gone", gone, "*.*", true, false);
    info.m_TextureCatGrp.insertCatInfo("Kept", kept, "*.*", true, false);
    info.m_SlideShowCatGrp.insertCatInfo("SlideShow", gone, "*.app", false, true);
    // Written while both folders still exist, because inserting needs them. The folder is removed
    // afterwards, so whatever is missing below was dropped by the reading.
    ASSERT_TRUE(info.writeAppSettings(settingsPath()));
    ASSERT_TRUE(QDir(gone).removeRecursively());

    CAppInfo back;
    back.readAppSettings(settingsPath());
    ASSERT_EQ(back.m_PhotosCatGrp.count(), 1);
    EXPECT_EQ(back.m_PhotosCatGrp.getCatInfoFromIdx(0)->m_szPath, gone);
    // One of the two textures survives, so entries are judged one by one and a missing folder does
    // not cost the whole group.
    ASSERT_EQ(back.m_TextureCatGrp.count(), 1);
    EXPECT_EQ(back.m_TextureCatGrp.getCatInfoFromIdx(0)->m_szName, "Kept");
    EXPECT_EQ(back.m_SlideShowCatGrp.count(), 0);
}

TEST_F(AppInfoTest, ShortOrForeignFilesGiveTheDefaults)
{
    // Set away from the default of 72, so that a partly applied archive would show up as 30.
    info.m_LastTextInfo.m_nFontSize = 30.0f;
    info.iToleranceLevel = 12;
    const QByteArray good = info.archiveSettings();
    // The cut by a single byte is the strictest case: the text record lies complete before the cut
    // and must still not be applied, because a damaged archive is refused as a whole.
    const QByteArray cases[] = {
        good.left(good.size() / 2),
        good.left(good.size() - 1),
        good.left(5),
        QByteArray("not an archive at all"),
        QByteArray(),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the bytes to disk before the settings object opens the same file.
        file.close();
        CAppInfo back;
        EXPECT_FALSE(back.readAppSettings(settingsPath()));
        EXPECT_EQ(back.m_LastTextInfo.m_nFontSize, 72.0f);
        EXPECT_EQ(back.iToleranceLevel, 40);
        EXPECT_EQ(back.m_AlbumPgsGrp.count(), 0);
    }
}

TEST_F(AppInfoTest, AnObjectOfAnotherClassLeavesOnlyThatFieldAtItsDefault)
{
    platform::ArchiveWriter writer;
    // Only four of the fourteen entries are written. The fields behind the missing ones keep what
    // they had, and the read still counts as successful.
    writer.encodeArray([](platform::ArchiveWriter& root) {
        root.encodeDictionary([](platform::ArchiveWriter& d) { d.encodeInt32(1, "kept"); });
        root.encodeString("not a group");                                      // 1
        root.encodeObject("CLastTextInfo", [](platform::ArchiveWriter&) {});   // 2: wrong class
        root.encodeObject("CCategoryInfoGrp", [](platform::ArchiveWriter& g) { // 3: right class
            // A group's fields come in a fixed order: the reserved number, the last file or null,
            // the last selected index, then the list. The 4 is therefore the index expected below.
            g.encodeInt32(0);
            g.encodeNull();
            g.encodeInt32(4);
            g.encodeArray([](platform::ArchiveWriter&) {});
        });
    });
    CAppInfo back;
    // A value other than the initial one proves that the text at position 1 left the photo group
    // untouched and did not reset it.
    back.m_PhotosCatGrp.setLastSelIdx(9);
    EXPECT_TRUE(back.unarchiveSettings(writer.data()));
    EXPECT_EQ(back.getPrefrenceInfo("kept"), QVariant(1));
    EXPECT_EQ(back.m_PhotosCatGrp.getLastSelIdx(), 9);
    EXPECT_EQ(back.m_FramesCatGrp.getLastSelIdx(), 4);
    EXPECT_EQ(back.m_LastTextInfo.m_nFontSize, 72.0f);
}

TEST_F(AppInfoTest, OldValueHoldersInDictionariesReadAsPlainValues)
{
    platform::ArchiveWriter writer;
    writer.encodeArray([](platform::ArchiveWriter& root) {
        root.encodeDictionary([](platform::ArchiveWriter& d) {
            // Each holder is an object wrapped around a single value. Reading unwraps it, so -5 is
            // found under its key as a plain number.
            d.encodeObject(
                "CIntVal", [](platform::ArchiveWriter& b) { b.encodeInt32(-5); }, "i");
            d.encodeObject(
                "CDwordVal", [](platform::ArchiveWriter& b) { b.encodeUInt32(7); }, "u");
            d.encodeObject(
                "CStrVal", [](platform::ArchiveWriter& b) { b.encodeString("s"); }, "s");
            // A class that is not known as a holder loses just its own key; the dictionary and the
            // archive as a whole are still accepted.
            d.encodeObject(
                "SomethingElse", [](platform::ArchiveWriter& b) { b.encodeInt32(1); }, "x");
        });
    });
    CAppInfo back;
    EXPECT_TRUE(back.unarchiveSettings(writer.data()));
    EXPECT_EQ(back.getPrefrenceInfo("i"), QVariant(-5));
    EXPECT_EQ(back.getPrefrenceInfo("u"), QVariant(7u));
    EXPECT_EQ(back.getPrefrenceInfo("s"), QVariant("s"));
    EXPECT_FALSE(back.getPrefrenceInfo("x").isValid());
}

TEST_F(AppInfoTest, LastProjectRecordCopiesTheProjectFields)
{
    CAlbmPrjInfo project;
    project.m_blFirstPgPos = 1;
    project.m_blIsBorder = 1;
    project.setOutlineColor(Color(0, 1, 0, 1));
    project.setPrjPath("/albums");
    project.setPrjName("Trip");
    info.setLastPrjInfo(&project);
    // A null project is ignored. Coming right after the real one, it must not clear the fields
    // just copied.
    info.setLastPrjInfo(nullptr);
    EXPECT_EQ(info.getLastPrjInfo()->m_blFirstPgPos, 1);
    EXPECT_EQ(info.getLastPrjInfo()->m_blIsBorder, 1);
    EXPECT_EQ(info.getLastPrjInfo()->m_clrOutline, Color(0, 1, 0, 1));
    EXPECT_EQ(info.getLastPrjInfo()->m_szProjPath, "/albums");
    EXPECT_EQ(info.getLastPrjInfo()->m_szProjName, "Trip");

    // A record without a colour keeps none.
    CAlbmPrjInfo none;
    // The colour is optional, and the setter replaces a colour that is present but does not create
    // one. The end colour of the text record below follows the same rule.
    none.m_clrOutline.reset();
    none.setOutlineColor(Color(0, 1, 0, 1));
    EXPECT_FALSE(none.m_clrOutline);
    CLastTextInfo text;
    text.m_GradientInfo.m_EndColor.reset();
    text.setEndColor(Color::white());
    EXPECT_FALSE(text.m_GradientInfo.m_EndColor);
}

TEST_F(AppInfoTest, SharedInstanceIsNotTheControllersOne)
{
    // Asking twice must give the same address, as all callers share one object. The next line
    // shows that the fixture's object, which the controller points at, is a separate one.
    EXPECT_EQ(&CAppInfo::sharedAppInfo(), &CAppInfo::sharedAppInfo());
    EXPECT_NE(&CAppInfo::sharedAppInfo(), &info);
}

TEST_F(AppInfoTest, DefaultPlacesAreInTheUsersPrivateSettingsFolder)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Jorv";
    EXPECT_EQ(CAppInfo::settingsFilePath(), config + "/settings.cfg");
    EXPECT_EQ(platform::PreferencesStore::shared().rootFolder(), config + "/Preferences");
    // Differs from the default of 40, so a tolerance that did get into the archive would come back
    // as 17.
    info.iToleranceLevel = 17;
    info.m_LastTextBlockInfo.setFontName("Mono");
    // Without a path, writing and reading both use the default settings file, so this pair also
    // shows that the two agree on the place.
    ASSERT_TRUE(info.writeAppSettings());
    CAppInfo back;
    EXPECT_TRUE(back.readAppSettings());
    EXPECT_EQ(back.m_LastTextBlockInfo.getFontName(), "Mono");
    // The tolerance is not archived.
    EXPECT_EQ(back.iToleranceLevel, 40);
    // The default file lies outside the fixture's own folder and is not removed with it. Left
    // behind, it would be found by the next test that reads from the default place.
    QFile::remove(CAppInfo::settingsFilePath());
}
