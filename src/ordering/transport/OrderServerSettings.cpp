// Reading the order server's settings.
#include "ordering/transport/OrderServerSettings.h"

#include "ordering/transport/OrderingLog.h"
#include "platform/CProfileStore.h"

#include <QUrl>

namespace ordering {

std::optional<QString> hostAndPath(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1String("://")))
        return std::nullopt;
    // QUrl would accept a user part, a query or a fragment, so they are refused here before
    // parsing; "user@host/x" gives nothing.
    for (const QChar c : trimmed) {
        if (c.isSpace() || c == u'@' || c == u'?' || c == u'#' || c == u'\\')
            return std::nullopt;
    }
    // The scheme is added only so that QUrl can parse the text and find a host; the caller gets
    // the trimmed text without it.
    const QUrl url(QStringLiteral("https://") + trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return trimmed;
}

QString hostOf(const QString& address)
{
    return address.section(u'/', 0, 0);
}

OrderServerSettings OrderServerSettings::read(const CProfileStore& profile)
{
    const QString section = QString::fromLatin1(kSection);
    // A missing entry falls back silently; one that hostAndPath refuses falls back with a warning.
    const auto address = [&](const char* entry, const char* fallback) {
        const QString stored = profile.getProfileString(section, QString::fromLatin1(entry), {});
        if (stored.isEmpty())
            return QString::fromLatin1(fallback);
        if (const auto checked = hostAndPath(stored))
            return *checked;
        qCWarning(lcOrdering) << "The setting" << entry
                              << "is not a host and path; the default is used";
        return QString::fromLatin1(fallback);
    };
    OrderServerSettings settings;
    settings.loadBalancer = address("LoadBalancer", kDefaultLoadBalancer);
    settings.controller = address("Controller", kDefaultController);
    settings.dtdUrl = profile.getProfileString(section, QStringLiteral("DtdURL"), {});
    // Needs settings.controller to be filled already. A controller "h:1/x" contributes only "h:1";
    // its own path is dropped for the fixed one.
    if (settings.dtdUrl.isEmpty())
        settings.dtdUrl = QStringLiteral("http://") + hostOf(settings.controller)
            + QStringLiteral("/xtci2.1/dtd");
    settings.extraCertificates = profile.getProfileString(section,
                                                          QStringLiteral("ExtraCertificates"), {});
    return settings;
}

OrderServerSettings OrderServerSettings::read()
{
    return read(CProfileStore());
}

} // namespace ordering
