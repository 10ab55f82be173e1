#include "modelchecker/core/idd/unique_table.hpp"

namespace zevrin::idd {

bool UniqueTable::allocate(std::uint32_t bits) {
  bits_ = bits;
  mask_ = (1u << bits) - 1u;
  if (!pages_.allocate((std::size_t(1) << bits) * sizeof(std::uint32_t))) return false;
  heads_ = static_cast<std::uint32_t*>(pages_.data());
  return true;
}

std::uint32_t UniqueTable::hashNode(std::uint32_t level, const ulist::UList& children,
                                    const ulist::UList& bounds) const {
  const std::uint32_t s1 = bits_ / 2, s2 = bits_ / 4, s4 = bits_ / 16, s5 = bits_ / 32;
  ulist::ULItor c = children.begin();
  std::uint32_t x = c->val ^ 0x55555555u;
  std::uint32_t y = c->next->val;
  std::uint32_t h = level + (x << s1) + (x >> s1) + (y << s2) + (y >> s2);
  if (children.length() > 2) {
    std::uint32_t n = bounds.length();
    std::uint32_t z = bounds.back();
    h += (n << s5) + (n >> s5) + (z << s4) + (z >> s4);
  }
  return h & mask_;
}

void UniqueTable::analyse(const NodeTable& nodes, std::ostream& os) const {
  std::uint64_t byLength[11] = {};
  const std::uint64_t buckets = std::uint64_t(1) << bits_;
  for (std::uint64_t b = 0; b < buckets; ++b) {
    unsigned len = 0;
    for (std::uint32_t i = heads_[b]; i != 0 && len < 10; i = nodes.hashNext(i)) ++len;
    ++byLength[len];
  }
  os << "uniqueHash elements/entry size/size: " << buckets << " " << 4 << " " << (buckets >> 18) << "MB\n";
  for (unsigned l = 0; l < 10; ++l) os << l << " " << byLength[l] << "\n";
  os << ">= " << 10 << " " << byLength[10] << "\n";
}

}  // namespace zevrin::idd
