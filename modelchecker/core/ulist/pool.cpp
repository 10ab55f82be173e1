#define ZV_SRC "ulist/ulist"
#include "modelchecker/core/ulist/pool.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/messages.hpp"

namespace zevrin::ulist {

namespace {
// Every position a 32-bit link can name.
constexpr std::uint64_t maxRangeNodes = std::uint64_t(1) << 32;

// Large chunks are walked at random: huge pages spare most TLB misses.
// Only the whole pages inside the block are advised.
void adviseHugePages(void* p, std::size_t bytes) {
  const std::uintptr_t page = 4096, from = std::uintptr_t(4) << 20;
  if (bytes < from) return;
  std::uintptr_t lo = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
  std::uintptr_t hi = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
  if (hi > lo) madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
}
// Makes n nodes from p readable and writable: the whole pages they touch
// (a page shared with the previous chunk is open already). Pages are zero
// until written. False when the system refuses the memory.
bool openCells(Node* p, std::size_t n) {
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
  if (detail::cellBase) munmap(detail::cellBase, rangeNodes_ * sizeof(Node));
  detail::cellBase = nullptr;
}

void NodesPool::addNewChunk() {
  if (allocatedMB_ >= limit_) {
    WARNING("limit of %uMB is reached\n", limit_);
    throw exc::NoFreeListNodesExc(ZV_POS_LINE(153), "No free list nodes");
  }
  // A chunk of no nodes would hand out memory past its end: such a pool
  // has no node to give.
  if (chunkSize_ == 0) throw exc::NoFreeListNodesExc(ZV_POS_LINE(153), "No free list nodes");
  // Counted at 16 bytes a node, whatever a node takes here.
  std::uint64_t mb = (static_cast<std::uint64_t>(chunkSize_) * 16) >> 20;
  MESSAGE("\ncreated new chunk for lists (%u elements, %lluMB)\n", chunkSize_,
          static_cast<unsigned long long>(mb));
  allocatedMB_ += mb;
  if (!detail::cellBase) {
    // Reserved without access: the range takes no memory and no commit
    // charge (even where the system does not overcommit) until a chunk
    // opens its part of it. Under a limit on address space a smaller range
    // is taken.
    const std::uint64_t least = std::uint64_t(chunkSize_) + 1;
    for (std::uint64_t n = maxRangeNodes; n >= least; n /= 2) {
      void* p = mmap(nullptr, n * sizeof(Node), PROT_NONE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (p != MAP_FAILED) {
        detail::cellBase = static_cast<Node*>(p);
        rangeNodes_ = n;
        break;
      }
    }
    if (!detail::cellBase) throw exc::NoFreeListNodesExc(ZV_POS_LINE(153), "No free list nodes");
    carved_ = 1;
    cursor_ = detail::cellBase + 1;
  }
  if (carved_ + chunkSize_ > rangeNodes_) throw exc::NoFreeListNodesExc(ZV_POS_LINE(153), "No free list nodes");
  Node* nodes = detail::cellBase + carved_;
  if (!openCells(nodes, chunkSize_)) throw exc::NoFreeListNodesExc(ZV_POS_LINE(153), "No free list nodes");
  carved_ += chunkSize_;
  adviseHugePages(nodes, static_cast<std::size_t>(chunkSize_) * sizeof(Node));
  chunks_ = new Chunk{chunks_, nodes, chunkSize_};
  ++chunkNr_;
  fresh_ += chunkSize_;
}

void NodesPool::charge(std::size_t k) {
  // Chunks added on the way stay when the limit stops it: their nodes are free.
  while (available() < k) addNewChunk();
  fresh_ -= static_cast<std::int64_t>(k);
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
