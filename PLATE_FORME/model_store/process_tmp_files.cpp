#include "PLATE_FORME/model_store/process_tmp_files.hpp"

#include <filesystem>
#include <map>
#include <string>

#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace services_fichiers {

namespace {
std::map<std::string, int, std::less<>> files_made;
} // namespace

process_tmp_file create_process_tmp_file(std::string_view root) {
  const int k = ++files_made[std::string(root)];
  std::string path = get_path(recup_nom(categorie_de_fichiers::tmp_data, root, "", "", "", "", 0, false));
  if (k > 1) path += "." + std::to_string(k);
  path = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
  const file_link link = create_file_link(path);
  if (interface_os::existe(link)) interface_os::delete_file(link);
  const auto fic = presentation::create_exclusive(link, 0600);
  if (!fic) {
    const std::string why = "CREATE_PROCESS_TMP_FILE : " + path + " was made by another process";
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, why);
    throw interface_os::panique_os(why);
  }
  return {link, *fic};
}

void one_use_files::remove() const {
  // Only what this user made goes: a link or another user's file planted
  // at the name stays where it is.
  for (const file_link& f : files_)
    if (is_own_file(f)) interface_os::delete_file(f);
}

one_use_files::~one_use_files() {
  try {
    remove();
  } catch (...) {
  }
}

} // namespace services_fichiers
