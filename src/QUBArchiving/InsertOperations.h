// Operations that keep an integer-keyed dictionary dense (keys exactly 0 to n - 1) while
// entries are inserted, removed or moved: the album's page dictionaries renumber pages with
// them. Each operation first gathers every moved entry under its new key while reading only the
// unchanged dictionary, then merges them in, so no entry is overwritten before it was read.
#pragma once

#include <map>
#include <utility>

namespace archiving::detail {

// Moves the entries at keys from..to (inclusive) by delta into moved, reading dict only.
template <typename Map>
void gather(Map& dict, Map& moved, int from, int to, int delta)
{
    for (int key = from; key <= to; ++key)
        moved[key + delta] = std::move(dict.at(key));
}

template <typename Map>
void merge(Map& dict, Map& moved)
{
    for (auto& entry : moved)
        dict[entry.first] = std::move(entry.second);
}

} // namespace archiving::detail

namespace archiving::insertops {

// The keys are exactly 0 to size - 1.
template <typename Map>
bool isDense(const Map& dict)
{
    int expected = 0;
    for (const auto& entry : dict) {
        if (entry.first != expected++)
            return false;
    }
    return true;
}

// insertAt:object: the entries at keys n - 1 down to index move one key up, then the object is
// stored at index; index n appends. False, changing nothing, for an index outside 0 to n or a
// dictionary whose keys are not dense.
template <typename Map>
bool insertAt(Map& dict, int index, typename Map::mapped_type object)
{
    const int n = int(dict.size());
    if (index < 0 || index > n || !isDense(dict))
        return false;
    Map moved;
    detail::gather(dict, moved, index, n - 1, +1);
    detail::merge(dict, moved);
    dict[index] = std::move(object);
    return true;
}

// removeAt: the entries at keys index + 1 to n - 1 move one key down and key n - 1 goes. False,
// changing nothing, for an index outside 0 to n - 1 or keys that are not dense.
template <typename Map>
bool removeAt(Map& dict, int index)
{
    const int n = int(dict.size());
    if (index < 0 || index >= n || !isDense(dict))
        return false;
    Map moved;
    detail::gather(dict, moved, index + 1, n - 1, -1);
    detail::merge(dict, moved);
    dict.erase(n - 1);
    return true;
}

// insertAt:changeKeyTillIndex: the entry at key source moves to key destination; the entries
// between move one key toward source's old place. Equal keys change nothing. False, changing
// nothing, for a key outside 0 to n - 1 or keys that are not dense.
template <typename Map>
bool insertAtChangeKeyTillIndex(Map& dict, int destination, int source)
{
    const int n = int(dict.size());
    if (destination < 0 || destination >= n || source < 0 || source >= n || !isDense(dict))
        return false;
    if (destination == source)
        return true;
    Map moved;
    moved[destination] = std::move(dict.at(source));
    if (destination < source)
        detail::gather(dict, moved, destination, source - 1, +1);
    else
        detail::gather(dict, moved, source + 1, destination, -1);
    detail::merge(dict, moved);
    return true;
}

} // namespace archiving::insertops
