// The rotation record: angle, archiving, and the two picture turners.
#include "effects/records/CRotationData.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/BitmapContext.h"
#include "platform/CoreImage.h"

#include <cmath>
#include <numbers>

namespace {

// Turns a page object's picture by a whole number of degrees and works out the rectangle that the
// turned object covers. The angle becomes radians here, turnAbout builds the matrix, and both
// renderers and turnedBounds go through it, so picture and position follow the same turn.
// applyRotation stretches and draws the picture itself, while applyRotationForText leaves the
// turning to the image filter. Both write the position after their last failure exit, from
// baseRect and not from pixel sizes. The angle is the only state that is copied and archived.
double radiansOf(int angleDegrees)
{
    return double(angleDegrees) * std::numbers::pi / 180.0;
}

// The turn by the angle about a point.
platform::AffineTransform turnAbout(double cx, double cy, int angleDegrees)
{
    // The order matters: the point goes to the origin, the turn happens there, and the last step
    // moves it back. In another order the picture would swing around the origin.
    return platform::AffineTransform::makeTranslation(-cx, -cy)
        .concat(platform::AffineTransform::makeRotation(radiansOf(angleDegrees)))
        .concat(platform::AffineTransform::makeTranslation(cx, cy));
}

// A fractional size in whole pixels: up, except for rounding noise (a quarter turn of 200 x 100
// stays 100 x 200).
long wholePixels(double size)
{
    return long(std::ceil(size - 1e-6));
}

} // namespace

CRotationData::~CRotationData() = default;

void CRotationData::setProperty(unsigned nPropertyID, int value)
{
    // Other property ids are ignored, and the angle is stored as given, without reduction to
    // 0..359.
    if (nPropertyID == EffectProperty::RotationAngle)
        m_iRotateAngel = value;
}

int CRotationData::getIntPropertyValue(unsigned nPropertyID) const
{
    return nPropertyID == EffectProperty::RotationAngle ? m_iRotateAngel : 0;
}

bool CRotationData::checkForNullity() const
{
    // Tests the stored number, not its effect: 360 is not neutral although it is a full circle.
    return m_iRotateAngel == 0;
}

std::unique_ptr<CEffectRecord> CRotationData::clone() const
{
    auto copy = std::make_unique<CRotationData>();
    copy->m_iRotateAngel = m_iRotateAngel;
    return copy;
}

void CRotationData::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeInt32(m_iRotateAngel);
}

std::unique_ptr<CRotationData> CRotationData::initWithCoder(platform::ArchiveReader& coder)
{
    auto record = std::make_unique<CRotationData>();
    record->m_iRotateAngel = coder.decodeInt32();
    // The conditional would otherwise copy the unique_ptr, which does not compile, hence the
    // explicit move.
    return coder.failed() ? nullptr : std::move(record);
}

// Example: a 200 x 100 rectangle at (10, 20) has its centre at (110, 70); turned by 90 degrees it
// becomes 100 x 200 at (60, -30).
platform::Rect CRotationData::turnedBounds(const platform::Rect& rect, int angleDegrees)
{
    const double cx = rect.x() + rect.width() / 2.0;
    const double cy = rect.y() + rect.height() / 2.0;
    return turnAbout(cx, cy, angleDegrees).apply(rect);
}

std::unique_ptr<QUBMacCMBitmap> CRotationData::applyRotation(const QUBMacCMBitmap* picture,
                                                             platform::Rect* position,
                                                             const platform::Rect& baseRect) const
{
    if (!picture || picture->isNull())
        return nullptr;
    const float pw = float(picture->pixelsWide());
    const float ph = float(picture->pixelsHigh());
    const float w = float(baseRect.width());
    const float h = float(baseRect.height());
    // Stretch to the base's proportions; a base without area keeps the picture's own.
    float sx = 1.0f;
    float sy = 1.0f;
    if (w > 0.0f && h > 0.0f) {
        // One side keeps its pixels and the other follows the base. A 100 x 100 picture on a 50 x
        // 100 base gets sy = 100 / (100 * 50 / 100) = 2 and becomes 100 x 200; on a 200 x 100 base
        // it gets sx = 2 and becomes 200 x 100.
        if (h >= w) {
            sx = w / w;
            sy = h / (ph * w / pw);
        } else {
            sx = w / (pw * h / ph);
            sy = h / h;
        }
    }
    const platform::Rect stretched(0, 0, double(pw * sx), double(ph * sy));
    const platform::AffineTransform turn = turnAbout(stretched.width() / 2.0,
                                                     stretched.height() / 2.0, m_iRotateAngel);
    const platform::Rect bounds = turn.apply(stretched);

    // A stretched picture of 200 x 100 turned by 45 degrees measures about 212.13 each way and
    // gets 213 x 213 pixels.
    auto result = newRGBABitmap(wholePixels(bounds.width()), wholePixels(bounds.height()));
    if (!result)
        return nullptr;
    {
        QImage view = result->imageView();
        platform::BitmapContext context(view);
        // Copy replaces the pixels; drawing a clear colour over them would change nothing.
        context.fillRect(
            platform::Rect(0, 0, double(result->pixelsWide()), double(result->pixelsHigh())),
            platform::Color::clear(), platform::CompositingOperation::Copy);
        // The turned box seldom starts at (0, 0): 200 x 100 turned by 90 degrees starts at (50,
        // -50). The added shift brings that corner to the bitmap's origin, so nothing is cut off.
        context.concatCTM(
            turn.concat(platform::AffineTransform::makeTranslation(-bounds.x(), -bounds.y())));
        context.drawImage(picture->imageView(), stretched);
    }
    if (position)
        *position = turnedBounds(baseRect, m_iRotateAngel);
    return result;
}

bool CRotationData::applyRotationForText(std::unique_ptr<QUBMacCMBitmap>& picture,
                                         platform::Rect* position,
                                         const platform::Rect& baseRect) const
{
    if (!picture || picture->isNull())
        return false;
    const platform::AffineTransform turn = turnAbout(baseRect.width() / 2.0,
                                                     baseRect.height() / 2.0, m_iRotateAngel);
    const platform::coreimage::AffineTransformResult output = platform::affineTransform(
        picture->imageView(), turn);
    if (output.image.isNull())
        return false;
    // Only the size of the extent is read, cut to whole pixels. Its origin is not needed, since
    // the position comes from baseRect below.
    const long ew = long(output.extent.width());
    const long eh = long(output.extent.height());
    auto turned = CEffectRecord::createRGBABitmap(ew, eh);
    if (!turned)
        return false;
    {
        QImage view = turned->imageView();
        platform::BitmapContext context(view);
        context.saveGraphicsState();
        context.drawImage(
            output.image,
            platform::Rect(0, 0, double(output.image.width()), double(output.image.height())));
        context.restoreGraphicsState();
    }
    if (position)
        *position = turnedBounds(baseRect, m_iRotateAngel);
    // Replacing the picture comes last, because the old one is the filter's input and must survive
    // every failure exit above.
    picture = std::move(turned);
    return true;
}
