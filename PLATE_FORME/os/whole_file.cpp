/*
 * Replaces a file through the private-file service with the ending signals blocked, and sorts a
 * creation failure into name_error or use_error.
 */
#include "PLATE_FORME/os/whole_file.hpp"

#include <signal.h>
#include <sys/stat.h>

#include <string>

#include "PLATE_FORME/model_store/private_files.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace question_trees_files {

ending_signals_held::ending_signals_held() {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaddset(&set, sig);
  ::sigprocmask(SIG_BLOCK, &set, &old_);
}

// Restoring the saved mask, rather than unblocking the three signals, is what lets guards nest.
ending_signals_held::~ending_signals_held() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }

void rewrite_whole_file(const std::string& path, const std::string& content, int mode) {
  const ending_signals_held held;
  try {
    services_fichiers::replace_private_file(path, content, mode);
  } catch (const services_fichiers::cannot_create_file& e) {
    const std::size_t slash = path.rfind('/');
    // The slash is kept so that "/x" gives "/" and not an empty name; a bare "x" gives ".".
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw io_exceptions::name_error(e.what());
    throw io_exceptions::use_error(e.what());
  }
}

} // namespace question_trees_files
