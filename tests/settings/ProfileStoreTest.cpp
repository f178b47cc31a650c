// Tests of the profile store: sections matched without regard to case, the last matching section
// wins, case-sensitive entries, types, and writers in two processes that lose nothing.
#include "platform/CProfileStore.h"

#include "TestEnvironment.h"

#include "platform/PreferencesStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using platform::PreferencesStore;

namespace {

// Tests reach the same data in two ways: profile is the class under test, while store_ and stored
// work on the raw JSON value beneath it. A test can so plant shapes that the class would not write
// and check exactly what it did write.
class ProfileStoreTest : public ::testing::Test {
protected:
    // A missing value and one that is not an array both come back as an empty array, so a test
    // that must tell them apart calls copyValue itself.
    QJsonArray stored()
    {
        const auto value = store.copyValue(CProfileStore::kDomain, CProfileStore::kValueKey);
        return value ? value->toArray() : QJsonArray();
    }
    void store_(const QJsonValue& value)
    {
        ASSERT_TRUE(store.setValue(CProfileStore::kDomain, CProfileStore::kValueKey, value));
    }

    jorv::test::TempDir dir;
    PreferencesStore store{dir.path() + "/prefs"};
    CProfileStore profile{store};
};

// A section is one flat dictionary, with its name under "_name" beside the entries. The name goes
// in last and would replace an entry of that key.
QJsonObject section(const QString& name, const QJsonObject& entries = {})
{
    QJsonObject dictionary = entries;
    dictionary.insert("_name", name);
    return dictionary;
}

} // namespace

TEST_F(ProfileStoreTest, FirstWriteIntoAnEmptyStoreCreatesOneSection)
{
    EXPECT_EQ(profile.getProfileInt("Preferences", "UndoLevel", 10), 10);
    ASSERT_TRUE(profile.writeProfileInt("Preferences", "UndoLevel", 25));
    EXPECT_EQ(stored(), QJsonArray({section("Preferences", {{"UndoLevel", 25}})}));
    EXPECT_EQ(profile.getProfileInt("Preferences", "UndoLevel", 10), 25);
    EXPECT_EQ(profile.getProfileInt("preferences", "UndoLevel", 10), 25);
}

TEST_F(ProfileStoreTest, WritingALowerCaseSectionNameSetsTheExistingSection)
{
    store_(QJsonArray({section("Dorvain", {{"UpdateCount", 0}}), section("Preferences")}));
    ASSERT_TRUE(profile.writeProfileInt("preferences", "X", 7));
    const QJsonArray sections = stored();
    ASSERT_EQ(sections.size(), 2);
    // The stored spelling stays "Preferences"; the caller's lower-case spelling serves for
    // matching only.
    EXPECT_EQ(sections[1].toObject(), section("Preferences", {{"X", 7}}));
    EXPECT_EQ(profile.getProfileInt("PREFERENCES", "X", 0), 7);
}

TEST_F(ProfileStoreTest, CaseVariantSectionsAreAllSetAndTheLaterOneIsRead)
{
    store_(QJsonArray({section("Preferences", {{"A", 1}}), section("Dorvain"),
                       section("PREFERENCES", {{"A", 2}})}));
    EXPECT_EQ(profile.getProfileInt("Preferences", "A", 0), 2);

    // A write sets every matching section, here the first and the third, while Dorvain between
    // them stays as it was.
    ASSERT_TRUE(profile.writeProfileString("preferences", "Album Path", "/albums"));
    const QJsonArray sections = stored();
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].toObject().value("Album Path"), QJsonValue("/albums"));
    EXPECT_EQ(sections[2].toObject().value("Album Path"), QJsonValue("/albums"));
    EXPECT_FALSE(sections[1].toObject().contains("Album Path"));

    // Only the first one holds B: it is found there.
    store_(QJsonArray({section("Preferences", {{"B", 5}}), section("preferences")}));
    // The later section matches but has no B, so the earlier one answers: the last section wins
    // only among those that hold the entry.
    EXPECT_EQ(profile.getProfileInt("Preferences", "B", 0), 5);
}

TEST_F(ProfileStoreTest, ANewSectionKeepsTheCallersSpellingAndComesLast)
{
    store_(QJsonArray({section("Dorvain")}));
    // The entry name is itself a file path. Its slashes are plain characters and must come back
    // unchanged.
    ASSERT_TRUE(
        profile.writeProfileString("WorkingBitmapFileName", "/photos/a.jpg", "/cache/1.jrv"));
    const QJsonArray sections = stored();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[1].toObject(),
              section("WorkingBitmapFileName", {{"/photos/a.jpg", "/cache/1.jrv"}}));
}

TEST_F(ProfileStoreTest, EntryNamesAreCaseSensitive)
{
    ASSERT_TRUE(profile.writeProfileInt("Preferences", "Snap To Grid", 0));
    ASSERT_TRUE(profile.writeProfileInt("Preferences", "snap to grid", 1));
    EXPECT_EQ(profile.getProfileInt("Preferences", "Snap To Grid", 9), 0);
    EXPECT_EQ(profile.getProfileInt("Preferences", "snap to grid", 9), 1);
    // The third spelling matches neither entry, and 9 was never written, so the answer can only be
    // the fallback.
    EXPECT_EQ(profile.getProfileInt("Preferences", "SNAP TO GRID", 9), 9);
}

