#include "PLATE_FORME/model_store/process_tmp_files.hpp"

#include <atomic>
#include <climits>
#include <ctime>
#include <csignal>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace services_fichiers {

namespace {
std::map<std::string, int, std::less<>> files_made;

// The guarded files as the signal handler reads them: absolute paths in
// fixed slots, a slot's flag set only once its path is whole. A file past
// the table's room is removed on the ordinary ways out only.
struct guarded_slot {
  volatile std::sig_atomic_t used = 0;
  char path[PATH_MAX] = {};
};
constexpr int guarded_slots = 64;
guarded_slot guarded[guarded_slots];
constexpr int ending_signals[] = {SIGTERM, SIGHUP, SIGINT};
// The process whose files these are: a child forked before its exec has
// the handler too, and must leave them.
pid_t owner = 0;
// Set while a run_program_group guard lives: the group last started is
// ended first.
volatile std::sig_atomic_t group_guarded = 0;

extern "C" void remove_guarded_and_end(int sig) {
  const uid_t me = ::geteuid();
  const pid_t group = group_guarded != 0 ? static_cast<pid_t>(interface_os::program_group_leader()) : 0;
  if (group > 0 && ::getpid() == owner) {
    // The group's leader is the run's keeper: told to end, it ends every
    // process of the run, those that left the group included, within 2 s,
    // then ends itself. It is given that time before what is left of the
    // group is killed: killed earlier, it would leave those others running.
    ::kill(-group, SIGTERM);
    for (int waited = 0; waited < 2500; waited += 10) {
      siginfo_t info{};
      if (::waitid(P_PID, static_cast<id_t>(group), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == group)
        break;
      const struct timespec step = {0, 10 * 1000 * 1000};
      ::nanosleep(&step, nullptr);
    }
    ::kill(-group, SIGKILL);
  }
  for (guarded_slot& g : guarded) {
    if (::getpid() != owner) break;
    if (g.used == 0) continue;
    struct stat st{};
    if (::lstat(g.path, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == me) ::unlink(g.path);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// The handler takes a signal only where the process would end by it: a
// signal ignored or handled by someone else is left as it is.
void set_ending_handlers() {
  static bool set = false;
  if (set) return;
  set = true;
  owner = ::getpid();
  for (const int sig : ending_signals) {
    struct sigaction old{};
    if (::sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL)
      continue;
    struct sigaction sa{};
    sa.sa_handler = remove_guarded_and_end;
    ::sigemptyset(&sa.sa_mask);
    for (const int other : ending_signals) ::sigaddset(&sa.sa_mask, other);
    ::sigaction(sig, &sa, nullptr);
  }
}

int claim_slot(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < guarded_slots; ++i) {
    guarded_slot& g = guarded[i];
    if (g.used != 0) continue;
    std::memcpy(g.path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g.used = 1;
    return i;
  }
  return -1;
}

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

one_use_files::one_use_files(std::vector<file_link> files) : files_(std::move(files)) {
  set_ending_handlers();
  for (const file_link& f : files_) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(get_path(f)), ec);
    if (!ec) slots_.push_back(claim_slot(p.lexically_normal().string()));
  }
}

one_use_files::~one_use_files() {
  try {
    remove();
  } catch (...) {
  }
  for (const int i : slots_)
    if (i >= 0) guarded[i].used = 0;
}

run_program_group::run_program_group() {
  set_ending_handlers();
  group_guarded = 1;
}

run_program_group::~run_program_group() {
  // Left by an exception (the user's interruption), the group is the
  // interruption handler's to stop as its tool does.
  if (std::uncaught_exceptions() == 0) {
    try {
      interface_os::end_program_group(0);
    } catch (...) {
    }
  }
  group_guarded = 0;
}

} // namespace services_fichiers
