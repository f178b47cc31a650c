// The tests' handle of the local order server: started per test on a free port, reached over
// TLS trusting only its CA, the private home pointed at it, stopped by its process id.
#include "LocalOrderServer.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

using jorv::test::LocalOrderServer;

namespace {

// The server's DTD address takes the place of %1. The result is the exact byte sequence to be
// sent, so a test can compare it with what the server recorded.
QByteArray sessionRequest(const QString& dtdUrl)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding= \"UTF-8\"?>\n"
                          "<!DOCTYPE session_request SYSTEM \"%1/session_request.dtd\">\n"
                          "<session_request>\n<keyacc_id>KEYACC-0000</keyacc_id>\n"
                          "<client_name>Jorv</client_name>\n<client_version>1.0</client_version>\n"
                          "<client_id>57</client_id>\n<server_protocol>2.1</server_protocol>\n"
                          "</session_request>")
        .arg(dtdUrl)
        .toUtf8();
}

// Gives the text of the first errorcode element. A reply without one, such as the empty body of a
// failed request, gives an empty string, which equals neither "0" nor "999".
QString errorCode(const QByteArray& reply)
{
    static const QRegularExpression code(QStringLiteral("<errorcode>([^<]*)</errorcode>"));
    return code.match(QString::fromUtf8(reply)).captured(1);
}

// Signal 0 delivers nothing and only asks whether the process can be signalled. A refusal for lack
// of permission still means that it exists, so ESRCH alone counts as gone. A child that has ended
// but was not yet waited for also still exists here.
bool processExists(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

TEST(LocalOrderServer, AnswersASessionRequestOverTlsTrustingItsCaAndRecordsIt)
{
    // Each test owns its server as a local object, so a failed ASSERT, which returns from the
    // test, still runs the destructor.
    LocalOrderServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    EXPECT_GT(server.port(), 0);
    EXPECT_EQ(server.controllerAddress(),
              QStringLiteral("127.0.0.1:%1/xtci2.1/controller").arg(server.port()));

    // Kept in a variable because the same bytes are compared with the recorded body further down.
    const QByteArray request = sessionRequest(server.dtdUrl());
    const LocalOrderServer::Answer answer = server.post("/xtci2.1/controller", request);
    ASSERT_TRUE(answer.error.isEmpty()) << qPrintable(answer.error);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(errorCode(answer.body), "0");
    EXPECT_TRUE(answer.body.contains("<ocsid>"));

    const QJsonArray log = server.requestLog();
    // Exactly one entry also shows that start() itself leaves no request in the log. The ASSERT
    // keeps first() from being called on an empty array.
    ASSERT_EQ(log.size(), 1) << qPrintable(server.error());
    const QJsonObject entry = log.first().toObject();
    EXPECT_EQ(entry.value("root").toString(), "session_request");
    // The log is JSON and carries the body as Base64. Decoded, it has to match byte for byte,
    // including the line feeds and the odd blank in the XML declaration.
    EXPECT_EQ(QByteArray::fromBase64(entry.value("body").toString().toLatin1()), request);
    EXPECT_EQ(server.serverState().value("sessions").toArray().size(), 1);
}

TEST(LocalOrderServer, PointsThePrivateHomeAtItself)
{
    LocalOrderServer server;
    // Started without options, unlike the tests that pass pointHome as false: pointing the home at
    // the server is the default being tested here.
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QFile profile(config + "/Jorv/Preferences/com.Jorv.json");
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    const QJsonArray sections = QJsonDocument::fromJson(profile.readAll())["JORVMAC"].toArray();
    // Stays an empty object when no section is named "OrderServer". The comparisons below then
    // fail on empty strings. If several sections had that name, the last one would win.
    QJsonObject orderServer;
    for (const QJsonValue& section : sections)
        if (section["_name"].toString() == "OrderServer")
            orderServer = section.toObject();
    EXPECT_EQ(orderServer.value("LoadBalancer").toString(), server.loadBalancerAddress());
    EXPECT_EQ(orderServer.value("Controller").toString(), server.controllerAddress());
    const QString extraCa = orderServer.value("ExtraCertificates").toString();
    // The profile has to name a copy inside the private config folder, not the server's own CA
    // file, so the two are compared by content below and not by path.
    EXPECT_TRUE(extraCa.startsWith(config));
    QFile copy(extraCa);
    QFile ca(server.caFile());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && ca.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), ca.readAll());
    EXPECT_TRUE(QFile::exists(QDir::homePath() + "/.pki/nssdb/cert9.db"));
    EXPECT_TRUE(
        QFile::exists(qEnvironmentVariable("XDG_DATA_HOME") + "/Jorv/Backup/LoadBalance.xml"));
}

