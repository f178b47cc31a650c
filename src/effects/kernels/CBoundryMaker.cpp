// The boundary tracer: scan lines become transition lists, the lists of neighbouring lines give
// the horizontal edges, and the vertical edges are closed where horizontal edges end.
#include "effects/kernels/CBoundryMaker.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr int kSegGrowth = 2048;
constexpr std::int32_t kEndOfLine = 2147483647;
constexpr unsigned char kInsideThreshold = 13;

template <class T>
T* allocateCopy(const T* source, int count)
{
    auto* copy = static_cast<T*>(std::malloc(sizeof(T) * std::size_t(count)));
    if (copy)
        std::memcpy(copy, source, sizeof(T) * std::size_t(count));
    return copy;
}

} // namespace

CBoundryMaker::~CBoundryMaker() = default;

bool CBoundryMaker::PrepareBitmapData()
{
    ReleaseBitmapData();
    const Bitmap* bitmap = m_pBitmap;
    if (!bitmap || !bitmap->pData || bitmap->nWidth <= 0 || bitmap->nHeight <= 0)
        return false;
    const int samples = bitmap->nBitsPerPixel / 8;
    if (bitmap->nBitsPerPixel != 24 && bitmap->nBitsPerPixel != 32)
        return false;
    const std::size_t width = std::size_t(bitmap->nWidth);
    const std::size_t height = std::size_t(bitmap->nHeight);
    const std::size_t packedRow = width * std::size_t(samples);
    const std::size_t rowBytes = bitmap->nBytesPerRow == 0
        ? packedRow
        : std::size_t(std::max(bitmap->nBytesPerRow, 0));
    if (rowBytes < packedRow)
        return false;

    if (samples == 4) {
        m_pBitmapData = bitmap->pData;
        m_nBitmapStride = std::ptrdiff_t(rowBytes);
        return true;
    }
    m_pBuiltData.reset(static_cast<unsigned char*>(std::malloc(width * height * 4)));
    if (!m_pBuiltData)
        return false;
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* in = bitmap->pData + y * rowBytes;
        unsigned char* out = m_pBuiltData.get() + y * width * 4;
        for (std::size_t x = 0; x < width; ++x, in += 3, out += 4)
            out[0] = out[1] = out[2] = out[3] = in[0];
    }
    m_pBitmapData = m_pBuiltData.get();
    m_nBitmapStride = std::ptrdiff_t(width * 4);
    return true;
}

void CBoundryMaker::ReleaseBitmapData()
{
    m_pBuiltData.reset();
    m_pBitmapData = nullptr;
    m_nBitmapStride = 0;
}

bool CBoundryMaker::allocate_vert_segs()
{
    const int size = m_pBitmap->nWidth + 1;
    if (size > m_nVertSegsSize) {
        m_pVertSegs.reset(static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t) * size)));
        m_nVertSegsSize = m_pVertSegs ? size : 0;
        if (!m_pVertSegs)
            return false;
    }
    std::fill_n(m_pVertSegs.get(), size, -1);
    return true;
}

bool CBoundryMaker::allocate_empty_segs()
{
    const int capacity = m_pBitmap->nWidth + 3;
    if (capacity <= m_nMaxEmptySegs)
        return true;
    for (auto* list : {&m_pEmptySegsNext, &m_pEmptySegsCur, &m_pEmptySegsPrev}) {
        list->reset(static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t) * capacity)));
        if (!*list) {
            m_nMaxEmptySegs = 0;
            return false;
        }
    }
    m_nMaxEmptySegs = capacity;
    return true;
}

// The list starts with 0 and ends with kEndOfLine; the entries between alternate between the
// start of a run of inside pixels and the start of the following outside stretch, so that
// entries (0, 1), (2, 3), ... bound the outside stretches.
void CBoundryMaker::find_empty_segs(int line, std::int32_t* list, int /*capacity*/, int* count,
                                    BoundarySeg_Type kind, int x1, int y1, int x2, int y2) const
{
    int n = 0;
    list[n++] = 0;
    if (line < 0 || line >= m_pBitmap->nHeight || kind != 0 || line < y1 || line >= y2) {
        list[n++] = kEndOfLine;
        *count = n;
        return;
    }
    // At most x2 - x1 transitions plus the closing x2 fit the capacity of width + 3 entries,
    // as the rectangle lies within the mask.
    const unsigned char* row = m_pBitmapData + std::ptrdiff_t(line) * m_nBitmapStride;
    bool previous = false;
    for (int x = x1; x < x2; ++x) {
        const bool inside = row[std::ptrdiff_t(x) * 4] >= kInsideThreshold;
        if (inside != previous)
            list[n++] = x;
        previous = inside;
    }
    if (previous)
        list[n++] = x2;
    list[n++] = kEndOfLine;
    *count = n;
}

