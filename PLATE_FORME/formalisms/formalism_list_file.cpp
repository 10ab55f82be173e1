// The formalism list file "VT_formalisms" (reading and writing) and the
// one-formalism description file.
#include <cerrno>

#include <unistd.h>

#include "PARSERS/fmngr_lexical_parser.hpp"
#include "PARSERS/fmngr_parser_actions.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/formalisms/formalism_management_internal.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace formalism_management {

namespace {

using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
using B = ref_file_position_basis;
using CB = interface_environnement::comm_behaviour_type;

// Bounded strings are turned into ordinary ones here so that the writers below can join them with
// +.
std::string text(const vt_strings::vstring& v) { return vt_strings::to_string(v); }

// Must name the same file as init_formalism_management, which builds its own link from the same
// arguments to test whether the list exists.
std::string list_file_path() {
  return services_fichiers::get_path(services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::framework_global_admin,
      donnees_environnement::formalism_description_file, "", "", "", "", 0, false));
}

// 2 + 58 + 2 = 62 columns, the width padded_comment gives its lines, so the banner's right edges
// line up.
const std::string dash_line = "/*" + std::string(58, '-') + "*/";

std::string padded_comment(std::string_view s) {
  std::string line(s);
  line.resize(60, ' ');
  return line + "*/";
}

// The designation stays outside the quotes: ROOT_TOOL_DIR with bin/check gives
// $(VT_TOOLS_ROOT)'bin/check', while ABSOLUTE gives 'bin/check' alone. The text is not escaped, so
// it must not itself hold a quote.
std::string file_ref(const vt_strings::vstring& t, B basis) {
  return position_basis_designation(basis) + "'" + text(t) + "'";
}

// Serves both file formats; boolean_of accepts exactly these two words, so a change here has to be
// made there too.
std::string truth(bool b) { return b ? "TRUE" : "FALSE"; }

// Appends one definition in the syntax the list parser reads back. Clauses end with a comma and
// only the secondary_standard clause, the last one, ends with a semicolon. When a tool's flag is
// off its fields are not written at all, so leftover values in them do not survive a trip through
// the list file.
void write_one_formalism(std::string& out, const formalism& f) {
  const std::string m(5, ' ');
  out += "\n/* " + text(f.form_name) + "*/\n";
  out += "/*=================================*/\n";
  out += "formalism '" + text(f.form_name) + "' version " +
         version_number_management::version_descriptor_to_string_str(f.version) + " where\n";
  out += m + "hierarchy => " + truth(f.hierarchic) + ",\n";
  out += m + "root_reference_file => " + file_ref(f.ref_file, f.rf_position_basis) + ",\n";
  if (f.verification) {
    out += m + "verificator => (executable => " + file_ref(f.verificator, f.vr_position_basis) + ",\n";
    // 16 blanks is the length of "verificator => (", which puts this key under "executable"; the
    // 23 used further down match "secondary_standard => (" in the same way.
    out += m + std::string(16, ' ') + "parameters => " + file_ref(f.verificator_parameters, f.vr_par_pos_basis) +
           ",\n";
    out += m + std::string(16, ' ') + "behaviour => " + interface_environnement::image(f.verificator_comm_behav) +
           "),\n";
  } else {
    out += m + "verificator => FALSE,\n";
  }
  if (f.secondary_standard) {
    out += m + "secondary_standard => (executable => " + file_ref(f.ss_translator, f.sst_position_basis) + ",\n";
    out += m + std::string(23, ' ') + "parameters => " +
           file_ref(f.ss_translator_parameters, f.ss_par_pos_basis) + ",\n";
    out += m + std::string(23, ' ') + "behaviour => " +
           interface_environnement::image(f.ss_translator_comm_behav) + ");\n";
  } else {
    out += m + "secondary_standard => FALSE;\n";
  }
}

