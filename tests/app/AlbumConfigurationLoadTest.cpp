// The designer's start-up read of the album configuration: the per-user copy that an update
// installed before the shipped file, the version text for the about box and the build version
// number in the profile.
#include "albumsetup/CConfigAlbumData.h"
#include "app/windows/DesignerAlbumDialogs.h"
#include "platform/CProfileStore.h"

#include "TestEnvironment.h"

#include "platform/Places.h"
#include "platform/PreferencesStore.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class AlbumConfigurationLoad : public ::testing::Test {
protected:
    // The designer reads its configuration once into the shared object; each case starts as a
    // designer that has read nothing yet.
    void SetUp() override { CConfigAlbumData::sharedConfigAlbumData() = CConfigAlbumData(); }
    void TearDown() override { QFile::remove(userCopy()); }

    static QString userCopy() { return platform::Places::userFolder() + "/AlbumConfiguration.txt"; }

    DesignerAlbumDialogs dialogs()
    {
        return DesignerAlbumDialogs(
            app::AlbumDialogsHost{[] { return nullptr; }, m_profile, {}, {}, {}, {}, {}, {}, {}});
    }

    jorv::test::TempDir m_dir;
    platform::PreferencesStore m_store{m_dir.path() + "/prefs"};
    CProfileStore m_profile{m_store};
};

TEST_F(AlbumConfigurationLoad, AnEmptyConfigurationStillKeepsItsBuildVersion)
{
    QFile file(userCopy());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("4\r\n23\r\nUpdate 4.23\r\n0\r\n0\r\nNone\r\n-\r\n0\r\n-\r\n0\r\n");
    file.close();
    DesignerAlbumDialogs parts = dialogs();
    parts.loadConfigData();
    EXPECT_EQ(m_profile.getProfileInt("Preferences", "BuildVersionNumber", -1), 23);
    EXPECT_EQ(parts.jorvVerNo(), "Update 4.23");
}

TEST_F(AlbumConfigurationLoad, WithoutAnUpdateTheShippedFileIsRead)
{
    DesignerAlbumDialogs parts = dialogs();
    parts.loadConfigData();
    EXPECT_EQ(m_profile.getProfileInt("Preferences", "BuildVersionNumber", -1), 1);
    EXPECT_EQ(parts.jorvVerNo(), "1.0");
}

TEST_F(AlbumConfigurationLoad, AFileWithoutABuildVersionWritesNone)
{
    QFile file(userCopy());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("4");
    file.close();
    dialogs().loadConfigData();
    EXPECT_EQ(m_profile.getProfileInt("Preferences", "BuildVersionNumber", -1), -1);
}

} // namespace
