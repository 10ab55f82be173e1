/*
 * Sets up and tears down the array of node records and fills single records, whose contents lie in
 * pool blocks. A successful allocate comes before setContents. On release the blocks go back
 * first, while the records that locate them still exist.
 */
#include "modelchecker/core/idd/node_table.hpp"

namespace zevrin::idd {

bool NodeTable::allocate(std::uint32_t n, std::uint32_t varNr) {
  if (!recPages_.allocate(std::size_t(n) * sizeof(NodeRec), false)) return false;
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
  for (std::uint32_t i = 2; i < highWater_; ++i) dropContents(i);
  recPages_.release();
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

void NodeTable::setContents(std::uint32_t i, std::uint32_t level, const std::uint32_t* children, std::uint32_t n,
                            const std::uint32_t* bounds, std::uint32_t hash) {
  // A run saves words from three children on.
  bool run = n > 2 && bounds[0] < kRunEnd && n - 2 < kRunEnd - bounds[0];
  // Bounds 5, 6, 7 of four children pass, so the block takes 5 words instead of 7.
  for (std::uint32_t k = 1; run && k + 1 < n; ++k) run = bounds[k] == bounds[0] + k;
  const std::uint32_t count = n | (run ? kRunBounds : 0);
  // Taken before the record is touched: if the pool throws, the record names no block.
  const std::uint32_t off = ulist::UList::pool().take(blockSize(count));
  std::uint32_t* p = ulist::detail::wordBase + off;
  copyWords(p, children, n);
  if (run)
    p[n] = bounds[0];
  else
    copyWords(p + n, bounds, n - 1);
  NodeRec& r = recs_[i];
  r.level = level;
  // Bit 0 is the mark, so a new node starts unmarked.
  r.word = hash & ~1u;
  r.n = count;
  r.off = off;
}

}  // namespace zevrin::idd
