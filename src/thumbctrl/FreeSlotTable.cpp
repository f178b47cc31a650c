// The process-wide free-slot table of the thumbnail caches.
#include "thumbctrl/FreeSlotTable.h"

#include "thumbctrl/ThumbCacheIndex.h"

namespace thumbctrl {

// A function-local static: the table is built on the first call, and C++ makes that construction
// thread-safe, so scan threads may race to it.
FreeSlotTable& FreeSlotTable::shared()
{
    static FreeSlotTable table;
    return table;
}

void FreeSlotTable::addIfMissing(const QByteArray& folder, const QByteArray& key,
                                 std::uint32_t offset)
{
    const std::lock_guard lock(m_lock);
    // The folder's slots are made if missing, but emplace leaves a present key alone: with key at
    // 3, adding it at 8 keeps 3. A key already marked taken stays taken too.
    m_gDelCacheIndx[folder].emplace(key, offset);
}

void FreeSlotTable::set(const QByteArray& folder, const QByteArray& key, std::uint32_t offset)
{
    const std::lock_guard lock(m_lock);
    m_gDelCacheIndx[folder][key] = offset;
}

bool FreeSlotTable::rename(const QByteArray& folder, const QByteArray& from, const QByteArray& to)
{
    const std::lock_guard lock(m_lock);
    const auto found = m_gDelCacheIndx.find(folder);
    if (found == m_gDelCacheIndx.end())
        return false;
    const auto entry = found->second.find(from);
    if (entry == found->second.end())
        return false;
    // The offset is copied out first because erase invalidates the entry. An entry already held
    // under `to` is overwritten.
    const std::uint32_t offset = entry->second;
    found->second.erase(entry);
    found->second[to] = offset;
    return true;
}

std::optional<std::uint32_t> FreeSlotTable::take(const QByteArray& folder)
{
    const std::lock_guard lock(m_lock);
    const auto found = m_gDelCacheIndx.find(folder);
    if (found == m_gDelCacheIndx.end())
        return std::nullopt;
    // A taken slot keeps its key and only loses its offset, so holdsFolder stays true and
    // addIfMissing cannot offer it again. With a at kNoRecord and b at 3, this call answers 3 and
    // the next answers nothing.
    for (auto& [key, offset] : found->second) {
        if (offset != cachefile::kNoRecord) {
            const std::uint32_t free = offset;
            offset = cachefile::kNoRecord;
            return free;
        }
    }
    return std::nullopt;
}

FreeSlotTable::Slots FreeSlotTable::slotsOf(const QByteArray& folder) const
{
    const std::lock_guard lock(m_lock);
    const auto found = m_gDelCacheIndx.find(folder);
    // The copy is made while the lock is held, so the caller can walk it while other threads
    // change the table.
    return found == m_gDelCacheIndx.end() ? Slots{} : found->second;
}

bool FreeSlotTable::holdsFolder(const QByteArray& folder) const
{
    const std::lock_guard lock(m_lock);
    return m_gDelCacheIndx.count(folder) != 0;
}

void FreeSlotTable::takeAll(const QByteArray& folder)
{
    const std::lock_guard lock(m_lock);
    const auto found = m_gDelCacheIndx.find(folder);
    if (found == m_gDelCacheIndx.end())
        return;
    // The keys stay, unlike in drop: take then finds nothing, but the folder still counts as held.
    for (auto& entry : found->second)
        entry.second = cachefile::kNoRecord;
}

void FreeSlotTable::drop(const QByteArray& folder)
{
    const std::lock_guard lock(m_lock);
    m_gDelCacheIndx.erase(folder);
}

bool FreeSlotTable::holdsAnyFolder() const
{
    const std::lock_guard lock(m_lock);
    return !m_gDelCacheIndx.empty();
}

} // namespace thumbctrl
