/*
 * Turns a folder and a project name into what the open-album dialog shows, and removes a project
 * from disk. A project is a pair: an album file and, beside it, a page folder of the same name
 * without the extension. Names come out of listProjectNames and go back in through albumFilePath
 * and pageFolderPath, so both halves are found from the same two texts. projectInformation and
 * albumDictionary only read an album that the caller has already loaded. No state is kept between
 * calls; deleteProject is the one function here that changes the disk.
 */
#include "albumsetup/CDlgOpenAlbumInfo.h"

#include "QUBArchiving/CAlbumManager.h"
#include "albumsetup/AlbumSizing.h"
#include "effects/services/StringUnitHelpers.h"
#include "platform/Strings.h"
#include "thumbctrl/ThumbCellLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace albumsetup::openalbum {

namespace {

// A name from a folder listing that still names something inside that folder.
bool isPlainName(const QString& name)
{
    // The name gets appended to a folder path, so an empty one would address the folder itself,
    // ".." its parent, and one with a slash something further away.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/'));
}

QString albumExtension()
{
    return platform::Strings::localized(QStringLiteral("IDS_ALBUM_EXT"));
}

// Removes the entry without ever following a link: a link goes as a link, a folder with its
// contents.
bool removeEntry(const QString& path)
{
    const QFileInfo info(path);
    // isDir() follows links, so the link test has to come first: a link to a folder is removed as
    // a single entry and its target keeps its contents.
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    const QDir folder(path);
    bool removed = true;
    // The recursive call stands left of &&, so the remaining entries are still removed after one
    // has failed; the failure is only remembered. Hidden and system entries are listed too,
    // because rmdir below removes nothing but an empty folder.
    for (const QString& entry :
         folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        removed = removeEntry(folder.filePath(entry)) && removed;
    return QDir().rmdir(path) && removed;
}

} // namespace

QStringList listProjectNames(const QString& folder, const QString& filter)
{
    // The filter is only tested for being empty; which entries count is decided by the fixed
    // suffix below.
    if (folder.isEmpty() || filter.isEmpty())
        return {};
    const QFileInfo info(folder);
    if (!info.exists() || !info.isDir())
        return {};
    QStringList names;
    const QDir dir(folder);
    // The System flag also brings in links whose target is missing, which a plain listing leaves
    // out.
    const auto entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() || entry.suffix() != QLatin1String("xlb"))
            continue;
        // Cuts the four characters of ".xlb": "a.b.xlb" gives "a.b". A file called just ".xlb"
        // gives an empty name and "...xlb" gives "..", which is why the result is checked before
        // it is listed.
        const QString name = entry.fileName().chopped(4);
        if (isPlainName(name))
            names << name;
    }
    return names;
}

QString albumFilePath(const QString& folder, const QString& name)
{
    // The format puts no dot between name and extension, so the localized extension text has to
    // carry its own.
    return platform::Strings::format(QStringLiteral("%@/%@%@"), {folder, name, albumExtension()});
}

QString pageFolderPath(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

std::uint64_t pageFolderBytes(const QString& pageFolder)
{
    // A missing or empty folder lists nothing and so counts as 0 bytes.
    std::uint64_t bytes = 0;
    const QDir dir(pageFolder);
    const auto entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System,
                                           QDir::Unsorted);
    for (const QFileInfo& entry : entries)
        bytes += std::uint64_t(std::max<qint64>(0, entry.size()));
    return bytes;
}

QString sizeText(std::uint64_t bytes)
{
    // Megabytes are decimal here, 1,000,000 bytes each: 2,345,678 bytes read "2.35Mb" and an empty
    // folder "0.00Mb".
    return platform::Strings::format(QStringLiteral("%.2f%@"),
                                     {double(bytes) / 1000000.0, QStringLiteral("Mb")});
}

int totalPages(bool panoramic, int pageCount, bool firstPageRight, bool cover)
{
    // The division drops an odd page. A panoramic album of 20 pages with its first page on the
    // right has 10 + 1 = 11 spreads, 12 with a cover. Without panoramic, the first page's side has
    // no effect.
    int total = panoramic ? pageCount / 2 + (firstPageRight ? 1 : 0) : pageCount;
    return cover ? total + 1 : total;
}

