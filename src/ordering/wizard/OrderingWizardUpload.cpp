// The page upload's side on the GUI thread: the upload list asked for and read from the reply,
// the job started, and the uploading step as the job changes it (bars, preview, timer, the ends
// of an upload).
#include "ordering/wizard/OrderingWizard.h"

#include "export/order/OrderContext.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/upload/PageUploadJob.h"
#include "ordering/upload/UploadJobs.h"
#include "ordering/upload/UploadTimer.h"
#include "platform/Alert.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>

#include <utility>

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
    readUploadInfoXML(*reply);
}

void OrderingWizard::readUploadInfoXML(const QString& reply)
{
    // The job keeps the reply, reads and checks the list and orders it on its own thread: the
    // server decides how long the reply is, and the window must answer meanwhile.
    PageUploadSetup setup;
    setup.listReply = reply.toUtf8();
    setup.pageNumberSkip = pageNumberOffset(m_order->language);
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
    setup.preview = pagePreview;
    auto job = std::make_shared<PageUploadJob>(std::move(setup));
    m_uploadJob = job;
    // Until the job has read the list, the terms step leads nowhere.
    m_dialog->setButtonEnabled(IOrderingDialog::Button::Back, false);
    uploadjobs::start(std::move(job));
}

void OrderingWizard::uploadListNotGiven()
{
    setEnableControl(true);
}

void OrderingWizard::uploadStarted(int pages)
{
    lockWindowClose(true);
    showView(Step::Uploading);
    m_uploading.m_pUpLodgProgressBar->setRange(0, pages);
    m_uploading.m_pUpLodgProgressBar->setValue(qMin(1, pages));
    m_uploading.m_pUpLodgStatusTextField->clear();
    m_uploading.m_pUploadingImageView->clear();
}

void OrderingWizard::pageStarted(const QString& path)
{
    // The page's file name: the folder is the user's data folder, which the step need not show.
    m_uploading.m_pUpLodgStatusTextField->setText(QFileInfo(path).fileName());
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
    // Never under a question whether to stop: its answer decides what the window shows.
    if (m_openQuestions > 0) {
        m_heldConfirmation = orderOption;
        return;
    }
    m_closeWhenUploadEnds = false;
    if (orderOption == 4)
        showONLineMailOrderConfirmmationView();
    else if (orderOption == 3)
        showONLinePOSOrderConfirmmationView();
}

bool OrderingWizard::showHeldConfirmation()
{
    const std::optional<int> held = std::exchange(m_heldConfirmation, std::nullopt);
    if (!held)
        return false;
    showUploadConfirmation(*held);
    return true;
}

bool OrderingWizard::askWhetherToStop(const QString& titleKey, const QString& textKey,
                                      const std::function<void()>& onYes)
{
    m_upload->hold(true);
    ++m_openQuestions;
    // A question: asked with the question style under the title of what it stops.
    const bool yes = platform::Alert::question(titleKey, textKey).run()
        == platform::Alert::DefaultReturn;
    // The answer takes effect before the job may go on.
    if (yes)
        onYes();
    --m_openQuestions;
    m_upload->hold(false);
    return yes;
}

void OrderingWizard::returnToTerms()
{
    using Button = IOrderingDialog::Button;
    if (std::exchange(m_closeWhenUploadEnds, false)) {
        // Cancel was answered while the server's final answer was on its way, and the order is
        // not complete: the window closes as the user asked.
        m_dialog->closeWindow();
        return;
    }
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
