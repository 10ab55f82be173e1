// Exact answers to the questions that lp_solve answers in doubles.
//
// The search, over variables x bounded below by 0:
//   1. Each row a.x rel b gets a variable s = a.x bounded by b (s <= b,
//      s >= b, or s = b; a free row has no bound). The tableau holds each
//      basic variable (at first the s) as an integer combination of the
//      non-basic ones (at first the x) over a positive denominator, the
//      whole row divided by its gcd; a number stays in a machine word while
//      it is small, as most are. Rows are sparse: only the non-zero
//      entries are kept, in slot order, and each slot (the place of a
//      non-basic variable) lists the rows that may hold it, so that a
//      pivot touches only the rows of its column.
//   2. Feasibility over the rationals by the bounded simplex: while a basic
//      variable is out of its bounds (the lowest numbered one), it is
//      pivoted with the lowest numbered non-basic variable that can move it
//      back, and set on the bound it broke. None can: the row shows that
//      the bounds contradict each other, no rational solution. Choosing the
//      lowest numbers each time (Bland's rule) rules out cycling.
//   3. The largest value of a free row's variable z, from a feasible point:
//      the non-basic variable of z's row with the largest coefficient that
//      can raise z enters (the lowest numbered one once z has not moved for
//      a while, Bland's rule again, so that no basis comes back); the row
//      that stops it first leaves. Nothing stops it: z grows without bound.
//   4. Over the integers, the variable x of least fractional value splits
//      the problem in two, x <= floor(v) and x >= floor(v) + 1, searched
//      depth first by bounds alone: the tableau stays as the last problem
//      left it, and the bounds are put back on the way up. An integer point
//      ends the search with a solution.
//   5. Past the limit of problems, of pivots in one of them, or the
//      deadline, the search gives up: no answer. The bounds of the branch
//      and bound are put back in every case, so the next question starts
//      from the rows alone, at the basis this one ended on.

#include "LIGHT_TOOLS/COMPONENTS/exact_lp/exact_lp.hpp"

#include <gmpxx.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace exact_lp {

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// An integer of the tableau: in a machine word while its magnitude is below
// 2^63 (so that a sum of two products of such numbers fits 128 bits), else
// a GMP number.
class Num {
 public:
  Num() = default;
  explicit Num(int64_t v) : s_(v) {}  // |v| < 2^63
  explicit Num(const mpz_class& v) { *this = v; }
  Num(const Num& o) : s_(o.s_), b_(o.b_ ? std::make_unique<mpz_class>(*o.b_) : nullptr) {}
  Num(Num&& o) noexcept = default;
  Num& operator=(Num&& o) noexcept = default;
  Num& operator=(const Num& o) {
    if (this != &o) {
      s_ = o.s_;
      b_ = o.b_ ? std::make_unique<mpz_class>(*o.b_) : nullptr;
    }
    return *this;
  }
  Num& operator=(const mpz_class& v) {
    if (mpz_sizeinbase(v.get_mpz_t(), 2) <= 63) {
      s_ = v.get_si();
      b_.reset();
    } else {
      s_ = 0;
      if (b_) *b_ = v;
      else b_ = std::make_unique<mpz_class>(v);
    }
    return *this;
  }
  Num& operator=(mpz_class&& v) {
    if (mpz_sizeinbase(v.get_mpz_t(), 2) <= 63) {
      s_ = v.get_si();
      b_.reset();
    } else {
      s_ = 0;
      if (b_) mpz_swap(b_->get_mpz_t(), v.get_mpz_t());
      else b_ = std::make_unique<mpz_class>(std::move(v));
    }
    return *this;
  }
  void Set(__int128 v) {
    const unsigned __int128 m = v < 0 ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
    if (m < (static_cast<unsigned __int128>(1) << 63)) {
      s_ = static_cast<int64_t>(v);
      b_.reset();
      return;
    }
    mpz_class z;
    mpz_set_ui(z.get_mpz_t(), static_cast<unsigned long>(m >> 64));
    mpz_mul_2exp(z.get_mpz_t(), z.get_mpz_t(), 64);
    mpz_add_ui(z.get_mpz_t(), z.get_mpz_t(), static_cast<unsigned long>(m));
    if (v < 0) mpz_neg(z.get_mpz_t(), z.get_mpz_t());
    s_ = 0;
    b_ = std::make_unique<mpz_class>(std::move(z));
  }

