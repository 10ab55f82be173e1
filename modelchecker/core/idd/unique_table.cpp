#include "modelchecker/core/idd/unique_table.hpp"

#include <vector>

namespace zevrin::idd {

bool UniqueTable::allocate(std::uint32_t bits) {
  bits_ = bits;
  fullMask_ = (1u << bits) - 1u;
  mask_ = std::min(fullMask_, (1u << 16) - 1u);
  if (!pages_.allocate((std::size_t(1) << bits) * sizeof(std::uint32_t))) return false;
  heads_ = static_cast<std::uint32_t*>(pages_.data());
  return true;
}

void UniqueTable::grow(NodeTable& nodes) {
  // Every node with contents is in the table: the nodes are rehashed in
  // index order, reading the records and the arena (filled in about the
  // same order) one after the other rather than chain by chain.
  const std::uint32_t wider = mask_ * 2 + 1;
  std::fill(heads_, heads_ + wider + 1, 0u);
  for (std::uint32_t i = nodes.highWater(); i-- > 2;)
    if (nodes.childNr(i) != 0) push(nodes, hashOf(nodes, i) & wider, i);
  mask_ = wider;
}

void UniqueTable::analyse(const NodeTable& nodes, std::ostream& os) const {
  std::uint64_t byLength[11] = {};
  const std::uint64_t buckets = std::uint64_t(1) << bits_;
  if (mask_ == fullMask_) {
    for (std::uint64_t b = 0; b < buckets; ++b) {
      unsigned len = 0;
      for (std::uint32_t i = heads_[b]; i != 0 && len < 10; i = nodes.hashNext(i)) ++len;
      ++byLength[len];
    }
  } else {
    // Chains as they would be with every head in use.
    std::vector<std::uint8_t> len(buckets, 0);
    for (std::uint32_t b = 0; b <= mask_; ++b)
      for (std::uint32_t i = heads_[b]; i != 0; i = nodes.hashNext(i)) {
        std::uint8_t& l = len[hashOf(nodes, i) & fullMask_];
        if (l < 10) ++l;
      }
    for (std::uint8_t l : len) ++byLength[l];
  }
  os << "uniqueHash elements/entry size/size: " << buckets << " " << 4 << " " << (buckets >> 18) << "MB\n";
  for (unsigned l = 0; l < 10; ++l) os << l << " " << byLength[l] << "\n";
  os << ">= " << 10 << " " << byLength[10] << "\n";
}

}  // namespace zevrin::idd
