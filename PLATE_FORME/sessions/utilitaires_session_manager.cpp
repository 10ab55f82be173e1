#include "PLATE_FORME/sessions/utilitaires_session_manager.hpp"

#include <optional>
#include <string>
#include <vector>

#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager_internal.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "UTILITAIRES/presentation.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace utilitaires_session_manager {

bool is_session_server = false;
bool force_parvis_to_change_model = false;
std::int32_t max_time_out = 2000;

namespace gi = glst_vexa_instructions;
namespace ts = gest_table_des_services;
namespace ie = interface_environnement;
using utilitaires_traces::categorie_de_traces;
using vt_strings::vstring;

namespace internal {

void trace(std::string_view text) {
  utilitaires_traces::affiche_trace(categorie_de_traces::u_utilitaires_session_manager, text);
}

void trace_error(std::string_view text) {
  utilitaires_traces::affiche_trace(categorie_de_traces::internal_error, text);
}

[[noreturn]] void fail(std::string_view text) {
  trace_error(text);
  throw utilitaires_session_manager_error(std::string(text));
}

std::string msg(std::int32_t num) { return framework_err_msg::internal_msg_erreur::get_message(num); }
std::string msg(std::int32_t num, std::string_view p1) {
  return framework_err_msg::internal_msg_erreur::get_message(num, p1);
}
std::string msg(std::int32_t num, std::string_view p1, std::string_view p2) {
  return framework_err_msg::internal_msg_erreur::get_message(num, p1, p2);
}

std::string code(const gi::vexa_instruction& i) {
  return gi::type_vexa_instruction_to_string(gi::get_instruction_type(i));
}

std::vector<gi::vexa_instruction> instructions(const gi::programme& p) {
  using L = gi::internal_glst_vexa_instruction;
  std::vector<gi::vexa_instruction> out;
  if (L::est_vide(p)) return out;
  gi::programme l = L::premier_element(p);
  for (;;) {
    out.push_back(L::contenu(l));
    if (!L::existe_successeur(l)) break;
    l = L::suivant(std::move(l));
  }
  return out;
}

} // namespace internal

using namespace internal;

void init_session_manager(bool mono_session) {
  if (!mono_session) {
    ie::init_environnement("Session_server", ie::classe_executable::PROCESS_ATELIER, false, true);
    is_session_server = true;
  }
  ts::init_gest_table_des_services();
}

void big_problem(std::string_view msg_trace, std::string_view msg_out_parvis) {
  trace_error(msg_trace);
  ie::send_vexa_instruction(ie::side::CLIENT, vexa_constructor::make_knock_out(msg_out_parvis, 1));
  throw utilitaires_session_manager_error(std::string(msg_trace));
}

void aff_vexa(const gi::programme& c) {
  if (!utilitaires_traces::is_trace_set(categorie_de_traces::u_utilitaires_session_manager)) return;
  const std::string rule(43, '-');
  trace(rule);
  trace("| Reception d'une serie de commandes VEXA |");
  trace(rule);
  for (const gi::vexa_instruction& i : instructions(c))
    trace("     from Parvis : \"" + gi::vexa_instruction_to_string_str(i) + "\"");
}

namespace {

// The relay's block: sent when it passes block_threshold, or earlier when
// the next line and its line feed would not fit in max_big_line.
constexpr std::size_t max_big_line = 28672;
constexpr std::size_t block_threshold = 28416;
// The text reader's longest entry.
constexpr std::size_t max_line = 350;

} // namespace

void send_vexa_file_to_client(const services_fichiers::file_link& f, bool delete_it) {
  namespace uft = utilitaires_pour_fichiers_texte;
  const std::string path = services_fichiers::get_path(f);
  trace("--> SEND_VEXA_FILE_TO_CLIENT (" + path + ")");
  trace("Ancien mode = FALSE");
  bool sent = false;
  try {
    uft::slot_guard slot(f, false);
    std::string big_line;
    big_line.reserve(max_big_line);
    for (;;) {
      if (uft::fin_de_fichier(slot.id())) {
        sent = true;
        break;
      }
      // The reader cuts lines into entries of 350 characters, a full entry
      // followed by the rest (empty when the length is a multiple of 350):
      // the entries are joined so that the line travels unchanged.
      std::string one_line = uft::recuperer_ligne_str(slot.id(), 1, false);
      for (std::string piece = one_line; piece.size() == max_line && !uft::fin_de_fichier(slot.id());) {
        piece = uft::recuperer_ligne_str(slot.id(), 1, false);
        one_line += piece;
      }
      if (one_line.size() + 1 > max_big_line) break;
      // A block that stayed at the threshold cannot take a long line: it
      // goes first, the line starts the next one.
      if (big_line.size() + one_line.size() + 1 > max_big_line) {
        ie::send_vexa_message(ie::side::CLIENT, big_line);
        big_line.clear();
      }
      big_line += one_line;
      big_line += '\n';
      if (big_line.size() > block_threshold || one_line.empty() || uft::fin_de_fichier(slot.id())) {
        ie::send_vexa_message(ie::side::CLIENT, big_line);
        big_line.clear();
      }
    }
  } catch (const vantor_failure&) {
    sent = false;
  }
  if (!sent)
    big_problem("Le fichier specifie n'existe pas (" + path + ")", msg(framework_err_msg::vt_pb_send_vexa_file, path));
  if (delete_it) interface_os::delete_file(f);
  trace("<-- SEND_VEXA_FILE_TO_CLIENT)");
}

