#pragma once
// Explicit-state and brute-force counterparts of the BDD analyses, on small
// nets given by their arc matrices; sets of places are bit masks.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace oracle {

struct Net {
  int P = 0, T = 0;
  std::vector<std::vector<int32_t>> Pre, Post;  // P rows of T
  std::vector<int32_t> Marking;
  // Per transition (or none at all): its inhibitor arcs as (place, weight)
  // as written in the file, parallel arcs repeated; a weight of 0 or less
  // is no arc.
  std::vector<std::vector<std::pair<int, int64_t>>> Inhibitors;
  // Whether each place that inhibits t holds fewer tokens than each of its
  // arcs' weights, a marked place holding one token.
  bool Uninhibited(uint32_t m, int t) const {
    if (Inhibitors.empty()) return true;
    for (const auto& [q, w] : Inhibitors[t])
      if (w > 0 && static_cast<int64_t>((m >> q) & 1) >= w) return false;
    return true;
  }
  uint32_t in(int t) const {
    uint32_t m = 0;
    for (int i = 0; i < P; ++i)
      if (Pre[i][t] > 0) m |= 1u << i;
    return m;
  }
  uint32_t out(int t) const {
    uint32_t m = 0;
    for (int i = 0; i < P; ++i)
      if (Post[i][t] > 0) m |= 1u << i;
    return m;
  }
  uint32_t initial() const {
    uint32_t m = 0;
    for (int i = 0; i < P; ++i)
      if (Marking[i] > 0) m |= 1u << i;
    return m;
  }
};

// A random net of at most max_places places and max_trans transitions.
inline Net Random(std::mt19937& g, int max_places, int max_trans) {
  Net n;
  n.P = std::uniform_int_distribution<int>(0, max_places)(g);
  n.T = std::uniform_int_distribution<int>(0, max_trans)(g);
  std::uniform_int_distribution<int> w(0, 9);
  n.Pre.assign(n.P, std::vector<int32_t>(n.T));
  n.Post = n.Pre;
  for (int i = 0; i < n.P; ++i)
    for (int t = 0; t < n.T; ++t) {
      int a = w(g), b = w(g);
      n.Pre[i][t] = a < 3 ? 1 : a == 3 ? 2 : a == 4 ? -1 : 0;
      n.Post[i][t] = b < 3 ? 1 : b == 3 ? 3 : 0;
    }
  for (int i = 0; i < n.P; ++i) n.Marking.push_back(w(g) < 4 ? 1 : w(g) == 0 ? 2 : 0);
  return n;
}

// A random safe net: places in components of 2 to 4, one token in each;
// a transition moves the token of one component, or of two at once, from
// place to place (so no place ever holds two), now and then with a
// self-loop on a place of a third.
inline Net RandomSafe(std::mt19937& g, int max_places, int max_trans) {
  Net n;
  std::uniform_int_distribution<int> d(0, 99);
  std::vector<std::pair<int, int>> parts;  // first place, size
  for (int p = 0; p + 2 <= max_places && (parts.empty() || d(g) < 80);) {
    const int size = std::min(max_places - p, 2 + d(g) % 3);
    parts.push_back({p, size});
    p += size;
  }
  for (const auto& [first, size] : parts) n.P = first + size;
  n.T = std::uniform_int_distribution<int>(0, max_trans)(g);
  n.Pre.assign(n.P, std::vector<int32_t>(n.T, 0));
  n.Post = n.Pre;
  auto place = [&](const std::pair<int, int>& c) { return c.first + d(g) % c.second; };
  for (int t = 0; t < n.T; ++t) {
    const size_t a = static_cast<size_t>(d(g)) % parts.size();
    std::vector<size_t> moved{a};
    if (parts.size() > 1 && d(g) < 30) moved.push_back((a + 1 + static_cast<size_t>(d(g)) % (parts.size() - 1)) % parts.size());
    for (size_t c : moved) {
      n.Pre[place(parts[c])][t] = 1;
      n.Post[place(parts[c])][t] = 1;
    }
    if (parts.size() > moved.size() && d(g) < 20)
      for (size_t c = 0; c < parts.size(); ++c)
        if (std::find(moved.begin(), moved.end(), c) == moved.end()) {
          const int q = place(parts[c]);
          n.Pre[q][t] = n.Post[q][t] = 1;
          break;
        }
  }
  for (const auto& [first, size] : parts) {
    const int marked = first + d(g) % size;
    for (int q = first; q < first + size; ++q) n.Marking.push_back(q == marked ? 1 : 0);
  }
  return n;
}

