/*
 * Works out the texts and boxes of a thumbnail cell from its index, its rectangle and the album
 * dictionary, without drawing and without keeping state. PageLabelsForCell picks the numbers from
 * the album's flags and hands them to spreadLabels, which skips negative ones and sizes the boxes
 * by digit count. Captions are cut from the item path with the helpers of ThumbFiles. The binding
 * marks depend on the parity of the cell index.
 */
#include "thumbctrl/ThumbCellLayout.h"

#include "thumbctrl/ThumbFiles.h"
#include "thumbctrl/ThumbListInfo.h"

namespace thumbctrl {

namespace {

// A missing key converts to 0 and so counts as not set; a stored true converts to 1.
bool flag(const QVariantMap& dict, const char* key)
{
    return dict.value(QLatin1String(key)).toInt() == 1;
}

CellLabel leftLabel(const QRectF& cell, int number)
{
    const QString text = QString::number(number);
    return {text, LeftLabelBox(cell, int(text.size()))};
}

CellLabel rightLabel(const QRectF& cell, int number)
{
    const QString text = QString::number(number);
    return {text, RightLabelBox(cell, int(text.size()))};
}

// Left and right numbers of a spread cell; a number below 0 stands for no label.
PageLabels spreadLabels(const QRectF& cell, int left, int right)
{
    PageLabels labels;
    if (left >= 0)
        labels.left = leftLabel(cell, left);
    if (right >= 0)
        labels.right = rightLabel(cell, right);
    return labels;
}

} // namespace

QRectF LeftLabelBox(const QRectF& cell, int length)
{
    return {cell.x(), cell.y() + 3, double(length) + 15, cell.height()};
}

QRectF RightLabelBox(const QRectF& cell, int length)
{
    // The length cancels out at the right edge: the box ends 3 units inside the cell for any
    // number. A cell at x 0 with width 120 and two digits gives 100 to 117.
    return {cell.x() + cell.width() - length - 18, cell.y() + 3, double(length) + 15,
            cell.height()};
}

QRectF CaptionRect(const QRectF& cell)
{
    return {cell.x() + 7, cell.y() + cell.height() - 20, cell.width() - 14, 19};
}

PageLabels PageLabelsForCell(int i, const QVariantMap& albDict, const QRectF& cell,
                             const QString& coverText)
{
    // Here a cell is one page rather than a spread, so it gets a single number, counted from 1.
    if (!flag(albDict, kIsPanoramic) || flag(albDict, kIsTemplate))
        return spreadLabels(cell, -1, i + 1);
    const int total = albDict.value(QLatin1String(kTotalPages)).toInt();
    const bool last = i == total - 1;
    if (!flag(albDict, kHasCoverPage)) {
        // A book whose first page lies on the left opens on the spread of pages 1 and 2.
        if (!flag(albDict, kFirstPagePosition))
            return spreadLabels(cell, 2 * i + 1, 2 * i + 2);
        if (i == 0)
            return spreadLabels(cell, -1, 1);
        // The first page stood alone on the right, so even numbers fall on the left. Four cells
        // read 1, 2|3, 4|5, 6; the last has no right page.
        return spreadLabels(cell, 2 * i, last ? -1 : 2 * i + 1);
    }
    // The cover takes cell 0 without a number, which shifts the numbering below by one cell. It is
    // tested before the range check, so it appears even when the total is 0.
    if (i == 0) {
        PageLabels labels;
        labels.cover = CellLabel{coverText, {cell.x(), cell.y() + 3, cell.width(), cell.height()}};
        return labels;
    }
    if (i < 0 || i >= total)
        return {};
    if (!flag(albDict, kFirstPagePosition))
        return spreadLabels(cell, 2 * i - 1, 2 * i);
    if (i == 1)
        return spreadLabels(cell, -1, 1);
    // With four cells this gives cover, 1, 2|3, 4.
    return spreadLabels(cell, 2 * i - 2, last ? -1 : 2 * i - 1);
}

QString CaptionText(const QString& path, std::uint32_t style, bool slideShowMode)
{
    QString source = path;
    // Three steps up turn "/shows/Trip/a/b/c.jpg" into "/shows/Trip", captioned "Trip". A path
    // with too few folders ends up empty, and so does its caption.
    if (slideShowMode && FindExtensionThm(path) != QLatin1String("mov"))
        for (int k = 0; k < 3; ++k)
            source = GetFilePathEx(source);
    QString caption;
    GetFileNameEx(source, &caption);
    if ((style & kStyleShortCaption) && caption.size() > 13)
        caption.truncate(12);
    return caption;
}

std::optional<bool> BindingMarksOnRight(int i, const QVariantMap& albDict)
{
    if (flag(albDict, kIsPanoramic) && !flag(albDict, kIsTemplate))
        return std::nullopt;
    const bool odd = (i % 2) != 0;
    return flag(albDict, kFirstPagePosition) ? odd : !odd;
}

} // namespace thumbctrl
