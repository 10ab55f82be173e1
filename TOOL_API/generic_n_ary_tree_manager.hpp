// Ordered trees of any arity with a cursor (the current node).
//
// Forms: an operation whose name begins with "se_" changes the nodes of the
// tree it is given and takes over the son trees passed to it; the form
// without the prefix applies it to deep copies (duplicate_tree), leaving its
// arguments unchanged.
//
// Nodes are held by shared ownership: sons by their father's son array,
// fathers by weak links, so a tree value copied by assignment shares the
// nodes and no node outlives every tree that reaches it.
//
// Son arrays: none until the first son, then capacity 5, growing by 5 when
// full (5, 10, 15, ...); entries past nb_son are empty. Paths are son
// positions from the root; the empty path and an all-zero path name the
// root.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TOOL_API/vantor_failure.hpp"

template <class element, class Tag>
class generic_n_ary_tree_manager {
public:
  using pt_element = element*;

  struct node;
  using node_ref = std::shared_ptr<node>;
  using set_of_node = std::vector<node_ref>;
  using path_tree = std::vector<std::int32_t>;

  struct node {
    element pt_contenu;
    std::weak_ptr<node> father;
    std::int32_t nb_son = 0;
    set_of_node son_lst;  // its size is the son capacity

    explicit node(const element& e) : pt_contenu(e) {}
    node(const node&) = delete;
    node& operator=(const node&) = delete;
    ~node() {
      // Free deep subtrees without one destructor frame per level.
      std::vector<node_ref> pending;
      for (auto& s : son_lst) if (s) pending.push_back(std::move(s));
      while (!pending.empty()) {
        node_ref n = std::move(pending.back());
        pending.pop_back();
        if (n.use_count() == 1)
          for (auto& s : n->son_lst) if (s) pending.push_back(std::move(s));
      }
    }
  };

  struct n_ary_tree {
    std::int32_t nb_node = 0;
    node_ref root;
    node_ref current;
    bool operator==(const n_ary_tree&) const = default;
  };

  struct n_ary_tree_error : vantor_failure {
    explicit n_ary_tree_error(std::string information = {})
        : vantor_failure(std::string(Tag::name) + ".N_ARY_TREE_ERROR", std::move(information)) {}
  };
  struct path_tree_error : vantor_failure {
    explicit path_tree_error(std::string information = {})
        : vantor_failure(std::string(Tag::name) + ".PATH_TREE_ERROR", std::move(information)) {}
  };

  static inline const n_ary_tree empty_n_ary_tree{};
  static inline const node_ref no_node{};
  static inline const set_of_node no_node_table{};
  static inline const path_tree empty_tree{0};

  // ---- creation, queries, cursor moves ---------------------------------------

  static n_ary_tree create_empty_n_ary_tree() { return {}; }
  static n_ary_tree create_n_ary_tree(const element& e) {
    node_ref n = std::make_shared<node>(e);
    return {1, n, n};
  }
  static bool is_tree_empty(const n_ary_tree& t) { return t.nb_node == 0; }
  static std::int32_t number_of_nodes(const n_ary_tree& t) { return t.nb_node; }

  static n_ary_tree current_goto_root(n_ary_tree t) {
    require_not_empty(t, "CURRENT_GOTO_ROOT");
    t.current = t.root;
    return t;
  }
  // At the root: no current node afterwards.
  static n_ary_tree current_goto_father(n_ary_tree t) {
    require_current(t, "CURRENT_GOTO_FATHER");
    t.current = father_in(t, t.current);
    return t;
  }
  static n_ary_tree current_goto_son(n_ary_tree t, std::int32_t son_pos) {
    require_current(t, "CURRENT_GOTO_SON");
    if (son_pos < 1) throw range_failure("CURRENT_GOTO_SON : position below 1");
    if (son_pos > t.current->nb_son)
      throw n_ary_tree_error("CURRENT_GOTO_SON : no son " + std::to_string(son_pos));
    t.current = t.current->son_lst[static_cast<std::size_t>(son_pos - 1)];
    return t;
  }
  static std::int32_t current_number_of_son(const n_ary_tree& t) {
    return require_current(t, "CURRENT_NUMBER_OF_SON")->nb_son;
  }
  // Whether the current node has a son (son_pos does not enter).
  static bool current_test_son(const n_ary_tree& t, std::int32_t /*son_pos*/) {
    return require_current(t, "CURRENT_TEST_SON")->nb_son > 0;
  }
  static bool is_current_a_leaf(const n_ary_tree& t) {
    return require_current(t, "IS_CURRENT_A_LEAF")->nb_son == 0;
  }
  static bool current_test_father(const n_ary_tree& t) {
    require_current(t, "CURRENT_TEST_FATHER");
    return father_in(t, t.current) != nullptr;
  }
  static bool is_current_a_root(const n_ary_tree& t) {
    require_current(t, "IS_CURRENT_A_ROOT");
    return father_in(t, t.current) == nullptr;
  }
  static pt_element current_content_access(const n_ary_tree& t) {
    return &require_current(t, "CURRENT_CONTENT_ACCESS")->pt_contenu;
  }
  static element current_content(const n_ary_tree& t) {
    return require_current(t, "CURRENT_CONTENT")->pt_contenu;
  }