// Inhibitor arcs on a net: each cell gets none, one or two parallel arcs,
// more often on an input place of the transition (percentages given), of
// weights 1 to 3 mostly, and now and then a weight no marking reaches
// (2^31-2, 2^31-1; past that the readers refuse the file) or one that is
// no arc (0, -1).
inline void AddInhibitors(std::mt19937& g, Net& n, int on_input = 40, int elsewhere = 15) {
  static const int64_t weights[] = {1, 1, 1, 2, 2, 3, 3, 2147483646LL, 2147483647LL, 0, -1};
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(weights)) - 1), d(0, 99);
  n.Inhibitors.assign(n.T, {});
  for (int t = 0; t < n.T; ++t)
    for (int q = 0; q < n.P; ++q) {
      if (d(g) >= (n.Pre[q][t] > 0 ? on_input : elsewhere)) continue;
      const int arcs = d(g) < 25 ? 2 : 1;
      for (int k = 0; k < arcs; ++k) n.Inhibitors[t].push_back({q, weights[pick(g)]});
    }
}

// The net as a matrix file: counts, Pre, Post, marking, then the inhibitor
// matrix when the net has arcs, parallel arcs joined by '+' ("1+3").
inline std::string MatrixFile(const Net& n) {
  std::string s = std::to_string(n.P) + "\n" + std::to_string(n.T) + "\n";
  auto rows = [&](const std::vector<std::vector<int32_t>>& m) {
    for (int q = 0; q < n.P; ++q) {
      for (int t = 0; t < n.T; ++t) s += (t ? " " : "") + std::to_string(m[q][t]);
      s += "\n";
    }
  };
  rows(n.Pre);
  rows(n.Post);
  for (int q = 0; q < n.P; ++q) s += (q ? " " : "") + std::to_string(n.Marking[q]);
  s += "\n";
  if (n.Inhibitors.empty()) return s;
  for (int q = 0; q < n.P; ++q) {
    for (int t = 0; t < n.T; ++t) {
      std::string cell;
      for (const auto& [r, w] : n.Inhibitors[t])
        if (r == q) cell += (cell.empty() ? "" : "+") + std::to_string(w);
      s += (t ? " " : "") + (cell.empty() ? std::string("0") : cell);
    }
    s += "\n";
  }
  return s;
}

// Condition/event firing, under the inhibitor arcs.
inline bool Enabled(const Net& n, uint32_t m, int t) {
  const uint32_t i = n.in(t), o = n.out(t);
  return (m & i) == i && (m & (o & ~i)) == 0 && n.Uninhibited(m, t);
}
inline uint32_t Fire(const Net& n, uint32_t m, int t) { return (m & ~n.in(t)) | n.out(t); }

inline std::set<uint32_t> Reachable(const Net& n) {
  std::set<uint32_t> seen{n.initial()};
  std::vector<uint32_t> todo{n.initial()};
  while (!todo.empty()) {
    uint32_t m = todo.back();
    todo.pop_back();
    for (int t = 0; t < n.T; ++t)
      if (Enabled(n, m, t) && seen.insert(Fire(n, m, t)).second) todo.push_back(Fire(n, m, t));
  }
  return seen;
}

inline bool IsTrap(const Net& n, uint32_t q) {
  for (int t = 0; t < n.T; ++t)
    if ((n.in(t) & q) != 0 && (n.out(t) & q) == 0) return false;
  return true;
}
inline bool IsSiphon(const Net& n, uint32_t q) {
  for (int t = 0; t < n.T; ++t)
    if ((n.out(t) & q) != 0 && (n.in(t) & q) == 0) return false;
  return true;
}

// Minimal non-empty sets with the property.
template <class Pred>
std::set<uint32_t> Minimal(const Net& n, Pred pred) {
  std::set<uint32_t> all, min;
  for (uint32_t q = 1; q < (1u << n.P); ++q)
    if (pred(n, q)) all.insert(q);
  for (uint32_t q : all) {
    bool minimal = true;
    for (uint32_t r : all)
      if (r != q && (r & q) == r) minimal = false;
    if (minimal) min.insert(q);
  }
  return min;
}

// -1, or the first transition that some reachable marking cannot bring back
// to having all its inputs marked (and no place inhibiting it).
inline int Backtrack(const Net& n) {
  const auto R = Reachable(n);
  for (int pos = 0; pos < n.T; ++pos) {
    std::set<uint32_t> B;
    for (uint32_t m : R)
      if ((m & n.in(pos)) == n.in(pos) && n.Uninhibited(m, pos)) B.insert(m);
    bool grown = true;
    while (grown) {
      grown = false;
      for (uint32_t m : R) {
        if (B.count(m)) continue;
        for (int t = 0; t < n.T; ++t)
          if (Enabled(n, m, t) && B.count(Fire(n, m, t))) {
            B.insert(m);
            grown = true;
            break;
          }
      }
    }
    if (B.size() != R.size()) return pos;
  }
  return -1;
}

// -1 when every reachable marking, closed under "inputs marked => outputs
// marked", marks every place; 0 otherwise.
inline int Propagation(const Net& n) {
  const uint32_t all = n.P == 0 ? 0 : (1u << n.P) - 1;
  for (uint32_t m : Reachable(n)) {
    uint32_t c = m, prev;
    do {
      prev = c;
      for (int t = 0; t < n.T; ++t)
        if ((c & n.in(t)) == n.in(t)) c |= n.out(t);
    } while (c != prev);
    if (c != all) return 0;
  }
  return -1;
}

}  // namespace oracle
