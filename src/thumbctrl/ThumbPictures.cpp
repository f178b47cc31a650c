// Cut-outs of square thumbnails and album spread pages.
#include "thumbctrl/ThumbPictures.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace thumbctrl {
namespace {

// The toolkit's grey (50 % white).
constexpr QRgb kSpreadGrey = qRgb(128, 128, 128);
// Larger requests are refused: a cell never asks for more.
constexpr int kMaxRequestSide = 4096;

// Scale that fits w0 x h0 into W x H when it is larger, in single precision.
float fitScale(int w0, int h0, int W, int H)
{
    if (w0 <= W && h0 <= H)
        return 1.0f;
    return (float(W) / float(H)) * float(h0) > float(w0) ? float(H) / float(h0)
                                                         : float(W) / float(w0);
}

// The w x h area centred in the W x H box of the source, rows from r0 on, columns from c0 on.
QImage cutOut(const QImage& source, int w, int h, int W, int H)
{
    if (w <= 0 || h <= 0 || w > W || h > H)
        return {};
    QImage out(w, h, QImage::Format_RGB888);
    if (out.isNull())
        return {};
    out.fill(Qt::white);
    const int r0 = H - (int((H - h) * 0.5f) + h);
    const int c0 = int((W - w) * 0.5f);
    for (int y = 0; y < h; ++y) {
        const int row = y + r0;
        if (row < 0 || row >= source.height() || c0 >= source.width())
            continue;
        const int pixels = std::min(w, source.width() - c0);
        std::memcpy(out.scanLine(y), source.constScanLine(row) + 3 * c0, std::size_t(3 * pixels));
    }
    return out;
}

QImage spreadFrom(const QImage& source, int w0, int h0, int W, int H, const QVariantMap& albumDict,
                  int pageIndex)
{
    const int p = w0 / 2;
    const float s1 = fitScale(p, h0, W, H);
    const int w1 = int(float(p) * s1);
    const int h1 = int(float(h0) * s1);
    const QImage single = cutOut(source, w1, h1, W, H);
    if (single.isNull())
        return {};
    const int q = w0 - w0 % 2;
    int h2 = h1;
    float s2 = s1;
    if (q > W || h0 > H) {
        s2 = fitScale(q, h0, W, H);
        h2 = int(float(h0) * s2);
    }
    const int w2 = int(float(q) * s2);
    if (w2 <= 0 || h2 <= 0 || w2 > W || h2 > H)
        return {};
    QImage spread = single.scaled(w2, h2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB888);
    applyStoryBoardChanges(spread, albumDict, pageIndex);
    return spread;
}

} // namespace

SpreadSide spreadSideOf(const QVariantMap& albumDict, int pageIndex)
{
    if (albumDict.isEmpty() || pageIndex < 0
        || albumDict.value(QStringLiteral("ISTEMPLATE")).toBool()
        || !albumDict.value(QStringLiteral("ISPANAROMIC")).toBool())
        return SpreadSide::None;
    // Only a book whose first page lies on the right has a lone first and last page; the pages
    // of one whose first page lies on the left are all spreads.
    const int total = albumDict.value(QStringLiteral("TOTALPAGES")).toInt();
    if (!albumDict.value(QStringLiteral("FIRSTPAGEPOSITION")).toBool() || pageIndex >= total)
        return SpreadSide::None;
    const int first = albumDict.value(QStringLiteral("HASCOVERPAGE")).toBool() ? 1 : 0;
    if (pageIndex == first)
        return SpreadSide::RightHand;
    return pageIndex == total - 1 ? SpreadSide::LeftHand : SpreadSide::None;
}

QImage CreatePhotoFromPictureThumb(const QImage& bitmap, int w0, int h0, int W, int H,
                                   const QVariantMap& albumDict, int pageIndex)
{
    if (bitmap.isNull() || W < 1 || H < 1 || W > kMaxRequestSide || H > kMaxRequestSide || w0 <= 0
        || h0 <= 0)
        return {};
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB888);
    if (spreadSideOf(albumDict, pageIndex) != SpreadSide::None)
        return spreadFrom(source, w0, h0, W, H, albumDict, pageIndex);
    const float s = fitScale(w0, h0, W, H);
    return cutOut(source, int(float(w0) * s), int(float(h0) * s), W, H);
}

void applyStoryBoardChanges(QImage& bitmap, const QVariantMap& albumDict, int pageIndex)
{
    const SpreadSide side = spreadSideOf(albumDict, pageIndex);
    if (side == SpreadSide::None || bitmap.isNull())
        return;
    const int w = bitmap.width();
    const int h = bitmap.height();
    const int half = w / 2;
    QImage canvas(w, h, QImage::Format_RGBA8888);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect grey = side == SpreadSide::RightHand ? QRect(0, 0, half, h)
                                                         : QRect(half, 0, w - half, h);
        const QRect page = side == SpreadSide::RightHand ? QRect(half, 0, w - half, h)
                                                         : QRect(0, 0, half, h);
        painter.fillRect(grey, QColor(kSpreadGrey));
        painter.drawImage(page, bitmap);
    }
    bitmap = canvas.convertToFormat(QImage::Format_RGB888);
}

} // namespace thumbctrl
