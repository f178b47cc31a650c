// The drawing primitives of shapes and texts.
#include "pageobjects/QUBMac_DrawCanvas.h"

#include "pageobjects/CPaintObj.h"
#include "pageobjects/RoundRect.h"

#include "panels/gradient/TEDrawGradient.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/BitmapContext.h"

#include <cmath>

namespace {

// Picks between the oval and the rectangular gradient calls in paintGradient. Rounded rectangles
// pass Rectangle as well, because their clip does the rounding.
enum class Figure { Rectangle, Ellipse };

// Paints a gradient brush over the rectangle (the ellipse variants clip to the inscribed oval).
bool paintGradient(const GradientBrush& brush, const platform::Rect& rect, Figure figure)
{
    // The brush's mode, not its kind, decides between axial and centre-outward painting. A mode
    // outside 0..5 is turned away before a gradient is built, and the fill methods pass that false
    // on to their caller.
    const int mode = brush.modeOfDrawing();
    if (mode < 0 || mode > 5)
        return false;
    // Mode 5 is mode 4 with the two colours swapped here, so the branches below need no case of
    // their own for it.
    const TEDrawGradient gradient = mode == 5
        ? TEDrawGradient::gradientWithBeginningColor(brush.gradientColor2(), brush.gradientColor1())
        : TEDrawGradient::gradientWithBeginningColor(brush.gradientColor1(),
                                                     brush.gradientColor2());
    // Modes 0 to 3 need an angle; mode 2, for example, fills at 54 degrees. Only 4 and 5 are left
    // for the else branches, since the range was checked above.
    if (mode <= 3) {
        const float angle = QUBMac_DrawCanvas::angleForMode(mode);
        if (figure == Figure::Ellipse)
            gradient.ellipseLinearGradientFillRect(rect, angle);
        else
            gradient.fillRect(rect, angle);
    } else if (figure == Figure::Ellipse) {
        gradient.ellipsePathGradientFillRect(rect);
    } else {
        gradient.rectanglGradientFillRect(rect);
    }
    return true;
}

// Draws the texture stretched over the rectangle; a brush without a bitmap paints nothing.
bool paintTexture(platform::BitmapContext& context, const TextureBrush& brush,
                  const platform::Rect& rect)
{
    // The bitmap can be absent or hold no picture; both cases must end before imageView() is used.
    const QUBMacCMBitmap* bitmap = brush.getTextureImageRep();
    if (!bitmap || bitmap->isNull())
        return false;
    // Pictures from files hold their bottom row first: drawn flipped they stand upright.
    context.drawImage(bitmap->imageView(), rect, platform::Rect(),
                      platform::CompositingOperation::SourceOver, 1.0, true);
    return true;
}

} // namespace

float QUBMac_DrawCanvas::angleForMode(int mode)
{
    // The index is the drawing mode, so the order of the entries matters. The range test keeps the
    // array read within its four entries; other modes get 0 degrees.
    static constexpr float kAngles[4] = {0.0f, 90.0f, 54.0f, 134.0f};
    return mode >= 0 && mode <= 3 ? kAngles[mode] : 0.0f;
}

// The casts rely on kind() naming the brush's real class, so a new brush class needs its own kind
// and a case in all three fill methods. Both gradient kinds share one case because paintGradient
// looks only at the mode.
bool QUBMac_DrawCanvas::fillRectangle(const Brush& brush, const platform::Rect& rect)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return false;
    switch (brush.kind()) {
    case Brush::Kind::Solid:
        context->fillRect(rect, static_cast<const SolidBrush&>(brush).solidColor());
        return true;
    case Brush::Kind::LinearGradient:
    case Brush::Kind::PathGradient:
        return paintGradient(static_cast<const GradientBrush&>(brush), rect, Figure::Rectangle);
    case Brush::Kind::Texture:
        return paintTexture(*context, static_cast<const TextureBrush&>(brush), rect);
    }
    return false;
}

