// Unit state, the start-up's entry, the class tests and the pipe and
// suspended-connection slots.

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"

namespace interface_environnement {

namespace internal {

// The state is built at the first call, which avoids depending on the order in which static
// objects of different units are constructed. The whole unit shares this one object, and access to
// it is not locked.
unit_state& st() {
  static unit_state s;
  return s;
}

// Builds the end-of-connection text itself because init_environnement_stand_alone comes straight
// here. The flag is set last, so a failure while building the text leaves the unit not
// operational.
void start_operational(classe_executable type_executable) {
  glst_vexa_instructions::vexa_instruction fc = vexa_constructor::make_end_connection();
  st().end_connection_string = glst_vexa_instructions::vexa_instruction_to_string(fc);
  glst_vexa_instructions::destroy_vexa_instruction(fc);
  st().remind_type_executable = type_executable;
  st().operationnel = true;
}

void check_operational() {
  if (!st().operationnel) throw interface_environnement_not_initialized();
}

void trace(std::string_view text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_interface_environnement, text);
}

// Does not return. get_one_tube relies on this, having no return value after its call. The reason
// is traced before the throw, so it is kept even if a caller swallows the exception.
void refuse(std::string_view reason) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, reason);
  throw catastrophe_avec_environnement(std::string(reason));
}

// Slots are numbered from 1 while the array starts at 0: with 1 and 2 taken, slot 3 is returned
// and entry 2 is marked.
std::int32_t get_one_tube() {
  for (std::int32_t i = 1; i <= nb_max_tubes; ++i) {
    if (st().free_file_or_tube[static_cast<std::size_t>(i - 1)]) {
      st().free_file_or_tube[static_cast<std::size_t>(i - 1)] = false;
      trace("--> <-- GET_ONE_TUBE rend" + images::integer(i));
      return i;
    }
  }
  refuse("GET_ONE_TUBE : No more file descriptor");
}

// Clears only the reservation; the tube and file entries of the slot are left as they are. Freeing
// a free slot changes nothing.
void free_one_tube(std::int32_t i) {
  if (i < 1 || i > nb_max_tubes) throw range_failure("FREE_ONE_TUBE");
  st().free_file_or_tube[static_cast<std::size_t>(i - 1)] = true;
}

// The slot is reserved but not yet filled. The caller must complete it with
// create_desc_communication or give it back, otherwise it stays lost to later suspensions.
std::int32_t get_one_desc_susp_cnx() {
  for (std::int32_t i = 1; i <= max_suspended_lines; ++i) {
    auto& slot = st().suspended_communication_desc[static_cast<std::size_t>(i - 1)];
    if (slot.is_free) {
      slot.is_free = false;
      trace("--> <-- GET_ONE_DESC_SUSP_CNX rend" + images::integer(i));
      return i;
    }
  }
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                    "GET_ONE_DESC_SUSP_CNX : No more descriptor");
  throw too_many_suspended_communications();
}

void free_one_desc_susp_cnx(std::int32_t i) {
  if (i < 1 || i > max_suspended_lines) throw range_failure("FREE_ONE_DESC_SUSP_CNX");
  // Replaces the whole descriptor, so channels and identifier go too. The default value must have
  // is_free true for the slot to be found again.
  st().suspended_communication_desc[static_cast<std::size_t>(i - 1)] = desc_suspended_communication{};
}

// Overwrites the slot without looking at is_free, so the caller must have reserved it first.
void create_desc_communication(std::int32_t slot, communication_side s, const canal_descriptor& ch_in,
                               const canal_descriptor& ch_out, const vt_strings::vstring& id) {
  if (slot < 1 || slot > max_suspended_lines) throw range_failure("CREATE_DESC_COMMUNICATION");
  st().suspended_communication_desc[static_cast<std::size_t>(slot - 1)] =
      desc_suspended_communication{false, s, ch_in, ch_out, id};
}

namespace {
// Shared range check for the two tables below. Descriptor 0, used for standard output, is refused
// instead of giving a huge index.
std::size_t slot_index(const canal_descriptor& c) {
  if (c.low_level_descriptor < 1 || c.low_level_descriptor > nb_max_tubes)
    throw range_failure("channel slot" + images::integer(c.low_level_descriptor));
  return static_cast<std::size_t>(c.low_level_descriptor - 1);
}
} // namespace

interface_os::desc_tube& tube_of(const canal_descriptor& c) { return st().les_tubes[slot_index(c)]; }
std::unique_ptr<std::ifstream>& file_of(const canal_descriptor& c) { return st().fich_libres[slot_index(c)]; }

} // namespace internal

// Makes the unit usable as a tool without reading the command line; it starts none of the other
// units.
void init_environnement_stand_alone() { internal::start_operational(classe_executable::TOOL); }

bool is_crt_exec_parvis_proxy() { return internal::st().remind_type_executable == classe_executable::UI_PROXY; }
bool is_crt_exec_session_server() {
  return internal::st().remind_type_executable == classe_executable::PROCESS_ATELIER;
}

} // namespace interface_environnement
