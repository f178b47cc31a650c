// Posting requests, storing replies and the addresses of the order server.
#include "ordering/transport/OrderServerClient.h"

#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderReplyReader.h"
#include "ordering/transport/OrderServerErrors.h"
#include "ordering/transport/OrderingLog.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Places.h"

#include <QStringDecoder>

#include <exception>

namespace ordering {

namespace {

// Takes the loader's own constant, so that the limit for reading a stored reply back cannot drift
// from the limit used in loading.
constexpr qint64 kMaxStoredReplyBytes = platform::UrlLoader::kMaxReplyBytes;

void reportNoValue(bool quiet)
{
    if (quiet)
        return;
    platform::Alert::message(platform::AlertStyle::Critical, QStringLiteral("Message"),
                             QStringLiteral("CONNECTION_PROBLEM"))
        .run();
}

// Gives no value as soon as one sequence is invalid, instead of a text with replacement
// characters. Being stateless, the decoder also counts a sequence cut off at the end as an error.
std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs on the assignment to QString, so hasError has a meaning only after this
    // line.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Keeps a stored reply directly inside its folder: "LoadBalance.xml" passes, while "a/b.xml" and
// ".." do not.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !name.contains(QChar(0));
}

} // namespace

OrderServerClient::OrderServerClient(OrderServerSettings settings)
    : m_settings(std::move(settings))
{
    // Reads the member, because the parameter has already been moved from.
    m_loader.setExtraCertificates(m_settings.extraCertificates);
}

// Any other scheme leaves the current prefix as it is. The prefix goes into m_strURL only when
// readLoadBalenceXML builds it, so a change has no effect on an address already set.
void OrderServerClient::setUrlPrefix(const QString& prefix)
{
    if (prefix == u"https://") {
        m_strUrlPrefix = prefix;
        return;
    }
    qCWarning(lcOrdering) << "The scheme" << prefix << "is ignored: only https:// is used";
}

void OrderServerClient::progress(double percent, const QString& status)
{
    if (updateCommunicationProgressBar)
        updateCommunicationProgressBar(percent, status);
}

bool OrderServerClient::abortRequest()
{
    if (!m_loader.waiting())
        return false;
    // Set before the abort, so that post finds it when its waiting call returns and keeps silent
    // about a cancellation the user asked for.
    m_abortRequested = true;
    return m_loader.abort();
}

OrderServerClient::ServerReply OrderServerClient::sendRequest(const QString& request)
{
    return post(m_strURL, request, "Sending the request to server.");
}

OrderServerClient::ServerReply OrderServerClient::sendLoadBalenceRequest(const QString& request)
{
    return post(m_strXTCIURL, request, "Sending the Load Balence request to server.");
}

// Shared path of both send methods. A busy loader or a failed transfer returns the reply with its
// initial status, an unusable body or an exception gives NoValue, and only a non-empty UTF-8 text
// gives Ok. Error codes inside the reply's XML are left to the caller.
OrderServerClient::ServerReply OrderServerClient::post(const QString& url, const QString& request,
                                                       const char* logLine)
{
    ServerReply reply;
    const QString root = orderinglog::rootName(request);
    qCInfo(lcOrdering).noquote() << logLine << root;
    // Comes before m_abortRequested is reset, so a second call cannot wipe the abort mark of the
    // request still waiting.
    if (m_loader.waiting()) {
        qCInfo(lcOrdering) << "A request is already waiting; nothing is sent.";
        return reply;
    }
    qCDebug(lcOrderingBodies).noquote() << "Request:" << orderinglog::blanked(request);
    try {
        // Clears the mark of an earlier request, which would otherwise silence a later
        // cancellation.
        m_abortRequested = false;
        platform::UrlRequest urlRequest;
        urlRequest.url = QUrl(url, QUrl::StrictMode);
        urlRequest.headers = {{"Content-Type", "text/xml"}};
        urlRequest.body = request.toUtf8();
        urlRequest.timeoutMs = m_timeoutMs;
        const platform::UrlResult result = m_loader.post(urlRequest);
        if (!result.ok) {
            qCInfo(lcOrdering).noquote() << "ERROR code:" << result.errorCode << root;
            // Both conditions are needed: a request that fails for another reason, such as a
            // timeout, is still reported even if an abort was asked for.
            const bool cancelledByUser = m_abortRequested
                && result.errorCode == platform::urlerror::kCancelled;
            if (!cancelledByUser && !m_quiet)
                errorHandling(QString::number(result.errorCode), result.errorText);
            return reply;
        }
        qCInfo(lcOrdering) << "Server response of" << result.body.size() << "bytes";
        std::optional<QString> text = strictUtf8(result.body);
        if (!text || text->isEmpty()) {
            qCInfo(lcOrdering) << "The server's reply has no value (empty or not UTF-8)";
            reply.status = ServerReply::Status::NoValue;
            reportNoValue(m_quiet);
            return reply;
        }
        qCDebug(lcOrderingBodies).noquote() << "Server Response:" << orderinglog::blanked(*text);
        reply.status = ServerReply::Status::Ok;
        reply.text = std::move(*text);
        return reply;
    } catch (const std::exception& exception) {
        qCWarning(lcOrdering) << "EXCEPTION:" << exception.what();
        // Resets status and text together, so that the caller doesn't receive a half-filled reply.
        reply.status = ServerReply::Status::NoValue;
        reply.text.clear();
        reportNoValue(m_quiet);
        return reply;
    }
}

