#pragma once
// Counts the heap a piece of work keeps: every allocation and release of the program passes
// through here while counting is on, so the figure is exact whatever the allocator caches
// (its summary counts freed blocks it keeps for reuse as in use, and misses blocks reused
// from those caches). Include in one source file of a benchmark program only: it replaces
// the C library's allocation functions for the whole program.
#include <atomic>
#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define BRWD_HEAP_COUNT 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define BRWD_HEAP_COUNT 0
#endif
#endif
#if !defined(BRWD_HEAP_COUNT) && defined(__GLIBC__)
#define BRWD_HEAP_COUNT 1
#endif

namespace heapcount {
inline std::atomic<bool> counting{false};
inline std::atomic<long long> live{0};

// Each block costs what it can hold plus the allocator's word in front of it.
inline void note(void *p, int sign)
{
    if (p && counting.load(std::memory_order_relaxed))
        live.fetch_add(sign * (long long)(malloc_usable_size(p) + sizeof(size_t)),
                       std::memory_order_relaxed);
}

// The heap bytes `work` leaves allocated (negative when it releases more than it takes);
// -1 where the allocation functions cannot be replaced.
template <class Work>
long long keptBy(Work &&work)
{
#if BRWD_HEAP_COUNT
    live = 0;
    counting = true;
    work();
    counting = false;
    return live.load();
#else
    work();
    return -1;
#endif
}
} // namespace heapcount

#if BRWD_HEAP_COUNT
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);

void *malloc(size_t n)
{
    void *p = __libc_malloc(n);
    heapcount::note(p, 1);
    return p;
}
void *calloc(size_t n, size_t size)
{
    void *p = __libc_calloc(n, size);
    heapcount::note(p, 1);
    return p;
}
void *realloc(void *old, size_t n)
{
    heapcount::note(old, -1);
    void *p = __libc_realloc(old, n);
    // A failed growth leaves the old block as it was; a size of 0 releases it.
    heapcount::note(p ? p : (n != 0 ? old : nullptr), 1);
    return p;
}
void free(void *p)
{
    heapcount::note(p, -1);
    __libc_free(p);
}
void *memalign(size_t alignment, size_t n)
{
    void *p = __libc_memalign(alignment, n);
    heapcount::note(p, 1);
    return p;
}
void *aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void **out, size_t alignment, size_t n)
{
    void *p = memalign(alignment, n);
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
}
#endif
