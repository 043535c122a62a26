#include "app/startup_heap.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ with the C library's headers

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tb {

#if defined(__GLIBC__) && defined(__linux__)
namespace {
// About what start-up keeps on the heap (the window's backing store, text shaping, the lists): pages
// made present beyond that would only count as resident.
constexpr std::size_t kStartupHeap = std::size_t{2} << 20;
// Blocks up to this size come from the heap (the backing store of a large window is a few MB).
constexpr int kMmapThreshold = 8 << 20;
// The heap keeps what start-up grew instead of giving it back at the first large free.
constexpr int kTrimThreshold = 16 << 20;
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14
#endif
}  // namespace

void PrepareStartupHeap() {
  if (mallopt(M_MMAP_THRESHOLD, kMmapThreshold) != 1 || mallopt(M_TRIM_THRESHOLD, kTrimThreshold) != 1) return;
  auto* const before = static_cast<char*>(sbrk(0));
  // volatile: the compiler may not drop the pair.
  void* volatile block = std::malloc(kStartupHeap);
  std::free(block);
  auto* const after = static_cast<char*>(sbrk(0));
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  auto* const begin = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(before) + page - 1) & ~(page - 1));
  // An older kernel refuses the advice; the pages are then faulted in one by one as before.
  if (after > begin) madvise(begin, static_cast<std::size_t>(after - begin), MADV_POPULATE_WRITE);
}

void ReleaseStartupHeap() { malloc_trim(0); }
#else
void PrepareStartupHeap() {}
void ReleaseStartupHeap() {}
#endif

}  // namespace tb
