/*
 * Counts the files an export run writes, estimates the bytes of a page and composes the names of
 * page files. The functions keep no state and do not touch the disk: whether a name is taken is
 * asked through the function the caller passes in. Splitting at the last dot is done in one place,
 * so the halves' paths and their entries in the exported list get the same names. The search for a
 * free name tests the very paths that a split page stands for.
 */
#include "export/order/ExportNaming.h"

#include <QFileInfo>
#include <QStringList>

#include <cmath>

namespace exportnaming {

namespace {

// The name and extension of a path's last component, split at its last dot.
std::pair<QString, QString> nameAndExtension(const QString& path)
{
    const QString last = QFileInfo(path).fileName();
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "a.b.jpg" gives "a.b" and "jpg".
    if (dot < 0)
        return {last, QString()};
    return {last.left(dot), last.mid(dot + 1)};
}

} // namespace

// "/out/p.jpg" with "_A" gives "/out/p_A.jpg"; a bare "p.jpg" gives "./p_A.jpg", as its folder is
// ".".
QString splitHalfPath(const QString& path, const QString& half)
{
    const auto [name, extension] = nameAndExtension(path);
    return QFileInfo(path).path() + QLatin1Char('/') + name + half + QLatin1Char('.') + extension;
}

QString getPageIndex(int number)
{
    return QString::number(number).rightJustified(3, QLatin1Char('0'));
}

int fileCount(const AlbumLayout& album)
{
    int count = album.pages;
    // The halving drops an odd page: 25 pages with the first on the right and a cover give 12 + 1
    // + 1 = 14.
    if (album.panoramic)
        count = album.pages / 2 + (album.firstPageRight ? 1 : 0);
    return count + (album.cover ? 1 : 0);
}

std::uint32_t spaceEstimate(const platform::Size& canvas, const QString& extension)
{
    const float bytes = float(canvas.width) * float(canvas.height) * 3.0f + 102400.0f;
    std::uint32_t estimate = 0;
    // Written as a negation so that NaN ends up as 0 too. Both limits are checked before the cast,
    // which is undefined for a float outside the 32-bit range.
    if (!(bytes > 0.0f))
        estimate = 0;
    else if (bytes >= 4294967295.0f)
        estimate = 4294967295u;
    else
        estimate = std::uint32_t(bytes);
    if (extension == QLatin1String("jpg"))
        estimate /= 5;
    return estimate;
}

QStringList writtenFiles(const QString& path, bool split)
{
    if (!split)
        return {path};
    return {splitHalfPath(path, QStringLiteral("_A")), splitHalfPath(path, QStringLiteral("_B"))};
}

QString uniquePagePath(const QString& folder, const QString& pageName, const QString& extension,
                       bool split, const std::function<bool(const QString&)>& exists)
{
    // With split, one existing half is enough to reject the candidate, so both halves always carry
    // the same number.
    auto taken = [&](const QString& candidate) {
        if (exists(candidate))
            return true;
        if (!split)
            return false;
        for (const QString& half : writtenFiles(candidate, true)) {
            if (exists(half))
                return true;
        }
        return false;
    };
    auto candidateFor = [&](const QString& name) {
        return folder + QLatin1Char('/') + name + QLatin1Char('.') + extension;
    };
    QString path = candidateFor(pageName);
    // Ends only when exists() answers false. Nothing is reserved, so write the page before asking
    // for the next name.
    for (long long j = 0; taken(path); ++j)
        path = candidateFor(pageName + QLatin1Char('_') + QString::number(j));
    return path;
}

// Each name ends in "|", so entries can simply be joined: "/out/p.jpg" split gives
// "p_A.jpg|p_B.jpg|".
QString exportedFilesEntry(const QString& path, bool split)
{
    if (!split)
        return QFileInfo(path).fileName() + QLatin1Char('|');
    const auto [name, extension] = nameAndExtension(path);
    return name + QStringLiteral("_A.") + extension + QLatin1Char('|') + name
        + QStringLiteral("_B.") + extension + QLatin1Char('|');
}

} // namespace exportnaming
