// The node-to-list index: for a node name, the chain of the list variables
// holding a copy of that node, in the order they were registered (one
// variable may stand more than once). 20,000 chained buckets keyed by the
// exact name, hashed as the variable table is.
#pragma once

#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"

namespace tessel_list_hash {

struct v_hash_list;
using hash_list = v_hash_list*;
struct v_hash_list {
  tessel_types::hash_variable list = nullptr;
  hash_list next = nullptr;
};

// A new chain cell naming the variable; the index owns it.
hash_list new_cell(tessel_types::hash_variable list);

namespace list_hash {
// Whether the name has an entry (its chain may be empty).
bool has(const std::string& name);
// The chain of the name; null when it has no entry or an empty chain.
hash_list get(const std::string& name);
// Creates or replaces the name's entry.
void set(const std::string& name, hash_list chain);
// Drops the name's entry, if any.
void remove(const std::string& name);
// Empties the index (tests).
void reset();
// Gives the chain cells that no entry's chain reaches back for reuse. Only
// between statements: a walk over a chain taken before cells were
// unlinked must have ended.
void collect();
// Chain cells made since the last collect or reset.
std::size_t made_since_collect();
} // namespace list_hash

} // namespace tessel_list_hash
