// The console form of a dialog in stand-alone mode: a block of framed
// 80-column lines on standard output, the answer read from standard input
// one line at a time. The instructions to the user are catalogue messages.
#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "PLATE_FORME/display/utilitaires_dialogue.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"

namespace utilitaires_dialogue {

// Both patterns are exactly 80 characters. print_normalise overwrites columns in place and counts
// on that length: a shorter pattern would lose its right edge.
const std::string bord_hb(80, '-');
const std::string fond_courant = "|" + std::string(78, ' ') + "|";

namespace {

using glst = glst_chaine_variables::internal_glst_chv;
// Longest answer accepted, in characters. read_line allocates one more, so a full buffer means the
// line did not fit: 256 characters pass, 257 are refused.
constexpr std::size_t line_buffer = 256;
constexpr std::size_t width = 80;
// 80 columns less two on each side, the frame bar and one blank, which leaves columns 3 to 78 for
// text.
constexpr std::size_t piece = 76;

std::string msg(std::int32_t n) { return framework_err_msg::internal_msg_erreur::get_message(n); }

// Left-aligned text between the side bars. An empty text gives a blank framed line, used as a
// spacer.
void framed(std::string_view text) { print_normalise(fond_courant, text, false); }

// The next whole line of the answer. A line past the buffer is refused and
// asked again: cut, its rest would be taken for the answer to the next
// question.
std::string read_line() {
  for (;;) {
    std::array<char, line_buffer + 1> buf{};
    std::size_t n = gest_es_standard::get_line(buf);
    if (n <= line_buffer) return std::string(buf.data(), n);
    // The rest of the line, its end included, is dropped.
    while (n == buf.size()) n = gest_es_standard::get_line(buf);
    internal::trace("reponse trop longue, redemandee");
    gest_es_standard::affiche("The answer is longer than " + std::to_string(line_buffer) +
                              " characters: type it again");
  }
}

// The line as a natural number, blanks around the digits allowed; none
// when it is not one (a negative number included). Too many digits count
// as the largest number.
std::optional<std::int64_t> natural_of(const std::string& line) {
  std::size_t b = 0, e = line.size();
  while (b < e && line[b] == ' ') ++b;
  while (e > b && line[e - 1] == ' ') --e;
  // An empty or blank line is not a number, so the selection loops ask again instead of reading it
  // as 0, which would cancel.
  if (b == e) return std::nullopt;
  std::int64_t v = 0;
  for (std::size_t i = b; i < e; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return std::nullopt;
    // Once v reaches 1000000000000, further digits are still checked but no longer added. The
    // result stays below 10000000000000, so it cannot overflow, and it is still larger than any
    // 32-bit entry count, so the range tests reject it.
    if (v < 1000000000000) v = v * 10 + (line[i] - '0');
  }
  return v;
}

// n is the 1-based position in the entries. The cast to 32 bits loses nothing because callers pass
// 1 or a number already compared with nb_entr.
std::string entry_at(const t_dialogue& d, std::int64_t n) {
  return vt_strings::to_string(glst::contenu(glst::nieme_element(d.entrees, static_cast<std::int32_t>(n))));
}

// Appends at the tail, so the answers keep the order they were typed in. The list and nb_result
// change together here; adding to the list elsewhere would leave the count behind.
void add_answer(t_dialogue& d, std::string_view text) {
  d.resultat = glst::ajouter_queue(vt_strings::to_vstring(text), d.resultat);
  ++d.nb_result;
}

// " <n> -> <item>" framed, the items numbered from first.
void print_items(const t_dialogue& d, std::int32_t first) {
  std::int32_t n = first;
  for (glst::liste e = glst::premier_element(d.entrees); !glst::el_courant_est_vide(e); e = glst::suivant(e), ++n)
    framed(images::integer(n) + " -> " + vt_strings::to_string(glst::contenu(e)));
}

// Loops until the line is 0 or the number of an entry. With 3 entries, "2" stores the second
// entry, "0" cancels with no answer, "4" shows message 305 with the limit 3, and "abc" or an empty
// line shows message 306.
void read_one_selection(t_dialogue& d) {
  for (;;) {
    const auto v = natural_of(read_line());
    if (!v) {
      gest_es_standard::affiche(msg(306));
    } else if (*v == 0) {
      d.cancel = true;
      return;
    } else if (*v <= d.nb_entr) {
      add_answer(d, entry_at(d, *v));
      return;
    } else {
      gest_es_standard::affiche(framework_err_msg::internal_msg_erreur::get_message(305, images::integer(d.nb_entr)));
    }
  }
}

// Takes one number a line: 0 cancels, 1 ends the choice, and the items start at 2. No check is
// made for repeats, so an item typed twice is stored twice.
void read_several_selections(t_dialogue& d) {
  for (;;) {
    const std::string line = read_line();
    internal::trace("il a frappe : \"" + line + "\"");
    const auto v = natural_of(line);
    if (!v) {
      gest_es_standard::affiche(msg(306));
      continue;
    }
    // Answers added before the 0 stay in the list beside the cancel flag, so a reader of the
    // answers has to look at the flag first.
    if (*v == 0) {
      d.cancel = true;
      return;
    }
    d.cancel = false;
    // The items were printed from 2, one above their position. With three entries the accepted
    // numbers are 2 to 4, and 4 gives entry 3.
    if (*v >= 2 && *v <= d.nb_entr + 1) add_answer(d, entry_at(d, *v - 1));
    // Tested before the 1 is honoured, so ending with nothing chosen shows message 307 and asks
    // again; the loop returns without an answer only through 0.
    if (d.nb_result == 0) {
      gest_es_standard::affiche(msg(307));
      continue;
    }
    if (*v == 1) return;
  }
}

// An empty line takes the single entry as the answer and a line of exactly "0" cancels. Anything
// else is kept as typed, blanks included, so " 0" is text.
void read_one_line(t_dialogue& d) {
  const std::string line = read_line();
  // Only the length is traced, since the typed text may be as confidential as the default.
  internal::trace("SAISIE_TEXTE_MONO: LG_MESSAGE = " + images::integer(static_cast<std::int64_t>(line.size())));
  if (line.empty()) {
    add_answer(d, entry_at(d, 1));
    // The default may be a password: its value stays out of the trace.
    internal::trace("Valeur par defaut saisie = ****");
  } else if (line == "0") {
    d.cancel = true;
  } else {
    add_answer(d, line);
  }
}

// Each line becomes one answer, empty lines included, until "." ends the input or "0" cancels.
// Both marks must be the whole line: ".." or " 0" is stored as text.
void read_lines(t_dialogue& d) {
  for (;;) {
    const std::string line = read_line();
    if (line == "0") {
      d.cancel = true;
      return;
    }
    if (line == ".") {
      // Ending without typing anything accepts the entries shown as they are, copied in order.
      // Once a line has been typed the entries are not mixed in: the typed lines replace them all.
      if (d.nb_result == 0)
        for (glst::liste e = glst::premier_element(d.entrees); !glst::el_courant_est_vide(e); e = glst::suivant(e))
          add_answer(d, vt_strings::to_string(glst::contenu(e)));
      return;
    }
    add_answer(d, line);
  }
}

} // namespace

// The pattern is copied afresh for every output line, and each replacement has the length of what
// it covers, so a line stays 80 wide. An empty message prints the bare pattern, which is how the
// horizontal rules are drawn.
void print_normalise(std::string_view fond_string, std::string_view message, bool centre) {
  internal::trace("--> PRINT_NORMALISE");
  std::string text(message);
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  const std::string pattern(fond_string);
  if (text.empty()) {
    gest_es_standard::affiche(pattern);
  } else {
    std::string_view rest = text;
    // Exactly 76 characters do not enter the loop, so at least one character is left for the last
    // line. A text of 100 gives one line of 76 and one of 24.
    while (rest.size() > piece) {
      std::string line = pattern;
      line.replace(2, piece, rest.substr(0, piece));
      gest_es_standard::affiche(line);
      rest.remove_prefix(piece);
    }
    std::string line = pattern;
    // Columns count from 1, hence the -1 when replacing. A centred text of 4 starts at column 38;
    // the longest remainder, 76, starts at column 2, so the first column of the pattern is never
    // overwritten.
    const std::size_t column = centre ? (width - rest.size()) / 2 : 3;
    line.replace(column - 1, rest.size(), rest);
    gest_es_standard::affiche(line);
  }
  internal::trace("<-- PRINT_NORMALISE");
}

// Works in two passes over the kind: the first prints the body, the second reads the answer after
// a common prompt line. A new kind needs a case in both, or it would be prompted for and never
// read.
void internal::activer_console(t_dialogue& d) {
  print_normalise(bord_hb, vt_strings::to_string(d.nom), true);
  framed(vt_strings::to_string(d.mess));
  framed("");
  switch (d.t) {
  // Nothing is to be answered, so this kind closes its frame and returns before the prompt and the
  // reading.
  case type_dialogue::MESSAGE_NON_BLOQUANT: print_normalise(bord_hb, "", false); return;
  case type_dialogue::MESSAGE_BLOQUANT_1_BOUTONS: framed(msg(294)); break;
  case type_dialogue::MESSAGE_BLOQUANT_2_BOUTONS:
    framed(msg(295));
    framed(msg(294));
    break;
  case type_dialogue::UNE_SELECTION_PARMI_N:
    framed(msg(295));
    print_items(d, 1);
    break;
  case type_dialogue::M_SELECTIONS_PARMI_N:
    framed(msg(296));
    framed(msg(297));
    framed("");
    // Numbered from 2 because 1 ends the choice; read_several_selections subtracts the same
    // offset, and the two must change together.
    print_items(d, 2);
    print_normalise(bord_hb, "", false);
    framed(msg(298));
    break;
  case type_dialogue::SAISIE_TEXTE_MONO:
    // The one entry is the default shown in message 299 and taken on an empty answer; entry_at(d,
    // 1) needs it to exist.
    if (d.nb_entr != 1) fail("ACTIVER_DIALOGUE : Panic #1");
    framed(msg(295));
    print_normalise(bord_hb, "", false);
    framed(framework_err_msg::internal_msg_erreur::get_message(299, entry_at(d, 1)));
    break;
  case type_dialogue::SAISIE_TEXTE_MULTI:
    framed(msg(300));
    print_normalise(bord_hb, msg(301), false);
    print_items(d, 1);
    print_normalise(bord_hb, "", false);
    break;
  case type_dialogue::INTERACTIVE:
    trace("");
    trace("ATTENTION, les fenetres interactives n'existent pas en mode standalone");
    trace("");
    // fail does not return, so this kind never reaches the prompt below.
    fail("ACTIVER_DIALOGUE : Interactive windows are not implemented in standalone mode yet.");
  }
  framed("");
  framed(msg(d.t == type_dialogue::SAISIE_TEXTE_MONO    ? 302
             : d.t == type_dialogue::SAISIE_TEXTE_MULTI ? 303
                                                        : 304));
  switch (d.t) {
  // Any line will do, its content is ignored; the read only holds the program until the user
  // confirms.
  case type_dialogue::MESSAGE_BLOQUANT_1_BOUTONS: read_line(); break;
  case type_dialogue::MESSAGE_BLOQUANT_2_BOUTONS: {
    std::string line;
    while (line.empty()) line = read_line();
    // The loop above guarantees a first character. Only that one is looked at: "0" and "0x"
    // cancel, while " 0" does not.
    d.cancel = line[0] == '0';
    break;
  }
  case type_dialogue::UNE_SELECTION_PARMI_N: read_one_selection(d); break;
  case type_dialogue::M_SELECTIONS_PARMI_N: read_several_selections(d); break;
  case type_dialogue::SAISIE_TEXTE_MONO: read_one_line(d); break;
  case type_dialogue::SAISIE_TEXTE_MULTI: read_lines(d); break;
  default: break;
  }
}

} // namespace utilitaires_dialogue
