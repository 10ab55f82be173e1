// Sizes of the IDD store, as the memory presets fill them.
#pragma once

#include <cstdint>

namespace zevrin::idd {

struct IDDInit {
  std::uint32_t nodeNr;            // usable nodes
  std::uint32_t uniqueHBitNr;      // log2 of the unique-table size
  std::uint32_t fireCacheBitNr;    // log2 of the firing-cache entries
  std::uint32_t basicCacheBitNr;   // union/intersection/difference cache
  std::uint32_t unaryCacheBitNr;   // complement cache
  std::uint32_t statesCacheBitNr;  // state-count cache
  std::uint32_t listChunkSize;     // list nodes per pool chunk
  std::uint32_t listLimit;         // list-node memory limit in MB

  // Approximate memory in MB: each term truncated on its own, the node
  // term in 64 bits, the cache terms in 32 bits.
  unsigned calcApproxSize() const;
};

}  // namespace zevrin::idd
