// Tests of the file-system services: atomic writes that never lose the previous file, the
// permission policy, file facts and extensions.
#include "TestFiles.h"
#include "platform/Fs.h"
#include "platform/ProgramStart.h"

#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstring>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::FileAccess;
using platform::FileDurability;
using platform::Fs;
using platform::LinkMode;

namespace {

using jorv::test::modeOf;
using jorv::test::readAll;

// Hidden brings in names that begin with a dot, as the temporaries do, and System brings in
// dangling links; without them a leftover would go unnoticed. The sort by name lets callers
// compare the whole list.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The dynamic loader an executable names (its ELF interpreter); empty when it names none.
QString loaderOfProgram(const QString& executable)
{
    QFile file(executable);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the first 64 KiB are searched. A program header or loader name that reaches past them
    // gives an empty result, just as a file that is not a 64-bit ELF file does.
    const QByteArray head = file.read(64 * 1024);
    Elf64_Ehdr header{};
    if (head.size() < qsizetype(sizeof header))
        return {};
    // The bytes are copied into the structure because the buffer promises no alignment fit for
    // reading an Elf64_Ehdr in place.
    std::memcpy(&header, head.constData(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return {};
    for (int i = 0; i < header.e_phnum; ++i) {
        // The entry size comes from the file, not from sizeof. With a table at 64 and entries of
        // 56 bytes, the third entry (i = 2) starts at 64 + 2 * 56 = 176.
        const qint64 at = qint64(header.e_phoff) + qint64(i) * header.e_phentsize;
        Elf64_Phdr part{};
        if (at + qint64(sizeof part) > head.size())
            return {};
        std::memcpy(&part, head.constData() + at, sizeof part);
        // The stored name ends with a zero byte that p_filesz counts. Passing constData() makes
        // decodeName stop at that zero, so it does not become part of the path.
        if (part.p_type == PT_INTERP && qint64(part.p_offset + part.p_filesz) <= head.size())
            return QFile::decodeName(
                head.mid(qsizetype(part.p_offset), qsizetype(part.p_filesz)).constData());
    }
    return {};
}

// Sets the umask for the life of the object.
class ScopedUmask {
public:
    // umask() sets the new mask and returns the old one in a single call. The mask belongs to the
    // whole process, so a test has to put it back for those that follow.
    explicit ScopedUmask(mode_t mask)
        : m_previous(::umask(mask))
    {
    }
    // Running in the destructor, this also restores the mask when a failed ASSERT leaves the test
    // early.
    ~ScopedUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

// Sets a file's modification time (of the link itself with LinkMode::NoFollow).
bool setModificationTime(const QString& path, qint64 seconds, long nanoseconds,
                         LinkMode links = LinkMode::Follow)
{
    // The first entry is the access time and the second the modification time; both get the same
    // value.
    const timespec times[2] = {{time_t(seconds), nanoseconds}, {time_t(seconds), nanoseconds}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times,
                       links == LinkMode::NoFollow ? AT_SYMLINK_NOFOLLOW : 0)
        == 0;
}

} // namespace

TEST(Fs, AtomicWriteCreatesAndReplacesFiles)
{
    // The mask is fixed so that the expected mode does not depend on the caller's: 0666 without
    // 022 is 0644.
    const ScopedUmask mask(022);
    jorv::test::TempDir dir;
    const QString path = dir.filePath("document.xpg");
    ASSERT_TRUE(Fs::writeFileAtomically(path, QByteArray("first")));
    EXPECT_EQ(readAll(path), "first");
    EXPECT_EQ(modeOf(path), 0644u);

    ::chmod(QFile::encodeName(path).constData(), 0640);
    // The writer's result decides whether the new contents take the file's place. Here it is true
    // only when all 6 bytes of "second" were accepted.
    ASSERT_TRUE(
        Fs::writeFileAtomically(path, [](QIODevice& out) { return out.write("second") == 6; }));
    EXPECT_EQ(readAll(path), "second");
    EXPECT_EQ(modeOf(path), 0640u) << "an existing file keeps its permissions";

    ASSERT_TRUE(Fs::writeFileAtomicallyStdio(
        path, [](std::FILE* out) { return std::fputs("third", out) >= 0; }));
    EXPECT_EQ(readAll(path), "third");

    // Private wins over the rule that an existing file keeps its mode: the file goes from 0640 to
    // 0600.
    ASSERT_TRUE(Fs::writeFileAtomically(path, QByteArray("private"), FileAccess::Private));
    EXPECT_EQ(modeOf(path), 0600u);
    // After four writes by different routes the document is the only entry, hidden names included,
    // so no temporary stayed behind.
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"document.xpg"});
}

TEST(Fs, FailedAtomicWriteLeavesThePreviousFileAndNoTemporary)
{
    jorv::test::TempDir dir;
    const QString path = dir.filePath("album.xlb");
    // The length is given because the text has a zero byte inside: 18 bytes up to the line end,
    // the zero, and 6 for "binary" make 25. Without it the array would end at the zero.
    const QByteArray previous("previous contents\n\0binary", 25);
    ASSERT_TRUE(Fs::writeFileAtomically(path, previous));

    // The writer hands over 100000 bytes before it reports failure, so there is real output to
    // throw away and not just an untouched temporary.
    const auto writerFailingMidway = [](QIODevice& out) {
        out.write(QByteArray(100000, 'x'));
        return false;
    };
    EXPECT_FALSE(Fs::writeFileAtomically(path, writerFailingMidway));
    EXPECT_FALSE(Fs::writeFileAtomicallyStdio(path, [](std::FILE* out) {
        std::fputs("half", out);
        return false;
    }));
    // An empty std::function throws when called, so the write has to notice it beforehand and
    // return false.
    EXPECT_FALSE(Fs::writeFileAtomically(path, std::function<bool(QIODevice&)>()));
    EXPECT_EQ(readAll(path), previous);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"album.xlb"});
}

