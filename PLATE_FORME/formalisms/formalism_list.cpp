// The formalism list's queries and changes, the paths and designations of
// a formalism's files, typed references and the interactive definition.
#include <algorithm>

#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/formalisms/formalism_management_internal.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace formalism_management {

namespace {

using internal::known_formalisms;
using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
using B = ref_file_position_basis;
using CB = interface_environnement::comm_behaviour_type;
namespace fem = framework_err_msg;

// The most definitions a list file holds and still reads back.
constexpr std::size_t max_definitions = 269;

// Guards the operations on the list: until internal::operationnel is set they throw
// formalism_management_not_initialized. Functions that only forward to a guarded one, such as
// get_formalism_verificator_parameters, leave the check to it.
void check_open() {
  if (!internal::operationnel) throw formalism_management_not_initialized();
}

void trace(std::string_view s) { affiche_trace(categorie_de_traces::u_formalism_management, s); }

// Never returns, so callers test a precondition, call it and go on without an else branch. The
// same text goes to the trace and into the exception.
[[noreturn]] void refuse(const std::string& text) {
  affiche_trace(categorie_de_traces::internal_error, text);
  throw formalism_management_error(text);
}

std::string text(const vt_strings::vstring& v) { return vt_strings::to_string(v); }

std::string msg(fem::frmwrk_err_id n) { return fem::internal_msg_erreur::get_message(n); }
std::string msg(fem::frmwrk_err_id n, std::string_view p) { return fem::internal_msg_erreur::get_message(n, p); }

// The basis selects the file category, and the category gives the directory the path is resolved
// against, so path and basis must come from the same pair of fields of the record.
services_fichiers::file_link link_of(const vt_strings::vstring& path, B basis) {
  return services_fichiers::recup_nom(position_basis_category(basis), text(path), "", "", "", "", 0, false);
}

// Plain byte order of the names: in ASCII "Zeta" sorts before "alpha". add_formalism relies on it
// to find the insertion point.
bool before(const formalism& a, const formalism& b) { return text(a.form_name) < text(b.form_name); }

// Whether the list file would give the record back.
bool readable(const formalism& f) {
  // No name or reference may hold a quote; manage_special_formalism_string refuses the same
  // character when text is typed.
  const auto plain = [](const vt_strings::vstring& v) { return text(v).find('\'') == std::string::npos; };
  const auto reference = [&](const vt_strings::vstring& v, B b) {
    if (!plain(v)) return false;
    // A reference with a relative basis must be non-empty and must not start with "/". An absolute
    // one may be empty, which is how missing parameters are recorded.
    return b == B::ABSOLUTE || (v.l > 0 && v.s[0] != '/');
  };
  const auto mode = [](CB m) { return m == CB::COMM_STD_OUT || m == CB::COMM_NAMMED_PIPE; };
  if (!plain(f.form_name) || text(f.form_name).find('\n') != std::string::npos) return false;
  if (f.version == version_number_management::empty_version) return false;
  if (!reference(f.ref_file, f.rf_position_basis)) return false;
  // The verifier fields count only when the record has a verifier, so a record without one passes
  // whatever they hold. The secondary standard translator below is treated the same way.
  if (f.verification && (!reference(f.verificator, f.vr_position_basis) ||
                         !reference(f.verificator_parameters, f.vr_par_pos_basis) || !mode(f.verificator_comm_behav)))
    return false;
  if (f.secondary_standard &&
      (!reference(f.ss_translator, f.sst_position_basis) ||
       !reference(f.ss_translator_parameters, f.ss_par_pos_basis) || !mode(f.ss_translator_comm_behav)))
    return false;
  return true;
}

// Turns typed text into a stored string and its basis. Empty text gives an empty ABSOLUTE string,
// a leading "/" keeps the text as ABSOLUTE, "$(VARIABLE)rest" gives the rest with the variable's
// basis, and any other text makes the user choose the basis. The result is false for a quote or a
// bad variable, after the error has been displayed; computed_string is then empty and computed_pos
// is left untouched. is_it_a_path only appears in the trace.
bool manage_special_formalism_string(std::string_view rough_string, bool is_it_a_path, B& computed_pos,
                                     vt_strings::vstring& computed_string) {
  namespace de = donnees_environnement;
  trace("--> MANAGE_SPECIAL_FORMALISM_STRING (" + std::string(rough_string) + ", " +
        (is_it_a_path ? "TRUE" : "FALSE") + ", COMPUTED_POS, COMPUTED_STRING, IS_OK");
  bool is_ok = true;
  if (rough_string.empty()) {
    computed_string = vt_strings::vstring{};
    computed_pos = B::ABSOLUTE;
  } else if (rough_string.find('\'') != std::string_view::npos) {
    current_display::put_error(msg(fem::fm_err_form_car_pb, "'"), true, false);
    computed_string = vt_strings::vstring{};
    is_ok = false;
  } else if (rough_string.front() == '/') {
    computed_string = vt_strings::to_vstring(rough_string);
    computed_pos = B::ABSOLUTE;
  } else if (rough_string.starts_with("$(")) {
    const std::string_view rest = rough_string.substr(2);
    // Only these four variables are accepted, each tied to the basis that replaces it in the
    // stored record.
    const std::pair<const vt_strings::vstring*, B> names[] = {
        {&de::cst_vt_env_var_tools_root, B::ROOT_TOOL_DIR},
        {&de::cst_vt_env_var_form_root, B::ROOT_FORMALISM_DIR},
        {&de::cst_vt_env_var_admin_dir, B::VT_ADM_DATA_DIR},
        {&de::cst_vt_env_var_vt_exec, B::VT_EXEC_DIR},
    };
    is_ok = false;
    for (const auto& [name, basis] : names) {
      // The closing parenthesis is part of the comparison, so a longer name that merely begins
      // with a known variable does not match.
      const std::string designated = text(*name) + ")";
      if (!rest.starts_with(designated)) continue;
      const std::string_view after = rest.substr(designated.size());
      // The remainder must satisfy the rule readable() applies to relative references.
      // "$(VT_TOOLS_ROOT)V_x/check" stores "V_x/check" with ROOT_TOOL_DIR, while
      // "$(VT_TOOLS_ROOT)" alone and "$(VT_TOOLS_ROOT)/check" are refused.
      if (!after.empty() && after.front() != '/') {
        computed_string = vt_strings::to_vstring(after);
        computed_pos = basis;
        is_ok = true;
      }
      // The variable has been recognised, so no other entry can match; is_ok already tells whether
      // the remainder was acceptable.
      break;
    }
    if (!is_ok) {
      current_display::put_error(msg(fem::fm_err_form_bad_env_var, rest), true, false);
      computed_string = vt_strings::vstring{};
    }
  } else {
    computed_string = vt_strings::to_vstring(rough_string);
    const std::int32_t answer = current_display::select_one_in_many(
        msg(fem::vt_form_select_arg_path_pos), msg(fem::vt_form_absolute_pos),
        msg(fem::vt_form_relative_to_env_var, text(de::cst_vt_env_var_tools_root)),
        msg(fem::vt_form_relative_to_env_var, text(de::cst_vt_env_var_form_root)),
        msg(fem::vt_form_relative_to_env_var, text(de::cst_vt_env_var_admin_dir)),
        msg(fem::vt_form_relative_to_env_var, text(de::cst_vt_env_var_vt_exec)), "", "", "", "", "", "", "", "", "",
        "", "", "", "", "", "", "", "", "", "", "", msg(fem::vt_select_button), msg(fem::vt_cancel_button),
        msg(fem::vt_form_select_arg_path_pos_win_ttle));
    // The numbers follow the order of the choices passed above: 1 is the absolute position, 2 to 5
    // are the four variables. The cases must change together with that order. An answer outside 2
    // to 5 gives ABSOLUTE.
    switch (answer) {
    case 2: computed_pos = B::ROOT_TOOL_DIR; break;
    case 3: computed_pos = B::ROOT_FORMALISM_DIR; break;
    case 4: computed_pos = B::VT_ADM_DATA_DIR; break;
    case 5: computed_pos = B::VT_EXEC_DIR; break;
    default: computed_pos = B::ABSOLUTE; break;
    }
  }
  trace("<-- MANAGE_SPECIAL_FORMALISM_STRING");
  return is_ok;
}

} // namespace

