// The folder scan without widgets: the order of items, the listing of a folder and the scan's
// threads (a request answers its own listing, stops, suspends and jumps).
#include "AllowedCores.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "ThumbFixtures.h"
#include "thumbctrl/ThumbCache.h"
#include "thumbctrl/ThumbFolderListing.h"
#include "thumbctrl/ThumbMakeQueue.h"
#include "thumbctrl/ThumbScan.h"
#include "thumbctrl/ThumbSort.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace thumbctrl;

namespace {

using jorv::test::touch;

// Only the fields that the sort keys read are filled in, and the path need not exist on disk.
_tag_FILESLIST item(const char* path, std::uint32_t time = 0, std::uint32_t size = 0)
{
    _tag_FILESLIST record;
    record.strPath = QString::fromUtf8(path);
    record.dwModTime = time;
    record.dwFileSize = size;
    return record;
}

std::vector<_tag_FILESLIST*> pointers(std::vector<_tag_FILESLIST>& records)
{
    // The list points into the vector, so the records must outlive it and the vector must not grow
    // while the list is in use.
    std::vector<_tag_FILESLIST*> list;
    for (_tag_FILESLIST& record : records)
        list.push_back(&record);
    return list;
}

QStringList names(const std::vector<_tag_FILESLIST*>& list)
{
    QStringList out;
    for (const _tag_FILESLIST* record : list)
        out << record->strPath.section(u'/', -1);
    return out;
}

// n small photos p0.jpg ... in the folder.
void photos(const QString& folder, int n)
{
    // The assertion below needs a void function, and its failure leaves only this helper; the
    // calling test goes on.
    QDir().mkpath(folder);
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(thumbfix::writeJpeg(folder + QStringLiteral("/p%1.jpg").arg(i), 40, 30));
}

} // namespace

TEST(ThumbSort, KeysCompareThreeWay)
{
    const SortParam up{kSortByName, 1};
    // The sign is the one expected in ascending order. Names and extensions compare by character
    // code, so B comes before a and JPG before jpg. The large times and sizes would turn negative
    // if the difference were held in 32 signed bits: 0xF0000000 - 1 would read as -268435457. The
    // unknown key 9 makes all items equal.
    const struct {
        _tag_FILESLIST a;
        _tag_FILESLIST b;
        int key;
        int sign;
    } cases[] = {
        {item("/f/B.jpg"), item("/f/a.jpg"), kSortByName, -1},
        {item("/f/a.jpg"), item("/f/a.jpg"), kSortByName, 0},
        // Differences beyond 31 bits keep their sign.
        {item("/f/a", 0xF0000000u), item("/f/b", 1), kSortByModTime, 1},
        {item("/f/a", 0, 1), item("/f/b", 0, 0xF0000000u), kSortByFileSize, -1},
        {item("/f/z.JPG"), item("/f/a.jpg"), kSortByExtension, -1},
        {item("/f/a"), item("/f/b"), 9, 0},
    };
    for (const auto& c : cases) {
        SortParam param = up;
        param.nSortType = c.key;
        const int result = Compare(c.a, c.b, param);
        // Only the sign of the result is part of the contract, so it is reduced to -1, 0 or 1
        // before the comparison.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.key;
        param.bAscending = 0;
        const int reversed = Compare(c.a, c.b, param);
        // Descending order flips the sign and leaves equal items at 0.
        EXPECT_EQ((reversed > 0) - (reversed < 0), -c.sign) << c.key;
    }
}

