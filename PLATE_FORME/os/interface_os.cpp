/*
 * Wraps the C glue's process, user and file calls, turning its integer results into values or
 * exceptions. The operations that change the disk trace their entry, and their exit only on
 * success, so an entry without its exit marks a failed call.
 */
#include "PLATE_FORME/os/interface_os.hpp"

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "SYSTEM/unix_ada.h"
#include "TOOL_API/images.hpp"

namespace interface_os {

namespace {

using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
constexpr auto cat = categorie_de_traces::u_interface_os;

} // namespace

os_integer get_pid() { return VT_encapsulation_getpid(); }
std::string sget_pid() { return std::to_string(get_pid()); }
os_integer get_id_user() { return VT_encapsulation_geteuid(); }
std::string get_name_user() { return std::to_string(get_id_user()); }

bool existe(const services_fichiers::file_link& path) {
  return VT_encapsulation_exists(services_fichiers::get_path(path).c_str()) != 0;
}

void delete_file(const services_fichiers::file_link& name) {
  const std::string p = services_fichiers::get_path(name);
  affiche_trace(cat, "--> DELETE_FILE (" + p + ")");
  const int r = VT_encapsulation_unlink(p.c_str());
  // Must come before the general test: 1 is also nonzero, and a missing file would be reported as
  // one that cannot be removed.
  if (r == 1) throw os_name_error("DELETE_FILE : " + p);
  if (r != 0) throw os_use_error("DELETE_FILE : " + p);
  affiche_trace(cat, "<-- DELETE_FILE");
}

void mkdir(const services_fichiers::file_link& path, os_integer mode) {
  const std::string p = services_fichiers::get_path(path);
  affiche_trace(cat, "--> MKDIR (" + p + ")");
  const int r = VT_encapsulation_mkdir(p.c_str(), mode);
  if (r != 0) {
    // The number goes to the trace because the exception carries only the path.
    affiche_trace(categorie_de_traces::internal_error, "MKDIR : mkdir returns" + images::integer(r));
    throw panique_os("MKDIR : " + p);
  }
  affiche_trace(cat, "<-- MKDIR");
}

} // namespace interface_os