void CBoundryMaker::make_seg(int x1, int y1, int x2, int y2, int open)
{
    if (m_bOutOfMemory)
        return;
    if (m_nNumSegs == m_nMaxSegs) {
        // At least 2048 entries more, and half again once the array is large, so that a mask
        // with a million edges costs a few dozen reallocations instead of hundreds of copies.
        const int step = std::max(kSegGrowth, m_nMaxSegs / 2);
        if (m_nMaxSegs > INT_MAX - step) {
            m_bOutOfMemory = true;
            return;
        }
        const int grown = m_nMaxSegs + step;
        void* p = std::realloc(m_pSegs.get(), sizeof(_BoundSeg) * std::size_t(grown));
        if (!p) {
            m_bOutOfMemory = true;
            return;
        }
        (void)m_pSegs.release(); // realloc took over (or moved) the old block
        m_pSegs.reset(static_cast<_BoundSeg*>(p));
        m_nMaxSegs = grown;
    }
    m_pSegs[m_nNumSegs++] = _BoundSeg{x1, y1, x2, y2, open, 0};
}

void CBoundryMaker::process_horiz_seg(int x1, int y1, int x2, int y2, int open)
{
    std::int32_t* vert = m_pVertSegs.get();
    if (vert[x1] >= 0) {
        make_seg(x1, vert[x1], x1, y1, !open);
        vert[x1] = -1;
    } else {
        vert[x1] = y1;
    }
    if (vert[x2] >= 0) {
        make_seg(x2, vert[x2], x2, y2, open);
        vert[x2] = -1;
    } else {
        vert[x2] = y2;
    }
    make_seg(x1, y1, x2, y2, open);
}

// Adds the edges of the run [start, end) on `line` that face the outside stretches of the
// neighbouring line's list. Only stretches that overlap the run can give an edge; runs come in
// increasing order, so `firstStretch` skips, once and for all, the stretches left behind. The
// edges and their order are those of testing every stretch.
void CBoundryMaker::make_horiz_segs(int start, int end, int line, const std::int32_t* list,
                                    int count, int top, int& firstStretch)
{
    for (int e = firstStretch; e + 1 < count; e += 2) {
        const int es = list[e];
        const int ee = list[e + 1];
        if (ee <= start) {
            firstStretch = e + 2;
            continue;
        }
        if (es >= end)
            break;
        if (es <= start && ee >= end)
            process_horiz_seg(start, line, end, line, top);
        else if ((start < es && es < end) || (start < ee && ee < end))
            process_horiz_seg(std::max(es, start), line, std::min(ee, end), line, top);
    }
}

void CBoundryMaker::generate_boundary(BoundarySeg_Type kind, int x1, int y1, int x2, int y2)
{
    m_nNumSegs = 0;
    if (!allocate_vert_segs() || !allocate_empty_segs()) {
        m_bOutOfMemory = true;
        return;
    }
    if (kind != 0)
        return;

    const int capacity = m_nMaxEmptySegs;
    find_empty_segs(y1 - 1, m_pEmptySegsPrev.get(), capacity, &m_nNumEmptyPrev, kind, x1, y1, x2,
                    y2);
    find_empty_segs(y1, m_pEmptySegsCur.get(), capacity, &m_nNumEmptyCur, kind, x1, y1, x2, y2);
    for (int line = y1; line < y2 && !m_bOutOfMemory; ++line) {
        find_empty_segs(line + 1, m_pEmptySegsNext.get(), capacity, &m_nNumEmptyNext, kind, x1, y1,
                        x2, y2);
        const std::int32_t* cur = m_pEmptySegsCur.get();
        int abovePos = 0;
        int belowPos = 0;
        for (int i = 1; i < m_nNumEmptyCur - 1; i += 2) {
            make_horiz_segs(cur[i], cur[i + 1], line, m_pEmptySegsPrev.get(), m_nNumEmptyPrev, 1,
                            abovePos);
            make_horiz_segs(cur[i], cur[i + 1], line + 1, m_pEmptySegsNext.get(), m_nNumEmptyNext,
                            0, belowPos);
        }
        // previous <- current <- next, and the old previous array is reused for the next line.
        std::swap(m_pEmptySegsPrev, m_pEmptySegsCur);
        std::swap(m_nNumEmptyPrev, m_nNumEmptyCur);
        std::swap(m_pEmptySegsCur, m_pEmptySegsNext);
        std::swap(m_nNumEmptyCur, m_nNumEmptyNext);
    }
}

_BoundSeg* CBoundryMaker::handOutSegments(int* count)
{
    if (m_bOutOfMemory || m_nNumSegs <= 0)
        return nullptr;
    _BoundSeg* copy = allocateCopy(m_pSegs.get(), m_nNumSegs);
    if (copy && count)
        *count = m_nNumSegs;
    return copy;
}

_BoundSeg* CBoundryMaker::find_mask_boundary(const Bitmap* bitmap, BoundarySeg_Type kind,
                                             int* count, int x1, int y1, int x2, int y2)
{
    if (count)
        *count = 0;
    m_nNumSegs = 0;
    m_bOutOfMemory = false;
    m_pBitmap = bitmap;
    if (!PrepareBitmapData())
        return nullptr;
    // The rectangle is kept inside the mask: every pixel read, every vertical-edge slot and
    // every transition list entry then stays within its array.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, bitmap->nWidth);
    y2 = std::min(y2, bitmap->nHeight);
    if (x1 >= x2 || y1 >= y2)
        return nullptr;
    generate_boundary(kind, x1, y1, x2, y2);
    return handOutSegments(count);
}

