/*
 * Holds the open flag and the process-wide formalism list, and provides the operations that fill
 * and query a single formalism record. init_formalism_management has to run first: it raises the
 * flag and loads the list, and the record operations then test that flag, except for the two raw
 * path getters. Those operations work on the record the caller passes in and do not touch the
 * shared list. Three switch functions translate a base directory into its stored name, its
 * description-file designation and its file category.
 */
#include "PLATE_FORME/formalisms/formalism_management.hpp"

#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/formalisms/formalism_management_internal.hpp"
#include "TOOL_API/types_predefinis.hpp"

namespace formalism_management {

namespace internal {
// Raised by init_formalism_management and lowered by term_formalism_management; check_open and the
// public write_formalism_list test it.
bool operationnel = false;
// Filled by the reading at initialization and used as the source when the list file is rewritten.
formalism_list known_formalisms;
// Source text of definitions the reading left out. It is emptied at each successful opening of the
// list file, and as long as it holds something the file is not deleted, even with no known
// formalism.
std::vector<std::string> unread_definitions;
} // namespace internal

namespace {

using internal::operationnel;

using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;


// Only the name differs from a default record. Since formalism's == compares every field, a record
// with this name but, say, another version is not equal to the constant.
formalism make_bad_formalism() {
  formalism f;
  f.form_name = vt_strings::to_vstring("TRASH_FORMALISM");
  return f;
}

// Throws without a trace, unlike refuse, which is kept for misuse of an open unit.
void check_open() {
  if (!operationnel) throw formalism_management_not_initialized();
}

// The trace comes first because nothing after the throw would run. Being noreturn, it lets callers
// carry on after their test as if the condition held.
[[noreturn]] void refuse(const std::string& text) {
  affiche_trace(categorie_de_traces::internal_error, text);
  throw formalism_management_error(text);
}

} // namespace

const formalism bad_formalism_answer = make_bad_formalism();

// These spellings are also file content: store_one_form_dsc_on_disk writes them and basis_of
// matches them, so renaming one makes existing description files unreadable.
std::string image(ref_file_position_basis b) {
  switch (b) {
  case ref_file_position_basis::ABSOLUTE: return "ABSOLUTE";
  case ref_file_position_basis::ROOT_FORMALISM_DIR: return "ROOT_FORMALISM_DIR";
  case ref_file_position_basis::ROOT_TOOL_DIR: return "ROOT_TOOL_DIR";
  case ref_file_position_basis::VT_ADM_DATA_DIR: return "VT_ADM_DATA_DIR";
  case ref_file_position_basis::VT_EXEC_DIR: return "VT_EXEC_DIR";
  }
  // Reached only by a value outside the enumeration; the same holds for the final returns of the
  // next two switches.
  return {};
}

std::string position_basis_designation(ref_file_position_basis b) {
  namespace de = donnees_environnement;
  const auto designated = [](const vt_strings::vstring& v) { return "$(" + vt_strings::to_string(v) + ")"; };
  switch (b) {
  // No designation, so a reference written with this base is just its quoted text.
  case ref_file_position_basis::ABSOLUTE: return {};
  case ref_file_position_basis::ROOT_FORMALISM_DIR: return designated(de::cst_vt_env_var_form_root);
  case ref_file_position_basis::ROOT_TOOL_DIR: return designated(de::cst_vt_env_var_tools_root);
  case ref_file_position_basis::VT_ADM_DATA_DIR: return designated(de::cst_vt_env_var_admin_dir);
  case ref_file_position_basis::VT_EXEC_DIR: return designated(de::cst_vt_env_var_vt_exec);
  }
  return {};
}

// ABSOLUTE and an out-of-range value both end in the default category, so the result cannot tell
// them apart.
services_fichiers::categorie_de_fichiers position_basis_category(ref_file_position_basis b) {
  using C = services_fichiers::categorie_de_fichiers;
  switch (b) {
  case ref_file_position_basis::ABSOLUTE: return C::default_;
  case ref_file_position_basis::ROOT_FORMALISM_DIR: return C::root_formalism;
  case ref_file_position_basis::ROOT_TOOL_DIR: return C::tool_programs;
  case ref_file_position_basis::VT_ADM_DATA_DIR: return C::framework_global_admin;
  case ref_file_position_basis::VT_EXEC_DIR: return C::framework_programs;
  }
  return C::default_;
}

void init_formalism_management() {
  affiche_trace(categorie_de_traces::u_formalism_management, "--> <-- INIT_FORMALISM_MANAGEMENT");
  if (operationnel) refuse("FORMALISM_MANAGEMENT is already initialized");
  // Raised before the list is read, so an exception from the reading leaves the unit open. Calling
  // this function again would then be refused until term_formalism_management has run.
  operationnel = true;
  const auto list_file = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::framework_global_admin,
      donnees_environnement::formalism_description_file, "", "", "", "", 0, false);
  // A missing file is a normal start with no formalisms. Testing for it first avoids the internal
  // error trace that acquire_formalism_list emits when it cannot open the file.
  if (interface_os::existe(list_file)) acquire_formalism_list(internal::known_formalisms);
}

void term_formalism_management() {
  affiche_trace(categorie_de_traces::u_formalism_management, "--> <-- TERM_FORMALISM_MANAGEMENT");
  // Makes a second closing fail instead of passing unnoticed.
  check_open();
  operationnel = false;
}

