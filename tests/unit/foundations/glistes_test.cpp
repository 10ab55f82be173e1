#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "PLATE_FORME/vexa/glst_vexa_args.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/glst_integer.hpp"

namespace {

using L = glst_integer::internal_glst_integer;
using C = L::cache_generique;
using S = glst_chaine_variables::internal_glst_chv;

L::liste of(std::initializer_list<int> values) {
  L::liste l;
  for (int v : values) l = L::ajouter_queue(v, l);
  return l;
}

std::vector<int> items(const L::liste& l) {
  std::vector<int> r;
  for (auto* n = l.premier.get(); n; n = n->suivant.get()) r.push_back(n->obj);
  return r;
}

// Every significant cache slot as (key, element at that node).
std::vector<std::pair<int, int>> cached(const L::liste& l) {
  std::vector<std::pair<int, int>> r;
  if (!l.cache_acces_pos) return r;
  for (int i = 1; i <= l.cache_acces_pos->t; ++i)
    if (C::est_valide(l.cache_acces_pos, i))
      r.emplace_back(C::recup_clef(l.cache_acces_pos, i), C::recup_el(l.cache_acces_pos, i)->obj);
  return r;
}

using V = std::vector<int>;
using P = std::vector<std::pair<int, int>>;

} // namespace

TEST(Glistes, AppendsLeaveTheCursorOnTheFirst) {
  L::liste l = of({1, 2, 3});
  EXPECT_EQ(L::taille_liste(l), 3);
  EXPECT_EQ(L::position_el_courant(l), 1);
  EXPECT_EQ(L::contenu(l), 1);
  EXPECT_TRUE(l.cache_acces_pos);
}

TEST(Glistes, CursorPastTheEnds) {
  L::liste l = L::dernier_element(of({1, 2, 3}));
  l = L::suivant(l);
  EXPECT_TRUE(L::el_courant_est_vide(l));
  EXPECT_EQ(l.pos_el_courant, 4);
  EXPECT_EQ(L::position_el_courant(l), 0);
  EXPECT_THROW(L::suivant(l), L::illegal_use_of_liste_error);
  EXPECT_THROW(L::contenu(l), L::illegal_use_of_liste_error);
  EXPECT_THROW(L::existe_successeur(l), range_failure);

  l = L::prec(L::premier_element(l));
  EXPECT_EQ(l.pos_el_courant, 0);
  EXPECT_THROW(L::prec(l), L::illegal_use_of_liste_error);

  const L::liste empty;
  EXPECT_THROW(L::contenu(empty), L::illegal_use_of_liste_error);
  EXPECT_THROW(L::ptr_contenu(empty), L::illegal_use_of_liste_error);
  EXPECT_THROW(L::existe_predecesseur(empty), L::illegal_use_of_liste_error);
  EXPECT_THROW(L::suivant(empty), L::illegal_use_of_liste_error);

  L::liste m = L::nieme_element(of({1, 2, 3}), 2);
  EXPECT_TRUE(L::existe_predecesseur(m));
  EXPECT_TRUE(L::existe_successeur(m));
  *L::ptr_contenu(m) = 20;
  EXPECT_EQ(items(m), (V{1, 20, 3}));
}

TEST(Glistes, InstancesOwnTheirFailures) {
  EXPECT_EQ(L::illegal_use_of_liste_error().name(),
            "GLST_INTEGER.INTERNAL_GLST_INTEGER.ILLEGAL_USE_OF_LISTE_ERROR");
  EXPECT_EQ(S::illegal_use_of_liste_error().name(),
            "GLST_CHAINE_VARIABLES.INTERNAL_GLST_CHV.ILLEGAL_USE_OF_LISTE_ERROR");
  bool other_caught = false;
  try {
    try {
      S::contenu(glst_chaine_variables::empty_liste_chaine_variable);
    } catch (const L::illegal_use_of_liste_error&) {
      other_caught = true;
    }
  } catch (const S::illegal_use_of_liste_error&) {
  }
  EXPECT_FALSE(other_caught);
  L::liste cut;
  EXPECT_THROW(L::coupe_elements(of({1}), 1, 1, cut), L::fonction_non_implementee_error);
}

