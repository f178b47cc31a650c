// The deleter of memory from the C allocator (malloc, calloc, realloc): the one home of it for
// the image library, the effects and their tests.
#pragma once

#include <cstdlib>
#include <memory>

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// An owner of a C-heap block: CHeapPtr<T> for one object (or a block read through T*),
// CHeapPtr<T[]> for an array.
template <class T>
using CHeapPtr = std::unique_ptr<T, FreeDeleter>;
