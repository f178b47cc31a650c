/*
 * Finds files that are no longer where a path says, either by dropping the lost folders from the
 * path or by walking a folder tree for a file name. Both searches read the disk through stat,
 * which follows links, and report failure as an empty text. They keep no state between calls.
 */
#include "app/controller/CFileSearch.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace app::filesearch {

namespace {

bool exists(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Keeps the searched name inside each visited folder: "../x" or "a/b" would lead the candidate
// path elsewhere.
bool isPlainComponent(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/'));
}

QString appended(const QString& folder, const QString& component)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + component
                                             : folder + QLatin1Char('/') + component;
}

} // namespace

QString searchFolder(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    parts.removeAll(QStringLiteral(".."));
    QString current;
    // An absolute path starts at the root and has each component checked; a relative one takes its
    // first component as the start, which is checked only at the end.
    if (path.startsWith(QLatin1Char('/')))
        current = QStringLiteral("/");
    else if (!parts.isEmpty())
        current = parts.takeFirst();
    bool lastFound = false;
    for (const QString& part : parts) {
        const QString candidate = appended(current, part);
        // For "/a/b/c.txt" with b gone, "/a" is found, "/a/b" is skipped and "/a/c.txt" is tried
        // next. The flag ends up telling about the last component alone, so finding only parent
        // folders is no success.
        lastFound = exists(candidate);
        if (lastFound)
            current = candidate;
    }
    return lastFound && exists(current) ? current : QString(QLatin1String(""));
}

QString recurseSearch(const QString& folder, const QString& fileName)
{
    if (!isPlainComponent(fileName) || folder.isEmpty())
        return QString(QLatin1String(""));
    namespace fs = std::filesystem;
    const std::string name = QFile::encodeName(fileName).toStdString();
    // Device and inode identify a folder whatever path led to it.
    std::set<std::pair<dev_t, ino_t>> visited;
    // Folders still to search; the last is next, so sub-folders are pushed in reverse name order.
    std::vector<fs::path> pending{fs::path(QFile::encodeName(folder).toStdString())};
    while (!pending.empty()) {
        const fs::path current = std::move(pending.back());
        pending.pop_back();
        struct stat info {};
        // A start folder that is itself a link is entered, because stat follows it. The insert
        // comes last so that only real folders are recorded.
        if (::stat(current.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)
            || !visited.insert({info.st_dev, info.st_ino}).second)
            continue;
        const fs::path candidate = current / name;
        // The folder's own file is tried before its sub-folders, so a hit higher up on the same
        // branch wins.
        if (isRegularFile(candidate.string()))
            return QFile::decodeName(QByteArray::fromStdString(candidate.string()));
        std::vector<fs::path> subFolders;
        std::error_code error;
        // The error_code forms keep an unreadable folder from throwing; its listing just ends and
        // the search goes on with the pending ones.
        for (fs::directory_iterator
                 it(current, fs::directory_options::skip_permission_denied, error),
             end;
             !error && it != end; it.increment(error)) {
            std::error_code statusError;
            // is_directory follows links, so linked folders need the second test to be left out.
            if (it->is_directory(statusError) && !it->is_symlink(statusError))
                subFolders.push_back(it->path());
        }
        // Sorting through reverse iterators gives descending order: a, b, c are pushed as c, b, a,
        // so a and everything below it is searched before b.
        std::sort(subFolders.rbegin(), subFolders.rend());
        for (fs::path& sub : subFolders)
            pending.push_back(std::move(sub));
    }
    return QString(QLatin1String(""));
}

} // namespace app::filesearch