TEST(Glistes, NiemeElement) {
  const L::liste four = of({10, 20, 30, 40});
  EXPECT_EQ(L::contenu(L::nieme_element(four, 10)), 40);
  EXPECT_EQ(L::nieme_element(four, 10).pos_el_courant, 4);
  const L::liste none = L::nieme_element(L::liste{}, 3);
  EXPECT_TRUE(L::el_courant_est_vide(none));
  EXPECT_EQ(none.pos_el_courant, 0);
  EXPECT_THROW(L::nieme_element(four, 0), range_failure);

  // Every position from every starting cursor reaches the right node.
  L::liste ten = of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  for (int from = 1; from <= 10; ++from)
    for (int to = 1; to <= 10; ++to) {
      const L::liste r = L::nieme_element(L::nieme_element(ten, from), to);
      EXPECT_EQ(L::contenu(r), to);
      EXPECT_EQ(r.pos_el_courant, to);
    }
}

TEST(Glistes, CacheRecordsTheNodeTheCursorLeaves) {
  L::liste l = of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  C::invalide_cache(l.cache_acces_pos);
  l = L::nieme_element(l, 5);
  EXPECT_EQ(cached(l), P{});  // nieme_element records nothing itself
  l = L::premier_element(l);
  EXPECT_EQ(cached(l), (P{{5, 5}}));
  l = L::nieme_element(l, 6);  // successor of the cached key 5
  EXPECT_EQ(L::contenu(l), 6);

  // The node the cursor leaves is recorded, position 1 included when
  // dernier_element leaves it.
  l = L::dernier_element(l);
  l = L::premier_element(l);
  EXPECT_EQ(cached(l), (P{{5, 5}, {6, 6}, {10, 10}}));
  l = L::dernier_element(l);  // all slots taken: slot 1 is overwritten
  EXPECT_EQ(cached(l), (P{{1, 1}, {6, 6}, {10, 10}}));
  EXPECT_EQ(l.cache_acces_pos->prochain_evince, 2);
  l = L::premier_element(L::nieme_element(l, 3));
  EXPECT_EQ(cached(l), (P{{1, 1}, {3, 3}, {10, 10}}));
  // Invalidation keeps the eviction turn.
  C::invalide_cache(l.cache_acces_pos);
  EXPECT_EQ(l.cache_acces_pos->prochain_evince, 3);

  // Appends keep the slots; a head insertion invalidates them.
  l = L::premier_element(L::nieme_element(l, 4));
  l = L::ajouter_queue(11, L::nieme_element(l, 7));
  EXPECT_EQ(cached(l), (P{{4, 4}, {7, 7}}));
  l = L::ajouter_tete(0, l);
  EXPECT_EQ(cached(l), P{});
}

TEST(Glistes, CacheCreatedByInsertionsOnly) {
  const L::liste empty;
  EXPECT_FALSE(L::premier_element(empty).cache_acces_pos);
  EXPECT_FALSE(L::nieme_element(empty, 2).cache_acces_pos);
  L::liste one = of({1});
  one = L::supprimer_tete(one);
  EXPECT_EQ(one, L::liste{});
  one = L::ajouter_queue(2, one);
  EXPECT_TRUE(one.cache_acces_pos);
}

TEST(Glistes, CacheOperations) {
  auto c = C::creer_cache(2);
  EXPECT_THROW(C::creer_cache(0), range_failure);
  EXPECT_THROW(C::creer_cache(4), range_failure);
  L::liste l = of({1, 2, 3});
  C::ajoute_el(c, l.premier, 7);
  C::ajoute_el(c, l.dernier, 7);  // same key: no change
  EXPECT_EQ(C::recup_el(c, 1), l.premier);
  C::ajoute_el(c, l.dernier, 9);
  EXPECT_EQ(C::est_dans_cache(c, 1, 9), 2);
  EXPECT_EQ(C::est_dans_cache(c, 8), C::pas_dans_cache);
  const auto found = C::recherche_el(c, 5, 6, 7);
  EXPECT_TRUE(found.trouve);
  EXPECT_EQ(found.numero_trouve, 3);
  C::invalide_el_by_key(c, 7);
  EXPECT_FALSE(C::est_valide(c, 1));
  EXPECT_THROW(C::est_valide(c, 3), range_failure);
  EXPECT_FALSE(C::is_cache_valide(C::detruire_cache(c)));
}

