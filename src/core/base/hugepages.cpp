/*
 * Shrinks a buffer to the whole 2 MB blocks inside it and advises the kernel to back those with
 * huge pages.
 */
#include "core/base/hugepages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void adviseHugePages(const void* data, qsizetype bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    if (!data || bytes < qsizetype(4 * kHuge)) return;
    // Start rounds up and end rounds down, keeping neighbouring memory out: a buffer from 3 MB to
    // 13 MB is advised from 4 MB to 12 MB.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(bytes)) & ~(kHuge - 1);
    // Only advice: where it is refused the buffer simply stays in small pages.
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}
