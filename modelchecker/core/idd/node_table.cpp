#include "modelchecker/core/idd/node_table.hpp"

#include <sys/mman.h>

namespace zevrin::idd {

namespace {
// Every offset a 32-bit word can name.
constexpr std::uint64_t kMaxWords = (std::uint64_t(1) << 32) - 1;
// The range is opened in steps of this many words (4 MB, huge-page sized).
constexpr std::uint64_t kStep = std::uint64_t(1) << 20;
}  // namespace

bool ContentArena::reserve() {
  release();
  // Reserved without access: no memory and no commit charge until opened.
  // Under a limit on address space a smaller range is taken.
  for (std::uint64_t w = kMaxWords + 1; w >= 4 * kStep; w /= 2) {
    void* p = mmap(nullptr, w * sizeof(std::uint32_t), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p != MAP_FAILED) {
      base_ = static_cast<std::uint32_t*>(p);
      reserved_ = w;
      return true;
    }
  }
  return false;
}

void ContentArena::release() {
  if (base_) munmap(base_, reserved_ * sizeof(std::uint32_t));
  base_ = nullptr;
  reserved_ = opened_ = 0;
  top_ = 1;
  free_.clear();
}

bool ContentArena::take(std::uint32_t size, std::uint32_t& off) {
  if (size < free_.size() && free_[size] != 0) {
    off = free_[size];
    free_[size] = base_[off];
    return true;
  }
  const std::uint64_t end = top_ + size;
  if (end > reserved_ || end > kMaxWords) return false;
  if (end > opened_) {
    std::uint64_t to = (end + kStep - 1) / kStep * kStep;
    if (to > reserved_) to = reserved_;
    void* from = base_ + opened_;
    const std::size_t bytes = (to - opened_) * sizeof(std::uint32_t);
    if (mprotect(from, bytes, PROT_READ | PROT_WRITE) != 0) return false;
    // Blocks are read at random: huge pages spare most TLB misses, once
    // the arena is large enough for them to hold mostly blocks in use.
    if (to * sizeof(std::uint32_t) >= aux::ZeroPages::hugeUse) {
      if (opened_ * sizeof(std::uint32_t) < aux::ZeroPages::hugeUse)
        madvise(base_, to * sizeof(std::uint32_t), MADV_HUGEPAGE);
      else
        madvise(from, bytes, MADV_HUGEPAGE);
    }
    opened_ = to;
  }
  off = static_cast<std::uint32_t>(top_);
  top_ = end;
  return true;
}

void ContentArena::give(std::uint32_t off, std::uint32_t size) {
  if (size >= free_.size()) free_.resize(std::size_t(size) + 1, 0);
  base_[off] = free_[size];
  free_[size] = off;
}

bool NodeTable::allocate(std::uint32_t n, std::uint32_t varNr) {
  if (!recPages_.allocate(std::size_t(n) * sizeof(NodeRec), false) || !arena_.reserve()) {
    recPages_.release();
    arena_.release();
    return false;
  }
  recs_ = static_cast<NodeRec*>(recPages_.data());
  n_ = n;
  highWater_ = 2;
  firstFree_ = 0;
  for (std::uint32_t t = 0; t < 2; ++t) {
    recs_[t].level = varNr;
    recs_[t].word = 1u;
  }
  return true;
}

void NodeTable::release() {
  if (!recs_) return;
  recPages_.release();
  arena_.release();
  recs_ = nullptr;
  n_ = 0;
  highWater_ = 2;
  firstFree_ = 0;
}

namespace {
struct RunTable {
  std::uint32_t words[NodeTable::kRunEnd];
  RunTable() {
    for (std::uint32_t k = 0; k < NodeTable::kRunEnd; ++k) words[k] = k;
  }
};
const RunTable runTable;
}  // namespace

const std::uint32_t* const NodeTable::runs_ = runTable.words;

bool NodeTable::setContents(std::uint32_t i, std::uint32_t level, const std::uint32_t* children, std::uint32_t n,
                            const std::uint32_t* bounds, std::uint32_t cellBits, std::uint32_t hash) {
  // A run saves words from three children on.
  bool run = n > 2 && bounds[0] < kRunEnd && n - 2 < kRunEnd - bounds[0];
  for (std::uint32_t k = 1; run && k + 1 < n; ++k) run = bounds[k] == bounds[0] + k;
  const std::uint32_t count = n | (run ? kRunBounds : 0);
  std::uint32_t off;
  if (!arena_.take(blockSize(count), off)) return false;
  std::uint32_t* p = arena_.at(off);
  copyWords(p, children, n);
  if (run)
    p[n] = bounds[0];
  else
    copyWords(p + n, bounds, n - 1);
  NodeRec& r = recs_[i];
  r.level = level;
  r.word = hash & ~1u;
  r.n = count | cellBits;
  r.off = off;
  return true;
}

}  // namespace zevrin::idd
