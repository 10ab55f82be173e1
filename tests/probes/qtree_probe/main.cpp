// qtree_probe [--user NAME] [--home DIR] [--form NAME] [--session NAME]
//             [--date TEXT] [--lang LANG] [--catalog FILE] [--trace NUM,...]
//             CMD [+ CMD]...
// Holds one question tree and runs the commands on it, in a stand-alone
// process that is not a tool (session files under
// {home}/{form}/{session}/VT_MNGR), traces on standard output:
//   load FILE, save FILE          the menu cache file
//   purge                         the tree becomes its purged copy
//   var NAME VALUE 0|1            a session variable (1: persistent)
//   tag NAME                      a not-launched service tag
//   outcome NAME ok|pb            a service's run ended normally or not
//   reset                         no variable, every tag not launched
//   context save|load usr|adm     the session files
//   menu                          the menu declaration, one instruction a line
//   eval force|changes            the question states, one instruction a line
//   table                         the service table, one entry a line
//   locked                        TRUE when the model-lock variable is set
//   vars                          "VARIABLE [n] [v] persistent" lines, then
//                                 "SERVICE_TAG [n] ok pb not-launched" lines
//   acquire REF                   the tree becomes the connected user's tree
//                                 read from the root reference file REF
//   depth SERV                    prints the menu depth of a service file
//   desc acquire REF|add PREFIX PATH 0|1|delete PATH|title TEXT|save FILE
//                                 a reference-file descriptor held beside
//                                 the tree: read into, edited, written
// The group table is read when the administration directory holds
// "VT_groups".
// A failure prints "failure <name>" and ends the run with status 1 (a
// command written with "?" in front, "?acquire REF", goes on to the next
// one after it); a usage error ends it with status 2.
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "PARSERS/qtree_parser.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "TOOL_API/images.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/unit/support/platform_setup.hpp"

namespace {

namespace gaq = gest_arbre_question;
using args = std::vector<std::string>;

struct usage_error {
  std::string text;
};

struct options {
  std::string user = "Administrator", home = ".", form = "PetriNet", session = "s1", date, lang = "ENGLISH";
  std::string catalog, traces;
} opts;

gaq::question_tree tree;
qtree_parser::service_ref_file_descriptor desc;

void say(const std::string& line) { std::cout << line << '\n' << std::flush; }

const std::string& arg(const args& a, std::size_t i) {
  if (i >= a.size()) throw usage_error{"missing argument"};
  return a[i];
}

std::string one_of(const args& a, std::size_t i, const std::string& x, const std::string& y) {
  const std::string& v = arg(a, i);
  if (v != x && v != y) throw usage_error{"expected " + x + " or " + y + ", not " + v};
  return v;
}

vt_strings::vstring vs(const std::string& s) { return vt_strings::to_vstring(s); }

void print(const glst_vexa_instructions::programme& p) {
  for (auto* n = p.premier.get(); n; n = n->suivant.get())
    say(glst_vexa_instructions::vexa_instruction_to_string_str(n->obj));
}

types_predefinis::languages language(const std::string& l) {
  for (auto v : {types_predefinis::languages::french, types_predefinis::languages::spanish,
                 types_predefinis::languages::english, types_predefinis::languages::german})
    if (types_predefinis::image(v) == l) return v;
  throw usage_error{"unknown language " + l};
}

void enable_traces() {
  std::size_t from = 0;
  while (from < opts.traces.size()) {
    const std::size_t comma = std::min(opts.traces.find(',', from), opts.traces.size());
    const std::string n = opts.traces.substr(from, comma - from);
    int c = 0;
    try {
      std::size_t used = 0;
      c = std::stoi(n, &used);
      if (used != n.size()) throw usage_error{"bad trace category " + n};
    } catch (const std::exception&) {
      throw usage_error{"bad trace category " + n};
    }
    utilitaires_traces::enable_trace(static_cast<utilitaires_traces::categorie_de_traces>(c));
    from = comma + 1;
  }
}

void set_up() {
  utilitaires_traces::init_trace("");
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(true, false);
  contexte_global::set_ui_language(language(opts.lang));
  contexte_global::set_env_language(language(opts.lang));
  platform_setup::connect_user(opts.user, opts.home);
  contexte_global::set_session_name(opts.session);
  contexte_global::set_model_date(opts.date);
  gest_es_standard::init_gest_es_standard();
  current_display::init_current_display();
  if (!opts.catalog.empty()) framework_err_msg::internal_msg_erreur::init_gest_message_generique(opts.catalog);
  services_fichiers::init_services_fichiers(true);
  if (interface_os::existe(services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::framework_global_admin,
                                                        "VT_groups", "", "", "", "", 0, false)))
    gestion_groupes::init_groups_management();
  formalism_management::init_formalism_management();
  platform_setup::set_session_formalism(opts.form);
  gest_table_des_services::init_gest_table_des_services();
  enable_traces();
}

void vars() {
  using qtree_services::lst_sv;
  for (auto* n = tree.svar_list.l.premier.get(); n; n = n->suivant.get())
    say("VARIABLE [" + vt_strings::to_string(n->obj.var_name) + "] [" + vt_strings::to_string(n->obj.var_value) +
        "] " + images::boolean(n->obj.persistent));
  for (auto* n = tree.sflag_list.l.premier.get(); n; n = n->suivant.get())
    say("SERVICE_TAG [" + vt_strings::to_string(n->obj.var_name) + "] " + images::boolean(n->obj.tag_launched_ok) +
        " " + images::boolean(n->obj.tag_launched_pb) + " " + images::boolean(n->obj.tag_not_launched));
}

