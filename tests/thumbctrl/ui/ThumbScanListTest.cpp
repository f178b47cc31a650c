// The thumbnail list's folder scan, sorting and scroll priority, driven as owners and users
// drive them.
#include "TestEnvironment.h"

#include "ThumbListFixture.h"
#include "platform/Alert.h"
#include "platform/NotificationCenter.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace thumbctrl;
using thumbfix::kPitch;

namespace {

// Counts the thumbnails the scan makes; with `hold`, the worker waits at its first one until
// released. The worker keeps its own copy of the hook, and with it the shared state, so a worker
// just woken by the release may still finish the call after the counter has gone.
struct MakeCounter {
    explicit MakeCounter(bool hold = false)
        : state(std::make_shared<State>())
    {
        state->open = !hold;
        ThumbScan::setMakeHookForTesting([shared = state](const QString& path) {
            std::unique_lock lock(shared->mutex);
            shared->made << path.section(u'/', -1);
            shared->changed.notify_all();
            shared->changed.wait(lock, [&shared] { return shared->open; });
        });
    }
    ~MakeCounter()
    {
        release();
        ThumbScan::setMakeHookForTesting(nullptr);
    }
    void release()
    {
        const std::lock_guard lock(state->mutex);
        state->open = true;
        state->changed.notify_all();
    }
    void waitForFirst()
    {
        std::unique_lock lock(state->mutex);
        state->changed.wait(lock, [this] { return !state->made.isEmpty(); });
    }
    QStringList names()
    {
        const std::lock_guard lock(state->mutex);
        return state->made;
    }

    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = true;
        QStringList made;
    };
    std::shared_ptr<State> state;
};

struct ScanFixture {
    explicit ScanFixture(std::uint32_t style = 0)
    {
        container.resize(500, 400);
        _tThumbinfo info;
        info.nWidth = 100;
        info.nHeight = 100;
        info.dwStyle = style;
        info.bAppIcon = 0;
        list->createThumbsCtrl(&container, info, "_thumbs", 0);
        container.show();
    }
    QString folder(const QString& name, const QStringList& photos)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        int i = 0;
        for (const QString& photo : photos)
            thumbfix::writeJpeg(path + u'/' + photo, 40 + 8 * i++, 30);
        return path;
    }
    QStringList itemNames()
    {
        QStringList names;
        for (const _tag_FILESLIST* item : list->m_Cache().items)
            names << item->strPath.section(u'/', -1);
        return names;
    }
    bool allLoaded()
    {
        for (const _tag_FILESLIST* item : list->m_Cache().items)
            if (!item->bLoaded)
                return false;
        return true;
    }
    // Waits until the scan has handed over every thumbnail.
    void waitScanned() { QTRY_VERIFY_WITH_TIMEOUT(!list->isWorkerThreadRunning(), 20000); }

    jorv::test::TempDir dir;
    QWidget container;
    std::unique_ptr<QUBThumbListCtrl> list = std::make_unique<QUBThumbListCtrl>();
};

QStringList photoNames(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString("p%1.jpg").arg(i, 2, 10, QChar('0'));
    return names;
}

} // namespace

class ThumbScanListTest : public QObject {
    Q_OBJECT
private slots:
    void aFolderIsListedSortedAndLoaded()
    {
        ScanFixture f;
        const QString folder = f.folder(
            "eight", {"h.jpg", "B.jpg", "a.jpg", "g.jpg", "c.jpg", "F.jpg", "e.jpg", "d.jpg"});
        QDir(folder).mkdir("sub");
        QFile text(folder + "/notes.txt");
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.close();
        QSignalSpy scanned(f.list.get(), &QUBThumbListCtrl::folderScanned);
        {
            MakeCounter counter;
            QCOMPARE(f.list->setFolder(folder, false, 0), 8);
            QCOMPARE(f.itemNames(),
                     (QStringList{"B.jpg", "F.jpg", "a.jpg", "c.jpg", "d.jpg", "e.jpg", "g.jpg",
                                  "h.jpg"}));
            QCOMPARE(f.list->getTotalCount(), 8);
            QCOMPARE(f.list->getThumbnailMatrix()->numberOfRows(), 2);
            QVERIFY(scanned.wait(20000));
            QVERIFY(f.allLoaded());
            QCOMPARE(counter.names().size(), 8);
            QVERIFY(f.list->imageAt(7) != f.list->placeholder());
        }
        MakeCounter again;
        QCOMPARE(f.list->setFolder(folder, false, 0), 8);
        f.waitScanned();
        QVERIFY(f.allLoaded());
        QCOMPARE(again.names(), QStringList());
    }

