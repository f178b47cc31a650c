#include "thumbctrl/ThumbScan.h"

#include "thumbctrl/ThumbCache.h"
#include "thumbctrl/ThumbFiles.h"
#include "thumbctrl/ThumbMakeQueue.h"
#include "thumbctrl/ThumbSort.h"

#include <algorithm>
#include <utility>

namespace thumbctrl {
namespace {

std::mutex& hookLock()
{
    static std::mutex lock;
    return lock;
}

std::function<void(const QString&)>& makeHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

void runMakeHook(const QString& path)
{
    std::function<void(const QString&)> hook;
    {
        const std::lock_guard lock(hookLock());
        hook = makeHook();
    }
    if (hook)
        hook(path);
}

std::atomic<int>& helpersForTesting()
{
    static std::atomic<int> helpers{-1};
    return helpers;
}

} // namespace

void ThumbScan::setMakeHelpersForTesting(int helpers)
{
    helpersForTesting() = helpers;
}

void ThumbScan::setMakeHookForTesting(std::function<void(const QString&)> hook)
{
    const std::lock_guard lock(hookLock());
    makeHook() = std::move(hook);
}

ThumbScan::ThumbScan(Ready ready)
    : m_ready(std::move(ready))
{
}

ThumbScan::~ThumbScan()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        m_suspended = false;
        m_kill = true;
    }
    m_wake.notify_all();
    // The monitor joins the worker before it ends.
    if (m_monitor.joinable())
        m_monitor.join();
}

std::uint64_t ThumbScan::request(const ScanRequest& request, ItemListing* listing)
{
    std::unique_lock lock(m_mutex);
    const std::uint64_t generation = ++m_requested;
    m_pending = request;
    m_suspended = false;
    m_kill = true; // the running worker stops before its next item
    m_hasNewIndex = false;
    if (!m_monitor.joinable())
        m_monitor = std::thread([this] { monitorLoop(); });
    m_wake.notify_all();
    m_wake.wait(lock, [&] { return m_listed == generation; });
    *listing = std::move(m_listing);
    m_listing.clear();
    return generation;
}

void ThumbScan::gridReady(std::uint64_t generation)
{
    {
        const std::lock_guard lock(m_mutex);
        m_gridReady = std::max(m_gridReady, generation);
    }
    m_wake.notify_all();
}

void ThumbScan::suspend()
{
    const std::lock_guard lock(m_mutex);
    m_suspended = true;
}

void ThumbScan::resume()
{
    {
        const std::lock_guard lock(m_mutex);
        m_suspended = false;
    }
    m_wake.notify_all();
}

void ThumbScan::jumpTo(int index)
{
    m_newIndex = index;
    m_hasNewIndex = true;
}

void ThumbScan::stop()
{
    std::unique_lock lock(m_mutex);
    m_kill = true;
    m_suspended = false;
    m_wake.notify_all();
    m_wake.wait(lock, [this] { return !m_workerRunning.load(); });
}

std::vector<ScanResult> ThumbScan::takeResults()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_results, {});
}

std::vector<ListedFacts> ThumbScan::takeListedFacts(std::uint64_t generation)
{
    const std::lock_guard lock(m_mutex);
    std::vector<ListedFacts> facts = std::exchange(m_listedFacts, {});
    if (m_factsGeneration != generation)
        facts.clear();
    return facts;
}

void ThumbScan::handOver(ScanResult result)
{
    bool first = false;
    {
        const std::lock_guard lock(m_mutex);
        first = m_results.empty();
        m_results.push_back(std::move(result));
    }
    if (first)
        m_ready();
}

void ThumbScan::monitorLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_requested != m_started; });
        // One worker at a time: the previous one ends (it was told to stop) before the next.
        if (m_worker.joinable()) {
            lock.unlock();
            m_worker.join();
            lock.lock();
        }
        if (m_quit)
            break;
        m_started = m_requested;
        m_kill = false;
        m_workerRunning = true;
        m_worker = std::thread([this, generation = m_started, request = m_pending] {
            workerBody(generation, request);
        });
    }
    lock.unlock();
    if (m_worker.joinable())
        m_worker.join();
}

void ThumbScan::workerBody(std::uint64_t generation, ScanRequest request)
{
    // The GUI thread waits for the listing; file facts the sort does not need are read after it
    // was handed over, while the GUI thread lays out its grid.
    const ListingFacts facts = SortUsesFileFacts(request.sort) ? ListingFacts::Read
                                                               : ListingFacts::Later;
    ItemListing listing = ListFolderItems(
        request.folder, request.extensions, request.borderColor, request.borderSize,
        [this] { return killed(); }, facts);
    quickSort(listing, request.sort);
    // The worker's own copies (their strings shared) for the thumbnails; the records go to the
    // GUI thread.
    std::vector<_tag_FILESLIST> items;
    items.reserve(listing.size());
    for (const auto& item : listing)
        items.push_back(*item);
    {
        const std::lock_guard lock(m_mutex);
        m_listing = std::move(listing);
        m_listed = generation;
    }
    m_wake.notify_all();
    if (facts == ListingFacts::Later && !items.empty())
        handOverLaterFacts(generation, items);
    bool show = false;
    {
        std::unique_lock lock(m_mutex);
        if (!killed() && !items.empty()) {
            m_wake.wait(lock, [&] { return killed() || m_gridReady >= generation; });
            show = !killed();
        }
    }
    if (show)
        displayImages(generation, request, std::move(items));
    ScanResult end;
    end.generation = generation;
    end.finished = true;
    handOver(std::move(end));
    {
        const std::lock_guard lock(m_mutex);
        m_workerRunning = false;
    }
    m_wake.notify_all();
}

