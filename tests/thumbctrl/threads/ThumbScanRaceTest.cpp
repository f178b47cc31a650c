// Built with ThreadSanitizer: four thumbnail lists scan the same folders at once while the GUI
// thread switches their folders, sorts and clears them. The run fails on any report of the
// sanitizer; the test fails when a list ends with another folder's items or without its
// thumbnails.
#include "PictureLib/picture/CPicture.h"
#include "platform/Alert.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbScan.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace thumbctrl;

namespace {

QString writeFolder(const QString& root, const QString& name, int count)
{
    const QString folder = root + u'/' + name;
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        CPicture picture(std::uint32_t(120 + i), 90, 24, 0);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120 + i; ++x)
                picture.SetPixelColor(x, y,
                                      tagRGBQUAD{std::uint8_t(i * 20), 120, std::uint8_t(x), 0});
        const QString path = folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QChar(u'0'));
        EXPECT_TRUE(picture.Save(QFile::encodeName(path).constData(), 3));
    }
    return folder;
}

struct List {
    List()
    {
        box.resize(480, 300);
        _tThumbinfo info;
        info.nWidth = 80;
        info.nHeight = 80;
        info.bAppIcon = 0;
        EXPECT_EQ(list->createThumbsCtrl(&box, info, QStringLiteral("_thumbs"), 0), 1ul);
    }
    QWidget box;
    std::unique_ptr<QUBThumbListCtrl> list = std::make_unique<QUBThumbListCtrl>();
};

bool allLoaded(QUBThumbListCtrl& list)
{
    for (const _tag_FILESLIST* item : list.m_Cache().items)
        if (!item->bLoaded)
            return false;
    return true;
}

} // namespace

TEST(ThumbScanRace, FourListsScanOneFolderWhileTheGuiThreadSwitchesFolders)
{
    // Sorting while a scan runs is refused with an alert, answered here.
    const platform::AlertTestHook alerts;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString big = writeFolder(root.path(), QStringLiteral("big"), 16);
    const QString small = writeFolder(root.path(), QStringLiteral("small"), 5);
    std::array<List, 4> lists;
    for (List& l : lists)
        EXPECT_EQ(l.list->setFolder(big, false, 0), 16);
    for (int round = 0; round < 12; ++round) {
        QApplication::processEvents();
        List& l = lists[std::size_t(round % 4)];
        const bool toSmall = round % 2 == 0;
        EXPECT_EQ(l.list->setFolder(toSmall ? small : big, round % 3 == 0, 0), toSmall ? 5 : 16);
        l.list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        l.list->sortItems(kSortByFileSize, false);
        if (round == 7)
            l.list->clear();
    }
    for (List& l : lists)
        EXPECT_EQ(l.list->setFolder(big, false, 0), 16);
    QDeadlineTimer deadline(120000);
    auto scanning = [&] {
        for (List& l : lists)
            if (l.list->isWorkerThreadRunning())
                return true;
        return false;
    };
    while (scanning() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    for (List& l : lists) {
        EXPECT_FALSE(l.list->isWorkerThreadRunning());
        EXPECT_EQ(l.list->getTotalCount(), 16);
        EXPECT_TRUE(allLoaded(*l.list));
    }
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    // Helpers make thumbnails beside every worker, whatever cores the run may use.
    ThumbScan::setMakeHelpersForTesting(3);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
