// The exchange procedure's result without its n² steps.
//
// The procedure's first round (i = 0) leaves the largest number at place 0. Every later round i
// holds the first i places in ascending order and the largest number at place i - 1, and moves the
// entry x at place i into them: x goes behind the entries of its own number, and of every run of
// entries with a larger number the first moves to the run's end (the swaps pass each run's first
// entry on to the next run). So, round by round, each run of one number is a ring: an entry of the
// number joins at its end, and every entry of a smaller number that arrives turns it by one. The
// turns between two arrivals are counted with a tree of counts over the numbers, the places in the
// ring at the end with a tree of counts over the ring's slots.
#include "ordering/upload/ExchangeOrder.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace ordering {

namespace {

// Counts at places 0 .. n-1: add, the sum below a place, and the place of the k-th unit.
class CountTree {
public:
    explicit CountTree(std::size_t size)
        : m_tree(size + 1, 0)
    {
    }
    void add(std::size_t place, int delta)
    {
        for (std::size_t i = place + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += delta;
    }
    // The sum of the counts at the places below `place`.
    int below(std::size_t place) const
    {
        int sum = 0;
        for (std::size_t i = place; i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }
    // The place of the k-th unit, counted from 0 (the counts being 0 or 1).
    std::size_t unit(int k) const
    {
        std::size_t place = 0;
        std::size_t step = 1;
        while (step * 2 < m_tree.size())
            step *= 2;
        for (; step > 0; step /= 2)
            if (place + step < m_tree.size() && m_tree[place + step] <= k) {
                place += step;
                k -= m_tree[place];
            }
        return place;
    }

private:
    std::vector<int> m_tree;
};

// The entries of one number in the order their ring ends in. `arrivals` are the rounds at which
// they arrived, `smallerBefore` counts for each round the earlier arrivals of a smaller number,
// and `smallerInAll` those of the whole list.
void appendRing(const std::vector<std::size_t>& arrivals, const std::vector<int>& smallerBefore,
                int smallerInAll, const std::vector<std::size_t>& entryOfRound,
                std::vector<std::size_t>& order)
{
    const std::size_t count = arrivals.size();
    // Where each arrival joined the ring (an index into the ring's slots as they were then), and
    // the slot of the ring's first entry.
    std::vector<int> joinedAt(count);
    std::size_t head = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0) {
            const int turns = smallerBefore[arrivals[k]] - smallerBefore[arrivals[k - 1]];
            head = (head + std::size_t(turns)) % k;
        }
        // Joining at the end is joining just before the first entry, which moves up one slot.
        joinedAt[k] = int(head);
        head = k == 0 ? 0 : head + 1;
    }
    head = (head + std::size_t(smallerInAll - smallerBefore[arrivals.back()])) % count;

    // The last to join took its slot among all; each earlier one the slot it named among those
    // the later ones left free.
    CountTree free(count);
    for (std::size_t slot = 0; slot < count; ++slot)
        free.add(slot, 1);
    std::vector<std::size_t> ring(count);
    for (std::size_t k = count; k-- > 0;) {
        const std::size_t slot = free.unit(joinedAt[k]);
        ring[slot] = entryOfRound[arrivals[k]];
        free.add(slot, -1);
    }
    for (std::size_t i = 0; i < count; ++i)
        order.push_back(ring[(head + i) % count]);
}

} // namespace

std::vector<std::size_t> exchangeOrder(const std::vector<int>& numbers)
{
    const std::size_t count = numbers.size();
    std::vector<std::size_t> order;
    if (count == 0)
        return order;
    order.reserve(count);

    // The first round: place 0 keeps swapping for a larger number. The entry at place i after it
    // is the one round i moves.
    std::vector<std::size_t> entryOfRound(count);
    std::iota(entryOfRound.begin(), entryOfRound.end(), std::size_t(0));
    for (std::size_t j = 1; j < count; ++j)
        if (numbers[entryOfRound[0]] < numbers[entryOfRound[j]])
            std::swap(entryOfRound[0], entryOfRound[j]);

    std::vector<int> distinct(numbers);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const auto rankOf = [&distinct](int number) {
        return std::size_t(std::lower_bound(distinct.begin(), distinct.end(), number)
                           - distinct.begin());
    };

    CountTree arrived(distinct.size());
    std::vector<int> smallerBefore(count);
    std::vector<std::vector<std::size_t>> arrivals(distinct.size());
    for (std::size_t round = 0; round < count; ++round) {
        const std::size_t rank = rankOf(numbers[entryOfRound[round]]);
        smallerBefore[round] = arrived.below(rank);
        arrived.add(rank, 1);
        arrivals[rank].push_back(round);
    }
    for (std::size_t rank = 0; rank < distinct.size(); ++rank)
        appendRing(arrivals[rank], smallerBefore, arrived.below(rank), entryOfRound, order);
    return order;
}

} // namespace ordering