// A cache takes the old file's place rather than being renamed over it; it is replaced just as
// completely, keeps the old file's mode, follows a link, and a failed write keeps the old bytes.
TEST(Fs, CacheWriteReplacesLikeADocumentWrite)
{
    jorv::test::TempDir dir;
    const QString target = dir.filePath("Page001.xbi");
    const QString link = dir.filePath("link.xbi");
    // A null text makes the writer return false before it writes anything, which is how the
    // failing write further down is asked for.
    const auto cacheWrite = [](const QString& path, const char* text) {
        return Fs::writeFileAtomicallyStdio(
            path, [text](std::FILE* out) { return text && std::fputs(text, out) >= 0; },
            FileAccess::Shared, FileDurability::Cache);
    };
    ASSERT_TRUE(cacheWrite(target, "first"));
    ::chmod(QFile::encodeName(target).constData(), 0640);
    ASSERT_TRUE(cacheWrite(target, "second"));
    EXPECT_EQ(readAll(target), "second");
    EXPECT_EQ(modeOf(target), 0640u);

    // From here the write goes through the link: the new bytes must arrive in the target, and the
    // link itself must not be replaced by a regular file.
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(cacheWrite(link, "third"));
    EXPECT_EQ(readAll(target), "third");
    EXPECT_FALSE(Fs::isRegularFile(link, LinkMode::NoFollow)) << "the link stays a link";

    EXPECT_FALSE(cacheWrite(target, nullptr));
    EXPECT_EQ(readAll(target), "third");
    // The sort is case-sensitive, so the capital P comes before the l. The extra parentheses keep
    // the macro from taking the comma in the braces as one between its own arguments.
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"Page001.xbi", "link.xbi"}));
}

TEST(Fs, AtomicWriteOntoAFolderOrIntoAMissingFolderFails)
{
    jorv::test::TempDir dir;
    const QString folder = dir.filePath("Templates");
    ASSERT_TRUE(QDir().mkdir(folder));
    // A file inside the folder makes it possible to tell a folder left alone from one that was
    // removed and made again.
    ASSERT_TRUE(Fs::writeFileAtomically(folder + "/inside", QByteArray("kept")));

    EXPECT_FALSE(Fs::writeFileAtomically(folder, QByteArray("not a folder")));
    EXPECT_TRUE(Fs::isFolder(folder));
    EXPECT_EQ(readAll(folder + "/inside"), "kept");

    // The missing parent is not created on the way; the check after this one makes sure that no
    // such folder appeared.
    EXPECT_FALSE(Fs::writeFileAtomically(dir.filePath("missing/file"), QByteArray("x")));
    EXPECT_FALSE(Fs::exists(dir.filePath("missing")));
    EXPECT_FALSE(Fs::writeFileAtomically(QString(), QByteArray("x")));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"Templates"});
    EXPECT_EQ(entriesOf(folder), QStringList{"inside"});
}

