// Tests of the gallery categories: the group's duplicate and validity rules, the scan of the
// content folders, the update folders of the profile and the built-in page sizes.
#include "platform/CProfileStore.h"
#include "settings/CAppInfo.h"
#include "settings/CCategoryScanner.h"

#include "TestEnvironment.h"

#include "platform/ArchiveObject.h"
#include "platform/PreferencesStore.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each test builds a small content tree below the root, lets the scanner walk it and looks at the
// groups of the settings object. The scanner works on the fixture's settings and profile, so it is
// declared after both. The root is just a path at first; it comes into being with the first folder
// made below it.
class CategoryTest : public ::testing::Test {
protected:
    // Creates the folders (and a file "x.jpg" in each, so that none is empty) below the root.
    void makeFolders(std::initializer_list<const char*> relative, bool withFile = true)
    {
        for (const char* path : relative) {
            const QString folder = root + '/' + path;
            // Missing parents are created too, but the file goes into the named folder alone:
            // "Photos/Trips/Holiday" leaves Trips with a sub-folder and no file. A failed
            // assertion here ends this helper, not the test that called it.
            ASSERT_TRUE(QDir().mkpath(folder));
            if (withFile) {
                QFile file(folder + "/x.jpg");
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
    }
    // Keeps the order of the list, so comparing the result checks the order of registration as
    // well as the names.
    static QStringList names(const CCategoryInfoGrp& group)
    {
        QStringList result;
        for (const auto& info : group.m_CategoryInfoList)
            result << info->m_szName;
        return result;
    }

    jorv::test::TempDir dir;
    QString root = dir.path() + "/app";
    platform::PreferencesStore store{dir.path() + "/prefs"};
    CProfileStore profile{store};
    CAppInfo info;
    CCategoryScanner scanner{info, profile};
};

} // namespace

TEST_F(CategoryTest, TwoHolidayFoldersBecomeHolidayAndHoliday_1AndASecondScanAddsNothing)
{
    makeFolders({"Photos/Holiday", "Photos/Trips/Holiday"});
    scanner.updateAllCategoriesForPath(root);
    // A folder is listed before its sub-folders. The second Holiday has another path, so it is a
    // category of its own and gets a number instead of being refused.
    EXPECT_EQ(names(info.m_PhotosCatGrp), QStringList({"Photos", "Holiday", "Trips", "Holiday_1"}));
    EXPECT_EQ(info.m_PhotosCatGrp.getCatInfoFromName("Holiday_1")->m_szPath,
              root + "/Photos/Trips/Holiday");
    EXPECT_EQ(info.m_PhotosCatGrp.getCatInfoFromName("Photos")->m_szFilter, "*.*");

    // The folder listed as Holiday_1 is met again under its plain name Holiday. It is recognised
    // by its path; going by the name alone, it would be added again as Holiday_2.
    scanner.updateAllCategoriesForPath(root);
    EXPECT_EQ(info.m_PhotosCatGrp.count(), 4);
}

TEST_F(CategoryTest, ContentFolderNamesAreRecognisedInAnyCase)
{
    // Each folder tests something different: two spellings in another case, one kind whose
    // sub-folders are left out, and a name that belongs to no kind.
    makeFolders({"photos/Family", "TEXTURE/Wood", "projects/Old", "Unknown/Inside"});
    scanner.updateAllCategoriesForPath(root);
    EXPECT_EQ(names(info.m_PhotosCatGrp), QStringList({"Photos", "Family"}));
    // The category takes the standard spelling "Photos", while the path keeps the spelling on
    // disk, which a case-sensitive file system needs to find the folder.
    EXPECT_EQ(info.m_PhotosCatGrp.getCatInfoFromIdx(0)->m_szPath, root + "/photos");
    EXPECT_EQ(names(info.m_TextureCatGrp), QStringList({"Texture", "Wood"}));
    // Projects: the folder itself with ".xlb", its sub-folders are not scanned.
    EXPECT_EQ(names(info.m_PrjsCatGrp), QStringList({"Projects"}));
    EXPECT_EQ(info.m_PrjsCatGrp.getCatInfoFromIdx(0)->m_szFilter, ".xlb");
}

TEST_F(CategoryTest, BordersRegistersOnlyItsSubFoldersAndNothingWhenEmpty)
{
    // Made without a file, so the folder is really empty.
    makeFolders({"Borders"}, false);
    scanner.updateAllCategoriesForPath(root);
    EXPECT_EQ(info.m_FramesCatGrp.count(), 0);

    makeFolders({"Borders/Gold/Thin", "Masks/Round", "Brushes/Flowers", "Backgrounds/Sky"});
    scanner.updateAllCategoriesForPath(root);
    // Borders itself is missing from the list, unlike Photos, which lists its top folder. Gold
    // contains nothing but the folder Thin and is listed all the same.
    EXPECT_EQ(names(info.m_FramesCatGrp), QStringList({"Gold", "Thin"}));
    EXPECT_EQ(names(info.m_AlphaShapesCatGrp), QStringList({"Round"}));
    EXPECT_EQ(names(info.m_BrushesCatGrp), QStringList({"Flowers"}));
    EXPECT_EQ(names(info.m_BgCatGrp), QStringList({"Sky"}));
}

TEST_F(CategoryTest, AnEmptyProjectsFolderIsListedForTheFirstAlbumSavedThere)
{
    // Both folders are empty, so the difference in the result comes from their kind alone:
    // Projects gives one entry, Photos none.
    makeFolders({"Projects", "Photos"}, false);
    scanner.updateAllCategoriesForPath(root);
    EXPECT_EQ(names(info.m_PrjsCatGrp), QStringList({"Projects"}));
    EXPECT_EQ(info.m_PrjsCatGrp.getCatInfoFromIdx(0)->m_szPath, root + "/Projects");
    // Other empty content folders still register nothing.
    EXPECT_EQ(info.m_PhotosCatGrp.count(), 0);
}

TEST_F(CategoryTest, SlideShowRegistersOnlyItselfWithTheAppFilter)
{
    makeFolders({"SlideShow/Player"});
    scanner.updateAllCategoriesForPath(root);
    ASSERT_EQ(names(info.m_SlideShowCatGrp), QStringList({"SlideShow"}));
    EXPECT_EQ(info.m_SlideShowCatGrp.getCatInfoFromIdx(0)->m_szFilter, "*.app");
    // The duplicate test lets slide shows through when its slide-show flag is set, so a repeated
    // scan is the case where a second entry could slip in.
    scanner.updateAllCategoriesForPath(root);
    EXPECT_EQ(info.m_SlideShowCatGrp.count(), 1);
}

// No folder is made here, so the root does not exist either. The calls must return quietly and
// leave the group empty.
TEST_F(CategoryTest, MissingFoldersAndOddPathsRegisterNothing)
{
    scanner.updateAllCategoriesForPath("");
    scanner.updateAllCategoriesForPath(root + "/missing");
    scanner.createEntries(root + "/missing", "Photos", CAppInfo::kPhotos, true);
    scanner.createEntries(root, "Photos", 5, true); // no group of that kind
    EXPECT_EQ(info.m_PhotosCatGrp.count(), 0);
}

TEST_F(CategoryTest, AFolderLinkedBackIntoItsTreeIsScannedOnce)
{
    makeFolders({"Photos/A"});
    // The link inside A points back up to Photos. It is listed under its own name but not entered,
    // since its target has been scanned already; following it would lead through loop/A/loop and
    // so on.
    ASSERT_TRUE(QFile::link(root + "/Photos", root + "/Photos/A/loop"));
    scanner.updateAllCategoriesForPath(root);
    EXPECT_EQ(names(info.m_PhotosCatGrp), QStringList({"Photos", "A", "loop"}));
}

TEST_F(CategoryTest, DuplicateNamesGetANumberAfterTheOriginalName)
{
    makeFolders({"a/My_Photos", "b/My_Photos", "c/My_Photos", "d/My_Photos"});
    CCategoryInfoGrp group;
    // All three have the same name but different folders, so each insert succeeds with 0 and the
    // group picks a free name itself.
    for (const char* folder : {"a", "b", "c"})
        EXPECT_EQ(group.insertCatInfo("My_Photos", root + '/' + folder + "/My_Photos", "*.*", true,
                                      false),
                  0);
    // The number is added to the name as first given: the third becomes My_Photos_2, not
    // My_Photos_1_1. The underscore already in the name must not be taken for the start of a
    // number.
    EXPECT_EQ(names(group), QStringList({"My_Photos", "My_Photos_1", "My_Photos_2"}));
    // The same folder again, under any of its names, is a duplicate.
    EXPECT_EQ(group.insertCatInfo("my_photos", root + "/C/My_Photos", "*.*", true, false), 1);
    EXPECT_EQ(group.insertCatInfo("My_Photos", root + "/b/My_Photos", "*.*", true, false), 1);
    EXPECT_EQ(group.count(), 3);
    // A missing folder is refused (2) unless both the duplicate and the slide-show flag are set.
    EXPECT_EQ(group.insertCatInfo("New", root + "/none", "*.*", true, false), 2);
    // The result is 2 here as well, but this entry is added, as the count of 4 shows. A result of
    // 2 therefore does not tell whether the group has grown.
    EXPECT_EQ(group.insertCatInfo("New", root + "/none", "*.app", true, true), 2);
    EXPECT_EQ(group.count(), 4);
}

TEST_F(CategoryTest, DuplicateTestWithoutRenaming)
{
    makeFolders({"a", "b"});
    CCategoryInfoGrp group;
    EXPECT_EQ(group.insertCatInfo("Same", root + "/a", "*.*", false, false), 0);
    // With renaming off, an equal name is enough for a refusal, even though the folder is another
    // one. Case makes no difference.
    EXPECT_EQ(group.insertCatInfo("same", root + "/b", "*.*", false, false), 1);
    CCategoryInfo* first = group.getCatInfoFromIdx(0);
    // The entry tested is itself in the group. The second argument says whether it may be matched
    // against itself: with true it finds itself, with false it is passed over and nothing else
    // matches.
    EXPECT_TRUE(group.isDuplicateCatInfo(*first, true, false));
    EXPECT_FALSE(group.isDuplicateCatInfo(*first, false, false)); // skips itself
    EXPECT_FALSE(group.isDuplicateCatInfo(*first, true, true));   // slide shows never clash
}

TEST_F(CategoryTest, LookUpsAndRemovalIgnoreCase)
{
    makeFolders({"a", "b", "c"});
    CCategoryInfoGrp group;
    EXPECT_EQ(group.getCatInfoFromIdx(0), nullptr);
    // The names are stored in upper case and the paths in lower case, so the look-ups below have
    // to bridge a difference in both.
    for (const char* name : {"a", "b", "c"})
        group.insertCatInfo(QString(name).toUpper(), root + '/' + name, "*.*", false, false);
    EXPECT_EQ(group.getCatInfoFromName("b")->m_szPath, root + "/b");
    EXPECT_EQ(group.getCatInfoFromPath((root + "/C").toUpper())->m_szName, "C");
    // The index equals the count, the first one past the end. It gives a null pointer, as does
    // index 0 in an empty group.
    EXPECT_EQ(group.getCatInfoFromIdx(3), nullptr);
    group.delCatInfoFromName("b");
    group.delCatInfoFromPath(root + "/A");
    // An index past the end removes nothing. By now one entry is left, and it must survive.
    group.delCatInfoFromIdx(5);
    EXPECT_EQ(names(group), QStringList({"C"}));

    // With true the copied categories are appended; with false, as below, they replace the whole
    // list.
    group.copyCatInfo({CCategoryInfo("X", root + "/a", "*.*")}, true);
    EXPECT_EQ(names(group), QStringList({"C", "X"}));
    group.copyCatInfo({CCategoryInfo("Y", root + "/b", "*.*")}, false);
    EXPECT_EQ(names(group), QStringList({"Y"}));
}

TEST_F(CategoryTest, GroupArchiveRoundTrip)
{
    makeFolders({"a"});
    CCategoryInfoGrp group;
    group.insertCatInfo("A", root + "/a", "*.*", true, false);
    group.setLastSelIdx(2);
    // The reserved number must survive the archive as well, so it gets a value that differs from
    // that of a new group.
    group.m_nReserved = 7;
    platform::ArchiveWriter writer;
    platform::encodeArchivedObject(writer, group);
    platform::ArchiveReader reader(writer.data());
    CCategoryInfoGrp back;
    ASSERT_TRUE(platform::decodeArchivedObject(reader, back));
    EXPECT_EQ(names(back), QStringList({"A"}));
    EXPECT_EQ(back.getCatInfoFromIdx(0)->m_szFilter, "*.*");
    EXPECT_EQ(back.getLastSelIdx(), 2);
    EXPECT_EQ(back.m_nReserved, 7);
    // A last file that was not set is archived as null and comes back as null, not as an empty
    // text.
    EXPECT_TRUE(back.m_szLastSelFile.isNull());
}

TEST_F(CategoryTest, BuiltInPageSizesAreAddedOnceAndOnlyFor1)
{
    // Any number but 1 is meant to add nothing; 2 stands for these.
    scanner.updatePresets(2);
    EXPECT_EQ(info.m_AlbumPgsGrp.count(), 0);

    info.m_AlbumPgsGrp.insertPgInfo(std::make_shared<CAlbumPgInfo>("Mine", 100, 100, 72, 0, 0, 0));
    // Equals one of the seven built-in descriptions except for the case of its letters. That size
    // counts as present, so six are added to the two entries here, eight in all.
    info.m_AlbumPgsGrp.insertPgInfo(
        std::make_shared<CAlbumPgInfo>("14.00 x 14.00 (300) - inches", 1, 1, 1, 1, 1, 1));
    scanner.updatePresets(1);
    scanner.updatePresets(1);
    ASSERT_EQ(info.m_AlbumPgsGrp.count(), 2 + 6);
    EXPECT_EQ(info.m_AlbumPgsGrp.getPgInfoFromIdx(0)->getDescription(), "Mine");
    // The entry that was there keeps its own width of 1; the built-in size with the same
    // description does not overwrite it.
    EXPECT_EQ(info.m_AlbumPgsGrp.getPgInfoFromIdx(1)->getWidth(), 1);
    // The pixel sizes follow from inches times resolution: 10 x 300 = 3000. For the last one, 29 x
    // 300 = 8700 and 14.5 x 300 = 4350.
    EXPECT_EQ(*info.m_AlbumPgsGrp.getPgInfoFromIdx(2),
              CAlbumPgInfo("10.00 X 10.00 (300) - Inches", 3000, 3000, 300, 1, 90, 90));
    EXPECT_EQ(*info.m_AlbumPgsGrp.getPgInfoFromIdx(7),
              CAlbumPgInfo("29.00 X 14.50 (300) - Inches", 8700, 4350, 300, 1, 90, 90));

    CAppInfo fresh;
    // With no sizes present beforehand, all seven are added.
    CCategoryScanner(fresh, profile).updatePresets(1);
    EXPECT_EQ(fresh.m_AlbumPgsGrp.count(), 7);
}

TEST_F(CategoryTest, UpdateFoldersOfTheProfileAreRegistered)
{
    makeFolders({"u1/Photos/One", "u2/Photos/Two"});
    ASSERT_TRUE(profile.writeProfileInt("Dorvain", "UpdateCount", 2));
    ASSERT_TRUE(profile.writeProfileString("Dorvain", "Update1", root + "/u1"));
    ASSERT_TRUE(profile.writeProfileString("Dorvain", "Update2", root + "/u2"));

    // n at or below the count: only the n-th update folder.
    scanner.refreshRegistryEntries(2);
    EXPECT_EQ(names(info.m_PhotosCatGrp), QStringList({"Photos", "Two"}));
    EXPECT_EQ(info.m_AlbumPgsGrp.count(), 0);

    // n above the count: all of them, and the page sizes with the first.
    scanner.refreshRegistryEntries(3);
    EXPECT_EQ(names(info.m_PhotosCatGrp), QStringList({"Photos", "Two", "Photos_1", "One"}));
    EXPECT_EQ(info.m_AlbumPgsGrp.count(), 7);
}

// A damaged group archive (as settings.cfg may hold one) is refused whole: the group keeps what
// it had, whatever field is missing, cut short or of another kind.
TEST_F(CategoryTest, DamagedGroupArchivesLeaveTheGroupAsItWas)
{
    makeFolders({"a", "b"});
    CCategoryInfoGrp group;
    group.insertCatInfo("A", root + "/a", "*.*", true, false);
    group.insertCatInfo("B", root + "/b", "*.jpg", true, false);
    platform::ArchiveWriter good;
    platform::encodeArchivedObject(good, group);

    using Body = std::function<void(platform::ArchiveWriter&)>;
    const auto category = [](const char* className, int strings) {
        // The captures are copies because the returned function runs long after this call has
        // ended; references to the parameters would then be dangling.
        return [className, strings](platform::ArchiveWriter& list) {
            list.encodeObject(className, [strings](platform::ArchiveWriter& c) {
                // A complete category consists of three texts, the last being the filter. With 2
                // the filter is missing; with 3 the body is complete, so another class name is the
                // only thing wrong.
                for (int i = 0; i < strings; ++i)
                    c.encodeString("x");
            });
        };
    };
    // Builds a group body whose first and third fields are valid, so that a case can damage the
    // second field or the list and nothing else.
    const auto groupOf = [](const Body& field2, const Body& list) {
        return [field2, list](platform::ArchiveWriter& g) {
            g.encodeInt32(0);
            field2(g);
            g.encodeInt32(1);
            g.encodeArray(list);
        };
    };
    // Null is a valid value for the last file, so cases using this fail because of their list.
    const Body noFile = [](platform::ArchiveWriter& g) { g.encodeNull(); };
    const struct {
        const char* what;
        Body body;
    } cases[] = {
        {"a text for the reserved number",
         [](platform::ArchiveWriter& g) {
             g.encodeString("0");
             g.encodeNull();
             g.encodeInt32(1);
             g.encodeArray([](platform::ArchiveWriter&) {});
         }},
        {"a number for the last file",
         groupOf([](platform::ArchiveWriter& g) { g.encodeInt32(5); },
                 [](platform::ArchiveWriter&) {})},
        {"no category list",
         [](platform::ArchiveWriter& g) {
             g.encodeInt32(0);
             g.encodeNull();
             g.encodeInt32(1);
         }},
        {"a category of another class", groupOf(noFile, category("CLastTextInfo", 3))},
        {"a category without its filter", groupOf(noFile, category(CCategoryInfo::kClassName, 2))},
        {"a number in the category list",
         groupOf(noFile, [](platform::ArchiveWriter& l) { l.encodeInt32(1); })},
    };
    const auto expectRefused = [](const QByteArray& bytes, const std::string& what) {
        CCategoryInfoGrp target;
        // The damaged bodies carry 0 or 1 in their number fields, so a decoder that stored fields
        // while still reading would replace this 9. Fields may be taken over only after the whole
        // group has been read.
        target.setLastSelIdx(9);
        platform::ArchiveReader reader(bytes);
        EXPECT_FALSE(platform::decodeArchivedObject(reader, target)) << what;
        EXPECT_EQ(target.getLastSelIdx(), 9) << what;
        EXPECT_EQ(target.count(), 0) << what;
    };
    for (const auto& c : cases) {
        platform::ArchiveWriter writer;
        // The outer class name is the right one, so a refusal must come from the body and not from
        // the name check.
        writer.encodeObject(CCategoryInfoGrp::kClassName, c.body);
        expectRefused(writer.data(), c.what);
    }
    // Tries every shorter length, from no bytes at all to one byte less than the whole. The full
    // length is left out because that archive is valid.
    for (qsizetype size = 0; size < good.data().size(); ++size)
        expectRefused(good.data().left(size), "cut to " + std::to_string(size) + " bytes");
}
