// Generic doubly linked list with a cursor and a three-slot position cache.
//
// A list value is a small header (first, last, current node, cursor
// position, size, cache) over nodes held by shared ownership: copying the
// header shares the nodes, and a node lives as long as some header, cache
// or neighbour reaches it. Forward links own, back links are weak, so no
// cycle keeps a chain alive; long chains are released iteratively. The
// counts are kept in the nodes themselves (node_ref, weak_node), so a link
// takes a pointer's room.
//
// Every operation that changes the list or moves its cursor takes the list
// value and returns the updated one; the caller replaces its variable.
//
// Cache protocol:
//  1. The cache is created by insertions only, and belongs to the header
//     value that received it.
//  2. premier_element, dernier_element, ajouter_queue and ajouter_position
//     record the node the cursor leaves, with its position as key.
//  3. Operations that shift positions (ajouter_tete, ajouter_position and
//     the removals) invalidate every slot; ajouter_queue keeps them.
//  4. nieme_element and position only read it.
//  5. When all slots are taken, slot prochain_evince is overwritten and
//     advances 1, 2, 3, 1, ...; invalidation keeps prochain_evince.
//
// A Tag that declares lazy_position_cache gets its cache at the first
// record instead of the first insertion (rule 1): a list only ever filled
// by ajouter_queue and read in order then holds no cache at all. Copies of
// a header taken before that first record do not share the cache, so such
// an instance must not rely on position() finding nodes another copy
// recorded; cursor moves reach the same nodes either way.
//
// A Tag that declares pooled_cells takes its nodes from the pools of
// cell_pool.hpp (the lists a model is made of).
//
// Each instance names its failures after its Tag (Tag::name, e.g.
// "GLST_INTEGER.INTERNAL_GLST_INTEGER"), so two instances over the same
// element type still have failures of their own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "TOOL_API/cell_pool.hpp"
#include "TOOL_API/vantor_failure.hpp"

template <class objet, class Tag>
class glistes {
public:
  using pt_objet = objet*;
  static constexpr bool lazy_cache = requires { Tag::lazy_position_cache; };
  static constexpr bool pooled_cells = requires { Tag::pooled_cells; };

  struct element;

  // Shared ownership of a node, counted in the node itself (see the node
  // protocol above): what std::shared_ptr gives, in a pointer's room.
  class node_ref {
  public:
    node_ref() = default;
    node_ref(std::nullptr_t) {}
    node_ref(const node_ref& o) : p_(o.p_) {
      if (p_) ++p_->strong_;
    }
    node_ref(node_ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    node_ref& operator=(const node_ref& o) {
      node_ref copy(o);
      std::swap(p_, copy.p_);
      return *this;
    }
    node_ref& operator=(node_ref&& o) noexcept {
      node_ref taken(std::move(o));
      std::swap(p_, taken.p_);
      return *this;
    }
    ~node_ref() { reset(); }

    void reset() {
      element* p = p_;
      p_ = nullptr;
      release(p);
    }
    element* get() const { return p_; }
    element* operator->() const { return p_; }
    element& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    long use_count() const { return p_ ? static_cast<long>(p_->strong_) : 0; }
    bool operator==(const node_ref& o) const { return p_ == o.p_; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }

  private:
    friend class glistes;
    // Takes the one reference of a node just made, or one already counted.
    static node_ref adopt(element* p) {
      node_ref r;
      r.p_ = p;
      return r;
    }
    element* p_ = nullptr;
  };

  // A link that does not own: lock() gives the node while it lives.
  class weak_node {
  public:
    weak_node() = default;
    weak_node(const weak_node& o) : p_(o.p_) {
      if (p_) ++p_->weak_;
    }
    weak_node& operator=(const weak_node& o) {
      weak_node copy(o);
      std::swap(p_, copy.p_);
      return *this;
    }
    weak_node& operator=(const node_ref& n) {
      weak_node w;
      w.p_ = n.get();
      if (w.p_) ++w.p_->weak_;
      std::swap(p_, w.p_);
      return *this;
    }
    ~weak_node() { reset(); }

