// Turning and mirroring picture files.
#include "viewer/RotateFlip.h"

#include "viewer/FileOperations.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/ownformats/own_format.h"
#include "PictureLib/picture/CPicture.h"
#include "PictureLib/picture/PictureTypes.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace viewer {
namespace {

// Square blocks keep the quarter turns' column writes inside the cache.
constexpr long kBlock = 64;
// The quality of a turned picture whose file does not tell its own.
constexpr int kTurnQuality = 100;

bool quarter(Turn turn)
{
    return turn == Turn::Left || turn == Turn::Right;
}

// Where the pixel at memory column x, memory row y of a w x h source lands. Memory rows lie
// bottom row first, so memory (x, y) is the upright picture's column x, row h - 1 - y; the
// turns are those of the upright picture.
struct Remap {
    Turn turn;
    long w;
    long h;
    void to(long x, long y, long& dx, long& dy) const
    {
        switch (turn) {
        case Turn::FlipVertical:
            dx = x;
            dy = h - 1 - y;
            return;
        case Turn::FlipHorizontal:
            dx = w - 1 - x;
            dy = y;
            return;
        case Turn::Half:
            dx = w - 1 - x;
            dy = h - 1 - y;
            return;
        case Turn::Right:
            // Upright: column c, row r goes to column h-1-r, row c. In memory rows that is
            // column y, memory row (w - 1) - (w - 1 - x) = x counted from the bottom.
            dx = y;
            dy = w - 1 - x;
            return;
        case Turn::Left:
            dx = h - 1 - y;
            dy = x;
            return;
        }
    }
};

template <long N>
void remapPixels(const QUBMacCMBitmap& source, QUBMacCMBitmap& target, const Remap& remap)
{
    const std::uint8_t* src = source.bitmapData();
    std::uint8_t* dst = target.bitmapData();
    const long srcRow = source.bytesPerRow();
    const long dstRow = target.bytesPerRow();
    for (long by = 0; by < remap.h; by += kBlock) {
        const long yEnd = std::min(remap.h, by + kBlock);
        for (long bx = 0; bx < remap.w; bx += kBlock) {
            const long xEnd = std::min(remap.w, bx + kBlock);
            for (long y = by; y < yEnd; ++y) {
                const std::uint8_t* row = src + y * srcRow;
                for (long x = bx; x < xEnd; ++x) {
                    long dx = 0, dy = 0;
                    remap.to(x, y, dx, dy);
                    std::memcpy(dst + dy * dstRow + dx * N, row + x * N, N);
                }
            }
        }
    }
}

// Whether any pixel of a 4-sample bitmap is not opaque.
bool usesAlpha(const QUBMacCMBitmap& bitmap)
{
    if (bitmap.samplesPerPixel() != 4)
        return false;
    for (long y = 0; y < bitmap.pixelsHigh(); ++y) {
        const std::uint8_t* row = bitmap.bitmapData() + y * bitmap.bytesPerRow();
        for (long x = 0; x < bitmap.pixelsWide(); ++x)
            if (row[x * 4 + 3] != 255)
                return true;
    }
    return false;
}

// What the file's header says: its resolution (the toolkit's JPEG and TIFF loads carry none),
// its JPEG quality, its JRV body.
tagPictureHeader fileHeader(const QString& path)
{
    tagPictureHeader header;
    CPicture described(std::string(QFile::encodeName(path).constData()), header);
    return header;
}

} // namespace

Turn turnOfAngle(int angle)
{
    if (angle == 90)
        return Turn::Left;
    if (angle == -90)
        return Turn::Right;
    return Turn::Half;
}

QString outputFilter(const QString& extension)
{
    const QString ext = extension.toLower();
    const std::pair<const char*, const char*> table[] = {
        {"bmp", "image/bmp"}, {"gif", "image/gif"},  {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},
        {"png", "image/png"}, {"tif", "image/tiff"}, {"tiff", "image/tiff"}, {"tga", "image/targa"},
        {"dvf", "image/dvf"}, {"jrv", "image/jrv"},
    };
    for (const auto& [suffix, filter] : table)
        if (ext == QLatin1String(suffix))
            return QString::fromLatin1(filter);
    return {};
}

