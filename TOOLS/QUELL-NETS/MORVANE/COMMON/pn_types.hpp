// The net services tool's node and arc records, held by value.
//
// A node record is made for one kind and has exactly that kind's attribute
// texts; asking it for a field of another kind is a caller error
// (range_failure). Multi-line attributes are one text, lines joined by "/".
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pn_types {

// The node kinds; empty means "no kind given".
enum class t_node_list_enum : std::uint8_t { place, transition, queue, immediate, net, empty };
// The kinds a node can have: place .. net.
using t_node_enum = t_node_list_enum;

// "place", "transition", "queue", "immediate", "net", "empty".
std::string image(t_node_list_enum k);

// The kinds a node can have, in their order.
inline constexpr t_node_enum node_kinds[] = {t_node_enum::place, t_node_enum::transition, t_node_enum::queue,
                                             t_node_enum::immediate, t_node_enum::net};

// A kind's class in a model: "place", "transition", "queue", "immediate
// transition", "net"; empty has none (range_failure).
const char* class_name(t_node_enum k);

class t_node_class {
public:
  // A fresh record of that kind: empty name and texts, x = y = 0. The kind
  // empty: range_failure.
  explicit t_node_class(t_node_enum kind = t_node_enum::place);

  t_node_enum node_type;
  std::string name;
  std::int32_t x = 0;
  std::int32_t y = 0;

  // The kind's fields; another kind's field: range_failure.
  std::string& p_domain();
  std::string& p_marking();
  std::string& p_component();
  std::string& t_guard();
  std::string& t_priority();
  std::string& t_delay();
  std::string& t_action();
  std::string& q_domain();
  std::string& q_marking();
  std::string& i_guard();
  std::string& i_priority();
  std::string& i_weight();
  std::string& net_declaration();
  std::string& net_authors();
  const std::string& p_domain() const;
  const std::string& p_marking() const;
  const std::string& p_component() const;
  const std::string& t_guard() const;
  const std::string& t_priority() const;
  const std::string& t_delay() const;
  const std::string& t_action() const;
  const std::string& q_domain() const;
  const std::string& q_marking() const;
  const std::string& i_guard() const;
  const std::string& i_priority() const;
  const std::string& i_weight() const;
  const std::string& net_declaration() const;
  const std::string& net_authors() const;

  // The kind's fields in their order (place: domain, marking, component;
  // transition: guard, priority, delay, action; queue: domain, marking;
  // immediate: guard, priority, weight; net: declaration, authors).
  int field_count() const;
  std::string& field(int i);
  const std::string& field(int i) const;

  // Same kind, name, x, y and kind's fields.
  bool operator==(const t_node_class& o) const;

private:
  std::string& at(t_node_enum k, int i);
  const std::string& at(t_node_enum k, int i) const;
  std::array<std::string, 4> fields_;
};

using ptr_t_node_class = t_node_class*;

struct t_arc_class {
  std::string valuation;
  bool is_inhibitor = false;
  bool operator==(const t_arc_class&) const = default;
};

using ptr_t_arc_class = t_arc_class*;

} // namespace pn_types