  bool Small() const { return !b_; }
  int64_t S() const { return s_; }
  int Sign() const { return b_ ? sgn(*b_) : (s_ > 0) - (s_ < 0); }
  bool IsOne() const { return !b_ && s_ == 1; }
  mpz_class Z() const { return b_ ? *b_ : mpz_class(static_cast<long>(s_)); }
  const mpz_class* Big() const { return b_.get(); }
  void ToMpq(mpq_class& q) const {
    if (b_) mpq_set_z(q.get_mpq_t(), b_->get_mpz_t());
    else mpq_set_si(q.get_mpq_t(), static_cast<long>(s_), 1);
  }
  void Negate() {
    if (b_) mpz_neg(b_->get_mpz_t(), b_->get_mpz_t());
    else s_ = -s_;
  }
  void Abs() {
    if (Sign() < 0) Negate();
  }
  int CmpAbs(const Num& o) const {
    if (!b_ && !o.b_) {
      const int64_t a = s_ < 0 ? -s_ : s_, b = o.s_ < 0 ? -o.s_ : o.s_;
      return (a > b) - (a < b);
    }
    return mpz_cmpabs(View(*this).z, View(o).z);
  }

  // a . x + b . y
  static Num MulAdd(const Num& a, const Num& x, const Num& b, const Num& y) {
    Num r;
    if (a.Small() && x.Small() && b.Small() && y.Small()) {
      r.Set(static_cast<__int128>(a.s_) * x.s_ + static_cast<__int128>(b.s_) * y.s_);
    } else {
      mpz_class z;
      mpz_mul(z.get_mpz_t(), View(a).z, View(x).z);
      mpz_addmul(z.get_mpz_t(), View(b).z, View(y).z);
      r = std::move(z);
    }
    return r;
  }
  static Num Mul(const Num& a, const Num& x) {
    Num r;
    if (a.Small() && x.Small()) {
      r.Set(static_cast<__int128>(a.s_) * x.s_);
    } else {
      mpz_class z;
      mpz_mul(z.get_mpz_t(), View(a).z, View(x).z);
      r = std::move(z);
    }
    return r;
  }
  static Num Gcd(const Num& a, const Num& b) {
    if (a.Small() && b.Small()) {
      uint64_t x = static_cast<uint64_t>(a.s_ < 0 ? -a.s_ : a.s_), y = static_cast<uint64_t>(b.s_ < 0 ? -b.s_ : b.s_);
      while (y != 0) {
        const uint64_t t = x % y;
        x = y;
        y = t;
      }
      return Num(static_cast<int64_t>(x));
    }
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), View(a).z, View(b).z);
    Num r;
    r = std::move(g);
    return r;
  }
  // a / g, g dividing a (g > 0).
  static Num DivExact(const Num& a, const Num& g) {
    if (a.Small() && g.Small()) return Num(a.s_ / g.s_);
    mpz_class q;
    mpz_divexact(q.get_mpz_t(), View(a).z, View(g).z);
    Num r;
    r = std::move(q);
    return r;
  }

 private:
  // A number as GMP reads it, without a copy: its own GMP number, or one
  // made over a limb of the word.
  struct View {
    explicit View(const Num& n) {
      if (n.b_) {
        z = n.b_->get_mpz_t();
        return;
      }
      limb = static_cast<mp_limb_t>(n.s_ < 0 ? -static_cast<uint64_t>(n.s_) : static_cast<uint64_t>(n.s_));
      z = mpz_roinit_n(word, &limb, n.s_ < 0 ? -1 : n.s_ > 0 ? 1 : 0);
    }
    mp_limb_t limb = 0;
    mpz_t word;
    mpz_srcptr z;
  };

  int64_t s_ = 0;
  std::unique_ptr<mpz_class> b_;  // set when the value is past a word
};

