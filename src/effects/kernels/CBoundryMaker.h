// The boundary tracer: the pixel edges between the inside and outside of a mask, as segments
// chained into closed groups.
#pragma once

#include "PictureLib/support/FreeDeleter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// One segment in pixel-edge coordinates (x from 0 to the width, y from 0 to the height, y counted
// from the first row in memory). `open` is 1 for a horizontal edge above a run of inside pixels
// and 0 for one below it; a vertical edge takes the opposite flag of the horizontal edge it was
// closed at the left end of, the same flag at the right end. In a sorted boundary a separator
// with x1 = y1 = x2 = y2 = -1 and open 0 ends each group.
struct _BoundSeg {
    std::int32_t x1;
    std::int32_t y1;
    std::int32_t x2;
    std::int32_t y2;
    std::int32_t open;
    std::int32_t visited; // set once the segment has been taken into a group
};

// 0 traces inside the caller's rectangle; any other value traces nothing.
using BoundarySeg_Type = int;

// Traces one mask. A pixel is inside when its first sample is 13 or more. One tracer holds the
// state of one trace: create one per trace (or per thread) and delete it afterwards.
class CBoundryMaker {
public:
    // The mask to trace (not owned): 8-bit samples, 3 or 4 a pixel (24 or 32 bits per pixel),
    // `nBytesPerRow` apart (0 for rows of exactly samples x width bytes).
    struct Bitmap {
        const unsigned char* pData = nullptr;
        int nWidth = 0;
        int nHeight = 0;
        int nBitsPerPixel = 0;
        int nBytesPerRow = 0;
    };

    CBoundryMaker() = default;
    ~CBoundryMaker();
    CBoundryMaker(const CBoundryMaker&) = delete;
    CBoundryMaker& operator=(const CBoundryMaker&) = delete;

    // Traces the mask inside x1 <= x < x2, y1 <= y < y2 (clipped to the mask). Returns a new
    // array from the C heap, released by the caller with free(), and stores its length in
    // *count; null and 0 when there is no edge, the kind is not 0, the mask is not a 24- or
    // 32-bit one, or memory runs out. The mask must stay alive until the call returns.
    _BoundSeg* find_mask_boundary(const Bitmap* bitmap, BoundarySeg_Type kind, int* count, int x1,
                                  int y1, int x2, int y2);

    // Orders `n` segments into closed groups, each followed by a separator: a new array of
    // n + *groups entries from the C heap, released by the caller with free(). Marks the
    // segments' `visited` fields. Works only after a trace on this tracer that found segments;
    // otherwise (or when memory runs out) returns null with *groups 0.
    _BoundSeg* sort_boundary(_BoundSeg* segs, int n, int* groups);

    // Index of the first unvisited segment with either end point at (x, y), or -1.
    int find_segment(const _BoundSeg* segs, int n, int x, int y) const;

    // Makes four samples a pixel available for the stored mask: its own rows for a 32-bit mask,
    // a built copy repeating each pixel's first sample for a 24-bit one. False for other masks.
    bool PrepareBitmapData();
    // Frees a copy built for a 24-bit mask (the destructor does it too).
    void ReleaseBitmapData();

private:
    template <class T>
    using CHeap = CHeapPtr<T[]>;

    bool allocate_vert_segs();
    bool allocate_empty_segs();
    void find_empty_segs(int line, std::int32_t* list, int capacity, int* count,
                         BoundarySeg_Type kind, int x1, int y1, int x2, int y2) const;
    void make_seg(int x1, int y1, int x2, int y2, int open);
    void process_horiz_seg(int x1, int y1, int x2, int y2, int open);
    void make_horiz_segs(int start, int end, int line, const std::int32_t* list, int count, int top,
                         int& firstStretch);
    void generate_boundary(BoundarySeg_Type kind, int x1, int y1, int x2, int y2);
    _BoundSeg* handOutSegments(int* count);

    CHeap<std::int32_t> m_pVertSegs;
    CHeap<_BoundSeg> m_pSegs;
    int m_nNumSegs = 0;
    int m_nMaxSegs = 0;
    CHeap<std::int32_t> m_pEmptySegsNext;
    int m_nNumEmptyNext = 0;
    CHeap<std::int32_t> m_pEmptySegsCur;
    int m_nNumEmptyCur = 0;
    CHeap<std::int32_t> m_pEmptySegsPrev;
    int m_nNumEmptyPrev = 0;
    int m_nMaxEmptySegs = 0;
    const Bitmap* m_pBitmap = nullptr;
    const unsigned char* m_pBitmapData = nullptr;
    std::ptrdiff_t m_nBitmapStride = 0; // bytes between rows of m_pBitmapData
    CHeap<unsigned char> m_pBuiltData;  // the copy made for a 24-bit mask
    int m_nVertSegsSize = 0;
    bool m_bOutOfMemory = false;
};
