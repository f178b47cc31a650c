// Running the local order server for a test.
#include "LocalOrderServer.h"

#include "OutsideTools.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSslConfiguration>

#include <csignal>
#include <sys/types.h>

namespace jorv::test {
namespace {

// Bounds three waits separately: the start of the process, its first line and the run of the
// client setup.
constexpr int kFirstLineMs = 60000;
constexpr int kStopMs = 10000;
constexpr int kExchangeMs = 60000;

QString serverFolder()
{
    return QStringLiteral(JORV_ORDER_SERVER_DIR);
}

QProcessEnvironment serverEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The server's sources live in the source tree; no byte code is written beside them.
    environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    return environment;
}

} // namespace

// Tries the fixed path before the bare name, so another python3 on PATH is used only when the
// first is missing. Empty when neither is found.
QString orderServerPython()
{
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        if (haveTool(python))
            return QString::fromLatin1(python);
    }
    return {};
}

LocalOrderServer::LocalOrderServer() = default;

LocalOrderServer::~LocalOrderServer()
{
    stop();
}

// Returns false so that callers can write "return fail(...)". The message is built before the
// call, so it may still read from m_process, which stop() then destroys; stop() leaves m_error
// alone.
bool LocalOrderServer::fail(const QString& message)
{
    m_error = message;
    stop();
    return false;
}

// Can be called again: a server still running is stopped first and its facts are dropped. The
// outside tools are checked before the launch, so a missing one is named in the error instead of
// showing up as a failed start.
bool LocalOrderServer::start(const Options& options)
{
    stop();
    m_error.clear();
    m_info = {};
    const QString python = orderServerPython();
    if (python.isEmpty())
        return fail(QStringLiteral("python3 is needed to run the local order server and is not "
                                   "installed"));
    if (!haveTool("openssl"))
        return fail(QStringLiteral("openssl is needed to make the local order server's "
                                   "certificates and is not installed"));
    if (options.pointHome && !haveTool("certutil"))
        return fail(QStringLiteral("certutil (libnss3-tools) is needed to trust the local order "
                                   "server in the web views and is not installed"));

    QStringList arguments{serverFolder() + QStringLiteral("/orderserver.py")};
    if (!options.certificateFault.isEmpty())
        arguments << QStringLiteral("--certificate-fault") << options.certificateFault;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(serverEnvironment());
    // Only the first line comes on standard output; diagnostics go to the test's output.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(python, arguments);
    if (!m_process->waitForStarted(kFirstLineMs))
        return fail(QStringLiteral("the local order server did not start: ")
                    + m_process->errorString());
    // No message is set here, because readFirstLine has already gone through fail(), which also
    // stopped the process.
    if (!readFirstLine())
        return false;
    // Comes last because pointHome hands on the facts that readFirstLine stored.
    return !options.pointHome || pointHome();
}

// Waits for one line of JSON with the server's facts, which the accessors below then answer from.
// The server counts as started only once this line has been read.
bool LocalOrderServer::readFirstLine()
{
    const QDeadlineTimer deadline(kFirstLineMs);
    while (!m_process->canReadLine()) {
        if (m_process->state() != QProcess::Running || deadline.hasExpired())
            return fail(QStringLiteral("the local order server ended or said nothing before its "
                                       "first line"));
        // Waits just for the rest of the common deadline, so output arriving in pieces cannot
        // stretch the total. The lower bound of 1 keeps the value positive, as -1 would mean
        // waiting without a limit.
        m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    m_firstLine = m_process->readLine().trimmed();
    QJsonParseError parse;
    // Anything but a JSON object becomes an empty one. A line such as "[]" thus parses without
    // error, yet is refused below because port() is then 0.
    m_info = QJsonDocument::fromJson(m_firstLine, &parse).object();
    if (parse.error != QJsonParseError::NoError || port() <= 0)
        return fail(QStringLiteral("the local order server's first line is not its facts: ")
                    + QString::fromUtf8(m_firstLine));
    return true;
}

// Runs the setup script with the server's first line as received and the home and XDG folders of
// this process. They are read at this moment, so a test with a private home must set its variables
// before start().
bool LocalOrderServer::pointHome()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = environment.value(QStringLiteral("HOME"));
    QStringList arguments{serverFolder() + QStringLiteral("/clientsetup.py"),
                          QStringLiteral("--info"), QString::fromUtf8(m_firstLine),
                          QStringLiteral("--home"), home};
    // An unset or empty variable adds no option; XDG_DATA_HOME=/tmp/d adds "--data /tmp/d".
    for (const auto& [option, variable] :
         {std::pair{"--config", "XDG_CONFIG_HOME"}, std::pair{"--data", "XDG_DATA_HOME"}}) {
        const QString value = environment.value(QString::fromLatin1(variable));
        if (!value.isEmpty())
            arguments << QString::fromLatin1(option) << value;
    }
    QProcess setup;
    setup.setProcessEnvironment(serverEnvironment());
    // Merged so that the failure message below also holds what the script wrote to its error
    // output.
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.start(orderServerPython(), arguments);
    if (!setup.waitForFinished(kFirstLineMs) || setup.exitStatus() != QProcess::NormalExit
        || setup.exitCode() != 0)
        return fail(QStringLiteral("the home could not be pointed at the local order server: ")
                    + QString::fromUtf8(setup.readAll()));
    return true;
}

