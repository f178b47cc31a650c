// The process-wide table of free record slots of the thumbnail caches (m_gDelCacheIndx): per
// folder, the records that belong to no existing file, from the reading of the folder's index
// until it is rewritten. Guarded by a lock, so caches of several lists may use it from their scan
// threads at once.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace thumbctrl {

class FreeSlotTable {
public:
    using Slots = std::map<QByteArray, std::uint32_t>;

    static FreeSlotTable& shared();

    // Adds key -> offset to the folder's slots unless the key is there (the first offset stays).
    void addIfMissing(const QByteArray& folder, const QByteArray& key, std::uint32_t offset);
    // Sets key -> offset in the folder's slots (the folder's slots are made when missing).
    void set(const QByteArray& folder, const QByteArray& key, std::uint32_t offset);
    // Moves the folder's entry of `from` to `to` with its offset; false when there is none.
    bool rename(const QByteArray& folder, const QByteArray& from, const QByteArray& to);
    // Takes the folder's first slot in key order that is still free, marking it taken.
    std::optional<std::uint32_t> take(const QByteArray& folder);
    // A copy of the folder's slots (taken ones included); empty when the folder has none.
    Slots slotsOf(const QByteArray& folder) const;
    bool holdsFolder(const QByteArray& folder) const;
    // Marks every slot of the folder taken: its record file was deleted and made anew.
    void takeAll(const QByteArray& folder);
    // Forgets the folder's slots: its rewritten index holds them now.
    void drop(const QByteArray& folder);
    bool holdsAnyFolder() const;

private:
    mutable std::mutex m_lock;
    std::map<QByteArray, Slots> m_gDelCacheIndx;
};

} // namespace thumbctrl
