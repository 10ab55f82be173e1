#include "PLATE_FORME/display/utilitaires_dialogue.hpp"

#include <array>
#include <cctype>
#include <string>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/vexa_trace_mask.hpp"
#include "PLATE_FORME/model_store/process_tmp_files.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/vexa/decodage_vexa_dialogue.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace utilitaires_dialogue {

namespace {

using glst = glst_chaine_variables::internal_glst_chv;
using gvi = glst_vexa_instructions::internal_glst_vexa_instruction;
using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
namespace ie = interface_environnement;
namespace vc = vexa_constructor;

// A reply read during activation; an interactive-window message. Both take
// what every platform reader takes: one message of the length rule.
constexpr std::size_t activation_buffer = static_cast<std::size_t>(interface_environnement::max_message_length);
constexpr std::size_t interactive_buffer = static_cast<std::size_t>(interface_environnement::max_message_length);

dialogue_global_id cpt_ident_dialogue = 1;
bool availability_message_already_sent = false;

std::int32_t category_code(categorie_fenetre c) { return static_cast<std::int32_t>(c) + 1; }

bool inside_platform() { return !contexte_global::est_autonome(); }

// A tool inside the platform needs a client input that can carry answers.
void check_dialog_availability(const std::string& tool) {
  if (!contexte_global::am_i_a_tool() || !contexte_global::est_dans_env_gl()) return;
  const ie::comm_behaviour_type in = ie::internal::st().remind_client_input_c.type_comm;
  if (in == ie::comm_behaviour_type::COMM_NAMMED_PIPE || in == ie::comm_behaviour_type::SOCKET) return;
  const std::string fixed = "The UTILITAIRES_DIALOGUE unit cannot be operated if the tool uses ";
  if (!availability_message_already_sent) {
    const ie::comm_behaviour_type out = ie::internal::st().remind_client_output_c.type_comm;
    const std::string text = tool + ": " + fixed + ie::image(out) + " communication mode.";
    ie::send_vexa_message(ie::side::CLIENT,
                          glst_vexa_instructions::vexa_instruction_to_string_str(vc::make_send_warning(text)));
  }
  affiche_trace(categorie_de_traces::internal_error, fixed + ie::image(in) + " communication mode.");
  availability_message_already_sent = true;
  throw types_predefinis::panique_a_bord(tool);
}

t_dialogue& created(const dialogue& d, std::string_view reason) {
  if (!d) internal::fail(reason);
  return *d;
}

bool is_list_kind(type_dialogue t) { return t >= type_dialogue::UNE_SELECTION_PARMI_N && t <= type_dialogue::SAISIE_TEXTE_MULTI; }

void send_one(const glst_vexa_instructions::vexa_instruction& i) {
  gvi::liste seq = gvi::ajouter_queue(i, gvi::liste{});
  ie::send_vexa_sequence(ie::side::CLIENT, gvi::premier_element(seq));
  glst_vexa_instructions::destroy_vexa_program(seq);
}

// Reads one message of the client side into buf; its text.
std::string read_reply(std::span<char> buf) {
  std::int32_t l = 0;
  ie::get_vexa_message(ie::side::CLIENT, buf, l, true);
  const std::string m(buf.data(), static_cast<std::size_t>(l));
  internal::trace("recut : " + vexa_trace_mask::masked_answer(m));
  return m;
}

void add_answer(t_dialogue& d, std::string_view text) {
  d.resultat = glst::ajouter_queue(vt_strings::to_vstring(text), d.resultat);
  ++d.nb_result;
}

// The exchange after AD: "DP()", RD, [the set], "FP()". panics holds the
// failure numbers: no begin marker, wrong dialog (0: not checked), button
// not 1 (0: the button only sets cancel), no "DE()" (0: no set), no end
// marker.
struct exchange {
  int no_begin, wrong_dialog, bad_button, no_set, no_end;
};

void read_answer(t_dialogue& d, const exchange& x) {
  std::array<char, activation_buffer> buf{};
  const auto panic = [](int n) { internal::fail("ACTIVER_DIALOGUE : Panic #" + std::to_string(n)); };
  internal::trace("Avant la lecture de debut du message");
  if (read_reply(buf) != "DP()") panic(x.no_begin);
  const std::string rd = read_reply(buf);
  std::array<char, activation_buffer> text{};
  const auto r = decodage_vexa_dialogue::decode_rd(rd, text);
  internal::trace("Avant le test du resultat");
  if (x.wrong_dialog != 0 && r.num_win != d.identificateur) panic(x.wrong_dialog);
  if (x.bad_button != 0) {
    if (r.num_rep != 1) panic(x.bad_button);
  } else {
    d.cancel = r.num_rep != 1;
  }
  if (d.t >= type_dialogue::UNE_SELECTION_PARMI_N && r.l_saisie > 0)
    add_answer(d, std::string_view(text.data(), static_cast<std::size_t>(r.l_saisie)));
  if (x.no_set != 0 && !d.cancel) {
    if (read_reply(buf) != "DE()") panic(x.no_set);
    for (std::string m = read_reply(buf); m != "FE()"; m = read_reply(buf)) {
      const auto ds = decodage_vexa_dialogue::decode_ds(m, text);
      add_answer(d, std::string_view(text.data(), static_cast<std::size_t>(ds.l_saisie)));
    }
  }
  internal::trace("Avant la lecture de la fin du message");
  if (read_reply(buf) != "FP()") panic(x.no_end);
}

} // namespace