// Root passes every permission check: the ordinary user's write runs in a child without it.
TEST(Fs, AtomicWriteRefusesAFileTheUserMayNotWrite)
{
    jorv::test::TempDir dir;
    // Everyone may create and rename entries in this folder, so the refusal below can only come
    // from the file itself. A rename over a file asks for rights on the folder and not on the
    // file, so the file's own permission needs a check of its own.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath("settings.plist");
    ASSERT_TRUE(Fs::writeFileAtomically(path, QByteArray("kept")));
    // Giving a file away takes privilege, so this step normally fails for a test run by an
    // ordinary user.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);

    // The child's result tells the two failures apart: 1 means that the read-only file was
    // replaced, 2 that a new file could not be written, and 0 that both behaved.
    const int result = jorv::test::runAsOrdinaryUser(dir.path(), [] {
        if (Fs::writeFileAtomically(QStringLiteral("settings.plist"), QByteArray("replaced")))
            return 1;
        // A file of its own that it may write is replaced as ever.
        return Fs::writeFileAtomically(QStringLiteral("mine.plist"), QByteArray("new")) ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readAll(path), "kept");
    EXPECT_EQ(modeOf(path), 0444u);
    EXPECT_EQ(readAll(dir.filePath("mine.plist")), "new");
}

// A temporary carries the process id of its writer in its name. The write clears away one whose
// process has ended and leaves one whose process still runs, since that one may be in use.
TEST(Fs, AtomicWriteRemovesTemporariesThatEndedWritersLeft)
{
    jorv::test::TempDir dir;
    const pid_t ended = ::fork();
    // _exit ends the child at once, without running exit handlers or flushing output buffers
    // copied from the test program.
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // With process id 4711 the name is ".album.xlb.4711-0.tmp". The child has been waited for by
    // now, so its id no longer stands for a process, while the other name carries the id of this
    // running test.
    const QString stale = QStringLiteral(".album.xlb.%1-0.tmp").arg(ended);
    const QString running = QStringLiteral(".album.xlb.%1-0.tmp").arg(::getpid());
    for (const QString& name : {stale, running}) {
        QFile left(dir.filePath(name));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("left");
    }
    ASSERT_TRUE(Fs::writeFileAtomically(dir.filePath("album.xlb"), QByteArray("saved")));
    // The temporary of the running process stays and sorts first, because a dot comes before the
    // letters.
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{running, "album.xlb"}));
}

TEST(Fs, AtomicWriteThroughASymbolicLinkReplacesItsTarget)
{
    jorv::test::TempDir dir;
    const QString target = dir.filePath("real.txt");
    const QString link = dir.filePath("link.txt");
    ASSERT_TRUE(Fs::writeFileAtomically(target, QByteArray("old")));
    // The link's own type is checked at the end because a rename onto the link's path would give
    // the right contents to a reader of the link and still leave the target old.
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(Fs::writeFileAtomically(link, QByteArray("new")));
    EXPECT_EQ(readAll(target), "new");
    EXPECT_FALSE(Fs::isRegularFile(link, LinkMode::NoFollow)) << "the link stays a link";
}

