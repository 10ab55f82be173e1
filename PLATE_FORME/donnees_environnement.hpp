// The platform's fixed vocabulary: file names, file keywords and lock names
// (the part of it the file services and the user table read).
#pragma once

#include <string_view>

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

} // namespace donnees_environnement
