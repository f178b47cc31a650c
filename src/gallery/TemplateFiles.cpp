/*
 * Finds template categories on disk, checks typed names and copies template files. A category's
 * title is its folder name without a leading "@", and categoryFolder goes back from title to
 * folder by trying both spellings. For a paste, copyDestination proposes a free name and
 * copyTemplateFile does the copying, after checking the source, the destination and its folder.
 * isPlainName guards both the title lookup and the copy, so a name joined to a folder stays one
 * path component.
 */
#include "gallery/TemplateFiles.h"

#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>

namespace gallery::templates {

namespace {

constexpr qsizetype kMaxNameBytes = 255;

bool hasTemplateExtension(const QString& path)
{
    return platform::Fs::extensionOf(path).compare(QLatin1String(kExtension), Qt::CaseInsensitive)
        == 0;
}

} // namespace

bool isPlainName(const QString& name)
{
    // The leading dot test also covers "." and "..", which would otherwise name the folder itself
    // or its parent.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    // Counts bytes, not characters: 200 letters "ä" take 400 bytes in UTF-8 and are refused.
    return name.toUtf8().size() <= kMaxNameBytes;
}

QString chkFile(const QString& typed, const QString& extensionText)
{
    // "Summer" becomes "Summer.xtp" and "Summer.XTP" stays as typed. A name that is nothing but
    // the extension has no base, so it gets the extension appended.
    if (!extensionText.isEmpty() && typed.endsWith(extensionText, Qt::CaseInsensitive)
        && typed.size() > extensionText.size())
        return typed;
    return typed + extensionText;
}

QString categoryTitle(const QString& folderName)
{
    return folderName.startsWith(QLatin1Char('@')) ? folderName.mid(1) : folderName;
}

QStringList listCategoryTitles(const QStringList& collectionFolders)
{
    QStringList names;
    for (const QString& folder : collectionFolders) {
        const QDir dir(folder);
        if (!platform::Fs::isFolder(folder))
            continue;
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Compares whole folder names, so "Holidays" and "@Holidays" are both kept and give
            // the same title twice.
            if (!names.contains(name))
                names.append(name);
        }
    }
    // Sorted by title, so "Holidays" and "@Holidays" stand together, in a fixed order.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int byTitle = categoryTitle(a).compare(categoryTitle(b), Qt::CaseInsensitive);
        if (byTitle != 0)
            return byTitle < 0;
        return a < b;
    });
    QStringList titles;
    for (const QString& name : names)
        titles.append(categoryTitle(name));
    return titles;
}

QString categoryFolder(const QStringList& collectionFolders, const QString& title)
{
    if (!isPlainName(title))
        return {};
    // The collection outranks the spelling: "@Holidays" in the last collection is found before
    // "Holidays" in an earlier one.
    for (auto folder = collectionFolders.rbegin(); folder != collectionFolders.rend(); ++folder) {
        const QString plain = QDir(*folder).filePath(title);
        if (platform::Fs::isFolder(plain))
            return plain;
        const QString marked = QDir(*folder).filePath(QLatin1Char('@') + title);
        if (platform::Fs::isFolder(marked))
            return marked;
    }
    return {};
}

QString copyDestination(const QString& folder, const QString& fileName, const QString& copyFormat)
{
    const QDir dir(folder);
    const QString first = platform::Strings::format(copyFormat, {fileName});
    // Links are not followed, so a link whose target is gone still counts as a taken name.
    if (!platform::Fs::exists(dir.filePath(first), platform::LinkMode::NoFollow))
        return dir.filePath(first);
    const QFileInfo info(first);
    // Only the last suffix is split off: "Copy of a.b.xtp" leads to "Copy of a.b (2).xtp". Nothing
    // is created here, so a second call before the copy gives the same path.
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(number).arg(suffix);
        if (!platform::Fs::exists(dir.filePath(candidate), platform::LinkMode::NoFollow))
            return dir.filePath(candidate);
    }
}

bool isDirectlyInside(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    // A relative path is taken from folder, then "." and ".." are resolved in the text. For folder
    // "/t/A", the path "/t/A/../B/x.xtp" has the parent "/t/B" and is refused.
    const QString parent
        = QFileInfo(QDir::cleanPath(QDir(folder).absoluteFilePath(path))).absolutePath();
    return parent == QDir::cleanPath(QDir(folder).absolutePath());
}

bool copyTemplateFile(const QString& source, const QString& destination, const QString& folder,
                      QString* error)
{
    const auto fail = [error](const char* reason, const QString& path) {
        if (error)
            *error = QString::fromLatin1(reason) + QLatin1String(": ") + path;
        return false;
    };
    if (!hasTemplateExtension(source) || !platform::Fs::isRegularFile(source))
        return fail("not a template file", source);
    if (!hasTemplateExtension(destination) || !isDirectlyInside(folder, destination)
        || !isPlainName(QFileInfo(destination).fileName()))
        return fail("not a template file in the category", destination);
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return fail("cannot be read", source);
    // Copies in pieces of 64 KiB, so memory use does not grow with the file. A read error or a
    // short write returns false, which makes the whole write fail.
    const bool written = platform::Fs::writeFileAtomically(destination, [&input](QIODevice& out) {
        char buffer[64 * 1024];
        for (;;) {
            const qint64 got = input.read(buffer, sizeof buffer);
            if (got < 0)
                return false;
            if (got == 0)
                return true;
            if (out.write(buffer, got) != got)
                return false;
        }
    });
    return written || fail("cannot be written", destination);
}

} // namespace gallery::templates
