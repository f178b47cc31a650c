// The viewer's question to the designer and its answer, one path after another.
#include "platform/PictureInUseQuestion.h"

#include "platform/MessageChannel.h"

namespace platform {
namespace {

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
            return std::nullopt;
        }
    }
    return answers;
}

} // namespace platform
