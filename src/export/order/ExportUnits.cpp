/*
 * Derives a unit's file name and progress label from the album's layout. The naming helpers supply
 * the unit count and the page index; unitLabel shifts n to the cover-based k, and panoramicLabel
 * turns that into page numbers. allUnitFilesPresent builds its paths with unitFileName, so a
 * changed name pattern changes that check too.
 */
#include "export/order/ExportUnits.h"

#include "platform/Fs.h"

namespace ExportUnits {

int getActualNoOfPages(const exportnaming::AlbumLayout& album)
{
    return exportnaming::fileCount(album);
}

QString unitFileName(const QString& prefix, int n)
{
    return prefix + exportnaming::getPageIndex(n) + QStringLiteral(".jrv");
}

namespace {

QString single(int page, int total)
{
    return QStringLiteral("%1/%2").arg(page).arg(total);
}

// The panoramic label of k = n - 1 counted as in an album with a cover.
QString panoramicLabel(bool firstRight, int k, int count, int total, const QString& coverText)
{
    if (k == 0)
        return coverText;
    if (k < count) {
        // A book whose first page lies on the left opens on the spread of pages 1 and 2.
        if (!firstRight)
            return QStringLiteral("%1-%2/%3").arg(2 * k - 1).arg(2 * k).arg(total);
        // Tested before the last-unit case: with count 2, k = 1 is both, and the formula below
        // would give page 0.
        if (k == 1)
            return single(2 * k - 1, total);
        // With count 14, k = 13 gives page 24, after the spread 22-23 of k = 12.
        if (k == count - 1)
            return single(2 * k - 2, total);
        return QStringLiteral("%1-%2/%3").arg(2 * k - 2).arg(2 * k - 1).arg(total);
    }
    return QStringLiteral("...");
}

} // namespace

QString unitLabel(const exportnaming::AlbumLayout& album, int n, bool hasDocument, bool isTemplate,
                  const QString& coverText)
{
    if (!hasDocument)
        return QStringLiteral("NO Valid Doc");
    const int total = album.pages;
    if (!album.panoramic || isTemplate)
        return single(n, total);
    exportnaming::AlbumLayout withCover = album;
    withCover.cover = true;
    const int count = getActualNoOfPages(withCover);
    const int k = album.cover ? n - 1 : n;
    return panoramicLabel(album.firstPageRight, k, count, total, coverText);
}

bool allUnitFilesPresent(const QString& folder, const QString& prefix, int count)
{
    if (!platform::Fs::isFolder(folder))
        return false;
    // Stops at the first missing file; with a count of 0 an existing folder is enough.
    for (int n = 1; n <= count; ++n)
        if (!platform::Fs::exists(folder + QLatin1Char('/') + unitFileName(prefix, n)))
            return false;
    return true;
}

} // namespace ExportUnits
