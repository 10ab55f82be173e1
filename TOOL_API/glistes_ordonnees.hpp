// Ordered keyed list: a generic list kept sorted by a stamp that
// get_stamp takes from each element, in the order less_than gives.
// Elements enter only through ajouter_ordonne; every other list operation
// is the inner list's, with the inner list's failures.
#pragma once

#include <cstdint>
#include <string>

#include "TOOL_API/glistes.hpp"

template <class objet, class estampille, estampille (*get_stamp)(const objet&),
          bool (*less_than)(const estampille&, const estampille&), class Tag>
class glistes_ordonnees {
  struct inner_tag {
    static inline const std::string name = std::string(Tag::name) + ".L";
  };

public:
  using inner = glistes<objet, inner_tag>;
  using pt_objet = typename inner::pt_objet;

  struct liste_o {
    typename inner::liste l;
    bool operator==(const liste_o&) const = default;
  };
  static inline const liste_o empty_olist{};

  struct stamp_not_found : vantor_failure {
    explicit stamp_not_found(std::string information = {})
        : vantor_failure(std::string(Tag::name) + ".STAMP_NOT_FOUND", std::move(information)) {}
  };
  struct fonction_non_implementee_error : vantor_failure {
    explicit fonction_non_implementee_error(std::string information = {})
        : vantor_failure(std::string(Tag::name) + ".FONCTION_NON_IMPLEMENTEE_ERROR",
                         std::move(information)) {}
  };
  // Declared only: no operation raises it.
  struct illegal_use_of_liste_error : vantor_failure {
    explicit illegal_use_of_liste_error(std::string information = {})
        : vantor_failure(std::string(Tag::name) + ".ILLEGAL_USE_OF_LISTE_ERROR",
                         std::move(information)) {}
  };

  // x inserted after the last element when its stamp is not less than the
  // last one's, else before the first element whose stamp is not less than
  // its own; cursor on the first element.
  static liste_o ajouter_ordonne(const objet& x, liste_o lo) {
    auto& l = lo.l;
    const estampille s = get_stamp(x);
    if (l.taille == 0 || !less_than(s, get_stamp(l.dernier->obj))) {
      l = inner::ajouter_queue(x, std::move(l));
    } else if (less_than(s, get_stamp(l.premier->obj))) {
      l = inner::ajouter_tete(x, std::move(l));
    } else {
      std::int32_t p = 1;
      for (auto* n = l.premier.get(); n && less_than(get_stamp(n->obj), get_stamp(x));
           n = n->suivant.get())
        ++p;
      l = inner::ajouter_position(x, std::move(l), p);
    }
    return lo;
  }

  // All elements of both in stamp order, repeats kept; on equal stamps
  // list 2's element comes first.
  static liste_o merge_ordonne(const liste_o& l1, const liste_o& l2) {
    return ordered_walk(l1, l2, false);
  }
  // The same walk, each element (by element equality) kept once.
  static liste_o union_liste(const liste_o& l1, const liste_o& l2) {
    return ordered_walk(l1, l2, true);
  }

  // Position of the first element from the head with stamp e, 0 when none.
  // Lookups by stamp never move the caller's cursor.
  static std::int32_t position_estampille(const liste_o& lo, const estampille& e) {
    std::int32_t p = 1;
    for (auto* n = lo.l.premier.get(); n; n = n->suivant.get(), ++p)
      if (get_stamp(n->obj) == e) return p;
    return 0;
  }
  static bool existe_estampille(const liste_o& lo, const estampille& e) {
    return position_estampille(lo, e) != 0;
  }
  static objet contenu_estampille(const liste_o& lo, const estampille& e) {
    return inner::contenu(at_stamp(lo, e, "CONTENU_ESTAMPILLE"));
  }
  static pt_objet ptr_contenu_estampille(const liste_o& lo, const estampille& e) {
    return inner::ptr_contenu(at_stamp(lo, e, "PTR_CONTENU_ESTAMPILLE"));
  }

  static estampille estampille_nieme_element(const liste_o& lo, std::int32_t n) {
    return get_stamp(inner::contenu(inner::nieme_element(lo.l, n)));
  }
  static estampille estampille_premier_element(const liste_o& lo) {
    return estampille_nieme_element(lo, 1);
  }
  // Empty list: range_failure.
  static estampille estampille_dernier_element(const liste_o& lo) {
    return estampille_nieme_element(lo, lo.l.taille);
  }