// Names of the literals of the one-formalism file: case and surrounding
// blanks do not matter; anything else is a range failure.
std::string literal_of(const std::string& line) {
  const std::size_t b = line.find_first_not_of(' ');
  const std::size_t e = line.find_last_not_of(' ');
  // For "  true " b is 2 and e is 5, so four characters are kept and the result is TRUE. An empty
  // or all-blank line has no b and yields an empty string, which matches no literal and ends as a
  // range failure in the callers. Tabs are not trimmed.
  std::string s = b == std::string::npos ? std::string() : line.substr(b, e - b + 1);
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

bool boolean_of(const std::string& line) {
  const std::string s = literal_of(line);
  if (s == "TRUE") return true;
  if (s == "FALSE") return false;
  throw range_failure("LOAD_ONE_FORM_DSC_FROM_DISK : not a boolean : " + line);
}

// Compares against image() instead of keeping a second table of names. The bases are listed by
// hand, so a new enumerator must be added here as well or its stored name will be rejected on
// loading.
B basis_of(const std::string& line) {
  const std::string s = literal_of(line);
  for (B b : {B::ABSOLUTE, B::ROOT_FORMALISM_DIR, B::ROOT_TOOL_DIR, B::VT_ADM_DATA_DIR, B::VT_EXEC_DIR})
    if (image(b) == s) return b;
  throw range_failure("LOAD_ONE_FORM_DSC_FROM_DISK : not a basis : " + line);
}

// Same method as basis_of. The line has been folded to upper case, so a mode can only match if its
// image is upper case too.
CB mode_of(const std::string& line) {
  const std::string s = literal_of(line);
  for (CB m : {CB::NONE, CB::SOCKET, CB::COMM_STD_OUT, CB::COMM_NAMMED_PIPE, CB::COMM_NMS})
    if (interface_environnement::image(m) == s) return m;
  throw range_failure("LOAD_ONE_FORM_DSC_FROM_DISK : not a communication mode : " + line);
}

} // namespace

namespace internal {

// Builds the whole file in memory, so that the caller can replace the old contents in one go.
std::string formalism_list_text(const formalism_list& list) {
  std::string out;
  out += dash_line + "\n";
  out += "/* This is the file that contains all the formalisms of the */\n";
  out += padded_comment("/* Vantor environment") + "\n";
  out += dash_line + "\n\n\n";
  for (const formalism& f : list) write_one_formalism(out, f);
  // Definitions the reader set aside are put back verbatim after the known ones; without this loop
  // the next rewrite would erase them from the disk.
  for (const std::string& d : unread_definitions) out += "\n" + d + "\n";
  out += "\n" + dash_line + "\n";
  out += padded_comment("/* This is the end") + "\n";
  out += dash_line + "\n";
  return out;
}

void write_formalism_list(const formalism_list& list) {
  const std::string path = list_file_path();
  // Both must be empty before the file is deleted: an empty list may still come with set-aside
  // definitions that exist nowhere else. The result of unlink is ignored, so a file that is
  // already absent is no error.
  if (list.empty() && unread_definitions.empty()) {
    ::unlink(path.c_str());
    return;
  }
  question_trees_files::rewrite_whole_file(path, formalism_list_text(list), services_fichiers::shared_table_mode());
}

} // namespace internal

// Does not test whether the unit is open. Failure to open the file is traced and swallowed,
// whereas errors found while parsing reach the caller.
void acquire_formalism_list(formalism_list& f_list) {
  affiche_trace(categorie_de_traces::u_fmngr_parser, "--> ACQUIRE_FORMALISM_LIST (F_LIST)");
  const std::string path = list_file_path();
  try {
    fmngr_lexical_parser::open_input(path);
  } catch (const io_exceptions::name_error&) {
    affiche_trace(categorie_de_traces::internal_error,
                  "ACQUIRE_FORMALISM_LIST : Formalism administration file not found");
    return;
  } catch (const io_exceptions::use_error&) {
    affiche_trace(categorie_de_traces::internal_error,
                  "ACQUIRE_FORMALISM_LIST : Formalism administration file not found");
    return;
  }
  // Cleared only once the file is open, so a failed opening leaves the texts kept from an earlier
  // reading in place for the next rewrite.
  internal::unread_definitions.clear();
  try {
    fmngr_parser::parse_formalism_list(f_list, internal::unread_definitions);
  } catch (const fmngr_parser_tokens::syntax_error& e) {
    // Only the parser's own syntax error is translated, keeping its message; other exceptions pass
    // through unchanged, and the closing trace appears only after a complete reading.
    throw formalism_syntaxic_error(e.what());
  }
  affiche_trace(categorie_de_traces::u_fmngr_parser, "<-- ACQUIRE_FORMALISM_LIST");
}

