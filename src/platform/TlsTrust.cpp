#include "platform/TlsTrust.h"

#include "platform/Fs.h"
#include "platform/PlatformLog.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <QSslCertificate>

namespace platform {

namespace {

// A PEM file of a few certificates; anything larger is not one.
constexpr qint64 kMaxPemBytes = qint64(4) << 20;

QList<QSslCertificate> extraCertificates(const QString& pemFile)
{
    if (pemFile.isEmpty())
        return {};
    QByteArray bytes;
    if (Fs::readRegularFile(pemFile, kMaxPemBytes, bytes) != ReadStatus::Ok) {
        qCWarning(lcPlatform) << "The extra certificate file cannot be read:" << pemFile;
        return {};
    }
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(bytes, QSsl::Pem);
    if (certificates.isEmpty())
        qCWarning(lcPlatform) << "The extra certificate file holds no certificate:" << pemFile;
    return certificates;
}

// The system's authorities, read once per process: reading them costs some 100 ms (every file of
// the certificate folders, most of them twice under their hash names), and an upload builds its
// trust for the pages' connection and again for the controller's final answer. Each certificate
// once, so that every new connection has half as many to take in.
const QList<QSslCertificate>& systemAuthorities()
{
    static const QList<QSslCertificate> authorities = [] {
        QList<QSslCertificate> unique;
        QSet<QSslCertificate> seen;
        for (const QSslCertificate& certificate : QSslConfiguration::systemCaCertificates()) {
            if (!seen.contains(certificate)) {
                seen.insert(certificate);
                unique += certificate;
            }
        }
        return unique;
    }();
    return authorities;
}

// The file's path, size and time of change: what a kept configuration was built from.
QString pemStamp(const QString& pemFile)
{
    if (pemFile.isEmpty())
        return {};
    const QFileInfo info(pemFile);
    return pemFile + u'\n' + QString::number(info.size()) + u'\n'
        + QString::number(info.lastModified().toMSecsSinceEpoch());
}

} // namespace

QSslConfiguration verifyingTlsConfiguration(const QString& extraPemFile)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = systemAuthorities();
    authorities += extraCertificates(extraPemFile);
    tls.setCaCertificates(authorities);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    return tls;
}

const QSslConfiguration& KeptTlsTrust::configuration(const QString& extraPemFile)
{
    const QString stamp = pemStamp(extraPemFile);
    if (!m_configuration || m_stamp != stamp) {
        m_configuration = verifyingTlsConfiguration(extraPemFile);
        m_stamp = stamp;
    }
    return *m_configuration;
}

} // namespace platform