TEST(LocalOrderServer, ScriptedFaultsReachTheClient)
{
    LocalOrderServer server;
    // This test needs only post(), which does not depend on the profile, so the private home is
    // left alone.
    ASSERT_TRUE(server.start({.certificateFault = {}, .pointHome = false}))
        << qPrintable(server.error());
    ASSERT_TRUE(server.setFaults(
        QJsonArray{QJsonObject{{"root", "session_request"}, {"action", "error"}, {"code", "999"}}}))
        << qPrintable(server.error());
    EXPECT_EQ(errorCode(server.post("/xtci2.1/controller", sessionRequest(server.dtdUrl())).body),
              "999");
    // Set while the server keeps running and after an earlier fault was already answered: the next
    // session request has to meet the new fault, with no restart between.
    ASSERT_TRUE(server.setFaults(
        QJsonArray{QJsonObject{{"root", "session_request"}, {"action", "http"}, {"status", 503}}}));
    EXPECT_EQ(server.post("/xtci2.1/controller", sessionRequest(server.dtdUrl())).status, 503);
    // An action the server does not know has to be reported as a failure by setFaults() and not
    // accepted silently.
    EXPECT_FALSE(server.setFaults(QJsonArray{QJsonObject{{"action", "explode"}}}));
}

TEST(LocalOrderServer, StopsByItsProcessIdAndRemovesItsState)
{
    LocalOrderServer server;
    ASSERT_TRUE(server.start({.certificateFault = {}, .pointHome = false}))
        << qPrintable(server.error());
    // The process id and the folder are noted while the server runs, so that the checks after
    // stop() ask about that very process and folder.
    const qint64 pid = server.processId();
    const QString state = server.stateFolder();
    ASSERT_TRUE(processExists(pid));
    ASSERT_TRUE(QDir(state).exists());
    server.stop();
    EXPECT_FALSE(server.isRunning());
    // Holds only if stop() waits for the process to end and collects it. Merely sending a signal
    // would leave it visible to processExists() for a while.
    EXPECT_FALSE(processExists(pid));
    EXPECT_FALSE(QDir(state).exists());
    // A second stop() has nothing left to end and must simply return. The destructor then follows
    // on an already stopped server.
    server.stop();
}

TEST(LocalOrderServer, ACertificateFaultIsRefusedThoughTheCaIsTrusted)
{
    for (const char* fault : {"wrong-name", "expired", "unknown-ca"}) {
        SCOPED_TRACE(fault);
        // Created inside the loop, so each certificate fault gets a server of its own and the
        // previous one is gone before the next starts.
        LocalOrderServer server;
        ASSERT_TRUE(server.start({.certificateFault = fault, .pointHome = false}))
            << qPrintable(server.error());
        const LocalOrderServer::Answer answer = server.post("/xtci2.1/controller",
                                                            sessionRequest(server.dtdUrl()));
        // Status 0 stands for no HTTP answer at all: the connection fails in the TLS handshake,
        // before any status line. The reason is then in `error`, and the body stays empty.
        EXPECT_EQ(answer.status, 0);
        EXPECT_FALSE(answer.error.isEmpty());
        EXPECT_TRUE(answer.body.isEmpty());
    }
}

TEST(LocalOrderServer, FailsNamingAMissingTool)
{
    // PATH belongs to the whole process, so it is saved here and put back right after start(). No
    // ASSERT may stand between the two, since its early return would leave the later tests without
    // their tools.
    const QByteArray path = qgetenv("PATH");
    const QString empty = jorv::test::privateRoot() + "/no-tools";
    QDir().mkpath(empty);
    qputenv("PATH", QFile::encodeName(empty));
    LocalOrderServer server;
    const bool started = server.start();
    qputenv("PATH", path);
    EXPECT_FALSE(started);
    EXPECT_FALSE(server.isRunning());
    // Either name will do, so the test does not depend on which tool start() looks for first.
    EXPECT_TRUE(server.error().contains("openssl") || server.error().contains("python3"))
        << qPrintable(server.error());
}
