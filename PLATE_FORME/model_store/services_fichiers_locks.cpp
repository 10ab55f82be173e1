// Lock files: a lock is set while its file exists.

#include <optional>
#include <string>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/model_store/services_fichiers_state.hpp"
#include "TOOL_API/images.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace services_fichiers {

namespace {

using namespace state;

// Lock files live in shared directories: owner-only, never through a link.
constexpr int lock_mode = 0600;

// Builds the end of a trace line: the caller has already written the operation name and the
// opening parenthesis, and the closing one is added here.
std::string flags(const vt_strings::vstring& n, bool u, bool s) {
  std::string r = " ";
  r += vt_strings::to_string(n);
  return r + ", " + images::boolean(u) + ", " + images::boolean(s) + ")";
}

// Traces the text before throwing it, so the refusal stays in the trace even when a caller catches
// the exception.
[[noreturn]] void refuse(const std::string& text) {
  internal(text);
  throw panique_nom_de_fichiers(text);
}

// Creates the lock file, closed with nothing written; false when something
// was already at the path.
bool create_lock_file(const file_link& path) {
  // The exclusive creation is what makes the lock atomic: of two processes asking at once, only
  // one gets a file back. It is closed at once because its existence alone is the lock.
  const std::optional<presentation::fic_txt> f = presentation::create_exclusive(path, lock_mode);
  if (!f) return false;
  presentation::close(*f);
  return true;
}

} // namespace

file_link get_lock_name(const vt_strings::vstring& lock_name, bool user_related, bool session_related) {
  trace("--> GET_LOCK_NAME (" + flags(lock_name, user_related, session_related));
  if (user_related && session_related)
    refuse("GET_LOCK_NAME : USER_RELATED and SESSION_RELATED cannot be set together");
  const std::string n = vt_strings::to_string(lock_name);
  std::string path;
  if (session_related) {
    // A tool gets a path relative to its working directory; other callers get the full path
    // through the connected user's session directory.
    const std::string dir = contexte_global::am_i_a_tool() ? std::string(model_directory)
                                                           : session_directory("GET_LOCK_NAME") + "/" +
                                                                 std::string(model_directory);
    path = dir + "/" + n + ".lock";
  } else {
    path = vt_strings::to_string(dirs.repertoire_tmp_file) + "/" + n;
    // The suffix is the effective user number, not a login name.
    if (user_related) path.append(".").append(interface_os::get_name_user());
    path += ".lock";
  }
  const file_link link = create_file_link(path);
  trace("VRET = " + path);
  trace("<-- GET_LOCK_NAME");
  return link;
}

bool is_lock_set(const vt_strings::vstring& lock_name, bool user_related, bool session_related) {
  // The name is built before the started check, so contradictory flags are refused first, even
  // when the services are not started.
  const file_link path = get_lock_name(lock_name, user_related, session_related);
  trace("--> IS_LOCK_SET (" + flags(lock_name, user_related, session_related));
  check_started();
  const bool set = interface_os::existe(path);
  trace(std::string("<-- IS_LOCK_SET avec ") + images::boolean(set));
  return set;
}

void set_lock(const vt_strings::vstring& lock_name, bool user_related, bool session_related) {
  const file_link path = get_lock_name(lock_name, user_related, session_related);
  trace("--> SET_LOCK (" + flags(lock_name, user_related, session_related));
  check_started();
  const std::string already = "SET_LOCK : Lock " + vt_strings::to_string(lock_name) + " is already set.";
  // The first test answers the common case; the exclusive creation still decides when another
  // process sets the lock between the two steps. Both ways of losing give the same refusal.
  if (interface_os::existe(path) || !create_lock_file(path)) refuse(already);
  trace("<-- SET_LOCK");
}

void unset_lock(const vt_strings::vstring& lock_name, bool user_related, bool session_related) {
  const file_link path = get_lock_name(lock_name, user_related, session_related);
  trace("--> UNSET_LOCK (" + flags(lock_name, user_related, session_related));
  check_started();
  // Without this test a missing lock would surface as the os_name_error of delete_file instead of
  // a refusal naming the lock.
  if (!interface_os::existe(path))
    refuse("UNSET_LOCK : Lock " + vt_strings::to_string(lock_name) + " is not previously set.");
  interface_os::delete_file(path);
  trace("<-- UNSET_LOCK");
}

// Takes a finished path, such as one get_lock_name returned, so no flags are checked here.
void set_lock_by_name(const file_link& lock_name) {
  check_started();
  if (interface_os::existe(lock_name) || !create_lock_file(lock_name))
    refuse("SET_LOCK_BY_NAME : Lock " + get_path(lock_name) + "already set");
}

} // namespace services_fichiers
