// The page upload's side on the GUI thread: the upload list asked for and read from the reply,
// the job started, and the uploading step as the job changes it (bars, preview, timer, the ends
// of an upload).
#include "ordering/wizard/OrderingWizard.h"

#include "export/order/OrderContext.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/upload/PageUploadJob.h"
#include "ordering/upload/UploadJobs.h"
#include "ordering/upload/UploadTimer.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>

namespace ordering {

void OrderingWizard::requestUploadList()
{
    if (const std::shared_ptr<PageUploadJob> job = uploadJob(); job && job->running()) {
        qCInfo(lcOrdering) << "An upload runs already.";
        return;
    }
    setTitle(Step::Uploading);
    m_dialog->redraw();
    const std::optional<QString> reply = send(requests().getUploadCtrlRequest());
    if (!reply)
        return;
    // The list is read from the reply itself; the stored copy is the record the server's other
    // replies have.
    if (!m_client.writeServerResponseInFile(QStringLiteral("UploadInfo.xml"), *reply)) {
        setEnableControl(true);
        return;
    }
    const QString code
        = OrderServerClient::readXML(*reply, QStringLiteral("errorcode")).value_or(QString());
    if (code == u"0" || code == u"53") {
        readUploadInfoXML(*reply);
        return;
    }
    m_client.reportServerError(*reply);
}

void OrderingWizard::readUploadInfoXML(const QString& reply)
{
    std::vector<UploadEntry> entries;
    if (std::optional<std::vector<UploadEntry>> read = readUploadInfo(reply))
        entries = std::move(*read);
    else
        qCInfo(lcOrdering) << "The upload list is no well-formed document: no page is listed.";
    orderUploadEntries(entries, pageNumberOffset(m_order->language));
    m_uploading.m_pUpLodgProgressBar->setRange(0, int(entries.size()));

    PageUploadSetup setup;
    setup.entries = std::move(entries);
    setup.exportFolder = m_order->exportFolder;
    setup.declaredFiles = m_declaredFiles;
    setup.orderOption = m_order->option;
    setup.settings = m_client.settings();
    setup.controllerUrl = m_client.m_strURL;
    setup.session = m_client.requestSession();
    setup.status = m_upload;
    setup.dialog = m_uploading.view->window();
    setup.stepsObject = this;
    setup.steps = this;
    setup.previewSize = QSize(kUploadPreviewSide, kUploadPreviewSide);
    auto job = std::make_shared<PageUploadJob>(std::move(setup));
    m_uploadJob = job;
    uploadjobs::start(std::move(job));
}

void OrderingWizard::uploadStarted()
{
    lockWindowClose(true);
    showView(Step::Uploading);
    m_uploading.m_pUpLodgProgressBar->setValue(
        qMin(1, m_uploading.m_pUpLodgProgressBar->maximum()));
    m_uploading.m_pUpLodgStatusTextField->clear();
    m_uploading.m_pUploadingImageView->clear();
}

void OrderingWizard::pageStarted(const QString& path)
{
    m_uploading.m_pUpLodgStatusTextField->setText(path);
    m_pageTimer.progress = 1.0;
    m_uploading.m_pUploadPageProgressBar->setValue(1);
    m_uploading.m_pPercentUploadedTextField->setText(QStringLiteral("0 %"));
}

void OrderingWizard::StartUploadTimer(const QStringList& values)
{
    stopUploadTimer();
    m_pageTimer.step = values.value(1).toDouble();
    m_pageTimer.timer = new QTimer(this);
    connect(m_pageTimer.timer, &QTimer::timeout, this,
            [this] { updatePageProgressBarforUpload(); });
    m_pageTimer.timer->start(uploadtimer::timerIntervalMs(values.value(0)));
}

void OrderingWizard::updatePageProgressBarforUpload()
{
    m_pageTimer.progress = uploadtimer::tick(m_pageTimer.progress, m_pageTimer.step);
    m_uploading.m_pUploadPageProgressBar->setValue(int(m_pageTimer.progress));
    m_uploading.m_pPercentUploadedTextField->setText(
        uploadtimer::percentText(m_pageTimer.progress));
}

void OrderingWizard::stopUploadTimer()
{
    delete m_pageTimer.timer;
    m_pageTimer.timer = nullptr;
}

void OrderingWizard::showPreview(const QImage& preview)
{
    m_uploading.m_pUploadingImageView->setPixmap(QPixmap::fromImage(preview));
}

void OrderingWizard::pageFinished()
{
    m_pageTimer.progress = 100.0;
    m_uploading.m_pUploadPageProgressBar->setValue(100);
    m_uploading.m_pPercentUploadedTextField->setText(QStringLiteral("100 %"));
}

void OrderingWizard::pagesUploaded(int count)
{
    m_uploading.m_pUpLodgProgressBar->setValue(count);
}

void OrderingWizard::showUploadConfirmation(int orderOption)
{
    if (orderOption == 4)
        showONLineMailOrderConfirmmationView();
    else if (orderOption == 3)
        showONLinePOSOrderConfirmmationView();
}

void OrderingWizard::returnToTerms()
{
    using Button = IOrderingDialog::Button;
    enter(Step::Terms);
    m_terms.acceptance->setChecked(false);
    m_dialog->setButtonEnabled(Button::Back, true);
    m_dialog->setButtonEnabled(Button::Cancel, true);
    m_dialog->redraw();
}

void OrderingWizard::uploadEnded()
{
    stopUploadTimer();
    lockWindowClose(false);
}

void OrderingWizard::lockWindowClose(bool locked)
{
    if (m_closeLockedWindow)
        m_closeLockedWindow->removeEventFilter(this);
    m_closeLockedWindow = nullptr;
    if (!locked)
        return;
    m_closeLockedWindow = m_uploading.view->window();
    m_closeLockedWindow->installEventFilter(this);
}

bool OrderingWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_closeLockedWindow && uploading()) {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ordering
