// Descriptions of cached items: the tool-tip text, file sizes, format codes and keys.
#include "thumbctrl/ThumbCache.h"

#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"
#include "platform/Strings.h"
#include "thumbctrl/ThumbFiles.h"

namespace thumbctrl {

// Each unit covers a factor of 1024 and the limits are exclusive: 1023 gives "1023 Bytes", 1536
// gives "1.50 KB". MB is the largest unit, so 5 GiB reads "5120.00 MB".
QString FormatFileSize(std::uint64_t size)
{
    if (size < 1024)
        return QString::asprintf("%llu Bytes", static_cast<unsigned long long>(size));
    if (size < 1048576)
        return QString::asprintf("%.02f KB", double(size) / 1024.0);
    return QString::asprintf("%.02f MB", double(size) / 1048576.0);
}

// Undoes the joining done by keyOf. The cut is at the first bar, so "A|B|C" gives "A" and "B|C".
// Without a bar both outputs stay untouched; either pointer may be null.
bool ThumbCache::GetKeyValues(const QByteArray& key, QString* keyCategory, QString* name)
{
    const qsizetype bar = key.indexOf('|');
    if (bar < 0)
        return false;
    if (keyCategory)
        *keyCategory = QString::fromUtf8(key.left(bar));
    if (name)
        *name = QString::fromUtf8(key.mid(bar + 1));
    return true;
}

std::uint32_t ThumbCache::GetImageType(const QString& extension)
{
    if (extension.isEmpty())
        return 0;
    // The view points into a temporary string, which lives until the call has returned.
    return CPicture::FindType(std::string_view(extension.toUtf8().toStdString()));
}

QString ThumbCache::GetImgDescFromType(std::uint32_t code)
{
    const tagPictureFormatDesc* desc = PictureFormatDesc(code);
    // An unknown code borrows the description of code 0, which lets FillDesc recognise both cases
    // with one comparison.
    if (!desc)
        desc = PictureFormatDesc(0);
    return QString::fromUtf8(desc ? desc->description : "");
}

// Builds the text from the item's fields, so format, sizes and bit count must be set before the
// call.
void ThumbCache::FillDesc(_tag_FILESLIST& item)
{
    using platform::Strings;
    QString type = GetImgDescFromType(item.nFormat);
    // No format description of its own: the extension stands in, as "XYZ File " for a path ending
    // in ".xyz".
    if (type == GetImgDescFromType(0))
        type = FindExtensionThm(item.strPath).toUpper() + QStringLiteral(" File ");
    const QString text = Strings::format(QStringLiteral(" %@%@\r\n %@%s\r\n %@%d px\r\n %@%d px"),
                                         {Strings::localized(QStringLiteral("TYPE")), type,
                                          Strings::localized(QStringLiteral("SIZE")),
                                          FormatFileSize(item.dwFileSize),
                                          Strings::localized(QStringLiteral("WIDTH")), item.nWidth,
                                          Strings::localized(QStringLiteral("HEIGHT")),
                                          item.nHeight})
        + Strings::format(QStringLiteral("\r %@%d "),
                          {Strings::localized(QStringLiteral("BITRATE")), item.nBitCount});
    if (!text.isEmpty())
        item.strDesc = text;
}

} // namespace thumbctrl