TEST(Glistes, Insertions) {
  L::liste l = L::ajouter_position(1, L::liste{}, 1);
  EXPECT_EQ(items(l), V{1});
  l = of({1, 2, 3, 4});
  l = L::ajouter_position(9, l, 4);  // before the old last one
  EXPECT_EQ(items(l), (V{1, 2, 3, 9, 4}));
  EXPECT_EQ(cached(l), (P{{3, 3}}));
  EXPECT_EQ(l.pos_el_courant, 1);
  l = L::ajouter_position(8, l, 10);  // past the end: appended
  EXPECT_EQ(items(l), (V{1, 2, 3, 9, 4, 8}));
  l = L::ajouter_position(7, l, 2);
  EXPECT_EQ(items(l), (V{1, 7, 2, 3, 9, 4, 8}));
  EXPECT_EQ(cached(l), P{});  // node 1 is never recorded
  EXPECT_THROW(L::ajouter_position(0, l, 0), range_failure);
  l = L::ajouter_tete(6, L::nieme_element(l, 3));
  EXPECT_EQ(L::contenu(l), 6);
  EXPECT_EQ(l.pos_el_courant, 1);
  EXPECT_EQ(L::contenu(L::dernier_element(L::prec(L::dernier_element(l)))), 8);
}

TEST(Glistes, Removals) {
  struct Case { int position; V expected; };
  const Case cases[] = {{1, {2, 3, 4}}, {2, {1, 3, 4}}, {4, {1, 2, 3}}, {7, {1, 2, 3}}};
  for (const auto& c : cases) {
    L::liste l = L::supprimer_position(L::nieme_element(of({1, 2, 3, 4}), 3), c.position);
    EXPECT_EQ(items(l), c.expected) << c.position;
    EXPECT_EQ(L::contenu(l), c.expected.front());
    EXPECT_EQ(cached(l), P{});
    // Back links still right after the unlink.
    EXPECT_EQ(L::contenu(L::prec(L::dernier_element(l))), c.expected[1]);
  }
  EXPECT_EQ(items(L::supprimer_tete(of({1, 2}))), V{2});
  EXPECT_EQ(items(L::supprimer_queue(of({1, 2}))), V{1});
  EXPECT_EQ(L::supprimer_position(L::liste{}, 3), L::liste{});
  EXPECT_EQ(L::supprimer_queue(L::liste{}), L::liste{});
  const L::liste last = L::supprimer_queue(of({5}));
  EXPECT_EQ(last, L::liste{});
  EXPECT_FALSE(last.cache_acces_pos);
}

TEST(Glistes, PositionPrefersTheCursorThenTheCache) {
  L::liste l = L::dernier_element(of({1, 2, 1}));
  EXPECT_EQ(L::position(l, 1), 3);
  l = L::supprimer_el(l, 1);
  EXPECT_EQ(items(l), (V{1, 2}));

  L::liste m = L::dernier_element(of({1, 2, 1}));
  C::invalide_cache(m.cache_acces_pos);
  m = L::suivant(L::premier_element(m));
  EXPECT_EQ(cached(m), (P{{3, 1}}));
  EXPECT_EQ(L::position(m, 1), 3);  // cached before the walk from the head
  EXPECT_EQ(L::position(m, 7), 0);
  EXPECT_EQ(L::supprimer_el(m, 7), m);
  EXPECT_EQ(L::position(L::liste{}, 1), 0);
  EXPECT_TRUE(L::existe(m, 2));
}

