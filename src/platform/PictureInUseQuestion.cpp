// The question to the designer and its answer, one path after another.
#include "platform/PictureInUseQuestion.h"

#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"
#include "platform/SingleInstanceLock.h"

#include <QElapsedTimer>

#include <algorithm>

namespace platform {
namespace {

// The explicit lengths keep the closing zero byte, at which a plain C string would end.
const QByteArray kYes("yes\0", 4);
const QByteArray kNo("no\0", 3);

// What a question's data may hold: the message cap less the kind and the event's eight bytes.
constexpr qsizetype kMaxQuestionData = qsizetype(MessageFormat::kMaxPayload) - 9;

} // namespace

std::vector<QByteArray> PictureInUseQuestion::questions(const QStringList& paths)
{
    std::vector<QByteArray> batches;
    QByteArray batch;
    for (const QString& path : paths) {
        QByteArray item = path.toUtf8();
        item.append('\0');
        // The batch is closed before the path that would overflow it, so no path is split. With
        // room for 65527 bytes, items of 40000 and 30000 go into two questions. The check for an
        // empty batch avoids sending a question without paths ahead of an oversized one.
        if (!batch.isEmpty() && batch.size() + item.size() > kMaxQuestionData) {
            batches.push_back(batch);
            batch.clear();
        }
        batch += item;
    }
    if (!batch.isEmpty())
        batches.push_back(batch);
    return batches;
}

std::vector<std::optional<QString>> PictureInUseQuestion::paths(const QByteArray& data)
{
    std::vector<std::optional<QString>> paths;
    qsizetype start = 0;
    // The body runs once even for empty data. For "a", zero, "b", zero the start moves from 0 to 2
    // to 4 and stops there, so the closing zero adds no empty path.
    do {
        const qsizetype zero = data.indexOf('\0', start);
        const qsizetype end = zero < 0 ? data.size() : zero;
        paths.push_back(decodeUtf8Strict(data.mid(start, end - start)));
        start = end + 1;
    } while (start < data.size());
    return paths;
}

QByteArray PictureInUseQuestion::answer(const std::vector<bool>& inUse)
{
    QByteArray reply;
    for (const bool used : inUse)
        reply += used ? kYes : kNo;
    return reply;
}

std::optional<std::vector<bool>> PictureInUseQuestion::answers(const QByteArray& reply)
{
    std::vector<bool> answers;
    for (qsizetype at = 0; at < reply.size();) {
        if (reply.sliced(at).startsWith(kYes)) {
            answers.push_back(true);
            at += kYes.size();
        } else if (reply.sliced(at).startsWith(kNo)) {
            answers.push_back(false);
            at += kNo.size();
        } else {
            // One unknown or cut-off word voids the whole reply, since the answers are matched to
            // paths by position alone.
            return std::nullopt;
        }
    }
    return answers;
}

std::vector<PictureInUseQuestion::Use> PictureInUseQuestion::ask(const QStringList& paths,
                                                                 int timeoutMs,
                                                                 const QString& folder)
{
    const QString designer
        = ProgramFacts::forBundle(ProgramFacts::name(ProgramNames::kDesigner))->bundleIdentifier;
    // The lock tells a designer that is not running from one that stays silent.
    if (!SingleInstanceLock::isHeld(designer, folder))
        return std::vector<Use>(std::size_t(paths.size()), Use::NotRunning);
    std::vector<Use> uses;
    uses.reserve(std::size_t(paths.size()));
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray& question : questions(paths)) {
        // Parsing the question back tells how many paths this batch holds.
        const qsizetype count = qsizetype(PictureInUseQuestion::paths(question).size());
        // All batches share one clock: if the first takes 400 of 1000 ms, the second gets 600. At
        // 0 no further question is sent.
        const int left = int(std::max<qint64>(0, timeoutMs - clock.elapsed()));
        const auto reply = left > 0
            ? MessageClient::ask(designer, kEventClass, kEventId, question, left, folder)
            : std::nullopt;
        const auto said = reply ? answers(*reply) : std::nullopt;
        // A path the reply says nothing about is unanswered, as is every path after a silence.
        for (qsizetype i = 0; i < count; ++i) {
            // Answers beyond the number of paths asked are ignored.
            if (said && std::size_t(i) < said->size())
                uses.push_back((*said)[std::size_t(i)] ? Use::InUse : Use::NotInUse);
            else
                uses.push_back(Use::NoAnswer);
        }
    }
    // Holds the result to exactly one entry for each path.
    uses.resize(std::size_t(paths.size()), Use::NoAnswer);
    return uses;
}

} // namespace platform
