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

// The 100 x 100 record picture of a decoded picture (kept in `record`) and its bitmap shaped for
// a W x H cell (upright); null when the picture cannot be reduced to 24 bits.
QImage shapedThumb(std::unique_ptr<CPicture> picture, const _tag_FILESLIST& item, int W, int H,
                   const QVariantMap& albumDict, int pageIndex, std::unique_ptr<CPicture>* record)
{
    const tagRGBQUAD white{255, 255, 255, 0};
    // Transparent parts show the thumbnail's white canvas: their own colour (black, mostly) is
    // no part of what the picture shows, and the record keeps no alpha.
    picture->info.nBkgndColor = white;
    picture->AlphaStrip();
    if (!picture->Thumbnail(cachefile::kThumbSide, cachefile::kThumbSide, white))
        return {};
    if (picture->head.biBitCount < 24)
        picture->IncreaseBpp(24);
    if (picture->head.biBitCount != 24)
        return {};
    *record = std::move(picture);

    CPicture copy(**record, true, true, true);
    const QImage square = squareOf(copy, W, H);
    if (square.isNull())
        return {};
    return upright(
        CreatePhotoFromPictureThumb(square, item.nWidth, item.nHeight, W, H, albumDict, pageIndex));
}

} // namespace

MadeThumb::MadeThumb() = default;
MadeThumb::~MadeThumb() = default;
MadeThumb::MadeThumb(MadeThumb&&) noexcept = default;
MadeThumb& MadeThumb::operator=(MadeThumb&&) noexcept = default;

MadeThumb ThumbCache::MakeThumbFile(const QString& path, _tag_FILESLIST item, int W, int H,
                                    const QVariantMap& albumDict, int pageIndex)
{
    MadeThumb made;
    const std::uint32_t format = GetImageType(FindExtensionThm(path));
    auto picture = std::make_unique<CPicture>(QFile::encodeName(path).constData(), format, true,
                                              false);
    if (picture->GetBits(0)) {
        item.nFormat = picture->info.dwType;
        recordWidth(item, picture->info.dwImageWidth, albumDict, pageIndex);
        item.nHeight = int(picture->info.dwImageHeight);
        item.nBitCount = picture->info.wImageBpp;
        made.shaped = shapedThumb(std::move(picture), item, W, H, albumDict, pageIndex,
                                  &made.record);
    }
    made.item = std::move(item);
    return made;
}

QImage ThumbCache::KeepMadeThumb(MadeThumb made, _tag_FILESLIST& item)
{
    const std::lock_guard lock(m_lock);
    item = std::move(made.item);
    m_pImage = std::move(made.record);
    return std::move(made.shaped);
}

QImage ThumbCache::MakeThumb(const QString& name, _tag_FILESLIST& item, int W, int H, int,
                             const QVariantMap& albumDict, int pageIndex)
{
    const std::lock_guard lock(m_lock);
    m_pImage.reset();
    return KeepMadeThumb(MakeThumbFile(PathCombine(m_Path, name), item, W, H, albumDict, pageIndex),
                         item);
}

} // namespace thumbctrl
