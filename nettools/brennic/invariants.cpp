// Rows are [incidence of the place over the transitions | identity over the
// places]. Forward elimination over the transition part leaves rows whose
// transition part is zero: their identity part is an invariant.
//
// Rows are sparse: the non-zero entries in increasing column order, with a
// sign kept apart, so that negating a row costs nothing. A net's incidence
// rows hold a few entries each, and so do most rows the elimination makes:
// those are sorted vectors. Where a long row meets short ones (along a chain
// of places, at a hub, whatever the order of the declarations), the long
// row becomes an ordered map and the combination is made in place in it,
// at the cost of the short row: in the row to combine when that is the long
// one, in the pivot's storage when the pivot is (a pivot is not read again
// once its column is done).
//
// Each transition column lists the rows leading with it. A row leads with
// one column at a time and changes only when it is combined at that column,
// so the lists together hold at most one entry per row, and a pivot and the
// rows to combine with it are found without a pass over every row.
//
// The elimination runs on 64-bit entries, every product and sum checked;
// when one leaves 64 bits it runs again on exact integers (GMP).
#include "nettools/brennic/invariants.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <map>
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
    if (n > budget / sizeof(T) || n * sizeof(T) > budget - std::min(held, budget)) throw std::bad_alloc();
    T* p = std::allocator<T>().allocate(n);
    held += n * sizeof(T);
    return p;
  }
  void deallocate(T* p, std::size_t n) {
    std::allocator<T>().deallocate(p, n);
    held -= std::min(held, n * sizeof(T));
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

// The limbs of exact integers are counted too. GMP cannot be told of a
// failed allocation, so the count is only compared with the budget after
// each combination (CheckBudget); an allocation the system refuses ends the
// run with the memory message.
std::string gmpOutOfMemory = "not enough memory\n";

void* GmpAlloc(std::size_t n) {
  void* p = std::malloc(n);
  if (p == nullptr) {
    std::fflush(stdout);
    const ssize_t r = write(2, gmpOutOfMemory.data(), gmpOutOfMemory.size());
    (void)r;
    std::_Exit(1);
  }
  held += n;
  return p;
}

void* GmpRealloc(void* old, std::size_t oldSize, std::size_t n) {
  void* p = std::realloc(old, n);
  if (p == nullptr) {
    std::fflush(stdout);
    const ssize_t r = write(2, gmpOutOfMemory.data(), gmpOutOfMemory.size());
    (void)r;
    std::_Exit(1);
  }
  held = held - std::min(held, oldSize) + n;
  return p;
}

void GmpFree(void* p, std::size_t n) {
  std::free(p);
  held -= std::min(held, n);
}

// While it lives, GMP allocates through the counting functions above.
class GmpCounting {
 public:
  GmpCounting() {
    mp_get_memory_functions(&alloc_, &realloc_, &free_);
    mp_set_memory_functions(GmpAlloc, GmpRealloc, GmpFree);
  }
  ~GmpCounting() { mp_set_memory_functions(alloc_, realloc_, free_); }
  GmpCounting(const GmpCounting&) = delete;
  GmpCounting& operator=(const GmpCounting&) = delete;

 private:
  void* (*alloc_)(std::size_t) = nullptr;
  void* (*realloc_)(void*, std::size_t, std::size_t) = nullptr;
  void (*free_)(void*, std::size_t) = nullptr;
};

void CheckBudget() {
  if (held > budget) throw std::bad_alloc();
}

// Arithmetic on entries: checked in 64 bits, exact on GMP integers.
template <class V>
struct Num;

template <>
struct Num<std::int64_t> {
  static std::int64_t Mul(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw overflow_failure();
    return r;
  }
  static std::int64_t Add(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r)) throw overflow_failure();
    return r;
  }
  static std::int64_t Neg(std::int64_t a) { return Mul(a, -1); }
  static std::int64_t Abs(std::int64_t a) { return a < 0 ? Neg(a) : a; }
  // gcd(g, |a|) for g >= 0.
  static std::int64_t Gcd(std::int64_t g, std::int64_t a) { return std::gcd(g, Abs(a)); }
  static void DivideExact(std::int64_t& a, std::int64_t g) { a /= g; }
  static bool IsOne(std::int64_t a) { return a == 1; }
  static bool IsMinusOne(std::int64_t a) { return a == -1; }
  static int Sign(std::int64_t a) { return (a > 0) - (a < 0); }
  // A coefficient is printed as its sign and magnitude: -2^63 has none.
  static void CheckPrintable(std::int64_t a) { (void)Abs(a); }
};