TEST(Glistes, NewListsFromOthers) {
  EXPECT_EQ(items(L::union_liste(of({1, 1, 2}), of({2, 3}))), (V{1, 2, 3}));
  EXPECT_EQ(items(L::inter_liste(of({1, 2, 1}), of({1}))), (V{1, 1}));
  EXPECT_EQ(items(L::difference_liste(of({1, 2}), L::liste{})), (V{1, 2}));
  EXPECT_EQ(items(L::difference_liste(of({1, 2, 1, 3}), of({1}))), (V{2, 3}));
  EXPECT_EQ(items(L::merge(of({1, 2}), of({2, 1}))), (V{1, 2, 2, 1}));
  EXPECT_EQ(items(L::merge(L::liste{}, of({4}))), V{4});

  const L::liste src = of({1, 2, 3});
  const L::liste copy = L::copie_liste(src);
  EXPECT_TRUE(L::test_egalite(src, copy));
  EXPECT_FALSE(src == copy);  // header equality: different nodes
  *L::ptr_contenu(copy) = 9;
  EXPECT_EQ(items(src), (V{1, 2, 3}));
  EXPECT_TRUE(L::test_egalite(L::liste{}, L::liste{}));
  EXPECT_FALSE(L::test_egalite(src, of({1, 2})));
  EXPECT_FALSE(L::test_egalite(src, of({1, 2, 4})));

  EXPECT_EQ(items(L::copie_elements(of({1, 2, 3, 4}), 2, 2)), (V{2, 3}));
  EXPECT_EQ(items(L::copie_elements(of({1, 2, 3, 4}), 3, 9)), (V{3, 4}));
  EXPECT_EQ(items(L::copie_elements(of({1, 2, 3, 4}), 9, 3)), (V{4}));
  EXPECT_EQ(items(L::copie_elements(of({1, 2}), 1, 0)), V{});
  EXPECT_EQ(items(L::copie_elements(L::liste{}, 1, 3)), V{});
}

TEST(Glistes, SharedHeadersAndErase) {
  L::liste a = of({1, 2});
  L::liste b = a;  // shares the nodes
  *L::ptr_contenu(b) = 5;
  EXPECT_EQ(L::contenu(a), 5);
  EXPECT_EQ(a, b);
  L::erase_lst(a);
  EXPECT_EQ(a, L::liste{});
  EXPECT_EQ(items(b), (V{5, 2}));  // still reachable from the other header
}

TEST(Glistes, LongChainsAppendAndReleaseWithoutRecursion) {
  L::liste l;
  for (int i = 0; i < 1000000; ++i) l = L::ajouter_queue(i, l);
  EXPECT_EQ(L::taille_liste(l), 1000000);
  int count = 0;
  for (L::liste w = L::premier_element(l); !L::el_courant_est_vide(w); w = L::suivant(w)) ++count;
  EXPECT_EQ(count, 1000000);
  L::erase_lst(l);
}

TEST(Glistes, BoundedStringElements) {
  using vt_strings::to_vstring;
  S::liste l;
  l = S::ajouter_queue(to_vstring("a"), l);
  l = S::ajouter_queue(to_vstring("b"), l);
  EXPECT_EQ(S::position(l, to_vstring("b")), 2);
  EXPECT_EQ(S::contenu(S::suivant(l)), to_vstring("b"));
}

