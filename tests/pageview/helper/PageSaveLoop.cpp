// Kills saves of a large album page: the page is made once, then each round forks a copy that
// saves it again and again as the toolbar's Save does (album file, page file, side file) and
// kills that copy with SIGKILL at another moment of its saves. The album goes to the folder given
// as the first argument; the second gives the number of kills. Prints "killed <n>" at the end.
#include "../DocumentFakes.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintShape.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Objects whose cached pixels make the side file large: three blurred shapes (a shape keeps its
// pixels only with such an effect) with bitmaps of 1200 x 900 pixels, 13 MB in all.
void addLargeObjects(QUBDocument& page)
{
    constexpr long kWide = 1200;
    constexpr long kHigh = 900;
    for (int i = 0; i < 3; ++i) {
        auto shape = std::make_shared<CPaintShape>(platform::Rect{-300.0 + 90 * i, -200, 80, 60},
                                                   false);
        shape->setProperty(EffectProperty::BlurSharpAmount, -2);
        auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, kWide, kHigh, 8, 4, true,
                                                           kWide * 4, 32);
        for (long y = 0; y < kHigh; ++y)
            std::memset(bitmap->bitmapData() + y * bitmap->bytesPerRow(), int((y + i * 40) % 256),
                        std::size_t(kWide) * 4);
        shape->setBmpImage(std::move(bitmap));
        page.Add(shape, false);
    }
}

void save(QUBDocument& page, CAlbumManager& album, int round)
{
    page.setCurrentPage(round % 1000);
    page.updateChangeCount(platform::ChangeDone);
    album.saveProject();
    if (CActiveAlbumPage* record = album.getActiveAlbumPage(0))
        record->saveAlbumPage();
}

// In the forked copy: saves for ever; after the first save, its time in milliseconds goes to the
// pipe.
[[noreturn]] void saveForEver(QUBDocument& page, CAlbumManager& album, int report)
{
    QElapsedTimer timer;
    timer.start();
    save(page, album, 0);
    const qint64 first = timer.elapsed();
    (void)!::write(report, &first, sizeof first);
    for (int round = 1;; ++round)
        save(page, album, round);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: page_save_loop <folder> <kills>\n");
        return 2;
    }
    QUBUnarchiver::initXmlLibrary();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int kills = std::atoi(argv[2]);
    jorv::test::docfakes::Environment env(folder);
    if (!QDir(folder).mkpath(QStringLiteral("Album")))
        return 1;
    env.host->newPage = true;
    QUBDocument page;
    if (!page.onNewDocument())
        return 1;
    env.host->newPage = false;
    addLargeObjects(page);

    qint64 saveTime = 0;
    for (int kill = 0; kill <= kills; ++kill) {
        int report[2];
        if (::pipe(report) != 0)
            return 1;
        const pid_t child = ::fork();
        if (child < 0)
            return 1;
        if (child == 0) {
            ::close(report[0]);
            saveForEver(page, env.album, report[1]);
        }
        ::close(report[1]);
        if (kill == 0) {
            // The first copy only measures a save.
            if (::read(report[0], &saveTime, sizeof saveTime) != sizeof saveTime)
                return 1;
        } else {
            // Each kill lands at another moment, spread over one and a half saves.
            std::this_thread::sleep_for(
                std::chrono::microseconds(saveTime * 1000 * (kill % 10) / 6));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(report[0]);
        if (!WIFSIGNALED(status))
            return 1;
    }
    std::printf("killed %d\n", kills);
    return 0;
}
