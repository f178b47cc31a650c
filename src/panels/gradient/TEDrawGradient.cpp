// TEDrawGradient: the stop list, its evaluation, the copy-making operations and archiving (the
// fills are in TEDrawGradientFill.cpp).
#include "panels/gradient/TEDrawGradient.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// The record a remove-element operation answers when there is no such stop.
_TEGradientElement notFoundElement()
{
    _TEGradientElement e;
    e.position = std::numeric_limits<float>::quiet_NaN();
    return e;
}

_TEGradientElement elementOf(const platform::Color& color, float position)
{
    _TEGradientElement e;
    e.red = color.red;
    e.green = color.green;
    e.blue = color.blue;
    e.alpha = color.alpha;
    e.position = position;
    return e;
}

platform::Color colorOf(const _TEGradientElement& e)
{
    return {e.red, e.green, e.blue, e.alpha};
}

// The message of the platform's range error for an index: "-[Class selector]: index (i) beyond
// bounds".
std::out_of_range indexRangeError(const char* selector, std::size_t index)
{
    return std::out_of_range(std::string("-[") + TEDrawGradient::kClassName + " " + selector
                             + "]: index (" + std::to_string(index) + ") beyond bounds");
}

} // namespace

TEDrawGradient::TEDrawGradient() = default;

TEDrawGradient::TEDrawGradient(float position)
{
    // The shading input range 0..p must stay a range: nothing below 0, and a NaN end would
    // make every clipped input NaN.
    if (std::isnan(position))
        m_inputEnd = 1.0f;
    else
        m_inputEnd = std::max(position, 0.0f);
}

TEDrawGradient::TEDrawGradient(const TEDrawGradient& other)
    : m_inputEnd(other.m_inputEnd)
{
    elementList.reserve(other.elementList.size());
    for (const auto& e : other.elementList)
        elementList.push_back(std::make_unique<_TEGradientElement>(*e));
    relink();
}

TEDrawGradient& TEDrawGradient::operator=(const TEDrawGradient& other)
{
    if (this != &other) {
        TEDrawGradient copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TEDrawGradient TEDrawGradient::gradientWithBeginningColor(const platform::Color& beginningColor,
                                                          const platform::Color& endingColor)
{
    TEDrawGradient g;
    g.addElement(elementOf(beginningColor, 0.0f));
    g.addElement(elementOf(endingColor, 1.0f));
    return g;
}

TEDrawGradient TEDrawGradient::gradientWithBeginningColor(const platform::Color& beginningColor,
                                                          const platform::Color& endingColor,
                                                          float fPosition)
{
    TEDrawGradient g(fPosition);
    g.addElement(elementOf(beginningColor, 0.0f));
    g.addElement(elementOf(endingColor, 1.0f));
    return g;
}

TEDrawGradient TEDrawGradient::copyWithZone() const
{
    TEDrawGradient copy(*this);
    copy.m_inputEnd = 1.0f;
    return copy;
}

TEDrawGradient TEDrawGradient::gradientWithAlphaComponent(float alpha) const
{
    TEDrawGradient copy = copyWithZone();
    for (auto& e : copy.elementList)
        e->alpha = alpha;
    return copy;
}

TEDrawGradient TEDrawGradient::addColorStop(const platform::Color& color, float atPosition) const
{
    TEDrawGradient copy = copyWithZone();
    copy.addElement(elementOf(color, atPosition));
    return copy;
}

TEDrawGradient TEDrawGradient::removeColorStopAtIndex(std::size_t index) const
{
    TEDrawGradient copy = copyWithZone();
    // Decided on the index itself, not on the NaN position of the "not found" record: a stop
    // that really has a NaN position can still be removed.
    if (index >= copy.elementList.size())
        throw indexRangeError("removeColorStopAtIndex:", index);
    copy.takeAt(index);
    return copy;
}

TEDrawGradient TEDrawGradient::removeColorStopAtPosition(float position) const
{
    TEDrawGradient copy = copyWithZone();
    const std::optional<std::size_t> index = copy.indexOfPosition(position);
    if (!index) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "-[%s removeColorStopAtPosition:]: no such colorStop at position (%f)",
                      kClassName, static_cast<double>(position));
        throw std::out_of_range(message);
    }
    copy.takeAt(*index);
    return copy;
}

platform::Color TEDrawGradient::colorStopAtIndex(std::size_t index) const
{
    const _TEGradientElement* e = elementAtIndex(index);
    if (!e)
        throw indexRangeError("colorStopAtIndex:", index);
    return colorOf(*e);
}

