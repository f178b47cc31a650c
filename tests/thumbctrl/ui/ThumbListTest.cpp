// The thumbnail list driven as its owners and users drive it: creation, items and grid, cell
// drawing, the picture tool tip and movie posters.
#include "TestEnvironment.h"

#include "ImageDifference.h"
#include "OutsideTools.h"
#include "ThumbListFixture.h"
#include "platform/Alert.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbCache.h"
#include "thumbctrl/ThumbCellLayout.h"
#include "thumbctrl/TooltipClock.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace thumbctrl;
using thumbfix::drawnCell;
using thumbfix::kPitch;
using thumbfix::ListFixture;

namespace {

// An image without pixels counts as white, because neither loop runs. The comparison takes in the
// alpha value, which qRgb sets to 255, so a transparent pixel fails as a coloured one does.
bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

// Each test builds its own ListFixture, so folder, box and list are fresh. What outlives a test is
// process-wide, such as the alert hook, the index scan hook and the current tool tip clock; the
// tests that set one take it back through an object whose destructor runs even when a failed check
// returns early.
class ThumbListTest : public QObject {
    Q_OBJECT
private slots:
    // The box is 500 wide and a column takes 112, so 500 / 112 leaves room for four whole columns.
    void creationSizesTheGridFromTheBox()
    {
        ListFixture f(100);
        QCOMPARE(f.result, 1ul);
        QCOMPARE(f.list->itemSize(), QSize(108, 108));
        QCOMPARE(f.list->columnCount(), 4);
        // The fixture passes "/a/b/_thumbs"; the last part of that path is what stays as the name.
        QCOMPARE(f.list->dbName(), QString("_thumbs"));
        QCOMPARE(f.list->getTotalCount(), 0);
        QCOMPARE(f.list->getMaxFormats(), 11);
        // The test makes no such file: the answer comes from the name, and an upper-case extension
        // counts like a lower-case one.
        QVERIFY(f.list->isAllowed("/p/x.JPG"));
    }

    // The rows stand in pairs on either side of the limits: 55 and 56 below, 100 and 101 above.
    void thumbnailHeightsOutsideTheRangeAreRefused_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("56") << 56 << true;
        QTest::newRow("60, the storyboard") << 60 << true;
        QTest::newRow("100") << 100 << true;
        QTest::newRow("55") << 55 << false;
        QTest::newRow("101") << 101 << false;
    }
    void thumbnailHeightsOutsideTheRangeAreRefused()
    {
        QFETCH(int, height);
        QFETCH(bool, accepted);
        // The hook has to exist before the fixture, because createThumbsCtrl runs in the fixture's
        // constructor and raises the alert there.
        platform::AlertTestHook alerts;
        ListFixture f(height);
        QCOMPARE(f.result, accepted ? 1ul : 0ul);
        // A refused list has no matrix, so code that goes on after a result of 0 must not use
        // getThumbnailMatrix.
        QCOMPARE(f.list->getThumbnailMatrix() != nullptr, accepted);
        QCOMPARE(alerts.count(), accepted ? 0 : 1);
        if (!accepted) {
            // Taking the front record is sound because the count was compared with 1 just before,
            // and a failed QCOMPARE leaves the function.
            const platform::AlertRecord alert = alerts.records().front();
            QCOMPARE(alert.text, QString("Width or Height cannot be < 64 to > 100."));
            QCOMPARE(alert.title, QString());
            QCOMPARE(alert.request.defaultButtonKey, QString("Ok"));
            // The photo is valid; it is the list that was not created, and it answers with -1 like
            // a refused file.
            QCOMPARE(f.list->addFromDir(f.photo("a.jpg"), -1, false, false, 0), -1);
        }
    }

