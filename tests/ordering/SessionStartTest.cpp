// The session start against the local order server: where the addresses come from, what the
// stored load-balancing reply decides, how the stored replies are kept, and what the log holds.
#include "ordering/requests/OrderRequests.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/transport/OrderingLog.h"

#include "AlertKeys.h"
#include "LocalOrderServer.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Places.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <gtest/gtest.h>

#include <sys/stat.h>

using jorv::test::LocalOrderServer;
using ordering::OrderServerClient;

namespace {

// The client keeps its stored replies in this folder, so a file put here before a call is what it
// reads, and a file it writes can be checked here.
QString backupFile(const QString& name)
{
    return platform::Places::path(platform::Place::Backup) + u'/' + name;
}

// The ASSERT needs a function that returns void. If it fails it leaves this helper but not the
// calling test, which runs on with the failure recorded.
void storeLoadBalance(const QByteArray& bytes)
{
    ASSERT_TRUE(platform::Fs::writeFileAtomically(backupFile(QStringLiteral("LoadBalance.xml")),
                                                  bytes, platform::FileAccess::Private));
}

unsigned modeOf(const QString& path)
{
    struct stat info {};
    // The mask cuts off the file type, so a regular file with mode 0100600 gives 0600. A path that
    // cannot be read gives 0, which fails the comparison with the expected mode.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Names under .invalid are reserved and never resolve, so a request sent to one of these addresses
// cannot reach the server by chance. The certificate file is the one value taken from the local
// server.
ordering::OrderServerSettings unreachableSettings(const LocalOrderServer& server)
{
    ordering::OrderServerSettings settings;
    settings.controller = QStringLiteral("orders.jorv.invalid/xtci2.1/controller");
    settings.loadBalancer = QStringLiteral("lb.jorv.invalid/xtci2.1/controller");
    settings.dtdUrl = QStringLiteral("http://orders.jorv.invalid/xtci2.1/dtd");
    settings.extraCertificates = server.caFile();
    return settings;
}

QStringList requestPaths(LocalOrderServer& server)
{
    QStringList paths;
    for (const QJsonValue& entry : server.requestLog()) {
        const QString path = entry.toObject().value(QStringLiteral("path")).toString();
        // Paths under /control steer the test server itself and are not requests of the session.
        if (!path.startsWith(u"/control"))
            paths << path;
    }
    return paths;
}

// Every message of every category while it lives.
class LogCapture {
public:
    // The pointer is set before the handler is installed, because the handler uses it without a
    // check from the first message on. As it is a single static pointer, two captures must not
    // live at the same time.
    LogCapture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\n*.info=true"));
        s_capture = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        // The reverse order of the constructor: the former handler is back in place before the
        // pointer is cleared, so a message logged in between does not go through null. The empty
        // rules then take back the switched-on debug and info output.
        qInstallMessageHandler(m_previous);
        s_capture = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    QString text() const
    {
        // Messages can arrive from other threads while a test reads the text, so reader and
        // handler share the lock.
        QMutexLocker lock(&m_mutex);
        return m_text;
    }

private:
    // Qt takes a plain function pointer, so the handler is static and finds its object through
    // s_capture. It must not log anything itself, as it would then be called again while holding
    // the lock.
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        QMutexLocker lock(&s_capture->m_mutex);
        // The category is stored with the message, which lets a test look for a category name to
        // prove that its messages were captured.
        s_capture->m_text += QString::fromLatin1(context.category) + QStringLiteral(": ") + message
            + QStringLiteral("\n");
    }
    static inline LogCapture* s_capture = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QString m_text;
};

} // namespace

TEST(SessionStart, WithoutAStoredReplyTheSettingsDefaultsAreUsed)
{
    // A reply left by an earlier test would otherwise take the place of the defaults.
    QFile::remove(backupFile(QStringLiteral("LoadBalance.xml")));
    ordering::OrderServerSettings settings;
    settings.controller = QStringLiteral("c.jorv.invalid/xtci2.1/controller");
    settings.loadBalancer = QStringLiteral("b.jorv.invalid:444/xtci2.1/controller");
    settings.dtdUrl = QStringLiteral("http://c.jorv.invalid/xtci2.1/dtd");
    OrderServerClient client(settings);
    client.readLoadBalenceXML();
    EXPECT_EQ(client.m_strURL, QStringLiteral("https://c.jorv.invalid/xtci2.1/controller"));
    EXPECT_EQ(client.m_strDtdURL, QStringLiteral("http://c.jorv.invalid/xtci2.1/dtd"));
    EXPECT_EQ(client.m_strXTCIURL, QStringLiteral("https://b.jorv.invalid:444/xtci2.1/controller"));
    // This address has no setting of its own. It is derived from the load balancer's:
    // b.jorv.invalid:444/xtci2.1/controller keeps its host and port, ends in dtd instead of
    // controller, and gets http in front.
    EXPECT_EQ(client.m_strXTCIDtdURL, QStringLiteral("http://b.jorv.invalid:444/xtci2.1/dtd"));
    // Only https is ever put before the controller address.
    client.setUrlPrefix(QStringLiteral("http://"));
    EXPECT_EQ(client.m_strUrlPrefix, QStringLiteral("https://"));
}

