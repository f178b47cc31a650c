/*
 * Prints the shown page as a single sheet. The print dialog's result goes to printPanelDidEnd,
 * which has printableView compose the page, set the printer's margins and work out the size in
 * points, and then passes the result to print. A null image is the sign of failure along this path
 * and ends in false. Sizes are kept in points until print turns them into the printer's own units.
 */
#include "pageview/paint/QUBPagePrint.h"

#include "pageview/DocumentServices.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/QUBDrawView.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Right and bottom margins, points.
constexpr double kFixedMargin = 18.0;
constexpr double kPointsPerInch = 72.0;

// Reads a margin stored in inches and gives it in points: "0.5" becomes 36. Text that is no
// number, or that reads as infinite or NaN, falls back to 0.25 inch, which is 18 points and so
// equals kFixedMargin.
double profileMargin(const char* entry)
{
    bool ok = false;
    const double inches = AppServices::getProfileString(QStringLiteral("Dorvain"),
                                                        QString::fromLatin1(entry),
                                                        QStringLiteral("0.25"))
                              .toDouble(&ok);
    return (ok && std::isfinite(inches) ? inches : 0.25) * kPointsPerInch;
}

// The print dialog of the page shown, the one page printed: it offers no range of pages ("Print
// all" would promise the album's other pages). The toolkit's dialog shows its range group whatever
// its options say; it is hidden once the dialog has laid itself out for showing.
class OnePagePrintDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

protected:
    // The lookup goes by the toolkit's internal widget name; a dialog without such a child is
    // shown unchanged.
    void showEvent(QShowEvent* event) override
    {
        QPrintDialog::showEvent(event);
        if (QWidget* range = findChild<QWidget*>(QStringLiteral("gbPrintRange")))
            range->hide();
    }
};

} // namespace

QUBPagePrint::QUBPagePrint(QUBDocument& document, QUBDrawView* view)
    : m_document(document)
    , m_view(view)
{
}

// Export mode is switched on around the composing, and both paths must reach the switch-off at the
// end, so add no early return in between. The view is used only when there is no composer at all;
// a composer that yields no bitmap gives a null image.
QImage QUBPagePrint::composePage()
{
    IDesignerController* designer = PageViewServices::designer();
    if (designer != nullptr)
        designer->setExportOn(true);
    QImage page;
    if (const auto composer = DocumentServices::composer()) {
        // The copy gives the page its own pixels, because the bitmap that imageView refers to is
        // released at the end of this statement.
        if (auto bitmap = composer->composeFinalPage(m_document, false, true))
            page = bitmap->imageView().copy();
    } else if (m_view != nullptr) {
        page = m_view->renderFinalPage(m_document.getCanvasRect(), 1.0f);
    }
    if (designer != nullptr)
        designer->setExportOn(false);
    return page;
}

// Encodes into memory, writes the bytes to a scratch file, loads that file and removes it. If a
// step fails, from finding the folder to decoding, the untouched page is returned, so printing
// goes on without the round trip.
QImage QUBPagePrint::roundTripThroughJpeg(const QImage& page)
{
    const QString folder = platform::Fs::scratchFolder();
    if (folder.isEmpty())
        return page;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!page.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", 100))
        return page;
    const QString path = QDir(folder).filePath(QStringLiteral("temp.jpg"));
    if (!platform::Fs::writeFileAtomically(path, bytes, platform::FileAccess::Private))
        return page;
    QImage back;
    back.load(path, "JPEG");
    QFile::remove(path);
    return back.isNull() ? page : back;
}