TEST(ThumbSort, EqualItemsKeepTheirOrderAndRangesStayInside)
{
    std::vector<_tag_FILESLIST> records = {item("/f/c.jpg", 0, 5), item("/f/a.jpg", 0, 7),
                                           item("/f/b.jpg", 0, 5), item("/f/d.jpg", 0, 7)};
    std::vector<_tag_FILESLIST*> list = pointers(records);
    // The sizes are 5, 7, 5 and 7. Within each size the earlier item stays ahead, so c remains
    // before b and a before d.
    quickSort(list, 4, SortParam{kSortByFileSize, 1});
    EXPECT_EQ(names(list), (QStringList{"c.jpg", "b.jpg", "a.jpg", "d.jpg"}));
    list = pointers(records);
    // Both bounds are inclusive. Positions 1 and 2 hold a and b, already in order, so nothing
    // moves; a sort that strayed past its range would bring c behind them.
    q_sort(list, 1, 2, SortParam{kSortByName, 1});
    EXPECT_EQ(names(list), (QStringList{"c.jpg", "a.jpg", "b.jpg", "d.jpg"}));
    // Bounds outside the list are pulled in to its four entries instead of reading beyond them.
    q_sort(list, -5, 99, SortParam{kSortByName, 0});
    EXPECT_EQ(names(list), (QStringList{"d.jpg", "c.jpg", "b.jpg", "a.jpg"}));
}

TEST(ThumbSort, AHundredThousandItemsInReverseOrderSort)
{
    // Reversed input is the classic bad case for a quicksort that pivots on an end element: its
    // recursion would go about 100000 levels deep and its time would grow with the square of the
    // count.
    std::vector<_tag_FILESLIST> records(100000);
    // The sizes run from 100000 down to 1, so after sorting position i must hold i + 1.
    for (int i = 0; i < 100000; ++i)
        records[std::size_t(i)].dwFileSize = std::uint32_t(100000 - i);
    std::vector<_tag_FILESLIST*> list = pointers(records);
    quickSort(list, int(list.size()), SortParam{kSortByFileSize, 1});
    for (std::size_t i = 0; i < list.size(); ++i)
        ASSERT_EQ(list[i]->dwFileSize, i + 1);
}

TEST(ThumbFolderListing, AllowedFilesWithTheirFactsAndNothingElse)
{
    jorv::test::TempDir dir;
    photos(dir.path(), 3);
    // A folder with an allowed extension, and below a link that leads to a folder, must not pass
    // for pictures. Only the type of the entry tells them apart.
    QDir(dir.path()).mkdir("sub.jpg");
    QDir(dir.path()).mkdir("folder");
    touch(dir.filePath("notes.txt"));
    touch(dir.filePath("noextension"));
    ASSERT_TRUE(QFile::link(dir.filePath("folder"), dir.filePath("link.jpg")));
    // A link to a real file is listed under its own name, and its upper-case extension still
    // matches the lower-case list.
    ASSERT_TRUE(QFile::link(dir.filePath("p0.jpg"), dir.filePath("alias.JPG")));
    const ItemListing items = ListFolderItems(dir.path(), "jpg png", platform::Color::white(), 3,
                                              [] { return false; });
    QStringList found;
    for (const auto& record : items) {
        found << record->strPath;
        // The facts are compared with a record built straight from the path. For the alias this
        // shows that the size and time are those the link leads to, not those of the link itself.
        const _tag_FILESLIST expected = thumbfix::itemOf(record->strPath);
        EXPECT_EQ(record->dwModTime, expected.dwModTime);
        EXPECT_EQ(record->dwFileSize, expected.dwFileSize);
        EXPECT_GT(record->dwFileSize, 0u);
        EXPECT_EQ(record->nBorderSize, 3);
        EXPECT_EQ(record->bLoaded, 0);
    }
    // The listing promises no order here, so the names are sorted before they are compared.
    found.sort();
    EXPECT_EQ(found,
              (QStringList{dir.filePath("alias.JPG"), dir.filePath("p0.jpg"),
                           dir.filePath("p1.jpg"), dir.filePath("p2.jpg")}));
}

