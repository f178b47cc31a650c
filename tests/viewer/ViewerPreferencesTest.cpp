// The viewer's one preference: the folder last shown, under "XOL Viewer" in "com.Jorv".
#include "TestEnvironment.h"

#include "viewer/QUBMac_Vr_AppDelegate.h"

#include "platform/Alert.h"
#include "platform/PreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QStandardPaths>

#include <gtest/gtest.h>

using viewer::QUBMac_Vr_AppDelegate;

namespace {

std::optional<QJsonValue> storedPreference()
{
    return platform::PreferencesStore::shared().copyValue("com.Jorv", "XOL Viewer");
}

void store(const QJsonValue& path)
{
    platform::PreferencesStore::shared().setValue("com.Jorv", "XOL Viewer",
                                                  QJsonObject{{"LastSelectedPath", path}});
}

} // namespace

TEST(ViewerPreferences, StoredValuesThatAreNoFolderPathFallBack)
{
    jorv::test::TempDir folder;
    QFile file(folder.filePath("a.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto folderOf = [](const QJsonValue& value) {
        return QUBMac_Vr_AppDelegate::storedFolder(QJsonObject{{"LastSelectedPath", value}});
    };
    EXPECT_EQ(folderOf(folder.path()), folder.path());
    EXPECT_EQ(folderOf(folder.filePath("missing")), folder.filePath("missing"));
    EXPECT_EQ(folderOf("/Volumes/Macintosh HD" + folder.path()), folder.path());
    EXPECT_FALSE(folderOf(12));
    EXPECT_FALSE(folderOf("relative/folder"));
    EXPECT_FALSE(folderOf(folder.filePath("a.jpg")));
    EXPECT_FALSE(QUBMac_Vr_AppDelegate::storedFolder(QJsonValue("not a dictionary")));
}

TEST(ViewerPreferences, FirstStartWritesTheDefaultFolder)
{
    platform::PreferencesStore::shared().setValue("com.Jorv", "XOL Viewer", QJsonValue());
    QFile::remove(platform::PreferencesStore::shared().domainFilePath("com.Jorv"));
    QUBMac_Vr_AppDelegate delegate;
    delegate.getCurrentPreferences();
    const QString expected = QUBMac_Vr_AppDelegate::defaultFolder();
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(delegate.getFullPath(), expected);
    const auto stored = storedPreference();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->toObject().value("LastSelectedPath").toString(), expected);
}

TEST(ViewerPreferences, AMissingFolderIsKeptButNotShown)
{
    jorv::test::TempDir folder;
    store(folder.filePath("gone"));
    QUBMac_Vr_AppDelegate delegate;
    QLineEdit field;
    delegate.setFilePathField(&field);
    delegate.getCurrentPreferences();
    EXPECT_EQ(delegate.getFullPath(), folder.filePath("gone"));
    EXPECT_TRUE(field.text().isEmpty());
    delegate.setFullPath(folder.path());
    EXPECT_EQ(field.text(), folder.path());
}

TEST(ViewerPreferences, NoToTheQuitQuestionWritesNothing)
{
    jorv::test::TempDir folder;
    store(folder.path());
    QUBMac_Vr_AppDelegate delegate;
    delegate.getCurrentPreferences();
    delegate.setFullPath(folder.filePath("other"));
    std::vector<platform::AlertRecord> asked;
    platform::AlertTestHook hook([&](const platform::AlertRecord& record) {
        asked.push_back(record);
        return platform::Alert::AlternateReturn;
    });
    EXPECT_FALSE(delegate.applicationShouldTerminate());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].request.titleKey, "IDS_JORV_VIEWER");
    EXPECT_EQ(asked[0].request.defaultButtonKey, "Yes");
    EXPECT_EQ(storedPreference()->toObject().value("LastSelectedPath").toString(), folder.path());
    delegate.applicationWillTerminate();
    EXPECT_EQ(storedPreference()->toObject().value("LastSelectedPath").toString(),
              folder.filePath("other"));
}
