// env_probe: the tool environment's state and message layer from the
// shell.
//
//   env_probe [-s | <platform options> -end_env_p] CLASS ACTION...
//
// Platform options (as a launcher writes them): -framwrk_on_fifo,
// -fifo_in_out IN OUT, -std_out (a COMM_STD_OUT client output and no
// client input), -u_name NAME, -language LANG, -obj_file X. CLASS is
// UI_PROXY, PROCESS_ATELIER or TOOL. Traces go to "env_probe.<pid>"; the
// file services start soft; "frmwrk_msg.ENGLISH" of the working directory
// is the catalogue when present. The client side is opened in the class's
// order (a tool: output first). Actions:
//   send TEXT                     send TEXT to the client side
//   read | poll                   blocking / non-blocking read: read <len>:<text>
//   sequence                      seq <instr> per instruction, then date [<model date>]
//   basic-info ROOT ARCH          the six lines
//   build-version E I             the version text
//   copyright NAME VERSION COPY   the copyright message (interfaces 3.0 3.0 3.0)
//   default-password              the default administrator's password
// Display and dialogs (a list is one word split at "|" (integers also at
// ","), an empty word the empty list; an object reference is PAGE:OBJECT; booleans are 0 or 1):
//   msg TEXT EMPH RESULT HIST TITLE          msg-obj TEXT PAGE OBJ EMPH TITLE
//   msg-ints TEXT PAGE INTS EMPH TITLE       msg-eids TEXT EIDS EMPH TITLE
//   msg-lines LINES EIDS EMPH TITLE          msg-line TEXT PAGE OBJ LINE EMPH TITLE
//   warn TEXT EMPH                           warn-ints TEXT PAGE INTS EMPH
//   warn-eids TEXT EIDS EMPH                 warn-line TEXT PAGE OBJ LINE EMPH
//   error TEXT EMPH FATAL                    error-ints TEXT PAGE INTS EMPH FATAL
//   error-eids TEXT EIDS EMPH FATAL          error-line TEXT PAGE OBJ LINE EMPH FATAL
//   init-display                             a second initialisation
//   disconnect                               the session's disconnected mode
//   interrupt NAME                           the default interruption handler
//   choice MSG TITLE                         choice TRUE|FALSE
//   select MSG TITLE AUTO ITEMS              position N
//   selects MSG TITLE ITEMS                  positions N...
//   one-in-many MSG TITLE CHOICES            position N (at most 25 choices)
//   line MSG DEFAULT TITLE                   line TRUE|FALSE <result> (starts unset)
//   text MSG DEFAULTS TITLE                  text TRUE|FALSE N, then <line> each
//   dialog KIND CAT NAME MSG ENTRIES INIT DEFAULT
//                                            cancel TRUE|FALSE, answers N, <answer> each
//     (KIND a position 0-7 or a literal, CAT NORMAL, WARNING or ERREUR;
//     an empty NAME leaves the dialog unnamed)
//   version MSG V                            version TRUE|FALSE V (TRUE: not cancelled)
//   comm-kind MSG                            kind <literal>
//   mail-program P                           the mail program
//   mail TO SUBJECT LINES                    mails the lines
// Formalism list:
//   fm-init                       opens the formalism list (reads VT_formalisms)
//   fm-list                       <name> <version> by position
//   fm-get NAME | fm-pos N        the name
//   fm-del NAME                   deletes that formalism
//   fm-define                     defined NAME | cancelled (asked with 0.0.0, then added)
//   fm-typed TEXT                 typed FALSE | typed TRUE BASIS <text>
// Kit catalogue (FILE a catalogue file; ARCH, FORM, KIT empty and VERSION
// 0.0.0 ask the field, like CLASS NONE and BEHAV B_NONE):
//   kit-init                      the kit administration's version and the unit
//   kit-read FILE                 kind KIND, then each element as its file line
//   kit-save FILE OUT VERSION     reads FILE, writes it to OUT
//   kit-list FILE 0|1             the kit references
//   kit-import FILE               each element's importation name
//   kit-arch MSG 0|1              arch LITERAL
//   kit-elem CLASS ARCH FORM KIT VERSION BEHAV   elem <file line> (title T, any architecture allowed)
//   kit-type                      type KIND TRUE|FALSE (TRUE: cancelled)
// A failure prints "raised <UNIT.NAME>"; the next action runs.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/display/utilitaires_dialogue.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"
#include "TOOL_API/vt_api_default_interrupt_handler.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"