  // Number of levels: the root alone is 1, and so is the empty tree.
  static std::int32_t depth(const n_ary_tree& t) {
    std::int32_t deepest = 0;
    post_order_walk(t, [&](element&, std::int32_t d, std::int32_t, std::int32_t, bool) {
      if (d > deepest) deepest = d;
    });
    return deepest + 1;
  }

  // Same shape and equal elements.
  static bool equal(const n_ary_tree& t1, const n_ary_tree& t2) {
    if (t1.nb_node == 0 || t2.nb_node == 0) return t1.nb_node == 0 && t2.nb_node == 0;
    if (t1.nb_node != t2.nb_node) return false;
    return equal_nodes(*t1.root, *t2.root);
  }

  // Whether the path reaches a node from the root; never fails.
  static bool is_valid(const n_ary_tree& t, const path_tree& path) {
    if (!t.root) return false;
    if (names_root(path)) return true;
    node* n = t.root.get();
    for (std::int32_t step : path) {
      if (step < 1 || step > n->nb_son) return false;
      n = n->son_lst[static_cast<std::size_t>(step - 1)].get();
    }
    return true;
  }
  // At least one step, every step 0.
  static bool is_empty(const path_tree& path) {
    if (path.empty()) return false;
    for (std::int32_t step : path) if (step != 0) return false;
    return true;
  }

  // ---- building ------------------------------------------------------------
  // Empty tree or son tree: n_ary_tree_error; no current node: range_failure.

  static n_ary_tree se_add_son_to_current_node(n_ary_tree t, const n_ary_tree& son) {
    require_can_add(t, son, "SE_ADD_SON_TO_CURRENT_NODE");
    node& cur = *t.current;
    extend_son_lst_if_necessary(cur);
    son.root->father = t.current;
    cur.son_lst[static_cast<std::size_t>(cur.nb_son++)] = son.root;
    t.nb_node += son.nb_node;
    return t;
  }
  static n_ary_tree se_add_son_to_current_node(n_ary_tree t, const element& e) {
    require_can_add(t, {1, nullptr, nullptr}, "SE_ADD_SON_TO_CURRENT_NODE");
    return se_add_son_to_current_node(std::move(t), create_n_ary_tree(e));
  }
  static n_ary_tree se_add_first_son_to_current_node(n_ary_tree t, const n_ary_tree& son) {
    require_can_add(t, son, "SE_ADD_FIRST_SON_TO_CURRENT_NODE");
    node& cur = *t.current;
    extend_son_lst_if_necessary(cur);
    for (std::int32_t i = cur.nb_son; i > 0; --i)
      cur.son_lst[static_cast<std::size_t>(i)] = std::move(cur.son_lst[static_cast<std::size_t>(i - 1)]);
    son.root->father = t.current;
    cur.son_lst[0] = son.root;
    ++cur.nb_son;
    t.nb_node += son.nb_node;
    return t;
  }
  static n_ary_tree se_add_first_son_to_current_node(n_ary_tree t, const element& e) {
    require_can_add(t, {1, nullptr, nullptr}, "SE_ADD_FIRST_SON_TO_CURRENT_NODE");
    return se_add_first_son_to_current_node(std::move(t), create_n_ary_tree(e));
  }
  static n_ary_tree add_son_to_current_node(const n_ary_tree& t, const n_ary_tree& son) {
    require_can_add(t, son, "ADD_SON_TO_CURRENT_NODE");
    return se_add_son_to_current_node(duplicate_tree(t), duplicate_tree(son));
  }
  static n_ary_tree add_son_to_current_node(const n_ary_tree& t, const element& e) {
    return add_son_to_current_node(t, create_n_ary_tree(e));
  }
  static n_ary_tree add_first_son_to_current_node(const n_ary_tree& t, const n_ary_tree& son) {
    require_can_add(t, son, "ADD_FIRST_SON_TO_CURRENT_NODE");
    return se_add_first_son_to_current_node(duplicate_tree(t), duplicate_tree(son));
  }
  static n_ary_tree add_first_son_to_current_node(const n_ary_tree& t, const element& e) {
    return add_first_son_to_current_node(t, create_n_ary_tree(e));
  }

