// Sending: the checks before a run, its start and progress, and the completion that turns the
// written pictures into mails for the mail program.
#include "export/QUBMacDlgEmailController.h"

#include "export/EmailRecipients.h"
#include "export/EmailRunHost.h"
#include "export/ExportDialogHost.h"
#include "export/MailAttachments.h"
#include "export/MailProgram.h"
#include "export/order/OrderFormChecks.h"

#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using platform::Alert;
using platform::AlertStyle;

namespace {

// A question of the completion, Yes the default.
bool askYes(const QString& key)
{
    return Alert::question(QStringLiteral("IDS_TITLE_EMAIL"), key).run() == Alert::DefaultReturn;
}

} // namespace

void QUBMacDlgEmailController::alert(const QString& key)
{
    Alert::error(key).run();
}

// An empty key from the rule check means the address is valid. Any other key names the message,
// which is shown before false comes back, so a caller needs no alert of its own.
bool QUBMacDlgEmailController::validateEMailID(const QString& address)
{
    const QString key = OrderFormChecks::emailRuleError(address);
    if (!key.isEmpty())
        alert(key);
    return key.isEmpty();
}

bool QUBMacDlgEmailController::validateMultipleIDs(const QString& list)
{
    const QString key = EmailRecipients::multipleIdsError(list);
    if (!key.isEmpty())
        alert(key);
    return key.isEmpty();
}

// The check reads strTo, strCc and strBcc, not the fields, so these members must hold the typed
// lists before the call. The three go in together and give one key, so the user sees at most one
// alert.
bool QUBMacDlgEmailController::eMailValidation()
{
    const QString key = EmailRecipients::validationError({strTo, strCc, strBcc});
    if (!key.isEmpty()) {
        alert(key);
        return false;
    }
    return true;
}

// The checks run from the cheapest to the mail program itself, and each failure stops with one
// alert before a folder or picture is made. The watermark choice goes to the run before
// onStartStop, because the run starts inside that call.
void QUBMacDlgEmailController::doSendMail()
{
    if (strTo.isEmpty() && strCc.isEmpty() && strBcc.isEmpty()) {
        alert(QStringLiteral("IDS_MAIL_NO_RECIPIENT"));
        return;
    }
    if (m_ctrl->selectedItems().isEmpty()) {
        alert(QStringLiteral("IDS_DLGEMAIL_ZEROFILES"));
        return;
    }
    if (!eMailValidation())
        return;
    m_run.setExportEmail(m_pWaterMarkButton->isChecked());
    if (MailProgram::isMailerRunning())
        onStartStop();
    else
        alert(QStringLiteral("IDS_FAILED_SEND"));
}

bool QUBMacDlgEmailController::makeDatedFolder()
{
    const QString root = platform::Places::path(platform::Place::Email);
    // "%A, %d %b %Y %I %M %S %p" in the user's locale.
    const QString name = QLocale::system().toString(
        m_clock(), QStringLiteral("dddd, dd MMM yyyy hh mm ss AP"));
    // QDir::mkdir makes only the last level and fails when the folder already exists. The e-mail
    // root must therefore be there beforehand, and two starts within the same second cannot share
    // a folder. A slash in the locale's day or month name would turn the name into a nested path,
    // so it is refused too.
    const QString path = root + QLatin1Char('/') + name;
    if (root.isEmpty() || name.contains(QLatin1Char('/')) || !QDir().mkdir(path)) {
        alert(
            QStringLiteral("2014: Directory Creation Error ! The Directory could not be created."));
        return false;
    }
    // Both are set only once the folder exists. strDirPath is the folder of the current run, while
    // m_datedFolders keeps the earlier ones as well.
    strDirPath = path;
    m_datedFolders << path;
    return true;
}

void QUBMacDlgEmailController::onStartStop()
{
    if (m_host.exportOn()) {
        m_closeButtonEnabled = true;
        m_host.cancelExport();
        return;
    }
    // The resolution is checked first, so that a refused value leaves no empty dated folder
    // behind.
    if (!checkResolution() || !makeDatedFolder())
        return;
    exportPages();
}

// While a run goes on, the first call only cancels it and the window stays; closing takes another
// call after the run has ended. closeEvent and reject keep the same rule for the window's close
// button and for Escape.
void QUBMacDlgEmailController::doCloseWindow()
{
    if (m_host.exportOn())
        m_host.cancelExport();
    else
        QDialog::close();
}

