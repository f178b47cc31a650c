// The page upload on a thread of its own (uploadFileProcess): the pages of the upload list posted
// one after the other, the server asked whether all have arrived, and the upload ended by the
// confirmation or back at the terms step. The job owns its client and copies of everything it
// reads, so it runs to its end after the dialog has gone; it reaches the dialog only by posting
// to the GUI thread with the dialog as context.
#pragma once

#include "ordering/requests/RequestSession.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/upload/UploadList.h"
#include "ordering/upload/UploadSteps.h"
#include "ordering/upload/UploadTimer.h"
#include "platform/HttpsConnection.h"

#include <QPointer>
#include <QSize>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ordering {

struct PageUploadSetup {
    // The pages in sending order.
    std::vector<UploadEntry> entries;
    // The folder the export wrote the pages into, and the file names the declaration named.
    QString exportFolder;
    QStringList declaredFiles;
    // 3 or 4: which confirmation follows the server's "53".
    int orderOption = 0;
    // The order server and the session, as the wizard's client has them.
    OrderServerSettings settings;
    QString controllerUrl;
    RequestSession session;
    std::shared_ptr<UploadFlags> flags;
    // Every change of the dialog is posted with `dialog` as context and reaches `steps` only
    // while `stepsObject` (the object implementing it) lives.
    QPointer<QObject> dialog;
    QPointer<QObject> stepsObject;
    IUploadSteps* steps = nullptr;
    QSize previewSize{200, 200};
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

    // Cancel: the page in transit is aborted and not sent again. Any thread.
    void abortPage();
    // Cancel without a question (the program quits): the upload stops, the page in transit is
    // aborted, "bulk_stop" and the session's "abort" follow. Any thread.
    void giveUp();
    // The program quits: no alert is shown any more and no further request is sent. Any thread.
    void abandon();
    bool running() const { return m_running; }
    // The pages sent again after a failed first attempt that then succeeded.
    int retriedPages() const { return m_retried; }

private:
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
    bool sendPages(Ending& ending);
    // One page: false ends the loop.
    bool sendPage(std::size_t index, Ending& ending);
    platform::UrlResult postPage(const std::shared_ptr<const class PageForm>& form,
                                 const QString& url);
    void askFinalAnswer(Ending& ending);
    void end(const Ending& ending);
    std::optional<OrderServerClient::ServerReply> send(const QString& request);
    // The first entry that must not be sent is reported: true when all may be sent.
    bool entriesAllowed();
    void report(const QString& code, const QString& text);
    void alert(const QString& key, const QString& argument = QString());

    PageUploadSetup m_setup;
    OrderServerClient m_client;
    uploadtimer::PageRate m_rate = uploadtimer::kFirstPageRate;
    std::atomic<bool> m_running = true;
    // The pages go out over one kept-alive connection of the job's thread, made there at the
    // first page and closed when the pages end.
    std::unique_ptr<platform::HttpsConnection> m_pages;
    std::atomic<bool> m_pageAborted = false;
    std::atomic<bool> m_abandoned = false;
    std::atomic<int> m_retried = 0;
};

} // namespace ordering
