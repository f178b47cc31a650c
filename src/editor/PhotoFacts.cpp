#include "editor/PhotoFacts.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/codecs/PictureResolution.h"
#include "PictureLib/picture/CPicture.h"

#include <QFile>

#include <optional>
#include <string>

namespace editor {

namespace {

// The header of a JPEG or TIFF photo alone: their decoded pictures are widened to four samples
// and know no resolution. Nothing for other formats and for a header that cannot be read.
std::optional<tagPictureHeader> storedHeader(const QString& path)
{
    const unsigned format = QUBMacCMBitmap::getImageFormat(path, false);
    if (format != PICTURE_FORMAT_JPG && format != PICTURE_FORMAT_TIF)
        return std::nullopt;
    tagPictureHeader header;
    const CPicture described(std::string(QFile::encodeName(path).constData()), header);
    if (header.biWidth <= 0 || header.biBitCount == 0)
        return std::nullopt;
    return header;
}

} // namespace

PhotoFacts photoFacts(const QString& path, const PhotoFacts& document)
{
    const std::optional<tagPictureHeader> header = storedHeader(path);
    if (!header)
        return document;
    return {int(header->biBitCount), int(header->xDPI)};
}

std::pair<int, int> photoResolution(const QString& path, const QUBMacCMBitmap& decoded)
{
    if (const auto stored = picturelib::storedResolution(
            std::string(QFile::encodeName(path).constData())))
        return {int(stored->x), int(stored->y)};
    return {int(decoded.getXDpi()), int(decoded.getYDpi())};
}

} // namespace editor
