// The viewer's question to the designer as both sides read it: the paths of a question, a long
// selection cut into questions within the message cap, and the answers of a reply.
#include "platform/MessageChannel.h"
#include "platform/PictureInUseQuestion.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using platform::PictureInUseQuestion;

namespace {

using Paths = std::vector<std::optional<QString>>;

// The size is passed explicitly because the data holds zeros: built from the pointer alone, a
// QByteArray would end at the first one. The counts include the written zeros, so "/a.jpg\0" is 7.
QByteArray bytes(const char* text, qsizetype size)
{
    return QByteArray(text, size);
}

} // namespace

TEST(PictureInUseQuestion, PathsOfAQuestion)
{
    // Empty data reads as one empty path, not as no paths. A path that is not UTF-8 becomes
    // nullopt but keeps its slot, so "/c" stays at index 2.
    const struct {
        const char* what;
        QByteArray data;
        Paths paths;
    } cases[] = {
        {"one path, the question's first form", bytes("/a.jpg\0", 7), {"/a.jpg"}},
        {"without its zero", "/a.jpg", {"/a.jpg"}},
        {"several", bytes("/a\0/b c\0/d\0", 11), {"/a", "/b c", "/d"}},
        {"the last without its zero", bytes("/a\0/b", 5), {"/a", "/b"}},
        {"nothing", QByteArray(), {QString()}},
        {"not UTF-8 in the middle", bytes("/a\0\xff\xfe\0/c\0", 9), {"/a", std::nullopt, "/c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureInUseQuestion::paths(c.data), c.paths) << c.what;
}

TEST(PictureInUseQuestion, ALongSelectionIsAskedInQuestionsWithinTheCap)
{
    QStringList paths;
    // Each é takes two bytes in UTF-8, so a path is 410 to 412 bytes long and all of them come to
    // about 288,000. A cut that counted characters would see only about half of that.
    for (int i = 0; i < 700; ++i)
        paths.append(QStringLiteral("/photos/%1/").arg(i) + QString(200, QChar(0x00e9)));
    const std::vector<QByteArray> questions = PictureInUseQuestion::questions(paths);
    ASSERT_GE(questions.size(), 4u);
    Paths asked;
    for (const QByteArray& question : questions) {
        // The kind and the event's eight bytes go with the data.
        EXPECT_LE(question.size() + 9, qsizetype(platform::MessageFormat::kMaxPayload));
        // Paths are gathered question after question, so one that is lost, doubled or split at a
        // cut shows in the comparison below.
        for (const auto& path : PictureInUseQuestion::paths(question))
            asked.push_back(path);
    }
    EXPECT_EQ(asked, Paths(paths.cbegin(), paths.cend()));
    // No paths make no question at all, since an empty one would read back as a single empty path.
    EXPECT_TRUE(PictureInUseQuestion::questions({}).empty());
}

TEST(PictureInUseQuestion, AnswersOfAReply)
{
    using Answers = std::optional<std::vector<bool>>;
    EXPECT_EQ(PictureInUseQuestion::answer({true, false, true}), bytes("yes\0no\0yes\0", 11));
    // A reply is stricter than a question: a last word without its zero, or one unknown word,
    // refuses the whole reply, even after a good "no". An empty reply is valid and holds no
    // answers.
    const struct {
        QByteArray reply;
        Answers answers;
    } cases[] = {
        {bytes("yes\0", 4), std::vector<bool>{true}},
        {bytes("no\0yes\0no\0", 10), std::vector<bool>{false, true, false}},
        {QByteArray(), std::vector<bool>{}},
        {"yes", std::nullopt},
        {bytes("no\0maybe\0", 9), std::nullopt},
    };
    // The reply is printed as hex because its zeros would cut the text short.
    for (const auto& c : cases)
        EXPECT_EQ(PictureInUseQuestion::answers(c.reply), c.answers) << c.reply.toHex().data();
}
