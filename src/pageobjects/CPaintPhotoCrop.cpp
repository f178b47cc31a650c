// Photo object: panning the picture inside its frame, the crop-mode overlay, mirroring the crop
// and the photo's selection handles.
#include "pageobjects/CPaintPhoto.h"

#include "effects/records/CPaintFrameData.h"
#include "effects/services/CCommonInterface.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/BitmapContext.h"

#include <QFileInfo>

#include <cmath>
#include <numbers>

namespace P = EffectProperty;

namespace {

// Tolerance of the coverage test, in page units.
constexpr double kCoverTolerance = 5.0;

// Shifts both before-crop rectangles by the same offset, so they keep their distance from each
// other.
void moveRects(platform::Rect& a, platform::Rect& b, double dx, double dy)
{
    a = CPaintObj::floatRect(a.offsetBy(dx, dy));
    b = CPaintObj::floatRect(b.offsetBy(dx, dy));
}

} // namespace

// Turns a mouse movement on the page into a shift of the crop. The picture follows the mouse, so
// moving it right lowers the crop's x. If the picture no longer covers the frame, the view
// supplies a covering crop instead of a step. The bitmap is not rebuilt here; flags and the final
// redraw request lead to that.
void CPaintPhoto::panningInView(IPageView* pView, const platform::Point& fromPoint,
                                const platform::Point& toPoint)
{
    // 1. The movement in the object's own axes, mirrored with the object.
    const double a = getIntPropertyValue(P::RotationAngle) * std::numbers::pi / 180.0;
    // Both points are turned back by the object's angle and then subtracted. At 90 degrees c is 0
    // and s is 1, so a movement of 10 along the page's y gives dx = 10 and dy = 0.
    const double c = std::cos(a);
    const double s = std::sin(a);
    float dx = float((toPoint.x * c + toPoint.y * s) - (fromPoint.x * c + fromPoint.y * s));
    float dy = float((-toPoint.x * s + toPoint.y * c) - (-fromPoint.x * s + fromPoint.y * c));
    // A mirrored object shows its picture reversed, so the step is reversed for the picture to
    // follow the mouse.
    if (m_iFlipH)
        dx = -dx;
    if (m_iFlipV)
        dy = -dy;

    const double W = m_structImgInfo.m_nImageSize.width;
    const double H = m_structImgInfo.m_nImageSize.height;
    platform::Rect S = m_rcShapeRect;
    // The zero crop is replaced by the real size, since the steps and scales below multiply and
    // divide by the crop's sides.
    if (S == platform::Rect())
        S = {0, 0, W, H};
    const platform::Rect P = m_rcPosition;

    // 3. The before-crop rectangles catch up with moves and resizes of the frame.
    const platform::Rect& B = m_rcBaseRect;
    // m_rcBackupBaseRect holds the base rectangle as last seen here. The before-crop rectangle
    // takes over the difference: a frame moved by 20 and widened by 10 moves and widens it by the
    // same amounts. Storing B afterwards keeps a change from being added twice.
    if (B != m_rcBackupBaseRect) {
        const platform::Rect& k = m_rcBackupBaseRect;
        m_rcBaseRectB4Crop = floatRect({m_rcBaseRectB4Crop.x() + (B.x() - k.x()),
                                        m_rcBaseRectB4Crop.y() + (B.y() - k.y()),
                                        m_rcBaseRectB4Crop.width() + (B.width() - k.width()),
                                        m_rcBaseRectB4Crop.height() + (B.height() - k.height())});
        m_rcRectB4Crop = m_rcBaseRectB4Crop;
        m_rcBackupBaseRect = B;
    }
    // Raised before it is known whether the crop will move, so the early returns below leave these
    // marks set too.
    if (m_pInnerOutlineData || m_pOuterOutlineData || m_pCenterOutlineData)
        m_bOutlineValueChanged = true;
    if (m_pGlowData)
        m_pGlowData->m_bGlowValueChanged = true;

    // 5. The step in picture pixels.
    const double sx = P.width() != 0 ? std::trunc(std::abs(std::trunc(dx)) * S.width() / P.width())
                                     : 0.0;
    // Movement is cut to whole page units before scaling and the result to whole pixels. With dy =
    // 7.9, a crop 1200 high and a frame 400 high, the step is 7 * 1200 / 400 = 21 pixels; a
    // movement under one unit gives 0. A frame of no height gives no step instead of a division by
    // zero.
    const double sy = P.height() != 0
        ? std::trunc(std::abs(std::trunc(dy)) * S.height() / P.height())
        : 0.0;

    // 6. The picture's rectangle on the page.
    const double cropW = std::trunc(S.width());
    const double cropH = std::trunc(S.height());
    // fx and fy are page units per picture pixel. For a frame at x = 50, 200 wide, showing 400
    // pixels from x = 100 of a picture 1000 wide, fx is 0.5, L is 50 - 50 = 0 and the width is 300
    // + 200 = 500, so the picture spans 0 to 500 around the frame's 50 to 250.
    const double fx = cropW != 0 ? std::trunc(P.width()) / cropW : 0.0;
    const double fy = cropH != 0 ? std::trunc(P.height()) / cropH : 0.0;
    double L = P.x() - std::trunc(fx * S.x());
    double T = P.y() - std::trunc(fy * S.y());
    double width = std::trunc(fx * (W - S.width())) + P.width();
    double height = std::trunc(fy * (H - S.height())) + P.height();
    // A negative side is turned round so that L and T are the smaller edges, which the coverage
    // test relies on.
    if (width < 0) {
        L += width;
        width = -width;
    }
    if (height < 0) {
        T += height;
        height = -height;
    }

    // 7. A picture that no longer covers the frame gets a covering crop, as one undo step.
    const bool covers = L <= P.x() + kCoverTolerance && T <= P.y() + kCoverTolerance
        && L + width >= P.maxX() - kCoverTolerance && T + height >= P.maxY() - kCoverTolerance;
    if (!covers) {
        const std::optional<platform::Rect> cover = pView
            ? pView->getShapeRectToCoverCropArea(*this)
            : std::nullopt;
        // Without a view or a covering rectangle the crop stays as it was and no undo step is
        // begun.
        if (!cover)
            return;
        pView->pushLastActionNumbers(1);
        // The action is handed the object while it still has the old crop, and doLastAction runs
        // once the new one is set. The crop must change between these two calls.
        pView->setLastEditAction(kCropEditAction, *this);
        setShapeRect(*cover);
        m_bValueChanged = true;
        m_iShape = 1;
        // Together with m_iShape = 1 this makes the next getBitmap fit the crop to the size of the
        // picture it loads before cutting.
        m_bUpdateCrpoRect = true;
        pView->doLastAction();
    } else {
        // 8, 9. The steps, clamped at 0 and never beyond the picture.
        platform::Rect N = S;
        // A step larger than what is left stops at the edge: with x = 30 and a step of 45 the crop
        // goes to 0.
        if (dx > 0 && S.x() > 0) {
            N.origin.x = std::max(0.0, S.x() - sx);
            moveRects(m_rcBaseRectB4Crop, m_rcRectB4Crop, sx, 0);
        } else if (dx < 0) {
            // Towards the far edge a step that would pass it is dropped whole, not shortened. In a
            // picture 1000 wide, a crop 400 wide at x = 580 stays there for a step of 30, since it
            // would end at 1010.
            N.origin.x = S.x() + sx;
            if (N.maxX() > W)
                N.origin.x = S.x();
            moveRects(m_rcBaseRectB4Crop, m_rcRectB4Crop, -sx, 0);
        }
        if ((dx > 0 && S.x() > 0) || dx < 0) {
            m_iShape = 1;
            m_bUpdateCrpoRect = true;
        }
        if (dy > 0 && S.y() - dy > 0) {
            N.origin.y = std::max(0.0, S.y() - sy);
            moveRects(m_rcBaseRectB4Crop, m_rcRectB4Crop, 0, -sy);
        } else if (dy < 0) {
            N.origin.y = S.y() + sy;
            if (N.maxY() > H)
                N.origin.y = S.y();
            moveRects(m_rcBaseRectB4Crop, m_rcRectB4Crop, 0, sy);
        }
        if ((dy > 0 && S.y() - dy > 0) || dy < 0) {
            m_iShape = 1;
            m_bUpdateCrpoRect = true;
        }

        // 10. Less than a picture pixel: no undo step, no redraw. One undo step per drag.
        if (floatRect(N) == m_rcShapeRect)
            return;
        // Without a view the value is 2, outside the recording range, so pView is used below only
        // when it exists.
        const int zoomUndo = pView ? pView->undoRedoForZoom() : 2;
        const bool record = zoomUndo >= -1 && zoomUndo <= 1;
        if (record) {
            pView->pushLastActionNumbers(1);
            pView->setLastEditAction(kCropEditAction, *this);
        }
        setShapeRect(N);
        if (record) {
            pView->doLastAction();
            // Puts the view's value outside the range tested above, so later movements of the same
            // drag change the crop without another undo step.
            pView->setUndoRedoForZoom(2);
        }
    }
    // Reached only when a new crop was set; the returns above leave without a redraw.
    bMDrag = true;
    m_bValueChanged = true;
    g_CommonInterface.InvalObj(this);
}

