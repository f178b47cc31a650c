// A drawing context on a bitmap with the Mac's conventions (the stand-in for NSGraphicsContext /
// CGBitmapContext): y grows upward and y = 0 is the bitmap's last memory row.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Shading.h"

#include <QImage>
#include <QPainter>

#include <optional>
#include <span>
#include <vector>

namespace platform {

// The Mac's compositing operations, with the Mac's numbering (NSCompositingOperation). Values the
// Mac has without a cheap Qt equivalent (plus-darker, highlight, hue, saturation, color,
// luminosity) are not offered.
enum class CompositingOperation {
    Clear = 0,
    Copy = 1,
    SourceOver = 2,
    SourceIn = 3,
    SourceOut = 4,
    SourceAtop = 5,
    DestinationOver = 6,
    DestinationIn = 7,
    DestinationOut = 8,
    DestinationAtop = 9,
    Xor = 10,
    PlusLighter = 13,
    Multiply = 14,
    Screen = 15,
    Overlay = 16,
    Darken = 17,
    Lighten = 18,
    ColorDodge = 19,
    ColorBurn = 20,
    SoftLight = 21,
    HardLight = 22,
    Difference = 23,
    Exclusion = 24,
};

// The Mac's NSImageInterpolation values. None samples the nearest pixel; every other value
// interpolates bilinearly.
enum class ImageInterpolation { Default = 0, None = 1, Low = 2, High = 3, Medium = 4 };

// Draws into a QImage through QPainter with one flip transform (QTransform(1, 0, 0, -1, 0,
// height)) below the current transformation matrix (CTM), so that user space is the Mac's: origin
// at the bottom-left corner, y upward, the bottom row of the picture being the last memory row.
//
// The image is drawn in place: it is usually a view (QImage over a buffer owned by a bitmap
// object), which stays zero-copy as long as nobody else holds a copy of that QImage object (a
// shared QImage would detach on the first stroke). The image must outlive the context. Drawn
// bitmaps are premultiplied RGBA (Format_RGBA8888_Premultiplied); Format_RGB888 works as well.
// Every drawing call composites with the current compositing operation except drawImage, which
// takes its own, as the Mac does. The context is used on one thread at a time; any thread works
// (QImage and QPainter only).
class BitmapContext {
public:
    explicit BitmapContext(QImage& image);
    ~BitmapContext();
    BitmapContext(const BitmapContext&) = delete;
    BitmapContext& operator=(const BitmapContext&) = delete;

    // False for a null image or a format QPainter cannot draw on; every call is then a no-op.
    bool isValid() const { return m_painter.isActive(); }
    QImage& image() const { return m_image; }
    int pixelsWide() const { return m_image.width(); }
    int pixelsHigh() const { return m_image.height(); }

    // Graphics state: CTM, clip, compositing operation, interpolation, antialiasing, colours.
    // A restore without a matching save does nothing.
    void saveGraphicsState();
    void restoreGraphicsState();

    // User space -> base space (the bitmap's pixel grid, y up); the flip is not part of it.
    AffineTransform ctm() const { return m_state.ctm; }
    // The transform applies to coordinates first, then the CTM (CGContextConcatCTM).
    void concatCTM(const AffineTransform& transform);
    void translateCTM(double tx, double ty);
    void scaleCTM(double sx, double sy);
    // Counter-clockwise by angle radians.
    void rotateCTM(double angle);

    CompositingOperation compositingOperation() const { return m_state.operation; }
    void setCompositingOperation(CompositingOperation operation);
    ImageInterpolation imageInterpolation() const { return m_state.interpolation; }
    void setImageInterpolation(ImageInterpolation interpolation);
    // Antialiasing of path and rectangle edges; on by default, as on the Mac.
    bool shouldAntialias() const { return m_state.antialias; }
    void setShouldAntialias(bool antialias);
    Color fillColor() const { return m_state.fill; }
    void setFillColor(const Color& color) { m_state.fill = color; }
    Color strokeColor() const { return m_state.stroke; }
    void setStrokeColor(const Color& color) { m_state.stroke = color; }
    // Both colours, as the Mac's [color set].
    void setColor(const Color& color) { m_state.fill = m_state.stroke = color; }

    // Intersect the clip with a rectangle or a path (by its winding rule) in user space.
    void clipToRect(const Rect& rect);
    void clipToPath(const BezierPath& path);
    // Bounding box of the clip in user space (the whole bitmap when nothing is clipped).
    Rect clipBoundingBox() const;
    // True while the clip is nothing or a rectangle of whole device pixels: no path clip and no
    // rectangle clipped under a turned or sheared transform.
    bool clipIsPixelRect() const { return !m_state.pathClip; }