TEST(Fs, FoldersFollowThePermissionPolicy)
{
    // The expected modes follow from this mask: 0666 without 027 is 0640 for files, and 0777
    // without 027 is 0750 for folders.
    const ScopedUmask mask(027);
    jorv::test::TempDir dir;
    const QString plain = dir.filePath("a/b/plain");
    // Neither "a" nor "a/b" exists yet, so the call has to make the parents as well.
    ASSERT_TRUE(Fs::makeFolder(plain));
    EXPECT_EQ(modeOf(plain), 0750u);
    EXPECT_EQ(Fs::defaultFileMode(), 0640u);
    EXPECT_EQ(Fs::defaultFolderMode(), 0750u);

    const QString privateFolder = dir.filePath("c/private");
    ASSERT_TRUE(Fs::makePrivateFolder(privateFolder));
    EXPECT_EQ(modeOf(privateFolder), 0700u);
    ASSERT_TRUE(Fs::makePrivateFolder(plain)) << "an existing folder of ours is narrowed";
    EXPECT_EQ(modeOf(plain), 0700u);

    const QString link = dir.filePath("linked");
    // The link leads to a folder that already has mode 0700, so the refusal is about the link and
    // not about the permissions behind it.
    ASSERT_TRUE(QFile::link(privateFolder, link));
    EXPECT_FALSE(Fs::makePrivateFolder(link)) << "a link is not accepted as a private folder";

    const QString file = dir.filePath("customer.txt");
    ASSERT_TRUE(Fs::writeFileAtomically(file, QByteArray("x")));
    ASSERT_TRUE(Fs::setPrivateFile(file));
    EXPECT_EQ(modeOf(file), 0600u);
    // The call changes the mode of an existing file and does not create one, so a missing path is
    // reported as a failure.
    EXPECT_FALSE(Fs::setPrivateFile(dir.filePath("missing")));
}

