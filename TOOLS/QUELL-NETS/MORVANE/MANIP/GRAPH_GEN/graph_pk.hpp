// A generic directed graph: keyed nodes grouped by kind, a hashed node
// index, and arcs chained into the arc lists of both of their end nodes.
//
// Layout:
//   graph_root  one list head (first, last) of node_internal per kind;
//               nodes of a kind in insertion order.
//   hash_graph  the node index: key -> node_internal.
//   a node's arc chain: arc_list .. last_arc_list in insertion order; an
//   arc between two nodes is in both chains (t1_list on its source's side,
//   t2_list on its target's), a loop (is_alone) only once, through t1_list.
//   From an arc of node k's chain the next one is the arc_next of the side
//   whose n_attach is k.
//
// The graph owns its records: it stores copies of what it is given, hands
// out copies from retrieve_node/retrieve_arc, and iterators show the stored
// records themselves. Every check is made before anything changes. Using a
// graph whose vectors are not allocated (before init_graph or after
// destroy_graph) for the index or a node iteration: panique_a_bord.
//
// Traits gives key_type, node_enum, node_kinds (count), node_class,
// arc_class, kind_of(node) and failure_prefix ("UNIT.INSTANCE").
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "TOOL_API/types_predefinis.hpp"
#include "TOOL_API/vantor_failure.hpp"

template <class Traits>
class graph_pk {
public:
  using key_type = typename Traits::key_type;
  using node_enum = typename Traits::node_enum;
  using node_class = typename Traits::node_class;
  using arc_class = typename Traits::arc_class;
  static constexpr std::size_t kinds = Traits::node_kinds;

  struct item_already_exist : vantor_failure {
    explicit item_already_exist(std::string information = {})
        : vantor_failure(std::string(Traits::failure_prefix) + ".ITEM_ALREADY_EXIST", std::move(information)) {}
  };
  struct item_not_found : vantor_failure {
    explicit item_not_found(std::string information = {})
        : vantor_failure(std::string(Traits::failure_prefix) + ".ITEM_NOT_FOUND", std::move(information)) {}
  };

  struct arc_internal;
  struct list_discriminant {
    key_type n_attach{};
    bool is_root = false;
    arc_internal* arc_next = nullptr;
    arc_internal* arc_prev = nullptr;
  };
  struct node_internal {
    key_type id{};
    node_class content;
    node_internal* prev_node = nullptr;
    node_internal* next_node = nullptr;
    arc_internal* arc_list = nullptr;
    arc_internal* last_arc_list = nullptr;
  };
  struct arc_internal {
    bool is_alone = false;
    std::string id;
    arc_class content;
    list_discriminant t1_list;
    list_discriminant t2_list;  // unused for a loop
  };
  struct node_vector {
    std::array<node_internal*, kinds> first{};
    std::array<node_internal*, kinds> last{};
  };
  struct h_root_vector {
    std::unordered_map<key_type, node_internal*> cells;
  };
  struct graphe {
    node_vector* graph_root = nullptr;
    h_root_vector* hash_graph = nullptr;
    bool orient = true;
  };

  struct n_iter {
    node_internal* ptr = nullptr;
  };
  struct a_iter {
    arc_internal* ptr = nullptr;
    key_type n{};
  };
  using node_iter_proc = std::function<void(const node_class&)>;
  using arc_iter_proc = std::function<arc_class(const arc_class&, key_type, key_type)>;

  // ---- Graph ----------------------------------------------------------------

  static graphe init_graph(bool oriented) { return graphe{new node_vector, new h_root_vector, oriented}; }

  // Removes every node with its arcs, frees both vectors.
  static void destroy_graph(graphe& g) {
    check(g);
    for (std::size_t k = 0; k < kinds; ++k)
      while (g.graph_root->first[k]) remove_node(g.graph_root->first[k]->id, g);
    delete g.graph_root;
    delete g.hash_graph;
    g.graph_root = nullptr;
    g.hash_graph = nullptr;
  }

  // ---- Hash index -----------------------------------------------------------

  static bool h_node_exists(key_type k, const graphe& g) {
    check(g);
    return g.hash_graph->cells.count(k) != 0;
  }
  static void h_insert_element(key_type k, node_internal* n, graphe& g) {
    check(g);
    if (!g.hash_graph->cells.emplace(k, n).second) throw item_already_exist("H_INSERT_ELEMENT");
  }
  static node_internal* h_get_element(key_type k, const graphe& g) {
    check(g);
    auto it = g.hash_graph->cells.find(k);
    if (it == g.hash_graph->cells.end()) throw item_not_found("H_GET_ELEMENT");
    return it->second;
  }
  static void h_remove_element(key_type k, graphe& g) {
    check(g);
    if (g.hash_graph->cells.erase(k) == 0) throw item_not_found("H_REMOVE_ELEMENT");
  }

