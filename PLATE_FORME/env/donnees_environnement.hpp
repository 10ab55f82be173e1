// The platform's fixed vocabulary: program, service and directory names,
// environment variables of launch scripts, command-line words, file names
// and file keywords, lock names, the default administrator, registration
// numbers; and four small operations: interface version text, a tool's
// copyright message, a user's group name and a basic-info file's content.
// The default password is a setting, read at each use (see below).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace donnees_environnement {

inline constexpr std::string_view data_service_fichiers = "vt_basic_info";
inline constexpr std::string_view user_log_file_name = "VT_usr_log_msg";
inline constexpr std::string_view user_description_file = "VT_users";
inline constexpr std::string_view formalism_description_file = "VT_formalisms";
inline constexpr std::string_view mc_nb_user = "NB_USERS";
inline constexpr std::string_view mc_def_user = "DEF_USER";
inline constexpr std::string_view group_description_file = "VT_groups";
inline constexpr std::string_view mc_nb_group = "NB_GROUP";
inline constexpr std::string_view mc_def_group = "DEF_GROUP";
inline constexpr std::string_view mc_end_def_group = "END_DEF_GROUP";

// Lock names.
inline const vt_strings::vstring adm_lock_name = vt_strings::to_vstring("VT_administration");
inline const vt_strings::vstring disconnected_lock_name = vt_strings::to_vstring("VT_ongoing_session");
inline const vt_strings::vstring i_am_finished_lock_name = vt_strings::to_vstring("VT_exec_finished");
inline const vt_strings::vstring kit_install_desinstall_lock_name =
    vt_strings::to_vstring("VT_install_desinstall");

// ---- Programs, service, versions and directories ------------------------

inline constexpr std::string_view vt_platform_name = "Vantor";
inline constexpr std::string_view family = "Vantor";
inline constexpr std::string_view vantor_frmwk_id = "Vantor";
inline constexpr std::string_view u_int_proxy = "parvis_proxy";
inline constexpr std::string_view session_server = "session_server";
inline constexpr std::string_view unsafe_protocol_keaper = "launcher";
inline constexpr std::string_view kit_manager = "kestrum";
inline constexpr std::string_view vantor_service_id = "vantor";
inline constexpr std::int32_t vantor_service_nb = 7001;
inline const vt_strings::vstring min_parvis_protocol_version = vt_strings::to_vstring("3.0");
inline constexpr std::string_view vt_exec_directory = "VT_EXECUTABLES";
inline constexpr std::string_view vt_global_admin_data = "GLOBAL_ADMIN_DATA";
inline constexpr std::string_view vt_global_workin_space = "MAIN_WORKSPACE";
inline constexpr std::string_view vt_tmp_data = "TMP_DATA";
inline constexpr std::string_view vt_tool_directory = "TOOLS";

// ---- Environment variables of launch scripts and description files ------

inline const vt_strings::vstring cst_vt_env_var_model_dir = vt_strings::to_vstring("VT_CRT_MODL_PATH");
inline const vt_strings::vstring cst_vt_env_var_tools_root = vt_strings::to_vstring("VT_TOOLS_ROOT");
inline const vt_strings::vstring cst_vt_env_var_form_root = vt_strings::to_vstring("VT_FORMALISM_ROOT");
inline const vt_strings::vstring cst_vt_env_var_main_ws = vt_strings::to_vstring("VT_MAIN_WORKSPACE");
inline const vt_strings::vstring cst_vt_env_var_admin_dir = vt_strings::to_vstring("VT_ADMIN_DIR");
inline const vt_strings::vstring cst_vt_env_var_vt_exec = vt_strings::to_vstring("VT_EXECUTABLE_ROOT");

// ---- Users and groups ---------------------------------------------------------

inline const vt_strings::vstring admin_group_name = vt_strings::to_vstring("Admin");
inline const vt_strings::vstring default_admin_name = vt_strings::to_vstring("Administrator");