  // A new root holding e with the whole tree as its only son.
  static n_ary_tree se_add_root(n_ary_tree t, const element& e) {
    require_not_empty(t, "SE_ADD_ROOT");
    n_ary_tree r = create_n_ary_tree(e);
    adopt(*r.root, r.root, t.root);
    r.nb_node += t.nb_node;
    return r;
  }
  static n_ary_tree add_root(const n_ary_tree& t, const element& e) {
    require_not_empty(t, "ADD_ROOT");
    return se_add_root(duplicate_tree(t), e);
  }

  // A new root holding e with t1 as son 1 and t2 as son 2.
  static n_ary_tree se_merge_two_trees(n_ary_tree t1, n_ary_tree t2, const element& e) {
    require_not_empty(t1, "SE_MERGE_TWO_TREES");
    require_not_empty(t2, "SE_MERGE_TWO_TREES");
    n_ary_tree r = create_n_ary_tree(e);
    adopt(*r.root, r.root, t1.root);
    adopt(*r.root, r.root, t2.root);
    r.nb_node += t1.nb_node + t2.nb_node;
    return r;
  }
  static n_ary_tree merge_two_trees(const n_ary_tree& t1, const n_ary_tree& t2, const element& e) {
    require_not_empty(t1, "MERGE_TWO_TREES");
    require_not_empty(t2, "MERGE_TWO_TREES");
    return se_merge_two_trees(duplicate_tree(t1), duplicate_tree(t2), e);
  }

  // ---- extraction, removal, copying ----------------------------------------

  // The current node's subtree, sharing its nodes; no current node: empty.
  static n_ary_tree se_extract_subtree(const n_ary_tree& t) {
    if (!t.current) return {};
    n_ary_tree sub{0, t.current, t.current};
    pre_order_walk(sub, [&](element&, std::int32_t, std::int32_t, std::int32_t, bool) { ++sub.nb_node; });
    return sub;
  }
  static n_ary_tree extract_subtree(const n_ary_tree& t) {
    return duplicate_tree(se_extract_subtree(t));
  }

  // Unlinks and frees the current node's subtree; the cursor goes to the
  // father. On the root the result is the empty tree.
  static n_ary_tree se_current_suppress_sub_tree(n_ary_tree t) {
    require_current(t, "SE_CURRENT_SUPPRESS_SUB_TREE");
    node_ref father = father_in(t, t.current);
    if (!father) return {};
    const std::int32_t removed = se_extract_subtree(t).nb_node;
    auto& sons = father->son_lst;
    std::int32_t i = 0;
    while (sons[static_cast<std::size_t>(i)] != t.current) ++i;
    for (; i + 1 < father->nb_son; ++i)
      sons[static_cast<std::size_t>(i)] = std::move(sons[static_cast<std::size_t>(i + 1)]);
    sons[static_cast<std::size_t>(father->nb_son - 1)].reset();
    --father->nb_son;
    t.nb_node -= removed;
    t.current = father;
    return t;
  }
  static n_ary_tree current_suppress_sub_tree(const n_ary_tree& t) {
    require_current(t, "CURRENT_SUPPRESS_SUB_TREE");
    return se_current_suppress_sub_tree(duplicate_tree(t));
  }

  // Cursor on the node the path reaches. Empty tree: n_ary_tree_error; a
  // step of 0 (among other steps) or beyond the sons: path_tree_error.
  static n_ary_tree se_set_current(n_ary_tree t, const path_tree& path) {
    require_not_empty(t, "SE_SET_CURRENT");
    node_ref n = t.root;
    if (!names_root(path)) {
      for (std::int32_t step : path) {
        if (step < 1 || step > n->nb_son)
          throw path_tree_error("SE_SET_CURRENT : step " + std::to_string(step));
        n = n->son_lst[static_cast<std::size_t>(step - 1)];
      }
    }
    t.current = n;
    return t;
  }
  static n_ary_tree set_current(const n_ary_tree& t, const path_tree& path) {
    require_not_empty(t, "SET_CURRENT");
    return se_set_current(duplicate_tree(t), path);
  }

