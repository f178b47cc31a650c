// The skew and perspective renderer: project the picture's corners, fit the quadrilateral to the
// picture's size, texture-map the picture onto it and centre it in a transparent picture.
#include "effects/records/CSkewPerspective.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/BitmapContext.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace {

// A position side in whole units toward zero; nothing narrower than one unit, nothing beyond
// what the remembered int32 holds.
std::int32_t wholeUnits(double side)
{
    // The test is written as a negation so that a NaN side also gives 0.
    if (!(side >= 1.0))
        return 0;
    // The limit is checked before the cast, because converting a double outside the int32 range is
    // undefined.
    return side >= double(std::numeric_limits<std::int32_t>::max())
        ? std::numeric_limits<std::int32_t>::max()
        : std::int32_t(side);
}

// A projected extent as an unsigned size: negative, not finite or absurdly large gives 0, which
// the renderer treats as a quadrilateral seen edge-on.
std::uint32_t extentOf(float size)
{
    if (!(size >= 0.0f) || size >= 2147483648.0f)
        return 0;
    // The fraction is dropped, so an extent of 0.9 becomes 0 and counts as edge-on.
    return std::uint32_t(size);
}

} // namespace

// The steps depend on their order: projectCorners leaves the raw quadrilateral in map,
// fitVerticesToSource rescales it and sets m_uiScreenX and m_uiScreenY, mapIntoPlanes sizes the
// output planes from those, and composeResult reads the planes. They can be released only after
// that.
std::unique_ptr<QUBMacCMBitmap> CSkewPerspective::applySkewPerspective(
    const QUBMacCMBitmap* picture, const platform::Rect* CalcPosRect,
    platform::Rect* /*p_rcBaseRect*/, std::optional<platform::BezierPath>* path,
    bool /*textOutline*/, bool photoOutline)
{
    if ((m_iDeltaX == 0 && m_iDeltaY == 0) || !picture || picture->isNull())
        return nullptr;
    const std::uint32_t pw = std::uint32_t(picture->pixelsWide());
    const std::uint32_t ph = std::uint32_t(picture->pixelsHigh());

    // 0 stands for "not remembered yet", so a side that came out as 0 is read again at the next
    // call.
    if (m_OldMPosWidth == 0 && CalcPosRect)
        m_OldMPosWidth = wholeUnits(CalcPosRect->width());
    if (m_OldMPosHeight == 0 && CalcPosRect)
        m_OldMPosHeight = wholeUnits(CalcPosRect->height());
    const std::uint32_t w = std::uint32_t(m_OldMPosWidth);
    const std::uint32_t h = std::uint32_t(m_OldMPosHeight);
    // Set again on every call, because the previous render left pixel sizes here.
    // fitVerticesToSource divides by m_uiWidth and m_uiHeight and needs the position size in them;
    // the zero test below protects those divisions.
    m_uiWidth = m_uiScreenX = w;
    m_uiHeight = m_uiScreenY = h;
    if (w == 0 || h == 0)
        return newRGBABitmap(long(pw), long(ph)); // no model to project: nothing shows

    // The corners can be kept between renders because w and h no longer change once both are
    // non-zero.
    if (!aVertices)
        makeModelCorners(w, h);
    projectCorners(w, h);
    if (!fitVerticesToSource(pw, ph))
        return newRGBABitmap(long(pw), long(ph)); // seen edge-on: fully transparent
    if (!mapIntoPlanes(*picture, pw, ph)) {
        // A failed allocation can leave some planes already made; they are freed here too.
        releasePlanes();
        return nullptr;
    }
    platform::Point offset;
    auto result = composeResult(pw, ph, offset);
    releasePlanes();
    if (!result)
        return nullptr;

    // The vertices are relative to the mapped picture, so the centring offset from composeResult
    // is added. Four corners are enough: the fifth repeats the first and closePath draws the last
    // side.
    if (photoOutline && path) {
        platform::BezierPath outline;
        for (int k = 0; k < 4; ++k) {
            const platform::Point p{double(float(map.aVertices[k].flfl.X) + float(offset.x)),
                                    double(float(map.aVertices[k].flfl.Y) + float(offset.y))};
            if (k == 0)
                outline.moveTo(p);
            else
                outline.lineTo(p);
        }
        outline.closePath();
        *path = std::move(outline);
    }
    return result;
}

void CSkewPerspective::makeModelCorners(std::uint32_t width, std::uint32_t height)
{
    // The halving is done in integers: a width of 101 gives corners at -50 and 50, and a width of
    // 1 gives a model without width, which later counts as edge-on.
    const double hw = double(width / 2);
    const double hh = double(height / 2);
    // The corners run around the rectangle and the first is repeated at the end, so that
    // textureMap can take vertices 0, 1, 2 and 2, 3, 4 as its two triangles.
    aVertices = std::array<point_4, 5>{point_4(-hw, hh, 0.0), point_4(hw, hh, 0.0),
                                       point_4(hw, -hh, 0.0), point_4(-hw, -hh, 0.0),
                                       point_4(-hw, hh, 0.0)};
}