void create_formalism(formalism& f, bool hierarchy) {
  check_open();
  // Replaces the whole record, so call this before the put operations: whatever was set earlier is
  // lost, both tool flags return to false and the bases to ABSOLUTE.
  f = formalism{};
  f.hierarchic = hierarchy;
}

// Gives the same result as create_formalism with false. The record stays usable, and an entry of
// that name in the shared list is not removed; del_formalism does that.
void destroy_formalism(formalism& f) {
  check_open();
  f = formalism{};
}

// Changes the caller's record only; whether the name is acceptable or already taken is decided
// when the record goes to add_formalism.
void put_formalism_id(formalism& f, std::string_view id) {
  check_open();
  f.form_name = vt_strings::to_vstring(id);
}

void put_formalism_id(formalism& f, const vt_strings::vstring& id) {
  check_open();
  f.form_name = id;
}

void put_formalism_version(formalism& f, const version_number_management::version_descriptor& v) {
  check_open();
  f.version = v;
}

// The text and its base form one reference, so they are set together; changing one alone would
// point to another place. Nothing checks that the file exists.
void put_formalism_ref_file(formalism& f, const vt_strings::vstring& path_basis,
                            ref_file_position_basis position_basis) {
  check_open();
  f.ref_file = path_basis;
  f.rf_position_basis = position_basis;
}

// position_basis belongs to the program and par_pos_basis to the parameters. They are adjacent and
// of the same type, so swapping them compiles without complaint.
void put_formalism_verificator(formalism& f, const vt_strings::vstring& path_basis,
                               interface_environnement::comm_behaviour_type comm_behaviour,
                               const vt_strings::vstring& parameters,
                               ref_file_position_basis position_basis,
                               ref_file_position_basis par_pos_basis) {
  check_open();
  // Setting the tool also declares it. No put operation lowers this flag again; resetting the
  // record does.
  f.verification = true;
  f.verificator = path_basis;
  f.verificator_comm_behav = comm_behaviour;
  f.verificator_parameters = parameters;
  f.vr_position_basis = position_basis;
  f.vr_par_pos_basis = par_pos_basis;
}

// Counterpart of put_formalism_verificator with the same argument order; the two tools are
// independent, and a formalism may declare either, both or neither.
void put_formalism_sec_std_translator(formalism& f, const vt_strings::vstring& path_basis,
                                      interface_environnement::comm_behaviour_type comm_behaviour,
                                      const vt_strings::vstring& parameters,
                                      ref_file_position_basis position_basis,
                                      ref_file_position_basis par_pos_basis) {
  check_open();
  f.secondary_standard = true;
  f.ss_translator = path_basis;
  f.ss_translator_comm_behav = comm_behaviour;
  f.ss_translator_parameters = parameters;
  f.sst_position_basis = position_basis;
  f.ss_par_pos_basis = par_pos_basis;
}

vt_strings::vstring get_formalism_id(const formalism& f) {
  check_open();
  return f.form_name;
}

// The open check happens inside get_formalism_id.
std::string get_formalism_id_str(const formalism& f) { return vt_strings::to_string(get_formalism_id(f)); }

version_number_management::version_descriptor get_formalism_version(const formalism& f) {
  check_open();
  return f.version;
}

bool is_formalism_hierarchic(const formalism& f) {
  check_open();
  return f.hierarchic;
}

// Ask this before get_comm_behav_verificator, which refuses a formalism without a verifier.
bool does_formalism_need_verif(const formalism& f) {
  check_open();
  return f.verification;
}

bool does_formalism_has_sec_std(const formalism& f) {
  check_open();
  return f.secondary_standard;
}

interface_environnement::comm_behaviour_type get_comm_behav_verificator(const formalism& f) {
  check_open();
  // The mode is NONE in a fresh record, so returning it here would make a missing verifier look
  // like one declared with mode NONE.
  if (!f.verification) refuse("GET_COMM_BEHAV_VERIFICATOR : impossible, there is no verifier");
  return f.verificator_comm_behav;
}

interface_environnement::comm_behaviour_type get_comm_behav_sec_std_translator(const formalism& f) {
  check_open();
  if (!f.secondary_standard)
    refuse("GET_COMM_BEHAV_SEC_STD_TRANSLATOR : impossible, there is no secondary standard translator");
  return f.ss_translator_comm_behav;
}

// The first base of the pair goes with name, the second with parameters. The flag is not
// consulted: on a fresh record both texts come back empty and both bases ABSOLUTE, so test
// does_formalism_need_verif when that difference matters.
std::pair<ref_file_position_basis, ref_file_position_basis> get_formalism_verificator_path(
    const formalism& f, vt_strings::vstring& name, vt_strings::vstring& parameters) {
  name = f.verificator;
  parameters = f.verificator_parameters;
  return {f.vr_position_basis, f.vr_par_pos_basis};
}

// Same contract for the translator, whose flag is read with does_formalism_has_sec_std.
std::pair<ref_file_position_basis, ref_file_position_basis> get_formalism_sec_std_translator_path(
    const formalism& f, vt_strings::vstring& name, vt_strings::vstring& parameters) {
  name = f.ss_translator;
  parameters = f.ss_translator_parameters;
  return {f.sst_position_basis, f.ss_par_pos_basis};
}

} // namespace formalism_management