// The setting file of the default password, beside "VT_users" in the global
// administration directory: a first line of six digits.
inline constexpr std::string_view default_password_file = "VT_default_password";
// The password used when the setting file is missing.
inline constexpr std::string_view built_in_default_password = "907381";

// The initial password of the default administrator, read from the setting
// file at each call ("907381" without the file). A file whose first line is
// not six digits: traced (the path, never the content), then
// types_predefinis::panique_a_bord. Needs the started file services.
vt_strings::vstring default_admin_password();
// The same setting, for new users.
vt_strings::vstring default_usr_password();

// ---- Files and file words -------------------------------------------------

inline constexpr std::string_view supp_info_file_name = "supp_info";
inline constexpr std::string_view model_structure = ".model";
inline constexpr std::string_view model_date = ".model.date";
inline constexpr std::string_view flag_etat_modele = ".model.state";
inline constexpr std::string_view base_aestetic = ".aestetic";
inline constexpr std::string_view base_formalism = ".formalism";
inline constexpr std::string_view session_variables_file = "session_var";
inline constexpr std::string_view session_services_flags_file = "services_tag";
inline constexpr std::string_view vantor_crt_catalog_file = "VT_catalog";
inline constexpr std::string_view kit_installation_note_file = "VT_Read_me";
inline constexpr std::string_view vt_install_form_dsc_on_disk_ext = "vt_formalism_description";
inline constexpr std::string_view name_session_log_file = "VT_rsession_messages";
inline constexpr std::string_view user_remote_exec_info = "VT_rsession_information";
inline constexpr std::string_view ext_ref_file = ".ref";
inline constexpr std::string_view ext_serv_file = ".serv";
inline constexpr std::string_view admin_ref_file_name = "Admin_root_reference";
inline constexpr std::string_view id_txt_for_pag_id = "pagenb";
inline constexpr std::string_view id_txt_for_box_id = "boxnumber";
inline constexpr std::string_view id_node_repr_page = "page";
inline constexpr std::string_view id_rac_link_page = "hlink";
inline constexpr std::string_view model_not_compiled = "NOT_COMPILED";
inline constexpr std::string_view model_compiled_ok = "COMPILED_OK";
inline constexpr std::string_view model_compiled_pb = "COMPILED_PB";
inline constexpr std::string_view mc_nb_formalism = "NB_FORMALISMS";
inline constexpr std::string_view mc_def_formalism = "DEF_FORMALISM";
inline constexpr std::string_view mc_no_verification = "NO_VERIFICATION";
inline constexpr std::string_view mc_non_hierarchical = "NON_HIERARCHICAL";
inline constexpr std::string_view mc_hierarchical = "HIERARCHICAL";

// ---- Command-line words --------------------------------------------------------

