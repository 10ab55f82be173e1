// The launch of a program through the script "invoke" (and, for a program
// whose protocol is not safe, the data file "data_invoke" read by
// "launcher"), both in the temporary-data directory.
//
// Every value that comes from outside (directories, program and launcher
// paths, pipe and file paths, the user name, each word of the parameters)
// goes into the script as one single-quoted word.

#include <vector>

#include <unistd.h>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/model_store/services_fichiers_state.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/utilitaires_parvis_server.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace interface_environnement {

namespace {

namespace sf = services_fichiers;
namespace de = donnees_environnement;
using sf::categorie_de_fichiers;
using C = comm_behaviour_type;

std::string q(std::string_view s) { return interface_os::quote_for_shell(s); }

std::string dir_of(categorie_de_fichiers c) { return sf::get_path(sf::recup_nom(c, "", "", "", "", "", 0, false)); }

// The tools directory of the session formalism; a process that has none
// (the front-end proxy starting a session server) gives the tools' root.
std::string tools_dir() {
  if (contexte_global::is_formalism_valid() &&
      !formalism_management::get_formalism_id_str(contexte_global::get_session_formalism()).empty())
    return dir_of(categorie_de_fichiers::tool_programs);
  return vt_strings::to_string(sf::state::dirs.repertoire_root_tools);
}

// The parameter text as quoted words, one blank between them.
std::string quoted_words(std::string_view parameters) {
  std::string out;
  std::size_t b = 0;
  while (b < parameters.size()) {
    while (b < parameters.size() && (parameters[b] == ' ' || parameters[b] == '\t')) ++b;
    if (b == parameters.size()) break;
    std::size_t e = b;
    while (e < parameters.size() && parameters[e] != ' ' && parameters[e] != '\t') ++e;
    if (!out.empty()) out += ' ';
    out += q(parameters.substr(b, e - b));
    b = e;
  }
  return out;
}

// A script file of this process made afresh: a stale one unlinked, then an
// exclusive create (never through a link) with the mode.
presentation::fic_txt fresh_file(const sf::file_link& path, int mode) {
  if (interface_os::existe(path)) interface_os::delete_file(path);
  const auto fic = presentation::create_exclusive(path, mode);
  if (!fic) {
    const std::string why = "ENV_LANCER_PROGRAMME : " + sf::get_path(path) + " was made by another process";
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, why);
    throw interface_os::panique_os(why);
  }
  return *fic;
}

void write_lines(const sf::file_link& path, int mode, const std::vector<std::string>& lines) {
  const presentation::fic_txt fic = fresh_file(path, mode);
  presentation::write_and_close(fic, [&] {
    for (const std::string& l : lines) presentation::ecrire_texte(fic, presentation::marge_nulle, l, true);
  });
}

// A refusal that also shows a numbered error to the user.
[[noreturn]] void refuse_with_message(const std::string& reason, const std::string& shown) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, reason);
  current_display::put_error(shown, true, false);
  throw catastrophe_avec_environnement(reason);
}

void remove_if_there(const sf::file_link& path) {
  if (interface_os::existe(path)) interface_os::delete_file(path);
}

} // namespace

