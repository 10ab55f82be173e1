// The names under which a tool reaches the data-management services (the
// operating-system interface, file services, model store, text files):
// their failures, file categories, page kinds, special identifiers and
// object classes, the empty file link and the all-permissions mode.
#pragma once

#include <cstdint>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "UTILITAIRES/presentation.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace vt_api_data_management {

using vt_file_content = std::int32_t;       // 0 .. 16
using vt_file_ext_type = std::int32_t;      // 0 .. 5
using vt_rdonly_txt_file = std::int32_t;    // 1 .. 5
using vt_wrt_only_txt_file = std::int32_t;  // 1 .. 61
using vt_marging_desc = std::int32_t;       // 0 .. 61
using os_integer = interface_os::os_integer;
using vt_page_type = std::int32_t;          // 0 .. 1
using vt_object_identifier = low_level_model_management::vexa_obj_id;   // -1 .. 2147483647
using vt_page_identifier = low_level_model_management::vexa_page_id;    // -1 .. 2147483647
using vt_object_classification = std::int32_t; // 0 .. 2

// File categories are plain 32-bit integers, so the compiler accepts any other integer in their
// place. The numbering has gaps: 1, 5, 8, 10, 15 and 16 lie in the range 0 .. 16 but have no name
// here.
inline constexpr vt_file_content kvt_file_default = 0;
inline constexpr vt_file_content kvt_file_trace = 2;
inline constexpr vt_file_content kvt_file_messages = 3;
inline constexpr vt_file_content kvt_file_temporary = 4;
inline constexpr vt_file_content kvt_file_glob_usr_space = 6;
inline constexpr vt_file_content kvt_file_glob_vt_space = 7;
inline constexpr vt_file_content kvt_exec_tool_root = 9;
inline constexpr vt_file_content kvt_file_model_informations = 11;
inline constexpr vt_file_content kvt_file_non_h_model_dsc = 12;
inline constexpr vt_file_content kvt_file_h_model_dsc = 13;
inline constexpr vt_file_content kvt_model_home_dir = 14;
// Typed as a bare integer, not as a file category; its value 1 matches none of the categories
// named above.
inline constexpr std::int32_t kvt_arch_dependent = 1;

// These name 0 to 3 of the range 0 .. 5; the values 4 and 5 have no name here.
inline constexpr vt_file_ext_type vt_ada_spec_ext = 0;
inline constexpr vt_file_ext_type vt_ada_body_ext = 1;
inline constexpr vt_file_ext_type vt_c_head_ext = 2;
inline constexpr vt_file_ext_type vt_c_prog_ext = 3;

// Every permission (octal 777).
inline constexpr os_integer access_to_all = interface_os::mode_tout_permis;

inline constexpr vt_page_type kvt_direct_access_page = 0;
inline constexpr vt_page_type kvt_symbolic_link = 1;
// The lowest value of the identifier range marks the absence of a page, so a test against zero
// does not detect it.
inline constexpr vt_page_identifier kvt_no_page = -1;
// Taken from the model store rather than written as a number, so the two names cannot drift apart.
inline constexpr vt_page_identifier kvt_root_page_id = low_level_model_management::root_page_id;
// An object identifier, whereas kvt_node below is a classification. Both are 1, so the value alone
// does not tell which was meant.
inline constexpr vt_object_identifier kvt_main_node = 1;
// The three classes fill the whole range 0 .. 2, so a switch naming them covers each valid
// classification.
inline constexpr vt_object_classification kvt_box = 0;
inline constexpr vt_object_classification kvt_node = 1;
inline constexpr vt_object_classification kvt_connector = 2;

// A constant of its own, not a reference to the one in services_fichiers: compare links by
// content, not by address.
inline constexpr services_fichiers::file_link vt_empty_file_link = services_fichiers::empty_file_link;

using vt_panique_os = interface_os::panique_os;
using vt_os_name_error = interface_os::os_name_error;
using vt_file_service_error = services_fichiers::panique_nom_de_fichiers;
using vt_date_error = services_fichiers::no_date_error;
using vt_model_management_error = low_level_model_management::model_management_error;
using vt_rdonly_txt_file_error = utilitaires_pour_fichiers_texte::gestion_fic_conf_error;
using vt_wrtonly_txt_file_error = presentation::marge_error;
using vt_wrtonly_max_file_error = presentation::too_many_files;

} // namespace vt_api_data_management