namespace {

struct lazy_tag {
  static constexpr const char* name = "TEST.LAZY";
  static constexpr bool lazy_position_cache = true;
};
using Z = glistes<int, lazy_tag>;

template <class G>
std::vector<std::pair<int, int>> cached_in(const typename G::liste& l) {
  std::vector<std::pair<int, int>> r;
  using K = typename G::cache_generique;
  for (int i = 1; i <= l.cache_acces_pos->t; ++i)
    if (K::est_valide(l.cache_acces_pos, i))
      r.emplace_back(K::recup_clef(l.cache_acces_pos, i), K::recup_el(l.cache_acces_pos, i)->obj);
  return r;
}

template <class G>
std::vector<int> all(const typename G::liste& l) {
  std::vector<int> r;
  for (auto* n = l.premier.get(); n; n = n->suivant.get()) r.push_back(n->obj);
  return r;
}

// Applies operation op with values a, b to a list of instance G; what the
// caller can see afterwards, a thrown failure as -1.
template <class G>
std::vector<int> step(typename G::liste& l, int op, int a, int b) {
  std::vector<int> seen;
  try {
    switch (op) {
    case 0: l = G::ajouter_queue(a, l); break;
    case 1: l = G::ajouter_tete(a, l); break;
    case 2: l = G::ajouter_position(a, l, b); break;
    case 3: l = G::supprimer_position(l, b); break;
    case 4: l = G::supprimer_el(l, a); break;
    case 5: l = G::premier_element(l); break;
    case 6: l = G::dernier_element(l); break;
    case 7: l = G::suivant(l); break;
    case 8: l = G::prec(l); break;
    default: l = G::nieme_element(l, b); break;
    }
  } catch (const vantor_failure&) {
    seen.push_back(-1);
  }
  seen.push_back(G::position_el_courant(l));
  seen.push_back(l.pos_el_courant);
  for (int v = 0; v < 4; ++v) seen.push_back(G::position(l, v));
  for (int v : all<G>(l)) seen.push_back(v);
  return seen;
}

} // namespace

// A lazily created cache records the same nodes as one made at the first
// insertion: every cursor position and every position() answer (repeated
// values, so the cached slots decide) agree over random operations.
TEST(Glistes, LazyCacheListsBehaveAsEagerOnes) {
  std::mt19937 rng(98);
  for (int run = 0; run < 200; ++run) {
    L::liste eager;
    Z::liste lazy;
    for (int k = 0; k < 60; ++k) {
      const int op = static_cast<int>(rng() % 10);
      const int a = static_cast<int>(rng() % 4);
      const int b = 1 + static_cast<int>(rng() % 8);
      ASSERT_EQ(step<L>(eager, op, a, b), step<Z>(lazy, op, a, b)) << "run " << run << " step " << k;
    }
  }
}

TEST(Glistes, LazyCacheAppendsHoldNoCache) {
  Z::liste l;
  for (int v : {1, 2, 3}) l = Z::ajouter_queue(v, l);
  EXPECT_FALSE(l.cache_acces_pos);
  l = Z::nieme_element(l, 2);
  EXPECT_FALSE(l.cache_acces_pos);  // nieme_element records nothing itself
  l = Z::premier_element(l);  // records the node it leaves
  ASSERT_TRUE(l.cache_acces_pos);
  EXPECT_EQ(cached_in<Z>(l), (P{{2, 2}}));
  EXPECT_EQ(Z::contenu(Z::nieme_element(l, 3)), 3);
}

// Node lifetimes: a node held by a cursor alone outlives its list and sees
// its released predecessor as none; a chain reached from such a node still
// walks; a back link to a live predecessor still reads it. The same for an
// instance whose nodes come from the cell pools.
template <class List, class Make>
void lifetimes(Make make) {
  typename List::liste l;
  for (int i = 1; i <= 4; ++i) l = List::ajouter_queue(make(i), l);
  typename List::node_ref third = List::nieme_element(l, 3).courant;
  typename List::node_ref second = List::nieme_element(l, 2).courant;
  l = List::supprimer_tete(l);  // the first node goes: nothing else holds it
  EXPECT_EQ(second->precedent.lock(), nullptr);
  EXPECT_EQ(third->precedent.lock(), second);
  List::erase_lst(l);
  second.reset();  // now only third, and what it holds, is left
  EXPECT_EQ(third->precedent.lock(), nullptr);
  EXPECT_TRUE(third->obj == make(3));
  ASSERT_NE(third->suivant, nullptr);
  EXPECT_TRUE(third->suivant->obj == make(4));
  EXPECT_EQ(third->suivant->precedent.lock(), third);
  EXPECT_EQ(third.use_count(), 1);  // a back link does not hold
}