// Sends a prepared request through the same loader, so it shares the rule of one request at a time
// and can be ended by abortRequest. It shows no alert and leaves the whole result to the caller; a
// busy loader is answered with an error result.
platform::UrlResult OrderServerClient::postRaw(const platform::UrlRequest& request)
{
    if (m_loader.waiting()) {
        qCInfo(lcOrdering) << "A request is already waiting; nothing is sent.";
        platform::UrlResult busy;
        busy.errorCode = platform::urlerror::kUnknown;
        busy.errorText = QStringLiteral("Another request is waiting.");
        return busy;
    }
    m_abortRequested = false;
    return m_loader.post(request);
}

bool OrderServerClient::writeServerResponseInFile(const QString& fileName,
                                                  const QString& serverResponse)
{
    // A null text means there is nothing to store and counts as success; an empty but non-null
    // text goes on and is written as an empty file.
    if (serverResponse.isNull())
        return true;
    const QString folder = platform::Places::path(platform::Place::Backup);
    const QString path = folder + u'/' + fileName;
    // The folder is tested before the write because an empty one would turn the path into "/" plus
    // the file name.
    if (!folder.isEmpty() && isPlainFileName(fileName)
        && platform::Fs::writeFileAtomically(path, serverResponse.toUtf8(),
                                             platform::FileAccess::Private)) {
        qCInfo(lcOrdering).noquote() << "Server Response written into file named" << fileName;
        return true;
    }
    qCWarning(lcOrdering).noquote() << "Writing Server Response fail in file" << path;
    platform::Alert::error(QStringLiteral("OOS_REPLY_NOT_STORED"),
                           {folder.isEmpty() ? fileName : path})
        .run();
    return false;
}

QString OrderServerClient::storedReplyPath(const QString& fileName)
{
    return platform::Places::find(platform::Place::Backup, fileName);
}

std::optional<QString> OrderServerClient::readXML(const QString& reply, const QString& tag)
{
    return orderreply::readXML(reply, tag);
}

void OrderServerClient::errorHandling(const QString& code, const QString& text)
{
    orderserver::errorHandling(code, text);
}

// Sets the four addresses from the stored load-balancing reply, or from the settings when that
// file is missing, unreadable or not well-formed. initiateServerCommunication runs it twice: first
// to find the load balancer, then to take over the reply just stored.
void OrderServerClient::readLoadBalenceXML()
{
    std::optional<orderreply::LoadBalanceAddresses> stored;
    const QString path = storedReplyPath(QStringLiteral("LoadBalance.xml"));
    QByteArray bytes;
    if (!path.isEmpty()
        && platform::Fs::readRegularFile(path, kMaxStoredReplyBytes, bytes)
            == platform::ReadStatus::Ok)
        stored = orderreply::readLoadBalance(bytes);
    if (!stored) {
        qCInfo(lcOrdering) << "LoadBalence.xml File can't Loaded..";
        m_strURL = m_strUrlPrefix + m_settings.controller;
        m_strDtdURL = m_settings.dtdUrl;
        m_strXTCIURL = QStringLiteral("https://") + m_settings.loadBalancer;
        // The settings give no DTD address for the load balancer, so it is derived from the
        // balancer's host and a fixed path.
        m_strXTCIDtdURL = QStringLiteral("http://") + hostOf(m_settings.loadBalancer)
            + QStringLiteral("/xtci2.1/dtd");
        return;
    }
    // An address is only ever host, port and path: one with a scheme or a user part is ignored.
    const auto address = [](const std::optional<QString>& text, const char* what) {
        if (!text)
            return std::optional<QString>();
        std::optional<QString> checked = hostAndPath(*text);
        if (!checked)
            qCWarning(lcOrdering) << "The stored" << what
                                  << "address is not host and path; ignored";
        return checked;
    };
    // Each piece is taken over on its own, and one that is missing or rejected leaves its member
    // as it was. A stored reply with only a controller changes m_strURL and keeps the other three
    // addresses.
    if (const auto controller = address(stored->controller, "controller")) {
        m_strURL = m_strUrlPrefix + *controller;
        qCInfo(lcOrdering).noquote() << "Communication url ::" << m_strURL;
    }
    if (stored->dtdUrl)
        m_strDtdURL = *stored->dtdUrl;
    if (const auto balancer = address(stored->xtciUrl, "load-balancing"))
        m_strXTCIURL = QStringLiteral("https://") + *balancer;
    if (stored->xtciDtdUrl)
        m_strXTCIDtdURL = *stored->xtciDtdUrl;
}

