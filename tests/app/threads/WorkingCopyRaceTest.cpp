// Built with ThreadSanitizer: the export worker and the GUI thread make working copies through
// the one cache at the same time, with the profile store behind it. The run fails on any report
// of the sanitizer; the test fails when two pictures were given the same copy or number.
#include "fakes/AppFakes.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/services/CExportDetails.h"
#include "platform/PreferencesStore.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

QStringList writePictures(const QString& folder, const QString& prefix, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage image(60 + i, 45, QImage::Format_RGB32);
        image.fill(QColor(i * 9, 80, 200 - i * 5));
        const QString path = folder + QStringLiteral("/%1%2.png").arg(prefix).arg(i);
        EXPECT_TRUE(image.save(path, "PNG"));
        paths.append(path);
    }
    return paths;
}

// Makes a copy of every picture, twice over, the second time also of the other thread's.
void makeCopies(const QStringList& own, const QStringList& shared)
{
    for (const QString& path : own)
        EXPECT_NE(g_ExportDetails.GetBitmap(path), nullptr) << path.toStdString();
    for (const QString& path : shared + own)
        EXPECT_NE(g_ExportDetails.GetBitmap(path), nullptr) << path.toStdString();
}

} // namespace

TEST(WorkingCopyRace, TheWorkerAndTheGuiThreadNeverShareANumber)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The controller as the cache reaches it: the real profile store over a private folder.
    platform::PreferencesStore store(folder.path() + QStringLiteral("/Preferences"));
    CProfileStore profile(store);
    profile.writeProfileString(QStringLiteral("Dorvain"), QStringLiteral("ConfigPath"),
                               folder.path());
    const auto controller = std::make_shared<jorv::test::ProfileController>(profile);
    const jorv::test::InstalledController installed(controller);
    constexpr int kEach = 12;
    const QStringList gui = writePictures(folder.path(), QStringLiteral("page"), kEach);
    const QStringList worker = writePictures(folder.path(), QStringLiteral("export"), kEach);
    const QStringList both = writePictures(folder.path(), QStringLiteral("both"), kEach);

    std::thread exportWorker([&] { makeCopies(worker, both); });
    makeCopies(gui, both);
    exportWorker.join();

    std::set<QString> copies;
    for (const QString& path : gui + worker + both) {
        const QString copy = g_ExportDetails.GetWorkingBitmapPath(path);
        EXPECT_TRUE(QFileInfo(copy).isFile()) << path.toStdString();
        EXPECT_TRUE(copies.insert(copy).second) << "given twice: " << copy.toStdString();
    }
    const int last = controller->getProfileInt(QStringLiteral("WorkingBitmapFileName"),
                                               QStringLiteral("LastWorkingBitmapNo"), 0);
    EXPECT_GE(last, 3 * kEach);
    // Every number up to the last was issued once and its copy written.
    const QDir temp(folder.path() + QStringLiteral("/Temp"));
    EXPECT_EQ(temp.entryList(QDir::Files).size(), last);
    for (int number = 1; number <= last; ++number)
        EXPECT_TRUE(temp.exists(QStringLiteral("%1.dvf").arg(number))) << number;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