// Null stands for a picture that is absent, unreadable or not available with 32 bits, and
// createCropMaskImage then goes on without it.
std::unique_ptr<QUBMacCMBitmap> CPaintPhoto::overlayPicture(const QString& path, long width,
                                                            long height, bool turn)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    const std::string password = g_CommonInterface.GetQUCPassword();
    std::unique_ptr<QUBMacCMBitmap> picture = QUBMacCMBitmap::fromFile(path, password.c_str());
    if (!picture)
        return nullptr;
    const bool portrait = picture->pixelsHigh() > picture->pixelsWide();
    const bool landscape = picture->pixelsWide() > picture->pixelsHigh();
    // A 300 x 400 picture for a 200 x 100 overlay is turned. A square picture or a square overlay
    // never causes a turn.
    if (turn && ((portrait && width > height) || (landscape && height > width))) {
        // The turn swaps width and height, so it has to come before the scaling to the overlay's
        // size.
        picture = turnedBitmap(*picture, 270.0);
        if (!picture)
            return nullptr;
    }
    std::unique_ptr<QUBMacCMBitmap> sized = g_CommonInterface.GetThumbnailImage(width, height,
                                                                                picture.get());
    if (sized && sized->bitsPerPixel() == 24)
        sized = QUBMacCMBitmap::convert24Bppto32Bpp(sized.get(), false, int(width), int(height));
    // The caller steps through the pixels four bytes at a time, so no other depth may leave here.
    return sized && sized->bitsPerPixel() == 32 ? std::move(sized) : nullptr;
}

