#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <grp.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace jorv::test {
namespace {

std::unique_ptr<QTemporaryDir>& rootDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void setEnv(const char* name, const QString& value)
{
    ::setenv(name, QFile::encodeName(value).constData(), 1);
}

QString makeFolder(const QString& root, const QString& name, QFileDevice::Permissions perms)
{
    const QString path = root + '/' + name;
    QDir().mkpath(path);
    QFile::setPermissions(path, perms);
    return path;
}

const QStringList kShippedContent{"Backgrounds", "Borders", "Brushes", "Masks", "Templates"};

// Qt's offscreen platform reads its screens from a JSON file.
QString writeScreenConfig(const QString& root)
{
    const QString path = root + "/offscreen.json";
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false,
 "screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1440, "height": 900,
              "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})");
    }
    return path;
}

// The folder of the programs holds what the programs keep beside them; tests get a private one
// that sees the resources of the source tree. The shipped gallery content and templates stay
// out: a test starts with empty galleries unless it copies them in (copyShippedContent), and
// nothing a test writes into a content folder reaches the sources through a link.
void populateProgramsFolder(const QString& programs)
{
    const QDir resources(JORV_RESOURCES_DIR);
    for (const QFileInfo& entry :
         resources.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() == "CMakeLists.txt" || kShippedContent.contains(entry.fileName()))
            continue;
        QFile::link(entry.absoluteFilePath(), programs + '/' + entry.fileName());
    }
}

} // namespace

void prepareProcessEnvironment()
{
    if (rootDir())
        return;
    rootDir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/jorv-test-XXXXXX");
    const QString root = rootDir()->path();
    const auto privateFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner;
    const auto plainFolder = privateFolder | QFileDevice::ReadGroup | QFileDevice::ExeGroup;

    setEnv("HOME", makeFolder(root, "home", plainFolder));
    setEnv("XDG_CONFIG_HOME", makeFolder(root, "home/.config", plainFolder));
    setEnv("XDG_DATA_HOME", makeFolder(root, "home/.local/share", plainFolder));
    setEnv("XDG_CACHE_HOME", makeFolder(root, "home/.cache", plainFolder));
    setEnv("XDG_RUNTIME_DIR", makeFolder(root, "runtime", privateFolder));
    setEnv("TMPDIR", makeFolder(root, "tmp", privateFolder));
    const QString programs = makeFolder(root, "bin", plainFolder);
    populateProgramsFolder(programs);
    setEnv("JORV_PROGRAMS_DIR", programs);
    setEnv("QT_QPA_PLATFORM", "offscreen:configfile=" + writeScreenConfig(root));
    // Only the fonts the set-up installs, at the toolkit's own size and scale, and no desktop's
    // theme choosing another: text in golden pictures looks the same on every machine.
    setEnv("FONTCONFIG_FILE", QStringLiteral(JORV_TEST_FONTS_CONF));
    for (const char* name : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_FONT_DPI",
                             "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        ::unsetenv(name);
    setEnv("LC_ALL", "C.UTF-8");
    // The web views' engine refuses to start its sandbox as root; the programs keep it.
    if (::geteuid() == 0)
        setEnv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

int runAsOrdinaryUser(const QString& folder, const std::function<int()>& body)
{
    const QByteArray where = QFile::encodeName(folder);
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::chdir(where.constData()) != 0)
            ::_exit(120);
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(121);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

QString privateRoot()
{
    prepareProcessEnvironment();
    return rootDir()->path();
}

QString testDataPath(const QString& relative)
{
    return QStringLiteral(JORV_TEST_DATA_DIR) + '/' + relative;
}

QString resourcesPath(const QString& relative)
{
    return QStringLiteral(JORV_RESOURCES_DIR) + '/' + relative;
}

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry :
         QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + '/' + entry.fileName();
        if (entry.isDir() ? !copyFolder(entry.filePath(), target)
                          : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

bool copyShippedContent(const QString& programs)
{
    for (const QString& folder : kShippedContent) {
        if (!copyFolder(resourcesPath(folder), programs + '/' + folder))
            return false;
    }
    return true;
}

TempDir::TempDir()
    : m_dir(privateRoot() + "/tmp/dir-XXXXXX")
{
}

} // namespace jorv::test