int CBoundryMaker::find_segment(const _BoundSeg* segs, int n, int x, int y) const
{
    if (!segs)
        return -1;
    for (int i = 0; i < n; ++i) {
        const _BoundSeg& s = segs[i];
        if (!s.visited && ((s.x1 == x && s.y1 == y) || (s.x2 == x && s.y2 == y)))
            return i;
    }
    return -1;
}

namespace {

// The segments ending at each point, so that the chaining finds "the first unvisited segment
// with an end point here" without scanning every segment: entries sorted by point and segment
// index, a cursor per point that moves past the entries already visited, and for every end
// point of every segment the place of its point in the entries. The chain always continues from
// an end point of the segment it just took, so no point is ever searched for.
class EndPointIndex {
public:
    EndPointIndex(const _BoundSeg* segs, int n)
        : m_head(std::size_t(n) * 2)
    {
        m_entries.reserve(std::size_t(n) * 2);
        for (int i = 0; i < n; ++i) {
            const _BoundSeg& s = segs[i];
            m_entries.push_back({key(s.x1, s.y1), 2 * std::int64_t(i)});
            if (s.x2 != s.x1 || s.y2 != s.y1)
                m_entries.push_back({key(s.x2, s.y2), 2 * std::int64_t(i) + 1});
        }
        std::sort(m_entries.begin(), m_entries.end()); // by point, then by segment index
        m_cursor.resize(m_entries.size());
        std::size_t head = 0;
        for (std::size_t e = 0; e < m_entries.size(); ++e) {
            if (m_entries[e].first != m_entries[head].first)
                head = e;
            m_cursor[e] = e;
            const std::int64_t code = m_entries[e].second;
            m_head[std::size_t(code)] = head;
            const _BoundSeg& s = segs[code / 2];
            if (code % 2 == 0 && s.x2 == s.x1 && s.y2 == s.y1)
                m_head[std::size_t(code) + 1] = head; // both ends at one point
        }
    }

    // The first unvisited segment touching end point `end` (0 start, 1 end) of segment `seg`.
    int firstUnvisitedAt(const _BoundSeg* segs, int seg, int end)
    {
        const std::size_t head = m_head[std::size_t(seg) * 2 + std::size_t(end)];
        const std::uint64_t k = m_entries[head].first;
        std::size_t e = m_cursor[head];
        while (e < m_entries.size() && m_entries[e].first == k
               && segs[m_entries[e].second / 2].visited)
            ++e;
        m_cursor[head] = e;
        return e < m_entries.size() && m_entries[e].first == k ? int(m_entries[e].second / 2) : -1;
    }

private:
    static std::uint64_t key(std::int32_t x, std::int32_t y)
    {
        return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
    }

    std::vector<std::pair<std::uint64_t, std::int64_t>> m_entries; // point, 2 x index + end
    std::vector<std::size_t> m_cursor;
    std::vector<std::size_t> m_head;
};

} // namespace

_BoundSeg* CBoundryMaker::sort_boundary(_BoundSeg* segs, int n, int* groups)
{
    if (groups)
        *groups = 0;
    if (!segs || n <= 0 || m_nNumSegs <= 0)
        return nullptr;

    for (int i = 0; i < n; ++i)
        segs[i].visited = 0;
    m_nNumSegs = 0;
    m_bOutOfMemory = false;
    int groupCount = 0;
    try {
        EndPointIndex index(segs, n);
        int next = 0;
        while (!m_bOutOfMemory) {
            while (next < n && segs[next].visited)
                ++next;
            if (next >= n)
                break;
            _BoundSeg& first = segs[next];
            make_seg(first.x1, first.y1, first.x2, first.y2, first.open);
            first.visited = 1;
            // The chain stands at end point `end` of segment `seg`.
            int seg = next;
            int end = 1;
            for (int j; (j = index.firstUnvisitedAt(segs, seg, end)) >= 0;) {
                const _BoundSeg& at = segs[seg];
                const int x = end ? at.x2 : at.x1;
                const int y = end ? at.y2 : at.y1;
                _BoundSeg& s = segs[j];
                if (s.x1 == x && s.y1 == y) {
                    make_seg(s.x1, s.y1, s.x2, s.y2, s.open);
                    end = 1;
                } else {
                    make_seg(s.x2, s.y2, s.x1, s.y1, s.open);
                    end = 0;
                }
                s.visited = 1;
                seg = j;
            }
            make_seg(-1, -1, -1, -1, 0);
            ++groupCount;
        }
    } catch (const std::bad_alloc&) {
        m_bOutOfMemory = true;
    }
    _BoundSeg* sorted = handOutSegments(nullptr);
    if (sorted && groups)
        *groups = groupCount;
    return sorted;
}
