// Making a picture's thumbnail: decode (reduced where the codec can), the 100 x 100 record
// picture, and the shaped bitmap for a cell.
#include "thumbctrl/ThumbCache.h"

#include "PictureLib/picture/CPicture.h"
#include "thumbctrl/ThumbCacheIndex.h"
#include "thumbctrl/ThumbFiles.h"
#include "thumbctrl/ThumbPictures.h"
#include "thumbctrl/ThumbRep.h"

#include <QFile>

namespace thumbctrl {
namespace {

// The picture's width as the item records it: doubled for a spread page; left as it was with a
// cover for an index outside the album; 100 when it would be 0.
void recordWidth(_tag_FILESLIST& item, std::uint32_t width, const QVariantMap& albumDict,
                 int pageIndex)
{
    const int total = albumDict.value(QStringLiteral("TOTALPAGES")).toInt();
    const bool outside = !albumDict.isEmpty()
        && albumDict.value(QStringLiteral("HASCOVERPAGE")).toBool()
        && (pageIndex < 0 || pageIndex >= total);
    if (!outside) {
        const bool spread = spreadSideOf(albumDict, pageIndex) != SpreadSide::None;
        item.nWidth = int(spread ? 2 * std::min<std::uint32_t>(width, 0x3FFFFFFF) : width);
    }
    if (item.nWidth == 0)
        item.nWidth = 100;
}

} // namespace

QImage ThumbCache::MakeThumb(const QString& name, _tag_FILESLIST& item, int W, int H, int,
                             const QVariantMap& albumDict, int pageIndex)
{
    const std::lock_guard lock(m_lock);
    const QString path = PathCombine(m_Path, name);
    const std::uint32_t format = GetImageType(FindExtensionThm(path));
    m_pImage.reset();
    auto picture = std::make_unique<CPicture>(QFile::encodeName(path).constData(), format, true,
                                              false);
    if (!picture->GetBits(0))
        return {};
    item.nFormat = picture->info.dwType;
    recordWidth(item, picture->info.dwImageWidth, albumDict, pageIndex);
    item.nHeight = int(picture->info.dwImageHeight);
    item.nBitCount = picture->info.wImageBpp;

    const tagRGBQUAD white{255, 255, 255, 0};
    if (!picture->Thumbnail(cachefile::kThumbSide, cachefile::kThumbSide, white))
        return {};
    if (picture->head.biBitCount < 24)
        picture->IncreaseBpp(24);
    if (picture->head.biBitCount != 24)
        return {};
    m_pImage = std::move(picture);

    CPicture copy(*m_pImage, true, true, true);
    const QImage square = squareOf(copy, W, H);
    if (square.isNull())
        return {};
    return upright(
        CreatePhotoFromPictureThumb(square, item.nWidth, item.nHeight, W, H, albumDict, pageIndex));
}

} // namespace thumbctrl