void send_vexa_commands(const gi::programme& vexa_commands, const services_fichiers::file_link& using_file,
                        bool is_temporary_file) {
  trace("--> SEND_VEXA_COMMANDS (VEXA_COMMANDS, " + services_fichiers::get_path(using_file) + ", " +
        images::boolean(is_temporary_file) + ")");
  // A temporary file lies in the shared temporary directory: it is made
  // anew, exclusively and never through a link. The front-end reads and
  // deletes one it was sent when it gets to the SEND_VEXA_FILE: anything
  // still at the name (that file not read yet, or what another left there)
  // stays, and the commands go to the next free name instead.
  services_fichiers::file_link target = using_file;
  std::optional<presentation::fic_txt> made;
  // The next free one-use name after using_file's in the temporary-data
  // directory (target holds it).
  const auto one_use_file = [&](const services_fichiers::file_link& first) {
    constexpr int max_tries = 1000;
    target = first;
    for (int n = 2; !(made = presentation::create_exclusive(target, services_fichiers::private_data_mode)); ++n) {
      if (n > max_tries) fail("SEND_VEXA_COMMANDS : no free name for " + services_fichiers::get_path(first));
      target = services_fichiers::create_file_link(services_fichiers::get_path(first) + "." + std::to_string(n));
    }
  };
  if (is_temporary_file) {
    one_use_file(using_file);
  } else {
    // A file kept (a menu cache) is replaced whole through a private file
    // renamed over it. A link, a named pipe or anything but a file at its
    // name is refused and left as it is: the user is told, and the
    // commands go through a one-use file instead.
    std::string content;
    for (const gi::vexa_instruction& i : instructions(vexa_commands))
      content += gi::vexa_instruction_to_string_str(i) + '\n';
    try {
      question_trees_files::rewrite_whole_file(services_fichiers::get_path(target), content);
    } catch (const io_exceptions::io_failure& e) {
      trace_error(std::string("SEND_VEXA_COMMANDS : ") + e.what());
      ie::send_vexa_instruction(ie::side::CLIENT, vexa_constructor::make_send_warning(e.what()));
      one_use_file(services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::tmp_data, "menu_commands",
                                                "", "", "", "", 0, false));
      is_temporary_file = true;
    }
  }
  if (made) {
    presentation::write_and_close(*made, [&] {
      for (const gi::vexa_instruction& i : instructions(vexa_commands))
        presentation::ecrire_texte(*made, presentation::marge_nulle, gi::vexa_instruction_to_string_str(i), true);
    });
  }
  if (is_session_server)
    ie::send_vexa_instruction(ie::side::CLIENT, vexa_constructor::make_send_vexa_file(
                                                    services_fichiers::get_path(target), is_temporary_file));
  else
    send_vexa_file_to_client(target, is_temporary_file);
  trace("<-- SEND_VEXA_COMMANDS");
}

// ---- Question reception ------------------------------------------------------

