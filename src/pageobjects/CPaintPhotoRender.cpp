// Photo object: loading the picture, rotation before crop, cropping and rescaling the crop.
#include "pageobjects/CPaintPhoto.h"

#include "effects/services/CCommonInterface.h"
#include "effects/services/CExportDetails.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/BitmapContext.h"

#include <QLoggingCategory>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Loads the picture for screen or export, cuts it to the crop and hands the result to the object
// as its bitmap. The crop is kept in full-resolution pixels while the loaded bitmap may be
// smaller, so a factor links the two throughout. getBitmap drives the rest: it loads, mirrors
// where a rotation before crop exists, rescales the crop if asked, records the picture's size and
// then crops. The recorded size is both the result of one load and the basis for rescaling at the
// next.
Q_LOGGING_CATEGORY(lcPhoto, "jorv.pageobjects.photo")

std::unique_ptr<QUBMacCMBitmap> newCanvas(long width, long height)
{
    return QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true, width * 4, 32);
}

} // namespace

// Depends on m_bExportImg, so getBitmap sets that flag before asking. The lower bound of 1 matters
// because cropPhotoBitmap divides by the result.
int CPaintPhoto::bitmapFactor() const
{
    if (m_bExportImg)
        return m_exportFactor;
    // The cache says with which factor it reduced this picture: the one source of truth.
    const int factor = g_ExportDetails.GetWorkingBitmapFactor(m_strPhotoFileName);
    return std::clamp(factor, 1, 255);
}

void CPaintPhoto::recordImageInfo(const QUBMacCMBitmap& bitmap, int factor)
{
    m_structImgInfo.nHDPI = bitmap.dpiX();
    m_structImgInfo.nVDPI = bitmap.dpiY();
    // A working copy of 1000 x 750 with factor 4 is recorded as 4000 x 3000, the units of the
    // crop.
    m_structImgInfo.m_nImageSize = {double(bitmap.pixelsWide() * factor),
                                    double(bitmap.pixelsHigh() * factor)};
    m_structImgInfo.m_ndepth = int(bitmap.bitsPerPixel());
}

bool CPaintPhoto::getBitmap(int bExport, IPageView*, int)
{
    std::unique_ptr<QUBMacCMBitmap> bitmap;
    if (bExport) {
        // Reset first, so a factor from an earlier reduced load cannot be applied to a whole
        // picture. The divisor becomes the factor only when the reduced load succeeded.
        m_exportFactor = 1;
        if (m_exportDivisor > 1)
            bitmap = QUBMacCMBitmap::reducedFromFile(m_strPhotoFileName, unsigned(m_exportDivisor));
        if (bitmap) {
            m_exportFactor = m_exportDivisor;
        } else {
            const std::string password = g_CommonInterface.GetQUCPassword();
            bitmap = QUBMacCMBitmap::fromFile(m_strPhotoFileName, password.c_str());
        }
        m_bExportImg = true;
        // Never export from a null bitmap: the page composition skips the photo.
        if (!bitmap) {
            qCWarning(lcPhoto) << "picture missing or unreadable, photo left out of the export:"
                               << m_strPhotoFileName;
            return false;
        }
    } else {
        bitmap = g_ExportDetails.GetBitmap(m_strPhotoFileName);
        if (!bitmap)
            return false;
        m_bExportImg = false;
    }
    const int factor = bitmapFactor();
    // mirrorsInLoader reports this same condition. The mirroring is done on the unturned picture;
    // cropPhotoBitmap turns it afterwards.
    if (m_iRotateAngelB4Crop != 0) {
        if (m_iFlipH == 1)
            bitmap->rotateFlip(4);
        if (m_iFlipV == 1)
            bitmap->rotateFlip(6);
    }
    const long width = bitmap->pixelsWide() * factor;
    const long height = bitmap->pixelsHigh() * factor;
    // Without a crop shape the bitmap is kept whole, and the crop is filled in only while both its
    // sides are zero.
    if (m_iShape == 0) {
        recordImageInfo(*bitmap, factor);
        setBmpImage(std::move(bitmap));
        if (m_rcShapeRect.width() == 0 && m_rcShapeRect.height() == 0)
            setShapeRect({0, 0, double(width), double(height)});
        return true;
    }
    // Rescaling needs the size recorded by an earlier load; two zero resolutions mean there was
    // none. It must run before recordImageInfo overwrites that size.
    if (m_bUpdateCrpoRect && !(m_structImgInfo.nHDPI == 0 && m_structImgInfo.nVDPI == 0))
        resizeCropRect(int(width), int(height));
    m_bUpdateCrpoRect = false;
    recordImageInfo(*bitmap, factor);
    setBmpImage(std::move(bitmap));
    cropPhotoBitmap();
    return true;
}

