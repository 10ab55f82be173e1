// session_probe: the session manager's question reception, model version,
// verification, tool run and tool-message handling from the shell.
//
//   session_probe <platform options> -end_env_p [-session S] [-date D]
//                 [-form F] [-answer SERVICE QUESTION] [-tables FILE]
//                 [-time-out N] [-trace] [-mono] ACTION...
//
// Starts as a session server (init_session_manager(false)), loads
// "frmwrk_msg.ENGLISH" of the working directory, sets the session name,
// model date, formalism and answer mode; -time-out sets the retries of a
// standard-output tool's output (max_time_out); -trace enables the
// session manager's trace category; -mono then handles messages as a
// session run by the front-end proxy itself (is_session_server false). FILE lines, TAB-separated:
//   MENU root                                      opens a table (services first)
//   S question origin internal executable MODE SAFE parameters
//   O question origin internal value
// Actions:
//   question            question Q, origin O, menu M, internal I, exec E,
//                       params P, mode MODE SAFE, objects N..., text T each
//   version             version done
//   verify              continue B
//   invoke              runs the last question's service (empty tree,
//                       closing state line): problem B
//   message TEXT [end]  finished B problem B
//   tree                later messages go to one question tree of a root
//                       "Net" (until then each gets an empty tree)
//   locked              locked B: whether the model-locked variable is set
//   relay FILE 0|1      sends FILE's lines to the client side (1: deleted
//                       after); prints "relayed"
//   save KEY            the tree of "tree" saved as KEY's menu cache
//   load KEY 0|1        KEY's menu cache loaded (1: as a session server,
//                       SEND_VEXA_FILE) into the tree of "tree": "loaded"
//   acquire REF MENU    the session's tree of menu MENU from reference file
//                       REF (or the cache) into the tree of "tree": "acquired"
//   menus FIRST         the administration menu (members of "Admin") once,
//                       then both menus in line (FIRST 0|1) with the tree
//                       of acquire as services menu: roots printed
//   commands FILE TEMP TEXT...  the instruction texts (to the end of the
//                       line) written into FILE and sent (TEMP 0|1);
//                       prints "commands sent"
// A failure prints "raised <UNIT.NAME>"; the next action runs.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/menu_cache.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace {

namespace usm = utilitaires_session_manager;
namespace ts = gest_table_des_services;
namespace ie = interface_environnement;
using vt_strings::to_string;
using vt_strings::to_vstring;

struct menu {
  vt_strings::vstring root;
  ts::table_service table;
};

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t')) out.push_back(cell);
  if (!line.empty() && line.back() == '\t') out.emplace_back();
  return out;
}

ie::comm_behaviour_type mode_of(const std::string& s) {
  for (ie::comm_behaviour_type m : {ie::comm_behaviour_type::NONE, ie::comm_behaviour_type::SOCKET,
                                    ie::comm_behaviour_type::COMM_STD_OUT, ie::comm_behaviour_type::COMM_NAMMED_PIPE,
                                    ie::comm_behaviour_type::COMM_NMS})
    if (ie::image(m) == s) return m;
  throw std::runtime_error("bad mode " + s);
}

void read_tables(const std::string& path, std::vector<menu>& menus) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = split_tabs(line);
    if (f.empty()) continue;
    if (f[0] == "MENU" && f.size() >= 2) {
      menus.push_back({to_vstring(f[1]), {}});
      ts::create_table_service(menus.back().table);
    } else if (f[0] == "S" && f.size() >= 8 && !menus.empty()) {
      ts::tab_serv_entry e;
      ts::create_service_entry(e, ts::create_clef(menus.back().root, to_vstring(f[1]), to_vstring(f[2])),
                               to_vstring(f[3]), to_vstring(f[4]), mode_of(f[5]), f[6] == "TRUE", to_vstring(f[7]));
      ts::add_ts_entry(menus.back().table, e);
    } else if (f[0] == "O" && f.size() >= 5 && !menus.empty()) {
      ts::tab_serv_entry e;
      ts::create_option_entry(e, ts::create_clef(menus.back().root, to_vstring(f[1]), to_vstring(f[2])),
                              to_vstring(f[3]), to_vstring(f[4]));
      ts::add_ts_entry(menus.back().table, e);
    }
  }
}

