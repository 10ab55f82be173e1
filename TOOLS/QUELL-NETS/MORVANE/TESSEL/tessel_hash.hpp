// The process-wide Tessel variable table: 20,000 chained buckets keyed by
// the variable's name ("$" included), new names at the head of their chain.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"

namespace tessel_hash {

inline constexpr int hash_range = 20000;

// h = first code, then h * 65599 + code for each following character,
// unsigned 32-bit; 0 for an empty text.
std::uint32_t string_hash(const std::string& name);
// The bucket, 1 .. hash_range: (h mod 20000) + 1; an empty name gives 1.
int hash_name(const std::string& name);
bool equal_var(const std::string& a, const std::string& b);

namespace hash {
// Replaces the entry of an equal key, else puts a new cell at the head of
// the name's chain. The table owns the entries it is given.
void set(const std::string& name, tessel_types::hash_variable entry);
// The entry of the first equal key on the chain; null when none.
tessel_types::hash_variable get(const std::string& name);
// Removes the name's cell (its entry stays valid until reset).
void remove(const std::string& name);
// Empties every bucket and frees the entries.
void reset();
// Iteration over all entries, bucket by bucket, each chain from its head;
// null past the last.
tessel_types::hash_variable first();
tessel_types::hash_variable next(tessel_types::hash_variable current);
// Every entry the table owns, those replaced or removed since included, in
// no particular order.
void for_each_owned(const std::function<void(tessel_types::hash_variable)>& visit);
} // namespace hash

} // namespace tessel_hash