QUBPagePrint::Printable QUBPagePrint::printableView(QPrinter& printer)
{
    Printable printable;
    // Composed before the printer is touched: if this fails, the margins of the printer stay as
    // they were.
    const QImage page = composePage();
    if (page.isNull())
        return printable;
    printable.leftMargin = profileMargin("PrintLeftMargin");
    printable.topMargin = profileMargin("PrintTopMargin");
    printer.setPageMargins(
        QMarginsF(printable.leftMargin, printable.topMargin, kFixedMargin, kFixedMargin),
        QPageLayout::Point);
    // A document without a positive resolution is taken as 72 dpi, so one pixel prints as one
    // point and the divisions below never meet a zero.
    const int dpi = m_document.getDPI() > 0 ? m_document.getDPI() : int(kPointsPerInch);
    printable.image = roundTripThroughJpeg(page);
    // An image stores its resolution in dots per metre, and an inch is 0.0254 m: 300 dpi gives
    // 11811.
    printable.image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    printable.image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));

    // The imageable area: the page less the printer's unprintable edges.
    const QPageLayout layout = printer.pageLayout();
    const QRectF full = layout.fullRectPoints();
    const QMarginsF unprintable = layout.minimumMargins();
    // What is left once the unprintable edges and the margins are taken off. On a page 612 points
    // wide with unprintable edges of 18 on both sides and margins of 18, that is 540.
    const int availableWidth = int(full.width() - unprintable.left() - unprintable.right()
                                   - printable.leftMargin - kFixedMargin);
    const int availableHeight = int(full.height() - unprintable.top() - unprintable.bottom()
                                    - printable.topMargin - kFixedMargin);
    // Pixels to points, cut to whole points: 3000 pixels at 300 dpi are 10 inches, so 720 points.
    const int printWidth = int(double(page.width()) / dpi * kPointsPerInch);
    const int printHeight = int(double(page.height()) / dpi * kPointsPerInch);
    printable.sizeInPoints = {double(printWidth), double(printHeight)};
    if (printWidth > availableWidth || printHeight > availableHeight) {
        // The default button chooses fitting the page to the paper; the other answer keeps its
        // size and lets the excess be cut off.
        const int answer = platform::Alert::question(QStringLiteral("IDS_TITLE_PRINT"),
                                                     QStringLiteral("IDS_IMAGEFIT"))
                               .run();
        const Pagination pagination = answer == platform::Alert::DefaultReturn ? FitPagination
                                                                               : ClipPagination;
        // An axis with no room left counts as infinitely exceeded, which also avoids dividing by
        // zero or by a negative width.
        const double widthRatio = availableWidth > 0 ? double(printWidth) / availableWidth
                                                     : INFINITY;
        const double heightRatio = availableHeight > 0 ? double(printHeight) / availableHeight
                                                       : INFINITY;
        // The answer is stored on the axis that is exceeded more, the horizontal one on a tie. A
        // page of 720 by 500 in a room of 540 by 720 has ratios of 1.33 and 0.69, so it is
        // horizontal.
        if (widthRatio >= heightRatio)
            printable.horizontalPagination = pagination;
        else
            printable.verticalPagination = pagination;
    }
    return printable;
}

// Draws the picture on one page. A null image or a printer that cannot be opened gives false;
// otherwise the answer is whether the painter ended properly.
bool QUBPagePrint::print(QPrinter& printer, const Printable& printable)
{
    if (printable.image.isNull())
        return false;
    printer.setFromTo(1, 1);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's device units are the printer's; the page is laid out in points.
    const double scale = printer.resolution() / kPointsPerInch;
    const QRectF paint = printer.pageLayout().paintRectPoints();
    QSizeF size(printable.sizeInPoints.width, printable.sizeInPoints.height);
    // One axis set to fit is enough, since the scaling below keeps the proportions and so acts on
    // both.
    const bool fit = printable.horizontalPagination == FitPagination
        || printable.verticalPagination == FitPagination;
    // With a paint area 576 points wide and tall enough, a page of 720 by 500 shrinks to 576 by
    // 400.
    if (fit)
        size = size.scaled(paint.size(), Qt::KeepAspectRatio);
    // Points become device units here: at 600 dots per inch the scale is 600 / 72, about 8.33.
    QRectF target(QPointF(0, 0), size * scale);
    // Not centred on either axis: the page starts at the margins; what lies beyond is clipped.
    painter.setClipRect(QRectF(QPointF(0, 0), paint.size() * scale));
    painter.drawImage(target, printable.image);
    return painter.end();
}

// Any code but 1 returns before the page is composed, so a cancelled dialog costs no rendering and
// changes no margins.
bool QUBPagePrint::printPanelDidEnd(QPrinter& printer, int returnCode)
{
    if (returnCode != 1)
        return false;
    return print(printer, printableView(printer));
}

bool QUBPagePrint::runPrintDialog(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    OnePagePrintDialog dialog(&printer, parent);
    // The range of one page matches the setFromTo(1, 1) of print; the three options below withdraw
    // the other ways of choosing pages.
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    const int code = dialog.exec() == QDialog::Accepted ? 1 : 0;
    return printPanelDidEnd(printer, code);
}
