#include "modelchecker/core/idd/node_table.hpp"

namespace zevrin::idd {

bool NodeTable::allocate(std::uint32_t n, std::uint32_t varNr) {
  if (!metaPages_.allocate(std::size_t(n) * sizeof(NodeMeta)) ||
      !listPages_.allocate(std::size_t(n) * sizeof(NodeLists))) {
    metaPages_.release();
    listPages_.release();
    return false;
  }
  meta_ = static_cast<NodeMeta*>(metaPages_.data());
  lists_ = static_cast<NodeLists*>(listPages_.data());
  n_ = n;
  highWater_ = 2;
  firstFree_ = 0;
  for (std::uint32_t t = 0; t < 2; ++t) {
    new (&lists_[t]) NodeLists();
    meta_[t].level = varNr;
    meta_[t].word = 1u;
  }
  return true;
}

void NodeTable::release() {
  if (!meta_) return;
  for (std::uint32_t i = highWater_; i-- > 2;) lists_[i].~NodeLists();
  lists_[1].~NodeLists();
  lists_[0].~NodeLists();
  metaPages_.release();
  listPages_.release();
  meta_ = nullptr;
  lists_ = nullptr;
  n_ = 0;
  highWater_ = 2;
  firstFree_ = 0;
}

}  // namespace zevrin::idd