namespace {

namespace ie = interface_environnement;
namespace gvi = glst_vexa_instructions;
using ie::classe_executable;

[[noreturn]] void usage() {
  std::cerr << "usage: env_probe [-s | <platform options> -end_env_p] CLASS ACTION...\n";
  std::exit(2);
}

classe_executable class_of(std::string_view s) {
  if (s == "UI_PROXY") return classe_executable::UI_PROXY;
  if (s == "PROCESS_ATELIER") return classe_executable::PROCESS_ATELIER;
  if (s == "TOOL") return classe_executable::TOOL;
  usage();
}

ie::canal_descriptor pipe_channel(const std::string& path) {
  return ie::create_canal_descriptor(ie::internal::get_one_tube(), ie::comm_behaviour_type::COMM_NAMMED_PIPE,
                                     services_fichiers::create_file_link(path));
}

namespace cd = current_display;
namespace ud = utilitaires_dialogue;
using chv = glst_chaine_variables::internal_glst_chv;
using gint = glst_integer::internal_glst_integer;
using gecid = glst_extended_vexa_id::internal_glst_ecid;

std::vector<std::string> words(const std::string& w, const char* cuts = "|") {
  std::vector<std::string> r;
  if (w.empty()) return r;
  std::size_t b = 0;
  for (;;) {
    const std::size_t e = w.find_first_of(cuts, b);
    r.push_back(w.substr(b, e == std::string::npos ? std::string::npos : e - b));
    if (e == std::string::npos) return r;
    b = e + 1;
  }
}

chv::liste lines_of(const std::string& w) {
  chv::liste l;
  for (const auto& s : words(w)) l = chv::ajouter_queue(vt_strings::to_vstring(s), l);
  return l;
}

gint::liste ints_of(const std::string& w) {
  gint::liste l;
  for (const auto& s : words(w, "|,")) l = gint::ajouter_queue(std::stoi(s), l);
  return l;
}

low_level_model_management::extended_vexa_id eid_of(const std::string& w) {
  const std::size_t c = w.find(':');
  if (c == std::string::npos) usage();
  return low_level_model_management::create_extended_vexa_id(std::stoi(w.substr(c + 1)), std::stoi(w.substr(0, c)));
}

gecid::liste eids_of(const std::string& w) {
  gecid::liste l;
  for (const auto& s : words(w)) l = gecid::ajouter_queue(eid_of(s), l);
  return l;
}

bool flag(const std::string& w) { return w == "1"; }

ud::type_dialogue kind_of(const std::string& w) {
  for (int k = 0; k <= 7; ++k) {
    const auto t = static_cast<ud::type_dialogue>(k);
    if (w == std::to_string(k) || w == ud::image(t)) return t;
  }
  usage();
}

ud::categorie_fenetre category_of(const std::string& w) {
  if (w == "NORMAL") return ud::categorie_fenetre::NORMAL;
  if (w == "WARNING") return ud::categorie_fenetre::WARNING;
  if (w == "ERREUR") return ud::categorie_fenetre::ERREUR;
  usage();
}

void print_answers(const ud::dialogue& d) {
  std::cout << "cancel " << (ud::annulation_demandee(d) ? "TRUE" : "FALSE") << '\n';
  std::cout << "answers " << ud::get_nb_choix(d) << '\n';
  for (std::int32_t n = 1; n <= ud::get_nb_choix(d); ++n) std::cout << '<' << ud::get_nieme_choix(d, n) << ">\n";
  std::cout << std::flush;
}

// The display and dialog actions; false when act is none of them.
bool run_display_action(const std::vector<std::string>& a, std::size_t& i) {
  const auto need = [&](std::size_t n) {
    if (i + n >= a.size()) usage();
  };
  const auto arg = [&]() -> const std::string& { return a[++i]; };
  const std::string& act = a[i];
  if (act == "msg") {
    need(5);
    const std::string t = arg();
    const bool e = flag(arg()), r = flag(arg()), h = flag(arg());
    cd::put_msg(t, e, r, h, arg());
  } else if (act == "msg-obj") {
    need(5);
    const std::string t = arg();
    const int page = std::stoi(arg()), obj = std::stoi(arg());
    const bool e = flag(arg());
    cd::put_msg(t, obj, page, e, arg());
  } else if (act == "msg-ints") {
    need(5);
    const std::string t = arg();
    const int page = std::stoi(arg());
    const auto ints = ints_of(arg());
    const bool e = flag(arg());
    cd::put_msg(t, ints, page, e, arg());
  } else if (act == "msg-eids") {
    need(4);
    const std::string t = arg();
    const auto eids = eids_of(arg());
    const bool e = flag(arg());
    cd::put_msg(t, eids, e, arg());
  } else if (act == "msg-lines") {
    need(4);
    const auto ls = lines_of(arg());
    const auto eids = eids_of(arg());
    const bool e = flag(arg());
    cd::put_msg(ls, eids, e, arg());
  } else if (act == "msg-line") {
    need(6);
    const std::string t = arg();
    const int page = std::stoi(arg()), obj = std::stoi(arg()), line = std::stoi(arg());
    const bool e = flag(arg());
    cd::put_msg(t, obj, "ATTR", page, line, e, arg());
  } else if (act == "warn") {
    need(2);
    const std::string t = arg();
    cd::put_warning(t, flag(arg()));
  } else if (act == "warn-ints") {
    need(4);
    const std::string t = arg();
    const int page = std::stoi(arg());
    const auto ints = ints_of(arg());
    cd::put_warning(t, ints, page, flag(arg()));
  } else if (act == "warn-eids") {
    need(3);
    const std::string t = arg();
    const auto eids = eids_of(arg());
    cd::put_warning(t, eids, flag(arg()));
  } else if (act == "warn-line") {
    need(5);
    const std::string t = arg();
    const int page = std::stoi(arg()), obj = std::stoi(arg()), line = std::stoi(arg());
    cd::put_warning(t, obj, "ATTR", page, line, flag(arg()));
  } else if (act == "error") {
    need(3);
    const std::string t = arg();
    const bool e = flag(arg());
    cd::put_error(t, e, flag(arg()));
  } else if (act == "error-ints") {
    need(5);
    const std::string t = arg();
    const int page = std::stoi(arg());
    const auto ints = ints_of(arg());
    const bool e = flag(arg());
    cd::put_error(t, ints, page, e, flag(arg()));
  } else if (act == "error-eids") {
    need(4);
    const std::string t = arg();
    const auto eids = eids_of(arg());
    const bool e = flag(arg());
    cd::put_error(t, eids, e, flag(arg()));
  } else if (act == "error-line") {
    need(6);
    const std::string t = arg();
    const int page = std::stoi(arg()), obj = std::stoi(arg()), line = std::stoi(arg());
    const bool e = flag(arg());
    cd::put_error(t, obj, "ATTR", page, line, e, flag(arg()));
  } else if (act == "disconnect") {
    contexte_global::set_disconnected_mode();
  } else if (act == "init-display") {
    cd::init_current_display();
  } else if (act == "interrupt") {
    need(1);
    vt_api_default_interrupt_handler::vt_interruption_from_iu_handler(arg());
  } else if (act == "choice") {
    need(2);
    const std::string m = arg();
    const bool r = cd::choice_one_out_of_two(m, "yes", "no", arg());
    std::cout << "choice " << (r ? "TRUE" : "FALSE") << std::endl;
  } else if (act == "select") {
    need(4);
    const std::string m = arg(), t = arg();
    const bool autom = flag(arg());
    const std::int32_t n = cd::select_item_in_list(m, lines_of(arg()), "", "", t, autom);
    std::cout << "position " << n << std::endl;
  } else if (act == "selects") {
    need(3);
    const std::string m = arg(), t = arg();
    gint::liste r = gint::ajouter_queue(99, gint::liste{});
    cd::select_items_in_list(m, lines_of(arg()), "", "", t, r);
    std::cout << "positions";
    for (auto l = gint::premier_element(r); !gint::el_courant_est_vide(l); l = gint::suivant(l))
      std::cout << ' ' << gint::contenu(l);
    std::cout << std::endl;
  } else if (act == "one-in-many") {
    need(3);
    const std::string m = arg(), t = arg();
    std::vector<std::string> c = words(arg());
    if (c.size() > 25) usage();
    c.resize(25);
    const std::int32_t n =
        cd::select_one_in_many(m, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12],
                               c[13], c[14], c[15], c[16], c[17], c[18], c[19], c[20], c[21], c[22], c[23], c[24], "",
                               "", t);
    std::cout << "position " << n << std::endl;
  } else if (act == "line") {
    need(3);
    const std::string m = arg(), def = arg();
    vt_strings::vstring r = vt_strings::to_vstring("unset");
    const bool ok = cd::get_a_line(m, r, def, arg());
    std::cout << "line " << (ok ? "TRUE" : "FALSE") << " <" << vt_strings::to_string(r) << '>' << std::endl;
  } else if (act == "text") {
    need(3);
    const std::string m = arg(), defs = arg();
    chv::liste r = lines_of("unset");
    const bool ok = cd::get_a_text(m, r, lines_of(defs), arg());
    std::cout << "text " << (ok ? "TRUE" : "FALSE") << ' ' << chv::taille_liste(r) << '\n';
    for (auto l = chv::premier_element(r); !chv::el_courant_est_vide(l); l = chv::suivant(l))
      std::cout << '<' << vt_strings::to_string(chv::contenu(l)) << ">\n";
    std::cout << std::flush;
  } else if (act == "dialog") {
    need(7);
    const ud::type_dialogue k = kind_of(arg());
    const ud::categorie_fenetre c = category_of(arg());
    const std::string name = arg(), m = arg(), entries = arg();
    const bool init = flag(arg()), def = flag(arg());
    ud::dialogue d = ud::creer_dialogue(k, c, "no help");
    if (!name.empty()) d = ud::nommer_dialogue(d, name);
    d = ud::affecte_message(d, m);
    for (const auto& e : words(entries)) d = ud::affecter_entree(d, e);
    d = ud::cree_fenetre_dialogue(d);
    d = ud::activer_dialogue(d, init, def);
    print_answers(d);
    d = ud::detruire_dialogue(d);
  } else if (act == "version") {
    need(2);
    const std::string m = arg();
    auto v = version_number_management::string_to_version_descriptor(arg());
    const bool cancelled = ie::get_a_version(m, v);
    std::cout << "version " << (cancelled ? "FALSE" : "TRUE") << ' '
              << version_number_management::version_descriptor_to_string_str(v) << std::endl;
  } else if (act == "comm-kind") {
    need(1);
    const ie::comm_behaviour_type k = ie::get_a_tool_communication_behaviour(arg());
    std::cout << "kind " << ie::image(k) << std::endl;
  } else if (act == "mail-program") {
    need(1);
    interface_os::set_mail_program(arg());
  } else if (act == "mail") {
    need(3);
    const std::string to = arg(), subject = arg();
    ie::send_mail(vt_strings::to_vstring(to), vt_strings::to_vstring(subject), lines_of(arg()));
  } else {
    return false;
  }
  return true;
}

