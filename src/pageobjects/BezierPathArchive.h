// The sequential archive form of an outline path.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/BezierPath.h"

#include <optional>

namespace pageobjects::bezierarchive {

inline constexpr const char* kClassName = "NSBezierPath";

// An object of kClassName: the element count, then per element its type and its points' x, y
// as floats. Nothing (a null value) for no path.
void encode(platform::ArchiveWriter& coder, const std::optional<platform::BezierPath>& path);
// The next value: a null gives no path. False when the value is neither a null nor a
// well-formed path object; every count is bounded by the values present.
bool decode(platform::ArchiveReader& coder, std::optional<platform::BezierPath>& path);

} // namespace pageobjects::bezierarchive
