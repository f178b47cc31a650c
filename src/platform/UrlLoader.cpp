// The synchronous POST over Qt Network: the request runs on the loader's own thread, the caller
// waits on a condition (a worker) or in a local event loop (the GUI thread).
#include "platform/UrlLoader.h"

#include "platform/PlatformLog.h"
#include "platform/TlsTrust.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace platform {

UrlResult UrlResult::failure(int code, QString text)
{
    UrlResult result;
    result.errorCode = code;
    result.errorText = std::move(text);
    return result;
}

// One request in flight, shared by the waiting caller and the network thread.
struct UrlLoadJob {
    // Guards done, result and loop. The reply is outside it and belongs to one thread.
    std::mutex mutex;
    std::condition_variable finished;
    // Set once and never cleared; both kinds of wait test it, so an early wake-up does no harm.
    bool done = false;
    UrlResult result;
    // The GUI thread's wait, quit when the job ends; cleared before the loop goes.
    QEventLoop* loop = nullptr;
    // Only touched on the network thread.
    QPointer<QNetworkReply> reply;
};

namespace {

// Ends the job with result unless it has ended already; answers whether this call ended it.
bool finish(UrlLoadJob& job, UrlResult result)
{
    // Timeout, cancellation, size limit and normal end may all arrive for one job. The first to
    // take the lock decides the result, and later calls change nothing.
    std::lock_guard lock(job.mutex);
    if (job.done)
        return false;
    job.done = true;
    job.result = std::move(result);
    job.finished.notify_all();
    // Queued because the loop runs on another thread. Posting under the lock guarantees that the
    // loop still exists, as post() clears the pointer under the same lock before the loop is
    // destroyed.
    if (job.loop)
        QMetaObject::invokeMethod(job.loop, &QEventLoop::quit, Qt::QueuedConnection);
    return true;
}

int codeOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError: return urlerror::kCannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError: return urlerror::kNetworkConnectionLost;
    case QNetworkReply::HostNotFoundError: return urlerror::kCannotFindHost;
    case QNetworkReply::TimeoutError: return urlerror::kTimedOut;
    case QNetworkReply::OperationCanceledError: return urlerror::kCancelled;
    case QNetworkReply::SslHandshakeFailedError: return urlerror::kUserCancelledAuthentication;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: return urlerror::kNotConnectedToInternet;
    case QNetworkReply::ProtocolUnknownError: return urlerror::kUnsupportedUrl;
    default: return urlerror::kUnknown;
    }
}

// A whole reply whose HTTP status Qt reports as an error (a 503 page): the status is not
// examined, the body is the reply.
bool isHttpStatusError(const QNetworkReply& reply)
{
    // The ranges rest on the numeric order of Qt's error enumeration, where content errors and
    // server errors each form a block.
    const int error = int(reply.error());
    const bool statusError = (error >= QNetworkReply::ContentAccessDenied
                              && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError
            && error <= QNetworkReply::UnknownServerError);
    return statusError && reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

} // namespace

// What only the network thread touches.
struct NetworkSide {
    // Lives on the network thread; parent of the access manager.
    QObject* context = nullptr;
    // Created by the first request, on the network thread, because the manager must be used on the
    // thread it lives on.
    QNetworkAccessManager* manager = nullptr;
    // Kept across requests, so the certificates are not gathered again each time. It is not
    // thread-safe, which is why it sits on this side.
    KeptTlsTrust trust;
};

// The mutex guards current and extraPem. Other threads use network only for its context pointer,
// as the target of queued calls.
struct UrlLoader::Shared {
    QThread thread;
    NetworkSide network;
    std::mutex mutex;
    std::shared_ptr<UrlLoadJob> current;
    QString extraPem;
};