std::string image(type_dialogue t) {
  switch (t) {
  case type_dialogue::MESSAGE_NON_BLOQUANT: return "MESSAGE_NON_BLOQUANT";
  case type_dialogue::MESSAGE_BLOQUANT_1_BOUTONS: return "MESSAGE_BLOQUANT_1_BOUTONS";
  case type_dialogue::MESSAGE_BLOQUANT_2_BOUTONS: return "MESSAGE_BLOQUANT_2_BOUTONS";
  case type_dialogue::UNE_SELECTION_PARMI_N: return "UNE_SELECTION_PARMI_N";
  case type_dialogue::M_SELECTIONS_PARMI_N: return "M_SELECTIONS_PARMI_N";
  case type_dialogue::SAISIE_TEXTE_MONO: return "SAISIE_TEXTE_MONO";
  case type_dialogue::SAISIE_TEXTE_MULTI: return "SAISIE_TEXTE_MULTI";
  case type_dialogue::INTERACTIVE: return "INTERACTIVE";
  }
  return {};
}

void internal::fail(std::string_view reason) {
  affiche_trace(categorie_de_traces::internal_error, reason);
  throw pb_dialogue(std::string(reason));
}

void internal::trace(std::string_view text) { affiche_trace(categorie_de_traces::u_utilitaires_dialogue, text); }

// ---- Creation and filling ------------------------------------------------------

dialogue creer_dialogue(type_dialogue typ, categorie_fenetre cat, std::string_view hlp) {
  check_dialog_availability("CREER_DIALOGUE");
  auto d = std::make_shared<t_dialogue>();
  d->nom = vt_strings::to_vstring("no name");
  d->mess = vt_strings::to_vstring("no message");
  d->help = vt_strings::to_vstring(hlp);
  d->t = typ;
  d->categorie = cat;
  d->identificateur = cpt_ident_dialogue++;
  return d;
}

dialogue nommer_dialogue(dialogue d, std::string_view nom) {
  t_dialogue& t = created(d, "NOMMER_DIALOGUE : Dialog not created");
  if (nom.empty()) internal::fail("NOMMER_DIALOGUE : no dialog name");
  t.nom = vt_strings::to_vstring(nom);
  return d;
}

dialogue affecte_message(dialogue d, std::string_view mess) {
  internal::trace("--> AFFECTE_MESSAGE (D, " + std::string(mess) + ")");
  t_dialogue& t = created(d, "AFFECTE_MESSAGE : Dialog not created");
  try {
    t.mess = vt_strings::to_vstring(mess);
  } catch (const vantor_failure& f) {
    const std::string& name = f.name();
    internal::trace(name.substr(name.rfind('.') + 1));
    throw;
  }
  internal::trace("<-- AFFECTE_MESSAGE");
  return d;
}