template <>
struct Num<mpz_class> {
  static mpz_class Mul(const mpz_class& a, const mpz_class& b) { return a * b; }
  static mpz_class Add(const mpz_class& a, const mpz_class& b) { return a + b; }
  static mpz_class Neg(const mpz_class& a) { return -a; }
  static mpz_class Abs(const mpz_class& a) { return abs(a); }
  static mpz_class Gcd(const mpz_class& g, const mpz_class& a) { return gcd(g, a); }
  static void DivideExact(mpz_class& a, const mpz_class& g) {
    mpz_divexact(a.get_mpz_t(), a.get_mpz_t(), g.get_mpz_t());
  }
  static bool IsOne(const mpz_class& a) { return a == 1; }
  static bool IsMinusOne(const mpz_class& a) { return a == -1; }
  static int Sign(const mpz_class& a) { return sgn(a); }
  static void CheckPrintable(const mpz_class&) {}
};

template <class V>
struct Entry {
  std::uint32_t col;
  V val;
};

// A row: its entries as stored, in increasing column order, either in a
// vector (from `first` on: dropping the leading entry costs nothing) or in a
// map; each entry's value is the stored one, negated when `neg` is set.
template <class V>
struct Row {
  using Vec = std::vector<Entry<V>, Counted<Entry<V>>>;
  using Map = std::map<std::uint32_t, V, std::less<std::uint32_t>,
                       Counted<std::pair<const std::uint32_t, V>>>;

  Vec vec;
  std::size_t first = 0;
  std::unique_ptr<Map> map;
  bool neg = false;

  bool empty() const { return map ? map->empty() : first == vec.size(); }
  std::size_t size() const { return map ? map->size() : vec.size() - first; }
  std::uint32_t leadCol() const { return map ? map->begin()->first : vec[first].col; }
  const V& leadStored() const { return map ? map->begin()->second : vec[first].val; }
  V leadValue() const { return neg ? Num<V>::Neg(leadStored()) : leadStored(); }

  // f(col, stored value) over the entries in column order, until f is false.
  template <class F>
  void each(F f) const {
    if (map) {
      for (const auto& [col, val] : *map) if (!f(col, val)) return;
    } else {
      for (std::size_t k = first; k < vec.size(); ++k) if (!f(vec[k].col, vec[k].val)) return;
    }
  }
  template <class F>
  void eachMutable(F f) {
    if (map) {
      for (auto& [col, val] : *map) f(val);
    } else {
      for (std::size_t k = first; k < vec.size(); ++k) f(vec[k].val);
    }
  }

  void toMap() {
    if (map) return;
    map = std::make_unique<Map>();
    for (std::size_t k = first; k < vec.size(); ++k) map->emplace_hint(map->end(), vec[k].col, std::move(vec[k].val));
    Vec().swap(vec);
    first = 0;
  }
  void clear() {
    map.reset();
    Vec().swap(vec);
    first = 0;
    neg = false;
  }
};

// The gcd of the absolute values of the entries (1 for no entry); it stops
// at 1, below which it cannot go. The row is divided by it when above 1.
template <class V>
void Normalise(Row<V>& r) {
  V g = 0;
  r.each([&](std::uint32_t, const V& v) {
    g = Num<V>::Gcd(g, v);
    return !Num<V>::IsOne(g);
  });
  if (Num<V>::Sign(g) == 0 || Num<V>::IsOne(g)) return;
  r.eachMutable([&](V& v) { Num<V>::DivideExact(v, g); });
}

// Rows shorter than this stay vectors whatever they meet.
constexpr std::size_t kLongRow = 32;

bool MuchLonger(std::size_t a, std::size_t b) { return a >= kLongRow && a / 8 >= b; }

template <class V>
class Elimination {
 public:
  Elimination(std::size_t nbP, std::size_t nbT) : nbT_(nbT), rows_(nbP), byLead_(nbT) {}