namespace {

void appendBounded(UrlLoadJob& job, QNetworkReply& reply, QByteArray& body)
{
    // Asks for at most one byte over the limit in total: with 10 bytes of room left it requests
    // 11, and getting the 11th proves the reply too large without reading the rest.
    body += reply.read(UrlLoader::kMaxReplyBytes + 1 - body.size());
    if (body.size() > UrlLoader::kMaxReplyBytes || reply.bytesAvailable() > 0) {
        // Only the call that ended the job aborts. The abort makes the reply emit finished, whose
        // handler finds the job done and merely disposes of the reply.
        if (finish(job,
                   UrlResult::failure(urlerror::kDataLengthExceedsMaximum,
                                      QStringLiteral("The reply is larger than allowed."))))
            reply.abort();
    }
}

QNetworkRequest networkRequest(const UrlRequest& request, const QSslConfiguration& tls)
{
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    // A redirect comes back as the reply instead of being followed, so the https check in post()
    // covers the only address contacted.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    networkRequest.setSslConfiguration(tls);
    return networkRequest;
}

// Runs on the network thread.
void start(NetworkSide& network, const std::shared_ptr<UrlLoadJob>& job, const UrlRequest& request,
           const QString& extraPem)
{
    {
        // The job may have been cancelled while this call was still queued; then nothing is sent.
        std::lock_guard lock(job->mutex);
        if (job->done)
            return;
    }
    if (!network.manager)
        network.manager = new QNetworkAccessManager(network.context);
    QNetworkRequest outgoing = networkRequest(request, network.trust.configuration(extraPem));
    std::unique_ptr<QIODevice> device;
    if (request.bodyDevice) {
        // The body device is opened here, on the thread that will read it.
        device = request.bodyDevice();
        if (!device) {
            finish(
                *job,
                UrlResult::failure(urlerror::kUnknown, QStringLiteral("The body cannot be read.")));
            return;
        }
        // Streamed as it is read: the network layer keeps no copy of the whole body.
        outgoing.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    }
    QNetworkReply* reply = device ? network.manager->post(outgoing, device.get())
                                  : network.manager->post(outgoing, request.body);
    // The reply reads from the device during the upload, so it takes ownership and the two are
    // deleted together.
    if (device)
        device.release()->setParent(reply);
    job->reply = reply;
    // Shared by the readyRead and finished handlers, which both run on this thread.
    auto body = std::make_shared<QByteArray>();
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    // With the reply as context object, this connection and those below end with it, so the
    // captured raw pointer cannot outlive its target.
    QObject::connect(timer, &QTimer::timeout, reply, [job, reply] {
        if (finish(
                *job,
                UrlResult::failure(urlerror::kTimedOut, QStringLiteral("The request timed out."))))
            reply->abort();
    });
    // Refuses a reply by its announced length before the body arrives. A missing or understated
    // length is caught by appendBounded.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [job, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > UrlLoader::kMaxReplyBytes
            && finish(*job,
                      UrlResult::failure(urlerror::kDataLengthExceedsMaximum,
                                         QStringLiteral("The reply is larger than allowed."))))
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [job, reply, body] { appendBounded(*job, *reply, *body); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [job, reply, body] {
        if (reply->error() == QNetworkReply::NoError || isHttpStatusError(*reply)) {
            // Takes what is still buffered. If that exceeds the limit, the failure is already
            // recorded and the success below is ignored.
            appendBounded(*job, *reply, *body);
            UrlResult result;
            result.ok = true;
            result.body = std::move(*body);
            finish(*job, std::move(result));
        } else {
            finish(*job, UrlResult::failure(codeOf(reply->error()), reply->errorString()));
        }
        // Deferred, because the reply is still emitting the signal that runs this handler.
        reply->deleteLater();
    });
    // One deadline for the whole exchange; progress does not restart it.
    timer->start(request.timeoutMs);
}

} // namespace

UrlLoader::UrlLoader()
    : m_shared(std::make_shared<Shared>())
{
    m_shared->thread.setObjectName(QStringLiteral("UrlLoader"));
    // Has no parent, since Qt does not move an object with a parent to another thread.
    m_shared->network.context = new QObject;
    m_shared->network.context->moveToThread(&m_shared->thread);
    // The context is deleted as the thread ends, and the access manager goes with it as its child.
    QObject::connect(&m_shared->thread, &QThread::finished, m_shared->network.context,
                     &QObject::deleteLater);
    m_shared->thread.start();
}