void env_lancer_programme(const sf::file_link& executable, std::string_view parameters,
                          const sf::file_link& path_exec_dir, bool parallel_exec, const canal_descriptor& id_reg_in,
                          const canal_descriptor& id_reg_out, bool is_interlocutor_safe, bool check_position,
                          bool standalone_mode, bool extra_objects, bool extra_text) {
  internal::check_operational();
  const sf::file_link invoke =
      sf::recup_nom(categorie_de_fichiers::tmp_data, "invoke", "", "", "", "", 0, false);
  const sf::file_link data_invoke =
      sf::recup_nom(categorie_de_fichiers::tmp_data, "data_invoke", "", "", "", "", 0, false);
  std::string type_comm_par, comm_par_1, comm_par_2, extra_parameters, end_cmd_line;
  const std::string program = sf::get_path(executable);
  const std::string exec_dir = sf::get_path(path_exec_dir);
  internal::trace("--> ENV_LANCER_PROGRAMME (" + program + ", " + std::string(parameters) + ", " + exec_dir + ")");

  if (standalone_mode && (extra_text || extra_objects))
    internal::refuse("ENV_LANCER_PROGRAMME : EXTRA_TEXT et EXTRA_OBJECTS interdits en mode standalone");
  if (standalone_mode && parallel_exec)
    internal::refuse("ENV_LANCER_PROGRAMME : STANDALONE_MODE and PARALLEL_EXEC cannot be set together");
  if (standalone_mode && id_reg_in.type_comm != C::COMM_STD_OUT)
    internal::refuse("ENV_LANCER_PROGRAMME : COMM_STD_OUT is the only available mode if STANDALONE_MODE is set");
  if (!standalone_mode && extra_text && extra_objects)
    internal::refuse("ENV_LANCER_PROGRAMME : EXTRA_TEXT et EXTRA_OBJECTS ne peuvent etre tous deux positionnes");
  // The launcher starts a program on the platform's channels, never a
  // stand-alone one: its command line would hold no channel option.
  if (standalone_mode && !is_interlocutor_safe)
    internal::refuse("ENV_LANCER_PROGRAMME : STANDALONE_MODE needs a safe protocol, the launcher starts no standalone "
                     "program");

  if (standalone_mode) {
    end_cmd_line = " >> " + q(sf::get_path(get_canal_name(id_reg_in))) + " 2> " +
                   q(interface_os::get_current_directory_path() + "/stderr_file");
  } else {
    if (extra_text) extra_parameters = "-txt_file supp_info ";
    if (extra_objects) extra_parameters = "-obj_file supp_info ";
    type_comm_par = contexte_global::is_frmwrk_comm_nms() ? " -framwrk_on_nms " : " -framwrk_on_fifo ";
    switch (id_reg_in.type_comm) {
    case C::NONE: internal::refuse("ENV_LANCER_PROGRAMME : NONE is not a communication technique for invoked processes");
    case C::SOCKET:
      internal::refuse("ENV_LANCER_PROGRAMME : SOCKET is not a communication technique for invoked processes");
    case C::COMM_NAMMED_PIPE:
      if (id_reg_out.type_comm != C::COMM_NAMMED_PIPE)
        internal::refuse("ENV_LANCER_PROGRAMME : Both channels must be COMM_NAMMED_PIPE");
      type_comm_par += " -fifo_in_out ";
      comm_par_1 = q(sf::get_path(get_canal_name(id_reg_in))) + " ";
      comm_par_2 = q(sf::get_path(get_canal_name(id_reg_out))) + " ";
      break;
    case C::COMM_NMS:
      if (id_reg_out.type_comm != C::COMM_NMS) internal::refuse("ENV_LANCER_PROGRAMME : Both channels must be COMM_NMS");
      type_comm_par += " -nms_reg_in_out ";
      comm_par_1 = std::to_string(id_reg_in.low_level_descriptor) + " ";
      comm_par_2 = std::to_string(id_reg_out.low_level_descriptor) + " ";
      break;
    case C::COMM_STD_OUT:
      if (id_reg_out != no_connexion)
        utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                          "ENV_LANCER_PROGRAMME : Warning, there is only one direction in COMM_STD_OUT "
                                          "mode");
      type_comm_par += " -std_out ";
      // In the background the output file is handed over open, never
      // opened again by its name.
      if (!parallel_exec) end_cmd_line = " >> " + q(sf::get_path(get_canal_name(id_reg_in))) + " ";
      break;
    }
    // In the background the error file is handed over open (the keeper
    // copies the program's standard error into it, up to its limit).
    end_cmd_line += parallel_exec ? " &" : " 2>> stderr_file";
  }

  if (check_position && !interface_os::existe(executable))
    refuse_with_message("ENV_LANCER_PROGRAMME : Executable file " + program + " does not exists",
                        framework_err_msg::internal_msg_erreur::get_message(framework_err_msg::fm_err_pb_tool_not_found,
                                                                             program));
  if (!interface_os::existe(path_exec_dir))
    refuse_with_message("ENV_LANCER_PROGRAMME : User directory " + exec_dir +
                            " does not exist. Please check instalation of the service with the Environment "
                            "administrator.",
                        framework_err_msg::internal_msg_erreur::get_message(
                            framework_err_msg::fm_err_workspace_not_found));

  // The descriptors a program started in the background gets open: its
  // error file and, in standard-output mode, its output file; closed here
  // once it has started.
  struct handed_over {
    int err = -1, out = -1;
    ~handed_over() {
      if (err >= 0) ::close(err);
      if (out >= 0) ::close(out);
    }
  } fds;
  if (!standalone_mode) {
    // The tool's error file is made empty for this run alone beforehand: a
    // link or a pipe left at its name is refused, never written through or
    // waited on.
    const sf::file_link stderr_file = sf::create_file_link(exec_dir + "/stderr_file");
    try {
      fds.err = sf::create_private_file(stderr_file, sf::private_data_mode);
      if (!parallel_exec) {
        ::close(fds.err);
        fds.err = -1;
      }
      if (parallel_exec && id_reg_in.type_comm == C::COMM_STD_OUT)
        fds.out = sf::open_private_append(sf::get_path(get_canal_name(id_reg_in)));
    } catch (const sf::cannot_create_file& e) {
      refuse_with_message(std::string("ENV_LANCER_PROGRAMME : ") + e.what(), e.what());
    }
  }
  sf::set_services_fichiers_data(path_exec_dir);

  const std::string params = quoted_words(parameters);
  const std::string platform_part = type_comm_par + comm_par_1 + comm_par_2 + "-u_name " +
                                    q(contexte_global::get_connected_user_name()) + " -language " +
                                    types_predefinis::image(contexte_global::get_env_language()) + " " +
                                    extra_parameters + "-end_env_p " + params;
  const std::string cd_line = "cd " + q(exec_dir);
  std::string command, traced;
  std::vector<std::string> lines;
  if (is_interlocutor_safe) {
    const std::string tools = q(tools_dir());
    lines = {"VT_TOOLS_ROOT=" + tools,
             "export VT_TOOLS_ROOT",
             "VT_FORMALISM_ROOT=" + tools,
             "export VT_FORMALISM_ROOT",
             "VT_MAIN_WORKSPACE=" + q(dir_of(categorie_de_fichiers::global_framework_space)),
             "export VT_MAIN_WORKSPACE",
             "VT_CRT_MODL_PATH=" + q(exec_dir),
             "export VT_CRT_MODL_PATH",
             "PATH=" + q(dir_of(categorie_de_fichiers::framework_programs)) + "\":$PATH\"",
             "export PATH",
             cd_line};
    const std::string rest =
        standalone_mode ? " -s " + params + end_cmd_line : platform_part + end_cmd_line;
    command = q(program) + rest;
    traced = program + rest;
  } else {
    const std::string launcher = sf::get_path(sf::recup_nom(categorie_de_fichiers::framework_programs,
                                                            de::unsafe_protocol_keaper, "", "", "", "", 0, false));
    write_lines(data_invoke, 0600,
                {program, sf::get_path(get_canal_name(id_reg_in)), id_reg_in.type_comm == C::COMM_STD_OUT ? "0" : "1"});
    lines = {cd_line};
    command = q(launcher) + platform_part + " < " + q(sf::get_path(data_invoke)) + end_cmd_line;
    traced = command;
  }
  // A program run in parallel is the script's own process (exec, no "&"),
  // and the script runs in the background as a child of this process: the
  // pipe opens that follow then notice a program that ends before opening
  // its end, instead of waiting for it for ever.
  const std::string background_suffix = " &";
  if (parallel_exec && command.size() >= background_suffix.size() &&
      command.compare(command.size() - background_suffix.size(), background_suffix.size(), background_suffix) == 0)
    command = "exec " + command.substr(0, command.size() - background_suffix.size());
  lines.push_back(command);
  int status = 0;
  try {
    write_lines(invoke, 0700, lines);
    internal::trace("<> voici la commande que l'on invoque :");
    internal::trace(traced);
    // A program run in parallel leads a process group of its own, which
    // the launching side can end as a whole (interface_os::end_program_group).
    // A session server the proxy started ends on its own once the proxy
    // has gone (it is told, or finds its pipes closed): it has a minute for
    // that. A tool's run ends as soon as its session server has gone.
    const int orphan_grace_ms =
        is_crt_exec_parvis_proxy() &&
                utilitaires_parvis_server::get_parvis_proxy_mode() == utilitaires_parvis_server::proxy_mode::MULTI_SESSION
            ? 60000
            : 0;
    status = parallel_exec ? interface_os::start_program_group(sf::create_file_link("/bin/sh"), q(sf::get_path(invoke)),
                                                               fds.out, fds.err, orphan_grace_ms)
                           : interface_os::executer_programme(sf::create_file_link("/bin/sh"), q(sf::get_path(invoke)),
                                                              false);
  } catch (...) {
    remove_if_there(invoke);
    if (!is_interlocutor_safe) remove_if_there(data_invoke);
    throw;
  }
  interface_os::delete_file(invoke);
  if (!is_interlocutor_safe) interface_os::delete_file(data_invoke);
  if (parallel_exec && status != 0)
    internal::refuse("ENV_LANCER_PROGRAMME : the launch script ended with status" + images::integer(status));
  // A program on named pipes cannot end before this side opens them: one
  // that has ended by the end of the pause never started (a missing
  // program or launcher, a failed script) or never opened them.
  interface_os::os_integer ended_with = 0;
  if (parallel_exec && id_reg_in.type_comm == C::COMM_NAMMED_PIPE && interface_os::background_program_ended(ended_with)) {
    const std::string why = "ENV_LANCER_PROGRAMME : the launch script ended with status" + images::integer(ended_with);
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, why);
    throw program_ended(why);
  }
  internal::trace("ENV_LANCER_PROGRAMME : the launch script ended with status" + images::integer(status));
  internal::trace("<-- ENV_LANCER_PROGRAMME");
}

} // namespace interface_environnement