TEST(Glistes, NodesLiveAsLongAsSomethingReachesThem) {
  lifetimes<L>([](int i) { return i; });
  lifetimes<glst_vexa_args::internal_glst_vexa_arg>(
      [](int i) { return glst_vexa_args::vexa_arg::text(std::string(static_cast<std::size_t>(i) * 10, 'a')); });
}

namespace {

// An element aligned beyond what the general allocator gives by default.
struct alignas(64) wide_element {
  int v = 0;
  bool operator==(const wide_element&) const = default;
};
struct wide_tag {
  static constexpr const char* name = "TEST.WIDE";
};
struct wide_pooled_tag {
  static constexpr const char* name = "TEST.WIDE_POOLED";
  static constexpr bool pooled_cells = true;
};

template <class G>
bool every_cell_aligned(int n) {
  typename G::liste l;
  for (int i = 0; i < n; ++i) l = G::ajouter_queue(wide_element{i}, l);
  bool ok = G::taille_liste(l) == n;
  int i = 0;
  for (auto* c = l.premier.get(); c; c = c->suivant.get(), ++i)
    ok = ok && reinterpret_cast<std::uintptr_t>(&c->obj) % alignof(wide_element) == 0 && c->obj.v == i;
  G::erase_lst(l);
  return ok;
}

} // namespace

// Cells hold their element at its own alignment, whether they come from the
// general allocator or from the cell pools.
TEST(Glistes, CellsKeepTheElementsAlignment) {
  EXPECT_TRUE((every_cell_aligned<glistes<wide_element, wide_tag>>(50)));
  EXPECT_TRUE((every_cell_aligned<glistes<wide_element, wide_pooled_tag>>(5000)));
}

