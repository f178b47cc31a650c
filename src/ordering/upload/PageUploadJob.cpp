// uploadFileProcess: the pages, the final question to the server and the ends of an upload.
#include "ordering/upload/PageUploadJob.h"

#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderReplyReader.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/upload/PageForm.h"
#include "platform/Alert.h"
#include "platform/GuiThread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringDecoder>

#include <chrono>
#include <cmath>
#include <limits>

namespace ordering {

namespace {

const QString kLostConnection = QStringLiteral("-1009");

QString uploadReplyValue(const QString& reply, const char* tag)
{
    return OrderServerClient::readXML(reply, QString::fromLatin1(tag)).value_or(QString());
}

// The file's size as the 32-bit integer the estimate takes; 0 when it cannot be read.
qint64 pageFileSize(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return 0;
    return qMin<qint64>(info.size(), std::numeric_limits<qint32>::max());
}

} // namespace

PageUploadJob::PageUploadJob(PageUploadSetup setup)
    : m_setup(std::move(setup))
    , m_client(m_setup.settings)
{
    m_client.m_strURL = m_setup.controllerUrl;
    m_client.m_strDtdURL = m_setup.session.strDtdURL;
    m_client.m_strOCSID = m_setup.session.strOCSID;
    m_before = m_setup.status->state();
    m_setup.status->set(UploadState::Sending);
}

void PageUploadJob::giveUp()
{
    // An upload that goes on, stops or waits for the server's final answer is given up; an ended
    // or abandoned one stays as it is.
    for (const UploadState from :
         {UploadState::Sending, UploadState::Stopping, UploadState::Completing})
        if (m_setup.status->move(from, UploadState::GivingUp))
            break;
    // Only the page (its connection watches the cancel): the requests that end the upload still
    // go out.
    m_pageCancel = true;
}

void PageUploadJob::abandon()
{
    for (const UploadState from : {UploadState::Sending, UploadState::Stopping,
                                   UploadState::Completing, UploadState::GivingUp})
        if (m_setup.status->move(from, UploadState::Abandoned))
            break;
    m_client.setQuiet(true);
    m_pageCancel = true;
    m_client.abortRequest();
}

bool PageUploadJob::abandoned() const
{
    return m_setup.status->state() == UploadState::Abandoned;
}

void PageUploadJob::stop()
{
    m_setup.status->move(UploadState::Sending, UploadState::Stopping);
}

void PageUploadJob::post(std::function<void(IUploadSteps&)> change)
{
    if (!m_setup.dialog)
        return;
    platform::guithread::post(
        m_setup.dialog.data(),
        [target = m_setup.stepsObject, steps = m_setup.steps, change = std::move(change)] {
            if (target)
                change(*steps);
        });
}

void PageUploadJob::report(const QString& code, const QString& text)
{
    if (!abandoned())
        OrderServerClient::errorHandling(code, text);
}

void PageUploadJob::alert(const QString& key, const QString& argument)
{
    if (abandoned())
        return;
    std::vector<platform::Strings::Arg> arguments;
    if (!argument.isNull())
        arguments = {argument};
    platform::Alert::error(key, std::move(arguments)).run();
}

std::optional<OrderServerClient::ServerReply> PageUploadJob::send(const QString& request)
{
    if (abandoned())
        return std::nullopt;
    return m_client.sendRequest(request);
}

void PageUploadJob::uploadFileProcess()
{
    const ListOutcome list = readUploadInfoXML();
    if (list == ListOutcome::NotGiven) {
        // No upload began: the declared order stands as it did, and the step's controls work.
        m_setup.status->set(m_before);
        post([](IUploadSteps& steps) { steps.uploadListNotGiven(); });
        return;
    }
    if (list == ListOutcome::Taken)
        post([count = int(m_entries.size())](IUploadSteps& steps) { steps.uploadStarted(count); });
    m_rate = uploadtimer::kFirstPageRate;
    Ending ending;
    const bool pagesSent = list == ListOutcome::Taken && sendPages(ending);
    m_pages.reset();
    // No preview reaches the step after the pages.
    if (m_preview.valid())
        m_preview.wait();
    if (pagesSent)
        askFinalAnswer(ending);
    const Outcome outcome = end(ending);
    // Done before the dialog hears of the end: the step it shows then may declare nothing again.
    m_setup.status->set(UploadState::Done);
    if (outcome == Outcome::Confirmation)
        post([option = m_setup.orderOption](IUploadSteps& steps) {
            steps.showUploadConfirmation(option);
        });
    else
        post([](IUploadSteps& steps) { steps.returnToTerms(); });
    post([](IUploadSteps& steps) { steps.uploadEnded(); });
}

PageUploadJob::ListOutcome PageUploadJob::readUploadInfoXML()
{
    // The reply is kept as it came; from then on only its bytes are read.
    const QByteArray reply = std::exchange(m_setup.listReply, QByteArray());
    if (!m_client.writeServerResponseInFile(QStringLiteral("UploadInfo.xml"),
                                            QString::fromUtf8(reply)))
        return ListOutcome::NotGiven;
    UploadListReply list = readUploadList(
        reply, m_setup.declaredFiles, QUrl(m_setup.controllerUrl).host(), m_setup.pageNumberSkip);
    if (list.refusal) {
        qCWarning(lcOrdering).noquote() << "The upload list is refused:" << *list.refusal;
        // An entry that must not be sent is named; a list too long for the order has no name.
        if (list.refusedName.isEmpty())
            alert(QStringLiteral("OOS_UPLOAD_LIST_TOO_LONG"));
        else
            alert(QStringLiteral("OOS_UPLOAD_LIST_REFUSED"), list.refusedName);
        stop();
        return ListOutcome::Refused;
    }
    if (list.errorcode != u"0" && list.errorcode != u"53") {
        if (list.errorcode == QLatin1String(orderreply::kStringNotAssigned))
            alert(QStringLiteral("CONNECTION_PROBLEM"));
        else
            report(list.errorcode, list.errortext);
        return ListOutcome::NotGiven;
    }
    m_entries = std::move(list.entries);
    return ListOutcome::Taken;
}

bool PageUploadJob::sendPages(Ending& ending)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // While the user is asked whether to stop, the next page waits for the answer.
        m_setup.status->waitWhileHeld();
        if (!sending() || !sendPage(i, ending))
            return false;
    }
    return true;
}