// "CODE(arg,...)": integers, "n:text" texts (n characters, commas
// included).
glst_vexa_instructions::vexa_instruction instruction_of(const std::string& text) {
  namespace gi = glst_vexa_instructions;
  const std::size_t open = text.find('(');
  if (open == std::string::npos || text.back() != ')') throw std::runtime_error("bad instruction " + text);
  gi::vexa_instruction i = gi::create_vexa_instruction(gi::string_to_type_vexa_instruction(text.substr(0, open)));
  std::size_t pos = open + 1;
  const std::size_t end = text.size() - 1;
  while (pos < end) {
    std::size_t stop = text.find_first_of(",:", pos);
    if (stop != std::string::npos && stop < end && text[stop] == ':') {
      const std::size_t n = std::stoul(text.substr(pos, stop - pos));
      gi::add_argument(i, std::string_view(text).substr(stop + 1, n));
      pos = stop + 1 + n + 1;
    } else {
      if (stop == std::string::npos || stop > end) stop = end;
      gi::add_argument(i, static_cast<std::int32_t>(std::stol(text.substr(pos, stop - pos))));
      pos = stop + 1;
    }
  }
  return i;
}

struct last_question {
  vt_strings::vstring question, origin, menu, internal, params;
  services_fichiers::file_link exec;
  glst_integer::internal_glst_integer::liste objects;
  glst_chaine_variables::internal_glst_chv::liste texts;
  usm::question_protocol protocol;
};

} // namespace

