// The attachments of a mail: sizes read from disk, the division into groups below the limit and
// the mail program's argument vector.
#include "export/MailAttachments.h"
#include "export/MailProgram.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kMiB = 1048576;

// Resizing sets the length without writing any content, so the cases of several MiB stay cheap. A
// failed open or resize is reported but does not stop the test, and the path is returned anyway.
QString writeFile(const jorv::test::TempDir& dir, const QString& name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size));
    return path;
}

TEST(MailSizes, AreReadFromDisk)
{
    jorv::test::TempDir dir;
    const QString a = writeFile(dir, "a.jpg", 1000);
    const QString b = writeFile(dir, "b.jpg", 24);
    // Despite the method's name the result is a byte count: the 1000-byte file gives 1000.0, not
    // about 0.98. A path with no file behind it counts as 0.0 instead of failing.
    EXPECT_EQ(MailAttachments::getFileSizeInKB(a), 1000.0);
    EXPECT_EQ(MailAttachments::getFileSizeInKB(dir.filePath("none")), 0.0);
    EXPECT_EQ(MailAttachments::mutableArrayFileSizeInKB({a, b}), 1024.0);
    EXPECT_EQ(MailAttachments::mutableArrayFileSizeInKB({}), 0.0);
}

struct SplitCase {
    std::vector<qint64> sizes;
    // Each number is the 1-based position of a file in sizes, so {{1, 2}, {3}} puts the first two
    // files in one mail and the third in another.
    std::vector<std::vector<int>> groups;
};

class MailSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(MailSplit, KeepsOrderAndStaysBelowTheLimit)
{
    jorv::test::TempDir dir;
    QStringList files;
    for (std::size_t i = 0; i < GetParam().sizes.size(); ++i)
        files << writeFile(dir, QStringLiteral("%1.jpg").arg(i + 1), GetParam().sizes[i]);
    std::vector<QStringList> expected;
    for (const std::vector<int>& group : GetParam().groups) {
        QStringList paths;
        for (int n : group)
            paths << files[n - 1];
        expected.push_back(paths);
    }
    EXPECT_EQ(MailAttachments::splitFiles(files), expected);
}

// Three files of 2 MiB split after the second, since 4 MiB fits and 6 MiB does not. A total of
// exactly 5 MiB stays whole, but one more byte forces a split, and then 3 + 2 MiB may no longer
// share a group: the result is {1}, {2, 3}.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MailSplit,
    testing::Values(SplitCase{{}, {}}, SplitCase{{2 * kMiB, 2 * kMiB, 2 * kMiB}, {{1, 2}, {3}}},
                    SplitCase{{3 * kMiB, 2 * kMiB}, {{1, 2}}},
                    SplitCase{{3 * kMiB, 2 * kMiB, 1}, {{1}, {2, 3}}},
                    SplitCase{{4 * kMiB, 4 * kMiB, 4 * kMiB}, {{1}, {2}, {3}}}));

TEST(MailArguments, EveryTextIsOneArgument)
{
    // The first recipient text holds two addresses parted by a comma, the second has a space that
    // must vanish, and the empty third adds no option.
    const MailAttachments::Mail mail{{"ann@example.com, bob@example.org", "c c@example.com", ""},
                                     "a\"; rm -rf ~; \"",
                                     "line 1\n$(line 2)"};
    // Options come first and the plain recipients last. Subject and body come out unchanged, with
    // quotes and line break kept and no escaping added.
    EXPECT_EQ(MailAttachments::mailArguments(mail, {"/tmp/x/Page1.jpg", "/tmp/x/Page 2.jpg"}),
              (QStringList{"--cc", "cc@example.com", "--subject", "a\"; rm -rf ~; \"", "--body",
                           "line 1\n$(line 2)", "--attach", "/tmp/x/Page1.jpg", "--attach",
                           "/tmp/x/Page 2.jpg", "ann@example.com", "bob@example.org"}));
}

TEST(MailArguments, AnEmptySubjectOrBodyIsLeftOut)
{
    const MailAttachments::Mail mail{{"ann@example.com", "", ""}, "", ""};
    EXPECT_EQ(MailAttachments::mailArguments(mail, {"/tmp/x/Page1.jpg"}),
              (QStringList{"--attach", "/tmp/x/Page1.jpg", "ann@example.com"}));
}

TEST(MailProgramError, OnlyTheEndOfALongErrorOutputIsShown)
{
    EXPECT_EQ(MailProgram::shortError("xdg-email: no mail client\n"), "xdg-email: no mail client");
    QString many;
    for (int i = 1; i <= 30; ++i)
        many += QStringLiteral("line %1\n").arg(i);
    EXPECT_EQ(MailProgram::shortError(many), "line 28\nline 29\nline 30");
    const QString shown = MailProgram::shortError(QString(1000, QLatin1Char('x')));
    // 200 characters are kept and the ellipsis U+2026 makes 201.
    EXPECT_EQ(shown.size(), 201);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
}

TEST(MailArguments, GroupSubjectsAreNumberedOnlyWhenSplit)
{
    EXPECT_EQ(MailAttachments::groupSubject("Trip", 1, 1), "Trip");
    EXPECT_EQ(MailAttachments::groupSubject("Trip", 2, 3), "2_Trip");
}

} // namespace
