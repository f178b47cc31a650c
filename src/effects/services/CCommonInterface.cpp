// The global helper object: scaling, fitting, placeholder paths, invalidation and the questions
// it forwards to the installed services.
#include "effects/services/CCommonInterface.h"

#include "effects/AppServices.h"
#include "effects/PageServices.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "PictureLib/picture/NearestSampling.h"
#include "PictureLib/support/PictureLibLimits.h"

#include "platform/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Defines the shared helper object and its methods, none of which reads a member of the object.
// The scaling methods pick source pixels through one nearest-sample function, and the fitting
// methods compute in single precision. The others ask PageServices or AppServices afresh at each
// call; where the document, view or controller they need is absent, they answer false or zero, or
// do nothing.
CCommonInterface g_CommonInterface;

namespace {

// Source index of destination index i, as the bridge's sampled loads take it too.
long nearest(long i, float factor, long sourceSize)
{
    return picturelib::nearestSource(i, factor, sourceSize);
}

bool fitsLimits(long width, long height)
{
    // Testing for at least 1 first means that only positive sides reach the unsigned casts.
    return width >= 1 && height >= 1 && std::uint64_t(width) <= picturelib::kMaxPictureSide
        && std::uint64_t(height) <= picturelib::kMaxPictureSide;
}

} // namespace

// Pixels are copied whole and never blended, so the result keeps the source's sample count and its
// exact sample values. Null is returned for a missing or empty picture, a size outside the limits,
// or a failed allocation.
std::unique_ptr<QUBMacCMBitmap> CCommonInterface::GetThumbnailImage(
    long width, long height, const QUBMacCMBitmap* bitmap) const
{
    if (!bitmap || bitmap->isNull() || !fitsLimits(width, height))
        return nullptr;
    const long samples = bitmap->samplesPerPixel();
    // A picture with one sample takes the call that accepts a colour space name, so its own colour
    // space is carried over.
    auto result = samples == 1
        ? QUBMacCMBitmap::initWithBitmapDataPlanes(nullptr, width, height, 8, 1, false,
                                                   bitmap->colorSpaceName(), width, 8)
        : QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, samples,
                                               bitmap->hasAlpha(), samples * width, samples * 8);
    if (!result)
        return nullptr;
    const long w = bitmap->pixelsWide();
    const long h = bitmap->pixelsHigh();
    const float fx = picturelib::nearestFactor(w, width);
    const float fy = picturelib::nearestFactor(h, height);
    // Samples are 8 bits wide, so the sample count is also the number of bytes per pixel.
    const std::size_t pixelBytes = std::size_t(samples);
    for (long y = 0; y < height; ++y) {
        // Row starts are computed from each picture's own bytesPerRow, because the two row lengths
        // can differ and may include padding.
        const std::uint8_t* in = bitmap->bitmapData()
            + std::size_t(nearest(y, fy, h)) * std::size_t(bitmap->bytesPerRow());
        std::uint8_t* out = result->bitmapData()
            + std::size_t(y) * std::size_t(result->bytesPerRow());
        for (long x = 0; x < width; ++x, out += pixelBytes)
            std::memcpy(out, in + std::size_t(nearest(x, fx, w)) * pixelBytes, pixelBytes);
    }
    // The samples are copied as they are, so they keep the source's alpha format.
    result->setBitmapFormat(bitmap->bitmapFormat());
    return result;
}

// Works on planes of one byte per pixel without row padding: src must hold sw x sh bytes and dst
// dw x dh. The two must not overlap, since source rows may be read again after output has been
// written.
void CCommonInterface::resample_fast(const std::uint8_t* src, int sw, int sh, std::uint8_t* dst,
                                     int dw, int dh)
{
    if (!src || !dst || sw < 1 || sh < 1 || dw < 1 || dh < 1)
        return;
    const float fx = picturelib::nearestFactor(sw, dw);
    const float fy = picturelib::nearestFactor(sh, dh);
    for (long y = 0; y < dh; ++y) {
        const std::uint8_t* row = src + std::size_t(nearest(y, fy, sh)) * std::size_t(sw);
        for (long x = 0; x < dw; ++x)
            dst[std::size_t(y) * std::size_t(dw) + std::size_t(x)] = row[nearest(x, fx, sw)];
    }
}

