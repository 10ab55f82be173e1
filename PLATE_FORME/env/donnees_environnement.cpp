#include "PLATE_FORME/env/donnees_environnement.hpp"

#include <cctype>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/types_predefinis.hpp"

namespace donnees_environnement {

namespace {

using glst = glst_chaine_variables::internal_glst_chv;
using utilitaires_traces::categorie_de_traces;

// The setting's first line, or the built-in password without the file.
vt_strings::vstring read_password_setting() {
  const services_fichiers::file_link file =
      services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::framework_global_admin,
                                   default_password_file, "", "", "", "", 0, false);
  // Only a missing file leads to the built-in password; a file that exists but cannot be opened or
  // is malformed ends in the failure below.
  if (!interface_os::existe(file)) return vt_strings::to_vstring(built_in_default_password);
  // Six digits and a line end: no more of the file is read.
  parsers_input::regular_stream in(services_fichiers::get_path(file), 8, true);
  std::string line;
  // An empty file makes getline fail, so read is false and the file is refused like a malformed
  // one.
  const bool read = in.is_open() && std::getline(in, line);
  bool six_digits = read && line.size() == 6;
  // The cast matters because isdigit is undefined for negative char values, which bytes above 127
  // can be. "12a456" has the right length but fails here at the "a".
  for (char c : line) six_digits = six_digits && std::isdigit(static_cast<unsigned char>(c));
  if (!six_digits) {
    utilitaires_traces::affiche_trace(categorie_de_traces::internal_error,
                                      "DEFAULT_ADMIN_PASSWORD : " + services_fichiers::get_path(file) +
                                          " must hold six digits");
    throw types_predefinis::panique_a_bord("DEFAULT_ADMIN_PASSWORD");
  }
  return vt_strings::to_vstring(line);
}

} // namespace

vt_strings::vstring default_admin_password() { return read_password_setting(); }
vt_strings::vstring default_usr_password() { return read_password_setting(); }

// The switch has no default; a number cast to the enum without a matching literal falls through to
// the empty string.
std::string image(vt_available_architectures a) {
  switch (a) {
  case vt_available_architectures::NO_ARCHITECTURE_RELATED: return "NO_ARCHITECTURE_RELATED";
  case vt_available_architectures::SUN_SUNOS: return "SUN_SUNOS";
  case vt_available_architectures::PC_LINUX: return "PC_LINUX";
  case vt_available_architectures::MAC_DARWIN: return "MAC_DARWIN";
  case vt_available_architectures::ULTRA_SOLARIS: return "ULTRA_SOLARIS";
  }
  return {};
}

std::string build_version(std::int32_t external, std::int32_t internal) {
  std::string r = std::to_string(external);
  r += '.';
  r += std::to_string(internal);
  return r;
}

std::string make_copyright_message(std::string_view, std::int32_t ext_data_api, std::int32_t int_data_api,
                                   std::int32_t ext_evcm_api, std::int32_t int_evcm_api, std::int32_t ext_usri_api,
                                   std::int32_t int_usri_api, std::string_view tool_name,
                                   std::string_view tool_version, std::string_view toll_copyrght) {
  // The limit covers the three texts together, not each one: a sum of 200 passes and 201 is
  // refused. The interface versions are not counted.
  if (tool_name.size() + tool_version.size() + toll_copyrght.size() > 200) {
    utilitaires_traces::affiche_trace(categorie_de_traces::internal_error,
                                      "MAKE_COPYRIGHT_MESSAGE : name+version/copyright has more than 200 characters");
    throw types_predefinis::panique_a_bord("MAKE_COPYRIGHT_MESSAGE");
  }
  glst::liste params;
  for (const std::string& p :
       {std::string(tool_name), std::string(tool_version), std::string(toll_copyrght),
        build_version(ext_data_api, int_data_api), build_version(ext_evcm_api, int_evcm_api),
        build_version(ext_usri_api, int_usri_api)})
    params = glst::ajouter_queue(vt_strings::to_vstring(p), params);
  std::string text = framework_err_msg::internal_msg_erreur::get_message(framework_err_msg::fm_msg_welcome_tool, params);
  // The list is erased only once the text has been built from it.
  glst::erase_lst(params);
  return text;
}

vt_strings::vstring form_usr_group_name(const vt_strings::vstring& fid) { return fid & "_USR"; }

glst::liste make_vt_basic_info_content(std::string_view vt_root_path, std::string_view arch_name) {
  // This test must come first, since back() on an empty string is undefined.
  if (vt_root_path.empty()) throw range_failure("MAKE_VT_BASIC_INFO_CONTENT : empty root");
  std::string root(vt_root_path);
  // "/opt/vt" and "/opt/vt/" therefore both give "/opt/vt/TOOLS" for the tools line.
  if (root.back() != '/') root += '/';
  const auto under_root = [&root](std::string_view name) {
    std::string path = root;
    path.append(name);
    return path;
  };
  const std::string tmp = interface_os::get_os_name() == "Linux" ? std::string("/tmp") : under_root(vt_tmp_data);
  glst::liste lines;
  for (const std::string& l : {std::string(arch_name), under_root(vt_global_admin_data),
                                under_root(vt_global_workin_space), under_root(vt_exec_directory), tmp,
                                under_root(vt_tool_directory)})
    lines = glst::ajouter_queue(vt_strings::to_vstring(l), lines);
  return lines;
}

} // namespace donnees_environnement