// Public entry: it adds the open check, then hands the process-wide list to the internal overload,
// which makes no such check itself.
void write_formalism_list() {
  if (!internal::operationnel) throw formalism_management_not_initialized();
  internal::write_formalism_list(internal::known_formalisms);
}

// The position of a line is its only label, so this order is the file format and must match the
// line numbers in load_one_form_dsc_from_disk. Tool lines are written even when their flag is
// FALSE, which keeps the count at 17. A text containing a line end would shift everything after
// it.
void store_one_form_dsc_on_disk(const formalism& f, const services_fichiers::file_link& into) {
  const std::string path = services_fichiers::get_path(into);
  affiche_trace(categorie_de_traces::u_formalism_management, "--> STORE_ONE_FORM_DSC_ON_DISK (F, " + path + ")");
  std::string out;
  const auto line = [&out](const std::string& s) { out += s + "\n"; };
  line(text(f.form_name));
  line(version_number_management::version_descriptor_to_string_str(f.version));
  line(truth(f.hierarchic));
  line(text(f.ref_file));
  line(image(f.rf_position_basis));
  line(truth(f.verification));
  line(text(f.verificator));
  line(text(f.verificator_parameters));
  line(interface_environnement::image(f.verificator_comm_behav));
  line(image(f.vr_position_basis));
  line(image(f.vr_par_pos_basis));
  line(truth(f.secondary_standard));
  line(text(f.ss_translator));
  // The translator block is ordered differently from the verificator block: here the program's
  // basis comes right after the program, while above it follows the parameters and the mode.
  line(image(f.sst_position_basis));
  line(text(f.ss_translator_parameters));
  line(interface_environnement::image(f.ss_translator_comm_behav));
  line(image(f.ss_par_pos_basis));
  question_trees_files::rewrite_whole_file(path, out, services_fichiers::shared_table_mode());
  affiche_trace(categorie_de_traces::u_formalism_management, "<-- STORE_ONE_FORM_DSC_ON_DISK");
}

void load_one_form_dsc_from_disk(formalism& f, const services_fichiers::file_link& from) {
  namespace tx = utilitaires_pour_fichiers_texte;
  const std::string path = services_fichiers::get_path(from);
  affiche_trace(categorie_de_traces::u_formalism_management, "--> LOAD_ONE_FORM_DSC_FROM_DISK (F, " + path + ")");
  const tx::slot_guard file(from, false);
  // Lines are numbered from 1. The lambda reads through file, so it must not be used beyond that
  // object's scope.
  const auto line = [&](std::int32_t n) { return tx::recuperer_ligne_str(file.id(), n, true); };
  formalism r;
  r.form_name = vt_strings::to_vstring(line(1));
  r.version = version_number_management::string_to_version_descriptor(line(2));
  r.hierarchic = boolean_of(line(3));
  r.ref_file = vt_strings::to_vstring(line(4));
  r.rf_position_basis = basis_of(line(5));
  r.verification = boolean_of(line(6));
  r.verificator = vt_strings::to_vstring(line(7));
  r.verificator_parameters = vt_strings::to_vstring(line(8));
  r.verificator_comm_behav = mode_of(line(9));
  r.vr_position_basis = basis_of(line(10));
  r.vr_par_pos_basis = basis_of(line(11));
  r.secondary_standard = boolean_of(line(12));
  r.ss_translator = vt_strings::to_vstring(line(13));
  r.sst_position_basis = basis_of(line(14));
  r.ss_translator_parameters = vt_strings::to_vstring(line(15));
  r.ss_translator_comm_behav = mode_of(line(16));
  r.ss_par_pos_basis = basis_of(line(17));
  f = r;
  affiche_trace(categorie_de_traces::u_formalism_management, "<-- LOAD_ONE_FORM_DSC_FROM_DISK");
}

} // namespace formalism_management