  // ---- Nodes ----------------------------------------------------------------

  static bool g_node_exist(key_type k, const graphe& g) { return h_node_exists(k, g); }

  static void insert_node(const node_class& n, key_type id, graphe& g) {
    if (h_node_exists(id, g)) throw item_already_exist("INSERT_NODE");
    auto* ni = new node_internal{id, n, nullptr, nullptr, nullptr, nullptr};
    g.hash_graph->cells.emplace(id, ni);
    const std::size_t k = kind_index(n);
    if (!g.graph_root->first[k]) {
      g.graph_root->first[k] = ni;
    } else {
      g.graph_root->last[k]->next_node = ni;
      ni->prev_node = g.graph_root->last[k];
    }
    g.graph_root->last[k] = ni;
  }

  static node_class retrieve_node(key_type id, const graphe& g) { return h_get_element(id, g)->content; }

  // The stored record must be of the same kind.
  static void affect_node(key_type id, const node_class& n, graphe& g) {
    node_internal* ni = h_get_element(id, g);
    if (kind_index(ni->content) != kind_index(n)) throw item_not_found("AFFECT_NODE : kind");
    ni->content = n;
  }

  // Removes the node, every arc of its chain (last first) and its record.
  static void remove_node(key_type id, graphe& g) {
    node_internal* ni = h_get_element(id, g);
    const std::size_t k = kind_index(ni->content);
    if (ni->prev_node) ni->prev_node->next_node = ni->next_node;
    else g.graph_root->first[k] = ni->next_node;
    if (ni->next_node) ni->next_node->prev_node = ni->prev_node;
    else g.graph_root->last[k] = ni->prev_node;
    while (ni->last_arc_list) {
      arc_internal* a = ni->last_arc_list;
      const key_type from = a->t1_list.n_attach;
      const key_type to = a->is_alone ? from : a->t2_list.n_attach;
      unchain_and_free(a, from, to, g);
    }
    g.hash_graph->cells.erase(id);
    delete ni;
  }

  // ---- Arcs -----------------------------------------------------------------

  static void insert_arc(key_type n1, key_type n2, const std::string& id, const arc_class& val, graphe& g) {
    node_internal* a1 = h_get_element(n1, g);
    node_internal* a2 = h_get_element(n2, g);
    if (find_arc(n1, n2, id, g)) throw item_already_exist("INSERT_ARC " + id);
    auto* a = new arc_internal;
    a->is_alone = n1 == n2;
    a->id = id;
    a->content = val;
    a->t1_list.n_attach = n1;
    a->t1_list.is_root = g.orient;
    append(a1, a, a->t1_list);
    if (!a->is_alone) {
      a->t2_list.n_attach = n2;
      append(a2, a, a->t2_list);
    }
  }

  static arc_internal* get_arc_internal(key_type n1, key_type n2, const std::string& id, const graphe& g) {
    arc_internal* a = find_arc(n1, n2, id, g);
    if (!a) throw item_not_found("GET_ARC_INTERNAL " + id);
    return a;
  }
  static arc_class retrieve_arc(key_type n1, key_type n2, const std::string& id, const graphe& g) {
    return get_arc_internal(n1, n2, id, g)->content;
  }
  static void affect_arc(key_type n1, key_type n2, const std::string& id, const arc_class& val, graphe& g) {
    get_arc_internal(n1, n2, id, g)->content = val;
  }
  static void remove_arc(key_type n1, key_type n2, const std::string& id, graphe& g) {
    arc_internal* a = get_arc_internal(n1, n2, id, g);
    unchain_and_free(a, a->t1_list.n_attach, a->is_alone ? a->t1_list.n_attach : a->t2_list.n_attach, g);
  }

  // ---- Iteration --------------------------------------------------------------

  static void node_iterator_on_type(const node_iter_proc& to_apply, node_enum kind, const graphe& g) {
    check(g);
    for (node_internal* n = g.graph_root->first[static_cast<std::size_t>(kind)]; n; n = n->next_node)
      to_apply(n->content);
  }
  static void node_iterator(const node_iter_proc& to_apply, const graphe& g) {
    check(g);
    for (std::size_t k = 0; k < kinds; ++k) node_iterator_on_type(to_apply, static_cast<node_enum>(k), g);
  }
  static void arc_iterator(const arc_iter_proc& to_apply, key_type n, graphe& g) {
    node_internal* ni = h_get_element(n, g);
    for (arc_internal* a = ni->arc_list; a; a = side(a, n).arc_next)
      a->content = to_apply(a->content, a->t1_list.n_attach, to_of(a));
  }

