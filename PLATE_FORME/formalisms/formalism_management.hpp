// The formalism record with its base directories, the unusable-formalism
// constant and the unit's failures; the formalism list the process reads
// at start-up from "VT_formalisms" (kept sorted by name), its queries, the
// paths and designations of a formalism's tools, the typed references and
// the interactive definition of a formalism; the list file's reader and
// writer and the one-formalism description file.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "PLATE_FORME/env/interface_environnement_types.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/version_number_management.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace formalism_management {

// The base directory a stored reference is relative to.
enum class ref_file_position_basis { ABSOLUTE, ROOT_FORMALISM_DIR, ROOT_TOOL_DIR, VT_ADM_DATA_DIR, VT_EXEC_DIR };

// The literal's name ("ROOT_TOOL_DIR", ...).
std::string image(ref_file_position_basis b);
// The designation that stands for the base directory in description files
// ("$(VT_TOOLS_ROOT)", ...); empty for ABSOLUTE.
std::string position_basis_designation(ref_file_position_basis b);
// The file category through which a path on that base is built.
services_fichiers::categorie_de_fichiers position_basis_category(ref_file_position_basis b);

// A formalism, copied by value. The tool fields mean something only while
// their flag (verification, secondary_standard) is set.
struct formalism {
  vt_strings::vstring form_name;
  version_number_management::version_descriptor version;
  bool hierarchic = false;
  vt_strings::vstring ref_file;
  ref_file_position_basis rf_position_basis = ref_file_position_basis::ABSOLUTE;
  bool verification = false;
  vt_strings::vstring verificator;
  vt_strings::vstring verificator_parameters;
  interface_environnement::comm_behaviour_type verificator_comm_behav =
      interface_environnement::comm_behaviour_type::NONE;
  ref_file_position_basis vr_position_basis = ref_file_position_basis::ABSOLUTE;
  ref_file_position_basis vr_par_pos_basis = ref_file_position_basis::ABSOLUTE;
  bool secondary_standard = false;
  vt_strings::vstring ss_translator;
  ref_file_position_basis sst_position_basis = ref_file_position_basis::ABSOLUTE;
  vt_strings::vstring ss_translator_parameters;
  interface_environnement::comm_behaviour_type ss_translator_comm_behav =
      interface_environnement::comm_behaviour_type::NONE;
  ref_file_position_basis ss_par_pos_basis = ref_file_position_basis::ABSOLUTE;

  bool operator==(const formalism&) const = default;
};

// The record that stands for an unknown formalism ("TRASH_FORMALISM").
extern const formalism bad_formalism_answer;

VANTOR_FAILURE(formalism_management_not_initialized, "FORMALISM_MANAGEMENT.FORMALISM_MANAGEMENT_NOT_INITIALIZED");
VANTOR_FAILURE(formalism_management_error, "FORMALISM_MANAGEMENT.FORMALISM_MANAGEMENT_ERROR");
VANTOR_FAILURE(formalism_not_registered, "FORMALISM_MANAGEMENT.FORMALISM_NOT_REGISTERED");
VANTOR_FAILURE(formalism_syntaxic_error, "FORMALISM_MANAGEMENT.FORMALISM_SYNTAXIC_ERROR");
VANTOR_FAILURE(formalism_semantic_error, "FORMALISM_MANAGEMENT.FORMALISM_SEMANTIC_ERROR");
VANTOR_FAILURE(no_formalism_file, "FORMALISM_MANAGEMENT.NO_FORMALISM_FILE");

// Opens the unit (a second opening: formalism_management_error after its
// trace) and reads the list file "VT_formalisms" when it exists; the
// reading's errors leave the unit open.
void init_formalism_management();
// Closes the unit (not open: formalism_management_not_initialized).
void term_formalism_management();

// Every operation below but the two raw path getters fails with
// formalism_management_not_initialized while the unit is closed.

// f becomes an empty formalism whose hierarchic flag is hierarchy.
void create_formalism(formalism& f, bool hierarchy);
// f becomes an empty, non-hierarchical formalism.
void destroy_formalism(formalism& f);
void put_formalism_id(formalism& f, std::string_view id);
void put_formalism_id(formalism& f, const vt_strings::vstring& id);
void put_formalism_version(formalism& f, const version_number_management::version_descriptor& v);
void put_formalism_ref_file(formalism& f, const vt_strings::vstring& path_basis,
                            ref_file_position_basis position_basis);
// Sets the flag and the five tool fields.
void put_formalism_verificator(formalism& f, const vt_strings::vstring& path_basis,
                               interface_environnement::comm_behaviour_type comm_behaviour,
                               const vt_strings::vstring& parameters,
                               ref_file_position_basis position_basis,
                               ref_file_position_basis par_pos_basis);
void put_formalism_sec_std_translator(formalism& f, const vt_strings::vstring& path_basis,
                                      interface_environnement::comm_behaviour_type comm_behaviour,
                                      const vt_strings::vstring& parameters,
                                      ref_file_position_basis position_basis,
                                      ref_file_position_basis par_pos_basis);

vt_strings::vstring get_formalism_id(const formalism& f);
std::string get_formalism_id_str(const formalism& f);
version_number_management::version_descriptor get_formalism_version(const formalism& f);
bool is_formalism_hierarchic(const formalism& f);
bool does_formalism_need_verif(const formalism& f);
bool does_formalism_has_sec_std(const formalism& f);
// Without the tool: traced, formalism_management_error.
interface_environnement::comm_behaviour_type get_comm_behav_verificator(const formalism& f);
interface_environnement::comm_behaviour_type get_comm_behav_sec_std_translator(const formalism& f);