bool CPaintPhoto::createCropMaskImage(const platform::Size& size)
{
    // The old overlay goes first, so after any false answer getCropMaskImage returns null.
    m_pCropMask.reset();
    const QString frameName = getStringPropertyValue(P::FrameFile);
    const QString framePath = frameName.isEmpty() ? QString()
                                                  : CPaintFrameData::maskPathForFrame(frameName);
    const QString maskPath = getStringPropertyValue(P::AlphaMaskFile);
    const bool frameThere = !framePath.isEmpty() && QFileInfo::exists(framePath);
    if (!frameThere && (maskPath.isEmpty() || !QFileInfo::exists(maskPath)))
        return false;
    // The overlay is built at a third of the frame's size: 600 x 400 gives 200 x 133. A side under
    // 3 units becomes 0 and ends the build.
    const long width = long(std::trunc(size.width / 3.0));
    const long height = long(std::trunc(size.height / 3.0));
    if (width <= 0 || height <= 0)
        return false;
    auto mask = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true, width * 4,
                                                     32);
    if (!mask)
        return false;
    const auto frame = frameThere ? overlayPicture(framePath, width, height, true) : nullptr;
    const auto alpha = overlayPicture(maskPath, width, height, false);
    // One picture is enough, but the loop needs at least one: it reads the alpha mask without a
    // test whenever the frame is null.
    if (!frame && !alpha)
        return false;

    for (long y = 0; y < height; ++y) {
        // Row starts are taken from bytesPerRow of the bitmap concerned, as rows may be longer
        // than width * 4. Where both pictures exist, their samples are joined bit by bit, so black
        // in either hides the picture.
        std::uint8_t* out = mask->bitmapData() + y * mask->bytesPerRow();
        const std::uint8_t* f = frame ? frame->bitmapData() + y * frame->bytesPerRow() : nullptr;
        const std::uint8_t* m = alpha ? alpha->bitmapData() + y * alpha->bytesPerRow() : nullptr;
        for (long x = 0; x < width; ++x) {
            // The blue sample decides: white shows the picture, black hides it.
            const int v = f && m ? (f[4 * x + 2] & m[4 * x + 2]) : f ? f[4 * x + 2] : m[4 * x + 2];
            out[4 * x] = 255;
            out[4 * x + 1] = 0;
            out[4 * x + 2] = 255;
            // The colour is fixed and only the opacity varies: a sample of 255 gives 0, 128 gives
            // 76 and 0 gives 153, so hidden parts are tinted but stay visible.
            out[4 * x + 3] = std::uint8_t(std::trunc((255 - v) * 0.6));
        }
    }
    // The colour samples stay 255 whatever the opacity, so the bitmap has to be marked as not
    // premultiplied.
    mask->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    m_pCropMask = std::move(mask);
    return true;
}