// Builds a snapshot of the current members, so it has to be called again after the addresses or
// the session id change. Before a session is open the id is an empty text.
RequestSession OrderServerClient::requestSession() const
{
    RequestSession session = RequestSession::localized();
    session.strOCSID = m_strOCSID.value_or(QString());
    session.strDtdURL = m_strDtdURL;
    session.strXTCIDtdURL = m_strXTCIDtdURL;
    session.strSubKey = m_subKey;
    return session;
}

// For a reply that arrived but carries an error. readXML falls back to the code when there is no
// error text, so the handler gets the code in both places then. The controls are enabled again
// afterwards, if a callback is set.
void OrderServerClient::reportServerError(const QString& reply)
{
    errorHandling(readXML(reply, QStringLiteral("errorcode")).value_or(QString()),
                  readXML(reply, QStringLiteral("errortext")).value_or(QString()));
    if (setEnableControl)
        setEnableControl(true);
}

// Opens a session in a fixed order: find the load balancer, ask it for addresses, store and reread
// its reply, then ask the controller for a session id. Any failed step ends it with false, and the
// later requests are not sent.
bool OrderServerClient::initiateServerCommunication()
{
    readLoadBalenceXML();
    progress(20, QStringLiteral("Load Balance Request"));
    const ServerReply balance = sendLoadBalenceRequest(
        OrderRequests(requestSession()).getLoadbalenceRequest());
    if (!balance.ok()) {
        qCInfo(lcOrdering) << "Time Out: null string received";
        return false;
    }
    const QString balanceCode
        = readXML(balance.text, QStringLiteral("errorcode")).value_or(QString());
    // Has to come before the comparison with "0": a reply without a readable code would otherwise
    // go to reportServerError with "StringNotAssigned" as its code.
    if (balanceCode == QLatin1String(orderreply::kStringNotAssigned)) {
        platform::Alert::message(platform::AlertStyle::Critical, QStringLiteral("Message"),
                                 QStringLiteral("CONNECTION_PROBLEM"))
            .run();
        return false;
    }
    if (balanceCode != u"0") {
        reportServerError(balance.text);
        return false;
    }
    // The addresses are reread from the file and not from the reply in memory, so going on after a
    // failed write would use the old ones.
    if (!writeServerResponseInFile(QStringLiteral("LoadBalance.xml"), balance.text))
        return false;
    readLoadBalenceXML();
    progress(20, QStringLiteral("Session Request"));
    // A new session snapshot is taken here because the one used for the first request still holds
    // the earlier DTD addresses.
    const ServerReply session = sendRequest(OrderRequests(requestSession()).getSessionRequest());
    if (!session.ok()) {
        qCInfo(lcOrdering) << "Can't Establish connection.";
        return false;
    }
    const QString sessionCode
        = readXML(session.text, QStringLiteral("errorcode")).value_or(QString());
    if (sessionCode != u"0") {
        reportServerError(session.text);
        return false;
    }
    // If content is there but holds no ocsid element, this has no value and the method returns
    // false in spite of the code "0".
    m_strOCSID = readXML(session.text, QStringLiteral("ocsid"));
    qCInfo(lcOrdering) << "Session opened";
    return m_strOCSID.has_value();
}

} // namespace ordering