bool run_formalism_action(const std::vector<std::string>& a, std::size_t& i) {
  namespace fm = formalism_management;
  const auto need = [&](std::size_t n) {
    if (i + n >= a.size()) usage();
  };
  const auto arg = [&]() -> const std::string& { return a[++i]; };
  const std::string& act = a[i];
  if (act == "fm-init") {
    fm::init_formalism_management();
  } else if (act == "fm-list") {
    for (std::int32_t n = 1; n <= fm::get_nb_formalism(); ++n) {
      const fm::formalism f = fm::get_formalism_by_position(n);
      std::cout << fm::get_formalism_id_str(f) << ' '
                << version_number_management::version_descriptor_to_string_str(f.version) << '\n';
    }
    std::cout << std::flush;
  } else if (act == "fm-get") {
    need(1);
    std::cout << fm::get_formalism_id_str(fm::get_formalism(arg())) << std::endl;
  } else if (act == "fm-pos") {
    need(1);
    std::cout << fm::get_formalism_id_str(fm::get_formalism_by_position(std::stoi(arg()))) << std::endl;
  } else if (act == "fm-del") {
    need(1);
    fm::del_formalism(fm::get_formalism(arg()));
  } else if (act == "fm-define") {
    fm::formalism f;
    if (fm::get_a_formalism(f, version_number_management::empty_version)) {
      std::cout << "cancelled" << std::endl;
    } else {
      fm::add_formalism(f);
      std::cout << "defined " << fm::get_formalism_id_str(f) << std::endl;
    }
  } else if (act == "fm-typed") {
    need(1);
    vt_strings::vstring r;
    const auto [basis, ok] = fm::manage_verifier_rewriter_path(arg(), r);
    if (ok) std::cout << "typed TRUE " << fm::image(basis) << " <" << vt_strings::to_string(r) << '>' << std::endl;
    else std::cout << "typed FALSE" << std::endl;
  } else {
    return false;
  }
  return true;
}

