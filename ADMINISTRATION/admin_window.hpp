// The generic administration window: the tool's data as a tree that the
// administrator unfolds and acts on, one node at a time, through dialogs.
//
// Tool supplies: a copyable `element` type and static operations
//   title(e), print(e) -> std::string; adm_type(e) -> admin_type;
//   detail_number(e, op) -> int; detail_node(e, op, k) -> element;
//   default_element(e) -> element; append(e, v), update(e, v), remove(e),
//   action(extra, e) -> bool; extra_title(extra) -> std::string.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ADMINISTRATION/admin_types.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/glst_integer.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace admin_window {

// Thrown by menu both when the node allows no operation and when the choice is cancelled;
// administration catches it and shows the tree again.
VANTOR_FAILURE(cancel_selected, "ADMIN_WINDOW.CANCEL_SELECTED");
VANTOR_FAILURE(empty_tree, "ADMIN_TREE.EMPTY_TREE");

using chv = glst_chaine_variables::internal_glst_chv;
using gint = glst_integer::internal_glst_integer;

// A catalogue message with no parameter, or with one.
inline std::string msg(int n) { return framework_err_msg::internal_msg_erreur::get_message(n); }
inline std::string msg(int n, std::string_view p) {
  return framework_err_msg::internal_msg_erreur::get_message(n, p);
}

inline void trace(const std::string& line) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_adm_vt_generic_adm_toolset, line);
}

// Indentation of a node at depth d: 0, then 3(d - 1) + 2 blanks.
inline std::string header(int depth) { return depth == 0 ? std::string() : std::string(3 * (depth - 1) + 2, ' '); }

