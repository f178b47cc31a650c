// The trust of every HTTPS exchange: the system's certificate authorities plus those of an extra
// PEM file, the peer and its host name always verified.
#pragma once

#include <QSslConfiguration>
#include <QString>

#include <optional>

namespace platform {

// A TLS configuration that verifies the peer against the system's authorities and the extra
// file's (an unreadable file is logged and adds nothing), TLS 1.2 or later.
QSslConfiguration verifyingTlsConfiguration(const QString& extraPemFile);

// The configuration kept for one extra file: reading the system's certificates costs more than
// sending a large page, so it is built once and again only when the file is another or changed.
// Not thread-safe: one per thread that uses it.
class KeptTlsTrust {
public:
    const QSslConfiguration& configuration(const QString& extraPemFile);

private:
    std::optional<QSslConfiguration> m_configuration;
    QString m_stamp;
};

} // namespace platform
