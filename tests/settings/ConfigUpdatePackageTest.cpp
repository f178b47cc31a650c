// Tests of the configuration update package: the marker, the version check, where each record's
// file lands, and that a refused, older or broken package leaves the live configuration as it was.
#include "platform/CProfileStore.h"
#include "settings/CConfigUpdatePackage.h"

#include "TestEnvironment.h"

#include "platform/Alert.h"
#include "platform/PreferencesStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Builds a package: filler up to the marker, the marker, then records.
class Package {
public:
    // The reader accepts marker 1, so tests pass another value only to provoke a refusal. The
    // filler puts the marker exactly at kMarkerOffset, and the first record starts two bytes
    // later.
    explicit Package(quint16 marker = 1)
        : m_bytes(int(CConfigUpdatePackage::kMarkerOffset), 'Z')
    {
        put<quint16>(marker);
    }
    // The length field counts the body only, not the six header bytes before it.
    Package& record(quint16 type, const QByteArray& body)
    {
        put<quint16>(type);
        put<quint32>(quint32(body.size()));
        m_bytes += body;
        return *this;
    }
    // The number fills the first four bytes and "pad" makes the body seven long, so a reader must
    // find the next record from the length field and not from the size of the number.
    Package& number(quint16 type, qint32 value)
    {
        QByteArray body(4, '\0');
        qToLittleEndian<qint32>(value, body.data());
        return record(type, body + QByteArray("pad"));
    }
    // A file record has a second size between the length and the name. The length counts the
    // content alone; the name size counts the UTF-16 bytes with their terminator, so "a.cfg" gives
    // 5 * 2 + 2 = 12.
    Package& file(quint16 type, const QString& name, const QByteArray& content)
    {
        QByteArray encoded;
        // Low byte first, whatever the byte order of the machine: 'x' becomes 0x78 0x00.
        for (QChar c : name) {
            encoded.append(char(c.unicode() & 0xFF));
            encoded.append(char(c.unicode() >> 8));
        }
        encoded.append(2, '\0');
        put<quint16>(type);
        put<quint32>(quint32(content.size()));
        put<quint32>(quint32(encoded.size()));
        m_bytes += encoded + content;
        return *this;
    }
    // The closing record is a bare type 0 with no length field after it.
    Package& end()
    {
        put<quint16>(0);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    template <class T>
    void put(T value)
    {
        char raw[sizeof(T)];
        qToLittleEndian<T>(value, raw);
        m_bytes.append(raw, sizeof(T));
    }
    QByteArray m_bytes;
};

// Each test gets its own temporary folder with a small live installation, which the constructor
// fills once the members exist. Old files lie in config_files, FormatIcon, BarCode and the bundle
// folder itself, so a test can tell whether they were replaced, removed or left alone.
class ConfigUpdatePackageTest : public ::testing::Test {
protected:
    ConfigUpdatePackageTest()
    {
        QDir().mkpath(bundle + "/config_files/FormatIcon");
        QDir().mkpath(bundle + "/config_files/CoverTypeIcon");
        QDir().mkpath(bundle + "/config_files/CoverStyleIcon");
        QDir().mkpath(bundle + "/BarCode");
        writeFile(bundle + "/config_files/AlbumConfig.xml", "old config");
        writeFile(bundle + "/config_files/FormatIcon/old.png", "old icon");
        writeFile(bundle + "/BarCode/old.png", "old bar code");
        writeFile(bundle + "/General1.xml", "old general");
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The placeholder text keeps a missing file apart from an empty one.
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Every file below the bundle folder with its contents.
    QMap<QString, QByteArray> snapshot() const
    {
        // Folders and hidden entries are listed too, so even an empty or hidden staging folder
        // left behind makes two snapshots differ. Keys are relative to the bundle, as in
        // "BarCode/old.png".
        QMap<QString, QByteArray> files;
        QDirIterator it(bundle, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path.mid(bundle.size() + 1),
                         it.fileInfo().isDir() ? QByteArray("<dir>") : readFile(path));
        }
        return files;
    }
    // The package is written beside the bundle folder, not into it, so it does not show up in a
    // snapshot.
    bool install(const Package& package)
    {
        const QString path = dir.filePath("update.pkg");
        writeFile(path, package.bytes());
        return reader.readJorvUpdateExe(path);
    }
    QStringList alertKeys() const
    {
        QStringList keys;
        for (const platform::AlertRecord& record : alerts.records())
            keys << record.request.textKey;
        return keys;
    }

