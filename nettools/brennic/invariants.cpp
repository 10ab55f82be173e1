// Rows are [incidence of the place over the transitions | identity over the
// places]. Forward elimination over the transition part leaves rows whose
// transition part is zero: their identity part is an invariant.
//
// Rows are sparse: the non-zero entries in increasing column order. A net's
// incidence rows hold a few entries each, and so do most rows the
// elimination makes. Each column keeps the rows that gained an entry there,
// so a pivot and the rows to combine with it are found without a pass over
// every row; a pivot row is never read again once its column is done, and
// its storage goes to the last row combined with it.
#include "nettools/brennic/invariants.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace brennic {
namespace {

// Bytes the elimination may still hold, and how much it holds.
std::size_t budget = std::numeric_limits<std::size_t>::max();
std::size_t held = 0;

// The elimination's storage is counted against `budget`; past it the
// allocation fails as the system's would (std::bad_alloc).
template <class T>
struct Counted {
  using value_type = T;
  Counted() = default;
  template <class U>
  Counted(const Counted<U>&) {}
  T* allocate(std::size_t n) {
    if (n > budget / sizeof(T) || n * sizeof(T) > budget - held) throw std::bad_alloc();
    T* p = std::allocator<T>().allocate(n);
    held += n * sizeof(T);
    return p;
  }
  void deallocate(T* p, std::size_t n) {
    std::allocator<T>().deallocate(p, n);
    held -= n * sizeof(T);
  }
  template <class U>
  bool operator==(const Counted<U>&) const { return true; }
};

// Under an address-space limit (ulimit -v), the elimination keeps to half
// the room the limit leaves at start, the rest going to the net, the output
// and the allocator's own needs: it then ends with its message, whole, even
// where the allocator could not report a failure (a sanitizer's runtime ends
// the process instead).
void SetBudget() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  unsigned long pages = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  const auto inUse = static_cast<unsigned long long>(pages) *
                     static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
  const auto cap = static_cast<unsigned long long>(limit.rlim_cur);
  const unsigned long long room = cap > inUse ? (cap - inUse) / 2 : 0;
  budget = static_cast<std::size_t>(
      std::min<unsigned long long>(room, std::numeric_limits<std::size_t>::max()));
}

struct Entry {
  std::uint32_t col;
  std::int64_t val;
};

// The entries of a row are items[first..]: dropping the leading entry, as
// every combination does, costs nothing.
struct Row {
  std::vector<Entry, Counted<Entry>> items;
  std::size_t first = 0;

  bool empty() const { return first == items.size(); }
  std::size_t size() const { return items.size() - first; }
  const Entry& front() const { return items[first]; }
  const Entry* begin() const { return items.data() + first; }
  const Entry* end() const { return items.data() + items.size(); }
};

using RowIds = std::vector<std::uint32_t, Counted<std::uint32_t>>;

std::int64_t Mul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw overflow_failure();
  return r;
}

std::int64_t Add(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw overflow_failure();
  return r;
}

std::int64_t Abs(std::int64_t a) {
  if (a == INT64_MIN) throw overflow_failure();
  return a < 0 ? -a : a;
}

// The gcd of the absolute values of the entries (1 for no entry); it stops
// at 1, below which it cannot go.
std::int64_t RowGcd(const Row& r) {
  std::int64_t g = 0;
  for (const Entry& e : r) {
    g = g == 0 ? Abs(e.val) : std::gcd(g, Abs(e.val));
    if (g == 1) break;
  }
  return g == 0 ? 1 : g;
}

void DivideRow(Row& r, std::int64_t k) {
  for (std::size_t i = r.first; i < r.items.size(); ++i) r.items[i].val /= k;
}

class Elimination {
 public:
  Elimination(std::size_t nbP, std::size_t nbT) : nbT_(nbT), rows_(nbP), columns_(nbT) {}

  // Row `id` from its (column, value) entries, each column once, in order.
  void SetRow(std::uint32_t id, std::vector<std::pair<std::uint32_t, std::int64_t>>& entries) {
    Row& r = rows_[id];
    r.items.reserve(entries.size());
    for (const auto& [col, val] : entries) {
      r.items.push_back({col, val});
      if (col < nbT_) columns_[col].push_back(id);
    }
  }

  // The forward elimination; returns the rank. `order` is the position of
  // the rows, filled with 0..#P-1 at first; rows move by swapping there.
  std::size_t Run(std::vector<std::uint32_t>& order);

  Row& row(std::uint32_t id) { return rows_[id]; }