TEST(ThumbFolderListing, ALaterListingLeavesPlainFilesFactsToBeReadAfterwards)
{
    jorv::test::TempDir dir;
    photos(dir.path(), 2);
    QDir(dir.path()).mkdir("folder");
    ASSERT_TRUE(QFile::link(dir.filePath("folder"), dir.filePath("link.jpg")));
    ASSERT_TRUE(QFile::link(dir.filePath("p0.jpg"), dir.filePath("alias.jpg")));
    touch(dir.filePath("gone.jpg"));
    // With Later the plain files are listed by name alone, and their time and size stay 0 until
    // ReadFileFacts is called.
    const ItemListing items = ListFolderItems(
        dir.path(), "jpg", {}, 1, [] { return false; }, ListingFacts::Later);
    // The listing is complete by now, so the deleted file keeps its record. Reading its facts
    // afterwards must cope with the missing path and give what itemOf gives for it.
    QFile::remove(dir.filePath("gone.jpg"));
    QStringList found;
    for (const auto& record : items) {
        const QString name = record->strPath.section(u'/', -1);
        found << name;
        const _tag_FILESLIST expected = thumbfix::itemOf(record->strPath);
        // A link is asked whether it leads to a folder, so its facts come with it.
        const bool link = name == "alias.jpg";
        EXPECT_EQ(record->dwModTime, link ? expected.dwModTime : 0u) << name.toStdString();
        EXPECT_EQ(record->dwFileSize, link ? expected.dwFileSize : 0u) << name.toStdString();
        // For the link this reads the facts a second time, which must not change them.
        ReadFileFacts(*record);
        EXPECT_EQ(record->dwModTime, expected.dwModTime) << name.toStdString();
        EXPECT_EQ(record->dwFileSize, expected.dwFileSize) << name.toStdString();
    }
    found.sort();
    EXPECT_EQ(found, (QStringList{"alias.jpg", "gone.jpg", "p0.jpg", "p1.jpg"}));
}