bool QUBMac_DrawCanvas::fillEllipse(const Brush& brush, const platform::Rect& rect)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return false;
    switch (brush.kind()) {
    case Brush::Kind::Solid:
        // A solid oval is filled as a path and needs no clip, unlike the texture case below.
        context->fillPath(platform::BezierPath::withOval(rect),
                          static_cast<const SolidBrush&>(brush).solidColor());
        return true;
    case Brush::Kind::LinearGradient:
    case Brush::Kind::PathGradient:
        return paintGradient(static_cast<const GradientBrush&>(brush), rect, Figure::Ellipse);
    case Brush::Kind::Texture: {
        // The unit circle about the centre, scaled to the rectangle: the picture is stretched
        // over the rectangle and cut to the ellipse.
        context->saveGraphicsState();
        context->clipToPath(platform::BezierPath::withOval(rect));
        // The result is kept in a variable rather than returned at once, so that the oval clip is
        // undone even when the brush has no bitmap.
        const bool painted = paintTexture(*context, static_cast<const TextureBrush&>(brush), rect);
        context->restoreGraphicsState();
        return painted;
    }
    }
    return false;
}

// Builds the rounded outline, clips to it and then paints by brush kind. The switch leaves by
// break, not return, so that the one restore at the end is reached on each path after the save.
bool QUBMac_DrawCanvas::fillRoundRectPath(const Brush& brush, const platform::Rect& rect,
                                          const platform::Point& roundedness,
                                          const CPaintObj& shapeObject)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return false;
    const platform::Rect position = shapeObject.getPosition();
    // The horizontal radius is the handle's distance from the right edge, the vertical one its
    // distance from position.y(). With a position of x 100, y 50, width 200 and a handle at (270,
    // 70), the radii are 30 and 20. fabs keeps them positive when the handle lies beyond an edge.
    const float xRadius = float(std::fabs(position.x() + position.width() - roundedness.x));
    const float yRadius = float(std::fabs(position.y() - roundedness.y));
    const platform::BezierPath path = RoundRect::bezierPathWithRoundRect(rect, xRadius, yRadius);
    const std::optional<platform::BezierPath> clip = quartzPath(path);
    context->saveGraphicsState();
    if (clip)
        context->clipToPath(*clip);
    bool painted = false;
    switch (brush.kind()) {
    case Brush::Kind::Solid:
        context->fillPath(path, static_cast<const SolidBrush&>(brush).solidColor());
        painted = true;
        break;
    case Brush::Kind::LinearGradient:
    case Brush::Kind::PathGradient:
        // The gradient covers the whole rectangle; the clip set above is what cuts its corners
        // round.
        painted = paintGradient(static_cast<const GradientBrush&>(brush), rect, Figure::Rectangle);
        break;
    case Brush::Kind::Texture:
        context->clipToPath(path);
        painted = paintTexture(*context, static_cast<const TextureBrush&>(brush), path.bounds());
        break;
    }
    context->restoreGraphicsState();
    return painted;
}

// Rebuilds the path element by element, so the result can be used as a clip independently of the
// path it came from.
std::optional<platform::BezierPath> QUBMac_DrawCanvas::quartzPath(const platform::BezierPath& path)
{
    if (path.isEmpty())
        return std::nullopt;
    platform::BezierPath copy;
    for (const platform::PathElement& e : path.elements()) {
        switch (e.type) {
        case platform::PathElementType::MoveTo: copy.moveTo(e.points[0]); break;
        case platform::PathElementType::LineTo: copy.lineTo(e.points[0]); break;
        case platform::PathElementType::CurveTo:
            // An element stores its two control points first and the end point last, while curveTo
            // takes the end point first. Passing the points in stored order would bend the curve
            // wrongly.
            copy.curveTo(e.points[2], e.points[0], e.points[1]);
            break;
        case platform::PathElementType::ClosePath: copy.closePath(); break;
        }
    }
    return copy;
}