// Keeps the crop's share of the picture. Going from 4000 to 2000 wide, a crop at x = 1000 with
// width 1500 becomes x = 500 with width 750. Sizes are cut to whole pixels, positions may stay
// fractional. With no recorded size the crop is left alone.
void CPaintPhoto::resizeCropRect(int iNewWidth, int iNewHeight)
{
    const float W = float(m_structImgInfo.m_nImageSize.width);
    const float H = float(m_structImgInfo.m_nImageSize.height);
    if (W == 0.0f || H == 0.0f)
        return;
    const platform::Rect& S = m_rcShapeRect;
    const float NW = float(iNewWidth);
    const float NH = float(iNewHeight);
    const float x = float(S.x()) * NW / W;
    const float y = float(S.y()) * NH / H;
    const float w = std::trunc((float(S.width()) / W * 100.0f) * NW / 100.0f);
    const float h = std::trunc((float(S.height()) / H * 100.0f) * NH / 100.0f);
    setShapeRect({x, y, w, h});
}

std::unique_ptr<QUBMacCMBitmap> CPaintPhoto::turnedBitmap(const QUBMacCMBitmap& bitmap,
                                                          double degrees)
{
    const double w = double(bitmap.pixelsWide());
    const double h = double(bitmap.pixelsHigh());
    const double angle = degrees * std::numbers::pi / 180.0;
    const platform::AffineTransform turn = platform::AffineTransform::makeTranslation(w / 2, h / 2)
                                               .rotated(angle)
                                               .translated(-w / 2, -h / 2);
    // The canvas takes the bounds of the turned picture, so no corner is lost: 300 x 200 turned by
    // 90 degrees needs 200 x 300.
    const platform::Rect bounds = turn.apply(platform::Rect(0, 0, w, h));
    const long bw = std::lround(bounds.width());
    const long bh = std::lround(bounds.height());
    auto canvas = newCanvas(bw, bh);
    if (!canvas)
        return nullptr;
    QImage view = canvas->imageView();
    platform::BitmapContext context(view);
    // Centred on the canvas first, then turned about the canvas centre.
    context.translateCTM(bw / 2.0, bh / 2.0);
    context.rotateCTM(angle);
    context.translateCTM(-bw / 2.0, -bh / 2.0);
    context.translateCTM((bw - w) / 2.0, (bh - h) / 2.0);
    context.drawImage(bitmap.imageView(), {0, 0, w, h});
    return canvas;
}

bool CPaintPhoto::applyRotationB4Crop(std::unique_ptr<QUBMacCMBitmap>& bitmap) const
{
    if (!bitmap || bitmap->isNull())
        return false;
    // If no canvas can be made, the unturned bitmap stays in place and the answer is still true;
    // only a missing or null bitmap answers false.
    if (auto turned = turnedBitmap(*bitmap, m_iRotateAngelB4Crop))
        bitmap = std::move(turned);
    return true;
}

// Turns the held bitmap first, since the crop is measured in the turned picture, then replaces it
// by a canvas of the crop's size.
bool CPaintPhoto::cropPhotoBitmap()
{
    if (m_iRotateAngelB4Crop != 0 && m_pBmpImage) {
        std::unique_ptr<QUBMacCMBitmap> turned = std::move(m_pBmpImage);
        applyRotationB4Crop(turned);
        setBmpImage(std::move(turned));
    }
    if (!m_pBmpImage)
        return false;
    const double W = double(m_pBmpImage->pixelsWide());
    const double H = double(m_pBmpImage->pixelsHigh());
    const double k = bitmapFactor();
    const platform::Rect& S = m_rcShapeRect;
    // Brings the crop to the bitmap's own pixels: with factor 4, (400, 200, 1600, 1200) becomes
    // (100, 50, 400, 300).
    const platform::Rect C(S.x() / k, S.y() / k, S.width() / k, S.height() / k);
    const platform::Rect whole(0, 0, W, H);
    // A crop wholly outside the picture has nothing to draw; the uncropped bitmap stays.
    if (!C.intersects(whole))
        return false;
    const platform::Rect V = C.intersection(whole);
    // Where the visible part starts on the canvas. A crop beginning at x = -20 is visible from 0,
    // so dx is 20 and a band of 20 pixels stays empty.
    const double dx = std::abs(std::trunc(V.x() - C.x()));
    const double dy = std::abs(std::trunc(V.y() - C.y()));
    const long tw = long(std::trunc(C.width()));
    const long th = long(std::trunc(C.height()));
    // Only a crop that covers exactly the picture is no crop. One of the picture's own size moved
    // inside it (the picture dragged inside its frame) still shows a part and leaves a band.
    const platform::Rect shown(std::trunc(C.x()), std::trunc(C.y()), double(tw), double(th));
    // With 0 stored, the next getBitmap keeps the picture whole and skips the cropping.
    if (shown == whole)
        m_iShape = 0;
    auto cropped = newCanvas(tw, th);
    if (!cropped)
        return false;
    {
        // The part of the crop outside the picture stays transparent.
        QImage view = cropped->imageView();
        platform::BitmapContext context(view);
        // Copy carries the transparency of a 32-bit picture over unchanged; other depths are drawn
        // over the empty canvas.
        context.drawImage(m_pBmpImage->imageView(), {dx, dy, V.width(), V.height()}, V,
                          m_pBmpImage->bitsPerPixel() == 32
                              ? platform::CompositingOperation::Copy
                              : platform::CompositingOperation::SourceOver);
    }
    setBmpImage(std::move(cropped));
    return true;
}