platform::Color TEDrawGradient::colorAtPosition(float position) const
{
    return linearEvaluation(position);
}

void TEDrawGradient::addElement(const _TEGradientElement& element)
{
    auto copy = std::make_unique<_TEGradientElement>(element);
    // In front of the first stop lying beyond the new one, so equal positions keep their order.
    const auto place = std::find_if(elementList.begin(), elementList.end(),
                                    [&](const auto& e) { return e->position > element.position; });
    elementList.insert(place, std::move(copy));
    relink();
}

_TEGradientElement TEDrawGradient::removeElementAtIndex(std::size_t index)
{
    if (index >= elementList.size())
        return notFoundElement();
    return takeAt(index);
}

_TEGradientElement TEDrawGradient::removeElementAtPosition(float position)
{
    const std::optional<std::size_t> index = indexOfPosition(position);
    if (!index)
        return notFoundElement();
    return takeAt(*index);
}

const _TEGradientElement* TEDrawGradient::elementAtIndex(std::size_t index) const
{
    return index < elementList.size() ? elementList[index].get() : nullptr;
}

std::optional<std::size_t> TEDrawGradient::indexOfPosition(float position) const
{
    for (std::size_t i = 0; i < elementList.size(); ++i)
        if (elementList[i]->position == position)
            return i;
    return std::nullopt;
}

_TEGradientElement TEDrawGradient::takeAt(std::size_t index)
{
    _TEGradientElement values = *elementList[index];
    values.next = nullptr;
    elementList.erase(elementList.begin() + static_cast<std::ptrdiff_t>(index));
    relink();
    return values;
}

void TEDrawGradient::relink()
{
    for (std::size_t i = 0; i < elementList.size(); ++i)
        elementList[i]->next = i + 1 < elementList.size() ? elementList[i + 1].get() : nullptr;
}

std::vector<platform::GradientStop> TEDrawGradient::stopSnapshot() const
{
    std::vector<platform::GradientStop> stops;
    stops.reserve(elementList.size());
    for (const auto& e : elementList)
        stops.push_back({e->position, colorOf(*e)});
    return stops;
}

platform::Color TEDrawGradient::linearEvaluation(double x) const
{
    // The platform walks a sorted stop list exactly as this gradient's callback must: the end
    // colours outside the stops, a linear mix between neighbours, transparent black when empty.
    return platform::evaluateGradientStops(stopSnapshot(), x);
}

platform::ShadingFunction TEDrawGradient::gradientFunction() const
{
    const double end = m_inputEnd;
    return [stops = stopSnapshot(), end](double x) {
        // The input is clipped to the function's range before the call, the outputs to 0..1
        // after it, as the graphics layer does for a shading function.
        const double clipped = std::isnan(x) ? 0.0 : std::clamp(x, 0.0, end);
        return platform::evaluateGradientStops(stops, clipped).clamped();
    };
}

platform::ShadingFunction TEDrawGradient::buildCGFunction() const
{
    return copyWithZone().gradientFunction();
}

void TEDrawGradient::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    for (const auto& e : elementList) {
        coder.encodeFloat(e->red);
        coder.encodeFloat(e->green);
        coder.encodeFloat(e->blue);
        coder.encodeFloat(e->alpha);
        coder.encodeFloat(e->position);
    }
    coder.encodeInt32(static_cast<qint32>(elementList.size()), kElementCountKey);
}

std::optional<TEDrawGradient> TEDrawGradient::initWithCoder(platform::ArchiveReader& coder)
{
    constexpr int kValuesPerStop = 5;
    // A missing count reads as 0 (an empty gradient), as a keyed coder answers a missing
    // integer; a count the archive cannot hold is refused before anything is read.
    const qint32 count = coder.decodeInt32(kElementCountKey);
    if (coder.failed() || count < 0 || count > coder.count() / kValuesPerStop)
        return std::nullopt;

    TEDrawGradient gradient;
    for (qint32 i = 0; i < count; ++i) {
        _TEGradientElement e;
        e.red = coder.decodeFloat();
        e.green = coder.decodeFloat();
        e.blue = coder.decodeFloat();
        e.alpha = coder.decodeFloat();
        e.position = coder.decodeFloat();
        if (coder.failed())
            return std::nullopt;
        gradient.addElement(e);
    }
    return gradient;
}
