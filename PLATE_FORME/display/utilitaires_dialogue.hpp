// Dialogs with the user. A caller creates a dialog of one of eight kinds,
// names it, gives it a message and entries, describes its window to the
// front-end (DC, CE, one DS an entry, FF), activates it, reads the answers
// and destroys it. Inside the platform every window operation is a VEXA
// instruction on the client side; in stand-alone mode nothing is sent and
// activation prints the dialog on the console and reads the answer there.
//
// Sources: utilitaires_dialogue.cpp (objects, description, activation),
// utilitaires_dialogue_console.cpp (the console form).
//
// A misuse traces its reason under internal_error and raises pb_dialogue.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace utilitaires_dialogue {

VANTOR_FAILURE(pb_dialogue, "UTILITAIRES_DIALOGUE.PB_DIALOGUE");

enum class type_dialogue {
  MESSAGE_NON_BLOQUANT,
  MESSAGE_BLOQUANT_1_BOUTONS,
  MESSAGE_BLOQUANT_2_BOUTONS,
  UNE_SELECTION_PARMI_N,
  M_SELECTIONS_PARMI_N,
  SAISIE_TEXTE_MONO,
  SAISIE_TEXTE_MULTI,
  INTERACTIVE
};
// On the wire: 1, 2, 3.
enum class categorie_fenetre { NORMAL, WARNING, ERREUR };

std::string image(type_dialogue t);

using dialogue_global_id = std::int32_t;

struct t_dialogue {
  categorie_fenetre categorie = categorie_fenetre::NORMAL;
  dialogue_global_id identificateur = 0;
  type_dialogue t = type_dialogue::MESSAGE_NON_BLOQUANT;
  vt_strings::vstring nom;
  vt_strings::vstring mess;
  glst_chaine_variables::internal_glst_chv::liste entrees;
  std::int32_t nb_entr = 0;
  vt_strings::vstring help;
  glst_chaine_variables::internal_glst_chv::liste resultat;
  std::int32_t nb_result = 0;
  bool cancel = false;
};
// Null: the dialog is not created.
using dialogue = std::shared_ptr<t_dialogue>;

// ---- Creation and filling ----------------------------------------------------

// Name "no name", message "no message", the next dialog number; a tool
// inside the platform whose client input cannot carry answers is stopped
// first (a warning once per process, then types_predefinis::panique_a_bord).
dialogue creer_dialogue(type_dialogue typ, categorie_fenetre cat, std::string_view hlp);
dialogue nommer_dialogue(dialogue d, std::string_view nom);
dialogue affecte_message(dialogue d, std::string_view mess);
// Kinds 3 to 6 only; one entry for a one-line input; no equal entry but in
// a multi-line input.
dialogue affecter_entree(dialogue d, std::string_view entree);

// ---- Window ---------------------------------------------------------------------

// Sends the description (a tool with more than four instructions writes
// them to a temporary "VEXA_dialog" file and sends SEND_VEXA_FILE).
dialogue cree_fenetre_dialogue(dialogue d);
// HD; only for a non-blocking message or an interactive window.
dialogue fermer_dialogue(dialogue d);
// DG.
dialogue detruit_fenetre_dialogue(dialogue d);
// DG for a created dialog; returns null.
dialogue detruire_dialogue(dialogue d);

// ---- Accessors ------------------------------------------------------------------

bool is_created(const dialogue& d);
type_dialogue get_type_dialogue(const dialogue& d);
dialogue_global_id get_id_dialogue(const dialogue& d);
std::string get_nom_dialogue(const dialogue& d);
std::int32_t get_nb_entrees(const dialogue& d);
std::int32_t get_nb_choix(const dialogue& d);
// 1-based.
std::string get_nieme_choix(const dialogue& d, std::int32_t num);
bool annulation_demandee(const dialogue& d);
// Position of the first entry equal to ch, 0 when none is.
std::int32_t get_numero_item(const dialogue& d, std::string_view ch);

// The next dialog number (the counter creer_dialogue uses).
dialogue_global_id get_global_dialogue_id();
std::string dial_gid_to_string(dialogue_global_id d_g_id);
// Blanks around the digits allowed; anything else or negative: range_failure.
dialogue_global_id string_to_dial_gid(std::string_view s);

// ---- Activation and answers -------------------------------------------------------

// Shows the dialog and, for kinds 1 to 6, waits for its answer: inside the
// platform AD, then "DP()", an RD reply, for several selections and
// multi-line input "DE()", DS replies and "FE()", then "FP()"; stand-alone
// on the console. init rebuilds a text input's window first; default_
// answers a one-item selection with its item without showing it.
dialogue activer_dialogue(dialogue d, bool init, bool default_);
// MI into an interactive window; rc appends a carriage return.
void put_dialogue(const dialogue& d, std::string_view ch, categorie_fenetre tp_msg, bool rc);
// One MI message of the interactive window into ch (filled with blanks
// first); l its length, 0 when nothing was read.
void get_dialogue(const dialogue& d, std::span<char> ch, std::int32_t& l, bool bloquant);
// The button number of an RD reply.
std::int32_t get_rep_dialogue_un_ou_deux_boutons(std::string_view reply);

// ---- Console ----------------------------------------------------------------------

// 80 hyphens; "|", 78 blanks, "|".
extern const std::string bord_hb;
extern const std::string fond_courant;

// msg over the 80-character pattern: tabs and line ends as blanks; longer
// than 76 characters in 76-character pieces at columns 3 to 78; otherwise
// from column (80 - length) / 2 when centre, else from column 3.
void print_normalise(std::string_view fond_string, std::string_view msg, bool centre);

namespace internal {
// The console activation (after the answers were cleared).
void activer_console(t_dialogue& d);
[[noreturn]] void fail(std::string_view reason);
void trace(std::string_view text);
} // namespace internal

} // namespace utilitaires_dialogue
