// Where the parts of a thumbnail cell go: page-number labels of album lists, the caption and the
// binding marks. Plain geometry and texts, so the drawing and its tests share them.
#pragma once

#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

namespace thumbctrl {

// One text of a cell and the box it is centred in.
struct CellLabel {
    QString text;
    QRectF box;
};

// The page labels of cell i of an album list (style 0x0800): a cover word, a left and/or a right
// page number, or nothing. coverText is the localised word for the cover.
struct PageLabels {
    std::optional<CellLabel> cover;
    std::optional<CellLabel> left;
    std::optional<CellLabel> right;
};
PageLabels PageLabelsForCell(int i, const QVariantMap& albDict, const QRectF& cell,
                             const QString& coverText);

// The label box of a number text: left (x, y + 3, L + 15, h), right (x + w - L - 18, ...).
QRectF LeftLabelBox(const QRectF& cell, int length);
QRectF RightLabelBox(const QRectF& cell, int length);

// The caption band at the bottom of a cell: (x + 7, y + h - 20, w - 14, 19).
QRectF CaptionRect(const QRectF& cell);

// The caption of an item path: its last component (for a slide-show list the show's folder
// unless the file is a ".mov"); with style 0x0100 a name over 13 characters keeps its first 12.
QString CaptionText(const QString& path, std::uint32_t style, bool slideShowMode);

// Whether an album list cell gets its binding marks at the right edge (else the left edge); none
// when the album is a panoramic non-template one.
std::optional<bool> BindingMarksOnRight(int i, const QVariantMap& albDict);

// Album dictionary keys.
inline constexpr const char* kTotalPages = "TOTALPAGES";
inline constexpr const char* kIsPanoramic = "ISPANAROMIC";
inline constexpr const char* kHasCoverPage = "HASCOVERPAGE";
inline constexpr const char* kIsTemplate = "ISTEMPLATE";
inline constexpr const char* kFirstPagePosition = "FIRSTPAGEPOSITION";

} // namespace thumbctrl