// Does nothing without a process, so start(), fail() and the destructor can all call it. m_info is
// kept: the accessors go on answering with the last facts until the next start().
void LocalOrderServer::stop()
{
    if (!m_process)
        return;
    // The process id is checked to be our own running child before it is signalled.
    if (m_process->state() == QProcess::Running && m_process->processId() > 0) {
        ::kill(pid_t(m_process->processId()), SIGTERM);
        // The server gets 10 seconds to end by itself before SIGKILL; the second wait collects the
        // killed child before its QProcess is destroyed.
        if (!m_process->waitForFinished(kStopMs)) {
            ::kill(pid_t(m_process->processId()), SIGKILL);
            m_process->waitForFinished(kStopMs);
        }
    }
    m_process.reset();
}

bool LocalOrderServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

// 0 while no facts have been read, which readFirstLine relies on to refuse a line without a port.
int LocalOrderServer::port() const
{
    return m_info.value(QStringLiteral("port")).toInt();
}

// The id the server reports for itself, not the one QProcess knows. It is read as a double, which
// holds whole numbers exactly up to 2^53.
qint64 LocalOrderServer::processId() const
{
    return qint64(m_info.value(QStringLiteral("pid")).toDouble());
}

QString LocalOrderServer::caFile() const
{
    return m_info.value(QStringLiteral("ca_file")).toString();
}

QString LocalOrderServer::stateFolder() const
{
    return m_info.value(QStringLiteral("state_folder")).toString();
}

QString LocalOrderServer::loadBalancerAddress() const
{
    return m_info.value(QStringLiteral("load_balancer")).toString();
}

QString LocalOrderServer::controllerAddress() const
{
    return m_info.value(QStringLiteral("controller")).toString();
}

QString LocalOrderServer::dtdUrl() const
{
    return m_info.value(QStringLiteral("dtd_url")).toString();
}

// The path is appended as it stands, so it brings its own leading slash, as "/control/log" does.
QUrl LocalOrderServer::url(const QString& path) const
{
    return QUrl(m_info.value(QStringLiteral("origin")).toString() + path);
}

namespace {

// Sends one request and blocks the caller in a local event loop until the reply has finished;
// other events of this thread are handled meanwhile. Any method other than "POST" is sent as a
// GET, without the body.
LocalOrderServer::Answer exchange(const QString& caFile, const QUrl& url, const QByteArray& method,
                                  const QByteArray& body, const QByteArray& contentType)
{
    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Added to a copy of the default configuration, so the test authority is accepted for this
    // request and not by the rest of the process.
    tls.addCaCertificates(caFile);
    request.setSslConfiguration(tls);
    request.setTransferTimeout(kExchangeMs);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkAccessManager manager;
    // Declared after the manager and so destroyed before it; the manager, as the reply's parent,
    // would otherwise delete it a second time.
    std::unique_ptr<QNetworkReply> reply(method == "POST" ? manager.post(request, body)
                                                          : manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, and the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec();
    LocalOrderServer::Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    // Qt also reports an error for statuses such as 404. Those keep their status and body with an
    // empty error; the text is set only when no HTTP status arrived, as for a refused connection.
    if (reply->error() != QNetworkReply::NoError && answer.status == 0)
        answer.error = reply->errorString();
    return answer;
}

} // namespace

LocalOrderServer::Answer LocalOrderServer::post(const QString& path, const QByteArray& body,
                                                const QByteArray& contentType) const
{
    return exchange(caFile(), url(path), "POST", body, contentType);
}

LocalOrderServer::Answer LocalOrderServer::get(const QString& path) const
{
    return exchange(caFile(), url(path), "GET", {}, {});
}

// Accepts only status 200 with a body that parses as JSON, and otherwise leaves the reason in
// m_error. Valid JSON that is not an object gives an empty object, not nullopt.
std::optional<QJsonObject> LocalOrderServer::controlJson(const Answer& answer)
{
    QJsonParseError parse;
    const QJsonObject object = QJsonDocument::fromJson(answer.body, &parse).object();
    if (!answer.error.isEmpty() || answer.status != 200
        || parse.error != QJsonParseError::NoError) {
        m_error = QStringLiteral("the local order server's control answered %1 %2 %3")
                      .arg(answer.status)
                      .arg(answer.error, QString::fromUtf8(answer.body));
        return std::nullopt;
    }
    return object;
}

bool LocalOrderServer::setFaults(const QJsonArray& faults)
{
    return controlJson(post(QStringLiteral("/control/faults"), QJsonDocument(faults).toJson(),
                            "application/json"))
        .has_value();
}

// Looks at the status alone, so a failure here leaves m_error unchanged, unlike the calls that go
// through controlJson.
bool LocalOrderServer::release()
{
    return post(QStringLiteral("/control/release"), "{}", "application/json").status == 200;
}

// An empty array can mean an empty log or a failed exchange; the latter sets m_error.
QJsonArray LocalOrderServer::requestLog()
{
    const std::optional<QJsonObject> log = controlJson(get(QStringLiteral("/control/log")));
    return log ? log->value(QStringLiteral("requests")).toArray() : QJsonArray();
}

QJsonObject LocalOrderServer::serverState()
{
    return controlJson(get(QStringLiteral("/control/state"))).value_or(QJsonObject());
}

// Gives one entry per logged request, in the log's order. A text with "<!DOCTYPE order SYSTEM"
// gives "order"; one without a doctype gives its first 40 characters, so the positions still match
// the log.
QStringList LocalOrderServer::requestRoots()
{
    static const QRegularExpression doctype(QStringLiteral("<!DOCTYPE\\s+(\\w+)"));
    QStringList roots;
    for (const QJsonValue& entry : requestLog()) {
        const QString text = entry.toObject().value(QStringLiteral("text")).toString();
        const QRegularExpressionMatch match = doctype.match(text);
        roots << (match.hasMatch() ? match.captured(1) : text.left(40));
    }
    return roots;
}

} // namespace jorv::test