void CCommonInterface::PersistRatio(const platform::Size& src, platform::Size& dst,
                                    platform::Point& remainder) const
{
    // If a ratio is 0 / 0, both comparisons below are false and nothing changes. The same holds
    // for equal ratios, where remainder keeps whatever the caller put in it.
    const float rs = float(src.width) / float(src.height);
    const float dw = float(dst.width);
    const float dh = float(dst.height);
    const float rd = dw / dh;
    if (rs > rd) {
        // For example, 300 x 200 into 100 x 100: the ratio 1.5 exceeds 1, the height becomes
        // trunc(66.67) = 66, and the remainder is (0, 34).
        const float h = std::trunc(dw / rs);
        remainder = platform::Point{0.0, double(dh - h)};
        dst.height = h;
    } else if (rd > rs) {
        // The mirrored case: 200 x 300 into 100 x 100 gives a width of 66 and a remainder of (34,
        // 0).
        const float w = std::trunc(rs * dh);
        remainder = platform::Point{double(dw - w), 0.0};
        dst.width = w;
    }
}

namespace {

// ResizePhoto's steps. A frame of negative width would make the fit of a too-wide photo recurse
// for ever, so there it happens only at the first level.
platform::Rect resizePhoto(const platform::Rect& frame, const platform::Rect& photo, int percentage,
                           bool nested)
{
    const float fx = float(frame.x());
    const float fy = float(frame.y());
    const float fw = float(frame.width());
    const float fh = float(frame.height());
    const float p = float(percentage);
    float px = float(photo.x());
    float py = float(photo.y());
    float pw = float(photo.width());
    float ph = float(photo.height());
    // A photo that is too wide is first scaled to the given percentage of the frame's width, then
    // fitted again with 40 percent. With a 200 x 100 frame, a 400 x 300 photo and 80 percent, the
    // first step gives 160 x 120. That is still too high, so the nested call reduces it to 53.3 x
    // 40.
    if (pw > fw && (fw >= 0.0f || !nested)) {
        const float w = p * fw / 100.0f;
        const float h = ph * w / pw;
        const platform::Rect fitted = resizePhoto(frame, platform::Rect(px, py, w, h), 40, true);
        px = float(fitted.x());
        py = float(fitted.y());
        pw = float(fitted.width());
        ph = float(fitted.height());
    }
    // The width is computed first because it needs the old height. A 100 x 200 photo in a 200 x
    // 100 frame at 80 percent becomes 40 x 80.
    if (ph > fh) {
        pw = pw * (p * fh / 100.0f) / ph;
        ph = p * fh / 100.0f;
    }
    // Each axis is centred only when its side differs from the frame's; a side that matches
    // exactly keeps the photo's own origin. A photo smaller than the frame is centred but not
    // enlarged.
    if (pw != fw)
        px = float(double(fx) + double(fw) * 0.5) - pw * 0.5f;
    if (ph != fh)
        py = float(double(fy) + double(fh) * 0.5) - ph * 0.5f;
    return platform::Rect(px, py, pw, ph);
}

} // namespace

platform::Rect CCommonInterface::ResizePhoto(const platform::Rect& frame,
                                             const platform::Rect& photo, int percentage) const
{
    return resizePhoto(frame, photo, percentage, false);
}

// Marks the object's painted area for redrawing, enlarged in steps that depend on the zoom.
// Nothing happens without an object, a view or the page object service.
void CCommonInterface::InvalObj(const CPaintObj* object) const
{
    if (!object)
        return;
    IPageDocument* document = PageServices::currentDocument();
    IPageView* view = document ? document->drawView() : nullptr;
    const auto objects = PageServices::pageObjects();
    if (!view || !objects)
        return;
    platform::Rect r = objects->getObjPaintRect(*object);
    // A view always has a positive zoom; anything else is taken as 100 %.
    const float answered = view->zoomScale();
    const float zoom = answered > 0.0f && std::isfinite(answered) ? answered : 1.0f;
    if (view->isActive() && view->isSelected(object)) {
        // Room for the selection handles (added to the origin and the size, as it always was).
        const double k = std::trunc(double(zoom) * 5.0);
        r.origin.x -= k;
        r.origin.y -= k;
        r.size.width += k;
        r.size.height += k;
    }
    // A negative inset enlarges the rectangle. At a zoom of 2 this step adds 2 on each side and
    // the next adds 15 / 2 = 7.5; at a zoom of 0.5 they add 0 and 30.
    const double whole = std::trunc(double(zoom));
    r = r.insetBy(-whole, -whole);
    // The division relies on the check above, which leaves zoom positive and finite.
    const double margin = 15.0 / double(zoom);
    r = r.insetBy(-margin, -margin);
    view->setNeedsDisplayInRect(r);
}