dialogue affecter_entree(dialogue d, std::string_view entree) {
  if (!d || !is_list_kind(d->t)) internal::fail("AFFECTER_ENTREE : Dialog not created or having the wrong type");
  if (d->t == type_dialogue::SAISIE_TEXTE_MONO && d->nb_entr > 0)
    internal::fail("AFFECTER_ENTREE : SAISIE_TEXTE_MONO only accept one entry");
  const vt_strings::vstring v = vt_strings::to_vstring(entree);
  if (d->t != type_dialogue::SAISIE_TEXTE_MULTI && glst::existe(d->entrees, v))
    internal::fail("AFFECTER_ENTREE : Entry already exists");
  ++d->nb_entr;
  d->entrees = glst::ajouter_queue(v, d->entrees);
  return d;
}

// ---- Window ----------------------------------------------------------------------

dialogue cree_fenetre_dialogue(dialogue d) {
  internal::trace("--> CREE_FENETRE_DIALOGUE (D)");
  check_dialog_availability("CREE_FENETRE_DIALOGUE");
  t_dialogue& t = created(d, "CREE_FENETRE_DIALOGUE : Dialog not created");
  if (inside_platform()) {
    internal::trace("On traite le cas : " + image(t.t));
    struct shape {
      std::int32_t buttons, input, multi;
      bool entries;
    };
    shape s{};
    switch (t.t) {
    case type_dialogue::MESSAGE_NON_BLOQUANT: s = {1, 2, 2, false}; break;
    case type_dialogue::MESSAGE_BLOQUANT_1_BOUTONS: s = {2, 2, 2, false}; break;
    case type_dialogue::MESSAGE_BLOQUANT_2_BOUTONS: s = {3, 2, 2, false}; break;
    case type_dialogue::UNE_SELECTION_PARMI_N: s = {3, 2, 1, true}; break;
    case type_dialogue::M_SELECTIONS_PARMI_N: s = {3, 2, 5, true}; break;
    case type_dialogue::SAISIE_TEXTE_MONO: s = {3, 1, 2, false}; break;
    case type_dialogue::SAISIE_TEXTE_MULTI: s = {3, 1, 1, true}; break;
    case type_dialogue::INTERACTIVE: s = {1, 1, 1, false}; break;
    }
    std::string default_text;
    if (t.t == type_dialogue::SAISIE_TEXTE_MONO) {
      if (t.nb_entr != 1) internal::fail("CREE_FENETRE_DIALOGUE : Panic #1");
      default_text = vt_strings::to_string(glst::contenu(glst::premier_element(t.entrees)));
    }
    const std::int32_t typ = t.t == type_dialogue::INTERACTIVE ? vc::ceinteractive : category_code(t.categorie);
    gvi::liste seq = gvi::ajouter_queue(vc::make_debut_dialogue(), gvi::liste{});
    seq = gvi::ajouter_queue(vc::make_creer_dialogue(t.identificateur, typ, s.buttons, vt_strings::to_string(t.nom),
                                                     vt_strings::to_string(t.help), vt_strings::to_string(t.mess),
                                                     s.input, s.multi, default_text),
                             seq);
    if (s.entries)
      for (glst::liste e = glst::premier_element(t.entrees); !glst::el_courant_est_vide(e); e = glst::suivant(e))
        seq = gvi::ajouter_queue(vc::make_dialogue_suite(t.identificateur, vt_strings::to_string(glst::contenu(e))),
                                 seq);
    seq = gvi::ajouter_queue(vc::make_fin_dialogue(), seq);
    if (contexte_global::am_i_a_tool() && gvi::taille_liste(seq) > 4) {
      const services_fichiers::process_tmp_file f = services_fichiers::create_process_tmp_file("VEXA_dialog");
      presentation::write_and_close(f.fic, [&] {
        for (gvi::liste i = gvi::premier_element(seq); !gvi::el_courant_est_vide(i); i = gvi::suivant(i))
          presentation::ecrire(f.fic, glst_vexa_instructions::vexa_instruction_to_string_str(gvi::contenu(i)), true);
      });
      glst_vexa_instructions::destroy_vexa_program(seq);
      seq = gvi::ajouter_queue(vc::make_send_vexa_file(services_fichiers::get_path(f.path), true), gvi::liste{});
    }
    ie::send_vexa_sequence(ie::side::CLIENT, gvi::premier_element(seq));
    glst_vexa_instructions::destroy_vexa_program(seq);
  }
  internal::trace("<-- CREE_FENETRE_DIALOGUE");
  return d;
}