bool run_kit_action(const std::vector<std::string>& a, std::size_t& i) {
  namespace kc = kit_catalog_management;
  namespace vnm = version_number_management;
  const auto need = [&](std::size_t n) {
    if (i + n >= a.size()) usage();
  };
  const auto arg = [&]() -> const std::string& { return a[++i]; };
  const auto read = [](const std::string& file) {
    kc::catalog c;
    kc::acquire_catalog(c, vnm::empty_version, services_fichiers::create_file_link(file));
    return c;
  };
  const std::string& act = a[i];
  if (act == "kit-init") {
    current_vantor_version::init_current_vantor_version();
    kc::init_kit_catalog_management();
  } else if (act == "kit-read") {
    need(1);
    const kc::catalog c = read(arg());
    std::cout << "kind " << kc::image(kc::get_catalog_type(c)) << '\n';
    for (std::int32_t n = 1; n <= kc::get_catalog_size(c); ++n)
      std::cout << vt_strings::to_string(kc::ce_to_vstring(*kc::get_catalog_element_by_pos(c, n))) << '\n';
    std::cout << std::flush;
  } else if (act == "kit-save") {
    need(3);
    const kc::catalog c = read(arg());
    const std::string out = arg();
    kc::save_catalog(c, vnm::string_to_version_descriptor(arg()), services_fichiers::create_file_link(out));
  } else if (act == "kit-list") {
    need(2);
    const kc::catalog c = read(arg());
    const auto l = kc::get_kit_list_from_catalog(c, flag(arg()));
    for (const auto* n = l.premier.get(); n; n = n->suivant.get()) std::cout << vt_strings::to_string(n->obj) << '\n';
    std::cout << std::flush;
  } else if (act == "kit-import") {
    need(1);
    const kc::catalog c = read(arg());
    for (const kc::catalog_element& e : c.content)
      std::cout << vt_strings::to_string(kc::get_importation_name(e)) << '\n';
    std::cout << std::flush;
  } else if (act == "kit-arch") {
    need(2);
    const std::string m = arg();
    auto arch = donnees_environnement::vt_available_architectures::NO_ARCHITECTURE_RELATED;
    kc::select_architecture(m, flag(arg()), arch);
    std::cout << "arch " << donnees_environnement::image(arch) << std::endl;
  } else if (act == "kit-elem") {
    need(6);
    const std::string cls = arg(), arch = arg(), form = arg(), kit = arg(), version = arg(), behav = arg();
    kc::kit_elem_class c = kc::kit_elem_class::NONE;
    for (int k = 0; k <= 7; ++k)
      if (kc::image(static_cast<kc::kit_elem_class>(k)) == cls) c = static_cast<kc::kit_elem_class>(k);
    kc::override_behaviour b = kc::override_behaviour::B_NONE;
    for (int k = 0; k <= 4; ++k)
      if (kc::image(static_cast<kc::override_behaviour>(k)) == behav) b = static_cast<kc::override_behaviour>(k);
    kc::catalog_element e;
    kc::get_catalog_element(e, c, vt_strings::to_vstring(arch), vt_strings::to_vstring(form),
                            vt_strings::to_vstring(kit), vnm::string_to_version_descriptor(version), b, "T", true);
    std::cout << "elem " << vt_strings::to_string(kc::ce_to_vstring(e)) << std::endl;
  } else if (act == "kit-type") {
    bool cancel = false;
    const kc::kit_types k = kc::get_a_kit_type(cancel);
    std::cout << "type " << kc::image(k) << ' ' << (cancel ? "TRUE" : "FALSE") << std::endl;
  } else {
    return false;
  }
  return true;
}

