// The skew and perspective record: angles, archiving, proportions and the plane conversions.
#include "effects/records/CSkewPerspective.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/Pixel.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the two skew angles with the viewing set-up, and converts pictures to and from separate
// colour and alpha planes. The angles are the part that is copied and archived; view vectors,
// lengths and planes are working state. constructBitmapFromArray splits a picture into planes or
// fills one from them, and a split also points Texture at those planes. Texture borrows that
// memory, so the planes must outlive its use, and releasePlanes clears the descriptors along with
// the planes.
constexpr double kMinimumViewLength = 3150.0;
constexpr double kViewLength = 3750.0;
constexpr double kViewDistance = 25.0;

} // namespace

CSkewPerspective::CSkewPerspective()
    : MinimumViewLength(kMinimumViewLength)
    , ViewLength(kViewLength)
    , ViewDistance(kViewDistance)
{
    // Sets the three view vectors and assigns the same lengths again.
    resetAllValues();
}

CSkewPerspective::~CSkewPerspective() = default;

void CSkewPerspective::setProperty(unsigned nPropertyID, int value)
{
    // Writing goes through the setters, whereas clone and initWithCoder assign the fields
    // directly. Other ids are ignored.
    if (nPropertyID == EffectProperty::SkewDeltaX)
        setDeltaX(value);
    else if (nPropertyID == EffectProperty::SkewDeltaY)
        setDeltaY(value);
}

int CSkewPerspective::getIntPropertyValue(unsigned nPropertyID) const
{
    if (nPropertyID == EffectProperty::SkewDeltaX)
        return m_iDeltaX;
    if (nPropertyID == EffectProperty::SkewDeltaY)
        return m_iDeltaY;
    return 0;
}

bool CSkewPerspective::checkForNullity() const
{
    return m_iDeltaX == 0 && m_iDeltaY == 0;
}

std::unique_ptr<CEffectRecord> CSkewPerspective::clone() const
{
    // The copy has the constructor's viewing set-up, even if setMinimumViewLength was called on
    // this record.
    auto copy = std::make_unique<CSkewPerspective>();
    copy->m_iDeltaX = m_iDeltaX;
    copy->m_iDeltaY = m_iDeltaY;
    return copy;
}

void CSkewPerspective::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    // X before Y, without names: initWithCoder depends on this order.
    coder.encodeInt32(m_iDeltaX);
    coder.encodeInt32(m_iDeltaY);
}

std::unique_ptr<CSkewPerspective> CSkewPerspective::initWithCoder(platform::ArchiveReader& coder)
{
    auto record = std::make_unique<CSkewPerspective>();
    record->m_iDeltaX = coder.decodeInt32();
    record->m_iDeltaY = coder.decodeInt32();
    return coder.failed() ? nullptr : std::move(record);
}

void CSkewPerspective::resetAllValues()
{
    // Three perpendicular unit vectors: the view runs along negative z, with y up and x to the
    // right. The angles are not touched here.
    View = vector_4(0.0, 0.0, -1.0, 0.0);
    Up = vector_4(0.0, 1.0, 0.0, 0.0);
    Right = vector_4(1.0, 0.0, 0.0, 0.0);
    MinimumViewLength = kMinimumViewLength;
    ViewLength = kViewLength;
    ViewDistance = kViewDistance;
}

void CSkewPerspective::setMinimumViewLength(double length)
{
    MinimumViewLength = length;
    // The two lengths move together: 1000 gives 1040. The defaults lie 600 apart instead, so
    // passing 3150 does not restore them; resetAllValues does.
    ViewLength = length + 40.0;
}

void CSkewPerspective::flipGraphicsPath(platform::BezierPath* path, std::int32_t height)
{
    if (!path)
        return;
    platform::BezierPath flipped = *path;
    // Maps y to height - y and leaves x alone: with height 100, y = 30 becomes 70. A second flip
    // with the same height restores the path.
    flipped.transform(platform::AffineTransform{1.0, 0.0, 0.0, -1.0, 0.0, double(height)});
    *path = flipped;
}

// Shrinks one side of dest until it has the proportions of source and reports the space left over.
// With equal proportions, or a side that is not positive, both dest and remainder stay as they
// were, so the caller must initialise remainder.
void CSkewPerspective::persistRatio(const platform::Size& source, platform::Size& dest,
                                    platform::Point& remainder)
{
    const float sw = float(source.width);
    const float sh = float(source.height);
    const float tw = float(dest.width);
    const float th = float(dest.height);
    // Written as a negation so that NaN is rejected as well.
    if (!(sw > 0.0f && sh > 0.0f && tw > 0.0f && th > 0.0f))
        return;
    const float rs = sw / sh;
    const float rt = tw / th;
    if (rs > rt) {
        // Source 400 x 200 in dest 300 x 300: the ratios are 2 and 1, the new height is 300 / 2 =
        // 150 and the remainder (0, 150).
        const float newHeight = std::trunc(tw / rs);
        remainder = platform::Point{0.0, double(th - newHeight)};
        dest.height = double(newHeight);
    } else if (rt > rs) {
        // Source 200 x 400 in dest 300 x 300: the new width is 0.5 * 300 = 150 and the remainder
        // (150, 0).
        const float newWidth = std::trunc(rs * th);
        remainder = platform::Point{double(tw - newWidth), 0.0};
        dest.width = double(newWidth);
    }
}