  static n_iter init_n_iter(node_enum kind, const graphe& g) {
    check(g);
    return n_iter{g.graph_root->first[static_cast<std::size_t>(kind)]};
  }
  static n_iter next_n_iter(n_iter i) { return n_iter{i.ptr ? i.ptr->next_node : nullptr}; }
  static n_iter prev_n_iter(n_iter i) { return n_iter{i.ptr ? i.ptr->prev_node : nullptr}; }
  static node_class* get_content_n_iter(n_iter i) { return i.ptr ? &i.ptr->content : nullptr; }
  static key_type get_id_n_iter(n_iter i) {
    if (!i.ptr) throw item_not_found("GET_ID_N_ITER");
    return i.ptr->id;
  }
  // Same kind only; nothing on a null iterator.
  static void set_content_n_iter(n_iter i, const node_class& n) {
    if (!i.ptr) return;
    if (kind_index(i.ptr->content) != kind_index(n)) throw item_not_found("SET_CONTENT_N_ITER : kind");
    i.ptr->content = n;
  }

  static a_iter init_a_iter(key_type n, const graphe& g) { return a_iter{h_get_element(n, g)->arc_list, n}; }
  static a_iter next_a_iter(a_iter i) { return a_iter{i.ptr ? side(i.ptr, i.n).arc_next : nullptr, i.n}; }
  static a_iter prev_a_iter(a_iter i) { return a_iter{i.ptr ? side(i.ptr, i.n).arc_prev : nullptr, i.n}; }
  static arc_class* get_content_a_iter(a_iter i) { return i.ptr ? &i.ptr->content : nullptr; }
  static void set_content_a_iter(a_iter i, const arc_class& val) {
    if (!i.ptr) throw item_not_found("SET_CONTENT_A_ITER");
    i.ptr->content = val;
  }
  static key_type get_from_a_iter(a_iter i) {
    if (!i.ptr) throw item_not_found("GET_FROM_A_ITER");
    return i.ptr->t1_list.n_attach;
  }
  static key_type get_to_a_iter(a_iter i) {
    if (!i.ptr) throw item_not_found("GET_TO_A_ITER");
    return to_of(i.ptr);
  }
  static std::string get_id_a_iter(a_iter i) {
    if (!i.ptr) throw item_not_found("GET_ID_A_ITER");
    return i.ptr->id;
  }

private:
  static void check(const graphe& g) {
    if (!g.graph_root || !g.hash_graph) throw types_predefinis::panique_a_bord("graph not allocated");
  }
  static std::size_t kind_index(const node_class& n) {
    const auto k = static_cast<std::size_t>(Traits::kind_of(n));
    if (k >= kinds) throw item_not_found("node kind");
    return k;
  }
  static key_type to_of(const arc_internal* a) { return a->is_alone ? a->t1_list.n_attach : a->t2_list.n_attach; }
  // The links of arc a in node k's chain.
  static list_discriminant& side(arc_internal* a, key_type k) {
    return a->is_alone || a->t1_list.n_attach == k ? a->t1_list : a->t2_list;
  }
  static void append(node_internal* n, arc_internal* a, list_discriminant& s) {
    if (!n->arc_list) {
      n->arc_list = a;
    } else {
      side(n->last_arc_list, n->id).arc_next = a;
      s.arc_prev = n->last_arc_list;
    }
    n->last_arc_list = a;
  }
  static void unchain(node_internal* n, arc_internal* a) {
    list_discriminant& s = side(a, n->id);
    if (s.arc_prev) side(s.arc_prev, n->id).arc_next = s.arc_next;
    else n->arc_list = s.arc_next;
    if (s.arc_next) side(s.arc_next, n->id).arc_prev = s.arc_prev;
    else n->last_arc_list = s.arc_prev;
  }
  static void unchain_and_free(arc_internal* a, key_type from, key_type to, graphe& g) {
    unchain(h_get_element(from, g), a);
    if (!a->is_alone) unchain(h_get_element(to, g), a);
    delete a;
  }
  // The first arc of n1's chain with that identifier that goes from n1 to
  // n2 (oriented), or joins them either way (not oriented); null when none.
  static arc_internal* find_arc(key_type n1, key_type n2, const std::string& id, const graphe& g) {
    node_internal* ni = h_get_element(n1, g);
    for (arc_internal* a = ni->arc_list; a; a = side(a, n1).arc_next) {
      if (a->id != id) continue;
      const key_type from = a->t1_list.n_attach, to = to_of(a);
      if (g.orient) {
        if (from == n1 && a->t1_list.is_root && (a->is_alone ? n1 == n2 : to == n2)) return a;
      } else if ((a->is_alone && n1 == n2 && from == n1) || (from == n1 && to == n2) || (from == n2 && to == n1)) {
        return a;
      }
    }
    return nullptr;
  }
};