void QUBMacDlgEmailController::closeEvent(QCloseEvent* event)
{
    if (m_host.exportOn()) {
        m_host.cancelExport();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void QUBMacDlgEmailController::reject()
{
    if (m_host.exportOn())
        m_host.cancelExport();
    else
        QDialog::reject();
}

void QUBMacDlgEmailController::setProgressMaximum(int maximum)
{
    m_progress.setPageMaximum(maximum);
}

void QUBMacDlgEmailController::setStopShown(bool shown)
{
    m_progress.setStopShown(shown);
}

void QUBMacDlgEmailController::onUpdateProgressBar(const ExportProgressInfo& info)
{
    m_progress.beginPage(info.nSteps, info.strStatus + info.strPageLabel);
}

// With lParam 3 the row wParam loses its selection and the page count moves on: wParam 4 unselects
// the fifth row. With lParam 1 the bar within the page is reset and no row changes. Other values
// do nothing.
void QUBMacDlgEmailController::onUpdateProgressBar(int wParam, int lParam)
{
    if (lParam == 1)
        m_progress.resetWithinPage();
    else if (lParam == 3 && wParam != -1 && wParam >= 0 && wParam < m_ctrl->count())
        m_ctrl->item(wParam)->setSelected(false);
    if (lParam == 1 || lParam == 3)
        m_progress.advancePage();
}

void QUBMacDlgEmailController::onUpdateProgressStatus(int wParam, int lParam)
{
    (void)lParam;
    if (wParam == 0)
        m_progress.stepWithinPage();
}

void QUBMacDlgEmailController::onUpdateExport(int wParam, int lParam)
{
    (void)wParam;
    if (lParam != 0 && lParam != 1)
        return;
    // The bars stay as the run left them: its completion (onThreadCompleteEMail) shows them done
    // or empty, as the pages went to the mail program or not.
    m_progress.setStopShown(false);
    if (lParam == 0) {
        setControls(true);
        onCustomDPIButtonClick();
        m_closeButtonEnabled = true;
    } else {
        m_pCancelButton->setEnabled(true);
    }
}

// Fills maTempFileArray with paths inside the dated folder, copying a picture only when it was
// written elsewhere. After false the list is incomplete, and the caller drops it through
// abandonMail.
bool QUBMacDlgEmailController::saveFilesAsTemporary()
{
    maTempFileArray.clear();
    const double limit = iRestrictedSize * MailAttachments::kMegabyte;
    for (const QString& written : m_run.writtenFiles()) {
        const QString attachment = strDirPath + QLatin1Char('/') + QFileInfo(written).fileName();
        if (QFileInfo(written).absoluteFilePath() != QFileInfo(attachment).absoluteFilePath()
            && !QFile::exists(attachment))
            QFile::copy(written, attachment);
        // Mails are divided by whole files, so a picture that reaches the limit alone fits in
        // none. Exactly the limit already counts as too large.
        if (MailAttachments::getFileSizeInKB(attachment) >= limit) {
            Alert::error(QStringLiteral("IDS_MESSAGE_NOT_SENT"))
                .withButtons(QStringLiteral("Ok"))
                .run();
            return false;
        }
        maTempFileArray << attachment;
    }
    return true;
}

void QUBMacDlgEmailController::splitFiles(const QStringList& attachments)
{
    // The limit is passed as iRestrictedSize itself, not multiplied by kMegabyte as in the
    // comparisons of saveFilesAsTemporary and onThreadCompleteEMail.
    maMainFileArray = MailAttachments::splitFiles(attachments, iRestrictedSize);
}

bool QUBMacDlgEmailController::sendMailAction(const std::vector<QStringList>& groups)
{
    // An empty subject stays empty: the mail program gets none.
    strSubject = otlSubject->text();
    const int count = int(groups.size());
    for (int i = 0; i < count; ++i) {
        // Groups are numbered from one: three groups give the subject helper 1 of 3, 2 of 3 and 3
        // of 3. Recipients and body are the same in every mail.
        MailAttachments::Mail mail{{strTo, strCc, strBcc},
                                   MailAttachments::groupSubject(strSubject, i + 1, count),
                                   otlNotes->toPlainText()};
        const QString error = MailProgram::send(
            MailAttachments::mailArguments(mail, groups[std::size_t(i)]));
        if (error.isEmpty())
            continue;
        Alert::message(AlertStyle::Critical, QStringLiteral("IDS_TITLE_EMAIL"),
                       QStringLiteral("%@ : %@"),
                       {platform::Strings::localized(
                            QStringLiteral("Mail could not be sent because of following error")),
                        error})
            .run();
        return false;
    }
    return true;
}

bool QUBMacDlgEmailController::removeTemporaryDirectory()
{
    // An empty path must stop here, because QDir takes it as the current directory and
    // removeRecursively would delete that.
    if (strDirPath.isEmpty() || !QDir(strDirPath).exists())
        return false;
    return QDir(strDirPath).removeRecursively();
}

void QUBMacDlgEmailController::abandonMail()
{
    m_progress.end();
    maTempFileArray.clear();
    m_run.clearWrittenFiles();
    removeTemporaryDirectory();
}

void QUBMacDlgEmailController::onThreadCompleteEMail(int wParam, int lParam)
{
    (void)wParam;
    if (lParam == EmailPagesFailed)
        alert(QStringLiteral("IDS_EMAIL_PAGES_FAILED"));
    // A run short of pages, or one that wrote nothing, is no mail to send.
    if (lParam != EmailPagesWritten || m_run.writtenFiles().isEmpty() || !saveFilesAsTemporary()) {
        abandonMail();
        return;
    }
    // Every page is made: the bars say so while the mails go out, and after.
    m_progress.finish();
    splitFiles(maTempFileArray);
    // A total exactly at the limit needs no question. Above it the user must agree to several
    // mails, and No abandons them all, although the groups are already formed.
    if (MailAttachments::mutableArrayFileSizeInKB(maTempFileArray)
            > iRestrictedSize * MailAttachments::kMegabyte
        && !askYes(QStringLiteral("IDS_CONFIRM_FOLDER_BREAK"))) {
        abandonMail();
        return;
    }
    if (!sendMailAction(maMainFileArray)) {
        abandonMail();
        return;
    }
    maTempFileArray.clear();
    m_run.clearWrittenFiles();
    // The mail program reads the attachments after it has returned: the folder goes with the
    // dialog.
    if (askYes(QStringLiteral("IDS_CONFIRM_SENT")))
        reInitializeUI();
    else
        done(QDialog::Accepted);
}

void QUBMacDlgEmailController::reInitializeUI()
{
    strTo.clear();
    strCc.clear();
    strBcc.clear();
    strSubject.clear();
    // The folder of the mail just sent is still listed in m_datedFolders. Forgetting it here keeps
    // a later removeTemporaryDirectory from deleting attachments the mail program may still be
    // reading.
    strDirPath.clear();
    iRestrictedSize = MailAttachments::kRestrictedSize;
    for (QLineEdit* field : {otlTo, otlCc, otlBcc, otlSubject})
        field->clear();
    otlNotes->clear();
}