bool CSkewPerspective::constructBitmapFromArray(QUBMacCMBitmap& picture, std::uint8_t* ppbyB,
                                                std::uint8_t* ppbyG, std::uint8_t* ppbyR,
                                                std::uint8_t* ppbyA, int bChoice)
{
    if (picture.isNull() || !ppbyB || !ppbyG || !ppbyR || !ppbyA)
        return false;
    // 0 reads the picture into the planes, any other value writes the planes into the picture.
    // Each plane must hold width times height bytes, which is not checked here.
    if (bChoice == 0)
        splitIntoPlanes(picture, ppbyB, ppbyG, ppbyR, ppbyA);
    else
        fillFromPlanes(picture, ppbyB, ppbyG, ppbyR, ppbyA);
    return true;
}

void CSkewPerspective::splitIntoPlanes(const QUBMacCMBitmap& picture, std::uint8_t* ppbyB,
                                       std::uint8_t* ppbyG, std::uint8_t* ppbyR,
                                       std::uint8_t* ppbyA)
{
    const std::size_t w = std::size_t(picture.pixelsWide());
    const std::size_t h = std::size_t(picture.pixelsHigh());
    const std::size_t spp = std::size_t(picture.samplesPerPixel());
    // Only above 24 bits per pixel is a fourth sample read; other pictures count as opaque.
    const bool withAlpha = picture.bitsPerPixel() > 24;
    // A grey picture gives its grey to all three colour planes.
    const std::size_t second = spp >= 3 ? 1 : 0;
    const std::size_t third = spp >= 3 ? 2 : 0;
    // The mapped picture is premultiplied: a straight source is premultiplied on the way.
    const bool premultiply = withAlpha && !picture.isAlphaPremultiplied();
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* px = picture.bitmapData() + y * std::size_t(picture.bytesPerRow());
        // The planes are packed without padding, so row 2 of a picture 100 wide fills 200 to 299,
        // while px follows the picture's own row length.
        for (std::size_t i = y * w, end = i + w; i < end; ++i, px += spp) {
            const std::uint8_t a = withAlpha ? px[3] : 255;
            const auto sample = [&](std::uint8_t c) {
                return premultiply ? platform::premultiplyValue(c, a) : c;
            };
            ppbyB[i] = sample(px[0]);
            ppbyG[i] = sample(px[second]);
            ppbyR[i] = sample(px[third]);
            ppbyA[i] = a;
        }
    }
    // Stores pointers into the caller's planes, not copies.
    Texture = planesAtLastRow(ppbyR, ppbyG, ppbyB, ppbyA, std::uint32_t(w), std::uint32_t(h));
}

void CSkewPerspective::fillFromPlanes(QUBMacCMBitmap& picture, const std::uint8_t* ppbyB,
                                      const std::uint8_t* ppbyG, const std::uint8_t* ppbyR,
                                      const std::uint8_t* ppbyA)
{
    const std::size_t w = std::size_t(picture.pixelsWide());
    const std::size_t h = std::size_t(picture.pixelsHigh());
    const std::size_t spp = std::size_t(picture.samplesPerPixel());
    // A grey picture is left as it was, though constructBitmapFromArray still returns true.
    if (spp < 3)
        return;
    const bool premultiplied = spp == 4 && picture.hasAlpha();
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* px = picture.bitmapData() + y * std::size_t(picture.bytesPerRow());
        for (std::size_t i = y * w, end = i + w; i < end; ++i, px += spp) {
            const std::uint8_t a = ppbyA[i];
            // A premultiplied colour may not exceed its alpha: 130 with alpha 120 is stored as
            // 120.
            const std::uint8_t limit = premultiplied ? a : 255;
            px[0] = std::min(ppbyR[i], limit);
            px[1] = std::min(ppbyG[i], limit);
            px[2] = std::min(ppbyB[i], limit);
            // With three samples, px[3] would already belong to the next pixel or lie past the
            // row.
            if (spp == 4)
                px[3] = a;
        }
    }
}

CSkewPerspective::Plane CSkewPerspective::allocatePlane(std::size_t bytes)
{
    // malloc(0) may return null; asking for at least one byte keeps null as the sign of failure.
    // The bytes are not initialised.
    return Plane(static_cast<std::uint8_t*>(std::malloc(bytes == 0 ? 1 : bytes)));
}

dib_info CSkewPerspective::planesAtLastRow(std::uint8_t* r, std::uint8_t* g, std::uint8_t* b,
                                           std::uint8_t* a, std::uint32_t width,
                                           std::uint32_t height)
{
    // Bottom-up: the pointers start the last row and DeltaScan steps back, so row 0 is the
    // picture's bottom row, as the projected y grows upward.
    const std::size_t last = height > 0 ? std::size_t(height - 1) * width : 0;
    dib_info info;
    // Example: for 100 x 50 the pointers start at offset 49 * 100 = 4900, and a DeltaScan of -100
    // leads back to offset 0 at row 49. Height 0 gives offset 0, as the unsigned subtraction would
    // wrap.
    info.pRArray = r + last;
    info.pGArray = g + last;
    info.pBArray = b + last;
    info.pAArray = a + last;
    info.Width = std::int32_t(width);
    info.Height = std::int32_t(height);
    info.DeltaScan = -std::int32_t(width);
    return info;
}

void CSkewPerspective::releasePlanes()
{
    for (Plane* plane : {&ppbyBArray, &ppbyGArray, &ppbyRArray, &ppbyAArray, &ppsbyBArray,
                         &ppsbyGArray, &ppsbyRArray, &ppsbyAArray})
        plane->reset();
    // Both descriptors are emptied so that no pointer to released planes remains in them.
    Texture = dib_info{};
    Buffer = dib_info{};
}
