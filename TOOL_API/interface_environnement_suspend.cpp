// Suspended connections: the front-end proxy parks a session's channels
// while it serves another one.

#include "PLATE_FORME/env/contexte_global.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"

namespace interface_environnement {

using namespace internal;

namespace {

const char* side_word(communication_side s) { return s == communication_side::CLIENT ? "client" : "server"; }

// Holds references, not copies: assigning through it changes the unit state directly, which lets
// suspend and resume share one code path for both sides.
struct side_slots {
  canal_descriptor& in;
  canal_descriptor& out;
  bool& set;
};

// The references outlive the call because they point into the static state. A value other than
// CLIENT is handled as the server.
side_slots slots_of(communication_side s) {
  if (s == communication_side::CLIENT)
    return {st().remind_client_input_c, st().remind_client_output_c, st().remind_client_side_set};
  return {st().remind_server_input_c, st().remind_server_output_c, st().remind_server_side_set};
}

} // namespace

void suspend_communication_side(communication_side s) {
  // Reserved outside the try: if no slot is left, there is nothing to give back. Once inside,
  // whatever fails frees the slot before the exception goes on.
  const std::int32_t slot = get_one_desc_susp_cnx();
  try {
    trace("--> SUSPEND_COMMUNICATION_SIDE (" + image(s) + ")");
    check_operational();
    // The slot just reserved already shows as occupied in this list, although its channels are not
    // filled in yet.
    trace_suspended_communication_desc();
    side_slots side = slots_of(s);
    if (!side.set)
      refuse("SUSPEND_COMMUNICATION_SIDE : You cannot suspend the " + std::string(side_word(s)) +
             " side while it is not set");
    // The channels are copied into the slot before the active side is cleared. The session name of
    // the moment becomes the identifier, so a later resume must give that name.
    create_desc_communication(slot, s, side.in, side.out, vt_strings::to_vstring(contexte_global::get_session_name()));
    side.in = no_connexion;
    side.out = no_connexion;
    side.set = false;
  } catch (...) {
    free_one_desc_susp_cnx(slot);
    throw;
  }
  trace_suspended_communication_desc();
  trace("<-- SUSPEND_COMMUNICATION_SIDE");
}

void resume_communication_side(communication_side s, std::string_view id_line) {
  trace("--> RESUME_COMMUNICATION_SIDE (" + image(s) + ", " + std::string(id_line) + ")");
  check_operational();
  trace_suspended_communication_desc();
  side_slots side = slots_of(s);
  // Refusing here keeps the active channels from being overwritten, which would lose them.
  if (side.set)
    refuse("RESUME_COMMUNICATION_SIDE : You cannot resume the " + std::string(side_word(s)) +
           " side while it is already set");
  // Converted in the same way as when the side was suspended, so both identifiers are compared in
  // the same form.
  const vt_strings::vstring id = vt_strings::to_vstring(id_line);
  std::int32_t found = 0;
  for (std::int32_t i = 1; i <= max_suspended_lines; ++i) {
    const auto& d = st().suspended_communication_desc[static_cast<std::size_t>(i - 1)];
    // The search does not stop at the first match: with the same identifier in slots 2 and 5, slot
    // 5 is used. The side is compared afterwards.
    if (!d.is_free && d.id == id) found = i;
  }
  if (found == 0) refuse("RESUME_COMMUNICATION_SIDE : communication " + std::string(id_line) + " not found");
  // Copied so that the values do not depend on the slot, which is reset below.
  const desc_suspended_communication d = st().suspended_communication_desc[static_cast<std::size_t>(found - 1)];
  // Checked before anything is changed, so after a refusal the connection is still parked and can
  // be resumed for its own side.
  if (d.side != s)
    refuse("RESUME_COMMUNICATION_SIDE : The communication you restore was set on " + image(d.side) +
           " and you resume it for " + image(s));
  side.in = d.chanel_in;
  side.out = d.chanel_out;
  side.set = true;
  free_one_desc_susp_cnx(found);
  trace_suspended_communication_desc();
  trace("<-- RESUME_COMMUNICATION_SIDE");
}

void trace_suspended_communication_desc() {
  check_operational();
  trace("Liste des descripteurs de communication:");
  for (std::int32_t i = 1; i <= max_suspended_lines; ++i) {
    const auto& d = st().suspended_communication_desc[static_cast<std::size_t>(i - 1)];
    trace(images::integer(i) + "\t-> FREE       => " + images::boolean(d.is_free));
    // A free slot has no meaningful channels or identifier, so its state alone is traced.
    if (d.is_free) continue;
    trace("\t   ID         => " + vt_strings::to_string(d.id));
    trace("\t   CHANEL_IN  => " + canal_descriptor_to_string(d.chanel_in));
    trace("\t   CHANEL_OUT => " + canal_descriptor_to_string(d.chanel_out));
  }
}

} // namespace interface_environnement