// One non-zero entry of a row: the slot of a non-basic variable and its
// coefficient.
struct Entry {
  uint32_t slot;
  Num a;
};

// den . basic = sum a . (variable of slot).
struct Line {
  size_t basic = 0;
  Num den{1};
  std::vector<Entry> e;
};

struct Var {
  bool hasLo = false, hasHi = false;
  mpz_class lo, hi;
  mpq_class val;
  uint32_t row = kNone;   // its row while basic
  uint32_t slot = kNone;  // its slot while non-basic
};

// The bounds a variable had before the branch and bound changed them.
struct Saved {
  size_t var;
  bool hasLo, hasHi;
  mpz_class lo, hi;
};

enum class Lp { Empty, Point, Abandon };

bool Below(const Var& v) { return v.hasLo && mpq_cmp_z(v.val.get_mpq_t(), v.lo.get_mpz_t()) < 0; }
bool Above(const Var& v) { return v.hasHi && mpq_cmp_z(v.val.get_mpq_t(), v.hi.get_mpz_t()) > 0; }
bool CanRise(const Var& v) { return !v.hasHi || mpq_cmp_z(v.val.get_mpq_t(), v.hi.get_mpz_t()) < 0; }
bool CanFall(const Var& v) { return !v.hasLo || mpq_cmp_z(v.val.get_mpq_t(), v.lo.get_mpz_t()) > 0; }

// The entry of slot k in a row, or null.
const Num* Find(const Line& l, uint32_t k) {
  auto it = std::lower_bound(l.e.begin(), l.e.end(), k, [](const Entry& x, uint32_t s) { return x.slot < s; });
  return it != l.e.end() && it->slot == k ? &it->a : nullptr;
}

// Divides the row by the gcd of its denominator and entries.
void Normalise(Line& l) {
  Num g = l.den;
  for (const Entry& x : l.e) {
    if (g.IsOne()) return;
    g = Num::Gcd(g, x.a);
  }
  if (g.IsOne()) return;
  l.den = Num::DivExact(l.den, g);
  for (Entry& x : l.e) x.a = Num::DivExact(x.a, g);
}

}  // namespace

class Tableau {
 public:
  explicit Tableau(size_t n) : n_(n) {
    vars_.resize(n);
    for (size_t j = 0; j < n; ++j) {
      vars_[j].hasLo = true;
      vars_[j].slot = static_cast<uint32_t>(j);
      slotVar_.push_back(j);
    }
    slotRows_.resize(n);
  }

  size_t AddRow(const std::vector<std::pair<size_t, mpz_class>>& terms, bool hasLo, bool hasHi, const mpz_class& b) {
    // The row over the current slots: a basic variable of the terms brings
    // its own row, over a common denominator.
    std::map<uint32_t, mpz_class> acc;
    mpz_class den = 1;
    mpq_class value = 0;
    for (const auto& [j, c] : terms) {
      if (c == 0) continue;
      const Var& v = vars_.at(j);
      value += c * v.val;
      if (v.slot != kNone) {
        acc[v.slot] += c * den;
        continue;
      }
      const Line& l = rows_[v.row];
      const mpz_class lden = l.den.Z();
      mpz_class lcm;
      mpz_lcm(lcm.get_mpz_t(), den.get_mpz_t(), lden.get_mpz_t());
      if (lcm != den) {
        const mpz_class up = lcm / den;
        for (auto& [k, a] : acc) a *= up;
        den = lcm;
      }
      const mpz_class f = c * (den / lden);
      for (const Entry& x : l.e) acc[x.slot] += f * x.a.Z();
    }
    const size_t s = vars_.size();
    Var& v = vars_.emplace_back();
    v.hasLo = hasLo;
    v.hasHi = hasHi;
    if (hasLo) v.lo = b;
    if (hasHi) v.hi = b;
    v.val = value;
    v.row = static_cast<uint32_t>(rows_.size());
    Line& l = rows_.emplace_back();
    l.basic = s;
    l.den = den;
    for (auto& [k, a] : acc)
      if (a != 0) {
        l.e.push_back({k, Num(a)});
        slotRows_[k].push_back(v.row);
      }
    Normalise(l);
    Recheck(s);
    return s;
  }