void PageUploadJob::showPreview(const QString& path)
{
    // A preview decodes the whole page, which takes far longer than sending it to a near server
    // (0.4 s against 4 ms for a blank A4 page): it is made beside the sending and holds no page.
    // While one is being made, the pages that follow show none of their own.
    if (m_preview.valid()
        && m_preview.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    m_preview = std::async(std::launch::async, [this, path] {
        QImage preview = m_setup.preview(path, m_setup.previewSize);
        if (!preview.isNull())
            post([preview = std::move(preview)](IUploadSteps& steps) {
                steps.showPreview(preview);
            });
    });
}

bool PageUploadJob::sendPage(std::size_t index, Ending& ending)
{
    const UploadEntry& entry = m_entries[index];
    if (m_pageCancel)
        return false;
    const QString path = m_setup.exportFolder + u'/' + entry.FILENAME;
    post([path](IUploadSteps& steps) { steps.pageStarted(path); });
    const qint64 size = pageFileSize(path);
    const double estimate = uploadtimer::estimateSeconds(m_rate, double(size));
    post([values = uploadtimer::timerValues(estimate)](IUploadSteps& steps) {
        steps.StartUploadTimer(values);
    });
    showPreview(path);

    const std::shared_ptr<const PageForm> form = PageForm::open(path, entry.UPLID);
    if (!form) {
        qCWarning(lcOrdering).noquote() << "The page file cannot be read:" << entry.FILENAME;
        post([](IUploadSteps& steps) { steps.stopUploadTimer(); });
        alert(QStringLiteral("OOS_UPLOAD_PAGE_NOT_READABLE"), entry.FILENAME);
        stop();
        ending.failed = true;
        return false;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    platform::UrlResult result = postPage(form, entry.UPLURL);
    if (!result.ok && !m_pageCancel) {
        qCInfo(lcOrdering) << "The page is sent once more after the error" << result.errorCode;
        result = postPage(form, entry.UPLURL);
        if (result.ok)
            ++m_retried;
    }
    const double seconds = std::abs(double(elapsed.elapsed()) / 1000.0);
    post([](IUploadSteps& steps) {
        steps.stopUploadTimer();
        steps.pageFinished();
    });

    if (m_pageCancel) {
        // Given up by the user: the page in transit is not counted and nothing is reported.
        qCInfo(lcOrdering) << "The page in transit was given up.";
        return false;
    }
    if (result.ok && result.body.isEmpty()) {
        ending.code = kLostConnection;
        report(kLostConnection, QStringLiteral("Lost network connection"));
        stop();
        return false;
    }
    if (!result.ok) {
        const QString code = QString::number(result.errorCode);
        qCInfo(lcOrdering).noquote()
            << QStringLiteral("Connection removed: code = %1 ,errorText: %2")
                   .arg(code, result.errorText);
        report(code, result.errorText);
        if (code == kLostConnection)
            ending.code = code;
        else
            ending.failed = true;
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString reply = utf8.decode(result.body);
    const QString code = uploadReplyValue(reply, "errorcode");
    if (code != u"0") {
        if (code == QLatin1String(orderreply::kStringNotAssigned))
            alert(QStringLiteral("CONNECTION_PROBLEM"));
        else
            report(code, uploadReplyValue(reply, "errortext"));
        qCInfo(lcOrdering).noquote() << "Error Code" << code << "Hence Aborting Upload Process.";
        stop();
        return false;
    }
    const int sent = int(index) + 1;
    post([sent](IUploadSteps& steps) { steps.pagesUploaded(sent); });
    if (!sending())
        return false;
    m_rate = {seconds, double(size)};
    return true;
}

platform::UrlResult PageUploadJob::postPage(const std::shared_ptr<const PageForm>& form,
                                            const QString& url)
{
    if (m_pageCancel) {
        platform::UrlResult given;
        given.errorCode = platform::urlerror::kCancelled;
        given.errorText = QStringLiteral("The request was cancelled.");
        return given;
    }
    platform::HttpsPost request;
    request.url = QUrl(url, QUrl::StrictMode);
    request.headers = {{"Content-Type", PageForm::contentType()}};
    const std::unique_ptr<QIODevice> body = PageForm::device(form);
    request.body = body.get();
    request.timeoutMs = m_setup.pageTimeoutMs;
    if (!m_pages)
        m_pages = std::make_unique<platform::HttpsConnection>(m_setup.settings.extraCertificates);
    return m_pages->post(request, m_pageCancel);
}

void PageUploadJob::askFinalAnswer(Ending& ending)
{
    // Asked only while the upload goes on and nobody is being asked whether to stop it: from here
    // the server's answer decides whether the order is complete.
    m_setup.status->waitWhileHeld();
    if (!m_setup.status->move(UploadState::Sending, UploadState::Completing))
        return;
    const std::optional<OrderServerClient::ServerReply> reply = send(
        OrderRequests(m_setup.session).getUploadCtrlRequest());
    if (!reply || !reply->ok()) {
        ending.code = kLostConnection;
        qCInfo(lcOrdering) << "Can't Establish connection.";
        stop();
        return;
    }
    m_client.writeServerResponseInFile(QStringLiteral("UploadCompleted.xml"), reply->text);
    ending.finalAnswer = uploadReplyValue(reply->text, "errorcode");
    if (ending.finalAnswer == u"53") {
        qCInfo(lcOrdering) << "All Pages are uploaded Successfully";
        return;
    }
    // Pages the server lacks are no order: reported, and the upload can be started again.
    if (ending.finalAnswer == QLatin1String(orderreply::kStringNotAssigned))
        alert(QStringLiteral("CONNECTION_PROBLEM"));
    else
        report(ending.finalAnswer, uploadReplyValue(reply->text, "errortext"));
    ending.failed = true;
}

PageUploadJob::Outcome PageUploadJob::end(const Ending& ending)
{
    if (ending.finalAnswer == u"53")
        return Outcome::Confirmation;
    if (ending.code == kLostConnection)
        return Outcome::Terms;
    // Every other end is a stop: by the user, the program, or a failure already reported.
    const OrderRequests requests(m_setup.session);
    send(requests.getBulkStopRequest());
    // Given up (also while "bulk_stop" was on its way): the session ends too.
    if (m_setup.status->state() == UploadState::GivingUp)
        send(requests.getEndSessionRequest(QStringLiteral("abort")));
    return Outcome::Terms;
}

} // namespace ordering