    // Five items need two rows of four, so the last row holds item 4 and three spare cells. This
    // is the smallest case that shows both kinds of cell in one row.
    void appendedFilesFillRowsOfFourColumns()
    {
        ListFixture f;
        // Position -1 appends, and the return value is the index the new item got.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.list->addFromDir(f.photo(QString("p%1.jpg").arg(i)), -1, false, false, 0),
                     i);
        QUBMacThumbnailMatrix& matrix = *f.list->getThumbnailMatrix();
        QCOMPARE(matrix.numberOfRows(), 2);
        QCOMPARE(matrix.numberOfColumns(), 4);
        QCOMPARE(f.list->getTotalCount(), 5);
        QCOMPARE(f.itemCount(), 5);
        QVERIFY(matrix.cellAtRow(1, 0)->isEnabled());
        // Row 1, column 1 is place 5, one past the last item. Spare cells exist in the matrix but
        // are disabled.
        QVERIFY(!matrix.cellAtRow(1, 1)->isEnabled());
        // The photo is 160 by 120; fitted into 100 by 100 it keeps its shape, 120 * 100 / 160 =
        // 75.
        QCOMPARE(f.list->imageAt(0).size(), QSize(100, 75));
        // No item has index 5, yet its rectangle follows from the grid alone: row 1 and column 1,
        // each one pitch of 112 from the origin.
        QCOMPARE(f.list->getItemRect(5), QRect(kPitch, kPitch, 108, 108));
        // The width has no spacing after the last column, 4 * 112 - 4 = 444. The height is 2 * 112
        // = 224, 4 more than the cells and the spacing between them take.
        QCOMPARE(matrix.size(), QSize(4 * kPitch - 4, 2 * kPitch - 4 + 4));
        // A missing file and a file of a foreign type both give -1 and leave the count as it was.
        QCOMPARE(f.list->addFromDir(f.dir.filePath("missing.jpg"), -1, false, false, 0), -1);
        QCOMPARE(f.list->addFromDir(f.file("notes.txt", "text"), -1, false, false, 0), -1);
        QCOMPARE(f.list->getTotalCount(), 5);
    }

    // The argument after the index decides: false replaces the item there, true inserts before it
    // and moves the later ones up by one.
    void anIndexReplacesOrInserts()
    {
        ListFixture f;
        for (int i = 0; i < 5; ++i)
            f.list->addFromDir(f.photo(QString("p%1.jpg").arg(i)), -1, false, false, 0);
        const QString old2 = f.itemPath(2);
        QCOMPARE(f.list->addFromDir(f.photo("red.jpg", {0, 0, 255, 0}), 2, false, false, 0), 2);
        QCOMPARE(f.list->getTotalCount(), 5);
        QCOMPARE(f.itemCount(), 5);
        QCOMPARE(f.itemPath(2), f.dir.filePath("red.jpg"));
        // The colour's members run blue, green, red, so {0, 0, 255, 0} is red. JPEG does not keep
        // colours exactly, hence a threshold, read near the middle of the 100 by 75 picture.
        QVERIFY(f.list->imageAt(2).pixelColor(50, 37).red() > 240);

        QCOMPARE(f.list->addFromDir(f.photo("new.jpg"), 2, true, false, 0), 2);
        QCOMPARE(f.list->getTotalCount(), 6);
        QCOMPARE(f.itemCount(), 6);
        QCOMPARE(f.itemPath(2), f.dir.filePath("new.jpg"));
        QCOMPARE(f.itemPath(3), f.dir.filePath("red.jpg"));
        // Six items still fit in two rows of four; place 5, spare before the insertion, is now in
        // use and its cell enabled.
        QCOMPARE(f.list->getThumbnailMatrix()->numberOfRows(), 2);
        QVERIFY(f.list->getThumbnailMatrix()->cellAtRow(1, 1)->isEnabled());
        QVERIFY(old2 != f.itemPath(2));
    }

    // The file has an accepted extension but no readable picture. It still becomes an item, and
    // the placeholder takes its place among the pictures; without it the pictures after index 1
    // would belong to the wrong items.
    void anInsertionWithoutPictureKeepsItemsAndPicturesInStep()
    {
        ListFixture f;
        for (int i = 0; i < 3; ++i)
            f.list->addFromDir(f.photo(QString("p%1.jpg").arg(i)), -1, false, false, 0);
        QCOMPARE(f.list->addFromDir(f.file("broken.jpg", "not a picture"), 1, true, false, 0), 1);
        QCOMPARE(f.list->getTotalCount(), 4);
        QCOMPARE(f.itemCount(), 4);
        QCOMPARE(f.list->imageAt(1), f.list->placeholder());
        QCOMPARE(f.list->m_Cache().items[1]->bLoaded, char(0));
        QCOMPARE(f.itemPath(2), f.dir.filePath("p1.jpg"));
    }

    void deletingScrollsTheCellBeforeIt()
    {
        ListFixture f;
        for (int i = 0; i < 10; ++i)
            f.list->addFromDir(f.photo(QString("p%1.jpg").arg(i)), -1, false, false, 0);
        // The spy is made after the items are added, so scrolling during the filling is not
        // counted.
        QSignalSpy scrolled(f.list->getThumbnailMatrix(),
                            &QUBMacThumbnailMatrix::cellScrolledToVisible);
        f.list->deleteItem(5);
        QCOMPARE(scrolled.count(), 1);
        // Item 4 comes before the deleted item 5; with four columns that is row 4 / 4 = 1, column
        // 4 % 4 = 0.
        QCOMPARE(scrolled.at(0), (QVariantList{1, 0}));
        QCOMPARE(f.itemPath(5), f.dir.filePath("p6.jpg"));
        QCOMPARE(f.list->getTotalCount(), 9);
        // Item 4 opens row 1, so the cell before it is the last of row 0. The count stays at 1:
        // this deletion scrolls nothing.
        f.list->deleteItem(4);
        QCOMPARE(scrolled.count(), 1);
        QCOMPARE(f.list->getTotalCount(), 8);
        QCOMPARE(f.itemCount(), 8);
        QCOMPARE(f.list->getThumbnailMatrix()->numberOfRows(), 2);
    }

    // Widths of 280, 50 and 672 give 2, 1 and 6 columns: part of a column is dropped, but one
    // column remains however narrow the box.
    void resizingChangesTheColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("2.5 pitches") << kPitch * 5 / 2 << 2;
        QTest::newRow("narrower than a pitch") << 50 << 1;
        QTest::newRow("6 pitches") << kPitch * 6 << 6;
    }
    void resizingChangesTheColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        ListFixture f;
        for (int i = 0; i < 7; ++i)
            f.list->addFromDir(f.photo(QString("p%1.jpg").arg(i)), -1, false, false, 0);
        f.container.resize(width, 400);
        // The list may learn its new width through the event loop, so the check runs events until
        // the count fits or the time is up.
        QTRY_COMPARE(f.list->columnCount(), columns);
        QUBMacThumbnailMatrix& matrix = *f.list->getThumbnailMatrix();
        QCOMPARE(matrix.numberOfColumns(), std::min(columns, 7));
        // Division rounded up: 7 items in 2 columns need (7 + 1) / 2 = 4 rows, in 6 columns (7 +
        // 5) / 6 = 2.
        QCOMPARE(matrix.numberOfRows(), (7 + columns - 1) / columns);
        const int c = matrix.numberOfColumns();
        // The last item is where a wrong shift would show: in 2 columns index 6 lies at row 3,
        // column 0, and its picture must have gone there with it.
        QCOMPARE(matrix.cellAtRow(6 / c, 6 % c)->image(), f.list->imageAt(6));
    }

    void itemFramesToolTipsAndUserData()
    {
        ListFixture f(100, kStyleToolTips);
        for (int i = 0; i < 2; ++i)
            f.list->addFromDir(f.photo(QString("p%1.jpg").arg(i)), -1, false, false, 0);
        QUBMacImageCell& cell = *f.list->getThumbnailMatrix()->cellAtRow(0, 1);
        // The plain text comes from the file without any call to setToolTip; the text set by an
        // owner is a separate one and stays empty here.
        QVERIFY(cell.plainToolTip().startsWith(" p1.jpg\n"));
        QVERIFY(cell.getTooltipText().isEmpty());

        // Only two items exist; an index past the end gives an empty answer instead of a colour.
        QVERIFY(!f.list->getBorderColor(7));
        f.list->setBorderColor(1, platform::Color::fromRGBA8(255, 0, 0), 3);
        QCOMPARE(f.list->getBorderColor(1)->toQColor(), QColor(255, 0, 0));
        // The point lies one pixel in from the left edge, at half the height of 108, so it hits
        // the frame and not the photo.
        QCOMPARE(drawnCell(*f.list, 1).pixelColor(1, 54), QColor(255, 0, 0));

        _tag_FILESLIST item;
        item.strPath = f.photo("user.jpg");
        const std::vector<std::uint8_t> bits(30000, 0x80);
        QVERIFY(f.list->addData(item, bits.data()));
    }

    void singleFilesNeverScanTheWholeIndexOnTheGuiThread()
    {
        // An index of millions of entries would hold the window that long; only the folder
        // scan's worker reads a whole index.
        ListFixture f;
        for (int i = 0; i < 3; ++i)
            f.list->addFromDir(f.photo(QString("p%1.jpg").arg(i)), -1, false, false, 0);
        // The counters are atomic because the hook runs on the GUI thread or on a worker. The hook
        // holds its own share of them, so they stay alive for as long as a copy of the hook does.
        struct Scans {
            std::atomic<int> onGuiThread{0};
            std::atomic<int> elsewhere{0};
        };
        const auto scans = std::make_shared<Scans>();
        ThumbCache::SetIndexScanHookForTesting([scans] {
            ++(QThread::currentThread() == qApp->thread() ? scans->onGuiThread : scans->elsewhere);
        });
        // This pointer serves as a scope guard: its deleter ignores the argument and clears the
        // hook, also when a check fails and returns early. It has to hold a non-null address,
        // because unique_ptr skips the deleter for null.
        const std::unique_ptr<void, void (*)(void*)> unhook(
            scans.get(), [](void*) { ThumbCache::SetIndexScanHookForTesting(nullptr); });
        std::atomic<int>& onGuiThread = scans->onGuiThread;
        std::atomic<int>& elsewhere = scans->elsewhere;
        // From here to removeThumbnail come the calls that touch a single file: append, replace,
        // refresh, user data and removal. The GUI thread's count must still be 0 after them.
        QCOMPARE(f.list->addFromDir(f.photo("new.jpg"), -1, false, false, 0), 3);
        QCOMPARE(f.list->addFromDir(f.dir.filePath("p1.jpg"), 1, false, false, 0), 1);
        QVERIFY(f.list->refreshItem(0, 0));
        _tag_FILESLIST item;
        item.strPath = f.photo("user.jpg");
        const std::vector<std::uint8_t> bits(30000, 0x80);
        QVERIFY(f.list->addData(item, bits.data()));
        QCOMPARE(f.list->removeThumbnail(QString(), "p2.jpg"), 1);
        QCOMPARE(onGuiThread.load(), 0);
        // p0, p1, p2, new and user make five. The p2.jpg removed above lost its thumbnail record,
        // not its file, so the folder scan counts it.
        QCOMPARE(f.list->setFolder(f.dir.path(), false, 0), 5);
        // This also shows that the hook works: without a scan seen elsewhere, a count of 0 on the
        // GUI thread would prove nothing. The worker needs time, hence the wait.
        QTRY_VERIFY(elsewhere.load() > 0);
        QCOMPARE(onGuiThread.load(), 0);
    }

    // The item and bits are built like those the default type accepts in
    // itemFramesToolTipsAndUserData, so the refusal comes from nCtrlType alone.
    void aListOfControlTypeOneTakesNoUserData()
    {
        ListFixture f;
        f.info.nCtrlType = 1;
        QWidget box;
        QUBThumbListCtrl list; // lies in the box; goes before it
        QCOMPARE(list.createThumbsCtrl(&box, f.info, "_thumbs", 0), 1ul);
        _tag_FILESLIST item;
        item.strPath = f.photo("user.jpg");
        const std::vector<std::uint8_t> bits(30000, 0x80);
        QVERIFY(!list.addData(item, bits.data()));
        QCOMPARE(list.getMaxFormats(), -1);
    }

    void aCellIsDrawnAsTheGoldenPicture()
    {
        JORV_QVERIFY_GOLDEN(thumbfix::goldenCell(), "thumbctrl/golden_cell.png");
    }

    void captionsFollowTheStyle()
    {
        ListFixture plain(100);
        ListFixture none(100, kStyleNoCaption);
        // One long name is used in both lists, so the drawn cells differ by the style and not by
        // their content.
        const QString name = "abcdefghijklmnop.jpg";
        plain.list->addFromDir(plain.photo(name), -1, false, false, 0);
        none.list->addFromDir(none.photo(name), -1, false, false, 0);
        const QImage withCaption = drawnCell(*plain.list, 0);
        const QImage without = drawnCell(*none.list, 0);
        const QRect band = CaptionRect(QRectF(0, 0, 108, 108)).toRect();
        QVERIFY(withCaption.copy(band) != without.copy(band));
        // Two rows at the top of the band are left out and the rest is limited to rows 92 to 103,
        // the strip that must stay white when no caption is drawn.
        QVERIFY(
            allWhite(without.copy(band.adjusted(0, 2, 0, 0).intersected(QRect(0, 92, 108, 12)))));
    }

    // Five items leave place 6, row 1 and column 2, without one. Item 4 in the same row is the
    // counter-check, since a drawing that did nothing would leave both cells white.
    void spareCellsStayEmpty()
    {
        ListFixture f;
        for (int i = 0; i < 5; ++i)
            f.list->addFromDir(f.photo(QString("p%1.jpg").arg(i)), -1, false, false, 0);
        QVERIFY(allWhite(drawnCell(*f.list, 6)));
        QVERIFY(!allWhite(drawnCell(*f.list, 4)));
    }

    // The picture comes from page.jpg, which has the base name of the template page.xtp. The
    // manual clock moves only by advance, so both limits are tested to the millisecond: closed at
    // 999, open at 1000, and closed again 5000 after opening.
    void aTemplateToolTipShowsItsPictureAfterOneSecond()
    {
        ToolTipFixture t;
        t.f.photo("page.jpg");
        t.addTemplate();
        t.enterCell();
        t.clock.advance(999);
        QVERIFY(!t.window());
        t.clock.advance(1);
        QVERIFY(t.window());
        const QPoint pointer = t.matrix().lastPointer();
        // QRect::bottom is the last row inside, so 1 is added to get the edge. The edge lies 240
        // below the pointer; with a height of 220 the window starts 20 below it.
        QCOMPARE(t.window()->geometry().bottom() + 1, pointer.y() + 240);
        QCOMPARE(t.window()->geometry().x(), pointer.x());
        QCOMPARE(t.window()->height(), 220);
        QVERIFY(!t.window()->picture().isNull());
        QVERIFY(t.window()->text().contains("page.xtp"));
        QVERIFY(t.window()->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The tolerance allows for rounding of the stored opacity.
        QVERIFY(qAbs(t.window()->windowOpacity() - 0.95) < 0.01);
        t.clock.advance(4999);
        QVERIFY(t.window());
        t.clock.advance(1);
        QVERIFY(!t.window());
    }

    void leavingWithinOneSecondOpensNoToolTip()
    {
        ToolTipFixture t;
        t.f.photo("page.jpg");
        t.addTemplate();
        t.enterCell();
        t.clock.advance(500);
        // Cell 0 covers 0 to 107 and the next cell starts at 112, so 110 lies in neither. The
        // clock then reaches 1500 in all, which would have opened the window had the wait gone on.
        QTest::mouseMove(&t.matrix(), QPoint(110, 110)); // the spacing between cells
        t.clock.advance(1000);
        QVERIFY(!t.window());
    }

    // The file that should give the picture exists but cannot be decoded; the window opens at the
    // same time and keeps its text.
    void anUnreadablePictureShowsTheTextAlone()
    {
        ToolTipFixture t;
        t.f.file("page.jpg", "not a picture");
        t.addTemplate();
        t.enterCell();
        t.clock.advance(1000);
        QVERIFY(t.window());
        QVERIFY(t.window()->picture().isNull());
        QVERIFY(!t.window()->text().isEmpty());
    }

    void aMovieShowsItsPosterAndAddsNoCacheRecord()
    {
        QVERIFY2(jorv::test::haveTool("ffmpeg"), "ffmpeg makes the movie of this test");
        // The list's extensions do not name mov, and the movie is taken all the same.
        ListFixture f(100, 0, "pss");
        const QString movie = f.dir.filePath("clip.mov");
        QVERIFY(
            jorv::test::runTool("ffmpeg",
                                {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=5",
                                 "-frames:v", "3", "-y", movie}));
        QCOMPARE(f.list->addFromDir(movie, -1, false, false, 0), 0);
        const QImage poster = f.list->imageAt(0);
        QCOMPARE(poster.size(), QSize(100, 75));
        QVERIFY(poster != f.list->placeholder());
        QCOMPARE(f.list->m_Cache().items[0]->bLoaded, char(1));
        // A second cache object opens the same folder and name and reads the index from disk. It
        // sees what was really written, not what the list holds in memory, so a null picture means
        // that the movie left no record.
        ThumbCache cache;
        QVERIFY(cache.InitScan(f.dir.path(), "_thumbs", 0, QString()));
        cache.LoadIdxData();
        _tag_FILESLIST item;
        item.strPath = movie;
        QVERIFY(cache.Get(item, 100, 100, false, {}, -1).isNull());
        QCOMPARE(f.list->addFromDir(f.dir.filePath("CLIP.MOV"), -1, false, false, 0), -1);
    }

    // A width of 480 gives four columns, so 40 photos make ten rows, about 1120 high. That exceeds
    // the box of 600, and the scroll bar must have a range.
    void fortyPhotosInAWindow()
    {
        ListFixture f(100, kStyleBorder, QString(), QSize(480, 600));
        const tagRGBQUAD colours[] = {{40, 160, 220, 0},
                                      {60, 200, 90, 0},
                                      {200, 90, 60, 0},
                                      {160, 60, 200, 0},
                                      {20, 220, 220, 0}};
        for (int i = 0; i < 40; ++i)
            QCOMPARE(
                f.list->addFromDir(
                    f.photo(QString("Photo %1.jpg").arg(i + 1, 2, 10, QChar('0')), colours[i % 5]),
                    -1, false, false, 0),
                i);
        QCOMPARE(f.list->getThumbnailMatrix()->numberOfRows(), 10);
        // One selected and one highlighted cell put both states into the saved picture.
        f.list->getThumbnailMatrix()->selectCell(0, 1);
        f.list->getThumbnailMatrix()->cellAtRow(0, 2)->setHighlighted(true);
        const QImage shot = f.container.grab().toImage();
        // For looking at the list by eye: the first variable names a file for the picture, the
        // second keeps the window open for that many milliseconds and has no effect without the
        // first. With neither set the test does not wait.
        if (const QByteArray out = qgetenv("JORV_THUMBLIST_SHOT"); !out.isEmpty()) {
            shot.save(QString::fromLocal8Bit(out));
            if (qEnvironmentVariableIsSet("JORV_THUMBLIST_HOLD"))
                QTest::qWait(qEnvironmentVariableIntValue("JORV_THUMBLIST_HOLD"));
        }
        QCOMPARE(shot.size(), QSize(480, 600));
        QVERIFY(f.list->verticalScrollBar()->maximum() > 0);
    }

private:
    // The members' order matters: the clock goes before the list in f, so the destructor must
    // detach the list from the clock while both still live.
    struct ToolTipFixture {
        ToolTipFixture()
            : f(100, kStyleToolTips, "xtp jpg")
        {
            // setCurrent returns the clock in force until now, which the destructor puts back for
            // the next test.
            previous = TooltipClock::setCurrent(&clock);
        }
        ~ToolTipFixture()
        {
            // Open windows are closed while the manual clock is still the current one; after that
            // nothing is left waiting on it.
            matrix().closeAllTooltips();
            TooltipClock::setCurrent(previous);
        }
        // A template file shown in the list with its description, as the template panel fills it.
        void addTemplate()
        {
            // The bytes are no picture, so bLoaded is set by hand. The cell's tool tip is set
            // last, once the text and the flag are in place. A failed QCOMPARE in here returns
            // from this helper alone, not from the test.
            const QString path = f.file("page.xtp", "template");
            QCOMPARE(f.list->addFromDir(path, -1, false, false, 0), 0);
            f.list->setToolTip(0, "Template page");
            f.list->m_Cache().items[0]->bLoaded = 1;
            f.list->setToolTipForCellAtIndex(0);
        }
        // Both points lie in cell 0. Two different ones ensure a real movement inside the cell,
        // wherever the pointer was before.
        void enterCell()
        {
            QTest::mouseMove(&matrix(), QPoint(20, 20));
            QTest::mouseMove(&matrix(), QPoint(30, 30));
        }
        QUBMacThumbnailMatrix& matrix() { return *f.list->getThumbnailMatrix(); }
        TooltipWindow* window() { return matrix().cellAtRow(0, 0)->tooltipWindow(); }

        ListFixture f;
        ManualTooltipClock clock;
        TooltipClock* previous = nullptr;
    };
};

JORV_QTEST_MAIN(ThumbListTest)
#include "ThumbListTest.moc"