TEST_F(ProfileStoreTest, ReadersDoNotConvertBetweenTypes)
{
    ASSERT_TRUE(profile.writeProfileString("Dorvain", "PrintLeftMargin", "0.5"));
    ASSERT_TRUE(profile.writeProfileInt("Dorvain", "UpdateCount", -3));
    EXPECT_EQ(profile.getProfileString("Dorvain", "PrintLeftMargin", "0.25"), "0.5");
    // The stored text "0.5" is not parsed: the integer reader answers its fallback 4, not 0.
    EXPECT_EQ(profile.getProfileInt("Dorvain", "PrintLeftMargin", 4), 4);
    EXPECT_EQ(profile.getProfileString("Dorvain", "UpdateCount", "none"), "none");
    EXPECT_EQ(profile.getProfileInt("Dorvain", "UpdateCount", 0), -3);

    // 4294967296 is 2^32, too large for an int, and would become 0 if cut to 32 bits; 1.5 is not
    // whole. Both must give the fallback 7 instead of a wrapped or rounded number.
    store_(QJsonArray(
        {section("S", {{"big", 4294967296.0}, {"half", 1.5}, {"list", QJsonArray{1}}})}));
    EXPECT_EQ(profile.getProfileInt("S", "big", 7), 7);
    EXPECT_EQ(profile.getProfileInt("S", "half", 7), 7);
    EXPECT_EQ(profile.getProfileString("S", "list", "d"), "d");
}

TEST_F(ProfileStoreTest, IntegersKeepTheir32BitRange)
{
    // The fallback 3 used below is not among these values, so a value that was lost or rejected
    // cannot pass unnoticed.
    for (int value : {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()}) {
        ASSERT_TRUE(profile.writeProfileInt("Preferences", "N", value));
        EXPECT_EQ(profile.getProfileInt("Preferences", "N", 3), value);
    }
}

TEST_F(ProfileStoreTest, MissingStringAnswersACopyOfTheDefault)
{
    QString fallback = "default";
    QString answer = profile.getProfileString("Preferences", "Missing", fallback);
    answer.append("!");
    EXPECT_EQ(fallback, "default");
    EXPECT_EQ(answer, "default!");
}

TEST_F(ProfileStoreTest, ForeignShapesAreReadAsDefaultsAndNeverOverwritten)
{
    // Elements that are not section dictionaries, or have no name string, match nothing and stay.
    store_(QJsonArray({QJsonValue(3), QJsonObject{{"X", 1}}, QJsonObject{{"_name", 5}, {"X", 2}}}));
    // The third element has the number 5 as its name. If that matched the text "5", the result
    // would be 2.
    EXPECT_EQ(profile.getProfileInt("5", "X", 0), 0);
    // None of the three elements matches, so the new section is appended as the fourth.
    ASSERT_TRUE(profile.writeProfileInt("Preferences", "X", 4));
    const QJsonArray sections = stored();
    ASSERT_EQ(sections.size(), 4);
    EXPECT_EQ(sections[0], QJsonValue(3));
    EXPECT_EQ(sections[3].toObject(), section("Preferences", {{"X", 4}}));

    // A value that is not an array is someone else's: reads give defaults, writes refuse.
    store_(QJsonObject{{"not", "an array"}});
    EXPECT_EQ(profile.getProfileInt("Preferences", "X", 11), 11);
    EXPECT_FALSE(profile.writeProfileInt("Preferences", "X", 4));
    // The raw value is read here because stored() would turn this object into an empty array and
    // hide whether it survived.
    EXPECT_EQ(store.copyValue(CProfileStore::kDomain, CProfileStore::kValueKey),
              QJsonValue(QJsonObject{{"not", "an array"}}));
}

TEST_F(ProfileStoreTest, TwoProcessesWritingDifferentEntriesLoseNone)
{
    constexpr int kWrites = 200;
    // The helpers open the folder this test already has open, so the reads at the end must also
    // see what other processes wrote after store was built.
    const QString root = store.rootFolder();
    QProcess first;
    QProcess second;
    first.start(JORV_PROFILE_WRITER, {root, "first", QString::number(kWrites)});
    second.start(JORV_PROFILE_WRITER, {root, "second", QString::number(kWrites)});
    // Both helpers are started before the first wait, so their writes can overlap. Each wait
    // allows 120 seconds.
    ASSERT_TRUE(first.waitForFinished(120000)) << first.errorString().toStdString();
    ASSERT_TRUE(second.waitForFinished(120000)) << second.errorString().toStdString();
    ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    ASSERT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    const QJsonArray sections = stored();
    // Both helpers start without a "Preferences" section and may try to create it at the same
    // moment; exactly one must result.
    ASSERT_EQ(sections.size(), 1);
    const QJsonObject entries = sections[0].toObject();
    // 2 * 200 entries and the "_name" key make 401. An update overwritten by the other process
    // would lower the number.
    EXPECT_EQ(entries.size(), 2 * kWrites + 1);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(profile.getProfileInt("Preferences", "first" + QString::number(i), -1), i);
        EXPECT_EQ(profile.getProfileInt("Preferences", "second" + QString::number(i), -1), i);
    }
}
