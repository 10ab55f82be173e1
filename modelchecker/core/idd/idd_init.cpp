/*
 * Estimates the store's memory in megabytes by turning each configured size into bytes and
 * summing.
 */
#include "modelchecker/core/idd/idd_init.hpp"

namespace zevrin::idd {

unsigned IDDInit::calcApproxSize() const {
  // Counts 40 bytes a node: 2^20 nodes give 40.
  std::uint64_t nodes = (static_cast<std::uint64_t>(nodeNr) * 5) >> 17;
  std::uint32_t unique = (1u << uniqueHBitNr) >> 18;
  std::uint32_t basic = ((1u << basicCacheBitNr) * 12u) >> 20;
  std::uint32_t unary = ((1u << unaryCacheBitNr) * 8u) >> 20;
  std::uint32_t fire = ((1u << fireCacheBitNr) * 16u) >> 20;
  std::uint32_t states = ((1u << statesCacheBitNr) * 32u) >> 20;
  return static_cast<unsigned>(nodes + listLimit + unique + basic + unary + fire + states);
}

}  // namespace zevrin::idd
