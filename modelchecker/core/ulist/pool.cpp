#define ZV_SRC "ulist/ulist"
#include "modelchecker/core/ulist/pool.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/memory.hpp"
#include "modelchecker/core/auxi/messages.hpp"

namespace zevrin::ulist {

namespace {
// Every position a 32-bit link can name.
constexpr std::uint64_t maxRangeWords = std::uint64_t(1) << 32;
// Words of a chunk element: the 16 bytes the pool's figures count for it
// (two list nodes of two words), so that the MB printed and held against
// the limit are those the chunks really hold.
constexpr std::uint64_t kElementWords = 4;

// Large chunks are walked at random: huge pages spare most TLB misses.
// Only the whole pages inside the block are advised.
void adviseHugePages(void* p, std::size_t bytes) {
  const std::uintptr_t page = 4096, from = std::uintptr_t(4) << 20;
  if (bytes < from) return;
  std::uintptr_t lo = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
  std::uintptr_t hi = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
  if (hi > lo) madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
}
// Makes n words from p readable and writable: the whole pages they touch
// (a page shared with the previous chunk is open already). Pages are zero
// until written. False when the system refuses the memory.
bool openWords(std::uint32_t* p, std::uint64_t n) {
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(p) & ~(page - 1);
  const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(p + n) + page - 1) & ~(page - 1);
  return mprotect(reinterpret_cast<void*>(from), to - from, PROT_READ | PROT_WRITE) == 0;
}
}  // namespace

NodesPool::~NodesPool() {
  while (chunks_) {
    Chunk* c = chunks_;
    chunks_ = c->next;
    delete c;
  }
  if (detail::wordBase) munmap(detail::wordBase, rangeWords_ * sizeof(std::uint32_t));
  detail::wordBase = nullptr;
}

void NodesPool::grow(std::uint32_t size) {
  while (end_ - cursor_ < size) addNewChunk();
}

void NodesPool::restart() {
  cursor_ = 1;
  heads_.clear();
  freeWords_ = 0;
}

void NodesPool::refuse() const {
  WARNING("limit of %uMB is reached\n", limit_);
  throw exc::NoFreeListNodesExc(ZV_POS_LINE(153), "No free list nodes");
}

void NodesPool::addNewChunk() {
  if (allocatedMB_ >= limit_) refuse();
  // A chunk of no elements would hand out memory past its end: such a
  // pool has no node to give.
  if (chunkSize_ == 0) throw exc::NoFreeListNodesExc(ZV_POS_LINE(153), "No free list nodes");
  const std::uint64_t words = std::uint64_t(chunkSize_) * kElementWords;
  std::uint64_t mb = (static_cast<std::uint64_t>(chunkSize_) * 16) >> 20;
  MESSAGE("\ncreated new chunk for lists (%u elements, %lluMB)\n", chunkSize_,
          static_cast<unsigned long long>(mb));
  allocatedMB_ += mb;
  if (!detail::wordBase) {
    // Reserved without access: the range takes no memory and no commit
    // charge (even where the system does not overcommit) until a chunk
    // opens its part of it. Under a limit on address space a smaller range
    // is taken.
    const std::uint64_t least = words + 1;
    for (std::uint64_t n = maxRangeWords; n >= least; n /= 2) {
      void* p = mmap(nullptr, n * sizeof(std::uint32_t), PROT_NONE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (p != MAP_FAILED) {
        detail::wordBase = static_cast<std::uint32_t*>(p);
        rangeWords_ = n;
        break;
      }
    }
    if (!detail::wordBase) {
      aux::noteMemoryRefused();
      throw exc::NoFreeListNodesExc(ZV_POS_LINE(153), "No free list nodes");
    }
  }
  // Past the range the system gave (short of what links can name), or
  // pages refused: the system's memory ran out before the limit.
  if (end_ + words > rangeWords_) {
    if (rangeWords_ < maxRangeWords) aux::noteMemoryRefused();
    throw exc::NoFreeListNodesExc(ZV_POS_LINE(153), "No free list nodes");
  }
  std::uint32_t* start = detail::wordBase + end_;
  if (!openWords(start, words)) {
    aux::noteMemoryRefused();
    throw exc::NoFreeListNodesExc(ZV_POS_LINE(153), "No free list nodes");
  }
  adviseHugePages(start, words * sizeof(std::uint32_t));
  chunks_ = new Chunk{chunks_, start, chunkSize_};
  ++chunkNr_;
  end_ += words;
}

void NodesPool::printStatistic() const {
  std::uint32_t total = 0;
  for (const Chunk* c = chunks_; c; c = c->next) total += c->count;
  std::printf("chunks got: %u\n", chunkNr_);
  std::printf("totally nodes in chunks: %u (%uMB)\n", total, total / 65536);
  std::printf("totally nodes used: %llu\n", static_cast<unsigned long long>(used_));
  std::printf("nodes got: %llu\n", static_cast<unsigned long long>(got_));
  std::printf("nodes put: %llu\n", static_cast<unsigned long long>(put_));
  std::printf("nodes reused: %llu\n", static_cast<unsigned long long>(reused_));
}

}  // namespace zevrin::ulist