namespace {

constexpr std::int32_t msg_protocol = framework_err_msg::fm_err_low_lv_protocol_pb;  // 4
constexpr std::int32_t msg_internal = framework_err_msg::fm_err_internal_error;      // 5
constexpr std::int32_t msg_two_services = 6;

struct equiv_par {
  vstring int_name;
  vstring real_val;
};

// The text argument n, or the empty text when the instruction has none
// there (DT, FT...).
std::string text_arg(const gi::vexa_instruction& i, std::int32_t n) {
  if (gi::get_nb_arg(i) < n) return {};
  const glst_vexa_args::vexa_arg a = gi::get_nieme_arg_rec(i, n);
  if (!glst_vexa_args::is_vexa_string_arg(a)) return {};
  return vt_strings::to_string(glst_vexa_args::get_vexa_arg_value(a));
}

ts::clef key(const vstring& root, const std::string& q, const vstring& origin) {
  return ts::create_clef(root, vt_strings::to_vstring(q), origin);
}

// The completed parameter text: the first occurrence of each selected
// option's "$name" mark replaced by its value, in selection order.
std::string substitute_options(std::string loc_param, const std::vector<equiv_par>& tab_par) {
  for (const equiv_par& p : tab_par) {
    const std::string name = vt_strings::to_string(p.int_name);
    const std::string value = vt_strings::to_string(p.real_val);
    const std::size_t found = loc_param.find("$" + name);
    if (found == std::string::npos) continue;
    const std::int64_t pos = static_cast<std::int64_t>(found) + 1;
    const std::int64_t len = static_cast<std::int64_t>(loc_param.size());
    const std::int64_t n = static_cast<std::int64_t>(name.size());
    trace("LOC_PARAM = " + loc_param);
    trace("IDX = " + images::integer(pos));
    trace("le nom interne du parametre = " + name);
    if (len - pos - n >= 1) {
      trace("boucle en partie 1");
      trace("IDX =" + images::integer(pos));
      trace("LENGTH (TAB_PAR (I).INT_NAME) =" + images::integer(n));
      loc_param = loc_param.substr(0, static_cast<std::size_t>(pos - 1)) + value +
                  loc_param.substr(static_cast<std::size_t>(pos + n));
    } else {
      trace("boucle en partie 2");
      trace("IDX =" + images::integer(pos));
      loc_param = loc_param.substr(0, static_cast<std::size_t>(pos - 1)) + value;
    }
  }
  return loc_param;
}

// Drops every mark left: a "$" removes itself, the word after it and the
// blank that ends that word.
std::string drop_marks(const std::string& text) {
  std::string out;
  bool recopier = true;
  for (const char c : text) {
    if (c == '$' || !recopier) recopier = c == ' ';
    else out += c;
  }
  return out;
}

} // namespace