// Mirrors the crop's position within the picture for the axes flagged as flipped. In a picture
// 1000 wide, a crop 300 wide at x = 100 moves to 1000 - 300 - 100 = 600, and a second call moves
// it back to 100, so call it once per flip.
void CPaintPhoto::updateFlippedShapeRect()
{
    const double W = std::trunc(m_structImgInfo.m_nImageSize.width);
    const double H = std::trunc(m_structImgInfo.m_nImageSize.height);
    platform::Rect S = m_rcShapeRect;
    if (m_iFlipH) {
        // The origin uses the width before it is cut to a whole number on the next line.
        S.origin.x = W - S.width() - S.x();
        S.size.width = std::trunc(S.width());
    }
    if (m_iFlipV) {
        S.origin.y = H - S.height() - S.y();
        S.size.height = std::trunc(S.height());
    }
    setShapeRect(S);
}

// Draws handles and outline into the current context, and nothing without one. States other than 1
// and 2 leave the page unmarked.
void CPaintPhoto::drawTracker(IPageView* pView, int trackerstate, float iZoomScale,
                              bool bShowTracker, int iDPI, int iDocMode)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return;
    context->saveGraphicsState();
    // With this operation white inverts what lies beneath, so the marks show on light and dark
    // pictures alike. The save and restore around it keep the operation from reaching later
    // drawing.
    context->setCompositingOperation(platform::CompositingOperation::Difference);
    const float viewZoom = pView && pView->zoomScale() > 0.0f ? pView->zoomScale() : 1.0f;
    const double dash[2] = {5.0 / viewZoom, 5.0 / viewZoom};
    platform::BezierPath path;
    path.setLineWidth(1.0 / viewZoom);
    if (trackerstate == 1 || trackerstate == 2) {
        const bool cropMode = iDocMode == kEditModeCrop;
        const int d = iDPI > 0 ? iDPI : 72;
        // At 72 dpi and zoom 1, s0 is 10, s is 5 * 95 / 72 = 6 in whole numbers, ninth is 6 and
        // half is 3, so the squares are 6 wide. At zoom 2 they shrink to 2. A zoom or resolution
        // of zero was replaced above, as both are divisors.
        const int s0 = (d * 10) / 72;
        const float z = iZoomScale == 0.0f ? 1.0f : iZoomScale;
        const int s = int(std::trunc(float(s0) / z * 0.5f)) * 95 / d;
        const int ninth = 2 * (s / 2);
        const int half = int(
            std::trunc(double(int(std::trunc(float(s0) / z * 0.5f * 95.0f)) / d) * 0.5));
        const auto square = [](const platform::Point& p, double side) {
            return platform::Rect(p.x - side / 2, p.y - side / 2, side, side);
        };
        const int n = getHandleCount();
        if (n > 8 && !cropMode)
            context->fillRect(square(getHandle(9), ninth), platform::Color::black());
        platform::Point first;
        // Handles count from 1. Crop mode marks only the odd ones, 1, 3, 5 and 7.
        for (int i = 1; i <= std::min(8, n); ++i) {
            const platform::Point p = getHandle(i);
            if (!cropMode)
                context->fillRect(square(p, 2.0 * half), platform::Color::white());
            else if (i % 2 == 1)
                context->fillRect(square(p, 2.0 * half), platform::Color::black());
            if (i == 1) {
                path.moveTo(p);
                first = p;
            } else if (!bShowTracker) {
                path.setLineDash(dash, 0.0);
                path.lineTo(p);
                context->strokePath(path, platform::Color::black());
            }
        }
        path.setLineDash(dash, 0.0);
        // Without handles the path has no start point and there is nothing to close. With
        // bShowTracker set it holds only that point, so closing it adds no length.
        if (!path.isEmpty()) {
            path.lineTo(first);
            context->strokePath(path, platform::Color::white());
        }
    }
    context->restoreGraphicsState();
}