TEST(SessionStart, StoredAddressesArePartlyUpdatedAndNeverTakeASchemeOrUser)
{
    OrderServerClient client;
    const struct {
        const char* name;
        QByteArray stored;
        QString url, dtd, xtci, xtciDtd;
    } cases[] = {
        {"no xtci dtd_url",
         "<r><content><c>h:1/xtci2.1/controller</c><dtd_url>https://h:1/d</dtd_url>"
         "<xtci_servers><xtci_server><url>l:2/lb</url></xtci_server></xtci_servers></content></r>",
         "https://h:1/xtci2.1/controller", "https://h:1/d", "https://l:2/lb", "keep"},
        {"schemes and user parts",
         "<r><content><c>http://evil/x</c><dtd_url>https://h/d</dtd_url><xtci_servers>"
         "<xtci_server><url>user:pw@evil/lb</url><dtd_url>D</dtd_url></xtci_server>"
         "</xtci_servers></content></r>",
         "keep", "https://h/d", "keep", "D"},
        {"empty pieces",
         "<r><content><c/><dtd_url/><xtci_servers><xtci_server><url/></xtci_server>"
         "</xtci_servers></content></r>",
         "keep", "keep", "keep", "keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeLoadBalance(c.stored);
        // Set anew in each round, so that a value taken over from the case before cannot pass for
        // one that was kept.
        client.m_strURL = client.m_strDtdURL = client.m_strXTCIURL = client.m_strXTCIDtdURL
            = QStringLiteral("keep");
        client.readLoadBalenceXML();
        EXPECT_EQ(client.m_strURL, c.url);
        EXPECT_EQ(client.m_strDtdURL, c.dtd);
        EXPECT_EQ(client.m_strXTCIURL, c.xtci);
        EXPECT_EQ(client.m_strXTCIDtdURL, c.xtciDtd);
    }
    // Later tests would otherwise start with the addresses of the last case.
    QFile::remove(backupFile(QStringLiteral("LoadBalance.xml")));
}

TEST(SessionStart, TheStoredReplyDecidesWhereTheStartPostsAndIsKeptPrivately)
{
    LocalOrderServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    const QString shipped = platform::Places::shippedPath(platform::Place::Backup);
    // Taken before the session starts, to show afterwards that the reply went to the writable
    // folder and the shipped one gained no file.
    const QStringList shippedBefore = QDir(shipped).entryList(QDir::Files);

    // The settings point nowhere; the stored reply points at the server.
    OrderServerClient client(unreachableSettings(server));
    std::vector<std::pair<double, QString>> steps;
    client.updateCommunicationProgressBar = [&](double percent, const QString& status) {
        steps.emplace_back(percent, status);
    };
    platform::AlertTestHook hook;
    ASSERT_TRUE(client.initiateServerCommunication());
    EXPECT_EQ(hook.count(), 0);
    ASSERT_TRUE(client.m_strOCSID.has_value());
    EXPECT_FALSE(client.m_strOCSID->isEmpty());
    // Both default addresses end in /controller, so the path /xtci2.1/lb can only come from the
    // stored reply. The order matters too: the load balancer is asked first, then the session is
    // opened.
    EXPECT_EQ(requestPaths(server),
              (QStringList{QStringLiteral("/xtci2.1/lb"), QStringLiteral("/xtci2.1/controller")}));
    EXPECT_EQ(steps.size(), 2u);

    const QString stored = backupFile(QStringLiteral("LoadBalance.xml"));
    EXPECT_EQ(modeOf(stored), 0600u);
    EXPECT_EQ(modeOf(platform::Places::path(platform::Place::Backup)), 0700u);
    EXPECT_EQ(QDir(shipped).entryList(QDir::Files), shippedBefore);
    EXPECT_FALSE(QFile::exists(shipped + QStringLiteral("/LoadBalance.xml")));
}

TEST(SessionStart, AnHtmlPageFromTheLoadBalancerIsAConnectionProblem)
{
    LocalOrderServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    // The fault is tied to the root element xtci2_request, the load balancer's request, so the
    // start already fails at its first step.
    ASSERT_TRUE(server.setFaults(
        QJsonArray{QJsonObject{{"root", "xtci2_request"}, {"action", "http"}, {"status", 503}}}));
    OrderServerClient client;
    platform::AlertTestHook hook;
    EXPECT_FALSE(client.initiateServerCommunication());
    EXPECT_EQ(jorv::test::alertKeys(hook), QStringList{QStringLiteral("CONNECTION_PROBLEM")});
    EXPECT_FALSE(client.m_strOCSID.has_value());
}

TEST(SessionStart, AReplyThatCannotBeStoredStopsWithAnAlertNamingTheFile)
{
    OrderServerClient client;
    const QString folder = platform::Places::path(platform::Place::Backup);
    const QString path = folder + QStringLiteral("/UserInfo.xml");
    ASSERT_TRUE(client.writeServerResponseInFile(QStringLiteral("UserInfo.xml"), "<a>1</a>"));
    EXPECT_EQ(modeOf(path), 0600u);
    // A folder in the file's place cannot be replaced (also not by root).
    const QString blocked = folder + QStringLiteral("/Blocked.xml");
    // The write replaces the target in one go, and a file cannot be moved over a folder. Missing
    // write permission would be a weaker obstacle, as root ignores it.
    ASSERT_TRUE(QDir().mkpath(blocked));
    platform::AlertTestHook hook;
    EXPECT_FALSE(client.writeServerResponseInFile(QStringLiteral("Blocked.xml"), "<b>2</b>"));
    // Removed before the next ASSERT, which could leave the test early and let the folder stay
    // behind for others.
    QDir(blocked).removeRecursively();
    ASSERT_EQ(jorv::test::alertKeys(hook), QStringList{QStringLiteral("OOS_REPLY_NOT_STORED")});
    EXPECT_TRUE(hook.records().front().text.contains(blocked));
    // The former reply is replaced whole.
    ASSERT_TRUE(client.writeServerResponseInFile(QStringLiteral("UserInfo.xml"), "<c>3</c>"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<c>3</c>"));
    // A name that leads out of the folder is refused.
    EXPECT_FALSE(client.writeServerResponseInFile(QStringLiteral("../x.xml"), "<c/>"));
}

TEST(SessionStart, TheLogOfALoginHoldsNeitherPasswordNorSessionId)
{
    LocalOrderServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    QString log;
    QString ocsid;
    {
        // The capture is declared first and so destroyed last: what the client logs while it is
        // being destroyed still finds a live handler. The text is copied out before the block
        // ends.
        LogCapture capture;
        OrderServerClient client;
        platform::AlertTestHook hook;
        ASSERT_TRUE(client.initiateServerCommunication());
        ocsid = client.m_strOCSID.value_or(QString());
        const OrderServerClient::ServerReply reply = client.sendRequest(
            ordering::OrderRequests(client.requestSession())
                .getLoginRequest(QStringLiteral("anna.berg@example.org"),
                                 QStringLiteral("S3cret-pw!")));
        ASSERT_TRUE(reply.ok());
        // The login's result also goes through the error handling, so that whatever this logs is
        // covered by the checks below.
        client.errorHandling(*client.readXML(reply.text, QStringLiteral("errorcode")),
                             *client.readXML(reply.text, QStringLiteral("errortext")));
        log = capture.text();
    }
    // Every string contains the empty one, so without an id the check below would fail for a
    // misleading reason.
    ASSERT_FALSE(ocsid.isEmpty());
    // These two checks give the later ones their meaning: an empty log would hold no secrets
    // either.
    EXPECT_TRUE(log.contains(QStringLiteral("jorv.ordering.bodies"))) << "bodies were logged";
    EXPECT_TRUE(log.contains(QStringLiteral("login_request")));
    EXPECT_FALSE(log.contains(QStringLiteral("S3cret-pw!")));
    EXPECT_FALSE(log.contains(ocsid));
    EXPECT_FALSE(log.contains(QStringLiteral("anna.berg@example.org")));
}

// A long body is logged by its head only, and a secret the cut leaves open is blanked all the same.
TEST(OrderingLog, ALongBodyIsCutAndItsSecretsBlanked)
{
    using ordering::orderinglog::blanked;
    using ordering::orderinglog::kLoggedBodyChars;
    // The padding places the cut inside the address. The opening <r><pwd>S3cret</pwd> has 20
    // characters, so <email> starts 10 before the limit and, being 7 long, leaves room for just
    // "ann" before the cut.
    const QString padding(kLoggedBodyChars - 30, QLatin1Char('x'));
    const QString body = QStringLiteral("<r><pwd>S3cret</pwd>") + padding
        + QStringLiteral("<email>anna.berg@example.org</email>")
        + QString(3 * kLoggedBodyChars, QLatin1Char('y')) + QStringLiteral("</r>");
    const QString logged = blanked(body);
    EXPECT_LT(logged.size(), kLoggedBodyChars + 100);
    EXPECT_TRUE(logged.startsWith(QStringLiteral("<r><pwd>***</pwd>")));
    EXPECT_FALSE(logged.contains(QStringLiteral("S3cret")));
    // The closing tag lies behind the cut, yet the element appears closed and blanked, and the
    // check for "ann" shows that not even the start of the address is left.
    EXPECT_TRUE(logged.contains(QStringLiteral("<email>***</email>")));
    EXPECT_FALSE(logged.contains(QStringLiteral("ann")));
    // The shortened text ends with a note on how much was left out, which is why the size check
    // allows 100 characters above the limit.
    EXPECT_TRUE(logged.endsWith(QStringLiteral("characters more)")));
}