inline constexpr std::string_view ask_for_version_only_parameter = "-version";
inline constexpr std::string_view ask_for_kit_name_only_parameter = "-kit_name";
inline constexpr std::string_view standalone_parameter = "-s";
inline constexpr std::string_view framwrk_comm_tub = "-framwrk_on_fifo";
inline constexpr std::string_view framwrk_comm_nms = "-framwrk_on_nms";
inline constexpr std::string_view tube_parameter = "-fifo_in_out";
inline constexpr std::string_view nms_parameter = "-nms_reg_in_out";
inline constexpr std::string_view std_out_parameter = "-std_out";
inline constexpr std::string_view u_name_parameter = "-u_name";
inline constexpr std::string_view language_parameter = "-language";
inline constexpr std::string_view designated_text = "-txt_file";
inline constexpr std::string_view designated_objects = "-obj_file";
inline constexpr std::string_view end_env_par = "-end_env_p";
inline constexpr std::string_view mproxy_par_multi = "-multi";
inline constexpr std::string_view mproxy_par_mono = "-mono";
inline constexpr std::string_view mproxy_par_host_name = "-host_name";
inline constexpr std::string_view adm_tool_french = "-f";
inline constexpr std::string_view adm_tool_spanish = "-s";
inline constexpr std::string_view adm_tool_english = "-e";
inline constexpr std::string_view adm_tool_german = "-g";
inline constexpr std::string_view language_option = "[-f|-e|-s|-g]";
inline constexpr std::string_view log_msg_to_all = "-all";
inline constexpr std::string_view log_msg_to_group = "-group";
inline constexpr std::string_view log_msg_to_user = "-usr";
inline constexpr std::string_view grp_mngr_form_group = "-form";
inline constexpr std::string_view usr_mngr_usr_mode = "-usr";
inline constexpr std::string_view kit_mngr_create = "-create";
inline constexpr std::string_view kit_mngr_prepare = "-prepare";
inline constexpr std::string_view kit_mngr_install = "-install";
inline constexpr std::string_view kit_mngr_uninstall = "-uninstall";
inline constexpr std::string_view kit_mngr_delete = "-erase";
inline constexpr std::string_view kit_mngr_file_lst = "-files";
inline constexpr std::string_view stat_mngr_sort_by_usr = "-usr";
inline constexpr std::string_view stat_mngr_sort_by_serv = "-serv";
inline constexpr std::string_view stat_mngr_sort_by_day = "-day";
inline constexpr std::string_view stat_mngr_sort_by_month = "-month";
inline constexpr std::string_view stat_mngr_select_usr = "-select_usr";
inline constexpr std::string_view menb_import = "-import";
inline constexpr std::string_view menb_export = "-export";

// ---- Registration numbers ----------------------------------------------------

inline constexpr std::int32_t deb_connexion_ui = 1000;
inline constexpr std::int32_t urgence = 1001;
inline constexpr std::int32_t req_reg = 1002;
inline constexpr std::int32_t answ_req_reg = 1003;
inline constexpr std::int32_t first_reg = 1004;
inline constexpr std::int32_t last_reg = 2005;

// ---- Architectures --------------------------------------------------------------

enum class vt_available_architectures : std::int32_t {
  NO_ARCHITECTURE_RELATED = 0,
  SUN_SUNOS = 1,
  PC_LINUX = 2,
  MAC_DARWIN = 3,
  ULTRA_SOLARIS = 4,
};
// The literal's name ("PC_LINUX", ...).
std::string image(vt_available_architectures a);

// Raised by the start-up after "-version".
VANTOR_FAILURE(it_was_for_version_only, "DONNEES_ENVIRONNEMENT.IT_WAS_FOR_VERSION_ONLY");

// ---- Operations ---------------------------------------------------------------

// "<external>.<internal>" in decimal without sign blanks: 3, 0 give "3.0".
std::string build_version(std::int32_t external, std::int32_t internal);

// Numbered message 63 with the tool name, version, copyright and the three
// interface versions. language is not used. Name, version and copyright
// longer than 200 characters together: traced, types_predefinis::panique_a_bord.
std::string make_copyright_message(std::string_view language, std::int32_t ext_data_api, std::int32_t int_data_api,
                                   std::int32_t ext_evcm_api, std::int32_t int_evcm_api, std::int32_t ext_usri_api,
                                   std::int32_t int_usri_api, std::string_view tool_name,
                                   std::string_view tool_version, std::string_view toll_copyrght);

// fid followed by "_USR".
vt_strings::vstring form_usr_group_name(const vt_strings::vstring& fid);

// The six lines of a basic-info file for an installation rooted at
// vt_root_path ("/" added unless present): the architecture, the global
// administration directory, the main workspace, the executables, the
// temporary-data directory ("/tmp" on Linux), the tools. An empty root:
// range_failure.
glst_chaine_variables::internal_glst_chv::liste make_vt_basic_info_content(std::string_view vt_root_path,
                                                                           std::string_view arch_name);

} // namespace donnees_environnement