// Holds the tree and the node being worked on, current_. Each turn of administration lists the
// tree, moves current_ to the chosen line, asks for an operation and carries it out. Sons are
// fetched from Tool only when a node is unfolded, so an empty sons vector means either a folded
// node or one with no detail.
template <class Tool> class window {
public:
  using element = typename Tool::element;

  // A node owns its sons; father is a plain back pointer, null in the root. rights and dialog are
  // taken from Tool::adm_type when the node is made and are not refreshed while it lives.
  struct node {
    admin_types::adm_rights rights{};
    admin_types::dialog_type dialog = admin_types::dialog_type::TEXT;
    element an_element;
    node* father = nullptr;
    std::vector<std::unique_ptr<node>> sons;
  };

  static std::unique_ptr<node> make_node(const element& e, const admin_types::admin_type& t) {
    auto n = std::make_unique<node>(node{t.rights, t.dialog, e, nullptr, {}});
    return n;
  }

  explicit window(const element& root) : root_(make_node(root, Tool::adm_type(root))), current_(root_.get()) {}

  // Runs the loop until the tree list is cancelled.
  static void administration(const element& first_element, std::string_view window_title) {
    window w(first_element);
    // Unfolds the root so that the first list already shows its sons, if it allows DETAIL.
    w.open_node();
    for (;;) {
      std::int32_t line = w.select_in_adm_tree(msg(84), "OK", "CANCEL", window_title);
      if (line == 0) {
        trace("<-- ADM_WINDOW");
        return;
      }
      w.set_current_line(line);
      admin_types::adm_right op;
      try {
        op = menu(Tool::title(w.current_->an_element), w.current_->rights);
      } catch (const cancel_selected&) {
        continue;
      }
      w.carry_out(op);
    }
  }

  // Preorder list of the tree's lines.
  current_display::lines build_list() const {
    current_display::lines l;
    walk(root_.get(), 0, l);
    return l;
  }

  std::int32_t select_in_adm_tree(std::string_view m, std::string_view b1, std::string_view b2,
                                  std::string_view title) const {
    return current_display::select_item_in_list(m, build_list(), b1, b2, title, false);
  }

  void set_current_line(std::int32_t n) {
    std::int32_t count = n;
    node* found = nullptr;
    find(root_.get(), count, found);
    if (found != nullptr) current_ = found;
  }

  // Returns false only when the node is already unfolded. A node without the DETAIL right, or with
  // no details, still gives true but stays without sons.
  bool open_node() {
    trace("--> OPEN_NODE (TREE)");
    if (!current_->sons.empty()) {
      trace("<-- OPEN_NODE (TREE) : not modified");
      return false;
    }
    try {
      // Leaves through the same catch that serves Tool's own empty_node. When Tool throws it
      // partway, the sons already added stay.
      if (!admin_types::allows(current_->rights, admin_types::adm_right::DETAIL)) throw admin_types::empty_node();
      const element& e = current_->an_element;
      int n = Tool::detail_number(e, admin_types::adm_right::DETAIL);
      for (int k = 1; k <= n; ++k) {
        element s = Tool::detail_node(e, admin_types::adm_right::DETAIL, k);
        auto sn = make_node(s, Tool::adm_type(s));
        // The pointer stays valid while sons grows, because nodes live on the heap and only their
        // unique_ptr owners move.
        sn->father = current_;
        current_->sons.push_back(std::move(sn));
      }
    } catch (const admin_types::empty_node&) {
    }
    trace("<-- OPEN_NODE (TREE) : modified");
    return true;
  }

  bool close_node() {
    if (current_->sons.empty()) return false;
    while (!current_->sons.empty()) current_->sons.pop_back();
    return true;
  }

  bool switch_state_node() { return current_->sons.empty() ? open_node() : close_node(); }

  // Rebuilds the sons from Tool's present data, and only for an unfolded node. Deeper levels that
  // were unfolded come back folded; current_ itself survives, since only its descendants are
  // destroyed.
  void update_tree() {
    if (current_->sons.empty()) return;
    close_node();
    open_node();
  }

  // ops and names grow together, so position k in the dialog is ops[k - 1]. With only DELETE and
  // SHOW allowed, the menu has two lines and choosing 2 gives SHOW.
  static admin_types::adm_right menu(const std::string& on_title, const admin_types::adm_rights& rights) {
    std::vector<admin_types::adm_right> ops;
    current_display::lines names;
    for (int i = 0; i < admin_types::nb_rights; ++i) {
      if (!rights[i]) continue;
      auto op = static_cast<admin_types::adm_right>(i);
      ops.push_back(op);
      // Messages 79 to 83 name DETAIL to SHOW, values 0 to 4; the tool names the extra operations.
      std::string name = i <= 4 ? msg(79 + i) : Tool::extra_title(op);
      names = chv::ajouter_queue(vt_strings::to_vstring(name), names);
    }
    if (ops.empty()) {
      trace("<-> MENU SELECTION : Cancel selected");
      throw cancel_selected();
    }
    // A single allowed operation is returned at once, with no dialog.
    std::int32_t k = 1;
    if (ops.size() > 1) {
      k = current_display::select_item_in_list(msg(77, on_title), names, "OK", "CANCEL", msg(78), false);
      if (k <= 0) {
        trace("<-> MENU SELECTION : Cancel selected");
        throw cancel_selected();
      }
    }
    admin_types::adm_right op = ops[static_cast<std::size_t>(k - 1)];
    trace(std::string("<-> MENU SELECTION : ") + std::string(admin_types::image(op)));
    return op;
  }

  static void operation_failure() { current_display::put_error(msg(85), true, false); }

  // The one input routine for appending (updating = false) and updating.
  static bool input_element(const node& n, const std::string& title, bool updating) {
    using admin_types::dialog_type;
    const element& e = n.an_element;
    auto op = updating ? admin_types::adm_right::UPDATE : admin_types::adm_right::APPEND;
    // Lets both input styles below share one call, whichever operation is running.
    auto store = [&](const std::string& v) { return updating ? Tool::update(e, v) : Tool::append(e, v); };
    trace("--> SAISIE (NODE) : " + std::string(admin_types::image(n.dialog)) + ", " + title);
    bool done = false;
    switch (n.dialog) {
    case dialog_type::TEXT:
    case dialog_type::PASS: {
      vt_strings::vstring result;
      std::string def = Tool::print(e);
      if (current_display::get_a_line(title, result, def, msg(87))) done = store(vt_strings::to_string(result));
      break;
    }
    case dialog_type::LIST_1:
    case dialog_type::LIST_N: {
      int count = Tool::detail_number(e, op);
      if (count <= 0) break;
      current_display::lines l;
      std::vector<std::string> labels;
      for (int k = 1; k <= count; ++k) {
        // Kept beside the dialog's list so that a chosen position can be turned back into the text
        // to store.
        labels.push_back(Tool::print(Tool::detail_node(e, op, k)));
        l = chv::ajouter_queue(vt_strings::to_vstring(labels.back()), l);
      }
      if (n.dialog == dialog_type::LIST_1) {
        std::int32_t k = current_display::select_item_in_list(title, l, "OK", "CANCEL", msg(88), false);
        if (k > 0 && k <= count) done = store(labels[static_cast<std::size_t>(k - 1)]);
      } else {
        current_display::integer_list chosen;
        current_display::select_items_in_list(title, l, "OK", "CANCEL", msg(88), chosen);
        int size = gint::taille_liste(chosen);
        for (int i = 1; i <= size; ++i) {
          auto at = gint::nieme_element(chosen, i);
          std::int32_t k = gint::contenu(at);
          // Each chosen entry is stored on its own and a refusal does not stop the rest: three
          // choices with the second refused still give true. The range test comes first because it
          // protects the index.
          if (k > 0 && k <= count && store(labels[static_cast<std::size_t>(k - 1)])) done = true;
        }
      }
      break;
    }
    }
    trace(std::string("<-- SAISIE avec ") + (done ? "TRUE" : "FALSE"));
    return done;
  }

  bool add_to_node() {
    trace("--> ADD_TO_NODE ( TREE )");
    if (!admin_types::allows(current_->rights, admin_types::adm_right::APPEND)) return false;
    bool ok = false;
    try {
      // The dialog kind comes from the son to be created, not from its father, so a temporary node
      // is built for the input. It never enters the tree; the real son is read back from Tool
      // afterwards.
      element fresh = Tool::default_element(current_->an_element);
      auto fresh_node = make_node(fresh, Tool::adm_type(fresh));
      ok = input_element(*fresh_node, msg(90, Tool::title(current_->an_element)), false);
      if (!ok) operation_failure();
    } catch (const admin_types::error_node&) {
      return false;
    } catch (const admin_types::empty_node&) {
      return false;
    }
    if (ok) {
      update_tree();
      // update_tree does nothing on a folded node, so it is unfolded here to bring the new son
      // into view.
      if (current_->sons.empty()) open_node();
    }
    return ok;
  }

  bool del_to_node() {
    if (!admin_types::allows(current_->rights, admin_types::adm_right::DELETE)) return false;
    if (!Tool::remove(current_->an_element)) {
      operation_failure();
      return false;
    }
    // Read before the erase below, which destroys the node current_ points to together with its
    // subtree.
    node* father = current_->father;
    // The root has no owner in a sons vector, so its node stays in the tree even after Tool has
    // removed its element.
    if (father == nullptr) return true;
    for (auto it = father->sons.begin(); it != father->sons.end(); ++it)
      if (it->get() == current_) {
        father->sons.erase(it);
        break;
      }
    // current_ dangles after the erase until it is moved to the father here.
    current_ = father;
    return true;
  }

  bool edit_node() {
    if (!admin_types::allows(current_->rights, admin_types::adm_right::UPDATE)) return false;
    if (!input_element(*current_, msg(86, Tool::title(current_->an_element)), true)) return false;
    update_tree();
    return true;
  }

  bool show_node() {
    if (!admin_types::allows(current_->rights, admin_types::adm_right::SHOW)) return false;
    std::string text =
        current_->dialog == admin_types::dialog_type::PASS ? msg(89) : Tool::print(current_->an_element);
    current_display::put_msg(text, false, true, false, "");
    return true;
  }

  bool action_node(admin_types::adm_right extra) {
    if (!Tool::action(extra, current_->an_element)) {
      operation_failure();
      return false;
    }
    update_tree();
    return true;
  }

  void carry_out(admin_types::adm_right op) {
    using admin_types::adm_right;
    switch (op) {
    case adm_right::DETAIL: switch_state_node(); break;
    case adm_right::APPEND: add_to_node(); break;
    case adm_right::DELETE: del_to_node(); break;
    case adm_right::UPDATE: edit_node(); break;
    case adm_right::SHOW: show_node(); break;
    // Takes the EXTRA operations, whose meaning belongs to the tool.
    default: action_node(op); break;
    }
  }

private:
  // Must visit nodes in the same order as find, or a chosen line would select another node.
  static void walk(const node* n, int depth, current_display::lines& l) {
    std::string line = header(depth) + Tool::title(n->an_element);
    // The indentation counts towards the limit: a title of 340 characters at depth 4 gets 11
    // blanks, makes 351 and throws.
    if (line.size() > 350) throw range_failure("administration tree line longer than 350 characters");
    l = chv::ajouter_queue(vt_strings::to_vstring(line), l);
    for (const auto& s : n->sons) walk(s.get(), depth + 1, l);
  }

  static void find(node* n, std::int32_t& count, node*& found) {
    if (found != nullptr) return;
    if (--count == 0) {
      found = n;
      return;
    }
    for (auto& s : n->sons) find(s.get(), count, found);
  }

  // Declared before current_ because members are initialised in declaration order and current_
  // starts from root_.get().
  std::unique_ptr<node> root_;
  node* current_;
};

} // namespace admin_window