// The raw stored texts and bases, nothing checked.
std::pair<ref_file_position_basis, ref_file_position_basis> get_formalism_verificator_path(
    const formalism& f, vt_strings::vstring& name, vt_strings::vstring& parameters);
std::pair<ref_file_position_basis, ref_file_position_basis> get_formalism_sec_std_translator_path(
    const formalism& f, vt_strings::vstring& name, vt_strings::vstring& parameters);

// ---- The list ---------------------------------------------------------------

// Formalisms in ascending name order (byte order, case-sensitive).
using formalism_list = std::vector<formalism>;

enum class group_class { f_usr_grp, f_adm_grp, f_dvl_grp };
inline constexpr std::string_view base_usrgrp = "_users";
inline constexpr std::string_view base_admgrp = "_managers";
inline constexpr std::string_view base_dvlgrp = "_developers";

// The record of that exact name. An empty list: traced,
// no_formalism_file; no such name: formalism_not_registered; both mark the
// session formalism not valid.
formalism get_formalism(std::string_view name);
// Position 1 is the first in name order; beyond the count: traced,
// formalism_management_error.
formalism get_formalism_by_position(std::int32_t position);
std::int32_t get_nb_formalism();
bool does_formalism_exist(const vt_strings::vstring& name);
// Inserts f and rewrites the file; a name already present, a record the
// reader could not read back (a "'" in a text, a line end in the name, a
// declared tool whose mode is neither COMM_STD_OUT nor COMM_NAMMED_PIPE, a
// designated text empty or beginning with "/", version 0.0.0, a 270th
// definition), or a name that cannot become a directory of the tools root
// and of every user's space (services_fichiers::is_bad_listed_name:
// "ADD_FORMALISM : <name> cannot be a formalism name."): traced,
// formalism_management_error, list and file unchanged.
void add_formalism(const formalism& f);
// Removes the first entry equal to f and rewrites the file (deleted once
// the list is empty); no formalism of that name: formalism_management_error.
void del_formalism(const formalism& f);

// ---- Paths and designations -------------------------------------------------

// TOOL_PROGRAMS and ROOT_FORMALISM paths use the session formalism of the
// global context. A tool the formalism does not declare: traced,
// formalism_management_error.
services_fichiers::file_link get_formalism_ref_file(const formalism& f);
services_fichiers::file_link get_formalism_verificator(const formalism& f);
std::string get_formalism_verificator_parameters_str(const formalism& f);
vt_strings::vstring get_formalism_verificator_parameters(const formalism& f);
services_fichiers::file_link get_formalism_sec_std_translator(const formalism& f);
std::string get_formalism_sec_std_translator_parameters_str(const formalism& f);
vt_strings::vstring get_formalism_sec_std_translator_parameters(const formalism& f);

// "$(<variable>)" and the text, or the text alone for ABSOLUTE.
std::string exec_or_parameter_to_full_string(const vt_strings::vstring& path_basis,
                                             ref_file_position_basis position_basis);
vt_strings::vstring get_pure_formalism_verificator(const formalism& f);
vt_strings::vstring get_pure_formalism_verificator_parameters(const formalism& f);
vt_strings::vstring get_pure_formalism_sec_std_translator(const formalism& f);
vt_strings::vstring get_pure_formalism_sec_std_translator_parameters(const formalism& f);

// A reference typed by an administrator: empty (ABSOLUTE), absolute
// ("/..."), designated ("$(<variable>)<text>", the exact variable name, a
// ")" and a text neither empty nor beginning with "/"), or relative, whose
// basis the user chooses. A "'" (message 48) or a bad designation
// (message 49) is shown as an error: is_ok false. Returns (basis, is_ok).
std::pair<ref_file_position_basis, bool> manage_verifier_rewriter_path(std::string_view rough_string,
                                                                       vt_strings::vstring& computed_string);
std::pair<ref_file_position_basis, bool> manage_verifier_rewriter_param_list(std::string_view rough_string,
                                                                             vt_strings::vstring& computed_string);

// form_id followed by "_users", "_managers" or "_developers".
vt_strings::vstring get_fgroup_name(const vt_strings::vstring& form_id, group_class grp_class);

// Asks the user for a new formalism (the version only when
// proposed_version is 0.0.0). True when cancelled, f then unchanged.
bool get_a_formalism(formalism& f, const version_number_management::version_descriptor& proposed_version);

// ---- Files ------------------------------------------------------------------

// Reads "VT_formalisms" into f_list (definitions read before an error
// stay): formalism_syntaxic_error, formalism_semantic_error,
// vt_processed_with_problem (a byte of 128 or more), the version error, the
// bounded string's overflow. A file that cannot be opened: traced, f_list
// unchanged. A definition whose name cannot be a formalism's is left out
// (traced) and kept as written for the file's rewrites.
void acquire_formalism_list(formalism_list& f_list);
// Rewrites "VT_formalisms" from the list (by rename), the definitions the
// reading left out kept after it as they were written; deletes the file
// when there is neither.
void write_formalism_list();
// The 17-line description of one formalism. A line that is no valid value
// for its field: range_failure (the version: its own error).
void load_one_form_dsc_from_disk(formalism& f, const services_fichiers::file_link& from);
void store_one_form_dsc_on_disk(const formalism& f, const services_fichiers::file_link& into);

} // namespace formalism_management
