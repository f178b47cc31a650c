// A listening local (Unix-domain) socket that keeps listening whatever accept() answers.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;
class QTimer;

namespace platform {

// Accepts connections on the GUI thread and hands each one's descriptor to a handler. Unlike
// QLocalServer, which closes itself (and removes its socket file) on the first failed accept, a
// failure never ends the listening: when the process has run out of descriptors (EMFILE,
// ENFILE), the owner is asked to free one (makeRoom) and the accept is tried again; failing that,
// the waiting connection is taken with a descriptor kept in reserve for this and closed at once,
// so it neither waits nor keeps the event loop busy. The first time the descriptors ran out is
// logged; every later time is counted (descriptorShortages).
class LocalListener : public QObject {
    Q_OBJECT
public:
    // Takes the descriptor of an accepted connection (non-blocking, closed on exec) and owns it.
    using Handler = std::function<void(int fd)>;
    // Frees one descriptor (say, by dropping an idle connection); false when there is none to free.
    using MakeRoom = std::function<bool()>;

    LocalListener(Handler accepted, MakeRoom makeRoom, QObject* parent = nullptr);
    ~LocalListener() override;
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    // Listens at path, replacing a socket left there by an earlier run (any other kind of file
    // is left alone and the call fails); the socket file is made 0600. False when the path is too
    // long for a socket address or the socket cannot be made.
    bool listen(const QString& path);
    // Stops listening and removes the socket file.
    void close();
    bool isListening() const { return m_fd >= 0; }

    // How often the descriptors ran out while connections were waiting.
    int descriptorShortages() const { return m_shortages; }

private:
    void acceptWaiting();
    // Answers whether the waiting connection was dealt with (taken or refused).
    bool handleShortage();
    void openReserve();

    Handler m_accepted;
    MakeRoom m_makeRoom;
    QString m_path;
    int m_fd = -1;
    int m_reserve = -1;
    int m_shortages = 0;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_retry = nullptr;
};

} // namespace platform