  // Feasibility over the rationals, then, for an integer question, the
  // branch and bound. The branch and bound's bounds are put back before
  // the answer.
  Answer Feasible(bool integer, std::vector<mpq_class>* point, const Limits& limits) {
    struct Choice {
      size_t var;
      mpz_class lo;  // the other branch: var >= lo
      size_t trail;
    };
    std::vector<Choice> todo;
    std::vector<Saved> trail;
    Answer answer = Answer::NoAnswer;
    for (size_t nodes = 0;; ++nodes) {
      if (nodes >= limits.nodes || limits.Expired()) break;
      const Lp r = Feasible(limits);
      if (r == Lp::Abandon) break;
      if (r == Lp::Point) {
        size_t j = n_;
        if (integer)
          for (size_t v = 0; v < n_; ++v)
            if (vars_[v].val.get_den() != 1 && (j == n_ || vars_[v].val < vars_[j].val)) j = v;
        if (j == n_) {
          if (point) {
            point->clear();
            for (size_t v = 0; v < n_; ++v) point->push_back(vars_[v].val);
          }
          answer = Answer::Point;
          break;
        }
        mpz_class f;
        mpz_fdiv_q(f.get_mpz_t(), vars_[j].val.get_num_mpz_t(), vars_[j].val.get_den_mpz_t());
        todo.push_back({j, f + 1, trail.size()});
        SetBound(j, false, f, trail);
        continue;
      }
      if (todo.empty()) {
        answer = Answer::Empty;
        break;
      }
      Choice c = std::move(todo.back());
      todo.pop_back();
      Undo(trail, c.trail);
      SetBound(c.var, true, c.lo, trail);
    }
    Undo(trail, 0);
    return answer;
  }

  // The objective is a free row while it is asked for (its variable is
  // never bounded, so it never leaves the basis), taken off afterwards.
  Answer Maximise(const std::vector<std::pair<size_t, mpz_class>>& objective, std::optional<mpq_class>* best,
                  const Limits& limits) {
    const Lp r = Feasible(limits);
    if (r != Lp::Point) return r == Lp::Empty ? Answer::Empty : Answer::NoAnswer;
    const size_t z = AddRow(objective, false, false, 0);
    bool unbounded = false;
    const Lp m = Maximum(z, limits, &unbounded);
    if (m == Lp::Point) {
      if (unbounded) best->reset();
      else *best = vars_[z].val;
    }
    rows_.pop_back();
    vars_.pop_back();
    return m == Lp::Point ? Answer::Point : Answer::NoAnswer;
  }

 private:
  void Recheck(size_t v) {
    const Var& x = vars_[v];
    if (x.row != kNone && (Below(x) || Above(x))) violated_.insert(v);
    else violated_.erase(v);
  }

  // The rows that hold slot k, with those that no longer hold it (a
  // cancelled entry) those listed twice and
  // those of a row taken off dropped.
  const std::vector<uint32_t>& RowsOf(uint32_t k) {
    std::vector<uint32_t>& list = slotRows_[k];
    if (seen_.size() < rows_.size()) seen_.resize(rows_.size(), 0);
    ++stamp_;
    size_t out = 0;
    for (uint32_t r : list)
      if (r < rows_.size() && seen_[r] != stamp_ && Find(rows_[r], k)) {
        seen_[r] = stamp_;
        list[out++] = r;
      }
    list.resize(out);
    return list;
  }

  // Moves the non-basic variable of slot k to w, and the basic ones with it.
  void Move(uint32_t k, const mpq_class& w) {
    Var& v = vars_[slotVar_[k]];
    mpq_class d = w - v.val, t;
    if (sgn(d) == 0) return;
    mpq_class den;
    for (uint32_t r : RowsOf(k)) {
      const Line& l = rows_[r];
      Find(l, k)->ToMpq(t);
      t *= d;
      l.den.ToMpq(den);
      t /= den;
      Var& b = vars_[l.basic];
      b.val += t;
      Recheck(l.basic);
    }
    v.val = w;
  }