QVariantMap albumDictionary(const CAlbumManager& album)
{
    // Yes and no are stored as the integers 1 and 0, not as booleans.
    return {
        {QLatin1String(thumbctrl::kIsPanoramic), album.isPanaromic() ? 1 : 0},
        {QLatin1String(thumbctrl::kHasCoverPage), album.hasCoverPage() ? 1 : 0},
        {QLatin1String(thumbctrl::kTotalPages),
         totalPages(album.isPanaromic(), album.noOfPages(), album.isFirstPagePosInRight(),
                    album.hasCoverPage())},
        {QLatin1String(thumbctrl::kIsTemplate), 0},
        {QLatin1String(thumbctrl::kFirstPagePosition), album.isFirstPagePosInRight() ? 1 : 0},
    };
}

ProjectInformation projectInformation(const CAlbumManager& album, const QString& folder,
                                      const QString& name, const QString& size)
{
    using platform::Strings;
    const int unit = album.getAlbumUnit();
    const float dpi = float(album.getDPI());
    // Every length goes through this one conversion, so they all share the album's unit and DPI
    // and can be subtracted from each other below.
    const auto inUnit = [&](float pixels) { return convert_Units(0, unit, pixels, dpi, 0); };
    const float height = pixelRound(inUnit(album.coverPageHeight()));
    const float width = pixelRound(inUnit(album.coverPageWidth()));
    const float left = pixelRound(inUnit(float(album.coverPageLeftMargin())));
    const float top = pixelRound(inUnit(float(album.coverPageTopMargin())));
    // The spine skips the pixel rounding that the four lengths above get, since it is shown with
    // one decimal.
    const float spine = inUnit(album.spineWidth());
    ProjectInformation info;
    info.name = Strings::format(QStringLiteral("%@%@"), {name, albumExtension()});
    info.fileSize = size;
    info.path = folder;
    info.pages = Strings::format(QStringLiteral("%d"), {album.noOfPages()});
    info.photos = Strings::format(QStringLiteral("%d"), {album.getNoOfUniquePhotosUsedInAlbum()});
    info.dpi = Strings::format(QStringLiteral("%d"), {album.getDPI()});
    info.pageSize = album.getDescription();
    info.albumType = album.albumType();
    info.bindingWidth = Strings::format(QStringLiteral("%1.1f"),
                                        {double(inUnit(album.bindWidth()))});
    info.spineWidth = Strings::format(QStringLiteral("%1.1f"), {double(spine)});
    // The printable cover is what remains inside the margins, taken off on both sides; the width
    // loses the spine as well. With a width of 30, a left margin of 2 and a spine of 1.4, the
    // width is 30 - 4 - 1.4 = 24.6, shown as "25".
    info.coverPrintHeight = Strings::format(QStringLiteral("%1.0f"), {double(height - 2 * top)});
    info.coverPrintWidth = Strings::format(QStringLiteral("%1.0f"),
                                           {double(width - 2 * left - spine)});
    info.leftRight = Strings::format(QStringLiteral("%1.0f"), {double(left)});
    info.topBottom = Strings::format(QStringLiteral("%1.0f"), {double(top)});
    return info;
}

bool deleteProject(const QString& folder, const QString& name)
{
    // An empty folder would turn the paths below into ones at the file system's root, and an
    // unsuitable name would aim the recursive removal at the category folder or its parent.
    if (folder.isEmpty() || !isPlainName(name))
        return false;
    const QString pages = pageFolderPath(folder, name);
    const QFileInfo pagesInfo(pages);
    // exists() looks through a link and is false when the target is gone, so links are asked for
    // separately.
    if (pagesInfo.isSymLink() || pagesInfo.exists())
        removeEntry(pages);
    const QString albumFile = albumFilePath(folder, name);
    const QFileInfo albumInfo(albumFile);
    // A folder that merely carries the album's name is no album file.
    if (!albumInfo.isSymLink() && albumInfo.isDir())
        return false;
    // The result speaks for the album file alone. The dialog lists the folder again either way and
    // selects a neighbouring project only on true.
    return QFile::remove(albumFile);
}

} // namespace albumsetup::openalbum