  // Row `id` from its (column, value) entries, each column once, in order.
  void SetRow(std::uint32_t id, const std::vector<std::pair<std::uint32_t, V>>& entries) {
    Row<V>& r = rows_[id];
    r.vec.reserve(entries.size());
    for (const auto& [col, val] : entries) r.vec.push_back({col, val});
    Index(id);
  }

  // The forward elimination; returns the rank. `order` is the position of
  // the rows, filled with 0..#P-1 at first; rows move by swapping there.
  std::size_t Run(std::vector<std::uint32_t>& order);

  Row<V>& row(std::uint32_t id) { return rows_[id]; }

 private:
  void Index(std::uint32_t id) {
    const Row<V>& r = rows_[id];
    if (!r.empty() && r.leadCol() < nbT_) byLead_[r.leadCol()].push_back(id);
  }
  void Combine(Row<V>& r, const Row<V>& pivot);
  void Absorb(Row<V>& into, const V& factorInto, const Row<V>& other, const V& factorOther);

  std::size_t nbT_;
  std::vector<Row<V>> rows_;
  // Per transition column, the rows leading with it.
  std::vector<std::vector<std::uint32_t>> byLead_;
};

// Reads a row's stored entries in column order, whichever its form.
template <class V>
class Cursor {
 public:
  explicit Cursor(const Row<V>& r) : row_(r) {
    if (r.map) {
      it_ = r.map->begin();
      end_ = r.map->end();
    } else {
      k_ = r.first;
    }
  }
  bool done() const { return row_.map ? it_ == end_ : k_ == row_.vec.size(); }
  std::uint32_t col() const { return row_.map ? it_->first : row_.vec[k_].col; }
  const V& val() const { return row_.map ? it_->second : row_.vec[k_].val; }
  void next() {
    if (row_.map) ++it_;
    else ++k_;
  }

 private:
  const Row<V>& row_;
  typename Row<V>::Map::const_iterator it_, end_;
  std::size_t k_ = 0;
};

// R = (-P[c])·R + R[c]·P into a new row, then divided by the gcd of its
// entries; both rows lead with column c, and R[c] becomes 0.
template <class V>
void Elimination<V>::Combine(Row<V>& r, const Row<V>& pivot) {
  using N = Num<V>;
  const V x = r.leadValue();
  const V a = N::Neg(pivot.leadValue());
  // Factors on the stored values.
  const V fr = r.neg ? N::Neg(a) : a;
  const V fp = pivot.neg ? N::Neg(x) : x;
  const bool frOne = N::IsOne(fr), fpOne = N::IsOne(fp);
  Row<V> out;
  out.vec.reserve(r.size() + pivot.size() - 2);
  Cursor<V> i(r), j(pivot);
  i.next();
  j.next();
  while (!i.done() || !j.done()) {
    if (j.done() || (!i.done() && i.col() < j.col())) {
      out.vec.push_back({i.col(), frOne ? i.val() : N::Mul(i.val(), fr)});
      i.next();
    } else if (i.done() || j.col() < i.col()) {
      out.vec.push_back({j.col(), fpOne ? j.val() : N::Mul(j.val(), fp)});
      j.next();
    } else {
      V v = N::Add(frOne ? i.val() : N::Mul(i.val(), fr), fpOne ? j.val() : N::Mul(j.val(), fp));
      if (N::Sign(v) != 0) out.vec.push_back({i.col(), std::move(v)});
      i.next();
      j.next();
    }
  }
  Normalise(out);
  r = std::move(out);
}

// into = factorInto·into + factorOther·other, in place in `into` (a map);
// both lead with the same column, which becomes 0. The cost is other's
// length (and into's when factorInto is neither 1 nor -1), not into's.
template <class V>
void Elimination<V>::Absorb(Row<V>& into, const V& factorInto, const Row<V>& other,
                            const V& factorOther) {
  using N = Num<V>;
  into.toMap();
  auto& m = *into.map;
  m.erase(m.begin());
  if (N::IsMinusOne(factorInto)) {
    into.neg = !into.neg;
  } else if (!N::IsOne(factorInto)) {
    for (auto& [col, val] : m) val = N::Mul(val, factorInto);
  }
  // other's stored values times this give the stored values to add.
  const bool flip = into.neg != other.neg;
  const V f = flip ? N::Neg(factorOther) : factorOther;
  const bool fOne = N::IsOne(f);
  bool lead = true;
  other.each([&](std::uint32_t col, const V& val) {
    if (lead) {
      lead = false;
      return true;
    }
    V add = fOne ? val : N::Mul(val, f);
    auto [at, inserted] = m.try_emplace(col, add);
    if (!inserted) {
      at->second = N::Add(at->second, add);
      if (N::Sign(at->second) == 0) m.erase(at);
    }
    return true;
  });
  Normalise(into);
}

