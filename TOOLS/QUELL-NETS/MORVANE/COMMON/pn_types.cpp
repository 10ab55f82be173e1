// Node record fields by kind.
#include "TOOLS/QUELL-NETS/MORVANE/COMMON/pn_types.hpp"

#include "TOOL_API/vantor_failure.hpp"

namespace pn_types {

namespace {

// Stores the attribute texts of a node in one shared array of slots, whose meaning depends on the
// node's kind. Named accessors go through at(), which checks the kind; field() reaches the same
// slots by position and checks the index against this table. The table is indexed by the enum's
// order, so both must change together.
constexpr std::array<int, 5> counts = {3, 4, 2, 3, 2};

// k must not be empty: the table has no sixth entry for it.
int count_of(t_node_enum k) { return counts[static_cast<std::size_t>(k)]; }

} // namespace

std::string image(t_node_list_enum k) {
  switch (k) {
  case t_node_list_enum::place: return "place";
  case t_node_list_enum::transition: return "transition";
  case t_node_list_enum::queue: return "queue";
  case t_node_list_enum::immediate: return "immediate";
  case t_node_list_enum::net: return "net";
  case t_node_list_enum::empty: break;
  }
  return "empty";
}

const char* class_name(t_node_enum k) {
  switch (k) {
  case t_node_list_enum::place: return "place";
  case t_node_list_enum::transition: return "transition";
  case t_node_list_enum::queue: return "queue";
  case t_node_list_enum::immediate: return "immediate transition";
  case t_node_list_enum::net: return "net";
  case t_node_list_enum::empty: break;
  }
  throw range_failure("CLASS_NAME : kind empty");
}

t_node_class::t_node_class(t_node_enum kind) : node_type(kind) {
  if (kind == t_node_list_enum::empty) throw range_failure("T_NODE_CLASS : kind empty");
}

// Slot 0 is p_domain on a place but t_guard on a transition, so the kind check stops one being
// read as the other. i is not checked here; it comes from the PN_FIELD lines.
std::string& t_node_class::at(t_node_enum k, int i) {
  if (node_type != k) throw range_failure("T_NODE_CLASS : field of kind " + image(k) + " on a " + image(node_type));
  return fields_[static_cast<std::size_t>(i)];
}
const std::string& t_node_class::at(t_node_enum k, int i) const {
  if (node_type != k) throw range_failure("T_NODE_CLASS : field of kind " + image(k) + " on a " + image(node_type));
  return fields_[static_cast<std::size_t>(i)];
}

#define PN_FIELD(fname, kind, i)                                                         \
  std::string& t_node_class::fname() { return at(t_node_enum::kind, i); }               \
  const std::string& t_node_class::fname() const { return at(t_node_enum::kind, i); }
// Each kind's indices run from 0 to its count less one: transition uses 0 to 3, matching its 4 in
// counts.
PN_FIELD(p_domain, place, 0)
PN_FIELD(p_marking, place, 1)
PN_FIELD(p_component, place, 2)
PN_FIELD(t_guard, transition, 0)
PN_FIELD(t_priority, transition, 1)
PN_FIELD(t_delay, transition, 2)
PN_FIELD(t_action, transition, 3)
PN_FIELD(q_domain, queue, 0)
PN_FIELD(q_marking, queue, 1)
PN_FIELD(i_guard, immediate, 0)
PN_FIELD(i_priority, immediate, 1)
PN_FIELD(i_weight, immediate, 2)
PN_FIELD(net_declaration, net, 0)
PN_FIELD(net_authors, net, 1)
#undef PN_FIELD

int t_node_class::field_count() const { return count_of(node_type); }

// The bound is the kind's count, not the array's size: field(2) on a queue throws although four
// slots exist.
std::string& t_node_class::field(int i) {
  if (i < 0 || i >= field_count()) throw range_failure("T_NODE_CLASS : field index");
  return fields_[static_cast<std::size_t>(i)];
}
const std::string& t_node_class::field(int i) const {
  if (i < 0 || i >= field_count()) throw range_failure("T_NODE_CLASS : field index");
  return fields_[static_cast<std::size_t>(i)];
}

// Kinds are compared first, so the loop's bound also holds for o.
bool t_node_class::operator==(const t_node_class& o) const {
  if (node_type != o.node_type || name != o.name || x != o.x || y != o.y) return false;
  for (int i = 0; i < field_count(); ++i)
    if (field(i) != o.field(i)) return false;
  return true;
}

} // namespace pn_types
