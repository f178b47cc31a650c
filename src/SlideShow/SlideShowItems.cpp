// The slide-show library's items on the disk.
#include "SlideShow/SlideShowItems.h"

#include "SlideShow/MovieMetadata.h"

#include "platform/Fs.h"
#include "platform/movie/MoviePoster.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace slideshow {

namespace {

const char* const kThumbInBundle = "/Contents/Resources/SS_Thumb.pss";
const char* const kArchiveInBundle = "/Contents/Resources/SS_Resource.pss";

constexpr int kThumbSide = 100;
constexpr int kThumbHeaderBytes = 40;
// The trailer behind the rows: the page header, the offset and the tag.
constexpr int kThumbTrailerBytes = 40 + 8 + 11;
// Header, 100 rows of at most 4 bytes a pixel plus padding, trailer: a small file.
constexpr qint64 kMaxThumbFileBytes = kThumbHeaderBytes + kThumbSide * (kThumbSide * 4 + 4)
    + kThumbTrailerBytes;
// The largest archive read: the page pictures and the sound of a show.
constexpr qint64 kMaxArchiveBytes = qint64(512) << 20;

} // namespace

// Goes by the text of the path alone and never looks at the disk. "/a/Trip.app" gives the item
// path "/a/Trip.app/Contents/Resources/SS_Thumb.pss" and the slide show "/a/Trip.app". The suffix
// test is case-sensitive, so "Trip.MOV" gives nothing.
std::optional<SlideShowItem> itemForPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.suffix() == QLatin1String("mov"))
        return SlideShowItem{SlideShowItem::Kind::Movie, path, path};
    if (info.suffix() == QLatin1String("app"))
        return SlideShowItem{SlideShowItem::Kind::Bundle, path + QLatin1String(kThumbInBundle),
                             path};
    // A thumbnail path has the suffix "pss" and so passes both tests above. Cutting the fixed tail
    // off its end leaves the bundle folder, which makes the result equal to the one for the bundle
    // path itself.
    if (path.endsWith(QLatin1String(kThumbInBundle))) {
        const QString bundle = path.left(path.size() - int(qstrlen(kThumbInBundle)));
        return SlideShowItem{SlideShowItem::Kind::Bundle, path, bundle};
    }
    return std::nullopt;
}

std::vector<SlideShowItem> listSlideShows(const QString& folder)
{
    std::vector<SlideShowItem> items;
    const QFileInfo where(folder);
    if (!where.isDir())
        return items;
    // Hidden entries are listed as well, and NoSort leaves the order to the file system, so
    // callers must not expect names in order.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        // Pipes and devices are no shows: a reader of one would wait or never end.
        if (entry.suffix() == QLatin1String("app")) {
            const QFileInfo thumb(entry.filePath() + QLatin1String(kThumbInBundle));
            // The suffix was tested just above, so itemForPath returns an item here and may be
            // dereferenced unchecked.
            if (entry.isDir() && thumb.isFile())
                items.push_back(*itemForPath(entry.filePath()));
        } else if (entry.suffix() == QLatin1String("mov") && entry.isFile()) {
            items.push_back(*itemForPath(entry.filePath()));
        }
    }
    return items;
}

