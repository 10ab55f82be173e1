// Building the encoding of a net: domains, initial marking, one relation per
// transition.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "nettools/kaltrop/kaltrop.hpp"

namespace kaltrop {

int NbIt = 0;
int MaxIntBdd = 0;
int nbmetastate = 0;

std::vector<bdd>& TabMeta() {
  static std::vector<bdd> table;
  return table;
}

void NotePeak(const bdd& M) {
  std::vector<bdd>& tab = TabMeta();
  if (tab.size() < static_cast<size_t>(nbmetastate) + 1) tab.resize(static_cast<size_t>(nbmetastate) + 1);
  tab[static_cast<size_t>(nbmetastate)] = M;
  const int n = bdd_anodecountpp(tab.data(), nbmetastate + 1);
  if (n > MaxIntBdd) MaxIntBdd = n;
}

double getTime() { return static_cast<double>(std::clock()) / 1000000.0; }

namespace {

const std::vector<Place>* vplaces = nullptr;

void printhandler(std::ostream& o, int v) {
  if (vplaces == nullptr || static_cast<size_t>(v / 2) >= vplaces->size()) {
    o << v;
    return;
  }
  o << (*vplaces)[static_cast<size_t>(v / 2)].name;
  if (v % 2 == 1) o << "_p";
}

// Bits needed to hold every value up to `v`.
int BitsFor(unsigned long long v) {
  int b = 1;
  while (b < 64 && (v >> b) != 0) ++b;
  return b;
}

unsigned long long MaxOf(int bits) { return bits >= 64 ? ~0ULL : (1ULL << bits) - 1; }

}  // namespace

void my_error_handler(int e) {
  std::cout.flush();
  bdd_default_errhandler(e);
  std::exit(1);
}

void StartPackage() {
  // A start that fails (no room for the node table) returns its error
  // without reporting it: no error hook is installed yet.
  if (const int e = bdd_cpp_init(1000000, 10000); e < 0) my_error_handler(e);
}

Trans::Trans(const bdd& var_, bddPair* pair_, const bdd& rel_, const bdd& prerel_,
             const bdd& precond_)
    : var(var_), pair(pair_), precond(precond_), rel(rel_), prerel(prerel_) {}

bdd Trans::operator()(const bdd& S) const {
  if (overflowing != bddfalse && (S & overflowing) != bddfalse) {
    const bdd over = S & overflowing;
    for (const Overflow& o : overflows) {
      if ((over & o.past) != bddfalse) {
        std::cout << "Bound " << o.limit << " exceeded in place " << o.name << std::endl;
        std::exit(1);
      }
    }
  }
  return bdd_replace(bdd_appex(S, rel, bddop_and, var), pair);
}

bdd Trans::operator[](const bdd& S) const {
  return bdd_replace(bdd_appex(S, prerel, bddop_and, var), pair);
}

Kaltrop::Kaltrop(const net& R, int bound, bool initialised) {
  const int P = static_cast<int>(R.places.size());
  if (!initialised) StartPackage();
  bdd_error_hook(my_error_handler);
  transitions = R.transitions;
  Observable = R.Observable;
  NonObservable = R.NonObservable;
  transitionNames = R.transitionNames;
  InterfaceTrans = R.InterfaceTrans;
  FormulaTrans = R.FormulaTrans;
  nbPlaces = static_cast<unsigned>(P);

  // Each domain is declared by a call of its own, so that its variables
  // form a block. A call declaring several domains interleaves their bits,
  // which for domains of one bit is the same order, and every call costs
  // the package time in the number of variables declared so far: the
  // domains of one bit in a row (bound 1, capacity 1) go in one call.
  std::vector<int> oneBit;
  auto declareOneBit = [&] {
    if (!oneBit.empty()) fdd_extdomain(oneBit.data(), static_cast<int>(oneBit.size()));
    oneBit.clear();
  };
  for (int i = 0; i < P; ++i) {
    const long long cap = R.places[static_cast<size_t>(i)].capacity;
    long long d = (cap != 0 ? cap : static_cast<long long>(bound)) + 1;
    if (d > INT_MAX || d < 1) {
      declareOneBit();
      my_error_handler(BDD_RANGE);
    }
    int size = static_cast<int>(d);
    if (size <= 2) {
      oneBit.push_back(size);
      oneBit.push_back(size);
      continue;
    }
    declareOneBit();
    fdd_extdomain(&size, 1);
    fdd_extdomain(&size, 1);
  }
  declareOneBit();

  // Conjunctions over places are built from the last place up: each new
  // operand then lies above the variables of the BDD built so far, and the
  // conjunction costs the operand's size, not the whole BDD's.
  std::vector<int> bits(static_cast<size_t>(P));
  std::vector<bvec> cur(static_cast<size_t>(P)), next(static_cast<size_t>(P));
  currentvar = bddtrue;
  M0 = bddtrue;
  for (int i = P - 1; i >= 0; --i) {
    bits[static_cast<size_t>(i)] = fdd_varnum(2 * i);
    cur[static_cast<size_t>(i)] = bvec_varfdd(2 * i);
    next[static_cast<size_t>(i)] = bvec_varfdd(2 * i + 1);
    currentvar = fdd_ithset(2 * i) & currentvar;
    M0 = fdd_ithvar(2 * i, R.places[static_cast<size_t>(i)].marking) & M0;
  }

  vplaces = &R.places;
  fdd_strm_hook(printhandler);

  // One renaming, next domain to current domain for every place, serves all
  // transitions: an image holds the next domains of the places its
  // transition touches and no other, so renaming all of them renames just
  // those. A pair holds an entry for every variable of the package: one per
  // transition would take memory in #T x #variables.
  bddPair* pair = bdd_newpair();
  {
    std::vector<int> from, to;
    from.reserve(static_cast<size_t>(P));
    to.reserve(static_cast<size_t>(P));
    for (int i = 0; i < P; ++i) {
      from.push_back(2 * i + 1);
      to.push_back(2 * i);
    }
    fdd_setpairs(pair, from.data(), to.data(), P);
  }

  for (const Transition& t : R.transitions) {
    bdd var = bddtrue, rel = bddtrue, prerel = bddtrue, precond = bddtrue, nextset = bddtrue;

    // Amounts per touched place, first as upper bounds to size the width.
    struct Amount {
      std::vector<int> preW, postW;
      std::vector<int> preAuto, postAuto;  // weight places
      bool reset = false;
    };
    std::map<int, Amount> touched;
    for (const auto& [p, w] : t.Pre) touched[p].preW.push_back(w);
    for (const auto& [p, w] : t.Post) touched[p].postW.push_back(w);
    for (const auto& [p, q] : t.PreAuto) touched[p].preAuto.push_back(q);
    for (const auto& [p, q] : t.PostAuto) touched[p].postAuto.push_back(q);
    for (int p : t.Reset) touched[p].reset = true;

    auto width = [&](int p, const Amount& a) {
      const auto sp = static_cast<size_t>(p);
      unsigned long long pre = 0, post = 0;
      for (int w : a.preW) pre += static_cast<unsigned>(w);
      for (int w : a.postW) post += static_cast<unsigned>(w);
      for (int q : a.preAuto) pre += MaxOf(bits[static_cast<size_t>(q)]);
      for (int q : a.postAuto) post += MaxOf(bits[static_cast<size_t>(q)]);
      unsigned long long top = MaxOf(bits[sp]) + post;
      if (pre > top) top = pre;
      const auto cap = static_cast<unsigned long long>(R.places[sp].capacity);
      if (cap > top) top = cap;
      return BitsFor(top);
    };

    // Inhibitor thresholds by place, in file order within a place.
    std::map<int, std::vector<int>> inhibited;
    for (const auto& [p, w] : t.Inhibitor) inhibited[p].push_back(w);
    auto below = [&](int p) {
      bdd b = bddtrue;
      const auto it = inhibited.find(p);
      if (it == inhibited.end()) return b;
      const auto sp = static_cast<size_t>(p);
      for (int w : it->second) {
        const int W = BitsFor(std::max<unsigned long long>(MaxOf(bits[sp]), static_cast<unsigned>(w)));
        b = b & bvec_lth(bvec_coerce(W, cur[sp]), bvec_con(W, w));
      }
      return b;
    };

    // Enabling of the firing on every touched place, then the marking after.
    // The places are taken from the last up, each one's constraints made
    // apart and joined to the whole at once (see above): the relation costs
    // the sum of its places' parts, not their product.
    std::map<int, bvec> after;
    std::map<int, int> widths;
    std::map<int, bdd> enableAt;  // each place's own part of `enable`
    bdd enable = bddtrue;
    for (auto it = touched.rbegin(); it != touched.rend(); ++it) {
      const int p = it->first;
      const Amount& a = it->second;
      const auto sp = static_cast<size_t>(p);
      const int W = width(p, a);
      widths[p] = W;
      const bvec c = bvec_coerce(W, cur[sp]);
      const bvec n = bvec_coerce(W, next[sp]);
      bvec pre = bvec_con(W, 0), post = bvec_con(W, 0);
      for (int w : a.preW) pre = bvec_add(pre, bvec_con(W, w));
      for (int w : a.postW) post = bvec_add(post, bvec_con(W, w));
      for (int q : a.preAuto) pre = bvec_add(pre, bvec_coerce(W, cur[static_cast<size_t>(q)]));
      for (int q : a.postAuto) post = bvec_add(post, bvec_coerce(W, cur[static_cast<size_t>(q)]));
      // A reset empties the place once the other demand is taken.
      const bvec value = a.reset ? post : bvec_add(bvec_sub(c, pre), post);
      after[p] = value;

      var = fdd_ithset(2 * p) & var;
      nextset = fdd_ithset(2 * p + 1) & nextset;
      const bdd demand = bvec_gte(c, pre);
      bdd here = demand;
      const int cap = R.places[sp].capacity;
      if (cap != 0) here = here & bvec_lte(value, bvec_con(W, cap));
      here = here & below(p);
      enableAt[p] = here;
      enable = here & enable;
      rel = (here & bvec_equ(n, value)) & rel;
      precond = demand & precond;
      if (a.reset) {
        prerel = (bvec_equ(c, post) & bvec_gte(n, pre)) & prerel;
      } else {
        prerel = (bvec_gte(c, post) & bvec_equ(n, bvec_add(bvec_sub(c, post), pre))) & prerel;
      }
    }
    // Inhibited places the firing does not change, from the last up too.
    for (auto it = inhibited.rbegin(); it != inhibited.rend(); ++it) {
      if (touched.count(it->first) != 0) continue;
      const bdd b = below(it->first);
      rel = b & rel;
      enable = b & enable;
    }
    Trans tr(var, pair, rel, prerel, precond);
    tr.enabled = bdd_exist(rel, nextset);
    // A capped place on its own domain never passes it; one on a smaller
    // domain shared with another module can. The places that can are kept
    // with their own condition, and the markings where the firing passes
    // any of them are made once, joined from the last place up.
    bdd anyPast = bddfalse;
    for (auto it = after.rbegin(); it != after.rend(); ++it) {
      const int p = it->first;
      const auto sp = static_cast<size_t>(p);
      const int limit = fdd_domainsize(2 * p) - 1;
      const bdd past = bvec_gth(it->second, bvec_con(widths[p], limit));
      if ((enableAt[p] & past) == bddfalse) continue;
      tr.overflows.push_back({p, limit, R.places[sp].name, past});
      anyPast = past | anyPast;
    }
    std::reverse(tr.overflows.begin(), tr.overflows.end());
    if (!tr.overflows.empty()) {
      tr.overflowing = enable & anyPast;
      tr.enabled = tr.enabled | tr.overflowing;  // fires there, though no successor fits
    }
    relation.push_back(tr);
  }
}

}  // namespace kaltrop