// The expected paths come from environment variables that must be set before the test runs. They
// go through cleanPath because the comparison is by text: a doubled or trailing slash in a
// variable would otherwise fail it.
TEST(Fs, WellKnownFolders)
{
    EXPECT_EQ(Fs::programsFolder(), QDir::cleanPath(qEnvironmentVariable("JORV_PROGRAMS_DIR")));

    const QString data = Fs::userDataFolder();
    EXPECT_EQ(data, QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME")) + "/Jorv");
    // Asking for the path is enough: by the time the call returns, the folder exists and is open
    // to its owner only.
    EXPECT_EQ(modeOf(data), 0700u);

    const QString scratch = Fs::scratchFolder();
    EXPECT_EQ(scratch, QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR")) + "/Jorv");
    EXPECT_EQ(modeOf(scratch), 0700u);
}

// A test follows the tests' setting of the folder of the programs only where it names a folder: a
// relative one names none. A test that makes a program's start of its own keeps following it.
TEST(Fs, ARelativeProgramsSettingNamesNoFolder)
{
    const QByteArray setting = qgetenv("JORV_PROGRAMS_DIR");
    // The link /proc/self/exe leads to the running test program, whose folder is the answer
    // expected when the setting is ignored.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    qputenv("JORV_PROGRAMS_DIR", "bin");
    // This is an EXPECT so that the test goes on after a failure and reaches the line that
    // restores the setting, on which other tests in this process rely.
    EXPECT_EQ(Fs::programsFolder(), QFileInfo(executable).absolutePath());
    qputenv("JORV_PROGRAMS_DIR", setting);
}

TEST(Fs, AProcessThatIsNoneOfTheProgramsKeepsTheSetting)
{
    const QByteArray setting = qgetenv("JORV_PROGRAMS_DIR");
    jorv::test::TempDir runtime;
    jorv::test::TempDir programs;
    {
        const platform::ProgramStart start(platform::ProgramNames::kDesigner, runtime.path());
        // The variable is changed while the start object is alive, and the new folder is expected
        // at once, so an answer remembered from an earlier call would fail here.
        qputenv("JORV_PROGRAMS_DIR", programs.path().toUtf8());
        EXPECT_EQ(Fs::programsFolder(), programs.path());
    }
    // The block has ended the start object by now; its end must not change which folder is taken
    // either.
    EXPECT_EQ(Fs::programsFolder(), programs.path());
    qputenv("JORV_PROGRAMS_DIR", setting);
}

// A program of the family takes its executable's folder whatever the tests' setting says, however
// it is started: under its own name, as a renamed copy, and through the dynamic loader (where the
// process's executable is the loader). The probe is linked as the programs are.
TEST(Fs, AProgramNeverFollowsTheTestsSettingHoweverItIsStarted)
{
    jorv::test::TempDir programs;
    jorv::test::TempDir planted;
    jorv::test::TempDir runtime;
    const QString own = programs.filePath("JorvDesigner");
    const QString renamed = programs.filePath("Designer copy");
    // QFile::copy carries the permissions over, so both copies can be executed.
    for (const QString& copy : {own, renamed})
        ASSERT_TRUE(QFile::copy(QStringLiteral(JORV_PROGRAMS_FOLDER_PROBE), copy));
    const QString loader = loaderOfProgram(own);
    ASSERT_FALSE(loader.isEmpty());
    // The canonical path is used because the temporary folder may itself be reached through a
    // link, while the probe is expected to report the resolved folder.
    const QString folder = QFileInfo(programs.path()).canonicalFilePath();

    struct Start {
        const char* how;
        QString program;
        QStringList arguments;
    };
    // In the last case the loader is the program that is started. It takes the executable to load
    // as its first argument and passes the rest on, so the probe gets the same single argument in
    // all three cases.
    const Start starts[] = {{"under its own name", own, {runtime.path()}},
                            {"as a renamed copy", renamed, {runtime.path()}},
                            {"through the dynamic loader", loader, {own, runtime.path()}}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.how);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child is pointed at a folder that holds none of the programs, so following the
        // setting would give a path that differs from both right answers.
        environment.insert("JORV_PROGRAMS_DIR", planted.path());
        process.setProcessEnvironment(environment);
        process.start(start.program, start.arguments);
        // The wait also returns false when the process could not be started; the limit of 60000 ms
        // keeps a hanging probe from blocking the run.
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QString taken = QFile::decodeName(process.readAllStandardOutput().trimmed());
        EXPECT_NE(taken, planted.path());
        // Through the loader the executable is the loader's, and so is the folder.
        EXPECT_EQ(taken, start.program == loader ? QFileInfo(loader).canonicalPath() : folder);
    }
}

TEST(Fs, FileFactsFollowLinksOrNot)
{
    jorv::test::TempDir dir;
    const QString file = dir.filePath("photo.jpg");
    const QString dangling = dir.filePath("dangling");
    ASSERT_TRUE(Fs::writeFileAtomically(file, QByteArray("x")));
    // The target is never created, so questions that follow the link find nothing, while those
    // with NoFollow are answered from the link itself.
    ASSERT_TRUE(QFile::link(dir.filePath("nothing"), dangling));

    EXPECT_TRUE(Fs::exists(file));
    EXPECT_TRUE(Fs::isRegularFile(file));
    EXPECT_FALSE(Fs::isFolder(file));
    EXPECT_TRUE(Fs::isFolder(dir.path()));
    EXPECT_FALSE(Fs::exists(dangling));
    EXPECT_TRUE(Fs::exists(dangling, LinkMode::NoFollow));
    EXPECT_FALSE(Fs::isRegularFile(dangling, LinkMode::NoFollow));
    EXPECT_FALSE(Fs::modificationTime(dangling).has_value());
    EXPECT_TRUE(Fs::modificationTime(dangling, LinkMode::NoFollow).has_value());

    // The optional keeps a failed query apart from a full disk, which would be the value 0. The
    // check for more than 0 therefore needs a volume with some space left.
    const std::optional<std::uint64_t> free = Fs::freeBytes(dir.path());
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(*free, 0u);
    EXPECT_FALSE(Fs::freeBytes(dir.filePath("missing/folder")).has_value());
}

TEST(Fs, ModificationTimesCompareAtWholeSecondsUtc)
{
    jorv::test::TempDir dir;
    const QString a = dir.filePath("a");
    const QString b = dir.filePath("b");
    const QString c = dir.filePath("c");
    const QString link = dir.filePath("link-to-a");
    for (const QString& path : {a, b, c})
        ASSERT_TRUE(Fs::writeFileAtomically(path, QByteArray("x")));
    ASSERT_TRUE(QFile::link(a, link));

    const qint64 second = 1700000000;
    // The times of a and b lie 899 ms apart within one second; c is only 1 ms later than b but
    // falls into the next. The second decides, not the distance.
    ASSERT_TRUE(setModificationTime(a, second, 100'000'000));
    ASSERT_TRUE(setModificationTime(b, second, 999'000'000));
    ASSERT_TRUE(setModificationTime(c, second + 1, 0));
    // The link gets a time an hour before its target's, so the results below show which of the two
    // was read.
    ASSERT_TRUE(setModificationTime(link, second - 3600, 0, LinkMode::NoFollow));

    const std::optional<QDateTime> timeOfA = Fs::modificationTime(a);
    ASSERT_TRUE(timeOfA.has_value());
    EXPECT_EQ(timeOfA->timeSpec(), Qt::UTC);
    // The time itself keeps its milliseconds (1700000000100 here); only the comparison drops them.
    EXPECT_EQ(timeOfA->toMSecsSinceEpoch(), second * 1000 + 100);

    EXPECT_TRUE(Fs::sameModificationTime(a, b));
    EXPECT_FALSE(Fs::sameModificationTime(b, c));
    EXPECT_TRUE(Fs::sameModificationTime(link, b)) << "links are followed by default";
    EXPECT_FALSE(Fs::sameModificationTime(link, b, LinkMode::NoFollow));
    EXPECT_EQ(Fs::modificationTime(link, LinkMode::NoFollow)->toSecsSinceEpoch(), second - 3600);
    EXPECT_FALSE(Fs::sameModificationTime(a, dir.filePath("missing")));

    const auto at = [](qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC); };
    EXPECT_TRUE(Fs::sameModificationTime(at(5000), at(5999)));
    EXPECT_FALSE(Fs::sameModificationTime(at(5999), at(6000)));
    // Before 1970 the second is rounded down and not towards zero: -1 and -1000 ms both lie in
    // second -1, while -1001 ms lies in second -2. Cutting towards zero would put -1 ms in second
    // 0.
    EXPECT_TRUE(Fs::sameModificationTime(at(-1), at(-1000)));
    EXPECT_FALSE(Fs::sameModificationTime(at(-1000), at(-1001)));
    // An offset of one hour changes how the time is written and not the instant, so the two still
    // share second 5.
    EXPECT_TRUE(Fs::sameModificationTime(at(5000), at(5500).toOffsetFromUtc(3600)));
    // Two invalid times do not count as equal, so unknown times are not taken for a match.
    EXPECT_FALSE(Fs::sameModificationTime(QDateTime(), QDateTime()));
}