TEST(ThumbFolderListing, PipesDevicesAndSocketsAreLeftOutEvenThroughLinks)
{
    // A reader handed a pipe without a writer waits for good; a device never ends.
    jorv::test::TempDir dir;
    photos(dir.path(), 1);
    // The pipe has an allowed name, so the extension alone would let it through. The link to it
    // below checks that the type is taken from the target.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("evil.jpg")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("evil.jpg"), dir.filePath("to pipe.jpg")));
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.jpg")));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(dir.filePath("socket.jpg"));
    // A strictly smaller size leaves at least one zero byte after the copied path, since the
    // address was cleared when it was declared.
    ASSERT_LT(std::size_t(socketPath.size()), sizeof(address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    // The later listing skips reading facts, but it must still sort out entries that are not plain
    // files.
    for (const ListingFacts facts : {ListingFacts::Read, ListingFacts::Later}) {
        const ItemListing items = ListFolderItems(
            dir.path(), "jpg", {}, 1, [] { return false; }, facts);
        QStringList found;
        for (const auto& record : items)
            found << record->strPath.section(u'/', -1);
        EXPECT_EQ(found, QStringList{"p0.jpg"});
    }
    ::close(listening);
}

TEST(ThumbFolderListing, SubfoldersOnlyOrAMissingFolderListNothing)
{
    jorv::test::TempDir dir;
    QDir(dir.path()).mkdir("a");
    QDir(dir.path()).mkdir("b.png");
    EXPECT_TRUE(ListFolderItems(dir.path(), "jpg png", {}, 1, [] { return false; }).empty());
    EXPECT_TRUE(
        ListFolderItems(dir.filePath("missing"), "jpg", {}, 1, [] { return false; }).empty());
    photos(dir.path(), 4);
    // The callback says no twice and yes from the third question on, so a listing that asks before
    // each file can hold two at most. The check allows fewer because it does not fix how often the
    // question is put.
    int asked = 0;
    const ItemListing stopped = ListFolderItems(dir.path(), "jpg", {}, 1,
                                                [&] { return ++asked > 2; });
    EXPECT_LE(stopped.size(), 2u);
}

namespace {

// The scan with its results collected, as the list drives it but without a GUI thread.
struct Scanner {
    Scanner()
        : scan([this] {
            // The count is raised under the lock, so a signal that arrives between taking results
            // and starting to wait is not lost: the wait finds ready above 0 and returns at once.
            const std::lock_guard lock(mutex);
            ++ready;
            changed.notify_all();
        })
    {
    }
    // Without makeNew a stored thumbnail may be used. With it every thumbnail is made afresh,
    // which the tests with a MakeGate rely on to have each item pass the hook.
    ScanRequest request(const QString& folder, bool makeNew = false) const
    {
        ScanRequest r;
        r.folder = folder;
        r.extensions = "jpg";
        r.dbName = "_thumbs";
        r.makeNewThumb = makeNew;
        r.sort = SortParam{kSortByName, 1};
        r.thumbSize = QSize(60, 60);
        return r;
    }
    // Takes results until the generation's worker has ended.
    void waitFinished(std::uint64_t generation)
    {
        for (;;) {
            for (ScanResult& result : scan.takeResults()) {
                // The end marker of an older generation is passed over, since the caller waits for
                // one particular request.
                if (result.finished && result.generation == generation)
                    return;
                // Results are kept whatever their generation, so a test with two requests must
                // tell them apart itself.
                if (!result.finished)
                    results.push_back(std::move(result));
            }
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return ready > 0; });
            // Several signals collapse into one pass, which is enough because the next round takes
            // everything that is there.
            ready = 0;
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    int ready = 0;
    std::vector<ScanResult> results;
    // Declared last, so it is built after the mutex, the condition and the counter that its
    // callback uses, and destroyed before them.
    ThumbScan scan;
};

// Holds the worker at its first thumbnail until released; records the order of the rest.
struct MakeGate {
    MakeGate()
    {
        // The hook is shared by all scans, so only one gate can be in use at a time. The tests
        // declare it before their Scanner, which makes it outlive the threads that call it.
        ThumbScan::setMakeHookForTesting([this](const QString& path) {
            std::unique_lock lock(mutex);
            // The name is noted before the wait, so an item still held at the gate already shows
            // in madeSoFar.
            made << path.section(u'/', -1);
            reached = true;
            changed.notify_all();
            changed.wait(lock, [this] { return open; });
        });
    }
    ~MakeGate()
    {
        // Whoever still waits is let go first; only then is the hook taken away.
        release();
        ThumbScan::setMakeHookForTesting(nullptr);
    }
    void waitReached()
    {
        // The flag stays set once the first thumbnail has come, so a late call returns at once.
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return reached; });
    }
    void release()
    {
        const std::lock_guard lock(mutex);
        // The gate never closes again: later thumbnails are recorded but no longer held.
        open = true;
        changed.notify_all();
    }
    QStringList madeSoFar()
    {
        const std::lock_guard lock(mutex);
        return made;
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool open = false;
    QStringList made;
};

} // namespace

TEST(ThumbScan, ARequestAnswersItsOwnListingWhileAnotherScanRuns)
{
    jorv::test::TempDir dir;
    photos(dir.filePath("eight"), 8);
    photos(dir.filePath("five"), 5);
    MakeGate gate;
    Scanner s;
    ItemListing listing;
    // The listing is filled by the time the call returns, while the thumbnails follow later. The
    // returned generation marks every result that belongs to this request.
    const std::uint64_t first = s.scan.request(s.request(dir.filePath("eight"), true), &listing);
    EXPECT_EQ(listing.size(), 8u);
    s.scan.gridReady(first);
    gate.waitReached(); // the eight-file worker is busy with its first thumbnail
    EXPECT_TRUE(s.scan.isWorkerRunning());
    // The new request may have to wait for the old worker, which is held at the gate. The gate
    // must therefore be opened from another thread, or the two would wait for each other.
    std::thread opener([&] { gate.release(); });
    const std::uint64_t second = s.scan.request(s.request(dir.filePath("five")), &listing);
    opener.join();
    EXPECT_EQ(listing.size(), 5u);
    EXPECT_GT(second, first);
    s.scan.gridReady(second);
    s.waitFinished(second);
    int ofSecond = 0;
    for (const ScanResult& result : s.results) {
        // The old scan may have delivered its held item 0 and nothing after it; the new one has
        // the indexes 0 to 4.
        EXPECT_LE(result.index, result.generation == first ? 0 : 4);
        ofSecond += result.generation == second ? 1 : 0;
    }
    EXPECT_EQ(ofSecond, 5);
}

TEST(ThumbScan, AJumpMakesTheWorkerContinueThereAndStopEndsIt)
{
    jorv::test::TempDir dir;
    photos(dir.path(), 12);
    MakeGate gate;
    Scanner s;
    ItemListing listing;
    const std::uint64_t generation = s.scan.request(s.request(dir.path(), true), &listing);
    s.scan.gridReady(generation);
    gate.waitReached();
    // The worker is still held in its first thumbnail, so the jump is in place before it chooses
    // the next item.
    s.scan.suspend();
    s.scan.jumpTo(8);
    s.scan.resume();
    gate.release();
    s.waitFinished(generation);
    // p0, then the jump's p8 (names sort as p0, p1, p10, p11, p2, ...).
    const QStringList made = gate.madeSoFar();
    ASSERT_EQ(made.size(), 12);
    // The jump counts positions in the sorted listing, not the numbers in the names. Position 8 of
    // p0, p1, p10, p11, p2, p3, p4, p5, p6 is p6.jpg, so the name is looked up rather than written
    // out.
    EXPECT_EQ(made.mid(0, 2), (QStringList{"p0.jpg", listing[8]->strPath.section(u'/', -1)}));
    s.scan.stop();
    EXPECT_FALSE(s.scan.isWorkerRunning());
}

TEST(ThumbScan, StopEndsASuspendedWorkerAndTeardownJoins)
{
    jorv::test::TempDir dir;
    photos(dir.path(), 6);
    // Held by pointer so that the test decides when the teardown happens.
    auto s = std::make_unique<Scanner>();
    ItemListing listing;
    const std::uint64_t generation = s->scan.request(s->request(dir.path(), true), &listing);
    // Suspended before the grid is announced, so the worker has no chance to run ahead. The stop
    // below must wake it, or the join would never return.
    s->scan.suspend();
    s->scan.gridReady(generation);
    s->scan.stop();
    EXPECT_FALSE(s->scan.isWorkerRunning());
    // A second scan and the teardown while its worker runs.
    s->scan.request(s->request(dir.path(), true), &listing);
    EXPECT_EQ(listing.size(), 6u);
    // This second scan never got its gridReady, so the teardown also has to end a worker that is
    // still without it.
    s.reset();
}

namespace {

// Photos unlike each other (sizes, colours) so that a thumbnail given to the wrong item shows.
void variedPhotos(const QString& folder, int n)
{
    // Width, height and colour all depend on i; photo 5 is 65 x 25, for example. The two-digit
    // names make name order equal to number order. The blue value i * 12 fits its byte up to i =
    // 21, so more than 22 photos would wrap it around.
    QDir().mkpath(folder);
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(thumbfix::writeJpeg(
            folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QChar('0')), 30 + 7 * i,
            20 + 5 * (i % 4), tagRGBQUAD{std::uint8_t(i * 12), 90, std::uint8_t(200 - i), 0}));
}

// The thumbnail one MakeThumb gives for the file, as the list did it one item after another.
QImage madeAlone(const QString& folder, const _tag_FILESLIST& listed, QSize size)
{
    // A database name of its own keeps this reference picture apart from the thumbnails the scan
    // stored under _thumbs.
    ThumbCache cache;
    cache.InitScan(folder, "_alone", 0, QString());
    // MakeThumb writes into the record it gets, so it works on a copy and the listing stays as it
    // was.
    _tag_FILESLIST item = listed;
    return cache.MakeThumb(item.strPath, item, size.width(), size.height(), 0, {}, -1);
}

// Runs the scan's helpers at a count for one test, whatever the machine's cores.
struct Helpers {
    explicit Helpers(int count) { ThumbScan::setMakeHelpersForTesting(count); }
    // A count of -1 hands the choice back to the scan, so one test's setting does not reach the
    // next.
    ~Helpers() { ThumbScan::setMakeHelpersForTesting(-1); }
};

std::vector<int> indexesOf(const std::vector<ScanResult>& results)
{
    std::vector<int> order;
    for (const ScanResult& result : results)
        order.push_back(result.index);
    return order;
}

} // namespace

