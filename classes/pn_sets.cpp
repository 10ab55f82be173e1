// Set algebra over element sets.

#include "classes/pn_sets.hpp"

#include <algorithm>
#include <ostream>

namespace {

// Treats element sets as sequences of elements told apart by index alone, and combines them by
// walking two sequences side by side. Some functions sort copies of their input, while
// sameElements, setDifference and mergeElementSets rely on the caller to pass sets in ascending
// index order. Partitioning builds on splitSets and on the order by size, and the counters
// enumerate combinations for the marks.
bool byIndex(const Element& a, const Element& b) { return a.index < b.index; }

// The set order: fewer elements first; equal sizes by first index.
bool setBefore(const ElementSet& a, const ElementSet& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  // Sizes are equal here, so both sets are empty and front() must not be called.
  if (a.empty()) return false;
  return a.front().index < b.front().index;
}

// Inserts after every set that is not after s.
void insertOrdered(ElementSets& list, const ElementSet& s) {
  auto pos = std::upper_bound(list.begin(), list.end(), s, setBefore);
  list.insert(pos, s);
}

bool consecutive(const ElementSet& s) {
  for (std::size_t i = 1; i < s.size(); ++i)
    if (s[i].index != s[i - 1].index + 1) return false;
  return true;
}

}  // namespace

// Compares position by position, so the same elements in another order count as different.
bool sameElements(const ElementSet& a, const ElementSet& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].index != b[i].index) return false;
  return true;
}

// Returns three sets: only in a, only in b, and in both. For {1,2} and {2,3} these are {1}, {3}
// and {2}.
std::vector<ElementSet> splitSets(const ElementSet& a, const ElementSet& b) {
  ElementSet x = a, y = b;
  std::sort(x.begin(), x.end(), byIndex);
  std::sort(y.begin(), y.end(), byIndex);
  std::vector<ElementSet> r(3);
  std::size_t i = 0, j = 0;
  while (i < x.size() || j < y.size()) {
    if (i < x.size() && j < y.size() && x[i].index == y[j].index) {
      r[2].push_back(x[i]);
      ++i;
      ++j;
    } else if (i < x.size() && (j >= y.size() || x[i].index < y[j].index)) {
      r[0].push_back(x[i++]);
    } else {
      r[1].push_back(y[j++]);
    }
  }
  return r;
}

ElementSet setDifference(const ElementSet& a, const ElementSet& b) {
  ElementSet r;
  std::size_t i = 0, j = 0;
  while (i < a.size()) {
    if (j >= b.size() || a[i].index < b[j].index) {
      r.push_back(a[i++]);
    } else if (a[i].index == b[j].index) {
      ++i;
      ++j;
    } else {
      ++j;
    }
  }
  return r;
}

// Cuts overlapping sets into disjoint blocks with the same union: {1,2} and {2,3} give {1}, {2}
// and {3}. Each round takes the smallest set x and strips from it what later sets share.
ElementSets partitionSets(const ElementSets& sets) {
  std::vector<ElementSet> sorted(sets.begin(), sets.end());
  std::sort(sorted.begin(), sorted.end(), setBefore);
  // An empty set covers no element and adds no block.
  ElementSets work;
  for (const ElementSet& s : sorted)
    if (!s.empty() && (work.empty() || !sameElements(work.back(), s))) work.push_back(s);

  ElementSets result;
  while (!work.empty() && !work.front().empty()) {
    ElementSet x = work.front();
    if (work.size() == 1) {
      insertOrdered(result, x);
      break;
    }
    ElementSets next;
    for (auto y = std::next(work.begin()); y != work.end(); ++y) {
      std::vector<ElementSet> parts = splitSets(x, *y);
      x = parts[0];
      if (x.empty()) {
        // x lay inside y: what y shares with it travels on as a block.
        if (!parts[1].empty()) insertOrdered(next, parts[1]);
        insertOrdered(next, parts[2]);
        for (auto rest = std::next(y); rest != work.end(); ++rest) insertOrdered(next, *rest);
        break;
      }
      // An empty parts[1] with x left over would mean y lies strictly inside x. The order by size
      // rules that out, which is why next is filled through insertOrdered.
      if (!parts[1].empty()) {
        insertOrdered(next, parts[1]);
        if (!parts[2].empty()) insertOrdered(next, parts[2]);
      }
      if (std::next(y) == work.end()) insertOrdered(result, x);
    }
    work = std::move(next);
  }
  // A set that never went through splitSets may still be in its input order.
  for (ElementSet& s : result) std::sort(s.begin(), s.end(), byIndex);
  return result;
}

// Picks, in candidate order, each set that takes something from what is left of s. The sets are
// returned whole, so they may reach beyond s, and elements no candidate holds are dropped.
std::vector<ElementSet> coverBySets(const ElementSet& s, const ElementSets& candidates) {
  std::vector<ElementSet> out;
  ElementSet r = s;
  std::sort(r.begin(), r.end(), byIndex);
  for (const ElementSet& t : candidates) {
    if (r.empty()) break;
    ElementSet sortedT = t;
    std::sort(sortedT.begin(), sortedT.end(), byIndex);
    ElementSet d = setDifference(r, sortedT);
    if (d.size() != r.size()) {
      out.push_back(t);
      r = std::move(d);
    }
  }
  return out;
}

// The inputs must also be disjoint, as a shared index would appear twice.
ElementSet mergeElementSets(const ElementSet& a, const ElementSet& b) {
  ElementSet r;
  r.reserve(a.size() + b.size());
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && (j >= b.size() || a[i].index < b[j].index))
      r.push_back(a[i++]);
    else
      r.push_back(b[j++]);
  }
  return r;
}

// Works like an odometer with the last counter fastest: limits 2 and 2 run 00, 01, 10, 11. True
// means it has wrapped to all zeros, or that the list is empty.
bool advanceCounters(std::list<Counter>& counters) {
  for (auto it = counters.rbegin(); it != counters.rend(); ++it) {
    if (++it->first < it->second) return false;
    it->first = 0;
  }
  return true;
}

std::ostream& printElementSet(std::ostream& os, const ElementSet& s, bool bracketed) {
  if (bracketed) os << "[";
  if (!s.empty()) {
    // Only an unbroken ascending run may be shortened to its two ends.
    if (consecutive(s)) {
      printElement(os, s.front()) << "..";
      printElement(os, s.back());
    } else {
      for (std::size_t i = 0; i < s.size(); ++i) {
        if (i) os << ", ";
        printElement(os, s[i]);
      }
    }
  }
  if (bracketed) os << "]\n";
  return os;
}

std::ostream& printPartition(std::ostream& os, const ElementSets& p) {
  os << "{\n";
  for (const ElementSet& s : p) printElementSet(os, s, true);
  return os << "}\n";
}
