// The drawing of one thumbnail cell: selection, frame, thumbnail, page labels, caption, binding
// marks.
#include "platform/Strings.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbCellLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace thumbctrl {

namespace {

// Draws text centred at the top of box on a band of the text background, as an attributed string
// with a background colour draws.
void drawLabel(QPainter& painter, const QRectF& box, const QString& text, const QColor& background)
{
    const QFontMetricsF metrics(painter.font());
    // The band is never wider than the box, so a long text gets a background that ends at the box
    // edges.
    const double width = std::min(metrics.horizontalAdvance(text), box.width());
    // With a box 100 wide and a text 40 wide, the band starts 30 in and lies under the centred
    // text.
    const QRectF band(box.x() + (box.width() - width) / 2, box.y(), width, metrics.height());
    painter.fillRect(band, background);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
}

} // namespace

void QUBThumbListCtrl::onDrawCell(QPainter& painter, const QRect& frame, int row, int column,
                                  QUBMacImageCell& cell)
{
    const int i = row * m_pThumbnailMatrix->numberOfColumns() + column;
    const _tag_FILESLIST* item = itemAt(i);
    // The grid can hold more cells than there are items. A cell past the last item draws nothing,
    // not even a selection.
    if (!item)
        return;
    const bool selected = m_pThumbnailMatrix->isUseSelectionMode()
        ? m_pThumbnailMatrix->isCellSelected(row, column)
        : cell.isHighlighted();
    if (selected)
        painter.fillRect(frame, _ItemSelClr.toQColor());
    if (item->nBorderSize > 0) {
        // A pen straddles the line it draws, so the rectangle is inset by half the width: a border
        // of 4 moves in by 2 and stays inside the frame.
        const double w = item->nBorderSize;
        painter.setPen(QPen(item->clrBorder.toQColor(), w));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(frame).adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }
    const QImage& picture = cell.image();
    if (!picture.isNull()) {
        QSize size = picture.size();
        // Pictures are shrunk but not enlarged: 200 x 100 in a frame of 100 x 100 becomes 100 x
        // 50, while a smaller one keeps its size and is centred.
        if (size.width() > frame.width() || size.height() > frame.height())
            size.scale(frame.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(frame.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform, size != picture.size());
        painter.drawImage(target, picture);
    }
    // Font and pen are set once for the page labels and the caption, which take both from the
    // painter.
    painter.setFont(m_hFont);
    painter.setPen(_TextClr.toQColor());
    if (_dwStyle & kStylePageNumbers)
        drawPageLabels(painter, frame, i);
    if (!(_dwStyle & kStyleNoCaption))
        drawCaption(painter, frame, *item);
    // The marks come last because they replace the painter's pen, which the labels and the caption
    // need in the text colour.
    if (bIsStoryBoard || bIsOpenAlbum || bIsExportWindow)
        drawBindingMarks(painter, frame, i);
}

void QUBThumbListCtrl::drawPageLabels(QPainter& painter, const QRect& frame, int index)
{
    const PageLabels labels = PageLabelsForCell(
        index, albDict, QRectF(frame), platform::Strings::localized(QStringLiteral("Cover")));
    const QColor background = _ImgBackClr.toQColor();
    for (const auto* label : {&labels.cover, &labels.left, &labels.right})
        if (*label)
            drawLabel(painter, (*label)->box, (*label)->text, background);
}

void QUBThumbListCtrl::drawCaption(QPainter& painter, const QRect& frame,
                                   const _tag_FILESLIST& item)
{
    QRectF box = CaptionRect(QRectF(frame));
    const QString caption = CaptionText(item.strPath, _dwStyle, m_bSlideShowMode);
    const QFontMetricsF metrics(painter.font());
    const QColor background = _ImgBackClr.toQColor();
    if (_dwStyle & kStyleShortCaption) {
        box.adjust(0, -1, 0, -2);
        const QRectF used = metrics.boundingRect(box, Qt::AlignHCenter | Qt::TextWordWrap, caption);
        // Wrapped text can need more height than the box has, so its background is cut to the box.
        painter.fillRect(used.intersected(box), background);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
        return;
    }
    drawLabel(painter, box, metrics.elidedText(caption, Qt::ElideRight, box.width()), background);
}

void QUBThumbListCtrl::drawBindingMarks(QPainter& painter, const QRect& frame, int index)
{
    // No value means no marks for this cell; true puts them at the right edge, false at the left.
    const std::optional<bool> right = BindingMarksOnRight(index, albDict);
    if (!right)
        return;
    const QRectF cell(frame);
    const double m = cell.y() + cell.height() * 0.5;
    const double x0 = *right ? cell.x() + cell.width() - 5 : cell.x();
    QPainterPath path;
    for (const double y : {m - 7, m - 9, m + 7, m + 5}) {
        path.moveTo(x0, y);
        path.lineTo(x0 + 5, y);
    }
    painter.setPen(QPen(Qt::darkGray, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace thumbctrl