template <class V>
std::size_t Elimination<V>::Run(std::vector<std::uint32_t>& order) {
  using N = Num<V>;
  const std::size_t nbP = rows_.size();
  std::vector<std::size_t> position(nbP);
  for (std::size_t k = 0; k < nbP; ++k) position[order[k]] = k;
  std::size_t rank = 0;
  for (std::size_t c = 0; c < nbT_ && rank < nbP; ++c) {
    // Rows at positions from rank on are all 0 in the columns before c, so a
    // row has an entry in column c exactly when it leads with it; the pivot
    // is the first of them.
    std::vector<std::uint32_t> leaders;
    leaders.swap(byLead_[c]);
    if (leaders.empty()) continue;
    std::uint32_t pivotId = leaders[0];
    for (std::uint32_t id : leaders) {
      if (position[id] < position[pivotId]) pivotId = id;
    }
    const std::size_t from = position[pivotId];
    std::swap(order[from], order[rank]);
    position[order[from]] = from;
    position[order[rank]] = rank;

    Row<V>& pivot = rows_[pivotId];
    // The shortest row of a long pivot gets the pivot's storage, last.
    std::uint32_t heir = pivotId;
    for (std::uint32_t id : leaders) {
      if (id == pivotId || !MuchLonger(pivot.size(), rows_[id].size())) continue;
      if (heir == pivotId || rows_[id].size() < rows_[heir].size()) heir = id;
    }
    for (std::uint32_t id : leaders) {
      if (id == pivotId || id == heir) continue;
      Row<V>& r = rows_[id];
      if (MuchLonger(r.size(), pivot.size())) {
        const V x = r.leadValue();
        Absorb(r, N::Neg(pivot.leadValue()), pivot, x);
      } else {
        Combine(r, pivot);
      }
      CheckBudget();
      Index(id);
    }
    if (heir != pivotId) {
      Row<V>& r = rows_[heir];
      const V x = r.leadValue();
      Absorb(pivot, x, r, N::Neg(pivot.leadValue()));
      r = std::move(pivot);
      CheckBudget();
      Index(heir);
    }
    pivot.clear();
    ++rank;
  }
  return rank;
}