void CSkewPerspective::projectCorners(std::uint32_t width, std::uint32_t height)
{
    // Degrees to radians: 90 gives 90 / 360 x 2 pi, about 1.571.
    const double ax = double(m_iDeltaX) / 360.0 * std::numbers::pi * 2.0;
    Up.Normalize();
    matrix_4x4 turnX;
    turnX.InitWith(Up, ax);
    // Right is turned before it serves as the axis of the second turn, so the order of the two
    // turns matters: swapping them gives another picture when both angles are set.
    Right = turnX * Right;
    View = turnX * View;

    // The vertical turn goes the other way.
    const double ay = -(double(m_iDeltaY) / 360.0 * std::numbers::pi * 2.0);
    Right.Normalize();
    matrix_4x4 turnY;
    turnY.InitWith(Right, ay);
    Up = turnY * Up;
    View = turnY * View;

    // The eye stands ViewLength away from the model's centre, against the viewing direction, so it
    // has to be computed after both turns.
    const point_4 eye(-ViewLength * View.aElements[0], -ViewLength * View.aElements[1],
                      -ViewLength * View.aElements[2], 1.0);
    matrix_4x4 projection;
    projection.InitWith(eye, Right, Up, View);
    effects::matrix::SetViewDistance(projection, ViewDistance);
    projection.ConcatenateXScale(150.0);
    projection.ConcatenateYScale(-150.0);
    projection.ConcatenateXTranslation(double(width) * 0.5);
    projection.ConcatenateYTranslation(double(height) * 0.5);

    for (int k = 0; k < 5; ++k) {
        // The perspective divide: x, y and z are divided by w, but w itself is kept in the fourth
        // element because setup_fl_fl hands it on as the depth.
        const point_4 s = projection * (*aVertices)[std::size_t(k)];
        const double sw = s.aElements[3];
        aScreenVertices[k] = point_4(s.aElements[0] / sw, s.aElements[1] / sw, s.aElements[2] / sw,
                                     sw);
    }
    setup_fl_fl();
    // Up, Right and View were turned in place above. Without this reset the next render would add
    // its angles to the ones used here.
    resetAllValues();
}

void CSkewPerspective::setup_fl_fl()
{
    for (int k = 0; k < 5; ++k) {
        map.aVertices[k].flfl.X = aScreenVertices[k].aElements[0];
        map.aVertices[k].flfl.Y = aScreenVertices[k].aElements[1];
        // The mapper interpolates 1 / Z: the projection's w.
        map.aVertices[k].flfl.Z = aScreenVertices[k].aElements[3];
    }
}

