#pragma once
// Set algebra over element sets: splitting, coarsest partition, difference,
// cover, merge, combination counters and printing.

#include <iosfwd>
#include <list>
#include <utility>

#include "classes/pn_class.hpp"

// (position, size): one digit of a combination.
using Counter = std::pair<int, int>;

// [a minus b, b minus a, a and b], each ascending by index.
std::vector<ElementSet> splitSets(const ElementSet& a, const ElementSet& b);
// Elements of a not in b; both ascending by index.
ElementSet setDifference(const ElementSet& a, const ElementSet& b);
// The coarsest partition in which every input set is a union of blocks;
// blocks ordered by size, then by first index.
ElementSets partitionSets(const ElementSets& sets);
// The candidates, whole, that meet what is left of s, in candidate order.
std::vector<ElementSet> coverBySets(const ElementSet& s, const ElementSets& candidates);
// Every element of both, by index; duplicates kept (b's copy first).
ElementSet mergeElementSets(const ElementSet& a, const ElementSet& b);
// Next combination, last counter fastest; true when all wrapped to 0.
bool advanceCounters(std::list<Counter>& counters);

std::ostream& printElementSet(std::ostream& os, const ElementSet& s, bool bracketed);
std::ostream& printPartition(std::ostream& os, const ElementSets& p);

// Same length and equal indices position by position.
bool sameElements(const ElementSet& a, const ElementSet& b);