 private:
  bool Leads(std::uint32_t id, std::size_t c) const {
    const Row& r = rows_[id];
    return !r.empty() && r.front().col == c;
  }
  void Combine(std::uint32_t id, const Row& pivot);
  void CombineInto(std::uint32_t id, Row& pivot);
  void Normalise(Row& r) {
    const std::int64_t g = RowGcd(r);
    if (g > 1) DivideRow(r, g);
  }

  std::size_t nbT_;
  std::vector<Row> rows_;
  // Per transition column, the rows that gained an entry there (a row may
  // be named more than once, or have lost the entry since).
  std::vector<RowIds> columns_;
};

// R = (-P[c])·R + R[c]·P, then R divided by the gcd of its entries; both
// rows lead with column c, and R[c] becomes 0.
void Elimination::Combine(std::uint32_t id, const Row& pivot) {
  Row& r = rows_[id];
  const std::int64_t x = r.front().val;
  const std::int64_t a = Mul(pivot.front().val, -1);
  Row out;
  out.items.reserve(r.size() + pivot.size() - 2);
  const Entry* i = r.begin() + 1;
  const Entry* j = pivot.begin() + 1;
  while (i != r.end() || j != pivot.end()) {
    if (j == pivot.end() || (i != r.end() && i->col < j->col)) {
      out.items.push_back({i->col, a == 1 ? i->val : Mul(i->val, a)});
      ++i;
    } else if (i == r.end() || j->col < i->col) {
      out.items.push_back({j->col, x == 1 ? j->val : Mul(j->val, x)});
      if (j->col < nbT_) columns_[j->col].push_back(id);
      ++j;
    } else {
      const std::int64_t v = Add(a == 1 ? i->val : Mul(i->val, a), x == 1 ? j->val : Mul(j->val, x));
      if (v != 0) out.items.push_back({i->col, v});
      ++i;
      ++j;
    }
  }
  Normalise(out);
  r = std::move(out);
}

// As Combine, with the result built in the pivot's storage (the pivot is
// not read again): the entries of R go into it one by one. Taken when R is
// much shorter than the pivot, as along a chain of places, where the pivot
// holds every place met so far.
void Elimination::CombineInto(std::uint32_t id, Row& pivot) {
  Row& r = rows_[id];
  const std::int64_t x = r.front().val;
  const std::int64_t a = Mul(pivot.front().val, -1);
  auto& items = pivot.items;
  ++pivot.first;
  if (x != 1) {
    for (std::size_t k = pivot.first; k < items.size(); ++k) items[k].val = Mul(items[k].val, x);
  }
  for (const Entry* i = r.begin() + 1; i != r.end(); ++i) {
    const std::int64_t v = a == 1 ? i->val : Mul(i->val, a);
    auto at = std::lower_bound(items.begin() + static_cast<std::ptrdiff_t>(pivot.first), items.end(),
                               i->col, [](const Entry& e, std::uint32_t col) { return e.col < col; });
    if (at != items.end() && at->col == i->col) {
      at->val = Add(at->val, v);
      if (at->val == 0) items.erase(at);
    } else if (at == items.begin() + static_cast<std::ptrdiff_t>(pivot.first) && pivot.first > 0) {
      items[--pivot.first] = {i->col, v};
    } else {
      items.insert(at, {i->col, v});
    }
  }
  // The result now belongs to R: list it under the columns the pivot gave.
  for (std::size_t k = pivot.first; k < items.size() && items[k].col < nbT_; ++k) {
    columns_[items[k].col].push_back(id);
  }
  Normalise(pivot);
  std::swap(r, pivot);
}

std::size_t Elimination::Run(std::vector<std::uint32_t>& order) {
  const std::size_t nbP = rows_.size();
  std::vector<std::size_t> position(nbP);
  for (std::size_t k = 0; k < nbP; ++k) position[order[k]] = k;
  std::vector<std::uint32_t> targets;
  std::size_t rank = 0;
  std::size_t c = 0;
  while (c < nbT_ && rank < nbP) {
    // Rows at positions from rank on are all 0 in the columns before c, so a
    // row has an entry in column c exactly when it leads with it.
    while (c < nbT_ && !Leads(order[rank], c)) {
      std::size_t found = nbP;
      for (std::uint32_t id : columns_[c]) {
        if (position[id] > rank && position[id] < found && Leads(id, c)) found = position[id];
      }
      if (found < nbP) {
        std::swap(order[found], order[rank]);
        position[order[found]] = found;
        position[order[rank]] = rank;
      } else {
        ++c;
      }
    }
    if (c < nbT_) {
      const std::uint32_t pivotId = order[rank];
      targets.clear();
      for (std::uint32_t id : columns_[c]) {
        // Combined rows no longer lead with c: a row named twice is taken once.
        if (position[id] > rank && Leads(id, c)) targets.push_back(id);
      }
      std::sort(targets.begin(), targets.end());
      targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
      Row& pivot = rows_[pivotId];
      for (std::size_t k = 0; k < targets.size(); ++k) {
        const bool last = k + 1 == targets.size();
        if (last && rows_[targets[k]].size() * 8 < pivot.size()) {
          CombineInto(targets[k], pivot);
        } else {
          Combine(targets[k], pivot);
        }
      }
      pivot = Row();
      RowIds().swap(columns_[c]);
      ++rank;
    }
    ++c;
  }
  return rank;
}

}  // namespace

