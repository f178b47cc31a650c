// What the page paint shows besides the objects, as pure functions: placeholder frames and their
// numbered marks, the caption line and the bar code's place.
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <optional>

namespace pageview::marks {

// The placeholder pictures that empty photo frames show.
inline constexpr const char* kPlaceholderLandscape = "H.jpg";
inline constexpr const char* kPlaceholderPortrait = "V.jpg";

// The picture file's last path component is a placeholder's name (case ignored): the test that
// chooses the frame selected first.
bool hasPlaceholderFileName(const QString& path);
// The picture path is the application folder joined with a placeholder's name (case ignored):
// the test that numbers a frame.
bool isPlaceholderPath(const QString& path, const QString& applicationFolder);

// The numbered mark of a placeholder: a white circle of diameter 36 / zoom around the frame's
// centre and the number in "Arial" of 18 / zoom + 10.
struct NumberMark {
    platform::Rect circle;
    double fontSize = 0.0;
};
NumberMark numberMark(const platform::Rect& frame, float zoom);
// Where the number text starts (its top-left corner in the flipped view), given its measured
// width: circle left + 4 / zoom + width / 2, circle top + 5 / zoom.
platform::Point numberOrigin(const NumberMark& mark, double textWidth, float zoom);

// The caption's project name: at most 50 characters, a longer one cut to 50 and "..." appended.
QString captionProjectName(const QString& projectName);
// The second ";"-separated field of the cover page style; empty when there is none.
QString coverStyleField(const QString& coverPageStyle);
// "%@ : %@ -- %@ - %@ : %@" with the project name (cut), the page's display name, the album
// type, the localized "Cover" and the cover style's second field; the album type's part is left
// out when it is empty, and the cover's part when the style has no second field.
QString captionText(const QString& projectName, const QString& pageName, const QString& albumType,
                    const QString& coverText, const QString& coverPageStyle);

// The bar code's settings (page units).
struct BarCode {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};
// The rectangle the bar code is drawn in, standardised (y - height to y); none unless the page is
// index 0 of an album with a cover page and the bar code has a width or a height.
std::optional<platform::Rect> barCodeRect(const BarCode& barCode, const platform::Size& canvas,
                                          int index, bool hasCoverPage);

} // namespace pageview::marks