// Looks the name up in the list held in memory and returns a copy. Both failures first mark the
// session's formalism as invalid in the global context: an empty list throws no_formalism_file, an
// unknown name formalism_not_registered. If the context is not initialised, its own failure comes
// out instead.
formalism get_formalism(std::string_view name) {
  trace("--> GET_FORMALISM (" + std::string(name) + ")");
  check_open();
  if (known_formalisms.empty()) {
    affiche_trace(categorie_de_traces::internal_error, "GET_FORMALISM : Warning, no formalism in cache...");
    contexte_global::set_formalism_no_good();
    throw no_formalism_file("GET_FORMALISM");
  }
  for (const formalism& f : known_formalisms)
    if (text(f.form_name) == name) {
      trace("<-- GET_FORMALISM");
      return f;
    }
  contexte_global::set_formalism_no_good();
  throw formalism_not_registered(std::string(name));
}

// Positions run from 1 to get_nb_formalism(). They are not stable identifiers: add_formalism
// inserts by name, so every later entry moves up by one.
formalism get_formalism_by_position(std::int32_t position) {
  check_open();
  const auto count = static_cast<std::int32_t>(known_formalisms.size());
  if (position < 1 || position > count)
    refuse("GET_FORMALISM_BY_POSITION : there are only" + images::integer(count) +
           "known formalisms and you ask for the" + images::integer(position) + "th");
  return known_formalisms[static_cast<std::size_t>(position - 1)];
}

