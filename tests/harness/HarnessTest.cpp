// The test environment itself: private folders and the offscreen screen every test relies on.
#include "TestEnvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using jorv::test::privateRoot;

// A variable that is not set reads as an empty string and fails the prefix check, so each of the
// four has to be set as well as lie under the root.
TEST(Harness, HomeAndConfigAreInsideThePrivateRoot)
{
    const QString root = privateRoot();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "JORV_PROGRAMS_DIR"})
        EXPECT_TRUE(qEnvironmentVariable(name).startsWith(root)) << name;
    EXPECT_NE(QDir::homePath(), QStringLiteral("/root"));
}

TEST(Harness, OffscreenScreenIs1440By900)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // This has to be an ASSERT, because the next line follows the pointer.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->geometry().size(), QSize(1440, 900));
}

TEST(Harness, TempDirIsFreshAndRemoved)
{
    // Declared outside the inner block so that the path outlives `dir`, whose destructor has to
    // delete the folder at the closing brace.
    QString path;
    {
        jorv::test::TempDir dir;
        path = dir.path();
        EXPECT_TRUE(QDir(path).exists());
        EXPECT_TRUE(QDir(path).isEmpty());
    }
    EXPECT_FALSE(QDir(path).exists());
}

TEST(Harness, ProgramsFolderSeesTheStringTable)
{
    EXPECT_TRUE(QFile::exists(qEnvironmentVariable("JORV_PROGRAMS_DIR") + "/strings/en.strings"));
}