    // The folder shown listed again, twice before the scan handed anything over (the gallery
    // refreshes its category whenever the designer's windows are arranged anew, and they may be
    // arranged again and again): its cells keep their pictures until the new ones come, a file
    // added meanwhile gets the placeholder; another folder shows placeholders.
    void aFolderListedAgainKeepsItsPicturesUntilTheNewOnesCome()
    {
        ScanFixture f;
        const QString folder = f.folder("again", {"a.jpg", "b.jpg", "c.jpg"});
        const QString other = f.folder("other", {"a.jpg"});
        QCOMPARE(f.list->setFolder(folder, false, 0), 3);
        f.waitScanned();
        const QImage pictureOfB = f.list->imageAt(1);
        QVERIFY(pictureOfB != f.list->placeholder());
        thumbfix::writeJpeg(folder + "/ab.jpg", 70, 30);
        // The scans' thumbnails reach the list only through its event queue, not handled here.
        QCOMPARE(f.list->setFolder(folder, false, 0), 4);
        QCOMPARE(f.list->setFolder(folder, false, 0), 4);
        QCOMPARE(f.itemNames(), (QStringList{"a.jpg", "ab.jpg", "b.jpg", "c.jpg"}));
        QCOMPARE(f.list->imageAt(2), pictureOfB);
        QUBMacThumbnailMatrix& matrix = *f.list->getThumbnailMatrix();
        const int columns = matrix.numberOfColumns();
        QCOMPARE(matrix.cellAtRow(2 / columns, 2 % columns)->image(), pictureOfB);
        QCOMPARE(f.list->imageAt(1), f.list->placeholder());
        f.waitScanned();
        QVERIFY(f.allLoaded());
        QCOMPARE(f.list->setFolder(other, false, 0), 1);
        QCOMPARE(f.list->imageAt(0), f.list->placeholder());
    }

    void refusedRequestsAndEmptyFolders()
    {
        ScanFixture f;
        QCOMPARE(f.list->setFolder("", false, 0), -1);
        QCOMPARE(f.list->setFolder(f.dir.filePath("missing"), false, 0), -1);
        QDir(f.dir.path()).mkpath("only/a");
        QDir(f.dir.path()).mkpath("only/b.jpg");
        QCOMPARE(f.list->setFolder(f.dir.filePath("only"), false, 0), 0);
        QCOMPARE(f.list->getTotalCount(), 0);
        QVERIFY(!f.list->isWorkerThreadRunning());

        QWidget box;
        QUBThumbListCtrl other; // lies in the box; goes before it
        _tThumbinfo info;
        info.nWidth = info.nHeight = 100;
        other.createThumbsCtrl(&box, info, "_thumbs", 1);
        QCOMPARE(other.setFolder(f.folder("one", {"a.jpg"}), false, 0), -1);
    }

    void anUnreadablePictureKeepsItsPlaceholder()
    {
        ScanFixture f;
        const QString folder = f.folder("mixed", {"a.jpg", "c.jpg"});
        QFile broken(folder + "/b.jpg");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        QCOMPARE(f.list->setFolder(folder, false, 0), 3);
        f.waitScanned();
        QCOMPARE(f.list->imageAt(1), f.list->placeholder());
        QCOMPARE(f.list->m_Cache().items[1]->bLoaded, char(0));
        QVERIFY(f.list->imageAt(2) != f.list->placeholder());
    }

    void clearStopsTheScanAndAnotherFolderCountsItsOwnFiles()
    {
        ScanFixture f;
        const QString eight = f.folder("eight", photoNames(8));
        const QString five = f.folder("five", photoNames(5));
        MakeCounter held(true);
        QCOMPARE(f.list->setFolder(eight, true, 0), 8);
        held.waitForFirst();
        QVERIFY(f.list->isWorkerThreadRunning());
        std::thread releaser([&] { held.release(); });
        // Five files while the eight-file scan is busy: the answer is this request's own.
        QCOMPARE(f.list->setFolder(five, true, 0), 5);
        QCOMPARE(f.list->getTotalCount(), 5);
        releaser.join();
        f.list->clear();
        QVERIFY(!f.list->isWorkerThreadRunning());
        QCOMPARE(f.list->getTotalCount(), 0);
        QCOMPARE(int(f.list->m_Cache().items.size()), 0);
        QCOMPARE(f.list->getThumbnailMatrix()->numberOfRows(), 1);
        QTest::qWait(0); // results already queued are dropped
        QCOMPARE(f.list->getTotalCount(), 0);
    }