    void reset() {
      element* p = p_;
      p_ = nullptr;
      if (p && --p->weak_ == 0 && p->strong_ == 0) free_node(p);
    }
    node_ref lock() const {
      if (!p_ || p_->strong_ == 0) return node_ref{};
      ++p_->strong_;
      return node_ref::adopt(p_);
    }

  private:
    element* p_ = nullptr;
  };

  // A node: its own copy of the element and its two links. Node protocol:
  //  1. strong_ counts the node_refs (a forward link, a header, a cache
  //     slot), weak_ the back links to it.
  //  2. When strong_ falls to 0 the element and both links go; the node's
  //     room goes then too, or with the last back link to it.
  //  3. A chain is released node by node, never one call frame per node.
  struct element {
    std::uint32_t strong_ = 1;
    std::uint32_t weak_ = 0;
    node_ref suivant;
    weak_node precedent;
    union {
      objet obj;
    };

    explicit element(const objet& o) { ::new (static_cast<void*>(&obj)) objet(o); }
    element(const element&) = delete;
    element& operator=(const element&) = delete;
    ~element() {}  // the element is gone before (release)
  };

  struct illegal_use_of_liste_error : vantor_failure {
    explicit illegal_use_of_liste_error(std::string information = {})
        : vantor_failure(std::string(Tag::name) + ".ILLEGAL_USE_OF_LISTE_ERROR",
                         std::move(information)) {}
  };
  struct fonction_non_implementee_error : vantor_failure {
    explicit fonction_non_implementee_error(std::string information = {})
        : vantor_failure(std::string(Tag::name) + ".FONCTION_NON_IMPLEMENTEE_ERROR",
                         std::move(information)) {}
  };

  // The position cache: up to three (node, position) pairs.
  struct cache_generique {
    static constexpr std::int32_t taille_max_cache = 3;
    static constexpr std::int32_t pas_dans_cache = 0;

    struct deja_dans_cache : vantor_failure {
      explicit deja_dans_cache(std::string information = {})
          : vantor_failure(std::string(Tag::name) + ".CACHE_INSTANCE.DEJA_DANS_CACHE",
                           std::move(information)) {}
    };

    struct el_cache {
      node_ref contenu;
      std::int32_t clef = 1;
      bool contenu_significatif = false;
    };
    struct the_cache {
      std::int32_t t = taille_max_cache;
      std::array<el_cache, taille_max_cache> contenu{};
      std::int32_t prochain_evince = 1;
    };
    using cache = std::shared_ptr<the_cache>;

    struct recherche_result {
      bool trouve = false;
      node_ref el;
      std::int32_t numero_trouve = 0;
    };

    static cache creer_cache(std::int32_t size) {
      if (size < 1 || size > taille_max_cache) throw range_failure("CREER_CACHE : size");
      auto c = std::make_shared<the_cache>();
      c->t = size;
      return c;
    }
    static cache detruire_cache(cache) { return nullptr; }
    static bool is_cache_valide(const cache& c) { return c != nullptr; }

    static void ajoute_el(const cache& c, const node_ref& n, std::int32_t key) {
      for (std::int32_t i = 0; i < c->t; ++i) {
        el_cache& slot = c->contenu[static_cast<std::size_t>(i)];
        if (!slot.contenu_significatif) {
          slot = el_cache{n, key, true};
          return;
        }
        if (slot.clef == key) return;
      }
      el_cache& victim = c->contenu[static_cast<std::size_t>(c->prochain_evince - 1)];
      victim = el_cache{n, key, true};
      c->prochain_evince = c->prochain_evince % c->t + 1;
    }
    static void invalide_cache(const cache& c) {
      if (!c) return;
      for (std::int32_t i = 0; i < c->t; ++i) invalide_el_by_index(c, i + 1);
    }
    static void invalide_el_by_index(const cache& c, std::int32_t index) {
      el_cache& slot = slot_at(c, index);
      slot.contenu_significatif = false;
      slot.contenu.reset();
    }
    static void invalide_el_by_key(const cache& c, std::int32_t key) {
      const std::int32_t i = est_dans_cache(c, key);
      if (i != pas_dans_cache) invalide_el_by_index(c, i);
    }
    static bool est_valide(const cache& c, std::int32_t index) {
      return slot_at(c, index).contenu_significatif;
    }
    static std::int32_t recup_clef(const cache& c, std::int32_t index) {
      return slot_at(c, index).clef;
    }
    static node_ref recup_el(const cache& c, std::int32_t index) {
      return slot_at(c, index).contenu;
    }
    // First significant slot (in slot order) whose key is k1, k2 or k3;
    // keys are positive, so the default 0 never matches.
    static std::int32_t est_dans_cache(const cache& c, std::int32_t k1, std::int32_t k2 = 0,
                                       std::int32_t k3 = 0) {
      return search(c, k1, k2, k3).first;
    }
    static recherche_result recherche_el(const cache& c, std::int32_t k1, std::int32_t k2 = 0,
                                         std::int32_t k3 = 0) {
      const auto [index, which] = search(c, k1, k2, k3);
      if (index == pas_dans_cache) return {};
      return {true, slot_at(c, index).contenu, which};
    }