struct platform_options {
  bool stand_alone = false;
  bool fifo = false;
  bool std_out = false;
  std::string in, out;
};

void run_action(const std::vector<std::string>& a, std::size_t& i) {
  const auto need = [&](std::size_t n) {
    if (i + n >= a.size()) usage();
  };
  const std::string& act = a[i];
  if (run_display_action(a, i)) return;
  if (run_formalism_action(a, i)) return;
  if (run_kit_action(a, i)) return;
  if (act == "send") {
    need(1);
    ie::send_vexa_message(ie::side::CLIENT, a[++i]);
  } else if (act == "read" || act == "poll") {
    vt_strings::vstring m;
    ie::get_vexa_message(ie::side::CLIENT, m, act == "read");
    std::cout << "read " << m.l << ':' << vt_strings::to_string(m) << std::endl;
  } else if (act == "sequence") {
    gvi::programme p;
    ie::get_vexa_sequence(ie::side::CLIENT, p);
    for (const auto* n = p.premier.get(); n; n = n->suivant.get())
      std::cout << "seq " << gvi::vexa_instruction_to_string_str(n->obj) << '\n';
    gvi::destroy_vexa_program(p);
    std::cout << "date [" << contexte_global::get_model_date() << ']' << std::endl;
  } else if (act == "basic-info") {
    need(2);
    const std::string root = a[++i];
    const std::string arch = a[++i];
    auto lines = donnees_environnement::make_vt_basic_info_content(root, arch);
    for (const auto* n = lines.premier.get(); n; n = n->suivant.get()) std::cout << vt_strings::to_string(n->obj) << '\n';
    std::cout << std::flush;
  } else if (act == "build-version") {
    need(2);
    const int e = std::stoi(a[++i]);
    const int n = std::stoi(a[++i]);
    std::cout << donnees_environnement::build_version(e, n) << std::endl;
  } else if (act == "copyright") {
    need(3);
    const std::string name = a[++i];
    const std::string version = a[++i];
    const std::string copy = a[++i];
    std::cout << donnees_environnement::make_copyright_message("Ada", 3, 0, 3, 0, 3, 0, name, version, copy)
              << std::endl;
  } else if (act == "default-password") {
    std::cout << vt_strings::to_string(donnees_environnement::default_admin_password()) << std::endl;
  } else {
    usage();
  }
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  std::size_t i = 0;
  platform_options opt;
  if (i < a.size() && a[i] == "-s") {
    opt.stand_alone = true;
    ++i;
  } else if (i < a.size() && a[i].starts_with("-")) {
    for (; i < a.size() && a[i] != "-end_env_p"; ++i) {
      if (a[i] == "-std_out") {
        opt.std_out = true;
      } else if (a[i] == "-fifo_in_out") {
        if (i + 2 >= a.size()) usage();
        opt.fifo = true;
        opt.in = a[i + 1];
        opt.out = a[i + 2];
        i += 2;
      } else if (a[i] == "-u_name" || a[i] == "-language" || a[i] == "-obj_file") {
        ++i;
      }
    }
    if (i == a.size()) usage();
    ++i;
  }
  if (i >= a.size()) usage();
  const classe_executable cls = class_of(a[i++]);

  try {
    utilitaires_traces::init_trace("env_probe");
    for (std::int32_t c = 0; c < utilitaires_traces::nb_categories; ++c)
      utilitaires_traces::enable_trace(static_cast<utilitaires_traces::categorie_de_traces>(c));
    gest_es_standard::init_gest_es_standard();
    contexte_global::init_global_context();
    if (opt.stand_alone) contexte_global::set_execution_mode(true, true);
    if (opt.fifo || opt.std_out) {
      contexte_global::set_frmwrk_comm(false);
      contexte_global::set_execution_mode(false, cls == classe_executable::TOOL);
    }
    services_fichiers::init_services_fichiers(true);
    current_display::init_current_display();
    low_level_model_management::init_model_management();
    const std::string catalogue = std::string(framework_err_msg::framwrk_msg_file_name) + ".ENGLISH";
    if (interface_os::existe(services_fichiers::create_file_link(catalogue)))
      framework_err_msg::internal_msg_erreur::init_gest_message_generique(catalogue);
    ie::internal::start_operational(cls);
    if (opt.std_out)
      ie::set_client_output_c(ie::create_canal_descriptor(0, ie::comm_behaviour_type::COMM_STD_OUT,
                                                          services_fichiers::create_file_link("")));
    if (opt.fifo) {
      const ie::canal_descriptor in = pipe_channel(opt.in);
      const ie::canal_descriptor out = pipe_channel(opt.out);
      if (cls == classe_executable::TOOL) {
        ie::set_client_output_c(out);
        ie::set_client_input_c(in);
      } else {
        ie::set_client_input_c(in);
        ie::set_client_output_c(out);
      }
    }
  } catch (const vantor_failure& f) {
    std::cout << "start raised " << f.name() << std::endl;
    return 1;
  }

  for (; i < a.size(); ++i) {
    try {
      run_action(a, i);
    } catch (const vantor_failure& f) {
      std::cout << "raised " << f.name() << std::endl;
    }
  }
  return 0;
}
