// The page upload's side on the GUI thread: the upload list asked for and read, the job started,
// and the uploading step as the job changes it (bars, preview, timer, the ends of an upload).
#include "ordering/wizard/OrderingWizard.h"

#include "ordering/model/BackupFiles.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/upload/PageUploadJob.h"
#include "ordering/upload/UploadJobs.h"
#include "ordering/upload/UploadTimer.h"

#include "QUBArchiving/CAlbumManager.h"
#include "export/order/OrderFolders.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>

#include <tinyxml.h>

namespace ordering {

void OrderingWizard::requestUploadList()
{
    if (const std::shared_ptr<PageUploadJob> job = uploadJob(); job && job->running()) {
        qCInfo(lcOrdering) << "An upload runs already.";
        return;
    }
    setTitle("OOS_UPLOAD_WINDOW_TITLE");
    m_dialog->redraw();
    const std::optional<QString> reply = send(requests().getUploadCtrlRequest());
    if (!reply)
        return;
    if (!m_client.writeServerResponseInFile(QStringLiteral("UploadInfo.xml"), *reply)) {
        setEnableControl(true);
        return;
    }
    const QString code
        = OrderServerClient::readXML(*reply, QStringLiteral("errorcode")).value_or(QString());
    if (code == u"0" || code == u"53") {
        readUploadInfoXML();
        return;
    }
    m_client.reportServerError(*reply);
}

void OrderingWizard::readUploadInfoXML()
{
    TiXmlDocument document;
    std::vector<UploadEntry> entries;
    if (backup::load(QStringLiteral("UploadInfo.xml"), document))
        entries = readUploadInfo(document);
    else
        qCInfo(lcOrdering) << "Can not Load UploadInfo.xml\nPlease close the file.";
    const int language = m_dialog
                             ->getProfileString(QStringLiteral("Preferences"),
                                                QStringLiteral("JorvActiveLanguage"),
                                                QStringLiteral("9"))
                             .toInt();
    orderUploadEntries(entries, pageNumberOffset(language));
    m_pUploadFilesArray = entries;
    m_uploading.m_pUpLodgProgressBar->setRange(0, int(entries.size()));

    PageUploadSetup setup;
    setup.entries = std::move(entries);
    const CAlbumManager* album = m_dialog->album();
    setup.exportFolder = OrderFolders::defaultProjectExportFolder(album ? album->getProjectName()
                                                                        : QString());
    setup.declaredFiles = m_declaredFiles;
    setup.orderOption = m_dialog->orderOptionType();
    setup.settings = m_client.settings();
    setup.controllerUrl = m_client.m_strURL;
    setup.session = m_client.requestSession();
    setup.flags = m_uploadFlags;
    setup.dialog = m_pUploadingView->window();
    setup.stepsObject = this;
    setup.steps = this;
    setup.previewSize = QSize(kUploadPreviewSide, kUploadPreviewSide);
    auto job = std::make_shared<PageUploadJob>(std::move(setup));
    m_uploadJob = job;
    uploadjobs::start(std::move(job));
}

void OrderingWizard::uploadStarted()
{
    using Button = IOrderingDialog::Button;
    lockWindowClose(true);
    m_pTermsAndConditionView->hide();
    m_dialog->showStep(m_pUploadingView);
    m_dialog->setButtonEnabled(Button::Back, true);
    m_dialog->setButtonEnabled(Button::Next, false);
    m_dialog->setButtonEnabled(Button::Cancel, true);
    m_uploading.m_pUpLodgProgressBar->setValue(
        qMin(1, m_uploading.m_pUpLodgProgressBar->maximum()));
    m_uploading.m_pUpLodgStatusTextField->clear();
    m_uploading.m_pUploadingImageView->clear();
}

void OrderingWizard::pageStarted(const QString& path)
{
    m_uploading.m_pUpLodgStatusTextField->setText(path);
    m_uploadPageProgress = 1.0;
    m_uploading.m_pUploadPageProgressBar->setValue(1);
    m_uploading.m_pPercentUploadedTextField->setText(QStringLiteral("0 %"));
}

void OrderingWizard::StartUploadTimer(const QStringList& values)
{
    stopUploadTimer();
    m_uploadTimerStep = values.value(1).toDouble();
    m_pUploadTimer = new QTimer(this);
    connect(m_pUploadTimer, &QTimer::timeout, this, [this] { updatePageProgressBarforUpload(); });
    m_pUploadTimer->start(uploadtimer::timerIntervalMs(values.value(0)));
}

void OrderingWizard::updatePageProgressBarforUpload()
{
    m_uploadPageProgress = uploadtimer::tick(m_uploadPageProgress, m_uploadTimerStep);
    m_uploading.m_pUploadPageProgressBar->setValue(int(m_uploadPageProgress));
    m_uploading.m_pPercentUploadedTextField->setText(
        uploadtimer::percentText(m_uploadPageProgress));
}

void OrderingWizard::stopUploadTimer()
{
    delete m_pUploadTimer;
    m_pUploadTimer = nullptr;
}

void OrderingWizard::showPreview(const QImage& preview)
{
    m_uploading.m_pUploadingImageView->setPixmap(QPixmap::fromImage(preview));
}

void OrderingWizard::pageFinished()
{
    m_uploadPageProgress = 100.0;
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
    show(m_pTermsAndConditionView, "OOS_TERMS_N_CONDITION_WINDOW_TITLE");
    m_dialog->setButtonEnabled(Button::Next, false);
    m_pAcceptanceCheckBtn->setChecked(false);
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
    m_closeLockedWindow = m_pUploadingView->window();
    m_closeLockedWindow->installEventFilter(this);
}

bool OrderingWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_closeLockedWindow && m_blUploadFlag) {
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
