// Printing the previewed picture at its own size from the designer's print margins.
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "viewer/FileOperations.h"
#include "viewer/PictureInfo.h"
#include "viewer/PrintLayout.h"

#include "PictureLib/picture/CPicture.h"
#include "PictureLib/picture/PictureTypes.h"
#include "platform/Alert.h"
#include "platform/CProfileStore.h"
#include "platform/Strings.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace viewer {

// Made on first use and kept, so what the page set-up dialog chose still holds when onPrint opens
// its own dialog.
QPrinter& QUBMac_Vr_WinCtrller::sharedPrinter()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void QUBMac_Vr_WinCtrller::onPageSetUp()
{
    setStandardAction();
    QPageSetupDialog dialog(&sharedPrinter(), this);
    dialog.exec();
    setCustomAction();
}

void QUBMac_Vr_WinCtrller::onPrint()
{
    if (!m_ThumbCtrl || m_nCurrentItem < 0)
        return;
    QString path;
    m_ThumbCtrl->getItemText(m_nCurrentItem, &path);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // From here setCustomAction must follow on every path; printPanelDidEnd calls it for a
    // cancelled dialog too. The returns above come before the switch and need no undoing.
    setStandardAction();
    QPrintDialog dialog(&sharedPrinter(), this);
    printPanelDidEnd(dialog.exec());
}

// Gathers what renderPrint needs, or nothing when the current item has no file or the file gives
// no image. The printed size comes from the fields setImagePropertes filled, not from the file
// read here.
std::optional<PrintableView> QUBMac_Vr_WinCtrller::printableView()
{
    QString path;
    if (m_ThumbCtrl && m_nCurrentItem >= 0)
        m_ThumbCtrl->getItemText(m_nCurrentItem, &path);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QPrinter& printer = sharedPrinter();
    // Margins are read again for every print.
    const PrintMargins margins = printMargins(CProfileStore());
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(margins.left, margins.top, kFixedMargin, kFixedMargin),
                           QPageLayout::Point);
    const QRectF paper = printer.paperRect(QPrinter::Point);
    PrintableView view;
    // Each side loses one chosen and one fixed margin, in points: a sheet 595 wide with a left
    // margin of 40 leaves 555 less kFixedMargin.
    view.space = QSize(int(paper.width()) - margins.left - kFixedMargin,
                       int(paper.height()) - margins.top - kFixedMargin);
    // The file as it is, never the picture a mirror left for the preview; no overlay.
    const QByteArray native = QFile::encodeName(path);
    const int code = getImageType(QFileInfo(path).suffix());
    auto picture = code == int(PICTURE_FORMAT_JRV)
        ? std::make_unique<CPicture>(native.constData(), kJrvPassword, 1, false, true)
        : std::make_unique<CPicture>(native.constData(), code, false, true);
    view.image = createBitmapImageRepFromPicture(*picture);
    // The image holds its own pixels, so the decoded picture can be freed before the question
    // waits for the user.
    picture.reset();
    if (view.image.isNull())
        return std::nullopt;
    view.size = printSize(m_nWidth, m_nHeight, m_nDPI);
    view.fit = printFit(view.size, view.space);
    // Asked only when the picture overflows; any answer but the default one leaves it unfitted.
    if (view.fit.overflows)
        view.fitToPage = platform::Alert::question(QStringLiteral("IDS_VIEWER"),
                                                   QStringLiteral("IDS_IMAGEFIT"))
                             .run()
            == platform::Alert::DefaultReturn;
    return view;
}

void QUBMac_Vr_WinCtrller::printPanelDidEnd(int returnCode)
{
    if (returnCode == QDialog::Accepted) {
        // One picture makes one page, so the range is fixed whatever the dialog returned.
        sharedPrinter().setFromTo(1, 1);
        if (const std::optional<PrintableView> view = printableView()) {
            // The range 0 to 0 gives a busy bar, and the null button text leaves out the cancel
            // button. The question about fitting has been answered by now, inside printableView.
            QProgressDialog progress(
                platform::Strings::localized(QStringLiteral("IDS_VR_PRINTING")), QString(), 0, 0,
                this);
            progress.setWindowModality(Qt::WindowModal);
            progress.setMinimumDuration(500);
            renderPrint(sharedPrinter(), view->image, view->size, view->space, view->fit,
                        view->fitToPage);
        }
    }
    setCustomAction();
}

} // namespace viewer