    void fillRect(const Rect& rect);
    void fillRect(const Rect& rect, const Color& color);
    // The Mac's NSRectFillUsingOperation: this one call uses the given operation.
    void fillRect(const Rect& rect, const Color& color, CompositingOperation operation);
    void strokeRect(const Rect& rect, const Color& color, double lineWidth = 1.0);
    void fillPath(const BezierPath& path);
    void fillPath(const BezierPath& path, const Color& color);
    // Strokes with the path's line width, cap, join, miter limit and dash.
    void strokePath(const BezierPath& path);
    void strokePath(const BezierPath& path, const Color& color);
    // The area strokePath fills for a path of positive line width (the outline of its stroke,
    // winding fill); none for a line width of 0, which is drawn with a cosmetic pen.
    static std::optional<QPainterPath> strokeArea(const BezierPath& path);

    // Draws the part source of the image (in the image's own y-up pixel space, origin at its
    // bottom-left corner; an empty rectangle means the whole image) into destination, upright:
    // the image's first memory row lands at the top (max y) of the destination. With flipped, as
    // a flipped NSImage, the first row lands at the bottom instead. fraction (0..1) multiplies
    // every premultiplied source sample before compositing, for every operation, as the Mac's
    // fraction does.
    void drawImage(const QImage& image, const Rect& destination, const Rect& source = Rect(),
                   CompositingOperation operation = CompositingOperation::SourceOver,
                   double fraction = 1.0, bool flipped = false);

    // Fill the clip with an axial shading from start (stop position 0) to end (position 1), or
    // a radial one between the two circles; the extend flags say whether the colour goes on
    // beyond each end (see Shading). Stops are sorted by position first (stable).
    void drawLinearGradient(std::span<const GradientStop> stops, const Point& start,
                            const Point& end, bool extendStart, bool extendEnd);
    void drawLinearGradient(const ShadingFunction& function, const Point& start, const Point& end,
                            bool extendStart, bool extendEnd);
    void drawRadialGradient(std::span<const GradientStop> stops, const Point& startCenter,
                            double startRadius, const Point& endCenter, double endRadius,
                            bool extendStart, bool extendEnd);
    void drawRadialGradient(const ShadingFunction& function, const Point& startCenter,
                            double startRadius, const Point& endCenter, double endRadius,
                            bool extendStart, bool extendEnd);
    // Paints the shading over the clip's bounding box with the current compositing operation.
    void drawShading(const Shading& shading, const ShadingFunction& function);

    // For drawing this class does not wrap (text): the painter's world transform is the CTM
    // followed by the flip. Whoever changes its state restores it.
    QPainter& painter() { return m_painter; }

    // The calling thread's stack of current contexts (NSGraphicsContext currentContext with
    // saveGraphicsState / setCurrentContext / restoreGraphicsState). current() is null when the
    // stack is empty. A context that is destroyed while on the stack of the destroying thread is
    // replaced there by null.
    static BitmapContext* current();
    static void pushCurrent(BitmapContext* context);
    static void popCurrent();
    // Replaces the top of the stack (pushes when the stack is empty).
    static void setCurrent(BitmapContext* context);

private:
    struct State {
        AffineTransform ctm;
        CompositingOperation operation = CompositingOperation::SourceOver;
        ImageInterpolation interpolation = ImageInterpolation::Default;
        bool antialias = true;
        bool pathClip = false;
        Color fill = Color::black();
        Color stroke = Color::black();
    };

    void applyState();
    void applyTransform();
    QRect deviceClipRect() const;

    QImage& m_image;
    QPainter m_painter;
    QTransform m_flip;
    State m_state;
    std::vector<State> m_saved;
};

// Makes a context current on this thread for the scope's lifetime (push, then pop).
class CurrentContextScope {
public:
    explicit CurrentContextScope(BitmapContext& context) { BitmapContext::pushCurrent(&context); }
    ~CurrentContextScope() { BitmapContext::popCurrent(); }
    CurrentContextScope(const CurrentContextScope&) = delete;
    CurrentContextScope& operator=(const CurrentContextScope&) = delete;
};

// The QPainter mode used for an operation.
QPainter::CompositionMode toQtCompositionMode(CompositingOperation operation);

} // namespace platform
