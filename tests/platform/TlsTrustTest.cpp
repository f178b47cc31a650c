// The trust of HTTPS exchanges: the system's authorities each once, the extra file's added, and a
// kept trust built again when the extra file changes (certificates made with the openssl tool).
#include "TestFiles.h"
#include "platform/TlsTrust.h"

#include <QProcess>
#include <QSet>
#include <QSslCertificate>
#include <gtest/gtest.h>

namespace {

// A self-signed authority named `name`, as PEM, written to `path`.
void makeAuthority(const QString& path, const QString& name)
{
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                   "/CN=" + name, "-keyout", path + ".key", "-out", path});
    ASSERT_TRUE(openssl.waitForFinished(60000)) << "openssl is missing (scripts/setup installs it)";
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
}

bool holds(const QList<QSslCertificate>& list, const QString& name)
{
    for (const QSslCertificate& certificate : list)
        if (certificate.subjectInfo(QSslCertificate::CommonName).contains(name))
            return true;
    return false;
}

TEST(TlsTrust, SystemAuthoritiesOnceAndTheExtraFilesAdded)
{
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    const QSet<QSslCertificate> systemSet(system.begin(), system.end());
    ASSERT_FALSE(systemSet.isEmpty());

    const QList<QSslCertificate> plain = platform::verifyingTlsConfiguration({}).caCertificates();
    EXPECT_EQ(qsizetype(QSet<QSslCertificate>(plain.begin(), plain.end()).size()), plain.size());
    EXPECT_EQ(QSet<QSslCertificate>(plain.begin(), plain.end()), systemSet);

    jorv::test::TempDir dir;
    const QString pem = dir.path() + "/extra.pem";
    makeAuthority(pem, "Jorv Test Authority One");
    const QSslConfiguration tls = platform::verifyingTlsConfiguration(pem);
    EXPECT_EQ(tls.caCertificates().size(), plain.size() + 1);
    EXPECT_TRUE(holds(tls.caCertificates(), "Jorv Test Authority One"));
    EXPECT_EQ(tls.peerVerifyMode(), QSslSocket::VerifyPeer);

    // Kept while the file stays, built again once it holds another authority.
    platform::KeptTlsTrust kept;
    const QSslConfiguration* first = &kept.configuration(pem);
    EXPECT_EQ(&kept.configuration(pem), first);
    EXPECT_TRUE(holds(kept.configuration(pem).caCertificates(), "Jorv Test Authority One"));
    makeAuthority(pem, "Jorv Test Authority Two, a longer name");
    const QList<QSslCertificate> after = kept.configuration(pem).caCertificates();
    EXPECT_TRUE(holds(after, "Jorv Test Authority Two, a longer name"));
    EXPECT_FALSE(holds(after, "Jorv Test Authority One"));
}

} // namespace
