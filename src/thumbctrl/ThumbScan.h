// The folder scan of a thumbnail list: one monitor thread for the list's life and one worker per
// scan. The worker lists and sorts the folder while the GUI thread waits for that listing only,
// then hands over the thumbnails one by one (from the list's cache or made anew, the next ones
// made meanwhile by helpers on the other cores) while the user scrolls; a jump request makes it
// continue at a given item.
#pragma once

#include "platform/Color.h"
#include "thumbctrl/ThumbFolderListing.h"
#include "thumbctrl/ThumbItem.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace thumbctrl {

class ThumbCache;
class ThumbMakeQueue;

// What one scan needs, copied on the GUI thread when the scan is asked for: the worker reads
// nothing of the list.
struct ScanRequest {
    QString folder;
    QString extensions;
    QString dbName;
    bool makeNewThumb = false;
    std::uint32_t frame = 0;
    SortParam sort;
    QSize thumbSize;
    platform::Color borderColor = platform::Color::black();
    int borderSize = 1;
    QVariantMap albumDict; // given to the thumbnail maker (storyboard lists), else empty
};

// The modification time and size of a listed file, read after its listing was handed over.
struct ListedFacts {
    QString path;
    std::uint32_t modTime = 0;
    std::uint32_t fileSize = 0;
};

// One item the worker has handled: the item's facts as the cache or the maker filled them and its
// thumbnail (null when neither could provide one); or, with `finished`, the end of the
// generation's worker (it handled every item or was stopped).
struct ScanResult {
    std::uint64_t generation = 0;
    int index = -1;
    _tag_FILESLIST facts;
    QImage picture;
    bool finished = false;
};

class ThumbScan {
public:
    // Runs on the worker thread when results wait where there were none: the owner then takes
    // them on its own thread. The results themselves never travel through the owner's event
    // queue, so the hand-over is ordered by the scan's own lock.
    using Ready = std::function<void()>;

    explicit ThumbScan(Ready ready);
    // Stops the worker, wakes and joins both threads before anything they use goes away.
    ~ThumbScan();
    ThumbScan(const ThumbScan&) = delete;
    ThumbScan& operator=(const ThumbScan&) = delete;

    // GUI thread. Stops the running worker and starts one for the request; blocks until that
    // worker (never an earlier one) has listed and sorted the folder, then moves its listing to
    // `listing` and answers the scan's generation (1, 2, ...).
    std::uint64_t request(const ScanRequest& request, ItemListing* listing);
    // GUI thread: the grid of the generation's listing is ready; its worker may hand thumbnails.
    void gridReady(std::uint64_t generation);
    // A suspended worker waits before its next item.
    void suspend();
    void resume();
    // The worker continues at this item after the one in hand.
    void jumpTo(int index);
    bool isWorkerRunning() const { return m_workerRunning.load(); }
    // GUI thread: stops the worker and waits until it has ended (the monitor stays).
    void stop();
    // The results handed over since the last call, oldest first.
    std::vector<ScanResult> takeResults();
    // The file facts of the generation's items in listing order, once, when its listing left
    // them to be read later and the worker has read them; else nothing. The results wait
    // behind them: they are handed over before the first thumbnail.
    std::vector<ListedFacts> takeListedFacts(std::uint64_t generation);

    // Test seam: runs on the worker before it takes each thumbnail made anew (not for cached
    // ones), in the order it hands them over, with the item's path; helpers may have begun the
    // making earlier. Null restores none.
    static void setMakeHookForTesting(std::function<void(const QString& path)> hook);
    // Test seam: the number of helper threads that make thumbnails beside the worker, whatever
    // the machine's cores; negative restores the machine's own.
    static void setMakeHelpersForTesting(int helpers);

private:
    void monitorLoop();
    void workerBody(std::uint64_t generation, ScanRequest request);
    void handOverLaterFacts(std::uint64_t generation, std::vector<_tag_FILESLIST>& items);
    void displayImages(std::uint64_t generation, const ScanRequest& request,
                       std::vector<_tag_FILESLIST> items);
    // What the worker knows of an item ahead of handing it over: whether the cache was asked
    // and the stored thumbnail it answered.
    struct Looked {
        bool asked = false;
        QImage stored;
    };
    // Asks the cache for the pending items from `from` on and queues those it lacks for the
    // helpers, as many as keep them busy.
    void lookAhead(int from, const ScanRequest& request, std::vector<_tag_FILESLIST>& items,
                   const std::vector<bool>& pending, std::vector<Looked>& ahead, ThumbCache& cache,
                   ThumbMakeQueue& makers) const;
    ScanResult makeResult(std::uint64_t generation, int index, const ScanRequest& request,
                          _tag_FILESLIST item, Looked& looked, ThumbCache& cache,
                          ThumbMakeQueue& makers) const;
    bool waitWhileSuspended();
    void handOver(ScanResult result);
    bool killed() const { return m_kill.load(); }

    // Threads that make thumbnails beside the worker, at most.
    static constexpr int kMaxMakeHelpers = 7;

    Ready m_ready;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_monitor; // made under m_mutex by the first request
    std::thread m_worker;  // started and joined by the monitor only
    std::uint64_t m_requested = 0;
    std::uint64_t m_started = 0;
    std::uint64_t m_listed = 0;
    std::uint64_t m_gridReady = 0;
    ScanRequest m_pending;
    ItemListing m_listing;
    std::vector<ScanResult> m_results;
    std::uint64_t m_factsGeneration = 0;
    std::vector<ListedFacts> m_listedFacts;
    bool m_quit = false;
    bool m_suspended = false;
    std::atomic<bool> m_kill{false};
    std::atomic<bool> m_workerRunning{false};
    std::atomic<bool> m_hasNewIndex{false};
    std::atomic<int> m_newIndex{0};
};

} // namespace thumbctrl