  private:
    static el_cache& slot_at(const cache& c, std::int32_t index) {
      if (index < 1 || index > c->t) throw range_failure("CACHE : slot index");
      return c->contenu[static_cast<std::size_t>(index - 1)];
    }
    static std::pair<std::int32_t, std::int32_t> search(const cache& c, std::int32_t k1,
                                                        std::int32_t k2, std::int32_t k3) {
      for (std::int32_t i = 0; i < c->t; ++i) {
        const el_cache& slot = c->contenu[static_cast<std::size_t>(i)];
        if (!slot.contenu_significatif) continue;
        if (slot.clef == k1) return {i + 1, 1};
        if (k2 != 0 && slot.clef == k2) return {i + 1, 2};
        if (k3 != 0 && slot.clef == k3) return {i + 1, 3};
      }
      return {pas_dans_cache, 0};
    }
  };
  using cache_instance = cache_generique;

  // The list value. == compares the header fields (node identities), as a
  // record holding a list compares it.
  struct liste {
    node_ref premier;
    node_ref dernier;
    node_ref courant;
    std::int32_t pos_el_courant = 0;
    std::int32_t taille = 0;
    typename cache_generique::cache cache_acces_pos;

    bool operator==(const liste&) const = default;
  };

  // ---- queries -----------------------------------------------------------

  static bool est_vide(const liste& l) { return l.taille == 0; }
  static std::int32_t taille_liste(const liste& l) { return l.taille; }
  static bool el_courant_est_vide(const liste& l) { return l.courant == nullptr; }
  static std::int32_t position_el_courant(const liste& l) {
    return l.courant ? l.pos_el_courant : 0;
  }

  // Whether the current node has a predecessor / successor. Empty list:
  // illegal_use_of_liste_error; no current node: range_failure.
  static bool existe_predecesseur(const liste& l) {
    require_current_for_neighbour(l, "EXISTE_PREDECESSEUR");
    return l.courant->precedent.lock() != nullptr;
  }
  static bool existe_successeur(const liste& l) {
    require_current_for_neighbour(l, "EXISTE_SUCCESSEUR");
    return l.courant->suivant != nullptr;
  }

  // Copy of / reference to the current element; empty list or no current
  // node: illegal_use_of_liste_error.
  static objet contenu(const liste& l) { return current_node(l, "CONTENU")->obj; }
  static pt_objet ptr_contenu(const liste& l) { return &current_node(l, "PTR_CONTENU")->obj; }

  // A position holding an element equal to e, 0 when none: the current
  // element first, then the cached nodes in slot order, then a walk from the
  // head.
  static std::int32_t position(const liste& l, const objet& e) {
    if (l.taille == 0) return 0;
    if (l.courant && l.courant->obj == e) return l.pos_el_courant;
    if (const auto& c = l.cache_acces_pos) {
      for (std::int32_t i = 0; i < c->t; ++i) {
        const auto& slot = c->contenu[static_cast<std::size_t>(i)];
        if (slot.contenu_significatif && slot.contenu->obj == e) return slot.clef;
      }
    }
    std::int32_t pos = 1;
    for (element* n = l.premier.get(); n; n = n->suivant.get(), ++pos)
      if (n->obj == e) return pos;
    return 0;
  }
  static bool existe(const liste& l, const objet& e) { return position(l, e) != 0; }

