#include <gtest/gtest.h>

#include <string>

#include "TOOL_API/glistes_ordonnees.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace {

struct item {
  char name;
  int stamp;
  bool operator==(const item&) const = default;
};
int stamp_of(const item& i) { return i.stamp; }
bool int_less(const int& a, const int& b) { return a < b; }

struct items_tag {
  static constexpr const char* name = "TEST_ORDERED.ITEMS";
};
using O = glistes_ordonnees<item, int, stamp_of, int_less, items_tag>;

O::liste_o of(std::initializer_list<item> values) {
  O::liste_o l;
  for (const item& v : values) l = O::ajouter_ordonne(v, l);
  return l;
}

std::string names(const O::liste_o& l) {
  std::string r;
  for (auto* n = l.l.premier.get(); n; n = n->suivant.get()) r += n->obj.name;
  return r;
}

} // namespace

TEST(GlistesOrdonnees, OrderedInsertionAndTies) {
  EXPECT_EQ(names(of({{'c', 3}, {'a', 1}, {'b', 2}})), "abc");
  O::liste_o l = of({{'a', 1}, {'b', 2}, {'c', 3}});
  l = O::ajouter_ordonne({'d', 2}, l);  // before the first equal one
  EXPECT_EQ(names(l), "adbc");
  l = O::ajouter_ordonne({'e', 3}, l);  // equal to the last: after it
  EXPECT_EQ(names(l), "adbce");
  l = O::ajouter_ordonne({'f', 1}, l);
  EXPECT_EQ(names(l), "fadbce");
  l = O::ajouter_ordonne({'g', 9}, l);
  EXPECT_EQ(names(l), "fadbceg");
  EXPECT_EQ(O::position_el_courant(l), 1);
}

TEST(GlistesOrdonnees, MergeAndUnion) {
  const O::liste_o l1 = of({{'a', 1}, {'c', 3}});
  const O::liste_o l2 = of({{'b', 1}, {'d', 2}});
  EXPECT_EQ(names(O::merge_ordonne(l1, l2)), "badc");
  EXPECT_EQ(names(O::merge_ordonne(O::empty_olist, l2)), "bd");
  EXPECT_EQ(names(O::union_liste(of({{'a', 1}, {'x', 2}}), of({{'x', 2}, {'y', 5}}))), "axy");
  EXPECT_EQ(names(O::union_liste(of({{'a', 1}, {'a', 1}}), O::empty_olist)), "a");
  EXPECT_EQ(names(O::union_liste(O::empty_olist, O::empty_olist)), "");
}

TEST(GlistesOrdonnees, StampLookupsKeepTheCursor) {
  O::liste_o l = O::nieme_element(of({{'a', 1}, {'b', 2}, {'c', 2}}), 3);
  EXPECT_EQ(O::position_estampille(l, 2), 2);
  EXPECT_EQ(O::position_estampille(l, 7), 0);
  EXPECT_TRUE(O::existe_estampille(l, 1));
  EXPECT_EQ(O::contenu_estampille(l, 2), (item{'b', 2}));
  O::ptr_contenu_estampille(l, 1)->name = 'z';
  EXPECT_EQ(names(l), "zbc");
  EXPECT_EQ(O::position_el_courant(l), 3);
  EXPECT_THROW(O::contenu_estampille(l, 7), O::stamp_not_found);
  EXPECT_THROW(O::ptr_contenu_estampille(l, 7), O::stamp_not_found);
  EXPECT_EQ(O::estampille_nieme_element(l, 1), 1);
  EXPECT_EQ(O::estampille_nieme_element(l, 9), 2);
  EXPECT_EQ(O::estampille_premier_element(l), 1);
  EXPECT_EQ(O::estampille_dernier_element(l), 2);
}

TEST(GlistesOrdonnees, EmptyListFailures) {
  EXPECT_THROW(O::estampille_premier_element(O::empty_olist), O::inner::illegal_use_of_liste_error);
  EXPECT_THROW(O::estampille_dernier_element(O::empty_olist), range_failure);
  EXPECT_THROW(O::contenu(O::empty_olist), O::inner::illegal_use_of_liste_error);
  EXPECT_EQ(O::stamp_not_found().name(), "TEST_ORDERED.ITEMS.STAMP_NOT_FOUND");
  O::liste_o cut = of({{'a', 1}});
  EXPECT_THROW(O::coupe_elements(of({{'a', 1}}), 1, 1, cut), O::fonction_non_implementee_error);
  EXPECT_EQ(cut, O::empty_olist);
}

