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
    setStandardAction();
    QPrintDialog dialog(&sharedPrinter(), this);
    printPanelDidEnd(dialog.exec());
}

void QUBMac_Vr_WinCtrller::printPanelDidEnd(int returnCode)
{
    QString path;
    if (m_ThumbCtrl && m_nCurrentItem >= 0)
        m_ThumbCtrl->getItemText(m_nCurrentItem, &path);
    if (returnCode == QDialog::Accepted && QFileInfo(path).isFile()) {
        QPrinter& printer = sharedPrinter();
        printer.setFromTo(1, 1);
        // Margins are read again for every print.
        const PrintMargins margins = printMargins(CProfileStore());
        printer.setFullPage(false);
        printer.setPageMargins(QMarginsF(margins.left, margins.top, kFixedMargin, kFixedMargin),
                               QPageLayout::Point);
        const QRectF paper = printer.paperRect(QPrinter::Point);
        const QSize space(int(paper.width()) - margins.left - kFixedMargin,
                          int(paper.height()) - margins.top - kFixedMargin);
        // The file as it is, never the picture a mirror left for the preview; no overlay.
        const QByteArray native = QFile::encodeName(path);
        const int code = getImageType(QFileInfo(path).suffix());
        std::unique_ptr<CPicture> picture = code == int(PICTURE_FORMAT_JRV)
            ? std::make_unique<CPicture>(native.constData(), kJrvPassword, 1, false, true)
            : std::make_unique<CPicture>(native.constData(), code, false, true);
        const QImage image = createBitmapImageRepFromPicture(*picture);
        picture.reset();
        const QSize size = printSize(m_nWidth, m_nHeight, m_nDPI);
        const PrintFit fit = printFit(size, space);
        bool fitToPage = false;
        if (fit.overflows && !image.isNull())
            fitToPage = platform::Alert::run(platform::AlertStyle::Question,
                                             QStringLiteral("IDS_VIEWER"),
                                             QStringLiteral("IDS_IMAGEFIT"), QStringLiteral("Yes"),
                                             QStringLiteral("No"))
                == platform::Alert::DefaultReturn;
        if (!image.isNull()) {
            QProgressDialog progress(
                platform::Strings::localized(QStringLiteral("IDS_VR_PRINTING")), QString(), 0, 0,
                this);
            progress.setWindowModality(Qt::WindowModal);
            progress.setMinimumDuration(500);
            renderPrint(printer, image, size, space, fit, fitToPage);
        }
    }
    setCustomAction();
}

} // namespace viewer