  // Row r's basic variable leaves for slot k's variable, which is set so
  // that the leaving one takes value w.
  void Pivot(uint32_t r, uint32_t k, const mpz_class& w) {
    const size_t leaving = rows_[r].basic, entering = slotVar_[k];
    {
      const Line& l = rows_[r];
      mpq_class step(w), f;
      step -= vars_[leaving].val;
      l.den.ToMpq(f);
      step *= f;
      Find(l, k)->ToMpq(f);
      step /= f;
      Move(k, vars_[entering].val + step);
    }
    // entering = (den . leaving - sum_{j != k} a_j . slot j) / a_k, the
    // leaving variable taking slot k.
    Line& R = rows_[r];
    Num a;
    for (Entry& x : R.e) {
      if (x.slot == k) {
        a = std::move(x.a);
        x.a = R.den;
      } else {
        x.a.Negate();
      }
    }
    if (a.Sign() < 0) {
      for (Entry& x : R.e) x.a.Negate();
      a.Negate();
    }
    R.den = std::move(a);
    Normalise(R);
    std::vector<uint32_t> others = RowsOf(k);
    std::vector<Entry> merged;
    for (uint32_t i : others) {
      if (i == r) continue;
      Line& L = rows_[i];
      const Num& c = *Find(L, k);
      // den_i . basic_i = c . entering + rest, entering = R / den_R:
      // (den_i . den_R / g) basic_i = (c / g) R + (den_R / g) rest.
      const Num g = Num::Gcd(c, R.den);
      const Num cm = Num::DivExact(c, g), dm = Num::DivExact(R.den, g);
      if (Combine128(L, R, k, i, cm, dm)) continue;
      merged.clear();
      merged.reserve(L.e.size() + R.e.size());
      size_t p = 0, q = 0;
      while (p < L.e.size() || q < R.e.size()) {
        if (p < L.e.size() && L.e[p].slot == k) {
          ++p;
          continue;
        }
        if (q == R.e.size() || (p < L.e.size() && L.e[p].slot < R.e[q].slot)) {
          merged.push_back({L.e[p].slot, Num::Mul(L.e[p].a, dm)});
          ++p;
        } else if (p == L.e.size() || R.e[q].slot < L.e[p].slot) {
          merged.push_back({R.e[q].slot, Num::Mul(R.e[q].a, cm)});
          if (R.e[q].slot != k) slotRows_[R.e[q].slot].push_back(i);
          ++q;
        } else {
          Num s = Num::MulAdd(L.e[p].a, dm, R.e[q].a, cm);
          if (s.Sign() != 0) merged.push_back({L.e[p].slot, std::move(s)});
          ++p;
          ++q;
        }
      }
      L.e.swap(merged);
      L.den = Num::Mul(L.den, dm);
      Normalise(L);
    }
    Var& in = vars_[entering];
    Var& out = vars_[leaving];
    R.basic = entering;
    in.row = r;
    in.slot = kNone;
    out.row = kNone;
    out.slot = k;
    slotVar_[k] = leaving;
    violated_.erase(leaving);
    Recheck(entering);
  }

