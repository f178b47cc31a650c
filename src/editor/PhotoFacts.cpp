#include "editor/PhotoFacts.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"

#include <QFile>

#include <string>

namespace editor {

PhotoFacts photoFacts(const QString& path, const PhotoFacts& document)
{
    const unsigned format = QUBMacCMBitmap::getImageFormat(path, false);
    if (format != PICTURE_FORMAT_JPG && format != PICTURE_FORMAT_TIF)
        return document;
    // The header alone: the decoded picture is widened to four samples and knows no unit.
    tagPictureHeader header;
    const CPicture described(std::string(QFile::encodeName(path).constData()), header);
    if (header.biWidth <= 0 || header.biBitCount == 0)
        return document;
    return {int(header.biBitCount), int(header.xDPI)};
}

} // namespace editor
