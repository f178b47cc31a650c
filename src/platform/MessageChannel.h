// The local-socket service the programs of the family talk through: distributed notifications
// (a name and an object, no reply) and questions with a reply (the viewer's 'view'/'VIEW' event).
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include <sys/types.h>

class QLocalSocket;

namespace platform {

class LocalListener;

// Wire format, one message per connection: a quint32 big-endian length, then the payload. A
// notification's payload is 'N', the name, a zero byte and the object; a question's is 'Q', the
// event class and id (four bytes each) and the question's data; the answer to a question comes back
// in the same framing. Names and objects are UTF-8.
struct MessageFormat {
    static constexpr quint32 kMaxPayload = 64 * 1024;
    static constexpr char kNotification = 'N';
    static constexpr char kQuestion = 'Q';
    // The socket of a program: "<folder>/<identifier>.sock".
    static QString socketPath(const QString& folder, const QString& identifier);
    static QByteArray frame(const QByteArray& payload);
};

// Listens on the socket of one program in the per-user runtime folder (0700). Every peer must be
// a process of the same user (checked on the socket); messages that are too long, malformed or not
// UTF-8 are dropped with their connection. Lives on the GUI thread: questions are answered there.
//
// A flood of connections neither uses up the program's descriptors nor stops the listening: at
// most kMaxConnections are held; a new one beyond that replaces the oldest connection that has sent
// nothing although it was taken kIdleGraceMs ago (any silent one when the new connection has
// already sent bytes), else the newest silent one, or is refused when every held one is busy; one
// that never completes its message is dropped after kReadTimeoutMs. A peer that connects and writes its
// question a moment later is thus never taken for idle. When the process runs out of descriptors
// the oldest silent connection is dropped, and the listening goes on (see LocalListener).
// A question's handler may run an event loop (an alert): its connection is not dropped meanwhile,
// and a peer that went away is answered no more.
class MessageServer : public QObject {
    Q_OBJECT
public:
    // Answers a question's data; called on the GUI thread.
    using QuestionHandler = std::function<QByteArray(const QByteArray& data)>;

    // Most connections held at once.
    static constexpr int kMaxConnections = 32;
    // The time a peer has to deliver its message before it is dropped.
    static constexpr int kReadTimeoutMs = 2000;
    // The time a connection taken may stay silent before a flood may replace it.
    static constexpr int kIdleGraceMs = 1000;

    // folder empty: the per-user runtime folder.
    explicit MessageServer(const QString& identifier, const QString& folder = QString(),
                           QObject* parent = nullptr);
    ~MessageServer() override;

    // Starts listening (replacing a stale socket of a previous run). False when the folder is
    // not private or the socket cannot be made.
    bool listen();
    bool isListening() const;
    QString socketPath() const { return m_path; }

    // The handler for questions of event class and id (four characters each).
    void setQuestionHandler(const QByteArray& eventClass, const QByteArray& eventId,
                            QuestionHandler handler);
    // The user id peers must have (this process's by default; tests set another).
    void setExpectedPeerUid(uid_t uid) { m_expectedUid = uid; }

    // The connections held now.
    int connectionCount() const { return int(m_connections.size()); }
    // How often the process ran out of descriptors while connections were waiting.
    int descriptorShortages() const;

signals:
    // A well-formed notification arrived.
    void notificationReceived(const QString& name, const QString& object);
    // A peer was refused (another user) or a message was dropped as malformed.
    void messageRefused();

private:
    struct Connection {
        QLocalSocket* socket = nullptr;
        QByteArray buffer;
        // A byte arrived: the connection is no longer idle.
        bool heard = false;
        // Its question is being answered.
        bool answering = false;
        // When it was taken.
        QElapsedTimer taken;
    };

    void onAccepted(int fd);
    void onReadyRead(QLocalSocket* socket);
    bool peerIsAllowed(int fd) const;
    // Handles a complete payload; false when it is malformed.
    bool dispatch(QLocalSocket& socket, const QByteArray& payload);
    Connection* find(const QLocalSocket* socket);
    // Closes the connection at once and forgets it.
    void drop(QLocalSocket* socket);
    // Drops an idle connection as said above (newcomerTalks: the new connection has sent bytes);
    // false when every held one is busy.
    bool dropOldestIdle(bool newcomerTalks = false);

    QString m_identifier;
    QString m_folder;
    QString m_path;
    LocalListener* m_listener = nullptr;
    uid_t m_expectedUid;
    std::map<QByteArray, QuestionHandler> m_handlers;
    // In the order they were accepted.
    std::deque<Connection> m_connections;
};

// The client side: posting notifications to every listening program and asking one program a
// question. Blocking, with short time-outs; any thread.
class MessageClient {
public:
    // Sends the notification to every program socket in the folder; answers how many took it.
    static int postNotification(const QString& name, const QString& object,
                                const QString& folder = QString());
    // Asks the program of identifier and waits for the answer at most timeoutMs. Nothing when it
    // does not run, refuses, or does not answer in time.
    static std::optional<QByteArray> ask(const QString& identifier, const QByteArray& eventClass,
                                         const QByteArray& eventId, const QByteArray& data,
                                         int timeoutMs, const QString& folder = QString());
};

// Decodes strict UTF-8; nothing when the bytes are not valid UTF-8.
std::optional<QString> decodeUtf8Strict(const QByteArray& bytes);

} // namespace platform