namespace {

// An element that counts the live copies of itself and holds a text long
// enough to live on the heap, so that a cell released twice, or never,
// shows in the count (and to the sanitizers and valgrind).
struct tracked {
  static inline long live = 0;
  int v = 0;
  std::string text;
  explicit tracked(int value) : v(value), text(std::string(40 + value % 7, static_cast<char>('a' + value % 26))) {
    ++live;
  }
  tracked(const tracked& o) : v(o.v), text(o.text) { ++live; }
  tracked& operator=(const tracked&) = default;
  ~tracked() { --live; }
  bool operator==(const tracked& o) const { return v == o.v && text == o.text; }
};
struct tracked_pooled_tag {
  static constexpr const char* name = "TEST.TRACKED_POOLED";
  static constexpr bool pooled_cells = true;
};
struct tracked_lazy_pooled_tag {
  static constexpr const char* name = "TEST.TRACKED_LAZY_POOLED";
  static constexpr bool pooled_cells = true;
  static constexpr bool lazy_position_cache = true;
};
struct tracked_tag {
  static constexpr const char* name = "TEST.TRACKED";
};

template <class G>
std::vector<int> values(const typename G::liste& l) {
  std::vector<int> r;
  for (auto* n = l.premier.get(); n; n = n->suivant.get()) r.push_back(n->obj.v);
  return r;
}

// Random operations on four lists against vectors, while old headers of
// them (which share and keep their cells), cursor nodes and cache slots
// outlive the changes: every list reads as its vector after each step,
// every element reached from what is held still reads whole, and once all
// is let go no element is left alive or destroyed twice.
template <class G>
void churn(unsigned seed) {
  std::mt19937 rng(seed);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  {
    std::array<typename G::liste, 4> lists;
    std::array<std::vector<int>, 4> model;
    std::vector<typename G::liste> old_headers;
    std::vector<typename G::node_ref> held;
    int next_value = 0;
    for (int step = 0; step < 20000; ++step) {
      const int k = pick(4);
      typename G::liste& l = lists[static_cast<std::size_t>(k)];
      std::vector<int>& m = model[static_cast<std::size_t>(k)];
      const int size = static_cast<int>(m.size());
      const int p = 1 + pick(size + 2);
      switch (pick(16)) {
      case 0:
      case 1: l = G::ajouter_queue(tracked(next_value), l); m.push_back(next_value++); break;
      case 2: l = G::ajouter_tete(tracked(next_value), l); m.insert(m.begin(), next_value++); break;
      case 3:
        l = G::ajouter_position(tracked(next_value), l, p);
        m.insert(m.begin() + std::min(p - 1, size), next_value++);
        break;
      case 4:
        l = G::supprimer_position(l, p);
        if (size > 0) m.erase(m.begin() + std::min(p, size) - 1);
        break;
      case 5:
        l = G::supprimer_tete(l);
        if (size > 0) m.erase(m.begin());
        break;
      case 6:
        l = G::supprimer_queue(l);
        if (size > 0) m.pop_back();
        break;
      case 7:
        if (size > 0) {
          // Copies repeat values: the node removed is the one position()
          // finds.
          const int at = G::position(l, tracked(m[static_cast<std::size_t>(pick(size))]));
          ASSERT_GT(at, 0) << seed << " " << step;
          l = G::supprimer_el(l, tracked(m[static_cast<std::size_t>(at - 1)]));
          m.erase(m.begin() + at - 1);
        }
        break;
      case 8: l = pick(2) ? G::premier_element(l) : G::dernier_element(l); break;
      case 9:
        if (size > 0) {
          l = G::nieme_element(l, p);
          ASSERT_EQ(G::contenu(l).v, m[static_cast<std::size_t>(std::min(p, size) - 1)]) << seed << " " << step;
          if (!G::el_courant_est_vide(l = pick(2) ? G::suivant(l) : G::prec(l)))
            held.push_back(l.courant);
          if (held.size() > 32) held.erase(held.begin());
        }
        break;
      case 10: {
        const int from = pick(4);
        l = G::copie_liste(lists[static_cast<std::size_t>(from)]);
        m = model[static_cast<std::size_t>(from)];
        break;
      }
      case 11: {
        const int other = pick(4);
        const std::vector<int> tail = model[static_cast<std::size_t>(other)];
        if (m.size() + tail.size() > 300) break;
        l = G::merge(l, lists[static_cast<std::size_t>(other)]);
        m.insert(m.end(), tail.begin(), tail.end());
        break;
      }
      case 12:
        old_headers.push_back(l);
        if (old_headers.size() > 16) old_headers.erase(old_headers.begin());
        break;
      case 13:
        if (!old_headers.empty()) old_headers.erase(old_headers.begin() + pick(static_cast<int>(old_headers.size())));
        if (!held.empty()) held.erase(held.begin() + pick(static_cast<int>(held.size())));
        break;
      case 14:
        if (pick(8) == 0) {
          G::erase_lst(l);
          m.clear();
        }
        break;
      default:
        if (size > 0) {
          ASSERT_GT(G::position(l, tracked(m.back())), 0) << seed << " " << step;
        }
        break;
      }
      ASSERT_EQ(G::taille_liste(l), static_cast<int>(m.size())) << seed << " " << step;
      ASSERT_EQ(values<G>(l), m) << seed << " " << step;
      if (step % 97 == 0) {
        // What old headers and held nodes reach is alive and whole (their
        // cells may have been relinked by the lists' later changes).
        for (const auto& h : old_headers)
          for (auto* n = h.premier.get(); n; n = n->suivant.get())
            ASSERT_EQ(n->obj, tracked(n->obj.v)) << seed << " " << step;
        for (const auto& n : held) ASSERT_EQ(n->obj, tracked(n->obj.v)) << seed << " " << step;
      }
    }
    for (auto& l : lists) G::erase_lst(l);
  }
  EXPECT_EQ(tracked::live, 0) << seed;
}

} // namespace

TEST(Glistes, RandomChurnReleasesEveryCellOnce) {
  for (unsigned seed : {1u, 2u, 3u}) {
    churn<glistes<tracked, tracked_pooled_tag>>(seed);
    churn<glistes<tracked, tracked_lazy_pooled_tag>>(seed);
    churn<glistes<tracked, tracked_tag>>(seed);
  }
}