TEST(Fs, ExtensionComesFromTheLastPathComponent)
{
    // A dot in a parent folder does not count, a final slash is passed over so that "folder.d/"
    // gives "d", and a name that ends in a dot has no extension. The case of the letters is kept.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"/a.b/c", ""},
        {"x/photo.JPEG", "JPEG"},
        {"archive.tar.gz", "gz"},
        {"/albums/My.Album/page001.xpg", "xpg"},
        {"noextension", ""},
        {"trailing.dot.", ""},
        {"folder.d/", "d"},
        {"", ""},
        {"/", ""},
    };
    for (const auto& [path, extension] : cases) {
        EXPECT_EQ(Fs::extensionOf(QString::fromUtf8(path)), QString::fromUtf8(extension)) << path;
        // The overload for std::string_view has to agree with the one for QString in every case.
        EXPECT_EQ(Fs::extensionOf(std::string_view(path)), std::string(extension)) << path;
    }
}

TEST(Fs, ExistingSpellingFindsAPathStoredUpperCased)
{
    jorv::test::TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Photos/Summer"));
    jorv::test::touch(dir.filePath("Photos/Summer/Beach.jpg"));
    const QString real = dir.filePath("Photos/Summer/Beach.jpg");
    // In the WINTER case the folder Photos would match but the next part does not. The path then
    // comes back wholly as given, not half corrected to "Photos".
    const struct {
        QString given;
        QString expected;
    } cases[] = {
        // As stored by the album: the folders below the temporary root upper-cased too.
        {dir.path() + "/PHOTOS/SUMMER/BEACH.JPG", real},
        {dir.path() + "/photos/summer/beach.jpg", real},
        {real, real},
        // Nothing on disk answers: the text stays as given.
        {dir.path() + "/PHOTOS/WINTER/BEACH.JPG", dir.path() + "/PHOTOS/WINTER/BEACH.JPG"},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fs::existingSpelling(c.given), c.expected) << c.given.toStdString();
}

// Both files answer to "B.JPG". The capital B sorts before the small b, so B.jpg is taken although
// b.JPG was made first. The two can exist side by side only on a case-sensitive file system.
TEST(Fs, ExistingSpellingTakesTheFirstNameWhenSeveralDifferOnlyInCase)
{
    jorv::test::TempDir dir;
    jorv::test::touch(dir.filePath("b.JPG"));
    jorv::test::touch(dir.filePath("B.jpg"));
    EXPECT_EQ(Fs::existingSpelling(dir.path() + "/B.JPG"), dir.filePath("B.jpg"));
}
