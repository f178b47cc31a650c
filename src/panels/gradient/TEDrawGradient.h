// TEDrawGradient: the multi-stop colour gradient with which every gradient of the programs is
// painted (linear, rectangular, elliptic and radial fills into the current bitmap context).
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Shading.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class TEDrawGradient;

// One colour stop. The gradient owns its stops; `next` is maintained by the gradient so that a
// stop returned by elementAtIndex() can walk to its successors (null at the end). Records given
// to addElement() keep their own link untouched: it is ignored there.
struct _TEGradientElement {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
    float position = 0.0f;
    const _TEGradientElement* next = nullptr;
};

// An ordered list of colour stops and the axial or radial shadings drawn from it.
//
// Stops are sorted by ascending position; a stop added at the position of existing ones goes
// after them, so equal positions make a hard step. Every gradient is an independent value: copies
// (C++ copy and copyWithZone()) own copies of the stops.
//
// Errors: the colour-stop operations that name a missing stop (removeColorStopAtIndex,
// removeColorStopAtPosition, colorStopAtIndex) throw std::out_of_range, whose what() is the
// message of the platform's range error ("-[TEDrawGradient removeColorStopAtIndex:]: index (2)
// beyond bounds"). Callers that pass an index or position they did not take from this gradient
// catch it; it must never propagate into the Qt event loop. Nothing else throws (allocation
// failure aside).
//
// Threads: a gradient holds no shared state; it can be built and drawn on any thread, one thread
// at a time per gradient. The fills draw into platform::BitmapContext::current() of the calling
// thread and do nothing when that thread has no current context.
class TEDrawGradient {
public:
    static constexpr const char* kClassName = "TEDrawGradient";
    // Key of the stop count in an archive.
    static constexpr const char* kElementCountKey = "CTGradientElementCount";

    // An empty gradient whose shading input runs over 0..1 (`init`).
    TEDrawGradient();
    // An empty gradient whose shading input is clipped to 0..position (`initWithPosition`): drawn,
    // it runs from the colour at 0 to the colour at position and stays there to the axis' end.
    // A negative position counts as 0, a NaN one as 1.
    explicit TEDrawGradient(float position);

    TEDrawGradient(const TEDrawGradient& other);
    TEDrawGradient& operator=(const TEDrawGradient& other);
    TEDrawGradient(TEDrawGradient&&) noexcept = default;
    TEDrawGradient& operator=(TEDrawGradient&&) noexcept = default;
    ~TEDrawGradient() = default;

    // Two stops: begin at 0.0, end at 1.0. Colours are taken as calibrated RGB as they are.
    static TEDrawGradient gradientWithBeginningColor(const platform::Color& beginningColor,
                                                     const platform::Color& endingColor);
    // The same two stops in a gradient whose shading input is clipped to 0..fPosition.
    static TEDrawGradient gradientWithBeginningColor(const platform::Color& beginningColor,
                                                     const platform::Color& endingColor,
                                                     float fPosition);

    // A new gradient made as `init` makes one (input 0..1, whatever this one's clipping) holding
    // copies of all stops. The copy-returning operations below start from it.
    TEDrawGradient copyWithZone() const;

    // Copies of this gradient with a change; this gradient is left alone.
    TEDrawGradient gradientWithAlphaComponent(float alpha) const;
    TEDrawGradient addColorStop(const platform::Color& color, float atPosition) const;
    // Throws std::out_of_range "-[TEDrawGradient removeColorStopAtIndex:]: index (<i>) beyond
    // bounds" when there is no such stop.
    TEDrawGradient removeColorStopAtIndex(std::size_t index) const;
    // Without the first stop whose position equals the argument exactly; throws
    // std::out_of_range "-[TEDrawGradient removeColorStopAtPosition:]: no such colorStop at
    // position (<%f>)" when there is none.
    TEDrawGradient removeColorStopAtPosition(float position) const;

    // The stop's colour; throws std::out_of_range when the index lies beyond the last stop.
    platform::Color colorStopAtIndex(std::size_t index) const;
    // The stops evaluated at the position (linear between neighbours, the end colours beyond
    // the ends, transparent black without stops). Not clipped to the shading's input range.
    platform::Color colorAtPosition(float position) const;

    // Inserts a copy of the record at its sorted place (after stops of equal position).
    void addElement(const _TEGradientElement& element);
    // Unlinks the stop and returns its values (next null). Without such a stop: colour 0,
    // position NaN.
    _TEGradientElement removeElementAtIndex(std::size_t index);
    // The same for the first stop whose position equals the argument exactly.
    _TEGradientElement removeElementAtPosition(float position);
    // The stop, or null. The pointer stays valid until that stop is removed or the gradient is
    // destroyed or assigned to.
    const _TEGradientElement* elementAtIndex(std::size_t index) const;

    // The shading function the fills use: input clipped to this gradient's range (0..1 or
    // 0..position), outputs clamped to 0..1. It holds a snapshot of the stops and so stays
    // valid after the gradient is gone.
    platform::ShadingFunction gradientFunction() const;
    // A new function of the same stops with input range 0..1.
    platform::ShadingFunction buildCGFunction() const;
    // End of the shading input range (1, or the position the gradient was made with).
    float inputRangeEnd() const { return m_inputEnd; }

    // The stops' colour at x, as the shading function's callback computes it.
    platform::Color linearEvaluation(double x) const;

    // Archiving: each stop as five unnamed floats (red, green, blue, alpha, position) in list
    // order, then the count under kElementCountKey. Callers wrap it in an object record.
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    // Reads what encodeWithCoder wrote, adding the stops in sorted order. A missing count gives
    // an empty gradient (as a keyed coder answers a missing integer); none when the count is
    // negative or more than the values present, or a value is missing or of another kind (a
    // failed reader tells why in errorString()).
    static std::optional<TEDrawGradient> initWithCoder(platform::ArchiveReader& coder);

    // Fills into the current context of the calling thread. Angles are in degrees from the
    // positive x axis toward the positive y axis; rectangles are in user space.
    void drawSwatchInRect(const platform::Rect& rect) const;
    void fillRect(const platform::Rect& rect, float angle) const;
    void radialFillRect(const platform::Rect& rect, int startRadius) const;
    void rectanglGradientFillRect(const platform::Rect& rect) const;
    // The band between rect and a centred inner rectangle of rect2's size; the inner
    // rectangle itself is left as it was.
    void rectanglGradientFillRect(const platform::Rect& rect, const platform::Rect& rect2) const;
    void ellipseLinearGradientFillRect(const platform::Rect& rect, float angle) const;
    void ellipsePathGradientFillRect(const platform::Rect& rect) const;

private:
    // Index of a stop and the stop list as values, for lookups and the shading snapshot.
    std::optional<std::size_t> indexOfPosition(float position) const;
    std::vector<platform::GradientStop> stopSnapshot() const;
    void relink();
    _TEGradientElement takeAt(std::size_t index);

    // Each stop separately allocated so that elementAtIndex() pointers survive insertions.
    std::vector<std::unique_ptr<_TEGradientElement>> elementList;
    float m_inputEnd = 1.0f;
};
