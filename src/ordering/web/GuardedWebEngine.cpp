#include "ordering/web/GuardedWebEngine.h"

#include "ordering/transport/OrderingLog.h"
#include "ordering/webgate/WebTrafficGate.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QWebEngineProfile>

namespace ordering {
namespace {

constexpr char kFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// The engine's switches that choose where its connections go.
bool choosesConnections(const QString& flag)
{
    for (const char* name :
         {"--proxy-server", "--no-proxy-server", "--proxy-pac-url", "--proxy-auto-detect",
          "--proxy-bypass-list", "--winhttp-proxy-resolver", "--force-webrtc-ip-handling-policy",
          "--webrtc-ip-handling-policy"}) {
        const QLatin1String switchName(name);
        if (flag == switchName || flag.startsWith(switchName + u'='))
            return true;
    }
    return false;
}

// The engine's feature that fetches a page's pictures and media named in clear over https from
// the same address instead: a plain address a page names is to reach nobody.
constexpr char kUpgradeFeature[] = "AutoupgradeMixedContent";

// The user's list of features after `name` (the switch with its "="), with `feature` added or
// removed; the list is added where the user gave none and one is asked for.
void editFeatureList(QStringList& flags, const QString& name, const QString& feature, bool add)
{
    for (QString& flag : flags) {
        if (!flag.startsWith(name))
            continue;
        QStringList features = flag.mid(name.size()).split(u',', Qt::SkipEmptyParts);
        features.removeAll(feature);
        if (add)
            features << feature;
        flag = name + features.join(u',');
        return;
    }
    if (add)
        flags << name + feature;
}

std::unique_ptr<WebTrafficGate>& gateHolder()
{
    static std::unique_ptr<WebTrafficGate> gate;
    return gate;
}

bool& engineStarted()
{
    static bool started = false;
    return started;
}

} // namespace

WebTrafficGate& webTrafficGate()
{
    std::unique_ptr<WebTrafficGate>& gate = gateHolder();
    if (!gate) {
        gate = std::make_unique<WebTrafficGate>();
        // Before the statics go: the gate's thread ends while the application still runs.
        qAddPostRoutine([] { gateHolder().reset(); });
    }
    return *gate;
}

QString guardedEngineFlags(const QString& userFlags, quint16 gatePort)
{
    QStringList flags = QProcess::splitCommand(userFlags);
    flags.removeIf(choosesConnections);
    // A gate that could not listen leaves the engine a proxy that answers nothing: no connection
    // at all rather than one past the gate.
    const quint16 port = gatePort != 0 ? gatePort : 1;
    flags << QStringLiteral("--proxy-server=http://127.0.0.1:%1").arg(port)
          // The engine would go to its own machine's addresses directly.
          << QStringLiteral("--proxy-bypass-list=<-loopback>")
          // Peer connections go through the proxy only, which carries no UDP.
          << QStringLiteral("--force-webrtc-ip-handling-policy=disable_non_proxied_udp");
    const QString upgrade = QString::fromLatin1(kUpgradeFeature);
    editFeatureList(flags, QStringLiteral("--enable-features="), upgrade, false);
    editFeatureList(flags, QStringLiteral("--disable-features="), upgrade, true);
    // The engine reads the value as a command line: an argument with a space stands in quotes.
    for (QString& flag : flags)
        if (flag.contains(u' '))
            flag = u'"' + flag + u'"';
    return flags.join(u' ');
}

std::unique_ptr<QWebEngineProfile> makeGuardedProfile()
{
    if (engineStarted())
        return std::make_unique<QWebEngineProfile>();
    const WebTrafficGate& gate = webTrafficGate();
    if (gate.port() == 0)
        qCWarning(lcOrdering) << "The web views' gate could not listen: the pages load nothing";
    const bool hadFlags = qEnvironmentVariableIsSet(kFlagsVariable);
    const QByteArray userFlags = qgetenv(kFlagsVariable);
    qputenv(kFlagsVariable,
            guardedEngineFlags(QString::fromLocal8Bit(userFlags), gate.port()).toLocal8Bit());
    // The engine starts with its first profile and reads its switches then.
    auto profile = std::make_unique<QWebEngineProfile>();
    engineStarted() = true;
    if (hadFlags)
        qputenv(kFlagsVariable, userFlags);
    else
        qunsetenv(kFlagsVariable);
    return profile;
}

} // namespace ordering