  // Same size and equal elements position by position.
  static bool test_egalite(const liste& l1, const liste& l2) {
    if (l1.taille != l2.taille) return false;
    for (element *a = l1.premier.get(), *b = l2.premier.get(); a && b;
         a = a->suivant.get(), b = b->suivant.get())
      if (!(a->obj == b->obj)) return false;
    return true;
  }

  static void visualise_liste(const liste&) {}

  // ---- cursor moves ------------------------------------------------------

  static liste premier_element(liste l) {
    if (l.taille == 0) return at_none(l, 0);
    if (l.courant && l.pos_el_courant != 1) record_current(l);
    l.courant = l.premier;
    l.pos_el_courant = 1;
    return l;
  }

  static liste dernier_element(liste l) {
    if (l.taille == 0) return at_none(l, 0);
    if (l.courant && l.pos_el_courant != l.taille) record_current(l);
    l.courant = l.dernier;
    l.pos_el_courant = l.taille;
    return l;
  }

  // Successor / predecessor of the current node (none past either end);
  // no current node: illegal_use_of_liste_error.
  static liste suivant(liste l) {
    if (!l.courant) throw illegal_use_of_liste_error("SUIVANT : no current element");
    l.courant = l.courant->suivant;
    ++l.pos_el_courant;
    return l;
  }
  static liste prec(liste l) {
    if (!l.courant) throw illegal_use_of_liste_error("PREC : no current element");
    l.courant = l.courant->precedent.lock();
    --l.pos_el_courant;
    return l;
  }

  // Cursor on node n (the last one when n >= size); n below 1: range_failure.
  static liste nieme_element(liste l, std::int32_t n) {
    require_positive(n, "NIEME_ELEMENT");
    if (n >= l.taille) return dernier_element(std::move(l));
    if (n == 1) return premier_element(std::move(l));
    if (l.courant && n == l.pos_el_courant) return l;
    if (l.courant && n > 2 && l.pos_el_courant == n - 1) return suivant(std::move(l));
    if (l.courant && l.pos_el_courant == n + 1) return prec(std::move(l));
    if (l.cache_acces_pos) {
      const auto found = cache_generique::recherche_el(l.cache_acces_pos, n, n + 1, n - 1);
      if (found.trouve) {
        switch (found.numero_trouve) {
        case 1: l.courant = found.el; break;
        case 2: l.courant = found.el->precedent.lock(); break;
        default: l.courant = found.el->suivant; break;
        }
        l.pos_el_courant = n;
        return l;
      }
    }
    l.courant = walk_to(l, n);
    l.pos_el_courant = n;
    return l;
  }

  // ---- insertion -----------------------------------------------------------

  // e after the last node; cursor on the first node.
  static liste ajouter_queue(const objet& e, liste l) {
    tst_liste(l);
    node_ref n = creer_element(e);
    if (l.taille == 0) {
      l.premier = n;
    } else {
      n->precedent = l.dernier;
      l.dernier->suivant = n;
    }
    l.dernier = n;
    ++l.taille;
    if (l.courant && l.pos_el_courant != 1) record_current(l);
    l.courant = l.premier;
    l.pos_el_courant = 1;
    return l;
  }

  // e before the first node; cursor on it.
  static liste ajouter_tete(const objet& e, liste l) {
    tst_liste(l);
    node_ref n = creer_element(e);
    if (l.taille == 0) {
      l.dernier = n;
    } else {
      l.premier->precedent = n;
      n->suivant = l.premier;
    }
    l.premier = n;
    ++l.taille;
    cache_generique::invalide_cache(l.cache_acces_pos);
    l.courant = l.premier;
    l.pos_el_courant = 1;
    return l;
  }

