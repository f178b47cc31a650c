// Program launches by absolute path with an argument vector.
#include "platform/ProgramLauncher.h"

#include "platform/PlatformLog.h"
#include "platform/ProgramFacts.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

bool ProgramLauncher::isInstalled(const QString& bundleName)
{
    // A name outside the family has no facts and so counts as not installed.
    const auto facts = ProgramFacts::forBundle(bundleName);
    if (!facts)
        return false;
    const QFileInfo info(facts->executablePath());
    // The isFile() test matters because a folder can carry the executable bit too.
    return info.isFile() && info.isExecutable();
}

bool ProgramLauncher::launchApplication(const QString& bundleName, const QStringList& arguments)
{
    if (!isInstalled(bundleName)) {
        qCWarning(lcPlatform) << "Program not installed:" << bundleName;
        return false;
    }
    // The optional can be dereferenced unchecked because isInstalled() has just found facts for
    // the same name.
    const auto facts = ProgramFacts::forBundle(bundleName);
    const QString program = facts->executablePath();
    // The child runs on after this program ends. Its working folder is the executable's own, so a
    // relative path among the arguments would be resolved there and not in the caller's folder;
    // callers should pass absolute paths.
    const bool started = QProcess::startDetached(program, arguments, QFileInfo(program).path());
    if (!started)
        qCWarning(lcPlatform) << "Could not start" << program;
    return started;
}

// True says only that the opener was started, not that the desktop found a program for the file.
bool ProgramLauncher::openWithDesktop(const QString& path)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        qCWarning(lcPlatform) << "No xdg-open to open" << path;
        return false;
    }
    // An absolute path never reads as an option of the opener.
    return QProcess::startDetached(opener, {QFileInfo(path).absoluteFilePath()});
}

bool ProgramLauncher::openWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != u"http" && scheme != u"https") || address.host().isEmpty())
        return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        qCWarning(lcPlatform) << "No xdg-open to open a web page";
        return false;
    }
    // An address that starts with its scheme never reads as an option of the opener.
    return QProcess::startDetached(opener, {QString::fromLatin1(address.toEncoded())});
}

} // namespace platform
