// Thumbnails made ahead on a few threads while the scan's worker hands them over in its own order.
#pragma once

#include "thumbctrl/ThumbCache.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace thumbctrl {

// The worker posts the items it will need next; helper threads make them in the order posted.
// The worker takes each one when it reaches it: a finished one at once, one no helper has started
// (or never posted) it makes itself, and while one is still in a helper's hands it makes the next
// waiting ones itself, so it never waits idle behind the queue: with k helpers, k + 1 thumbnails
// are made at once. The queue touches no cache: the worker keeps the cache's writes in its
// own order. Only the worker thread calls the members.
class ThumbMakeQueue {
public:
    using Make = std::function<MadeThumb(const _tag_FILESLIST& item)>;

    // helpers may be 0: then every item is made by the worker when it takes it. The helper
    // threads start with the first item posted (a folder whose thumbnails are all stored needs
    // none).
    ThumbMakeQueue(int helpers, Make make);
    // Forgets the waiting items and joins the helpers (each finishes the item in its hands).
    ~ThumbMakeQueue();
    ThumbMakeQueue(const ThumbMakeQueue&) = delete;
    ThumbMakeQueue& operator=(const ThumbMakeQueue&) = delete;

    int helpers() const { return m_helpers; }
    // Queues an item (once per index) behind the ones waiting; nothing without helpers.
    void post(int index, const _tag_FILESLIST& item);
    bool posted(int index) const;
    // Forgets the items no helper has started, so that those posted next go first.
    void dropWaiting();
    // The made thumbnail of the item at index (see above).
    MadeThumb take(int index, const _tag_FILESLIST& item);
    // The number of items posted and not yet taken.
    int outstanding() const;

    // The helpers the usable processors allow beside the worker (platform::usableCores), less
    // one, at most limit.
    static int helpersForThisMachine(int limit);

private:
    enum class State { Waiting, Making, Done };
    struct Slot {
        State state = State::Waiting;
        _tag_FILESLIST item;
        MadeThumb made;
    };

    void helperLoop();
    // Makes the first waiting item, the lock released meanwhile; the lock is held on entry and
    // on return, and an item is waiting.
    void makeNextWaiting(std::unique_lock<std::mutex>& lock);

    Make m_make;
    const int m_helpers;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<int> m_waiting;
    std::map<int, Slot> m_slots;
    bool m_quit = false;
    std::vector<std::thread> m_threads;
};

} // namespace thumbctrl