TEST(GlistesOrdonnees, RemovalByStamp) {
  const O::liste_o base = of({{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}});
  // Cursor on the last element, stamp of the second: walks back to it.
  O::liste_o l = O::supprimer_estampille(O::dernier_element(base), 2);
  EXPECT_EQ(names(l), "acd");
  EXPECT_EQ(O::position_el_courant(l), 1);

  // Without a cursor the walk starts at the head.
  O::liste_o m = O::suivant(O::dernier_element(of({{'a', 1}, {'b', 2}, {'c', 3}})));
  m = O::supprimer_estampille(m, 3);
  EXPECT_EQ(names(m), "ab");

  // Absent, walking forward: cursor past the tail; backward: before the head.
  O::liste_o fwd = O::supprimer_estampille(O::premier_element(of({{'a', 1}, {'c', 3}})), 2);
  EXPECT_EQ(names(fwd), "ac");
  EXPECT_EQ(fwd.l.pos_el_courant, 3);
  O::liste_o back = O::supprimer_estampille(O::dernier_element(of({{'a', 1}, {'c', 3}})), 2);
  EXPECT_EQ(back.l.pos_el_courant, 0);

  // Repeated stamps: the first met from the cursor in the walk's direction.
  O::liste_o rep = of({{'a', 1}, {'b', 2}, {'c', 2}, {'d', 3}});
  rep = O::supprimer_estampille(O::dernier_element(rep), 2);
  EXPECT_EQ(names(rep), "abd");

  EXPECT_EQ(O::supprimer_estampille(O::empty_olist, 1), O::empty_olist);
}

namespace {
struct words_tag {
  static constexpr const char* name = "TEST_ORDERED.WORDS";
};
vt_strings::vstring word_stamp(const vt_strings::vstring& v) { return v; }
bool word_less(const vt_strings::vstring& a, const vt_strings::vstring& b) { return a < b; }
using W = glistes_ordonnees<vt_strings::vstring, vt_strings::vstring, word_stamp, word_less, words_tag>;
} // namespace

TEST(GlistesOrdonnees, BoundedStringKeysUseLexicalOrder) {
  using vt_strings::to_vstring;
  W::liste_o l;
  for (const char* w : {"b", "ab", "", "a", "B"}) l = W::ajouter_ordonne(to_vstring(w), l);
  std::string order;
  for (auto* n = l.l.premier.get(); n; n = n->suivant.get()) {
    order += '[';
    order += to_string(n->obj);
    order += ']';
  }
  EXPECT_EQ(order, "[][B][a][ab][b]");
}

TEST(GlistesOrdonnees, RemovalByStampWithoutCursorWalksTowardTheTail) {
  // Cursor past the tail (position 4) or before the head (position 0): the
  // walk starts at the head and goes toward the tail, whatever the head's
  // stamp, so an absent stamp leaves the cursor past the tail.
  struct row {
    int stamp;
    const char* left;
    std::int32_t cursor;
  };
  const row rows[] = {
      {0, "abc", 4},  // below every stamp
      {5, "abc", 4},  // above every stamp
      {1, "bc", 1},   // the head
      {3, "ab", 1},   // the tail
  };
  for (const bool past_tail : {true, false}) {
    for (const row& r : rows) {
      SCOPED_TRACE(r.stamp);
      // A fresh list each time: a removal changes the nodes copies share.
      const O::liste_o base = of({{'a', 1}, {'b', 2}, {'c', 3}});
      const O::liste_o start = past_tail ? O::suivant(O::dernier_element(base))
                                         : O::prec(O::premier_element(base));
      const O::liste_o l = O::supprimer_estampille(start, r.stamp);
      EXPECT_EQ(names(l), r.left);
      EXPECT_EQ(l.l.pos_el_courant, r.cursor);
    }
  }
}
