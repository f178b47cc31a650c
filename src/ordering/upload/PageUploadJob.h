// The page upload on a thread of its own (uploadFileProcess): the pages of the upload list posted
// one after the other, the server asked whether all have arrived, and the upload ended by the
// confirmation or back at the terms step. The job owns its client and copies of everything it
// reads, so it runs to its end after the dialog has gone; it reaches the dialog only by posting
// to the GUI thread with the dialog as context, and shares with it one UploadStatus.
#pragma once

#include "ordering/requests/RequestSession.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/upload/PagePreview.h"
#include "ordering/upload/UploadList.h"
#include "ordering/upload/UploadState.h"
#include "ordering/upload/UploadSteps.h"
#include "ordering/upload/UploadTimer.h"
#include "platform/HttpsConnection.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace ordering {

struct PageUploadSetup {
    // The upload-control reply as it came (UTF-8): the job keeps it as "UploadInfo.xml" and reads
    // the pages from it, off the GUI thread.
    QByteArray listReply;
    // How many characters of a page file's name precede its number (pageNumberOffset).
    int pageNumberSkip = 4;
    // The folder the export wrote the pages into, and the file names the declaration named.
    QString exportFolder;
    QStringList declaredFiles;
    // 3 or 4: which confirmation follows the server's "53".
    int orderOption = 0;
    // The order server and the session, as the wizard's client has them.
    OrderServerSettings settings;
    QString controllerUrl;
    RequestSession session;
    // The upload's state, which the job sets to Sending when it is made and to Done at its end.
    std::shared_ptr<UploadStatus> status = std::make_shared<UploadStatus>();
    // Every change of the dialog is posted with `dialog` as context and reaches `steps` only
    // while `stepsObject` (the object implementing it) lives.
    QPointer<QObject> dialog;
    QPointer<QObject> stepsObject;
    IUploadSteps* steps = nullptr;
    QSize previewSize{200, 200};
    // How a page's preview is made.
    std::function<QImage(const QString& path, const QSize& fit)> preview = pagePreview;
    // One attempt of one page.
    int pageTimeoutMs = 120000;
};

class PageUploadJob {
public:
    // Made on the GUI thread (the client's network thread starts here).
    explicit PageUploadJob(PageUploadSetup setup);
    PageUploadJob(const PageUploadJob&) = delete;
    PageUploadJob& operator=(const PageUploadJob&) = delete;

    // The whole upload; runs on the job's thread.
    void uploadFileProcess();
    // The pages read from the list, in sending order (empty until it was read and taken).
    const std::vector<UploadEntry>& entries() const { return m_entries; }

    // Cancel, or the program quits: the upload is given up, the page in transit aborted and not
    // sent again; "bulk_stop" and the session's "abort" follow. Any thread.
    void giveUp();
    // The program quits: no alert is shown any more and no further request is sent. Any thread.
    void abandon();
    // From the job's making to the end of its upload.
    bool running() const { return m_setup.status->running(); }
    // The pages sent again after a failed first attempt that then succeeded.
    int retriedPages() const { return m_retried; }

private:
    // What the dialog is shown when the upload has ended.
    enum class Outcome { Confirmation, Terms };
    // What the upload list gave: pages to send, a list refused (reported), or none at all (the
    // server's error reported; the declared order is as it was).
    enum class ListOutcome { Taken, Refused, NotGiven };
    // How the loop over the pages ended.
    struct Ending {
        // The code text: "-1009" for a lost connection, else empty.
        QString code;
        // The server's final answer.
        QString finalAnswer;
        // A page or the final answer failed (reported already).
        bool failed = false;
    };

    void post(std::function<void(IUploadSteps&)> change);
    // The job stops after the page in transit (a failure): Sending becomes Stopping; a state the
    // user or the program chose stays.
    void stop();
    // The pages may go on.
    bool sending() const { return m_setup.status->state() == UploadState::Sending; }
    bool sendPages(Ending& ending);
    // The page's preview, made beside the sending (none while the last one is still being made).
    void showPreview(const QString& path);
    // One page: false ends the loop.
    bool sendPage(std::size_t index, Ending& ending);
    platform::UrlResult postPage(const std::shared_ptr<const class PageForm>& form,
                                 const QString& url);
    void askFinalAnswer(Ending& ending);
    // "bulk_stop" (and the session's "abort" when given up) after an upload that did not end with
    // every page; what the dialog is to show.
    Outcome end(const Ending& ending);
    bool abandoned() const;
    std::optional<OrderServerClient::ServerReply> send(const QString& request);
    // readUploadInfoXML: the list kept, read, checked and put in page order.
    ListOutcome readUploadInfoXML();
    void report(const QString& code, const QString& text);
    void alert(const QString& key, const QString& argument = QString());

    PageUploadSetup m_setup;
    // The upload's state before the job took it, for an upload that never started.
    UploadState m_before = UploadState::NotDone;
    std::vector<UploadEntry> m_entries;
    OrderServerClient m_client;
    uploadtimer::PageRate m_rate = uploadtimer::kFirstPageRate;
    // The pages go out over one kept-alive connection of the job's thread, made there at the
    // first page and closed when the pages end.
    std::unique_ptr<platform::HttpsConnection> m_pages;
    // The connection's cancel, as its interface takes it: set with the states GivingUp and
    // Abandoned, never cleared.
    std::atomic<bool> m_pageCancel = false;
    std::atomic<int> m_retried = 0;
    // The preview being made; last, so that it has ended before the rest of the job goes.
    std::future<void> m_preview;
};

} // namespace ordering