UrlLoader::~UrlLoader()
{
    // Releases a waiting caller first. The thread must then have stopped before its QThread object
    // is destroyed, hence quit() and wait() in this order.
    abort();
    m_shared->thread.quit();
    m_shared->thread.wait();
}

void UrlLoader::setExtraCertificates(const QString& pemFile)
{
    // Applies from the next post() on, since a request copies the path when it begins.
    std::lock_guard lock(m_shared->mutex);
    m_shared->extraPem = pemFile;
}

bool UrlLoader::waiting() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->current != nullptr;
}

bool UrlLoader::abort()
{
    std::shared_ptr<UrlLoadJob> job;
    {
        std::lock_guard lock(m_shared->mutex);
        // The copied pointer keeps the job alive after the lock is dropped, even if post() returns
        // meanwhile.
        job = m_shared->current;
    }
    if (!job)
        return false;
    // Ending the job before touching the reply frees the caller at once, however busy the network
    // thread is. It also covers a request not yet started: start() sees the job done and sends
    // nothing.
    finish(*job,
           UrlResult::failure(urlerror::kCancelled, QStringLiteral("The request was cancelled.")));
    // The reply may be used only on the network thread. The pointer is null if no reply was made
    // or it is already deleted.
    QMetaObject::invokeMethod(
        m_shared->network.context,
        [job] {
            if (job->reply)
                job->reply->abort();
        },
        Qt::QueuedConnection);
    return true;
}

UrlResult UrlLoader::post(const UrlRequest& request)
{
    if (!request.url.isValid() || request.url.host().isEmpty())
        return UrlResult::failure(urlerror::kBadUrl, QStringLiteral("The address is not valid."));
    if (request.url.scheme() != QLatin1String("https"))
        return UrlResult::failure(urlerror::kUnsupportedUrl,
                                  QStringLiteral("Only secure (https) addresses are loaded."));
    auto job = std::make_shared<UrlLoadJob>();
    QString extraPem;
    {
        std::lock_guard lock(m_shared->mutex);
        // One request at a time. The GUI thread's local loop keeps handling events, so a handler
        // can call post() again during the wait; it gets this failure.
        if (m_shared->current)
            return UrlResult::failure(urlerror::kUnknown,
                                      QStringLiteral("Another request is waiting."));
        m_shared->current = job;
        extraPem = m_shared->extraPem;
    }
    Shared* shared = m_shared.get();
    // The request and the path are copied into the call, because a cancelled post() can return
    // before the call runs.
    QMetaObject::invokeMethod(
        shared->network.context,
        [shared, job, request, extraPem] { start(shared->network, job, request, extraPem); },
        Qt::QueuedConnection);

    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()) {
        QEventLoop loop;
        std::unique_lock lock(job->mutex);
        job->loop = &loop;
        // The lock is released while the loop runs, as finish() needs it. A quit queued before
        // exec() is delivered once the loop runs, and done is checked again after each return.
        while (!job->done) {
            lock.unlock();
            loop.exec();
            lock.lock();
        }
        // Cleared under the lock, after which finish() can no longer post to the loop.
        job->loop = nullptr;
    } else {
        std::unique_lock lock(job->mutex);
        // The predicate is tested before sleeping, so a job that ended earlier does not block.
        job->finished.wait(lock, [&job] { return job->done; });
    }
    {
        std::lock_guard lock(m_shared->mutex);
        // Frees the slot for the next request; until here waiting() answers true, even if the job
        // has ended.
        m_shared->current.reset();
    }
    std::lock_guard lock(job->mutex);
    if (!job->result.ok)
        qCInfo(lcPlatform) << "Loading" << request.url.host() << "failed with"
                           << job->result.errorCode << job->result.errorText;
    return std::move(job->result);
}

} // namespace platform
