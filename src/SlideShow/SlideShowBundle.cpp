// Writes the slide-show bundle and its thumbnail file.
#include "SlideShow/SlideShowBundle.h"

#include "pageview/document/QUBDocument.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Fs.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <sys/stat.h>

namespace slideshow {

namespace {

// Side of the square thumbnail in pixels.
constexpr int kSide = 100;

// The mode a new folder gets: 0777 masked by the process's umask, read from the kernel's status
// file (umask(2) would have to change it, racing with other threads that create files).
mode_t defaultFolderMode()
{
    // Used when the status file cannot be read or has no such line; it gives folders the mode
    // 0755.
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            // The value is octal text: "0022" is parsed to 022, and 0777 without those bits is
            // 0755.
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value & 0777);
            }
        }
    }
    return 0777 & ~mask;
}

} // namespace

// Stretches the picture to the square without keeping its proportions. Null when the bitmap cannot
// be made.
std::unique_ptr<QUBMacCMBitmap> thumbnailBitmap(const QImage& picture)
{
    const QImage rgb = picture.scaled(kSide, kSide).convertToFormat(QImage::Format_RGB888);
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, kSide, kSide, 8, 3, false,
                                                       kSide * 3, 24);
    if (!bitmap)
        return nullptr;
    // Copied row by row, 300 bytes each, because the two images may pad their rows differently.
    for (int y = 0; y < kSide; ++y)
        std::memcpy(bitmap->bitmapData() + y * bitmap->bytesPerRow(), rgb.constScanLine(y),
                    std::size_t(kSide * 3));
    return bitmap;
}

// The magenta square stays as the thumbnail when the path is empty or the picture cannot be read,
// and it shows through transparent parts of a picture.
std::unique_ptr<QUBMacCMBitmap> firstPageThumbnail(const QString& path)
{
    QImage square(kSide, kSide, QImage::Format_RGBA8888);
    square.fill(QColor(255, 0, 255));
    if (!path.isEmpty()) {
        if (const auto picture = QUBMacCMBitmap::fromFile(path, false)) {
            QPainter painter(&square);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The image library keeps a picture's bottom row first in memory.
            painter.drawImage(QRect(0, 0, kSide, kSide),
                              picture->imageView().mirrored(false, true));
        }
    }
    return thumbnailBitmap(square);
}

// Expects a thumbnail as thumbnailBitmap() makes it: kSide pixels square, 8-bit RGB. Returns
// nothing when the samples are not three per pixel, which writeSlideShowBundle() takes as a failed
// thumbnail.
QByteArray thumbFileBytes(const QUBMacCMBitmap& thumbnail, platform::Size canvas)
{
    auto swapped = QUBMacCMBitmap::createBitmapImageRep(
        thumbnail.bitmapData(), thumbnail.pixelsWide(), thumbnail.pixelsHigh(), 8, 3, false,
        thumbnail.bytesPerRow(), 24);
    if (!swapped || thumbnail.samplesPerPixel() != 3)
        return {};
    QUBMacCMBitmap::swapRAndBComponents(swapped->bitmapData(), std::size_t(kSide),
                                        std::size_t(kSide), swapped->bytesPerRow(), false);
    return QUBDocument::thumbTrailer(*swapped, canvas, int(thumbnail.getXDpi()), 0);
}

// Files already at the destination are kept, not overwritten. The first failure ends the copy and
// leaves behind what was copied so far.
bool copyFolder(const QString& source, const QString& destination)
{
    if (!QDir().mkpath(destination))
        return false;
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString target = destination + QLatin1Char('/') + entry.fileName();
        // Tested before isDir(), which follows links: a link to a parent folder would otherwise
        // make the recursion endless.
        if (entry.isSymLink())
            continue;
        if (entry.isDir() ? !copyFolder(entry.filePath(), target)
                          : !(QFileInfo::exists(target) || QFile::copy(entry.filePath(), target)))
            return false;
    }
    return true;
}

// A bundle folder that exists is kept with its player, and only the archive and thumbnail in it
// are replaced. The steps run in order and stop at the first failure, whose reason goes into the
// result.
BundleResult writeSlideShowBundle(const BundleRequest& request)
{
    BundleResult result;
    const QFileInfo player(request.playerPath);
    if (!player.isDir() || player.isSymLink()) {
        result.error = QStringLiteral("the slide-show player is missing: ") + request.playerPath;
        return result;
    }
    if (!QFileInfo(request.bundlePath).isDir()
        && !copyFolder(request.playerPath, request.bundlePath)) {
        result.error = QStringLiteral("the player cannot be copied to ") + request.bundlePath;
        return result;
    }
    const QString contents = request.bundlePath + QStringLiteral("/Contents");
    const QString resources = contents + QStringLiteral("/Resources");
    if (!QDir().mkpath(resources)) {
        result.error = QStringLiteral("the resource folder cannot be made");
        return result;
    }
    // Only the bundle's outer folders get this mode, not the player's other ones; a failing chmod
    // does not stop the writing.
    const mode_t mode = defaultFolderMode();
    for (const QString& folder : {request.bundlePath, contents, resources})
        ::chmod(QFile::encodeName(folder).constData(), mode);

    // Written to a temporary file that replaces the old archive only on commit, so a failed write
    // leaves the previous archive in place.
    QSaveFile archive(resources + QStringLiteral("/SS_Resource.pss"));
    if (!archive.open(QIODevice::WriteOnly) || !request.archive.write(archive)
        || !archive.commit()) {
        result.error = QStringLiteral("the slide-show archive cannot be written");
        return result;
    }
    // Set before the thumbnail is tried: a result can thus carry an error and still have a
    // complete archive. Without a thumbnail in the request, the work ends here with success.
    result.archiveWritten = true;
    if (!request.thumbnail)
        return result;
    const QByteArray thumb = thumbFileBytes(*request.thumbnail, request.canvas);
    result.thumbWritten = !thumb.isEmpty()
        && platform::Fs::writeFileAtomically(resources + QStringLiteral("/SS_Thumb.pss"), thumb);
    if (!result.thumbWritten)
        result.error = QStringLiteral("the slide-show thumbnail cannot be written");
    return result;
}

} // namespace slideshow