std::int32_t get_nb_formalism() {
  check_open();
  return static_cast<std::int32_t>(known_formalisms.size());
}

// Compares names only; two records with the same name count as the same formalism whatever their
// other fields.
bool does_formalism_exist(const vt_strings::vstring& name) {
  check_open();
  return std::any_of(known_formalisms.begin(), known_formalisms.end(),
                     [&](const formalism& f) { return f.form_name == name; });
}

// Checks everything before touching anything: the name must be new, the record must be one the
// list file can give back, there must be room, and the name must not be on the bad list. A refusal
// leaves both the file and the list in memory as they were.
void add_formalism(const formalism& f) {
  check_open();
  const std::string name = text(f.form_name);
  trace("--> ADD_FORMALISM (" + name + ")");
  if (does_formalism_exist(f.form_name)) refuse("ADD_FORMALISM : " + name + " formalism already exist.");
  // With 268 definitions one more is accepted; with 269 the addition is refused.
  if (!readable(f) || known_formalisms.size() >= max_definitions)
    refuse("ADD_FORMALISM : " + name + " cannot be read back");
  if (services_fichiers::is_bad_listed_name(name)) refuse("ADD_FORMALISM : " + name + " cannot be a formalism name.");
  formalism_list changed = known_formalisms;
  // upper_bound needs a list already sorted by name and keeps it so: adding "B" to "A", "C" gives
  // "A", "B", "C".
  changed.insert(std::upper_bound(changed.begin(), changed.end(), f, before), f);
  // The file is written from the copy before the list in memory is replaced. If writing throws,
  // the process keeps the old list; the reverse order would leave it with an entry that was never
  // saved.
  internal::write_formalism_list(changed);
  known_formalisms = std::move(changed);
  trace("<-- ADD_FORMALISM");
}

void del_formalism(const formalism& f) {
  check_open();
  const std::string name = text(f.form_name);
  trace("--> DEL_FORMALISM (" + name + ")");
  if (!does_formalism_exist(f.form_name)) refuse("DEL_FORMALISM : " + name + " formalism does not exist.");
  formalism_list changed = known_formalisms;
  const auto at = std::find(changed.begin(), changed.end(), f);
  if (at != changed.end()) changed.erase(at);
  // Same order as in add_formalism: the list in memory changes only after the file has been
  // written.
  internal::write_formalism_list(changed);
  known_formalisms = std::move(changed);
  trace("<-- DEL_FORMALISM");
}

// Needs no flag check, unlike the verifier and translator accessors below, because readable()
// demands a reference file of every record that is added.
services_fichiers::file_link get_formalism_ref_file(const formalism& f) {
  check_open();
  return link_of(f.ref_file, f.rf_position_basis);
}

// Callers must test f.verification first; without a verifier the request is traced as an internal
// error and throws.
services_fichiers::file_link get_formalism_verificator(const formalism& f) {
  check_open();
  if (!f.verification) refuse("GET_FORMALISM_VERIFICATOR : impossible, there is no verifier");
  return link_of(f.verificator, f.vr_position_basis);
}