std::vector<Invariant> ComputeInvariants(const netreader::StoreNet& net) {
  const auto& places = net.PlacesInOrder();
  const auto& transitions = net.TransitionsInOrder();
  const size_t nbP = places.size();
  const size_t nbT = transitions.size();
  if (nbP + nbT > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  std::unordered_map<unsigned, std::uint32_t> transitionNumber;
  for (size_t t = 0; t < nbT; ++t) transitionNumber[transitions[t]->GetId()] = static_cast<std::uint32_t>(t);

  Elimination elimination(nbP, nbT);
  std::vector<std::pair<std::uint32_t, std::int64_t>> entries;
  for (size_t p = 0; p < nbP; ++p) {
    entries.clear();
    for (const auto& [t, w] : places[p]->LinksIn()) entries.emplace_back(transitionNumber.at(t), w);
    for (const auto& [t, w] : places[p]->LinksOut()) {
      entries.emplace_back(transitionNumber.at(t), -static_cast<std::int64_t>(w));
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& l, const auto& r) { return l.first < r.first; });
    // An arc each way between p and t: the entry is their difference.
    size_t kept = 0;
    for (size_t k = 0; k < entries.size();) {
      const std::uint32_t col = entries[k].first;
      std::int64_t sum = 0;
      for (; k < entries.size() && entries[k].first == col; ++k) sum = Add(sum, entries[k].second);
      if (sum != 0) entries[kept++] = {col, sum};
    }
    entries.resize(kept);
    entries.emplace_back(static_cast<std::uint32_t>(nbT + p), 1);
    elimination.SetRow(static_cast<std::uint32_t>(p), entries);
  }

  std::vector<std::uint32_t> order(nbP);
  std::iota(order.begin(), order.end(), 0u);
  const size_t rank = elimination.Run(order);

  std::vector<Invariant> out;
  for (size_t i = rank; i < nbP; ++i) {
    Row& r = elimination.row(order[i]);
    bool positive = false;
    for (const Entry& e : r) positive = positive || e.val > 0;
    Invariant inv;
    inv.Terms.reserve(r.size());
    for (const Entry& e : r) {
      // The transition part is 0 by now: every entry is a place's.
      const std::int64_t a = positive ? e.val : Mul(e.val, -1);
      const size_t p = e.col - nbT;
      inv.Terms.emplace_back(p, a);
      const auto m = static_cast<std::int64_t>(
          static_cast<const netreader::Place*>(places[p])->GetInitial());
      inv.Value = Add(inv.Value, Mul(a, m));
    }
    r = Row();
    out.push_back(std::move(inv));
  }
  return out;
}

void PrintInvariants(std::ostream& out, const netreader::StoreNet& net,
                     const std::vector<Invariant>& invariants) {
  const auto& places = net.PlacesInOrder();
  for (const Invariant& inv : invariants) {
    bool first = true;
    for (const auto& [p, a] : inv.Terms) {
      if (first) {
        if (a < 0) out << "-";
      } else {
        out << (a < 0 ? " - " : " + ");
      }
      first = false;
      const std::int64_t abs = Abs(a);
      if (abs != 1) out << abs << "*";
      out << places[p]->GetName();
    }
    out << " = " << inv.Value << '\n';
  }
}

int Run(int argc, const char* const* argv) {
  std::unique_ptr<netreader::StoreNet> net;
  try {
    net = std::make_unique<netreader::StoreNet>(argc, argv, netreader::ParserWording::SyntaxError);
  } catch (const std::bad_alloc&) {
    std::cerr << "not enough memory to read the net\n";
    return 1;
  }
  try {
    SetBudget();
    std::vector<Invariant> invariants;
    try {
      invariants = ComputeInvariants(*net);
    } catch (const overflow_failure& e) {
      std::cerr << e.what() << '\n';
      return 1;
    }
    PrintInvariants(std::cout, *net, invariants);
    std::cout.flush();
    return 0;
  } catch (const std::bad_alloc&) {
    std::cerr << "not enough memory for a net of " << net->PlacesInOrder().size() << " places and "
              << net->TransitionsInOrder().size() << " transitions\n";
    return 1;
  }
}

}  // namespace brennic