std::string CCommonInterface::GetQUCPassword() const
{
    return OwnFormatKeys::firstFormatPassword();
}

QString CCommonInterface::Get_H_Dummy_Path() const
{
    // The file name comes from the localised strings, so it can differ between languages.
    return AppServices::getApplicationPath() + QLatin1Char('/')
        + platform::Strings::localized(QStringLiteral("IDS_DUMMY_PHOTO1"));
}

QString CCommonInterface::Get_V_Dummy_Path() const
{
    return AppServices::getApplicationPath() + QLatin1Char('/')
        + platform::Strings::localized(QStringLiteral("IDS_DUMMY_PHOTO2"));
}

bool CCommonInterface::IsTemplateMode() const
{
    const auto app = AppServices::controller();
    return app && app->isTemplateMode();
}

bool CCommonInterface::GetModeChangeFlag() const
{
    const auto app = AppServices::controller();
    return app && app->changeModeForFlip();
}

bool CCommonInterface::IsProportionChecked() const
{
    const auto app = AppServices::controller();
    // The album is asked for only while flagOpen is true; each later link may be null as well, and
    // then the answer is false.
    if (!app || !app->flagOpen())
        return false;
    const IAlbumManager* album = app->albumData();
    const IInfoPanelController* panel = album ? album->oDlgSizePhoto() : nullptr;
    return panel && panel->getProportionCheck();
}

platform::Size CCommonInterface::GetDocumentSize() const
{
    const IPageDocument* document = PageServices::currentDocument();
    return document ? document->getCanvasSize() : platform::Size{};
}

platform::Point CCommonInterface::GetImageOrigin() const
{
    const IPageDocument* document = PageServices::currentDocument();
    if (!document)
        return platform::Point{};
    const platform::Size canvas = document->getCanvasSize();
    const float w = float(canvas.width);
    const float h = float(canvas.height);
    // Each coordinate is minus half the canvas side, shifted by 2 percent of that side: right in
    // x, further negative in y. A canvas of 1000 x 800 gives (20 - 500, -16 - 400) = (-480, -416).
    return platform::Point{double(2.0f * w / 100.0f - 0.5f * w),
                           double(2.0f * h / -100.0f - 0.5f * h)};
}

bool CCommonInterface::GetPrefrenceInfo(const QString& key, const QString& /*unused*/) const
{
    const auto app = AppServices::controller();
    const IAppInfo* settings = app ? app->appInfo() : nullptr;
    // Tells only whether a value is stored under the key, not what it is: a stored false still
    // answers true.
    return settings && settings->getPrefrenceInfo(key).isValid();
}

bool CCommonInterface::GetPrefrenceInfo(const QString& key, unsigned long* value) const
{
    const auto app = AppServices::controller();
    const IAppInfo* settings = app ? app->appInfo() : nullptr;
    const QVariant stored = settings ? settings->getPrefrenceInfo(key) : QVariant();
    bool isNumber = false;
    // Text that reads as a number converts too. Anything else clears isNumber, and the caller then
    // gets 0.
    const qulonglong number = stored.isValid() ? stored.toULongLong(&isNumber) : 0;
    // value may be null. Otherwise it is written on every call, so a missing key sets it to 0. The
    // return value reports that something is stored, even if it was not a number.
    if (value)
        *value = isNumber ? static_cast<unsigned long>(number) : 0;
    return stored.isValid();
}

void CCommonInterface::SetPrefrenceInfo(const QString& key, const QString& value) const
{
    const auto app = AppServices::controller();
    // Without a controller or its settings the value is dropped, and the caller is not told.
    if (IAppInfo* settings = app ? app->appInfo() : nullptr)
        settings->setPrefrenceInfo(key, value);
}

void CCommonInterface::BrowseImageFile(const QString& /*path*/, unsigned /*flag*/,
                                       const platform::Size& /*size*/, const QString& /*name*/,
                                       bool /*isProjectLoading*/) const
{
}