question_protocol get_question(const ts::table_service& tab_serv_1, const ts::table_service& tab_serv_2,
                               const vstring& nam_main_q_1, const vstring& nam_main_q_2, vstring& question_name,
                               vstring& orgn_question_name, vstring& main_q_name, vstring& internal_name,
                               services_fichiers::file_link& executable, vstring& parametres,
                               glst_integer::internal_glst_integer::liste& lst_obj,
                               glst_chaine_variables::internal_glst_chv::liste& lst_txt) {
  using LI = glst_integer::internal_glst_integer;
  using LT = glst_chaine_variables::internal_glst_chv;
  trace("--> GET_QUESTION (TAB_SERV_1, TAB_SERV_2, " + vt_strings::to_string(nam_main_q_1) + ", " +
        vt_strings::to_string(nam_main_q_2) + "...)");
  gi::programme received;
  // A question that held a refused line is no question: the front-end was
  // told, the next one is read.
  for (;;) {
    try {
      ie::get_vexa_sequence(ie::side::CLIENT, received);
      break;
    } catch (const ie::sequence_refused&) {
      trace("GET_QUESTION : the question held a refused line, it is refused whole");
    }
  }
  aff_vexa(received);
  const std::vector<gi::vexa_instruction> seq = instructions(received);
  std::vector<ts::tab_serv_entry> services_selectionnes;

  std::size_t cur = 0;
  auto at = [&](std::size_t k) -> std::string { return k < seq.size() ? code(seq[k]) : std::string(); };
  auto image_at = [&](std::size_t k) -> std::string {
    return k < seq.size() ? gi::vexa_instruction_to_string_str(seq[k]) : std::string();
  };

  if (at(cur) == "TQ" && gi::get_nb_arg(seq[cur]) >= 3 && gi::get_nieme_arg_int(seq[cur], 3) == 4) ++cur;
  if (at(cur) != "DT") big_problem("Panique : Parvis ne commence pas sa reponse avec un DT.", msg(msg_protocol));
  ++cur;

  const std::string menu = cur < seq.size() ? text_arg(seq[cur], 1) : std::string();
  vstring root_loc;
  const ts::table_service* ts_loc = nullptr;
  if (vt_strings::to_string(nam_main_q_1) == menu) {
    root_loc = nam_main_q_1;
    ts_loc = &tab_serv_1;
  } else if (vt_strings::to_string(nam_main_q_2) == menu) {
    root_loc = nam_main_q_2;
    ts_loc = &tab_serv_2;
  } else {
    big_problem("Panique : Parvis rend un menu de service inexistant : " + menu, msg(msg_protocol));
  }
  trace("ROOT_LOC = " + vt_strings::to_string(root_loc));

  const vstring no_origin;
  // Selections: cur ends on the instruction that step 9 tests.
  for (;;) {
    trace("etude de l'instruction " + image_at(cur));
    if (at(cur) != "PQ") big_problem("Panique : On n'a pas trouve le service.", msg(msg_protocol));
    const std::string q = text_arg(seq[cur], 2);
    const ts::clef main_key = key(root_loc, q, no_origin);
    if (ts::is_entry_in_table(main_key, *ts_loc)) {
      trace("l'usager a selectionne dans le menu principal " + q);
      services_selectionnes.push_back(ts::get_ts_entry(*ts_loc, main_key));
      ++cur;
      while (at(cur) == "PQ") ++cur;
      break;
    }
    const vstring origin = vt_strings::to_vstring(q);
    ++cur;
    if (at(cur) == "FT") break;
    if (at(cur) != "PQ") continue;  // reported as a missing service
    const std::string item = text_arg(seq[cur], 2);
    const ts::clef sub_key = key(root_loc, item, origin);
    if (!ts::is_entry_in_table(sub_key, *ts_loc)) continue;  // taken as a main-menu entry
    trace("l'usager a selectionne dans un menu feuille " + item);
    services_selectionnes.push_back(ts::get_ts_entry(*ts_loc, sub_key));
    // The rest of the submenu run, up to FT.
    for (++cur; cur < seq.size(); ++cur) {
      trace("Instruction pointee: " + image_at(cur));
      if (at(cur) == "FT") {
        trace("Fin de la transmission.");
        break;
      }
      if (at(cur) != "PQ") continue;
      const std::string other = text_arg(seq[cur], 2);
      const ts::clef k = key(root_loc, other, origin);
      if (!ts::is_entry_in_table(k, *ts_loc))
        big_problem("Panique : Parvis rend un sous-menu item inexistant : " + other, msg(msg_internal));
      services_selectionnes.push_back(ts::get_ts_entry(*ts_loc, k));
    }
    for (cur = 1; cur < seq.size() && at(cur) != "FT" && at(cur) != "DE"; ++cur) {
    }
    break;
  }

  // Designated objects and texts.
  trace("On pointe sur l'instruction " + image_at(cur));
  if (at(cur) != "FT") {
    if (at(cur) != "DE") big_problem("Panique : ni FT ni DE.", msg(msg_protocol));
    for (++cur;; ++cur) {
      const std::string c = at(cur);
      if (c == "QT") lst_txt = LT::ajouter_queue(vt_strings::to_vstring(text_arg(seq[cur], 1)), lst_txt);
      else if (c == "QO") lst_obj = LI::ajouter_queue(gi::get_nieme_arg_int(seq[cur], 1), lst_obj);
      else if (c == "FE") break;
      else big_problem("Panique : On n'a pas trouve le \"fin ensemble\".", msg(msg_protocol));
    }
  }

  // The service and its options.
  trace("Voici ce que l'on retient des informations fournies par Parvis");
  for (const ts::tab_serv_entry& e : services_selectionnes) trace(ts::ts_entry_to_string(e));
  main_q_name = root_loc;
  std::vector<equiv_par> tab_par;
  question_protocol result;
  std::string loc_param;
  bool service_deja_trouve = false;
  for (std::size_t k = 0; k < services_selectionnes.size(); ++k) {
    const ts::tab_serv_entry& e = services_selectionnes[k];
    trace("On travaille sur le service " + images::integer(static_cast<std::int64_t>(k) + 1));
    if (ts::is_service(e)) {
      if (service_deja_trouve)
        big_problem("GET_QUESTION : there are two services that are selected", msg(msg_two_services));
      const ts::clef k_e = ts::get_tab_entry_clef(e);
      question_name = ts::get_clef_q_name(k_e);
      orgn_question_name = ts::get_clef_origin_q_name(k_e);
      executable = ts::get_path_executable(e);
      result.comm_protocol = ts::get_serv_comm_protocol(e);
      result.protocol_safe = ts::is_protocol_safe(e);
      loc_param = vt_strings::to_string(ts::get_parameters(e));
      internal_name = ts::get_entry_internal_name(e);
      service_deja_trouve = true;
    } else if (ts::is_option(e)) {
      tab_par.push_back({ts::get_entry_internal_name(e), ts::get_real_parameter(e)});
    } else {
      big_problem("GET_QUESTION : il existe une entree qui n'est ni un service ni une option", msg(msg_internal));
    }
  }
  // Without a service there is nothing to launch.
  if (!service_deja_trouve) big_problem("GET_QUESTION : no service is selected", msg(msg_protocol));

  loc_param = substitute_options(std::move(loc_param), tab_par);
  trace("Parametres complets = " + loc_param);
  parametres = vt_strings::to_vstring(drop_marks(loc_param));
  gi::destroy_vexa_program(received);
  trace("<-- GET_QUESTION");
  return result;
}

} // namespace utilitaires_session_manager