dialogue fermer_dialogue(dialogue d) {
  if (!d || (d->t != type_dialogue::MESSAGE_NON_BLOQUANT && d->t != type_dialogue::INTERACTIVE))
    internal::fail("FERMER_DIALOGUE : Dialog not created or having the wrong type");
  if (inside_platform()) send_one(vc::make_cacher_dialogue(d->identificateur));
  return d;
}

dialogue detruit_fenetre_dialogue(dialogue d) {
  t_dialogue& t = created(d, "DETRUIT_FENETRE_DIALOGUE : Dialog not created");
  if (inside_platform()) send_one(vc::make_detruire_dialogue(t.identificateur));
  return d;
}

dialogue detruire_dialogue(dialogue d) {
  if (d) detruit_fenetre_dialogue(d);
  return nullptr;
}

// ---- Accessors ----------------------------------------------------------------------

bool is_created(const dialogue& d) { return d != nullptr; }

type_dialogue get_type_dialogue(const dialogue& d) { return created(d, "GET_TYPE_DIALOGUE : Dialog not created.").t; }

dialogue_global_id get_id_dialogue(const dialogue& d) {
  return created(d, "GET_ID_DIALOGUE : Dialog not created.").identificateur;
}

std::string get_nom_dialogue(const dialogue& d) {
  return vt_strings::to_string(created(d, "GET_NOM_DIALOGUE : Dialog not created.").nom);
}

std::int32_t get_nb_entrees(const dialogue& d) {
  if (!d || !is_list_kind(d->t)) internal::fail("GET_NB_ENTREES : Dialog not created or having the wrong type");
  return d->nb_entr;
}

std::int32_t get_nb_choix(const dialogue& d) { return created(d, "GET_NB_CHOIX : Dialog not created").nb_result; }

std::string get_nieme_choix(const dialogue& d, std::int32_t num) {
  if (!d || num < 1 || num > d->nb_result)
    internal::fail("GET_NIEME_CHOIX : Dialog not created or choice numer is too big");
  return vt_strings::to_string(glst::contenu(glst::nieme_element(d->resultat, num)));
}

bool annulation_demandee(const dialogue& d) { return created(d, "ANNULATION_DEMANDEE : Dialog not created").cancel; }

std::int32_t get_numero_item(const dialogue& d, std::string_view ch) {
  const t_dialogue& t = created(d, "GET_NUMERO_ITEM : Dialog not created");
  std::int32_t n = 1;
  for (glst::liste e = glst::premier_element(t.entrees); !glst::el_courant_est_vide(e); e = glst::suivant(e), ++n)
    if (vt_strings::to_string(glst::contenu(e)) == ch) return n;
  return 0;
}

dialogue_global_id get_global_dialogue_id() { return cpt_ident_dialogue++; }

std::string dial_gid_to_string(dialogue_global_id d_g_id) { return std::to_string(d_g_id); }

dialogue_global_id string_to_dial_gid(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  const std::string_view digits = s.substr(b, e - b);
  if (digits.empty() || digits.size() > 10) throw range_failure("STRING_TO_DIAL_GID");
  std::int64_t v = 0;
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) throw range_failure("STRING_TO_DIAL_GID");
    v = v * 10 + (c - '0');
  }
  if (v > 2147483647) throw range_failure("STRING_TO_DIAL_GID");
  return static_cast<dialogue_global_id>(v);
}

// ---- Activation and answers ----------------------------------------------------------