// Takes the vertices from position units to source pixels and then to the largest size that fits
// the source. It returns false as soon as a side falls to 0 whole pixels, which also keeps the
// divisions that follow from dividing by 0.
bool CSkewPerspective::fitVerticesToSource(std::uint32_t pw, std::uint32_t ph)
{
    // Move the quadrilateral's bounding box (corners 0 to 3, single precision) to the origin.
    float minX = float(map.aVertices[0].flfl.X), maxX = minX;
    float minY = float(map.aVertices[0].flfl.Y), maxY = minY;
    for (int k = 1; k < 4; ++k) {
        const float x = float(map.aVertices[k].flfl.X);
        const float y = float(map.aVertices[k].flfl.Y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // All five vertices move, so the repeated corner stays equal to the first.
    for (auto& vertex : map.aVertices) {
        vertex.flfl.X -= double(minX);
        vertex.flfl.Y -= double(minY);
    }
    m_uiScreenX = extentOf(maxX - minX);
    m_uiScreenY = extentOf(maxY - minY);
    if (m_uiScreenX == 0 || m_uiScreenY == 0)
        return false;

    // To the source's pixels, in unsigned arithmetic (64 bits: no wrap for large positions).
    const std::uint64_t sx = std::uint64_t(m_uiScreenX) * pw / m_uiWidth;
    // Multiplying before dividing keeps the precision: an extent of 150 in a position of 300
    // units, for a source of 1200 pixels, gives 150 x 1200 / 300 = 600.
    const std::uint64_t sy = std::uint64_t(m_uiScreenY) * ph / m_uiHeight;
    if (sx == 0 || sy == 0)
        return false;
    for (auto& vertex : map.aVertices) {
        vertex.flfl.X = double(sx) * vertex.flfl.X / double(m_uiScreenX);
        vertex.flfl.Y = double(sy) * vertex.flfl.Y / double(m_uiScreenY);
    }
    // From here on these hold the source's pixel size, which init_fl_fl uses for the texture
    // coordinates.
    m_uiWidth = pw;
    m_uiHeight = ph;

    // Fit into the source's size keeping the quadrilateral's proportions.
    platform::Size fitted{double(pw), double(ph)};
    platform::Point remainder;
    // For example, 600 x 300 fitted into 1200 x 900 has the wider ratio, so the height becomes
    // 1200 / 2 = 600 and the mapped picture 1200 x 600.
    persistRatio(platform::Size{double(sx), double(sy)}, fitted, remainder);
    m_uiScreenX = std::uint32_t(fitted.width);
    m_uiScreenY = std::uint32_t(fitted.height);
    if (m_uiScreenX == 0 || m_uiScreenY == 0)
        return false;
    for (auto& vertex : map.aVertices) {
        // Corners land on whole pixels. The minimum was rounded to single precision, so a corner
        // may lie a hair below 0; floor makes that -1 and fabs turns it into 1, so no coordinate
        // is negative.
        vertex.flfl.X = std::fabs(std::floor(double(m_uiScreenX) * vertex.flfl.X / double(sx)));
        vertex.flfl.Y = std::fabs(std::floor(double(m_uiScreenY) * vertex.flfl.Y / double(sy)));
    }
    return true;
}

bool CSkewPerspective::mapIntoPlanes(const QUBMacCMBitmap& picture, std::uint32_t pw,
                                     std::uint32_t ph)
{
    // The first factor is widened so that the product is formed in size_t rather than in 32 bits.
    const std::size_t outBytes = std::size_t(m_uiScreenX) * m_uiScreenY;
    for (Plane* plane : {&ppsbyBArray, &ppsbyGArray, &ppsbyRArray, &ppsbyAArray}) {
        *plane = allocatePlane(outBytes);
        if (!*plane)
            return false;
    }
    const std::size_t inBytes = std::size_t(pw) * ph;
    for (Plane* plane : {&ppbyBArray, &ppbyGArray, &ppbyRArray, &ppbyAArray}) {
        *plane = allocatePlane(inBytes);
        if (!*plane)
            return false;
    }
    splitIntoPlanes(picture, ppbyBArray.get(), ppbyGArray.get(), ppbyRArray.get(),
                    ppbyAArray.get());

    // Transparent white; written out premultiplied it becomes transparent black.
    std::memset(ppsbyBArray.get(), 255, outBytes);
    std::memset(ppsbyGArray.get(), 255, outBytes);
    std::memset(ppsbyRArray.get(), 255, outBytes);
    // Alpha stays 0 wherever neither triangle draws, which keeps the area around the quadrilateral
    // transparent.
    std::memset(ppsbyAArray.get(), 0, outBytes);
    Buffer = planesAtLastRow(ppsbyRArray.get(), ppsbyGArray.get(), ppsbyBArray.get(),
                             ppsbyAArray.get(), m_uiScreenX, m_uiScreenY);
    // textureMap reads the texture coordinates and writes through Buffer, so both must be ready
    // before it runs.
    init_fl_fl();
    textureMap();
    return true;
}

void CSkewPerspective::init_fl_fl()
{
    // The last column and row, not the size: a picture 1200 pixels wide ends at 1199.
    const double right = double(m_uiWidth) - 1.0;
    const double top = double(m_uiHeight) - 1.0;
    // Listed in the order of the model corners, with the fifth entry again equal to the first.
    const double uv[5][2] = {{right, top}, {0.0, top}, {0.0, 0.0}, {right, 0.0}, {right, top}};
    for (int k = 0; k < 5; ++k) {
        map.aVertices[k].flfl.U = uv[k][0];
        map.aVertices[k].flfl.V = uv[k][1];
    }
}

void CSkewPerspective::textureMap()
{
    // The two triangles share the diagonal between corners 0 and 2 and together cover the
    // quadrilateral.
    CTransformMapper::TextureMapTriangle_div_fl_fl(Buffer, &map.aVertices[0], Texture);
    CTransformMapper::TextureMapTriangle_div_fl_fl(Buffer, &map.aVertices[2], Texture);
}

std::unique_ptr<QUBMacCMBitmap> CSkewPerspective::composeResult(std::uint32_t pw, std::uint32_t ph,
                                                                platform::Point& offset)
{
    auto mapped = newRGBABitmap(long(m_uiScreenX), long(m_uiScreenY));
    auto result = newRGBABitmap(long(pw), long(ph)); // transparent
    if (!mapped || !result)
        return nullptr;
    // Red and blue planes exchanged, so every sample keeps its channel from source to result.
    constructBitmapFromArray(*mapped, ppsbyRArray.get(), ppsbyGArray.get(), ppsbyBArray.get(),
                             ppsbyAArray.get(), 1);

    platform::Size fitted{double(pw), double(ph)};
    platform::Point remainder;
    persistRatio(platform::Size{double(m_uiScreenX), double(m_uiScreenY)}, fitted, remainder);
    // Half of the space left over goes before the picture: 1200 x 600 in 1200 x 900 gives an
    // offset of (0, 150). An odd remainder gives a half pixel.
    offset = platform::Point{double(0.5f * float(double(pw) - fitted.width)),
                             double(0.5f * float(double(ph) - fitted.height))};
    QImage view = result->imageView();
    platform::BitmapContext context(view);
    context.drawImage(mapped->imageView(),
                      platform::Rect(offset.x, offset.y, double(m_uiScreenX), double(m_uiScreenY)));
    return result;
}
