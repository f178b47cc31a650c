// Tests of the preferences domains: private files, locked read-modify-write, a cache that sees
// other programs' writes, and broken files that are kept aside rather than overwritten.
#include "EndsWithin.h"
#include "TestFiles.h"
#include "platform/PreferencesStore.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLockFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

using platform::PreferencesStore;

namespace {

using jorv::test::modeOf;
using jorv::test::readAll;

bool writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

bool isPipe(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

class PreferencesStoreTest : public ::testing::Test {
protected:
    jorv::test::TempDir dir;
    QString root = dir.path() + "/prefs";
};

} // namespace

TEST_F(PreferencesStoreTest, ValuesRoundTripInAPrivateFile)
{
    PreferencesStore store(root);
    EXPECT_FALSE(store.copyValue("com.Jorv", "JORVMAC"));

    const QJsonArray value{QJsonObject{{"_name", "Preferences"}, {"UndoLevel", 10}}};
    ASSERT_TRUE(store.setValue("com.Jorv", "JORVMAC", value));
    ASSERT_TRUE(store.setValue("com.Jorv", "Other", QStringLiteral("kept")));

    EXPECT_EQ(store.copyValue("com.Jorv", "JORVMAC"), QJsonValue(value));
    EXPECT_EQ(store.copyValue("com.Jorv", "Other"), QJsonValue("kept"));
    EXPECT_FALSE(store.copyValue("com.Jorv", "Missing"));

    const QString file = store.domainFilePath("com.Jorv");
    EXPECT_EQ(file, root + "/com.Jorv.json");
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(root), 0700u);

    PreferencesStore fresh(root);
    EXPECT_EQ(fresh.copyValue("com.Jorv", "JORVMAC"), QJsonValue(value));
}

TEST_F(PreferencesStoreTest, ReadersSeeAnotherWritersChangesAtOnce)
{
    PreferencesStore reader(root);
    PreferencesStore writer(root);
    ASSERT_TRUE(writer.setValue("com.Jorv", "n", 1));
    EXPECT_EQ(reader.copyValue("com.Jorv", "n"), QJsonValue(1));
    // Same size, written at once: the cache must still notice the replaced file.
    for (int i = 2; i <= 9; ++i) {
        ASSERT_TRUE(writer.setValue("com.Jorv", "n", i));
        EXPECT_EQ(reader.copyValue("com.Jorv", "n"), QJsonValue(i));
    }
    // And a writer starts from what is on disk, not from its own cache.
    ASSERT_TRUE(reader.setValue("com.Jorv", "m", 5));
    ASSERT_TRUE(writer.setValue("com.Jorv", "k", 6));
    EXPECT_EQ(reader.copyValue("com.Jorv", "m"), QJsonValue(5));
    EXPECT_EQ(reader.copyValue("com.Jorv", "k"), QJsonValue(6));
    EXPECT_EQ(reader.copyValue("com.Jorv", "n"), QJsonValue(9));
}

TEST_F(PreferencesStoreTest, UpdaterSeesTheCurrentValueAndMayDecline)
{
    PreferencesStore store(root);
    ASSERT_TRUE(store.setValue("d", "k", 1));
    const QByteArray before = readAll(store.domainFilePath("d"));

    std::optional<QJsonValue> seen;
    EXPECT_FALSE(store.update("d", "k", [&](const std::optional<QJsonValue>& current) {
        seen = current;
        return std::optional<QJsonValue>();
    }));
    EXPECT_EQ(seen, QJsonValue(1));
    EXPECT_EQ(readAll(store.domainFilePath("d")), before);

    EXPECT_TRUE(store.update("d", "k", [](const std::optional<QJsonValue>& current) {
        return std::optional<QJsonValue>(current->toInt() + 1);
    }));
    EXPECT_EQ(store.copyValue("d", "k"), QJsonValue(2));
}

