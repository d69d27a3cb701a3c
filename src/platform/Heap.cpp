#include "platform/Heap.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

namespace platform {

void PrepareHeap()
{
#if defined(__GLIBC__) && defined(__linux__)
    constexpr std::size_t kHuge = 2u << 20;
    constexpr std::size_t kReserve = 64u << 20;
    // The heap grows by at least this much at a time and is never given back below it; blocks
    // up to 32 MiB come from the heap rather than from a mapping of their own that goes (and
    // must be faulted in again) when they are freed.
    mallopt(M_TOP_PAD, int(kReserve));
    mallopt(M_TRIM_THRESHOLD, int(2 * kReserve));
    mallopt(M_MMAP_THRESHOLD, int(32u << 20));
    // A block larger than what the heap holds makes it grow by the block and the reserve; that
    // part of it (whole large pages) is backed by large pages as it is first touched. The block
    // goes back to the heap, which keeps it.
    void *probe = std::malloc(kReserve / 4);
    if (!probe)
        return;
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto from = (reinterpret_cast<std::uintptr_t>(probe) + kHuge - 1) & ~std::uintptr_t(kHuge - 1);
    const std::uintptr_t to = end & ~std::uintptr_t(kHuge - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    std::free(probe);
#endif
}

} // namespace platform
