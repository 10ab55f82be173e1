// fennick, the LoLA driver: hands the session's net ("VT_MNGR/.rdp_lola")
// to LoLA for one question and brings the answer back to the history.
//
//   fennick -reachability | -boundednet | -reversibility | -home | -full |
//           -deadlock | -boundedplace | -deadtransition | -findpath |
//           -statepredicate | -modelchecking | -h
//
// LoLA answers one question per build: each operation has its own
// executable in the kit directory, built from LoLA's sources on first use.
// LoLA runs as a background job of a small script that records its pid
// and leaves an end marker; the driver polls for the marker once a second.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/process_tmp_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/own_processes.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_data_management.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "TOOL_API/vt_api_private_files.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace sf = services_fichiers;
namespace llmm = low_level_model_management;
namespace outside = vt_api_outside_programs;
using cat = services_fichiers::categorie_de_fichiers;

namespace lola_constants {
inline const std::string fennick_version = "1.0";
inline const std::string lola_kit_name = "LOLA";
sf::file_link lola_marker_filer;
sf::file_link lola_pid_file;
} // namespace lola_constants

namespace {

void trace(const std::string& s) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, s);
}

void msg(const std::string& s) { current_display::put_msg(s, false, false, false, ""); }

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool write_all(const std::string& path, const std::string& content) {
  try {
    services_fichiers::replace_private_file(path, content);
  } catch (const services_fichiers::cannot_create_file& e) {
    trace(e.what());
    return false;
  }
  return true;
}

void must_write(const std::string& path, const std::string& content) {
  if (!write_all(path, content)) {
    current_display::put_error("Cannot write " + path, false, false);
    throw vt_api_environment_communication::vt_processed_with_problem("Cannot write " + path);
  }
}

std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> r;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

sf::file_link fl(const std::string& s) { return sf::create_file_link(s); }
bool exists(const std::string& path) { return interface_os::existe(fl(path)); }
void remove_if_there(const std::string& path) {
  if (exists(path)) interface_os::delete_file(fl(path));
}
std::string recup(cat c, const std::string& root, std::int32_t flag) {
  return sf::get_path(sf::recup_nom(c, root, "", "", "", "", flag, false));
}
std::string marker() { return sf::get_path(lola_constants::lola_marker_filer); }
std::string pid_file() { return sf::get_path(lola_constants::lola_pid_file); }

} // namespace