  // The row update of Pivot in 128-bit words, when every number it reads
  // is in a word (then every product and sum fits): L becomes
  // (dm . rest of L + cm . R) / (dm . den_L), divided by its gcd. False,
  // with L as it was, when some number is not in a word.
  bool Combine128(Line& L, const Line& R, uint32_t k, uint32_t i, const Num& cm, const Num& dm) {
    if (!cm.Small() || !dm.Small() || !L.den.Small()) return false;
    for (const Entry& x : L.e)
      if (!x.a.Small()) return false;
    for (const Entry& x : R.e)
      if (!x.a.Small()) return false;
    wide_.clear();
    const __int128 c = cm.S(), d = dm.S();
    size_t p = 0, q = 0;
    while (p < L.e.size() || q < R.e.size()) {
      if (p < L.e.size() && L.e[p].slot == k) {
        ++p;
        continue;
      }
      if (q == R.e.size() || (p < L.e.size() && L.e[p].slot < R.e[q].slot)) {
        wide_.emplace_back(L.e[p].slot, d * L.e[p].a.S());
        ++p;
      } else if (p == L.e.size() || R.e[q].slot < L.e[p].slot) {
        wide_.emplace_back(R.e[q].slot, c * R.e[q].a.S());
        if (R.e[q].slot != k) slotRows_[R.e[q].slot].push_back(i);
        ++q;
      } else {
        const __int128 v = d * L.e[p].a.S() + c * R.e[q].a.S();
        if (v != 0) wide_.emplace_back(L.e[p].slot, v);
        ++p;
        ++q;
      }
    }
    const __int128 den = d * L.den.S();
    auto mag = [](__int128 v) { return v < 0 ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v); };
    unsigned __int128 g = mag(den);
    for (const auto& [slot, v] : wide_) {
      if (g == 1) break;
      unsigned __int128 y = mag(v);
      while (y != 0) {
        const unsigned __int128 t = g % y;
        g = y;
        y = t;
      }
    }
    const __int128 div = static_cast<__int128>(g);
    L.e.resize(wide_.size());
    for (size_t j = 0; j < wide_.size(); ++j) {
      L.e[j].slot = wide_[j].first;
      L.e[j].a.Set(wide_[j].second / div);
    }
    L.den.Set(den / div);
    return true;
  }

  // Step 2: a feasible point over the rationals, from the current one.
  Lp Feasible(const Limits& limits) {
    for (size_t pivots = 0;; ++pivots) {
      if (violated_.empty()) return Lp::Point;
      if (pivots >= limits.pivots || limits.Expired()) return Lp::Abandon;
      const size_t b = *violated_.begin();
      const uint32_t r = vars_[b].row;
      const bool rise = Below(vars_[b]);
      uint32_t k = kNone;
      for (const Entry& x : rows_[r].e) {
        const size_t v = slotVar_[x.slot];
        if (k != kNone && v >= slotVar_[k]) continue;
        // Whether moving v within its bounds moves the basic one the right way.
        const bool up = rise == (x.a.Sign() > 0);
        if (up ? CanRise(vars_[v]) : CanFall(vars_[v])) k = x.slot;
      }
      if (k == kNone) return Lp::Empty;
      Pivot(r, k, rise ? vars_[b].lo : vars_[b].hi);
    }
  }

  // Step 3: raises z, a basic free variable, while it can.
  Lp Maximum(size_t z, const Limits& limits, bool* unbounded) {
    size_t still = 0;  // pivots since z last moved
    for (size_t pivots = 0;; ++pivots) {
      const uint32_t rz = vars_[z].row;
      const bool bland = still > 20;
      uint32_t k = kNone;
      const Num* best = nullptr;
      for (const Entry& x : rows_[rz].e) {
        const size_t v = slotVar_[x.slot];
        const bool up = x.a.Sign() > 0;
        if (!(up ? CanRise(vars_[v]) : CanFall(vars_[v]))) continue;
        if (k == kNone || (bland ? v < slotVar_[k] : x.a.CmpAbs(*best) > 0)) {
          k = x.slot;
          best = &x.a;
        }
      }
      if (k == kNone) return Lp::Point;
      if (pivots >= limits.pivots || limits.Expired()) return Lp::Abandon;
      const size_t v = slotVar_[k];
      const int dir = best->Sign() > 0 ? 1 : -1;
      // The longest step of v in its direction that keeps every variable
      // within its bounds: v's own bound, or the row that stops first.
      std::optional<mpq_class> step;
      if (dir > 0 && vars_[v].hasHi) step = mpq_class(vars_[v].hi) - vars_[v].val;
      if (dir < 0 && vars_[v].hasLo) step = vars_[v].val - mpq_class(vars_[v].lo);
      uint32_t leave = kNone;
      mpq_class t, f;
      for (uint32_t i : RowsOf(k)) {
        if (i == rz) continue;
        const Line& l = rows_[i];
        const Num* a = Find(l, k);
        const int moves = a->Sign() * dir;
        const Var& b = vars_[l.basic];
        const mpz_class* limit = moves > 0 ? (b.hasHi ? &b.hi : nullptr) : (b.hasLo ? &b.lo : nullptr);
        if (!limit) continue;
        // |limit - val| . den / |a|
        mpq_set_z(t.get_mpq_t(), limit->get_mpz_t());
        t -= b.val;
        if (moves < 0) t = -t;
        l.den.ToMpq(f);
        t *= f;
        a->ToMpq(f);
        if (sgn(f) < 0) f = -f;
        t /= f;
        const int c = step ? cmp(t, *step) : -1;
        if (c < 0 || (c == 0 && leave != kNone && l.basic < rows_[leave].basic)) {
          step = t;
          leave = i;
        }
      }
      if (!step) {
        *unbounded = true;
        return Lp::Point;
      }
      still = sgn(*step) == 0 ? still + 1 : 0;
      if (leave == kNone) {
        Move(k, vars_[v].val + (dir > 0 ? *step : -*step));
      } else {
        const Line& l = rows_[leave];
        const int moves = Find(l, k)->Sign() * dir;
        const mpz_class w = moves > 0 ? vars_[l.basic].hi : vars_[l.basic].lo;
        Pivot(leave, k, w);
      }
    }
  }

  // Bounds var from below (lower) or above by b, saving the old bounds.
  void SetBound(size_t var, bool lower, const mpz_class& b, std::vector<Saved>& trail) {
    Var& v = vars_[var];
    trail.push_back({var, v.hasLo, v.hasHi, v.lo, v.hi});
    if (lower) {
      v.hasLo = true;
      v.lo = b;
    } else {
      v.hasHi = true;
      v.hi = b;
    }
    Settle(var);
  }

  void Undo(std::vector<Saved>& trail, size_t size) {
    while (trail.size() > size) {
      Saved& s = trail.back();
      Var& v = vars_[s.var];
      v.hasLo = s.hasLo;
      v.hasHi = s.hasHi;
      v.lo = std::move(s.lo);
      v.hi = std::move(s.hi);
      Settle(s.var);
      trail.pop_back();
    }
  }

  // After a change of bounds: a non-basic variable goes back within them,
  // a basic one is checked.
  void Settle(size_t var) {
    Var& v = vars_[var];
    if (v.slot == kNone) {
      Recheck(var);
      return;
    }
    if (Below(v)) Move(v.slot, mpq_class(v.lo));
    else if (Above(v)) Move(v.slot, mpq_class(v.hi));
  }

  size_t n_;
  std::vector<Var> vars_;
  std::vector<Line> rows_;
  std::vector<size_t> slotVar_;
  std::vector<std::vector<uint32_t>> slotRows_;
  std::set<size_t> violated_;
  std::vector<uint64_t> seen_;  // per row: the stamp of the last RowsOf that met it
  std::vector<std::pair<uint32_t, __int128>> wide_;  // Combine128's row
  uint64_t stamp_ = 0;
};