  // Removes the first element with stamp e met from the cursor (from the
  // head without one), walking toward the tail when the current stamp is
  // less than e, else toward the head. Absent: nothing removed, the cursor
  // left where the walk ended.
  static liste_o supprimer_estampille(liste_o lo, const estampille& e) {
    auto& l = lo.l;
    if (l.taille == 0) return lo;
    // Without a cursor the walk starts at the head and goes toward the tail.
    const bool from_head = !l.courant;
    if (from_head) l = inner::premier_element(std::move(l));
    const bool forward = from_head || less_than(get_stamp(l.courant->obj), e);
    while (l.courant && !(get_stamp(l.courant->obj) == e))
      l = forward ? inner::suivant(std::move(l)) : inner::prec(std::move(l));
    if (l.courant) {
      const objet found = l.courant->obj;
      l = inner::supprimer_el(std::move(l), found);
    }
    return lo;
  }

  static void coupe_elements(const liste_o&, std::int32_t, std::int32_t, liste_o& lst_coupee) {
    lst_coupee = empty_olist;
    throw fonction_non_implementee_error("COUPE_ELEMENTS");
  }

  // ---- passed through to the inner list ------------------------------------

  static bool est_vide(const liste_o& lo) { return inner::est_vide(lo.l); }
  static std::int32_t taille_liste(const liste_o& lo) { return inner::taille_liste(lo.l); }
  static bool el_courant_est_vide(const liste_o& lo) { return inner::el_courant_est_vide(lo.l); }
  static std::int32_t position_el_courant(const liste_o& lo) { return inner::position_el_courant(lo.l); }
  static bool existe_predecesseur(const liste_o& lo) { return inner::existe_predecesseur(lo.l); }
  static bool existe_successeur(const liste_o& lo) { return inner::existe_successeur(lo.l); }
  static objet contenu(const liste_o& lo) { return inner::contenu(lo.l); }
  static pt_objet ptr_contenu(const liste_o& lo) { return inner::ptr_contenu(lo.l); }
  static std::int32_t position(const liste_o& lo, const objet& e) { return inner::position(lo.l, e); }
  static bool existe(const liste_o& lo, const objet& e) { return inner::existe(lo.l, e); }
  static bool test_egalite(const liste_o& a, const liste_o& b) { return inner::test_egalite(a.l, b.l); }
  static liste_o premier_element(liste_o lo) { return {inner::premier_element(std::move(lo.l))}; }
  static liste_o dernier_element(liste_o lo) { return {inner::dernier_element(std::move(lo.l))}; }
  static liste_o suivant(liste_o lo) { return {inner::suivant(std::move(lo.l))}; }
  static liste_o prec(liste_o lo) { return {inner::prec(std::move(lo.l))}; }
  static liste_o nieme_element(liste_o lo, std::int32_t n) {
    return {inner::nieme_element(std::move(lo.l), n)};
  }
  static liste_o supprimer_tete(liste_o lo) { return {inner::supprimer_tete(std::move(lo.l))}; }
  static liste_o supprimer_queue(liste_o lo) { return {inner::supprimer_queue(std::move(lo.l))}; }
  static liste_o supprimer_position(liste_o lo, std::int32_t p) {
    return {inner::supprimer_position(std::move(lo.l), p)};
  }
  static liste_o supprimer_el(liste_o lo, const objet& e) {
    return {inner::supprimer_el(std::move(lo.l), e)};
  }
  static liste_o copie_liste(const liste_o& lo) { return {inner::copie_liste(lo.l)}; }
  static liste_o inter_liste(const liste_o& a, const liste_o& b) { return {inner::inter_liste(a.l, b.l)}; }
  static liste_o difference_liste(const liste_o& a, const liste_o& b) {
    return {inner::difference_liste(a.l, b.l)};
  }
  static liste_o copie_elements(const liste_o& lo, std::int32_t pos, std::int32_t nombre) {
    return {inner::copie_elements(lo.l, pos, nombre)};
  }
  static void erase_lst(liste_o& lo) { inner::erase_lst(lo.l); }
  static void visualise_liste(const liste_o&) {}

private:
  static typename inner::liste at_stamp(const liste_o& lo, const estampille& e, const char* op) {
    const std::int32_t p = position_estampille(lo, e);
    if (p == 0) throw stamp_not_found(op);
    return inner::nieme_element(lo.l, p);
  }

  static liste_o ordered_walk(const liste_o& l1, const liste_o& l2, bool once) {
    typename inner::liste r;
    auto add = [&](const objet& x) {
      if (!once || !inner::existe(r, x)) r = inner::ajouter_queue(x, std::move(r));
    };
    auto* a = l1.l.premier.get();
    auto* b = l2.l.premier.get();
    while (a && b) {
      if (less_than(get_stamp(a->obj), get_stamp(b->obj))) {
        add(a->obj);
        a = a->suivant.get();
      } else {
        add(b->obj);
        b = b->suivant.get();
      }
    }
    for (; a; a = a->suivant.get()) add(a->obj);
    for (; b; b = b->suivant.get()) add(b->obj);
    return {r};
  }
};
