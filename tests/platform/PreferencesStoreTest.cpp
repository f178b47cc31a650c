// Tests of the preferences domains: private files, locked read-modify-write, a cache that sees
// other programs' writes, and broken files that are kept aside rather than overwritten.
#include "TestFiles.h"
#include "platform/PreferencesStore.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLockFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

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
