// The page thumbnail trailer after the page XML, the template preview and the hand-over of the
// new thumbnail to the storyboard or template list.
#include "pageview/document/QUBDocument.h"

#include "QUBArchiving/CAlbumManager.h"

#include "effects/AppServices.h"
#include "pageobjects/CCanvasData.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// The sum of the fields appendInfoHeader writes: nine of 4 bytes and two of 2 bytes. A field added
// there must change this too.
constexpr int kInfoHeaderBytes = 40;
// Dark grey of the fold line, one third white.
constexpr std::uint8_t kFoldGrey = 85;

// The page count of the storyboard and the fold rule.
int albumPageCount(const CAlbumManager& album)
{
    int count = album.noOfPages();
    // Two pages share a spread, and a first page on the right adds one. Ten pages give 5, or 6
    // when starting on the right; a cover makes that 7.
    if (album.isPanaromic())
        count = count / 2 + (album.isFirstPagePosInRight() ? 1 : 0);
    if (album.hasCoverPage())
        ++count;
    return count;
}

// The byte order is fixed, so the file is the same whatever machine writes it.
void appendLE32(QByteArray& bytes, std::uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void appendLE16(QByteArray& bytes, std::uint16_t value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

// A bitmap information header of 24 bits per pixel.
void appendInfoHeader(QByteArray& bytes, std::int32_t width, std::int32_t height,
                      std::uint32_t imageSize, std::int32_t resolution)
{
    // The order and width of these fields are the file format. The two 16-bit values are one plane
    // and 24 bits per pixel; the zero after them means uncompressed.
    appendLE32(bytes, kInfoHeaderBytes);
    appendLE32(bytes, std::uint32_t(width));
    appendLE32(bytes, std::uint32_t(height));
    appendLE16(bytes, 1);
    appendLE16(bytes, 24);
    appendLE32(bytes, 0);
    appendLE32(bytes, imageSize);
    appendLE32(bytes, std::uint32_t(resolution));
    appendLE32(bytes, std::uint32_t(resolution));
    appendLE32(bytes, 0);
    appendLE32(bytes, 0);
}

// The fold of a panoramic spread: a vertical line 2 units wide at the middle, in dark grey.
void drawFoldLine(QUBMacCMBitmap& thumbnail)
{
    const long width = thumbnail.pixelsWide();
    const long samples = thumbnail.samplesPerPixel();
    const long middle = width / 2;
    for (long y = 0; y < thumbnail.pixelsHigh(); ++y) {
        // Steps by bytesPerRow, as rows may be padded beyond their pixels.
        std::uint8_t* row = thumbnail.bitmapData() + y * thumbnail.bytesPerRow();
        // For a width of 100 these are columns 49 and 50; the bounds keep a very narrow picture
        // from being overrun. At most three samples are filled, so a fourth keeps its value.
        for (long x = std::max(0L, middle - 1); x < std::min(width, middle + 1); ++x)
            std::fill_n(row + x * samples, std::min(samples, 3L), kFoldGrey);
    }
}

} // namespace

// Returns a square 24-bit picture in blue-first order, or null if none can be made. On null,
// writePageFile still writes the page, without a trailer, while writeThumbImageInDocFile gives up.
// For a template it also writes a JPEG preview next to the page, even if the thumbnail itself is
// then rejected.
std::unique_ptr<QUBMacCMBitmap> QUBDocument::makePageThumbnail(const QString& path)
{
    const auto composer = DocumentServices::composer();
    if (!composer || !m_pCanvasData)
        return nullptr;
    const std::vector<CPaintObj*> objects = objectPointers();
    auto thumbnail = composer->createThumbnailImage(
        {double(kThumbnailSide), double(kThumbnailSide)}, objects, *m_pCanvasData, false, false);
    if (m_blTemplateFlag) {
        const platform::Size page = m_pCanvasData->getCanvasSize();
        const double longer = std::max(page.width, page.height);
        // Guards the division for a page without size. The longer side becomes
        // kTemplatePreviewSide and the other keeps the proportion, rounded down: a 2000 by 1000
        // page gives a preview half as high as wide.
        if (longer > 0.0) {
            const platform::Size size{std::floor(page.width * kTemplatePreviewSide / longer),
                                      std::floor(page.height * kTemplatePreviewSide / longer)};
            const auto preview = composer->createThumbnailImage(size, objects, *m_pCanvasData,
                                                                false, false);
            const QFileInfo info(path);
            // Only the last suffix is replaced: "a.b.x" becomes "a.b.jpg".
            const QString previewPath = info.path() + QLatin1Char('/') + info.completeBaseName()
                + QStringLiteral(".jpg");
            if (preview)
                preview->saveImageToFile(previewPath, QStringLiteral("image/jpeg"), 100, false);
        }
    }
    // The trailer writes kThumbnailSide as width and height and copies that many rows, so a
    // picture of another size must not get through.
    if (!thumbnail || thumbnail->pixelsWide() != kThumbnailSide
        || thumbnail->pixelsHigh() != kThumbnailSide)
        return nullptr;
    if (thumbnail->samplesPerPixel() == 4)
        thumbnail = QUBMacCMBitmap::convert32to24(thumbnail.get());
    if (!thumbnail || thumbnail->samplesPerPixel() != 3)
        return nullptr;

    CAlbumManager* album = QUBDocument::album();
    if (album && album->isPanaromic() && !m_blTemplateFlag) {
        const int index = album->getIndex(this);
        const int last = albumPageCount(*album) - 1;
        const bool right = album->isFirstPagePosInRight();
        bool excluded = false;
        // Pages that are not a spread get no fold line. Ten pages starting on the right with a
        // cover count 7, so indexes 0, 1 and 6 are left out; without a cover they count 6, and 0
        // and 5 are. Starting on the left, only the cover is.
        if (album->hasCoverPage())
            excluded = index == 0 || (right && (index == 1 || index == last));
        else
            excluded = right && (index == 0 || index == last);
        if (!excluded)
            drawFoldLine(*thumbnail);
    }
    // A 24-bit bitmap stores blue first, and thumbTrailer copies the bytes as they stand.
    // updatePageThumb receives this swapped picture too.
    QUBMacCMBitmap::swapRAndBComponents(thumbnail->bitmapData(), kThumbnailSide, kThumbnailSide,
                                        thumbnail->bytesPerRow(), false);
    return thumbnail;
}

// Lays out a header, the thumbnail pixels, a second header describing the full page without
// pixels, the trailer's offset and the closing tag. The offset must equal the number of bytes
// before the trailer, so callers pass the size before appending.
QByteArray QUBDocument::thumbTrailer(const QUBMacCMBitmap& thumbnail, platform::Size canvas,
                                     int resolution, std::uint64_t trailerStart)
{
    const long rowBytes = thumbnail.bytesPerRow();
    QByteArray bytes;
    bytes.reserve(int(2 * kInfoHeaderBytes + rowBytes * kThumbnailSide + 8 + 11));
    appendInfoHeader(bytes, kThumbnailSide, kThumbnailSide,
                     std::uint32_t(rowBytes * kThumbnailSide), 0);
    bytes.append(reinterpret_cast<const char*>(thumbnail.bitmapData()),
                 int(rowBytes * kThumbnailSide));
    const auto width = std::int32_t(canvas.width);
    const auto height = std::int32_t(canvas.height);
    // Rounds a row up to a multiple of 4 bytes: a width of 101 needs 303 bytes and gives 304.
    const std::uint32_t pageRow = std::uint32_t(width * 3 + 3) & ~3U;
    // A negative height counts as 0 here, as the unsigned product would otherwise wrap to a huge
    // size.
    appendInfoHeader(bytes, width, height, pageRow * std::uint32_t(std::max(height, 0)),
                     resolution);
    char offset[8];
    qToLittleEndian(std::uint64_t(trailerStart), offset);
    bytes.append(offset, 8);
    // The terminating zero is written as well.
    bytes.append(kTrailerTag, int(std::strlen(kTrailerTag)) + 1);
    return bytes;
}

QByteArray QUBDocument::thumbTrailer(const QUBMacCMBitmap& thumbnail,
                                     std::uint64_t trailerStart) const
{
    const platform::Size page = m_pCanvasData ? m_pCanvasData->getCanvasSize() : platform::Size{};
    return thumbTrailer(thumbnail, page, getDPI(), trailerStart);
}

bool QUBDocument::writeThumbImageInDocFile(const QString& path, int LoadSaveFlag)
{
    // Any value but 1 does nothing and reports success.
    if (LoadSaveFlag != 1)
        return true;
    auto thumbnail = makePageThumbnail(path);
    if (!thumbnail)
        return false;
    // Checked before the file is touched, so a full disk leaves the page as it was.
    if (isDiskFull()) {
        platform::Alert::error(QStringLiteral("Disk full while accesing %@"), {path}).run();
        return false;
    }
    QFile file(path);
    if (!platform::Fs::isRegularFile(path) || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    bytes += thumbTrailer(*thumbnail, std::uint64_t(bytes.size()));
    if (!platform::Fs::writeFileAtomically(path, bytes))
        return false;
    updatePageThumb(path, thumbnail.get());
    return true;
}

// Call it after the page file is written, since the modification time is read from disk. The
// bitmap stays the caller's and must outlive the call.
void QUBDocument::updatePageThumb(const QString& path, const QUBMacCMBitmap* thmBmp)
{
    const auto host = DocumentServices::host();
    if (!thmBmp || !host)
        return;
    IThumbListCtrl* list = templateMode() ? host->templateList() : host->albumPagesList();
    CAlbumManager* album = QUBDocument::album();
    const int index = album ? album->getIndex(this) : -1;
    pageview::PageThumbHandover handover;
    handover.entry.strPath = path;
    const platform::Size page = m_pCanvasData ? m_pCanvasData->getCanvasSize() : platform::Size{};
    handover.entry.nWidth = int(page.width);
    handover.entry.nHeight = int(page.height);
    if (album && list) {
        const int count = albumPageCount(*album);
        list->setAlbDict({
            {QStringLiteral("ISPANAROMIC"), album->isPanaromic()},
            {QStringLiteral("HASCOVERPAGE"), album->hasCoverPage()},
            {QStringLiteral("TOTALPAGES"), count},
            {QStringLiteral("ISTEMPLATE"), m_blTemplateFlag},
            {QStringLiteral("FIRSTPAGEPOSITION"), album->isFirstPagePosInRight()},
        });
        if (album->isPanaromic() && !m_blTemplateFlag) {
            const int last = count - 1;
            // The lone first and last pages, which the list shows beside an empty half.
            const int first = album->hasCoverPage() ? 1 : 0;
            // With ten pages starting on the right and a cover, indexes 1 and 6 are doubled, so a
            // width of 1000 is reported as 2000. The cover at 0 keeps its width.
            const bool doubled = album->isFirstPagePosInRight()
                && (index == first || index == last);
            if (doubled)
                handover.entry.nWidth *= 2;
        }
    }
    handover.entry.nBitCount = 24;
    // If the time cannot be read, the entry keeps its initial value and the handover still goes
    // ahead.
    if (const auto time = platform::Fs::modificationTime(path))
        handover.entry.dwModTime = std::uint32_t(time->toSecsSinceEpoch());
    handover.thumbnail = thmBmp;
    handover.list = list;
    handover.pageIndex = index;
    host->onUpdateprjCatalog(handover);
}