  // e at position p (1: head; past the size: tail); cursor on the first node.
  static liste ajouter_position(const objet& e, liste l, std::int32_t p) {
    require_positive(p, "AJOUTER_POSITION");
    if (p == 1) return ajouter_tete(e, std::move(l));
    if (p > l.taille) return ajouter_queue(e, std::move(l));
    tst_liste(l);
    node_ref before = walk_to(l, p - 1);
    node_ref n = creer_element(e);
    n->precedent = before;
    n->suivant = before->suivant;
    before->suivant->precedent = n;
    before->suivant = n;
    ++l.taille;
    cache_generique::invalide_cache(l.cache_acces_pos);
    if (p - 1 != 1) {
      ensure_cache(l);
      cache_generique::ajoute_el(l.cache_acces_pos, before, p - 1);
    }
    l.courant = l.premier;
    l.pos_el_courant = 1;
    return l;
  }

  // ---- removal -------------------------------------------------------------
  // Each returns the cursor on the first node; an empty list is returned
  // unchanged; removing the only element gives the empty list (no cache).

  static liste supprimer_tete(liste l) {
    node_ref n = l.premier;
    return unlink(std::move(l), n);
  }
  static liste supprimer_queue(liste l) {
    node_ref n = l.dernier;
    return unlink(std::move(l), n);
  }
  static liste supprimer_position(liste l, std::int32_t p) {
    require_positive(p, "SUPPRIMER_POSITION");
    if (l.taille == 0) return l;
    node_ref n = p >= l.taille ? l.dernier : walk_to(l, p);
    return unlink(std::move(l), n);
  }
  // Removes the node that position() finds; unchanged when absent.
  static liste supprimer_el(liste l, const objet& e) {
    const std::int32_t p = position(l, e);
    if (p == 0) return l;
    return supprimer_position(std::move(l), p);
  }

  // ---- new lists -----------------------------------------------------------

  static liste copie_liste(const liste& l) {
    liste r;
    for (element* n = l.premier.get(); n; n = n->suivant.get()) r = ajouter_queue(n->obj, r);
    return r;
  }
  // l1's elements then l2's, repeats kept.
  static liste merge(const liste& l1, const liste& l2) {
    liste r = copie_liste(l1);
    for (element* n = l2.premier.get(); n; n = n->suivant.get()) r = ajouter_queue(n->obj, r);
    return r;
  }
  // l1's then l2's elements, each kept once.
  static liste union_liste(const liste& l1, const liste& l2) {
    liste r;
    for (const liste* src : {&l1, &l2})
      for (element* n = src->premier.get(); n; n = n->suivant.get())
        if (!existe(r, n->obj)) r = ajouter_queue(n->obj, r);
    return r;
  }
  // l1's elements (with repeats) that occur in l2.
  static liste inter_liste(const liste& l1, const liste& l2) {
    liste r;
    for (element* n = l1.premier.get(); n; n = n->suivant.get())
      if (existe(l2, n->obj)) r = ajouter_queue(n->obj, r);
    return r;
  }
  // l1's elements (with repeats) that do not occur in l2.
  static liste difference_liste(const liste& l1, const liste& l2) {
    liste r;
    for (element* n = l1.premier.get(); n; n = n->suivant.get())
      if (!existe(l2, n->obj)) r = ajouter_queue(n->obj, r);
    return r;
  }

  // ---- others --------------------------------------------------------------

  // The list becomes the empty list; its nodes go with the last header
  // that reaches them.
  static void erase_lst(liste& l) { l = liste{}; }

  static void coupe_elements(const liste&, std::int32_t, std::int32_t, liste& lst_coupee) {
    lst_coupee = liste{};
    throw fonction_non_implementee_error("COUPE_ELEMENTS");
  }

  // Copies of up to nombre elements from the node nieme_element(pos)
  // reaches (fewer at the tail); empty for an empty list or nombre 0.
  static liste copie_elements(const liste& l, std::int32_t pos, std::int32_t nombre) {
    require_positive(pos, "COPIE_ELEMENTS");
    if (nombre < 0) throw range_failure("COPIE_ELEMENTS : negative count");
    liste r;
    if (l.taille == 0 || nombre == 0) return r;
    const liste at = nieme_element(l, pos);
    std::int32_t copied = 0;
    for (element* n = at.courant.get(); n && copied < nombre; n = n->suivant.get(), ++copied)
      r = ajouter_queue(n->obj, r);
    return r;
  }

  // ---- internals -----------------------------------------------------------