std::optional<QByteArray> readBundleArchive(const QString& bundlePath)
{
    QByteArray bytes;
    if (platform::Fs::readRegularFile(bundlePath + QLatin1String(kArchiveInBundle),
                                      kMaxArchiveBytes, bytes)
        != platform::ReadStatus::Ok)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> readItemArchive(const SlideShowItem& item)
{
    if (item.kind == SlideShowItem::Kind::Movie)
        return readWtraArchive(item.slideShowPath);
    return readBundleArchive(item.slideShowPath);
}

// A movie that is missing or no regular file counts as 0, and so does a missing bundle, because
// the iterator then finds nothing.
std::uint64_t slideShowBytes(const SlideShowItem& item)
{
    const QFileInfo info(item.slideShowPath);
    if (item.kind == SlideShowItem::Kind::Movie)
        return info.isFile() ? std::uint64_t(info.size()) : 0;
    std::uint64_t total = 0;
    QDirIterator files(item.slideShowPath, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file = files.nextFileInfo();
        // QFileInfo::size follows a link, so without this test a link would add the size of a file
        // that may lie outside the bundle.
        if (!file.isSymLink())
            total += std::uint64_t(file.size());
    }
    return total;
}

QString megabytesText(std::uint64_t bytes)
{
    // A megabyte is 1024 x 1024 bytes here: 1572864 bytes give "1.50 MB".
    return QString::asprintf("%1.2f %s", double(bytes) / 1048576.0, "MB");
}

QImage readThumbFile(const QString& path)
{
    QByteArray bytes;
    // The size limit bounds what is read, and the lower bound of 40 bytes keeps the fixed header
    // offsets below inside the buffer.
    if (platform::Fs::readRegularFile(path, kMaxThumbFileBytes, bytes) != platform::ReadStatus::Ok
        || bytes.size() < kThumbHeaderBytes)
        return {};
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    const std::uint32_t header = qFromLittleEndian<std::uint32_t>(raw);
    const std::int32_t width = qFromLittleEndian<std::int32_t>(raw + 4);
    const std::int32_t height = qFromLittleEndian<std::int32_t>(raw + 8);
    const std::uint16_t depth = qFromLittleEndian<std::uint16_t>(raw + 14);
    const std::uint32_t imageBytes = qFromLittleEndian<std::uint32_t>(raw + 20);
    // Only 24-bit pictures of exactly 100 x 100 pass. The image size must divide by 100 so that
    // all rows have the same whole number of bytes.
    if (header != kThumbHeaderBytes || width != kThumbSide || height != kThumbSide || depth != 24
        || imageBytes % kThumbSide != 0)
        return {};
    // The row length comes from the stored image size, so padded rows are accepted: 30000 bytes
    // give 300 a row, without padding, and 404 is the most allowed. The upper bound is tested
    // before the sum, which keeps the 32-bit addition from wrapping: it reaches at most 40 + 40400
    // = 40440.
    const std::uint32_t rowBytes = imageBytes / kThumbSide;
    if (rowBytes < kThumbSide * 3 || rowBytes > kThumbSide * 4 + 4
        || qsizetype(kThumbHeaderBytes + imageBytes) > bytes.size())
        return {};
    QImage picture(kThumbSide, kThumbSide, QImage::Format_RGB888);
    for (int y = 0; y < kThumbSide; ++y) {
        // The step is the file's row length, not 300, so padding at a row's end is skipped. Rows
        // are taken in file order, the first one on top.
        const uchar* row = raw + kThumbHeaderBytes + std::size_t(y) * rowBytes;
        uchar* out = picture.scanLine(y);
        for (int x = 0; x < kThumbSide; ++x) {
            // The file holds blue, green, red and Format_RGB888 wants red, green, blue, so the
            // outer two bytes change places.
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
    }
    return picture;
}

QImage itemPicture(const SlideShowItem& item)
{
    // A bundle's picture comes from itemPath, the thumbnail file, and not from the bundle folder;
    // for a movie both paths are the same.
    if (item.kind == SlideShowItem::Kind::Bundle)
        return readThumbFile(item.itemPath);
    return platform::MoviePoster::firstFrame(item.slideShowPath);
}

bool removeSlideShow(const SlideShowItem& item)
{
    const QFileInfo info(item.slideShowPath);
    // The link test comes first because a recursive removal through a link would empty the folder
    // it points to; QFile::remove takes away only the link. A missing movie gives false, while a
    // bundle folder that is already gone counts as removed.
    if (info.isSymLink() || item.kind == SlideShowItem::Kind::Movie)
        return QFile::remove(item.slideShowPath);
    // QDir::removeRecursively removes links inside as links and never enters them.
    return QDir(item.slideShowPath).removeRecursively();
}

} // namespace slideshow