template <class V>
std::vector<BasicInvariant<V>> Compute(const netreader::StoreNet& net) {
  using N = Num<V>;
  const auto& places = net.PlacesInOrder();
  const auto& transitions = net.TransitionsInOrder();
  const size_t nbP = places.size();
  const size_t nbT = transitions.size();
  if (nbP + nbT > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  std::unordered_map<unsigned, std::uint32_t> transitionNumber;
  for (size_t t = 0; t < nbT; ++t) transitionNumber[transitions[t]->GetId()] = static_cast<std::uint32_t>(t);

  Elimination<V> elimination(nbP, nbT);
  {
    std::vector<std::pair<std::uint32_t, std::int64_t>> entries;
    std::vector<std::pair<std::uint32_t, V>> row;
    for (size_t p = 0; p < nbP; ++p) {
      entries.clear();
      for (const auto& [t, w] : places[p]->LinksIn()) entries.emplace_back(transitionNumber.at(t), w);
      for (const auto& [t, w] : places[p]->LinksOut()) {
        entries.emplace_back(transitionNumber.at(t), -static_cast<std::int64_t>(w));
      }
      std::sort(entries.begin(), entries.end(),
                [](const auto& l, const auto& r) { return l.first < r.first; });
      // An arc each way between p and t: the entry is their difference.
      row.clear();
      for (size_t k = 0; k < entries.size();) {
        const std::uint32_t col = entries[k].first;
        V sum = 0;
        for (; k < entries.size() && entries[k].first == col; ++k) sum = N::Add(sum, V(entries[k].second));
        if (N::Sign(sum) != 0) row.emplace_back(col, std::move(sum));
      }
      row.emplace_back(static_cast<std::uint32_t>(nbT + p), V(1));
      elimination.SetRow(static_cast<std::uint32_t>(p), row);
    }
  }

  std::vector<std::uint32_t> order(nbP);
  std::iota(order.begin(), order.end(), 0u);
  const size_t rank = elimination.Run(order);

  std::vector<BasicInvariant<V>> out;
  for (size_t i = rank; i < nbP; ++i) {
    Row<V>& r = elimination.row(order[i]);
    bool positive = false;
    r.each([&](std::uint32_t, const V& v) {
      positive = (N::Sign(v) > 0) != r.neg;
      return !positive;
    });
    // Printed as it stands when some entry is positive, negated otherwise.
    const bool negate = positive == r.neg;
    BasicInvariant<V> inv;
    inv.Terms.reserve(r.size());
    r.each([&](std::uint32_t col, const V& v) {
      // The transition part is 0 by now: every entry is a place's.
      V a = negate ? N::Neg(v) : v;
      N::CheckPrintable(a);
      const size_t p = col - nbT;
      const auto m = static_cast<std::int64_t>(
          static_cast<const netreader::Place*>(places[p])->GetInitial());
      inv.Value = N::Add(inv.Value, N::Mul(a, V(m)));
      inv.Terms.emplace_back(p, std::move(a));
      return true;
    });
    r.clear();
    out.push_back(std::move(inv));
  }
  return out;
}

template <class V>
void Print(std::ostream& out, const netreader::StoreNet& net,
           const std::vector<BasicInvariant<V>>& invariants) {
  const auto& places = net.PlacesInOrder();
  for (const BasicInvariant<V>& inv : invariants) {
    bool first = true;
    for (const auto& [p, a] : inv.Terms) {
      const bool negative = Num<V>::Sign(a) < 0;
      if (first) {
        if (negative) out << "-";
      } else {
        out << (negative ? " - " : " + ");
      }
      first = false;
      const V abs = Num<V>::Abs(a);
      if (!Num<V>::IsOne(abs)) out << abs << "*";
      out << places[p]->GetName();
    }
    out << " = " << inv.Value << '\n';
  }
}

}  // namespace

std::vector<Invariant> ComputeInvariants(const netreader::StoreNet& net) {
  return Compute<std::int64_t>(net);
}

std::vector<BigInvariant> ComputeBigInvariants(const netreader::StoreNet& net) {
  GmpCounting counting;
  return Compute<mpz_class>(net);
}

void PrintInvariants(std::ostream& out, const netreader::StoreNet& net,
                     const std::vector<Invariant>& invariants) {
  Print(out, net, invariants);
}

void PrintInvariants(std::ostream& out, const netreader::StoreNet& net,
                     const std::vector<BigInvariant>& invariants) {
  Print(out, net, invariants);
}

int Run(int argc, const char* const* argv) {
  std::unique_ptr<netreader::StoreNet> net;
  try {
    net = std::make_unique<netreader::StoreNet>(argc, argv, netreader::ParserWording::SyntaxError);
  } catch (const std::bad_alloc&) {
    std::cerr << "not enough memory to read the net\n";
    return 1;
  }
  const std::string memoryMessage = "not enough memory for a net of " +
                                    std::to_string(net->PlacesInOrder().size()) + " places and " +
                                    std::to_string(net->TransitionsInOrder().size()) + " transitions\n";
  try {
    SetBudget();
    gmpOutOfMemory = memoryMessage;
    bool exact = false;
    {
      std::vector<Invariant> invariants;
      try {
        invariants = ComputeInvariants(*net);
        exact = true;
      } catch (const overflow_failure&) {
      }
      if (exact) PrintInvariants(std::cout, *net, invariants);
    }
    if (!exact) PrintInvariants(std::cout, *net, ComputeBigInvariants(*net));
    std::cout.flush();
    return 0;
  } catch (const std::bad_alloc&) {
    std::cerr << memoryMessage;
    return 1;
  }
}

}  // namespace brennic