  static node_ref creer_element(const objet& e) {
    void* room = allocate();
    try {
      return node_ref::adopt(::new (room) element(e));
    } catch (...) {
      deallocate(room);
      throw;
    }
  }

  static objet cell_content(const node_ref& n) {
    if (!n) throw illegal_use_of_liste_error("CELL_CONTENT : no node");
    return n->obj;
  }

  // Gives the header a cache when it has none (a lazy instance waits for
  // the first record).
  static void tst_liste(liste& l) {
    if constexpr (!lazy_cache) ensure_cache(l);
  }

private:
  // A cell's room, aligned for the element, also beyond the alignment the
  // general allocator gives by default.
  static constexpr bool over_aligned = alignof(element) > __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  static void* allocate() {
    if constexpr (pooled_cells && cell_pool::enabled)
      return cell_pool::allocator<element>{}.allocate(1);
    else if constexpr (over_aligned)
      return ::operator new(sizeof(element), std::align_val_t{alignof(element)});
    else
      return ::operator new(sizeof(element));
  }
  static void deallocate(void* room) {
    if constexpr (pooled_cells && cell_pool::enabled)
      cell_pool::allocator<element>{}.deallocate(static_cast<element*>(room), 1);
    else if constexpr (over_aligned)
      ::operator delete(room, std::align_val_t{alignof(element)});
    else
      ::operator delete(room);
  }
  static void free_node(element* p) {
    p->~element();
    deallocate(p);
  }
  // Drops one reference to p; a node that loses its last one goes with its
  // element and links, and so does each following node it held alone.
  static void release(element* p) {
    while (p && --p->strong_ == 0) {
      element* next = p->suivant.p_;
      p->suivant.p_ = nullptr;
      p->obj.~objet();
      p->precedent.reset();
      if (p->weak_ == 0) free_node(p);
      p = next;
    }
  }

  static void require_positive(std::int32_t v, const char* op) {
    if (v < 1) throw range_failure(std::string(op) + " : value below 1");
  }

  static const node_ref& current_node(const liste& l, const char* op) {
    if (l.taille == 0) throw illegal_use_of_liste_error(std::string(op) + " : empty list");
    if (!l.courant) throw illegal_use_of_liste_error(std::string(op) + " : no current element");
    return l.courant;
  }

  static void require_current_for_neighbour(const liste& l, const char* op) {
    if (l.taille == 0) throw illegal_use_of_liste_error(std::string(op) + " : empty list");
    if (!l.courant) throw range_failure(std::string(op) + " : no current element");
  }

  static liste at_none(liste l, std::int32_t pos) {
    l.courant = nullptr;
    l.pos_el_courant = pos;
    return l;
  }

  static void ensure_cache(liste& l) {
    if (!l.cache_acces_pos)
      l.cache_acces_pos = cache_generique::creer_cache(cache_generique::taille_max_cache);
  }

  // Only reached on a list that holds nodes, hence one that an insertion
  // gave a cache, or a lazy one about to get it.
  static void record_current(liste& l) {
    if constexpr (lazy_cache) ensure_cache(l);
    if (l.cache_acces_pos)
      cache_generique::ajoute_el(l.cache_acces_pos, l.courant, l.pos_el_courant);
  }

  // Node n (1 <= n <= size), walked from the nearer end.
  static node_ref walk_to(const liste& l, std::int32_t n) {
    if (n > l.taille / 2) {
      node_ref cur = l.dernier;
      for (std::int32_t i = l.taille; i > n; --i) cur = cur->precedent.lock();
      return cur;
    }
    node_ref cur = l.premier;
    for (std::int32_t i = 1; i < n; ++i) cur = cur->suivant;
    return cur;
  }

  static liste unlink(liste l, node_ref n) {
    if (l.taille == 0) return l;
    if (l.taille == 1) return liste{};
    node_ref before = n->precedent.lock();
    node_ref after = n->suivant;
    if (before) before->suivant = after; else l.premier = after;
    if (after) after->precedent = before; else l.dernier = before;
    --l.taille;
    cache_generique::invalide_cache(l.cache_acces_pos);
    l.courant = l.premier;
    l.pos_el_courant = 1;
    return l;
  }
};
