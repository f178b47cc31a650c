// The project's local order server (tests/support/orderserver) for one test: started on a free
// port with python3, its first JSON line read, stopped by its process id. It speaks the lab's XML
// protocol over TLS on 127.0.0.1 with a throw-away CA; by default it also points this process's
// private HOME at itself (the "OrderServer" settings with the extra CA file, the CA in the home's
// NSS database for the web views, the stored load-balancing reply).
//
// A test that needs it fails, never skips, when python3, openssl or certutil is missing: start()
// answers false and error() names the tool. In GoogleTest: ASSERT_TRUE(server.start()) <<
// qPrintable(server.error()); in Qt Test: QVERIFY2(server.start(), qPrintable(server.error())).
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class QProcess;

namespace jorv::test {

// The python interpreter the server runs on: the system's (it starts fastest), else the first
// python3 on PATH; empty when there is none.
QString orderServerPython();

class LocalOrderServer {
public:
    struct Options {
        // "wrong-name", "expired" or "unknown-ca": serve a certificate the client must refuse.
        QString certificateFault;
        // Point this process's private HOME and XDG folders at the server.
        bool pointHome = true;
    };

    // One HTTP exchange with the server, trusting its CA.
    struct Answer {
        int status = 0;
        QByteArray body;
        // Empty when the exchange completed; else what went wrong (refused certificate, ...).
        QString error;
    };

    LocalOrderServer();
    ~LocalOrderServer();
    LocalOrderServer(const LocalOrderServer&) = delete;
    LocalOrderServer& operator=(const LocalOrderServer&) = delete;

    // Starts the server and waits for its first line. False with error() on any failure; a
    // server that was started is stopped again.
    bool start(const Options& options);
    bool start() { return start(Options{}); }
    // Ends the server by its process id (SIGTERM, SIGKILL after ten seconds). Safe to repeat.
    void stop();
    bool isRunning() const;
    const QString& error() const { return m_error; }

    // The first line's facts.
    const QJsonObject& info() const { return m_info; }
    int port() const;
    qint64 processId() const;
    QString caFile() const;
    QString stateFolder() const;
    // Host and path without scheme, as the load-balancing reply carries them.
    QString loadBalancerAddress() const;
    QString controllerAddress() const;
    QString dtdUrl() const;
    QUrl url(const QString& path) const;

    // Posts a body to a path of the server (text/xml unless told otherwise).
    Answer post(const QString& path, const QByteArray& body,
                const QByteArray& contentType = "text/xml") const;
    Answer get(const QString& path) const;

    // Test control (never used by the program). Faults replace those scripted before.
    bool setFaults(const QJsonArray& faults);
    // Lets the requests a "hold" fault keeps waiting go on.
    bool release();
    // Every request the server received, in order; empty with error() set on failure.
    QJsonArray requestLog();
    // The root element of each request the server received, in order (from its DOCTYPE).
    QStringList requestRoots();
    // Accounts, sessions, orders and mails.
    QJsonObject serverState();

private:
    bool fail(const QString& message);
    bool readFirstLine();
    bool pointHome();
    std::optional<QJsonObject> controlJson(const Answer& answer);

    std::unique_ptr<QProcess> m_process;
    QJsonObject m_info;
    QByteArray m_firstLine;
    QString m_error;
};

} // namespace jorv::test