namespace fennick_body {

VANTOR_FAILURE(work_done, "FENNICK_BODY.WORK_DONE");

enum class lola_operations {
  OP_REACHABILITY,
  OP_BOUNDEDNET,
  OP_REVERSIBILITY,
  OP_HOME,
  OP_FULL,
  OP_DEADLOCK,
  OP_BOUNDEDPLACE,
  OP_DEADTRANSITION,
  OP_FINDPATH,
  OP_STATEPREDICATE,
  OP_MODELCHECKING,
};

namespace {

const char* const images[] = {"OP_REACHABILITY",   "OP_BOUNDEDNET", "OP_REVERSIBILITY",  "OP_HOME",
                              "OP_FULL",           "OP_DEADLOCK",   "OP_BOUNDEDPLACE",   "OP_DEADTRANSITION",
                              "OP_FINDPATH",       "OP_STATEPREDICATE", "OP_MODELCHECKING"};

std::string image(lola_operations op) { return images[static_cast<int>(op)]; }
std::string word(lola_operations op) { return image(op).substr(3); }

bool no_extra_parameter(lola_operations op) { return op <= lola_operations::OP_DEADLOCK; }
bool need_extra_parameter(lola_operations op) {
  return op >= lola_operations::OP_BOUNDEDPLACE && op <= lola_operations::OP_DEADTRANSITION;
}

// The name lines of the designated object, kept between check and run.
std::vector<std::string> name_lines;
bool object_is_place = false;

llmm::model_description model;

void problem(const std::string& text) {
  current_display::put_error(text, false, false);
  throw vt_api_environment_communication::vt_processed_with_problem(text);
}

} // namespace

void check_selected_object(bool is_a_place, bool is_a_transition) {
  if (!is_a_place && !is_a_transition) problem("CHECK_SELECTED_OBJECT: Internal error (tool)");
  if (!contexte_global::is_there_designated_objects()) problem("No designated object:");
  llmm::acquire_model_from_disk(model, vt_api_data_management::vt_empty_file_link);
  llmm::page_description root;
  llmm::get_root_page(model, root);
  llmm::vexa_obj_id id = -1;
  contexte_global::get_a_designated_object(1, id);
  llmm::programme dsc = llmm::get_obj_desc(root, id);
  vt_strings::vstring cls;
  llmm::parvis_classification typ{};
  llmm::vexa_obj_id eid = -1;
  llmm::get_entity_information(dsc, cls, typ, eid);
  const std::string c = vt_strings::to_string(cls);
  if (is_a_place && c != "place") problem("You must select a place.");
  if (is_a_transition && c != "transition") problem("You must select a transition.");
  if (contexte_global::get_number_of_designated_objects() > 1)
    current_display::put_warning("You have selected more than one object, the others are ignored.", false);
  const auto l = llmm::get_attribute_value(dsc, vt_strings::to_vstring("name"));
  name_lines.clear();
  for (const auto* n = l.premier.get(); n; n = n->suivant.get()) name_lines.push_back(vt_strings::to_string(n->obj));
  if (name_lines.empty()) problem("The selected object has no name attribute.");
  object_is_place = is_a_place;
}

// Two drivers building in one kit share its header and "lola/lola": the
// build runs under the exclusive lock file "lola/VT_lola_build.lock",
// which holds its owner's pid. A driver finding it waits a second at a
// time; a lock whose owner is gone (killed during a build) is removed.
// The kit's "lola" directory missing: no lock, the build then fails.
class build_lock {
public:
  explicit build_lock(const std::string& kit) : path_(kit + "/lola/VT_lola_build.lock") {
    for (;;) {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
      if (fd >= 0) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        held_ = ::write(fd, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
        ::close(fd);
        if (!held_) ::unlink(path_.c_str());
        return;
      }
      if (errno != EEXIST) return;
      if (owner_gone()) {
        ::unlink(path_.c_str());
        continue;
      }
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
  ~build_lock() {
    if (held_) ::unlink(path_.c_str());
  }
  build_lock(const build_lock&) = delete;
  build_lock& operator=(const build_lock&) = delete;

private:
  bool owner_gone() const {
    const std::string text = read_all(path_);
    const std::string digits = text.substr(0, text.find('\n'));
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    return ::kill(std::stoi(digits), 0) != 0 && errno == ESRCH;
  }
  std::string path_;
  bool held_ = false;
};

std::string get_path_executable(lola_operations op) {
  const std::string kit = recup(cat::tool_programs, lola_constants::lola_kit_name, 0);
  const std::string exe =
      recup(cat::tool_programs, "LOLA/lola_" + image(op), sf::architecture_dependent);
  if (exists(exe)) return exe;
  const build_lock lock(kit);
  // Another driver may have built it while this one waited.
  if (exists(exe)) return exe;

  // generate_userconfig
  std::string h = "#define REPORTFREQUENCY 1000\n#define MAXPATH 3000000\n#define HASHSIZE 65536\n"
                  "#define MAXATTEMPT 10\n#define DEPTH_FIRST\n#define " + word(op) + "\n";
  using O = lola_operations;
  switch (op) {
  case O::OP_REACHABILITY: case O::OP_BOUNDEDNET: case O::OP_DEADLOCK: case O::OP_BOUNDEDPLACE:
  case O::OP_DEADTRANSITION:
    h += "#define SYMMETRY\n#define SYMMINTEGRATION 3\n#define STUBBORN\n";
    break;
  case O::OP_REVERSIBILITY: h += "#define SYMMETRY\n#define SYMMINTEGRATION 3\n"; break;
  case O::OP_HOME: case O::OP_FULL: break;
  case O::OP_FINDPATH: h += "#define STUBBORN\n"; break;
  case O::OP_STATEPREDICATE: h += "#define STUBBORN\n#define RELAXED\n"; break;
  case O::OP_MODELCHECKING: h += "#define STUBBORN\n#define EXTENDEDCTL\n"; break;
  }
  outside::require_program({"LoLA's source tree", {}}, kit + "/lola", false);
  must_write(kit + "/lola/userconfig.H", h);

  msg("This is the first use of the " + word(op) + " flag, we have to compile this specific LoLA executable first");
  msg("Compiling the appropriate LoLA executable (first time only)");
  const std::string log = "lola_rcompil";
  const std::string script = "lola_compil";
  // The log and the script go on every way out, once read.
  const sf::one_use_files files({fl(log), fl(script)});
  must_write(log, " \n");
  const bool linux_host = vt_strings::to_string(contexte_global::get_architecture()) == "PC_LINUX";
  // The script runs make in the kit's sources: the log is named from here.
  const std::string q_log = interface_os::quote_for_shell(std::filesystem::absolute(log).string());
  // The script stops at its first failing command ("set -e"), so that only
  // a program this build made is moved into place: a "lola" left in the
  // sources by an earlier build is removed first.
  must_write(script, "set -x\nset -e\ncd " + interface_os::quote_for_shell(kit) + "\ncd lola\nrm -f lola\n" +
                         (linux_host ? "make > " : "gmake > ") + q_log + " 2>> " + q_log + "\ncd ..\nmv lola/lola " +
                         interface_os::quote_for_shell(exe) + "\n");
  const outside::outside_program build{"LoLA's build", {log, "lola_cmp_stderr"}};
  outside::clear_error_files({build.name, {"lola_cmp_stderr"}});
  // The build ends with this run, a signal that ends it included (SIGKILL
  // too): once the lock is released with its holder gone, no build of an
  // earlier run still writes the sources or moves its program into place.
  interface_os::os_integer status = 0;
  {
    const sf::run_program_group programs;
    if (interface_os::start_program_group(fl("sh "), script + " 2> lola_cmp_stderr") != 0) status = 127;
    else
      while (!interface_os::background_program_ended(status)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  vt_api_user_interface::vt_send_text_file_to_historic(fl(log));
  if (status != 0 || !exists(exe))
    outside::report_failure(build,
                       "The LoLA executable for " + word(op) + " could not be built");
  return exe;
}

namespace {

std::string file_name(lola_operations op) {
  if (op == lola_operations::OP_FINDPATH) return "FindPath_state_predicate";
  if (op == lola_operations::OP_STATEPREDICATE) return "State_predicate";
  return "ctl_query";
}

std::string the_phrase(lola_operations op) {
  return op == lola_operations::OP_MODELCHECKING ? "Please enter a LoLA CTL query"
                                                 : "Plase enter a LoLA state predicate";
}

} // namespace

void execute_lola(lola_operations op) {
  const std::string net = recup(cat::non_hierarchical_model_description, ".rdp_lola", 0);
  const std::string res = "res_" + image(op);
  const std::string res_net = res + ".net";
  if (no_extra_parameter(op) && exists(res) && exists(res_net) &&
      read_all(res_net) == read_all(net)) {
    msg("Retrieving a result that was already computed...");
    trace("resultat deja calcule, on ne fait rien!!!");
    vt_api_user_interface::vt_send_text_file_to_historic(fl(res));
    return;
  }
  const std::string output = "lola_output";
  const std::string exec = "lola_exec";
  const std::string task = "lola_task";
  // The process id and the marker of an earlier run go before anything can
  // be interrupted (the formula dialog): the handler must never find them.
  remove_if_there(pid_file());
  remove_if_there(marker());
  must_write(output, " \n");
  std::string s = "set -x\n";
  must_write(exec, s);
  trace("l'operation est " + image(op));
  // LoLA writes its answer into a file of this run alone, made anew: a
  // LoLA of an earlier run that still runs never writes what this run
  // shows or keeps.
  const std::string run_output = output + "." + std::to_string(::getpid());
  const std::string tail = " -S >> " + interface_os::quote_for_shell(run_output);
  if (no_extra_parameter(op)) {
    trace("Lancement de LoLA sans parametre speciaux");
    s += interface_os::quote_for_shell(get_path_executable(op)) + " " + interface_os::quote_for_shell(net) + tail +
         " 2> lola_exec_stderr &\n";
  } else if (need_extra_parameter(op)) {
    trace("Lancement de LoLA avec parametre speciaux");
    s += interface_os::quote_for_shell(get_path_executable(op)) + " " + interface_os::quote_for_shell(net) + " -a " +
         task + tail + " 2> lola_exec_stderr &\n";
    must_write(task, std::string(object_is_place ? "ANALYSE PLACE " : "ANALYSE TRANSITION ") + name_lines.front() +
                         "\n");
  } else {
    msg("Getting a formulae for LolA");
    trace("Lancement de LoLA pour les cas ou il demande une formule");
    s += interface_os::quote_for_shell(get_path_executable(op)) + " " + interface_os::quote_for_shell(net) + " -a " +
         task + tail + " 2> lola_exec_stderr &\n";
    must_write(exec, s);
    const std::string last = file_name(op);
    current_display::lines previous;
    if (exists(last)) {
      for (const auto& l : read_lines(last))
        previous = glst_chaine_variables::internal_glst_chv::ajouter_queue(vt_strings::to_vstring(l), std::move(previous));
    } else {
      previous = glst_chaine_variables::internal_glst_chv::ajouter_queue(vt_strings::to_vstring("no_previous query"), std::move(previous));
    }
    current_display::lines typed;
    if (!current_display::get_a_text(the_phrase(op), typed, previous, "LoLA information")) {
      msg("Query cancelled");
      throw work_done("Query cancelled");
    }
    std::string t = "FORMULA ";
    std::string q;
    for (const auto* n = typed.premier.get(); n; n = n->suivant.get()) {
      t += vt_strings::to_string(n->obj) + "\n";
      q += vt_strings::to_string(n->obj) + "\n";
    }
    if (!typed.premier) t += "\n";
    must_write(task, t);
    must_write(last, q);
  }
  remove_if_there(res);
  remove_if_there(res_net);
  const outside::outside_program lola{"LoLA", {"lola_exec_stderr"}};
  outside::clear_error_files(lola);
 // Its process id and end marker follow; the script ends with LoLA's
  // status, which this run reads as its own child's.
  const sf::one_use_files run_files({fl(run_output)});
  vt_api_data_management::vt_write_private_file(fl(run_output), "", sf::private_data_mode);
  s += "echo $! > " + pid_file() + "\nwait $!\nlola_status=$?\necho $lola_status > " + marker() +
       "\nexit $lola_status\n";
  must_write(exec, s);
  // The answer is tied to the net as it is when LoLA starts.
  const std::string net_read = read_all(net);

  msg("Executing LoLA");
  interface_os::os_integer code = 0;
  {
    // LoLA and its script end with this run, a signal that ends it
    // included (SIGKILL too).
    const sf::run_program_group programs;
    if (interface_os::start_program_group(fl("sh "), exec + " 2> lola_stderr") != 0)
      outside::report_failure(lola, "LoLA could not be started");
    for (;;) {
      vt_api_user_interface::vt_check_for_user_interruption();
      if (interface_os::background_program_ended(code)) break;
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
  remove_if_there(marker());
  outside::check_exit_code(lola, code);
  const std::string answer = read_all(run_output);
  must_write(output, " \n" + answer);
  outside::require_result(lola, output);
  // Only a real answer (more than the initial blank line) is cached, with
  // the net it answers for. Each is written whole under a name of its own
  // and renamed into place, the answer last: a run ended half-way leaves
  // no part of an answer for the next run to take.
  if (no_extra_parameter(op)) {
    const std::string out = read_all(output);
    if (out != " \n") {
      try {
        question_trees_files::rewrite_whole_file(res_net, net_read);
        question_trees_files::rewrite_whole_file(res, out);
      } catch (const vantor_failure& e) {
        remove_if_there(res_net);
        current_display::put_error(e.what(), false, false);
        throw vt_api_environment_communication::vt_processed_with_problem(e.what());
      }
    }
  }
  msg("Displaying LoLA results");
  msg("LoLA output:");
  vt_api_user_interface::vt_send_text_file_to_historic(fl(output));
}

void body() {
  lola_constants::lola_marker_filer = sf::create_file_link("LoLA_terminated");
  lola_constants::lola_pid_file = sf::create_file_link("LoLA_pid");
  utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_default);
  const std::int32_t count = interface_environnement::env_arg_count();
  if (count <= 1) throw interface_environnement::catastrophe_avec_environnement("fennick: no operation");
  current_display::put_msg("This service relies on LoLA 1.0, a freeware designed at Humboldt-Universitaet zu Berlin",
                           false, false, true, "");
  current_display::put_msg("   LoLA is a tool under GPL", false, false, true, "");
  current_display::put_msg("   find more LoLA information at:", false, false, true, "");
  current_display::put_msg("     http://www.informatik.hu-berlin.de/lehrstuehle/automaten/lola/", false, false, true,
                           "");
  try {
    using O = lola_operations;
    O op = O::OP_REACHABILITY;
    for (std::int32_t i = 1; i < count; ++i) {
      const std::string a = interface_environnement::env_arg_value(i);
      if (a == "-h") {
        current_display::put_msg("usage: fennick ...", false, false, false, "");
        throw work_done("usage");
      } else if (a == "-reachability") {
        op = O::OP_REACHABILITY;
      } else if (a == "-modelchecking") {
        op = O::OP_MODELCHECKING;
      } else if (a == "-boundedplace") {
        check_selected_object(true, false);
        op = O::OP_BOUNDEDPLACE;
      } else if (a == "-boundednet") {
        op = O::OP_BOUNDEDNET;
      } else if (a == "-deadtransition") {
        check_selected_object(false, true);
        op = O::OP_DEADTRANSITION;
      } else if (a == "-reversibility") {
        op = O::OP_REVERSIBILITY;
      } else if (a == "-home") {
        op = O::OP_HOME;
      } else if (a == "-findpath") {
        op = O::OP_FINDPATH;
      } else if (a == "-full") {
        op = O::OP_FULL;
      } else if (a == "-deadlock") {
        op = O::OP_DEADLOCK;
      } else if (a == "-statepredicate") {
        op = O::OP_STATEPREDICATE;
      } else {
        throw interface_environnement::catastrophe_avec_environnement("fennick: unknown option " + a);
      }
    }
    execute_lola(op);
  } catch (const work_done&) {
  }
}

} // namespace fennick_body

namespace interrupt_handler_for_lola {

void set_handler() {}

// Signals this run's LoLA only: the pid file is removed before each run,
// and the number it holds is signalled only when it names a process this
// run started (LoLA under the run script).
void interrupt_handler(std::string_view tool_name) {
  trace("--> INTERRUPT_HANDLER (" + std::string(tool_name) + ")");
  std::string pid;
  {
    std::ifstream in(pid_file());
    if (!std::getline(in, pid)) pid.clear();
  }
  trace("Le processus a detruire a le PID " + pid);
  if (const pid_t own = interface_os::own_process_from_text(pid); own > 0)
    interface_os::executer_programme(fl("kill "), "-TERM", std::to_string(own), " 2> kill_stderr", false);
  else if (!pid.empty())
    trace("Le PID " + pid + " n'est pas un processus de cette execution : pas de signal");
  // What is left of the run's programs ends with it.
  interface_os::end_program_group(1000);
  remove_if_there(pid_file());
  remove_if_there(marker());
  current_display::put_msg("Operation interrupted", false, false, true, "");
  trace("<-- INTERRUPT_HANDLER_FOR_LOLA");
}

} // namespace interrupt_handler_for_lola

int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Fennick";
  p.is_standalone_supported = true;
  p.tool_name = "lola_in_corvane";
  p.tool_version = lola_constants::fennick_version;
  p.tool_copyright = "Corvane analyser drivers team, 2018-2026";
  p.kit_name = lola_constants::lola_kit_name;
  p.on_line_help = "no help yet";
  p.body = fennick_body::body;
  p.interruption_set_up = interrupt_handler_for_lola::set_handler;
  p.interruption_handler = interrupt_handler_for_lola::interrupt_handler;
  return vantor_generic_main(p);
}