// Resolves the parameters like a file, against their own basis, which may differ from the basis of
// the verifier itself.
std::string get_formalism_verificator_parameters_str(const formalism& f) {
  check_open();
  if (!f.verification) refuse("GET_FORMALISM_VERIFICATOR_PARAMETERS : impossible, there is no verifier");
  return services_fichiers::get_path(link_of(f.verificator_parameters, f.vr_par_pos_basis));
}

vt_strings::vstring get_formalism_verificator_parameters(const formalism& f) {
  return vt_strings::to_vstring(get_formalism_verificator_parameters_str(f));
}

// The translator counterpart of get_formalism_verificator, with secondary_standard as the flag to
// test beforehand.
services_fichiers::file_link get_formalism_sec_std_translator(const formalism& f) {
  check_open();
  if (!f.secondary_standard)
    refuse("GET_FORMALISM_SEC_STD_TRANSLATOR : impossible, there is no secondary standard translator");
  return link_of(f.ss_translator, f.sst_position_basis);
}

std::string get_formalism_sec_std_translator_parameters_str(const formalism& f) {
  check_open();
  if (!f.secondary_standard)
    refuse("GET_FORMALISM_SEC_STD_TRANSLATOR_PARAMETERS : impossible, there is no secondary standard translator");
  return services_fichiers::get_path(link_of(f.ss_translator_parameters, f.ss_par_pos_basis));
}

vt_strings::vstring get_formalism_sec_std_translator_parameters(const formalism& f) {
  return vt_strings::to_vstring(get_formalism_sec_std_translator_parameters_str(f));
}

// Puts the designation of the basis in front of the stored text instead of resolving it to a real
// path. The get_pure_ functions use it to give a reference in its symbolic form.
std::string exec_or_parameter_to_full_string(const vt_strings::vstring& path_basis,
                                             ref_file_position_basis position_basis) {
  check_open();
  return position_basis_designation(position_basis) + text(path_basis);
}

// Gives the verifier as designation plus stored text, where get_formalism_verificator gives a link
// to the actual file.
vt_strings::vstring get_pure_formalism_verificator(const formalism& f) {
  check_open();
  if (!f.verification) refuse("GET_PURE_FORMALISM_VERIFICATOR : impossible, there is no verifier");
  return vt_strings::to_vstring(exec_or_parameter_to_full_string(f.verificator, f.vr_position_basis));
}

vt_strings::vstring get_pure_formalism_verificator_parameters(const formalism& f) {
  check_open();
  if (!f.verification) refuse("GET_PURE_FORMALISM_VERIFICATOR : impossible, there is no verifier");
  return vt_strings::to_vstring(exec_or_parameter_to_full_string(f.verificator_parameters, f.vr_par_pos_basis));
}

vt_strings::vstring get_pure_formalism_sec_std_translator(const formalism& f) {
  check_open();
  if (!f.secondary_standard)
    refuse("GET_PURE_FORMALISM_SEC_STD_TRANSLATOR : impossible, there is no secondary standard translator");
  return vt_strings::to_vstring(exec_or_parameter_to_full_string(f.ss_translator, f.sst_position_basis));
}

vt_strings::vstring get_pure_formalism_sec_std_translator_parameters(const formalism& f) {
  check_open();
  if (!f.secondary_standard)
    refuse("GET_PURE_FORMALISM_SEC_STD_TRANSLATOR_PARAMETERS : impossible, there is no secondary standard "
           "translator");
  return vt_strings::to_vstring(exec_or_parameter_to_full_string(f.ss_translator_parameters, f.ss_par_pos_basis));
}

std::pair<ref_file_position_basis, bool> manage_verifier_rewriter_path(std::string_view rough_string,
                                                                       vt_strings::vstring& computed_string) {
  // This start value is what the caller receives on failure, since the helper does not set the
  // basis when it refuses the text. The boolean must be tested before the basis is used.
  B pos = B::ABSOLUTE;
  const bool ok = manage_special_formalism_string(rough_string, true, pos, computed_string);
  return {pos, ok};
}

std::pair<ref_file_position_basis, bool> manage_verifier_rewriter_param_list(std::string_view rough_string,
                                                                             vt_strings::vstring& computed_string) {
  B pos = B::ABSOLUTE;
  const bool ok = manage_special_formalism_string(rough_string, false, pos, computed_string);
  return {pos, ok};
}