void ThumbScan::handOverLaterFacts(std::uint64_t generation, std::vector<_tag_FILESLIST>& items)
{
    std::vector<ListedFacts> facts;
    facts.reserve(items.size());
    for (_tag_FILESLIST& item : items) {
        if (killed())
            return;
        // Links and untyped entries had their status read by the listing.
        if (item.dwModTime == 0)
            ReadFileFacts(item);
        facts.push_back({item.strPath, item.dwModTime, item.dwFileSize});
    }
    bool first = false;
    {
        const std::lock_guard lock(m_mutex);
        first = m_results.empty();
        m_factsGeneration = generation;
        m_listedFacts = std::move(facts);
    }
    if (first)
        m_ready();
}

bool ThumbScan::waitWhileSuspended()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_suspended || killed(); });
    return !killed();
}

void ThumbScan::displayImages(std::uint64_t generation, const ScanRequest& request,
                              std::vector<_tag_FILESLIST> items)
{
    // The worker's own view of the folder's cache: written back when the scan ends, and never
    // shared with the GUI thread.
    ThumbCache cache;
    cache.InitScan(request.folder, request.dbName, 0, QString());
    const int count = int(items.size());
    const int w = request.thumbSize.width();
    const int h = request.thumbSize.height();
    // Helpers make the next items' thumbnails while the worker makes and hands over its own, one
    // helper per further usable processor, so the first screen of a cold folder comes in
    // parallel on every processor; the worker still takes the items in its own order and alone
    // writes the cache.
    const int helpers = helpersForTesting() >= 0
        ? helpersForTesting().load()
        : ThumbMakeQueue::helpersForThisMachine(kMaxMakeHelpers);
    ThumbMakeQueue makers(helpers, [&](const _tag_FILESLIST& item) {
        return ThumbCache::MakeThumbFile(PathCombine(request.folder, item.strPath), item, w, h,
                                         request.albumDict, -1);
    });
    std::vector<Looked> ahead(items.size());
    std::vector<bool> pending(items.size(), true);
    int left = count;
    int from = 0;
    while (left > 0 && waitWhileSuspended()) {
        if (m_hasNewIndex.exchange(false)) {
            from = std::clamp(m_newIndex.load(), 0, count - 1);
            // The rows jumped to go before what was queued for the old place.
            makers.dropWaiting();
        }
        if (pending[std::size_t(from)]) {
            // A stored thumbnail goes at once; one to be made first sets the helpers to the next.
            Looked& here = ahead[std::size_t(from)];
            if (!here.asked && !request.makeNewThumb)
                here.stored = cache.Get(items[std::size_t(from)], w, h, true, {}, -1);
            here.asked = true;
            if (here.stored.isNull())
                lookAhead(from, request, items, pending, ahead, cache, makers);
            handOver(makeResult(generation, from, request, items[std::size_t(from)],
                                ahead[std::size_t(from)], cache, makers));
            pending[std::size_t(from)] = false;
            --left;
        }
        from = from + 1 < count ? from + 1 : 0;
    }
}

void ThumbScan::lookAhead(int from, const ScanRequest& request, std::vector<_tag_FILESLIST>& items,
                          const std::vector<bool>& pending, std::vector<Looked>& ahead,
                          ThumbCache& cache, ThumbMakeQueue& makers) const
{
    const int count = int(items.size());
    // Without helpers the worker looks up each item when it reaches it, as it always did; with
    // them, a few items past the ones being made so that no maker runs dry: the worker makes
    // waiting items too while a helper has the one it needs.
    const int jobs = makers.helpers() > 0 ? 2 * (makers.helpers() + 1) : 0;
    const int reach = std::max(1, 2 * jobs);
    int looked = 0;
    for (int step = 0; step < count && looked < reach; ++step) {
        const int i = (from + step) % count;
        const auto at = std::size_t(i);
        if (!pending[at])
            continue;
        ++looked;
        if (!ahead[at].asked) {
            // Stored thumbnails are used before any is made.
            ahead[at].asked = true;
            if (!request.makeNewThumb)
                ahead[at].stored = cache.Get(items[at], request.thumbSize.width(),
                                             request.thumbSize.height(), true, {}, -1);
        }
        if (ahead[at].stored.isNull() && !makers.posted(i)) {
            if (makers.outstanding() >= jobs)
                return;
            makers.post(i, items[at]);
        }
    }
}

ScanResult ThumbScan::makeResult(std::uint64_t generation, int index, const ScanRequest& request,
                                 _tag_FILESLIST item, Looked& looked, ThumbCache& cache,
                                 ThumbMakeQueue& makers) const
{
    QImage picture = std::move(looked.stored);
    if (picture.isNull()) {
        runMakeHook(item.strPath);
        picture = cache.KeepMadeThumb(makers.take(index, item), item);
        if (!picture.isNull()) {
            cache.Add(item, false);
        } else {
            // Any stored thumbnail, however old, is better than none.
            _tag_FILESLIST copy = item;
            picture = cache.Get(copy, request.thumbSize.width(), request.thumbSize.height(), false,
                                {}, -1);
        }
    }
    return {generation, index, std::move(item), std::move(picture)};
}

} // namespace thumbctrl