const std::map<std::string, void (*)(const args&)> commands{
    {"load", [](const args& a) { gaq::load_question_tree(tree, services_fichiers::create_file_link(arg(a, 0))); }},
    {"save", [](const args& a) { gaq::save_question_tree(tree, services_fichiers::create_file_link(arg(a, 0))); }},
    {"purge", [](const args&) { tree = gaq::purge_qtree(tree); }},
    {"var",
     [](const args& a) { gaq::add_session_var(tree, vs(arg(a, 0)), vs(arg(a, 1)), one_of(a, 2, "0", "1") == "1"); }},
    {"tag", [](const args& a) { gaq::add_service_tag(tree, vs(arg(a, 0))); }},
    {"outcome",
     [](const args& a) {
       const bool ok = one_of(a, 1, "ok", "pb") == "ok";
       gaq::set_service_tag(tree, vs(arg(a, 0)), ok, !ok, false);
     }},
    {"reset", [](const args&) { gaq::reset_qtree(tree); }},
    {"context",
     [](const args& a) {
       const bool save = one_of(a, 0, "save", "load") == "save";
       const bool adm = one_of(a, 1, "usr", "adm") == "adm";
       if (save) gaq::save_session_context(tree, adm);
       else gaq::get_session_context(tree, adm);
     }},
    {"menu",
     [](const args&) {
       glst_vexa_instructions::programme p;
       gaq::produce_vexa_sequence(tree, p);
       print(p);
     }},
    {"eval",
     [](const args& a) {
       const bool force = one_of(a, 0, "force", "changes") == "force";
       glst_vexa_instructions::programme p;
       gaq::evaluate_qtree(tree, true, p, force);
       print(p);
     }},
    {"table",
     [](const args&) {
       gest_table_des_services::table_service t;
       gaq::produce_service_table(tree, t);
       for (auto* n = t.l.premier.get(); n; n = n->suivant.get())
         say(gest_table_des_services::ts_entry_to_string(n->obj));
     }},
    {"locked",
     [](const args&) { say(images::boolean(gaq::is_special_var_set(tree, gaq::model_locked_session_var))); }},
    {"vars", [](const args&) { vars(); }},
    {"acquire",
     [](const args& a) { qtree_parser::get_qtree(services_fichiers::create_file_link(arg(a, 0)), vs(opts.user), tree); }},
    {"depth",
     [](const args& a) {
       say(std::to_string(qtree_parser::get_service_depth(services_fichiers::create_file_link(arg(a, 0)))));
     }},
    {"desc",
     [](const args& a) {
       const std::string& what = arg(a, 0);
       if (what == "acquire")
         qtree_parser::acquire_ref_file_structure(services_fichiers::create_file_link(arg(a, 1)), desc);
       else if (what == "add")
         qtree_parser::add_new_service_reference(desc, vs(arg(a, 1)), vs(arg(a, 2)), one_of(a, 3, "0", "1") == "1");
       else if (what == "delete")
         qtree_parser::delete_service_reference(desc, vs(arg(a, 1)));
       else if (what == "title")
         qtree_parser::set_ref_file_title(desc, vs(arg(a, 1)));
       else if (what == "save")
         qtree_parser::save_ref_file_structure(services_fichiers::create_file_link(arg(a, 1)), desc);
       else
         throw usage_error{"unknown desc command " + what};
     }},
};

} // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  std::size_t i = 0;
  try {
    const std::map<std::string, std::string*> valued{
        {"--user", &opts.user}, {"--home", &opts.home}, {"--form", &opts.form},       {"--session", &opts.session},
        {"--date", &opts.date}, {"--lang", &opts.lang}, {"--catalog", &opts.catalog}, {"--trace", &opts.traces}};
    for (; i < words.size() && words[i].rfind("--", 0) == 0; ++i) {
      const auto it = valued.find(words[i]);
      if (it == valued.end() || i + 1 >= words.size()) throw usage_error{"unknown option " + words[i]};
      *it->second = words[++i];
    }
    if (i >= words.size()) throw usage_error{"no command"};
    set_up();
    while (i < words.size()) {
      args cmd;
      for (; i < words.size() && words[i] != "+"; ++i) cmd.push_back(words[i]);
      ++i;
      if (cmd.empty()) throw usage_error{"empty command"};
      const bool go_on = cmd[0].size() > 1 && cmd[0][0] == '?';
      const auto it = commands.find(go_on ? cmd[0].substr(1) : cmd[0]);
      if (it == commands.end()) throw usage_error{"unknown command " + cmd[0]};
      try {
        it->second(args(cmd.begin() + 1, cmd.end()));
      } catch (const vantor_failure& e) {
        if (!go_on) throw;
        say("failure " + e.name());
      }
    }
  } catch (const usage_error& e) {
    std::cerr << "qtree_probe: " << e.text << '\n';
    return 2;
  } catch (const vantor_failure& e) {
    say("failure " + e.name());
    return 1;
  }
  return 0;
}
