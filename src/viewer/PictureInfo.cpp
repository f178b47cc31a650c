// Texts and arithmetic of the viewer's picture information.
#include "viewer/PictureInfo.h"

#include "PictureLib/picture/PictureTypes.h"
#include "platform/Strings.h"

#include <QDirIterator>
#include <QFileInfo>

#include <cmath>

namespace viewer {
namespace {

// Turns picture and file figures into the short texts and scales that the viewer shows, and
// reorders pixel bytes for the preview. The functions share no state: each works from its
// arguments, apart from the folder total, which reads the disk, and the byte swap, which changes
// the caller's buffer in place. The texts open with ": " so that they can follow a label.
QString unitText(double value, const char* unitKey)
{
    return QStringLiteral(": %1 %2")
        .arg(value, 0, 'f', 2)
        .arg(platform::Strings::localized(unitKey));
}

constexpr float kZoomStep = 1.25f;

} // namespace

int getImageType(const QString& extension)
{
    // An entry's position is the code returned, so entries can't be moved or removed: "tif" stands
    // at 5 and gives 5.
    static const char* const kCodes[] = {"",    "bmp", "gif", "jpg", "png", "tif",
                                         "tga", "dvf", "",    "quc", "jrv"};
    const QString lower = extension.toLower();
    for (int code = 1; code < int(std::size(kCodes)); ++code) {
        if (*kCodes[code] && lower == QLatin1String(kCodes[code]))
            return code;
    }
    return 0;
}

QString fileSizeText(double bytes)
{
    const double kb = bytes / 1024.0;
    // Exactly 1024 KB still shows as KB; 1572864 bytes are 1536 KB and show as 1.50 MB.
    return kb > 1024.0 ? unitText(kb / 1024.0, "MB") : unitText(kb, "KB");
}

QString totalSizeText(double bytes)
{
    const double kb = bytes / 1024.0;
    if (kb <= 1024.0)
        return unitText(kb, "KB");
    const double mb = kb / 1024.0;
    return mb <= 1024.0 ? unitText(mb, "MB") : unitText(mb / 1024.0, "GB");
}

QString dimensionText(int unitIndex, int width, int height, int dpi)
{
    const int w = std::max(width, 0);
    const int h = std::max(height, 0);
    if (unitIndex == int(DimensionUnit::Pixels))
        return QStringLiteral(": %1 x %2").arg(w).arg(h);
    float factor = 0;
    switch (unitIndex) {
    case int(DimensionUnit::Inches): factor = 1.0f; break;
    case int(DimensionUnit::Centimetres): factor = 2.54f; break;
    case int(DimensionUnit::Millimetres): factor = 25.4f; break;
    default: return QString();
    }
    // The floor of 72 also keeps the division from meeting zero: 144 pixels with dpi 0 come out as
    // 2.00 inches.
    const float d = float(shownResolution(dpi));
    return QStringLiteral(": %1 x %2")
        .arg(double(float(w) / d * factor), 0, 'f', 2)
        .arg(double(float(h) / d * factor), 0, 'f', 2);
}

int shownResolution(int dpi)
{
    return std::max(dpi, 72);
}

QString colourModeText(int bitsPerPixel, int formatCode)
{
    if (bitsPerPixel == 24)
        return QStringLiteral(": RGB");
    if (bitsPerPixel == 32) {
        // A JPEG has no alpha: its four channels are ink.
        return formatCode == PICTURE_FORMAT_JPG ? QStringLiteral(": CMYK")
                                                : QStringLiteral(": RGBA");
    }
    return QStringLiteral(": ");
}

float zoomLarger(float scale)
{
    // The limit is tested on the scale before the step, not on the result.
    return scale * 100.0f < 1600.0f ? scale * kZoomStep : scale;
}

float zoomSmaller(float scale)
{
    return scale * 100.0f > 10.0f ? scale / kZoomStep : scale;
}

float fitScale(double w, double h, double cw, double ch)
{
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0)
        return 1.0f;
    // A picture of 100 x 200 in a view of 300 x 300 is relatively taller: floor(300 * 100 / 200) -
    // 10 = 140 points of width, scale 1.4. One of 200 x 100 takes the full 300, scale 1.5. The
    // lower bound of 1 below keeps the scale positive in very low views.
    const double used = h / w > ch / cw ? std::floor(ch * w / h) - 10.0 : cw;
    return float(std::max(used, 1.0) / w);
}

double sizeOfFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    if (!info.isDir())
        return double(info.size());
    // A folder counts its own size attribute and that of everything below it.
    double total = double(info.size());
    // Without FollowSymlinks the walk doesn't enter linked folders, so a link back to a parent
    // can't make it run in circles.
    QDirIterator entries(path,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        total += double(entries.nextFileInfo().size());
    }
    return total;
}

void swapRAndBComponentsWithPreMultiplication(std::uint8_t* pixels, int width, int height,
                                              int rowBytes, bool hasAlpha)
{
    if (!pixels || width <= 0 || height <= 0 || rowBytes <= 0)
        return;
    const int pixelBytes = hasAlpha ? 4 : 3;
    // Cuts the row to whole pixels that lie inside it: with 3 bytes a pixel, width 3 and 8 row
    // bytes, min(8, 9) = 8 becomes 6, so two pixels are changed and the rest stays.
    const int used = std::min(rowBytes, width * pixelBytes) / pixelBytes * pixelBytes;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels + std::size_t(y) * std::size_t(rowBytes);
        for (int x = 0; x < used; x += pixelBytes) {
            std::uint8_t* p = row + x;
            if (!hasAlpha) {
                std::swap(p[0], p[2]);
                continue;
            }
            const double a = p[3];
            // Kept because p[0] is overwritten before p[2] needs it: (200, 100, 50, 128) becomes
            // (25, 50, 100, 128).
            const std::uint8_t b0 = p[0];
            p[0] = std::uint8_t(p[2] * a / 255.0);
            p[1] = std::uint8_t(p[1] * a / 255.0);
            p[2] = std::uint8_t(b0 * a / 255.0);
        }
    }
}

} // namespace viewer