TEST(ThumbScan, HelpersKeepTheOrderAndMakeTheSameThumbnailsAsOneWorker)
{
    jorv::test::TempDir dir;
    variedPhotos(dir.path(), 20);
    // From a worker alone to seven helpers beside it; the results must not depend on the count.
    for (const int helpers : {0, 1, 3, 7}) {
        SCOPED_TRACE(helpers);
        const Helpers set(helpers);
        MakeGate gate;
        // Opened at once, the gate holds nobody and serves only as a record of what is made.
        gate.release();
        Scanner s;
        ItemListing listing;
        const std::uint64_t generation = s.scan.request(s.request(dir.path(), true), &listing);
        s.scan.gridReady(generation);
        s.waitFinished(generation);
        std::vector<int> expected(20);
        for (int i = 0; i < 20; ++i)
            expected[std::size_t(i)] = i;
        // Helpers may finish out of turn, yet the results must arrive in list order.
        EXPECT_EQ(indexesOf(s.results), expected);
        QStringList names;
        for (const auto& item : listing)
            names << item->strPath.section(u'/', -1);
        // The hook must see each name once and in list order too, however many threads share the
        // work.
        EXPECT_EQ(gate.madeSoFar(), names);
        for (const ScanResult& result : s.results) {
            const _tag_FILESLIST& listed = *listing[std::size_t(result.index)];
            ASSERT_EQ(result.facts.strPath, listed.strPath);
            // Each picture is compared with one made alone for the same file, so a thumbnail
            // handed to the wrong item fails here, as do the width and height derived from its
            // index.
            const QImage alone = madeAlone(dir.path(), listed, QSize(60, 60));
            ASSERT_FALSE(alone.isNull());
            EXPECT_EQ(result.picture, alone) << result.index;
            EXPECT_EQ(result.facts.nWidth, 30 + 7 * result.index);
            EXPECT_EQ(result.facts.nHeight, 20 + 5 * (result.index % 4));
        }
    }
}