vt_strings::vstring get_fgroup_name(const vt_strings::vstring& form_id, group_class grp_class) {
  std::string_view suffix = base_usrgrp;
  if (grp_class == group_class::f_adm_grp) suffix = base_admgrp;
  if (grp_class == group_class::f_dvl_grp) suffix = base_dvlgrp;
  return vt_strings::to_vstring(text(form_id) + std::string(suffix));
}

// Asks for a formalism's definition step by step. True means the dialog was abandoned and f is
// unchanged; false means f holds the new record. The record is not added to the list here, and a
// name already in the list is not refused here: add_formalism does both.
bool get_a_formalism(formalism& f, const version_number_management::version_descriptor& proposed_version) {
  check_open();
  trace("--> GET_A_FORMALISM (F)");
  // A name becomes a directory of the tools root: the platform's kit name
  // and the names services_fichiers::is_bad_listed_name refuses are asked
  // again.
  std::string name;
  for (;;) {
    vt_strings::vstring answer;
    if (!current_display::get_a_line(msg(fem::vt_form_mngr_get_fname), answer, "", "")) return true;
    name = text(answer);
    std::string up = name;
    // Only ASCII letters are raised, and only for the comparison with the kit name; the bad-list
    // check and the record use the name as typed.
    for (char& c : up) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (up != kit_catalog_management::vt_kit_name && !services_fichiers::is_bad_listed_name(name)) break;
    current_display::put_error(msg(fem::vt_form_mngr_pb_fname, name), true, false);
  }
  const bool hierarchy = current_display::choice_one_out_of_two(
      msg(fem::vt_form_mngr_is_f_hierarchic, name), msg(fem::vt_button_yes), msg(fem::vt_button_no), "");
  // A version supplied by the caller is taken as it is; the user is asked only when the proposed
  // one is empty. A true result from get_a_version abandons the dialog.
  version_number_management::version_descriptor version = proposed_version;
  if (proposed_version == version_number_management::empty_version &&
      interface_environnement::get_a_version(msg(fem::vt_form_mngr_get_version), version))
    return true;
  vt_strings::vstring executable;
  if (!current_display::get_a_line(msg(fem::vt_form_mngr_get_verif, name), executable, "", "")) return true;
  CB mode = CB::NONE;
  vt_strings::vstring parameters;
  B par_basis = B::ABSOLUTE;
  // An empty executable means a formalism without a verifier: mode and parameters are not asked,
  // and no verifier is put in the record.
  if (executable.l > 0) {
    mode = interface_environnement::get_a_tool_communication_behaviour(msg(fem::vt_form_mngr_behav_fverifier));
    // readable() accepts only these two modes for a verifier, so any other answer abandons the
    // dialog instead of building a record that add_formalism would refuse.
    if (mode != CB::COMM_STD_OUT && mode != CB::COMM_NAMMED_PIPE) return true;
    // Repeats until the text is accepted. An empty line is accepted at once and gives empty
    // ABSOLUTE parameters.
    for (;;) {
      vt_strings::vstring typed;
      current_display::get_a_line(msg(fem::vt_form_mngr_get_par_verif, name), typed, "", "");
      const auto [basis, ok] = manage_verifier_rewriter_param_list(text(typed), parameters);
      if (ok) {
        par_basis = basis;
        break;
      }
      current_display::put_error(msg(fem::vt_form_mngr_fatal_pb), true, false);
    }
  }
  // The record is built in a local variable and copied to f only at the end, so a failure in one
  // of these steps leaves the caller's record alone.
  formalism r;
  create_formalism(r, hierarchy);
  put_formalism_id(r, name);
  put_formalism_version(r, version);
  put_formalism_ref_file(r,
                         vt_strings::to_vstring(services_fichiers::donne_nom_fichier(
                             name, services_fichiers::type_unite::vt_ref_file, false)),
                         B::ROOT_FORMALISM_DIR);
  // The verifier is placed in a directory of the tools root named after the formalism: name
  // "petri" and executable "check" give "V_petri/check" with ROOT_TOOL_DIR. The parameters keep
  // the basis found above.
  if (executable.l > 0)
    put_formalism_verificator(r, vt_strings::to_vstring("V_" + name + "/" + text(executable)), mode, parameters,
                              B::ROOT_TOOL_DIR, par_basis);
  f = r;
  trace("<-- GET_A_FORMALISM");
  return false;
}

} // namespace formalism_management