int main() {
  try {
    usm::init_session_manager(false);
  } catch (const vantor_failure& f) {
    std::cout << "start raised " << f.name() << std::endl;
    return 1;
  }
  const std::string catalogue = std::string(framework_err_msg::framwrk_msg_file_name) + ".ENGLISH";
  framework_err_msg::internal_msg_erreur::init_gest_message_generique(catalogue);

  std::vector<std::string> args;
  for (std::int32_t i = 1; i < ie::env_arg_count(); ++i) args.push_back(ie::env_arg_value(i));
  std::vector<menu> menus;
  std::size_t k = 0;
  try {
    for (; k < args.size(); ++k) {
      const std::string& a = args[k];
      auto next = [&]() -> std::string { return k + 1 < args.size() ? args[++k] : std::string(); };
      if (a == "-session") contexte_global::set_session_name(next());
      else if (a == "-date") contexte_global::set_model_date(next());
      else if (a == "-form") contexte_global::set_session_formalism(formalism_management::get_formalism(next()));
      else if (a == "-answer") {
        const std::string s = next();
        contexte_global::enable_answer_mode(s, next());
      } else if (a == "-tables") read_tables(next(), menus);
      else if (a == "-time-out") usm::max_time_out = std::stoi(next());
      else if (a == "-mono") usm::is_session_server = false;
      else if (a == "-trace")
        utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_utilitaires_session_manager);
      else break;
    }
  } catch (const vantor_failure& f) {
    std::cout << "setup raised " << f.name() << std::endl;
    return 1;
  }
  while (menus.size() < 2) {
    menus.push_back({});
    ts::create_table_service(menus.back().table);
  }

  last_question last;
  bool use_tree = false;
  gest_arbre_question::question_tree tree_of_messages;
  gest_arbre_question::question_tree admin_tree;
  bool admin_tried = false;
  bool admin_reachable = false;
  for (; k < args.size(); ++k) {
    const std::string& a = args[k];
    try {
      if (a == "question") {
        last = last_question{};
        last.protocol = usm::get_question(menus[0].table, menus[1].table, menus[0].root, menus[1].root, last.question,
                                          last.origin, last.menu, last.internal, last.exec, last.params,
                                          last.objects, last.texts);
        using LI = glst_integer::internal_glst_integer;
        using LT = glst_chaine_variables::internal_glst_chv;
        std::cout << "question " << to_string(last.question) << "\norigin " << to_string(last.origin) << "\nmenu "
                  << to_string(last.menu) << "\ninternal " << to_string(last.internal) << "\nexec "
                  << services_fichiers::get_path(last.exec) << "\nparams " << to_string(last.params) << "\nmode "
                  << ie::image(last.protocol.comm_protocol) << ' ' << images::boolean(last.protocol.protocol_safe)
                  << "\nobjects";
        for (std::int32_t n = 1; n <= LI::taille_liste(last.objects); ++n)
          std::cout << ' ' << LI::contenu(LI::nieme_element(last.objects, n));
        std::cout << '\n';
        for (std::int32_t n = 1; n <= LT::taille_liste(last.texts); ++n)
          std::cout << "text " << to_string(LT::contenu(LT::nieme_element(last.texts, n))) << '\n';
      } else if (a == "version") {
        usm::manage_model_version();
        std::cout << "version done\n";
      } else if (a == "verify") {
        std::cout << "continue " << images::boolean(usm::manage_model_verification()) << '\n';
      } else if (a == "invoke") {
        gest_arbre_question::question_tree tree;
        const bool pb = usm::invoke_tool(last.exec, to_string(last.params), last.protocol.comm_protocol,
                                         last.objects, last.texts, last.protocol.protocol_safe, tree, last.internal,
                                         true);
        std::cout << "problem " << images::boolean(pb) << '\n';
      } else if (a == "message") {
        const std::string text = k + 1 < args.size() ? args[++k] : std::string();
        bool end = false;
        if (k + 1 < args.size() && args[k + 1] == "end") {
          end = true;
          ++k;
        }
        gest_arbre_question::question_tree empty;
        const usm::message_outcome r = usm::traite_message_serveur(text, end, use_tree ? tree_of_messages : empty,
                                                                   to_vstring("RUN"));
        std::cout << "finished " << images::boolean(r.tool_has_finished) << " problem "
                  << images::boolean(r.there_is_a_problem) << '\n';
      } else if (a == "tree") {
        gest_arbre_question::create_qtree(tree_of_messages,
                                          gest_arbre_question::create_node(gest_arbre_question::node_type::ROOT, "Net"));
        use_tree = true;
      } else if (a == "locked") {
        std::cout << "locked "
                  << images::boolean(gest_arbre_question::is_special_var_set(
                         tree_of_messages, gest_arbre_question::model_locked_session_var))
                  << '\n';
      } else if (a == "relay") {
        const std::string file = k + 1 < args.size() ? args[++k] : std::string();
        const bool del = k + 1 < args.size() && args[++k] == "1";
        usm::send_vexa_file_to_client(services_fichiers::create_file_link(file), del);
        std::cout << "relayed\n";
      } else if (a == "save") {
        menu_cache::save_to_cache(to_vstring(k + 1 < args.size() ? args[++k] : std::string()), tree_of_messages);
        std::cout << "saved\n";
      } else if (a == "load") {
        const std::string key = k + 1 < args.size() ? args[++k] : std::string();
        const bool multi = k + 1 < args.size() && args[++k] == "1";
        menu_cache::load_from_cache(to_vstring(key), tree_of_messages, multi);
        use_tree = true;
        std::cout << "loaded\n";
      } else if (a == "acquire") {
        const std::string ref = k + 1 < args.size() ? args[++k] : std::string();
        const std::string menu = k + 1 < args.size() ? args[++k] : std::string();
        usm::acquire_question_tree(services_fichiers::create_file_link(ref), tree_of_messages, menu);
        use_tree = true;
        std::cout << "acquired\n";
      } else if (a == "menus") {
        const bool first = k + 1 < args.size() && args[++k] == "1";
        if (!admin_tried) {
          usm::manage_administration_menu(admin_tree, admin_reachable);
          admin_tried = true;
        }
        vt_strings::vstring serv_root, admin_root;
        usm::manage_services_menus(tree_of_messages, admin_tree, serv_root, admin_root, menus[0].table,
                                   menus[1].table, first);
        std::cout << "menus " << to_string(serv_root) << " admin " << images::boolean(admin_reachable) << ' '
                  << to_string(admin_root) << '\n';
      } else if (a == "commands") {
        const std::string file = k + 1 < args.size() ? args[++k] : std::string();
        const bool temp = k + 1 < args.size() && args[++k] == "1";
        glst_vexa_instructions::programme p;
        while (k + 1 < args.size())
          p = glst_vexa_instructions::internal_glst_vexa_instruction::ajouter_queue(instruction_of(args[++k]),
                                                                                    std::move(p));
        usm::send_vexa_commands(p, services_fichiers::create_file_link(file), temp);
        std::cout << "commands sent\n";
      } else {
        std::cout << "unknown action " << a << '\n';
      }
    } catch (const vantor_failure& f) {
      std::cout << "raised " << f.name() << '\n';
    }
    std::cout.flush();
  }
  return 0;
}