TEST(ThumbScan, TheCacheHoldsWhatHelpersMadeAndAWarmScanMakesNothing)
{
    jorv::test::TempDir dir;
    variedPhotos(dir.path(), 12);
    const Helpers set(3);
    std::vector<ScanResult> cold;
    {
        // The inner block ends the first scan completely before the second begins, so the second
        // can only draw on what was stored.
        Scanner s;
        ItemListing listing;
        const std::uint64_t generation = s.scan.request(s.request(dir.path()), &listing);
        s.scan.gridReady(generation);
        s.waitFinished(generation);
        cold = std::move(s.results);
    }
    // Installed after the cold scan, so it records the warm one alone.
    MakeGate gate;
    gate.release();
    Scanner s;
    ItemListing listing;
    const std::uint64_t generation = s.scan.request(s.request(dir.path()), &listing);
    s.scan.gridReady(generation);
    s.waitFinished(generation);
    // No thumbnail passed the hook, which means that every picture came from the cache.
    EXPECT_EQ(gate.madeSoFar(), QStringList());
    ASSERT_EQ(s.results.size(), cold.size());
    for (std::size_t i = 0; i < cold.size(); ++i) {
        EXPECT_EQ(s.results[i].index, cold[i].index);
        EXPECT_EQ(s.results[i].picture, cold[i].picture) << i;
    }
}

TEST(ThumbScan, WithHelpersAJumpContinuesThereThenWrapsAround)
{
    jorv::test::TempDir dir;
    photos(dir.path(), 12);
    const Helpers set(3);
    MakeGate gate;
    Scanner s;
    ItemListing listing;
    const std::uint64_t generation = s.scan.request(s.request(dir.path(), true), &listing);
    s.scan.gridReady(generation);
    gate.waitReached(); // at the first item, the helpers busy with the next ones
    s.scan.suspend();
    s.scan.jumpTo(8);
    s.scan.resume();
    gate.release();
    s.waitFinished(generation);
    // Item 0 was already in hand and is delivered first. The scan then runs from 8 to the end and
    // wraps around to 1. Items that the helpers had begun before the jump wait for their turn in
    // this order.
    EXPECT_EQ(indexesOf(s.results), (std::vector<int>{0, 8, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7}));
    // Every thumbnail was made once, those begun before the jump included.
    EXPECT_EQ(gate.madeSoFar().size(), 12);
}