dialogue activer_dialogue(dialogue d, bool init, bool default_) {
  t_dialogue& t = created(d, "ACTIVER_DIALOGUE : Dialog not created");
  internal::trace("--> ACTIVER_DIALOGUE (" + image(t.t) + ", " + images::boolean(init) + ", " +
                  images::boolean(default_) + ")");
  check_dialog_availability("ACTIVER_DIALOGUE");
  if (!contexte_global::is_session_connected()) {
    affiche_trace(categorie_de_traces::internal_error, "ACTIVER_DIALOGUE : the session is disconnected");
    ie::send_vexa_instruction(ie::side::CLIENT,
                              vc::make_send_warning(framework_err_msg::internal_msg_erreur::get_message(60)));
    throw pb_dialogue("ACTIVER_DIALOGUE : the session is disconnected");
  }
  if (init && (t.t == type_dialogue::SAISIE_TEXTE_MONO || t.t == type_dialogue::SAISIE_TEXTE_MULTI)) {
    detruit_fenetre_dialogue(d);
    cree_fenetre_dialogue(d);
  }
  t.resultat = glst::liste{};
  t.nb_result = 0;
  t.cancel = false;
  if (default_ && (t.t == type_dialogue::UNE_SELECTION_PARMI_N || t.t == type_dialogue::M_SELECTIONS_PARMI_N) &&
      t.nb_entr == 1) {
    add_answer(t, vt_strings::to_string(glst::contenu(glst::premier_element(t.entrees))));
  } else if (!inside_platform()) {
    internal::activer_console(t);
  } else {
    send_one(vc::make_afficher_dialogue(t.identificateur));
    switch (t.t) {
    case type_dialogue::MESSAGE_BLOQUANT_1_BOUTONS: read_answer(t, {2, 0, 3, 0, 4}); break;
    case type_dialogue::MESSAGE_BLOQUANT_2_BOUTONS: read_answer(t, {5, 0, 0, 0, 6}); break;
    case type_dialogue::UNE_SELECTION_PARMI_N: read_answer(t, {7, 8, 0, 0, 9}); break;
    case type_dialogue::M_SELECTIONS_PARMI_N: read_answer(t, {10, 11, 0, 12, 13}); break;
    case type_dialogue::SAISIE_TEXTE_MONO: read_answer(t, {14, 15, 0, 0, 16}); break;
    case type_dialogue::SAISIE_TEXTE_MULTI: read_answer(t, {17, 18, 0, 19, 20}); break;
    case type_dialogue::MESSAGE_NON_BLOQUANT:
    case type_dialogue::INTERACTIVE: break;
    }
  }
  internal::trace("<-- ACTIVER_DIALOGUE");
  return d;
}

void put_dialogue(const dialogue& d, std::string_view ch, categorie_fenetre tp_msg, bool rc) {
  if (!d || d->t != type_dialogue::INTERACTIVE) internal::fail("PUT_DIALOGUE : Dialog not created or not interactive");
  if (!inside_platform()) return;
  std::string text(ch);
  if (rc) text += '\r';
  send_one(vc::make_msg_inter(d->identificateur, category_code(tp_msg), text));
}

void get_dialogue(const dialogue& d, std::span<char> ch, std::int32_t& l, bool bloquant) {
  if (!d || d->t != type_dialogue::INTERACTIVE) internal::fail("GET_DIALOGUE : Dialog not created or not interactive");
  std::fill(ch.begin(), ch.end(), ' ');
  l = 0;
  if (!inside_platform()) return;
  std::array<char, interactive_buffer> buf{};
  std::int32_t n = 0;
  ie::get_vexa_message(ie::side::CLIENT, buf, n, bloquant);
  if (n == 0) return;
  const auto r = decodage_vexa_dialogue::decode_mi(std::string_view(buf.data(), static_cast<std::size_t>(n)), ch);
  if (r.num_win != d->identificateur) internal::fail("GET_DIALOGUE : Panic #1");
  l = r.l_saisie;
}

std::int32_t get_rep_dialogue_un_ou_deux_boutons(std::string_view reply) {
  internal::trace("--> GET_REP_DIALOGUE_UN_OU_DEUX_BOUTONS (\"" + vexa_trace_mask::masked_answer(reply) + "\")");
  std::array<char, activation_buffer> text{};
  const auto r = decodage_vexa_dialogue::decode_rd(reply, text);
  internal::trace("<-- GET_REP_DIALOGUE_UN_OU_DEUX_BOUTONS avec " + images::integer(r.num_rep));
  return r.num_rep;
}

} // namespace utilitaires_dialogue