    // Members are built in this order and the later ones need the earlier: bundle and store use
    // the path of dir, profile takes store, and reader takes profile and bundle.
    jorv::test::TempDir dir;
    QString bundle = dir.path() + "/bin";
    platform::PreferencesStore store{dir.path() + "/prefs"};
    CProfileStore profile{store};
    CConfigUpdatePackage reader{profile, bundle};
    platform::AlertTestHook alerts;
};

} // namespace

TEST_F(ConfigUpdatePackageTest, FilesLandInTheirFoldersAndTheFirstNGeneralFilesBesideThePrograms)
{
    // The count record (type 4) says 2. General1.xml and General2.xml use it up and land beside
    // the programs; the files after them, types 15, 17 and 300, go to BarCode. Album.cfg, of type
    // 6, also lands beside the programs but does not use up the count.
    Package package;
    package.number(4, 2)
        .number(3, 7)
        .record(1, "skipped")
        .file(8, "Format.png", "format")
        .file(9, "Type.png", "type")
        .file(16, "Style.png", "style")
        .file(6, "Album.cfg", "album")
        .file(7, "General1.xml", "new general")
        .file(10, "General2.xml", "g2")
        .file(15, "code1.png", "c1")
        .file(17, "code2.png", "c2")
        .file(300, "code3.png", "c3")
        .end();
    ASSERT_TRUE(install(package));
    EXPECT_TRUE(alertKeys().isEmpty());

    EXPECT_EQ(readFile(bundle + "/config_files/FormatIcon/Format.png"), "format");
    EXPECT_EQ(readFile(bundle + "/config_files/CoverTypeIcon/Type.png"), "type");
    EXPECT_EQ(readFile(bundle + "/config_files/CoverStyleIcon/Style.png"), "style");
    EXPECT_EQ(readFile(bundle + "/Album.cfg"), "album");
    EXPECT_EQ(readFile(bundle + "/General1.xml"), "new general");
    EXPECT_EQ(readFile(bundle + "/General2.xml"), "g2");
    EXPECT_EQ(QDir(bundle + "/BarCode").entryList(QDir::Files),
              QStringList({"code1.png", "code2.png", "code3.png"}));
    EXPECT_EQ(readFile(bundle + "/BarCode/code3.png"), "c3");
    // The configuration folders were recreated: what the package did not bring is gone.
    EXPECT_FALSE(QFile::exists(bundle + "/config_files/AlbumConfig.xml"));
    EXPECT_FALSE(QFile::exists(bundle + "/config_files/FormatIcon/old.png"));
    EXPECT_FALSE(QFile::exists(bundle + "/BarCode/old.png"));
    // The fallback 1 differs from the 7 in the type 3 record, so only a stored entry passes.
    EXPECT_EQ(profile.getProfileInt("Preferences", "BuildVersionNumber", 1), 7);
    // No staging folder is left behind.
    EXPECT_EQ(QDir(bundle).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"BarCode", "config_files"}));
}