TEST(ThumbMakeQueue, EachItemIsMadeOnceWhereverItIsTaken)
{
    std::mutex mutex;
    std::map<int, int> makes;
    auto make = [&](const _tag_FILESLIST& item) {
        MadeThumb made;
        made.item = item;
        // Helpers and the taking thread may be in here at the same time, so the map is changed
        // only under the lock.
        const std::lock_guard lock(mutex);
        ++makes[item.strPath.toInt()];
        return made;
    };
    // Without helpers nothing is made until it is taken; with two, some items are already made or
    // under way by then.
    for (const int helpers : {0, 2}) {
        SCOPED_TRACE(helpers);
        makes.clear();
        ThumbMakeQueue queue(helpers, make);
        EXPECT_EQ(queue.helpers(), helpers);
        for (int i = 0; i < 6; ++i)
            queue.post(i, item(QByteArray::number(i).constData()));
        queue.dropWaiting(); // whatever no helper has begun is made by the taker
        // Items 0 to 5 are posted a second time. One that a helper had begun before the drop must
        // not be made again.
        for (int i = 0; i < 8; ++i)
            queue.post(i, item(QByteArray::number(i).constData()));
        // The items are taken out of order, and 9 was never posted, so it has to be made on the
        // spot.
        for (const int i : {7, 0, 3, 1, 2, 4, 5, 6, 9})
            EXPECT_EQ(queue.take(i, item(QByteArray::number(i).constData())).item.strPath,
                      QString::number(i));
        // Once everything posted has been taken, the queue must hold no forgotten work.
        EXPECT_EQ(queue.outstanding(), 0);
        const std::lock_guard lock(mutex);
        for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 9})
            EXPECT_EQ(makes[i], 1) << i;
    }
}

// With n usable processors the scan's queue makes n thumbnails at once: its helpers and the
// worker, which makes the next waiting item while a helper still has the one it needs.
TEST(ThumbMakeQueue, AsManyAtOnceAsTheProcessAllowedCores)
{
    const int available = jorv::test::AllowedCores::available();
    for (const int cores : {1, 2, std::min(4, available)}) {
        // The limit holds for this round and is set before the queue asks how many helpers the
        // machine can bear. The checks use its count rather than the number asked for.
        const jorv::test::AllowedCores allowed(cores);
        SCOPED_TRACE(allowed.count());
        std::mutex mutex;
        std::condition_variable changed;
        int making = 0;
        int most = 0;
        bool enough = false;
        // Each maker stays until the allowed number make at once (or, should they never, for a
        // bound that turns the shortfall into a failure rather than a hang), then counts out.
        auto make = [&](const _tag_FILESLIST& listed) {
            std::unique_lock lock(mutex);
            // The maker counts itself in before the peak is taken, so the peak is the number at
            // work at once.
            most = std::max(most, ++making);
            enough = enough || making >= allowed.count();
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(3), [&] { return enough; });
            // After a timeout this frees the other makers as well, so a failure costs about one
            // wait and not one for each item.
            enough = true;
            --making;
            MadeThumb made;
            made.item = listed;
            return made;
        };
        ThumbMakeQueue queue(ThumbMakeQueue::helpersForThisMachine(7), make);
        // The thread that takes the results makes thumbnails too, so it fills the last processor.
        // With one processor there are no helpers and it does all the work.
        EXPECT_EQ(queue.helpers(), allowed.count() - 1);
        for (int i = 0; i < 8; ++i)
            queue.post(i, item(QByteArray::number(i).constData()));
        {
            // The helpers hold the first items before the worker asks for the first.
            std::unique_lock lock(mutex);
            // With no helpers the condition is true at once, as 0 makers equal 0 helpers. The
            // other way out covers a round in which the makers have already been let go.
            changed.wait_for(lock, std::chrono::seconds(3),
                             [&] { return enough || making == queue.helpers(); });
        }
        // With four processors three helpers hold items 0 to 2 and stay there. The taker needs
        // item 0, so it has to make another waiting item meanwhile; that fourth maker is what
        // releases them all.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(queue.take(i, item(QByteArray::number(i).constData())).item.strPath,
                      QString::number(i));
        // Equality checks both sides: fewer would leave a processor idle, and more would exceed
        // what the process may use.
        EXPECT_EQ(most, allowed.count());
    }
}
