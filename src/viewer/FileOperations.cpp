// The rules of the viewer's file commands.
#include "viewer/FileOperations.h"

#include "platform/PictureInUseQuestion.h"
#include "platform/SingleInstanceLock.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace viewer {
namespace {

// The shared string table holds these keys as fragments for the designer's gallery ("Copy",
// "of "); a table with placeholders is used as a format.
bool isFormat(const QString& text)
{
    return text.contains(QLatin1Char('%'));
}

bool matchFrom(const QString& name, qsizetype n, const QString& pattern, qsizetype p)
{
    // Iterative with one back-tracking point for the last "*": linear in practice and never
    // recursive, whatever the pattern.
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == QLatin1Char('?')
                       || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

bool isWritableByUser(const QString& path)
{
    // The effective rights, as the write itself will meet them.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

bool hasRefusedCharacter(const QString& name)
{
    for (const char c : std::string_view(kRefusedCharacters))
        if (name.contains(QLatin1Char(c)))
            return true;
    return false;
}

bool isValidNewFolderName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QChar(0)) && !hasRefusedCharacter(name);
}

QString copyOfName(const QString& fileName)
{
    const QString text = platform::Strings::localized(QStringLiteral("COPY_OF_2"));
    if (isFormat(text))
        return platform::Strings::format(text, {fileName});
    return platform::Strings::localized(QStringLiteral("COPY_OF")) + fileName;
}

QString copyOfName(int number, const QString& fileName)
{
    const QString text = platform::Strings::localized(QStringLiteral("COPY_OF_1"));
    if (isFormat(text))
        return platform::Strings::format(text, {number, fileName});
    return text + QStringLiteral(" %1 ").arg(number)
        + platform::Strings::localized(QStringLiteral("COPY_OF_2")) + fileName;
}

QString pasteTargetName(const QString& destination, const QString& fileName)
{
    const QDir folder(destination);
    const auto taken = [&](const QString& name) {
        // A dangling link takes its name too.
        const QFileInfo info(folder.filePath(name));
        return info.exists() || info.isSymLink();
    };
    if (!taken(fileName))
        return fileName;
    QString name = copyOfName(fileName);
    for (int k = 2; taken(name); ++k)
        name = copyOfName(k, fileName);
    return name;
}

bool pasteFile(const QString& source, const QString& target, bool move)
{
    // Not the toolkit's rename: across file systems it removes the source before its copy is
    // known to be complete on disk.
    if (move
        && ::renameat2(AT_FDCWD, QFile::encodeName(source).constData(), AT_FDCWD,
                       QFile::encodeName(target).constData(), RENAME_NOREPLACE)
            == 0)
        return true;
    // The toolkit's copy writes a file without a name and names it once it is complete.
    if (!QFile::copy(source, target))
        return false;
    if (move)
        QFile::remove(source);
    return true;
}

bool matchesWildcard(const QString& name, const QString& pattern)
{
    return matchFrom(name, 0, pattern, 0);
}

bool isApplicationRunning(const QString& identifier, const QString& folder)
{
    return platform::SingleInstanceLock::isHeld(identifier, folder);
}

std::vector<DesignerAnswer> askDesigner(const QStringList& paths, const QString& folder)
{
    return platform::PictureInUseQuestion::ask(paths, kDesignerAnswerMs, folder);
}

} // namespace viewer