TEST_F(ConfigUpdatePackageTest, WrongMarkerIsRefusedAndChangesNothing)
{
    const auto before = snapshot();
    // 256 is stored as the bytes 0 and 1, the accepted marker with its bytes swapped, so a reader
    // using the wrong byte order would take it.
    for (quint16 marker : {quint16(0), quint16(2), quint16(256)}) {
        EXPECT_FALSE(install(Package(marker).file(6, "x", "x")));
        EXPECT_EQ(snapshot(), before);
    }
    // A file too short to hold the marker.
    writeFile(dir.filePath("short.pkg"), QByteArray(100, '\1'));
    EXPECT_FALSE(reader.readJorvUpdateExe(dir.filePath("short.pkg")));
    EXPECT_EQ(alertKeys(), QStringList(4, "IDS_ERR_MISMATCH"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ConfigUpdatePackageTest, AnOlderPackageKeepsTheLiveConfigurationByteIdentical)
{
    ASSERT_TRUE(profile.writeProfileInt("Preferences", "BuildVersionNumber", 9));
    const auto before = snapshot();
    // The icon precedes the version record, so the reader has already met a file when it learns
    // that 8 is older than 9. The refusal must still leave no trace of Format.png.
    Package package;
    package.file(8, "Format.png", "format").number(3, 8).file(6, "Album.cfg", "album").end();
    EXPECT_FALSE(install(package));
    EXPECT_EQ(alertKeys(), QStringList({"IDS_ERR_VERSION"}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(profile.getProfileInt("Preferences", "BuildVersionNumber", 1), 9);
}

TEST_F(ConfigUpdatePackageTest, TheSameVersionPassesAndRewritesTheEntry)
{
    ASSERT_TRUE(profile.writeProfileInt("Preferences", "BuildVersionNumber", 9));
    // Only a lower version is refused; 9 against a stored 9 goes through.
    EXPECT_TRUE(install(Package().number(3, 9).file(6, "Album.cfg", "album")));
    EXPECT_EQ(profile.getProfileInt("Preferences", "BuildVersionNumber", 1), 9);
    EXPECT_EQ(readFile(bundle + "/Album.cfg"), "album");
}

TEST_F(ConfigUpdatePackageTest, NamesThatAreNotPlainFileNamesRefuseThePackage)
{
    const auto before = snapshot();
    // The backslash is refused although it is an ordinary character in a Linux file name. The
    // empty name is encoded as its two terminator bytes alone.
    const QString names[] = {"../x", "..", ".", "a/b", "a\\b", "", "/etc/passwd"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // A valid file goes first, so a reader that installed records one by one would leave
        // fine.txt behind.
        EXPECT_FALSE(install(Package().file(6, "fine.txt", "ok").file(6, name, "evil")));
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(alertKeys(), QStringList(std::size(names), "IDS_ERR_PACKAGE_FILE_NAME"));
    // "../x" would land in the parent of the bundle folder, which the snapshots do not cover.
    EXPECT_FALSE(QFile::exists(dir.path() + "/x"));
}

TEST_F(ConfigUpdatePackageTest, APackageCutInsideARecordChangesNothing)
{
    const QByteArray full = Package()
                                .number(4, 1)
                                .file(6, "a.cfg", QByteArray(5000, 'a'))
                                .file(8, "b.png", "bbbb")
                                .bytes();
    // The count record takes 13 bytes: 2 for the type, 4 for the length, 7 for the body. Cut 10
    // therefore keeps the whole number and loses only padding, 14 leaves one byte of the file
    // record's type, 20 one byte of its name size, and 100 leaves 65 bytes of its content. A cut
    // at 13 would not count as damage, because a package may stop between two records.
    const qsizetype recordsStart = CConfigUpdatePackage::kMarkerOffset + 2;
    const auto before = snapshot();
    // Cut inside every part of a record: type, length, name size, name, content.
    for (qsizetype cut :
         {recordsStart + 1, recordsStart + 4, recordsStart + 10, recordsStart + 14,
          recordsStart + 20, recordsStart + 100, full.size() - 3, full.size() - 1}) {
        SCOPED_TRACE(cut);
        const QString path = dir.filePath("cut.pkg");
        writeFile(path, full.left(cut));
        EXPECT_FALSE(reader.readJorvUpdateExe(path));
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(alertKeys(), QStringList(8, "IDS_ERR_PACKAGE_DAMAGED"));

    // A version or count record too short for its number is damaged too.
    EXPECT_FALSE(install(Package().record(3, "ab")));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ConfigUpdatePackageTest, APackageWithoutAnEndRecordIsReadToItsEnd)
{
    EXPECT_TRUE(install(Package().file(6, "Album.cfg", "album")));
    EXPECT_EQ(readFile(bundle + "/Album.cfg"), "album");
    EXPECT_EQ(profile.getProfileInt("Preferences", "BuildVersionNumber", 1),
              1); // no version record
}

TEST_F(ConfigUpdatePackageTest, TheMenuCommandAsksForTheFileAndTellsOfSuccessOnce)
{
    const QString path = dir.filePath("menu.pkg");
    writeFile(path, Package().file(6, "Album.cfg", "album").end().bytes());
    QString askedTitle;
    QString askedFolder;
    // The lambda refers to locals of the test, while reader outlives them. The second
    // setFileChooser call below replaces it before they go.
    reader.setFileChooser([&](const QString& title, const QString& folder) {
        askedTitle = title;
        askedFolder = folder;
        return path;
    });
    reader.onUpdateJorvConfigClk();
    EXPECT_EQ(askedTitle, platform::Strings::localized("Select File"));
    EXPECT_EQ(askedFolder, bundle);
    EXPECT_EQ(alertKeys(), QStringList({"IDS_MSG_SUCESS"}));
    EXPECT_EQ(readFile(bundle + "/Album.cfg"), "album");

    // Cancelled, or a file that cannot be opened: nothing, silently.
    reader.setFileChooser([](const QString&, const QString&) { return QString(); });
    // Without a path argument the reader asks the chooser, and the null answer stands for Cancel.
    // The alert count below stays at 1, the earlier success message.
    EXPECT_FALSE(reader.readJorvUpdateExe());
    EXPECT_FALSE(reader.readJorvUpdateExe(dir.filePath("missing.pkg")));
    EXPECT_EQ(alerts.count(), 1);
}

TEST_F(ConfigUpdatePackageTest, AFileThatCannotBeInstalledRollsEverythingBack)
{
    // A folder stands where a loose file of the package must go: the install fails at that step.
    ASSERT_TRUE(QDir().mkpath(bundle + "/Blocked.cfg/inside"));
    const auto before = snapshot();
    // Blocked.cfg comes last, behind two files that have nothing in their way. Equal snapshots
    // mean that neither Format.png nor A.cfg remains and that the old icon is in its place.
    EXPECT_FALSE(install(
        Package().file(8, "Format.png", "f").file(6, "A.cfg", "a").file(6, "Blocked.cfg", "b")));
    EXPECT_EQ(alertKeys(), QStringList({"IDS_ERR_DESTINATION_FILE"}));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ConfigUpdatePackageTest, CreateConfigFoldersMakesThemEmpty)
{
    // The call is static and needs no reader or package. Folders that held files, such as BarCode,
    // and folders that were empty must end up alike.
    ASSERT_TRUE(CConfigUpdatePackage::createConFigFolders(bundle));
    for (const char* folder : {"config_files/CoverStyleIcon", "config_files/CoverTypeIcon",
                               "config_files/FormatIcon", "BarCode"}) {
        EXPECT_TRUE(QDir(bundle + '/' + folder).exists()) << folder;
        EXPECT_TRUE(QDir(bundle + '/' + folder).isEmpty()) << folder;
    }
    // AlbumConfig.xml lay directly in config_files, so the parent folder is cleared too, not just
    // its three subfolders.
    EXPECT_FALSE(QFile::exists(bundle + "/config_files/AlbumConfig.xml"));
}