  // Deep copy; the cursor on the copy of the current node, or on the copy's
  // root when there is none.
  static n_ary_tree duplicate_tree(const n_ary_tree& t) {
    if (!t.root) return {};
    n_ary_tree r{t.nb_node, nullptr, nullptr};
    r.root = copy_node(*t.root, t.current.get(), r.current);
    if (!r.current) r.current = r.root;
    return r;
  }

  static void destroy_n_ary_tree(n_ary_tree& t) { t = {}; }

  // ---- walks ---------------------------------------------------------------
  // action(element&, depth (root 0), son number (root 0), father's number
  // of sons (root 0), is leaf), sons in order.

  template <class Action>
  static void pre_order_walk(const n_ary_tree& t, Action&& action) {
    if (t.root) walk(*t.root, 0, 0, 0, action, true);
  }
  template <class Action>
  static void post_order_walk(const n_ary_tree& t, Action&& action) {
    if (t.root) walk(*t.root, 0, 0, 0, action, false);
  }

  // Runs on the current node before a son is added.
  static void extend_son_lst_if_necessary(node& n) {
    if (n.nb_son == static_cast<std::int32_t>(n.son_lst.size())) n.son_lst.resize(n.son_lst.size() + 5);
  }

private:
  static void require_not_empty(const n_ary_tree& t, const char* op) {
    if (t.nb_node == 0) throw n_ary_tree_error(std::string(op) + " : empty tree");
  }
  static const node_ref& require_current(const n_ary_tree& t, const char* op) {
    require_not_empty(t, op);
    if (!t.current) throw n_ary_tree_error(std::string(op) + " : no current node");
    return t.current;
  }
  static void require_can_add(const n_ary_tree& t, const n_ary_tree& son, const char* op) {
    require_not_empty(t, op);
    if (son.nb_node == 0) throw n_ary_tree_error(std::string(op) + " : empty son tree");
    if (!t.current) throw range_failure(std::string(op) + " : no current node");
  }

  // The father of n within tree t: none for t's own root (a subtree shares
  // its nodes with the tree it came from but ends at its root).
  static node_ref father_in(const n_ary_tree& t, const node_ref& n) {
    if (n == t.root) return nullptr;
    return n->father.lock();
  }

  static bool names_root(const path_tree& path) { return path.empty() || is_empty(path); }

  static void adopt(node& father, const node_ref& father_ref, const node_ref& son) {
    extend_son_lst_if_necessary(father);
    son->father = father_ref;
    father.son_lst[static_cast<std::size_t>(father.nb_son++)] = son;
  }

  static bool equal_nodes(const node& a, const node& b) {
    if (!(a.pt_contenu == b.pt_contenu) || a.nb_son != b.nb_son) return false;
    for (std::int32_t i = 0; i < a.nb_son; ++i)
      if (!equal_nodes(*a.son_lst[static_cast<std::size_t>(i)], *b.son_lst[static_cast<std::size_t>(i)]))
        return false;
    return true;
  }

  static node_ref copy_node(const node& from, const node* current, node_ref& copied_current) {
    node_ref n = std::make_shared<node>(from.pt_contenu);
    n->son_lst.resize(from.son_lst.size());
    n->nb_son = from.nb_son;
    for (std::int32_t i = 0; i < from.nb_son; ++i) {
      node_ref s = copy_node(*from.son_lst[static_cast<std::size_t>(i)], current, copied_current);
      s->father = n;
      n->son_lst[static_cast<std::size_t>(i)] = std::move(s);
    }
    if (&from == current) copied_current = n;
    return n;
  }

  template <class Action>
  static void walk(node& n, std::int32_t d, std::int32_t son_number, std::int32_t father_sons,
                   Action& action, bool pre) {
    if (pre) action(n.pt_contenu, d, son_number, father_sons, n.nb_son == 0);
    for (std::int32_t i = 0; i < n.nb_son; ++i)
      walk(*n.son_lst[static_cast<std::size_t>(i)], d + 1, i + 1, n.nb_son, action, pre);
    if (!pre) action(n.pt_contenu, d, son_number, father_sons, n.nb_son == 0);
  }
};