std::unique_ptr<QUBMacCMBitmap> turnedBitmap(const QUBMacCMBitmap& source, Turn turn)
{
    if (source.isNull())
        return nullptr;
    const long w = source.pixelsWide();
    const long h = source.pixelsHigh();
    const long samples = source.samplesPerPixel();
    const long outW = quarter(turn) ? h : w;
    const long outH = quarter(turn) ? w : h;
    auto target = QUBMacCMBitmap::initWithBitmapDataPlanes(
        nullptr, outW, outH, 8, samples, source.hasAlpha(), source.colorSpaceName(), outW * samples,
        samples * 8);
    if (!target)
        return nullptr;
    target->setBitmapFormat(source.bitmapFormat());
    target->setXDpi(quarter(turn) ? source.getYDpi() : source.getXDpi());
    target->setYDpi(quarter(turn) ? source.getXDpi() : source.getYDpi());
    const Remap remap{turn, w, h};
    switch (samples) {
    case 1: remapPixels<1>(source, *target, remap); break;
    case 3: remapPixels<3>(source, *target, remap); break;
    default: remapPixels<4>(source, *target, remap); break;
    }
    return target;
}

TurnResult turnPictureFile(const QString& path, Turn turn)
{
    if (!QFileInfo(path).isFile() || !isWritableByUser(path))
        return TurnResult::NotWritable;
    const QString filter = outputFilter(QFileInfo(path).suffix());
    if (filter.isEmpty())
        return TurnResult::Unreadable;
    const bool jrv = filter == QLatin1String("image/jrv");
    const tagPictureHeader header = fileHeader(path);
    // The file is written again as compressed as it was: a JPEG at the quality its tables tell,
    // a JRV with the body it had (rows, or a JPEG stream at its quality).
    int quality = header.quality > 0 ? header.quality : kTurnQuality;
    CCustomFileStructure sections;
    if (jrv) {
        CPicture page(QFile::encodeName(path).constData(), kJrvPassword, 1, false, true);
        sections = page.GetCustomFileStructure();
        if (header.nSaveOption == picturelib::ownformat::kSaveJpeg && page.info.nQuality > 0)
            quality = page.info.nQuality;
    }
    auto source = QUBMacCMBitmap::fromFile(path, kJrvPassword);
    if (!source || source->isNull())
        return TurnResult::Unreadable;
    const long xDpi = source->getXDpi() > 0 ? source->getXDpi() : header.xDPI;
    const long yDpi = source->getYDpi() > 0 ? source->getYDpi() : header.yDPI;
    source->setXDpi(xDpi);
    source->setYDpi(yDpi);
    // An opaque picture is written without alpha, as before; one with alpha keeps it.
    if (source->samplesPerPixel() == 4 && !usesAlpha(*source)) {
        auto opaque = QUBMacCMBitmap::convert32to24WithOffset(source.get());
        if (!opaque)
            return TurnResult::Unreadable;
        opaque->setXDpi(xDpi);
        opaque->setYDpi(yDpi);
        source = std::move(opaque);
    }
    auto turned = turnedBitmap(*source, turn);
    if (!turned)
        return TurnResult::WriteFailed;
    QUBMacCMBitmap::OwnFormatSave own;
    own.password = kJrvPassword;
    // A JPEG body holds no alpha: a picture that uses alpha keeps the row body.
    if (jrv && header.nSaveOption == picturelib::ownformat::kSaveJpeg
        && turned->samplesPerPixel() != 4)
        own.encodeOption = picturelib::ownformat::kSaveJpeg;
    if (jrv)
        turned->setCustomFileStructure(&sections);
    return turned->saveImageToFile(path, filter, quality, false, own) ? TurnResult::Written
                                                                      : TurnResult::WriteFailed;
}

} // namespace viewer
