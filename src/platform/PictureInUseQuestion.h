// The question to the designer ('view'/'VIEW'): are these pictures in use by the open album?
// The question's data is each picture's UTF-8 path followed by a zero byte; the answer holds
// "yes\0" or "no\0" for each path, in the same order. A question of one path and its answer are
// the question's first form, which the designer still answers alike. The viewer asks before it
// deletes or turns a picture, the enhancement tool before it proposes a name to save to.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

class PictureInUseQuestion {
public:
    static constexpr const char* kEventClass = "view";
    static constexpr const char* kEventId = "VIEW";

    // The data of the questions that ask about every path, in order, each within the message
    // cap; a path that does not fit a message of its own is asked alone (and goes unanswered).
    static std::vector<QByteArray> questions(const QStringList& paths);
    // The paths of a question's data: each run up to a zero byte, the last also without one;
    // nothing in place of a path that is not UTF-8. Data without any byte asks about one empty
    // path.
    static std::vector<std::optional<QString>> paths(const QByteArray& data);
    // The answer for each path of a question, in order.
    static QByteArray answer(const std::vector<bool>& inUse);
    // The answers of a reply, in order (fewer than were asked when the replier knew fewer);
    // nothing when the reply holds anything else.
    static std::optional<std::vector<bool>> answers(const QByteArray& reply);

    // What the designer says about a picture.
    enum class Use { NotRunning, InUse, NotInUse, NoAnswer };
    // Asks the running designer about the pictures, in as few questions as the message cap
    // allows, all within one wait of timeoutMs (folder: the per-user runtime folder when empty).
    // One answer per path, in order; every path NotRunning when no designer runs. Blocking: an
    // asker whose window must stay live calls it away from the GUI thread.
    static std::vector<Use> ask(const QStringList& paths, int timeoutMs,
                                const QString& folder = QString());
};

} // namespace platform