Problem::Problem(size_t n) : t_(std::make_unique<Tableau>(n)) {}
Problem::~Problem() = default;
Problem::Problem(Problem&&) noexcept = default;
Problem& Problem::operator=(Problem&&) noexcept = default;

size_t Problem::AddRow(const Row& row) {
  return t_->AddRow(row.terms, row.rel != Rel::AtMost, row.rel != Rel::AtLeast, row.b);
}


Answer Problem::Feasible(bool integer, std::vector<mpq_class>* point, const Limits& limits) {
  return t_->Feasible(integer, point, limits);
}

Answer Problem::Maximise(const std::vector<std::pair<size_t, mpz_class>>& objective, std::optional<mpq_class>* best,
                         const Limits& limits) {
  return t_->Maximise(objective, best, limits);
}

Answer Solve(size_t n, const std::vector<Row>& rows, bool integer, std::vector<mpq_class>* point, Limits limits) {
  Problem p(n);
  for (const Row& r : rows) p.AddRow(r);
  return p.Feasible(integer, point, limits);
}

Answer Maximise(size_t n, const std::vector<Row>& rows, const std::vector<std::pair<size_t, mpz_class>>& objective,
                std::optional<mpq_class>* best, Limits limits) {
  Problem p(n);
  for (const Row& r : rows) p.AddRow(r);
  return p.Maximise(objective, best, limits);
}

}  // namespace exact_lp