TEST_F(PreferencesStoreTest, StoringTheValueHeldWritesNothing)
{
    PreferencesStore store(root);
    const QString file = store.domainFilePath("d");
    const auto inodeOf = [](const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    ASSERT_TRUE(store.setValue("d", "k", QJsonObject{{"a", 1}}));
    const ino_t written = inodeOf(file);
    {
        // While another program holds the domain, the value it holds is stored at once: no lock
        // is waited for and the file is not replaced.
        QLockFile other(file + ".lock");
        ASSERT_TRUE(other.tryLock(0));
        EXPECT_TRUE(store.setValue("d", "k", QJsonObject{{"a", 1}}));
        EXPECT_EQ(inodeOf(file), written);
    }
    // A changed value, a new key and the same value in a fresh domain are written.
    ASSERT_TRUE(store.setValue("d", "k", QJsonObject{{"a", 2}}));
    EXPECT_NE(inodeOf(file), written);
    ASSERT_TRUE(store.setValue("d", "other", QJsonObject{{"a", 2}}));
    EXPECT_EQ(PreferencesStore(root).copyValue("d", "k"), QJsonValue(QJsonObject{{"a", 2}}));
    EXPECT_EQ(PreferencesStore(root).copyValue("d", "other"), QJsonValue(QJsonObject{{"a", 2}}));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(store.setValue("d", "k", QJsonObject{{"a", 2}}));
    EXPECT_EQ(PreferencesStore(root).copyValue("d", "k"), QJsonValue(QJsonObject{{"a", 2}}));
}

TEST_F(PreferencesStoreTest, BrokenFileReadsEmptyAndIsKeptAsideOnTheNextWrite)
{
    PreferencesStore store(root);
    ASSERT_TRUE(store.setValue("d", "k", 1));
    const QString file = store.domainFilePath("d");
    for (const QByteArray& broken :
         {QByteArray("{\"k\": 1,"), QByteArray("[1, 2]"), QByteArray("\x00\xff", 2)}) {
        SCOPED_TRACE(broken.toStdString());
        ASSERT_TRUE(writeRaw(file, broken));
        EXPECT_FALSE(store.copyValue("d", "k"));
        ASSERT_TRUE(store.setValue("d", "x", 2));
        EXPECT_EQ(readAll(file + ".broken"), broken);
        EXPECT_EQ(store.copyValue("d", "x"), QJsonValue(2));
        EXPECT_FALSE(store.copyValue("d", "k"));
    }
}

// A pipe in the place of a domain file or of its lock is never opened for reading (the read would
// wait for a writer for good): the domain reads as empty, a change keeps the pipe aside as a
// broken domain, and with a pipe as the lock nothing is changed. Each case ends within seconds.
TEST_F(PreferencesStoreTest, APipeInPlaceOfADomainFileOrItsLockIsNeverWaitedFor)
{
    PreferencesStore store(root);
    ASSERT_TRUE(store.setValue("d", "k", 1));
    const QString file = store.domainFilePath("d");
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_TRUE(jorv::test::endsWithin(std::chrono::seconds(10), [&] {
        PreferencesStore fresh(root);
        if (fresh.copyValue("d", "k"))
            return 1;
        if (!fresh.setValue("d", "x", 2) || fresh.copyValue("d", "x") != QJsonValue(2))
            return 2;
        return isPipe(file + ".broken") ? 0 : 3;
    }));

    const QString lock = file + ".lock";
    ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    EXPECT_TRUE(jorv::test::endsWithin(std::chrono::seconds(10), [&] {
        PreferencesStore fresh(root);
        return fresh.setValue("d", "y", 3) ? 1 : 0;
    }));
    EXPECT_FALSE(PreferencesStore(root).copyValue("d", "y"));
}

// A domain holds settings of kilobytes: a file of megabytes is neither read (every read and change
// of the domain would parse and write it again) nor made by a change; it is kept aside as broken.
TEST_F(PreferencesStoreTest, ADomainOfMegabytesIsNeitherReadNorWritten)
{
    PreferencesStore store(root);
    ASSERT_TRUE(store.setValue("d", "k", 1));
    const QString file = store.domainFilePath("d");
    const QByteArray huge = "{\"k\": 1, \"big\": \"" + QByteArray(2 * 1024 * 1024, 'a') + "\"}";
    ASSERT_TRUE(writeRaw(file, huge));
    EXPECT_FALSE(PreferencesStore(root).copyValue("d", "k"));
    ASSERT_TRUE(store.setValue("d", "x", 2));
    EXPECT_EQ(readAll(file + ".broken"), huge);
    EXPECT_LT(QFileInfo(file).size(), 1024);

    EXPECT_FALSE(store.setValue("d", "big", QString(2 * 1024 * 1024, 'a')));
    EXPECT_FALSE(PreferencesStore(root).copyValue("d", "big"));
    EXPECT_EQ(PreferencesStore(root).copyValue("d", "x"), QJsonValue(2));
}

TEST_F(PreferencesStoreTest, DomainNamesArePlainFileNames)
{
    PreferencesStore store(root);
    for (const QString& domain : {QString(""), QString("."), QString(".."), QString("../x"),
                                  QString("a/b"), QString("a\\b"), QString("a") + QChar(0)}) {
        SCOPED_TRACE(domain.toStdString());
        EXPECT_TRUE(store.domainFilePath(domain).isEmpty());
        EXPECT_FALSE(store.setValue(domain, "k", 1));
        EXPECT_FALSE(store.copyValue(domain, "k"));
    }
}