    void sortingWaitsForTheScanThenMovesPicturesAndSelection()
    {
        ScanFixture f;
        const QString folder = f.folder("sort", {"a.jpg", "B.jpg", "c.jpg", "D.jpg"});
        {
            MakeCounter held(true);
            QCOMPARE(f.list->setFolder(folder, true, 0), 4);
            held.waitForFirst();
            platform::AlertTestHook alerts;
            QCOMPARE(f.list->sortItems(kSortByFileSize, false), 1ul);
            QCOMPARE(alerts.count(), 1);
            const platform::AlertRecord alert = alerts.records().front();
            QCOMPARE(alert.title, QString());
            QCOMPARE(alert.text,
                     QString("Die Bilder müssen, vor Ausführung der "
                             "Sortierungfunktion, vollständig geladen werden."));
            QCOMPARE(alert.request.defaultButtonKey, QString("Ok"));
            QCOMPARE(f.itemNames(), (QStringList{"B.jpg", "D.jpg", "a.jpg", "c.jpg"}));
        }
        f.waitScanned();
        // Widths 40, 48, 56, 64 in the order written: a, B, c, D grow in size.
        f.list->selectItem(2, -1, false); // a.jpg
        const QImage pictureOfA = f.list->imageAt(2);
        QCOMPARE(f.list->sortItems(kSortByFileSize, false), 0ul);
        QCOMPARE(f.itemNames(), (QStringList{"D.jpg", "c.jpg", "B.jpg", "a.jpg"}));
        QCOMPARE(f.list->getSelectedItemCount(), 1);
        QVERIFY(f.list->isItemSelected(3));
        QCOMPARE(f.list->imageAt(3), pictureOfA);
        QCOMPARE(f.list->getThumbnailMatrix()->cellAtRow(0, 3)->image(), pictureOfA);
    }

    void sortingBySizeRightAfterTheListingUsesTheFilesFacts()
    {
        ScanFixture f;
        // Widths 40, 48, 56, 64 in the order written: a, B, c, D grow in size.
        const QString folder = f.folder("facts", {"a.jpg", "B.jpg", "c.jpg", "D.jpg"});
        MakeCounter held(true);
        QCOMPARE(f.list->setFolder(folder, true, 0), 4);
        held.waitForFirst();
        // The items only, while the scan runs and before it has handed anything over.
        QCOMPARE(f.list->sort(SortParam{kSortByFileSize, 0}), 0);
        QCOMPARE(f.itemNames(), (QStringList{"D.jpg", "c.jpg", "B.jpg", "a.jpg"}));
        held.release();
        f.waitScanned();
        for (const _tag_FILESLIST* item : f.list->m_Cache().items) {
            const _tag_FILESLIST expected = thumbfix::itemOf(item->strPath);
            QCOMPARE(item->dwModTime, expected.dwModTime);
            QCOMPARE(item->dwFileSize, expected.dwFileSize);
        }
    }

    void aLineDownScrollMovesOneRowAndServesThatRowFirst()
    {
        ScanFixture f;
        const QString folder = f.folder("forty", photoNames(40));
        MakeCounter held(true);
        QCOMPARE(f.list->setFolder(folder, true, 0), 40);
        held.waitForFirst();
        QScrollBar& bar = *f.list->verticalScrollBar();
        QCOMPARE(bar.value(), 0);
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(bar.value(), kPitch);
        held.release();
        f.waitScanned();
        const QStringList made = held.names();
        QCOMPARE(made.size(), 40);
        QCOMPARE(made.at(0), QString("p00.jpg"));
        QCOMPARE(made.at(1), QString("p04.jpg")); // the first item of the new top row
        // Without a running scan the step is the same row.
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(bar.value(), 2 * kPitch);
        bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(bar.value(), kPitch);
    }

    void fortyScannedPhotosWithASelectionAndARubberBand()
    {
        ScanFixture f(kStyleBorder);
        f.container.resize(480, 600);
        const QString folder = f.folder("shot", photoNames(40));
        QCOMPARE(f.list->setFolder(folder, false, 0), 40);
        f.waitScanned();
        f.list->selectItem(1, 2, false);
        QWidget* viewport = f.list->viewport();
        // The band starts in the free space beside the grid and sweeps over two rows.
        const QPoint start(470 - f.list->verticalScrollBar()->width(), 150);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::ShiftModifier, start);
        QTest::mouseMove(viewport, QPoint(200, 300));
        QVERIFY(f.list->isItemSelected(1));
        QVERIFY(f.list->isItemSelected(7));
        QVERIFY(!f.list->isItemSelected(0));
        const QImage shot = f.container.grab().toImage();
        if (const QByteArray out = qgetenv("JORV_THUMBSCAN_SHOT"); !out.isEmpty()) {
            shot.save(QString::fromLocal8Bit(out));
            if (qEnvironmentVariableIsSet("JORV_THUMBSCAN_HOLD"))
                QTest::qWait(qEnvironmentVariableIntValue("JORV_THUMBSCAN_HOLD"));
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 300));
        QCOMPARE(shot.size(), QSize(480, 600));
    }
};

JORV_QTEST_MAIN(ThumbScanListTest)
#include "ThumbScanListTest.moc"
