// The viewer's one preference: the folder last shown, under "XOL Viewer" in "com.Jorv".
#include "EndsWithin.h"
#include "TestEnvironment.h"

#include "viewer/QUBMac_Vr_AppDelegate.h"

#include "platform/Alert.h"
#include "platform/PreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

using viewer::QUBMac_Vr_AppDelegate;

namespace {

// Checks how the viewer's delegate reads, keeps and writes the folder it shows. The tests put a
// value into the shared preferences store, let getCurrentPreferences() take it in, then compare
// getFullPath(), the text field and what the store holds afterwards. They share one domain, so
// each test that reads it first puts the state it needs there.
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
    // A folder need not exist to be accepted, since its disk may be away. What does exist at the
    // path must be a folder, which is why the picture file further down is refused.
    EXPECT_EQ(folderOf(folder.filePath("missing")), folder.filePath("missing"));
    // The Mac volume prefix is cut off: "/Volumes/Macintosh HD/tmp/x" gives "/tmp/x".
    EXPECT_EQ(folderOf("/Volumes/Macintosh HD" + folder.path()), folder.path());
    EXPECT_FALSE(folderOf(12));
    EXPECT_FALSE(folderOf("relative/folder"));
    EXPECT_FALSE(folderOf(folder.filePath("a.jpg")));
    EXPECT_FALSE(QUBMac_Vr_AppDelegate::storedFolder(QJsonValue("not a dictionary")));
}

TEST(ViewerPreferences, FirstStartWritesTheDefaultFolder)
{
    // Clears both the value in the shared store and the file behind it, so a folder stored by an
    // earlier test cannot stand in for the default.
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
    // The field is attached before the preferences are read. Its empty text then shows that the
    // missing folder was held back, not that there was no field to fill.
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
        // The default button is "Yes", so the alternate answer is the no.
        return platform::Alert::AlternateReturn;
    });
    EXPECT_FALSE(delegate.applicationShouldTerminate());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].request.titleKey, "IDS_JORV_VIEWER");
    EXPECT_EQ(asked[0].request.defaultButtonKey, "Yes");
    EXPECT_EQ(storedPreference()->toObject().value("LastSelectedPath").toString(), folder.path());
    // Ending the program stores the current folder without regard to the earlier no. That folder
    // was never created on disk, yet its path is stored as it is.
    delegate.applicationWillTerminate();
    EXPECT_EQ(storedPreference()->toObject().value("LastSelectedPath").toString(),
              folder.filePath("other"));
}

// A preferences file the viewer cannot use (a pipe, whose read would wait for good, or megabytes
// no setting needs) neither holds the viewer before its window nor slows its folder changes: it
// starts on the default folder, and the folder it changes to is stored in a fresh domain while
// the file it could not use is kept aside.
TEST(ViewerPreferences, APreferencesFileThatIsAPipeOrOfMegabytesIsKeptAsideUnread)
{
    const QString file = platform::PreferencesStore::shared().domainFilePath("com.Jorv");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    // The text is well-formed and names an absolute path under the right key, so its size of over
    // 2 MiB is what makes it unusable.
    const QByteArray megabytes = "{\"XOL Viewer\": {\"LastSelectedPath\": \"/"
        + QByteArray(2 * 1024 * 1024, 'a') + "\"}}";
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "megabytes");
        QFile::remove(file);
        QFile::remove(file + ".broken");
        if (pipe) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else {
            QFile big(file);
            ASSERT_TRUE(big.open(QIODevice::WriteOnly));
            ASSERT_EQ(big.write(megabytes), megabytes.size());
        }
        jorv::test::TempDir shown;
        // Opening a pipe for reading waits for a writer and none comes here, so the work runs
        // under a time limit. The result tells the failures apart: 1 for a wrong starting folder,
        // 2 for a file not set aside or not replaced by a small one.
        EXPECT_TRUE(jorv::test::endsWithin(std::chrono::seconds(20), [&] {
            QUBMac_Vr_AppDelegate delegate;
            delegate.getCurrentPreferences();
            if (delegate.getFullPath() != QUBMac_Vr_AppDelegate::defaultFolder())
                return 1;
            delegate.setFullPath(shown.path());
            delegate.storeFullPath();
            return QFileInfo(file + ".broken").exists() && QFileInfo(file).size() < 1024 ? 0 : 2;
        }));
    }
    QFile::remove(file + ".broken");
}
