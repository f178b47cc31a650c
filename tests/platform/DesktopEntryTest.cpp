// The designer's desktop entry says what the program facts table says: its name, its icon, the
// window class of its executable, and the album file type it opens.
#include "platform/ProgramFacts.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The value of a key of the entry's one group, or "<missing>".
QString valueOf(const QString& entry, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(entry);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("<missing>");
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(DesktopEntry, FollowsTheDesignersProgramFacts)
{
    const auto facts = platform::ProgramFacts::forBundle("Jorv Designer.app");
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->displayName(), "Jorv Designer");
    EXPECT_EQ(facts->desktopName(), "com.Jorv.Qubalo");

    const QString entry = readText(
        jorv::test::resourcesPath("desktop/" + facts->desktopName() + ".desktop.in"));
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(valueOf(entry, "Name"), facts->displayName());
    EXPECT_EQ(valueOf(entry, "Icon"), facts->desktopName());
    EXPECT_EQ(valueOf(entry, "StartupWMClass"), facts->executable);
    EXPECT_EQ(valueOf(entry, "MimeType"), "application/x-jorv-album;");
    EXPECT_TRUE(QFile::exists(
        jorv::test::resourcesPath("desktop/icons/256/" + facts->desktopName() + ".png")));

    const QString types = readText(jorv::test::resourcesPath("desktop/jorv-album.xml"));
    EXPECT_TRUE(types.contains(R"(<mime-type type="application/x-jorv-album">)"));
    EXPECT_TRUE(types.contains(R"(<glob pattern="*.xlb"/>)"));
}
