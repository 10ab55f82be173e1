// Session variables and service tags: records, tables, session files.

#include <string>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/question_trees/qtree_services.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "TOOL_API/images.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace qtree_services {

namespace {

using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
namespace reader = utilitaires_pour_fichiers_texte;

void trace(const std::string& text) { affiche_trace(categorie_de_traces::u_gest_arbre_question, text); }
bool tracing() { return utilitaires_traces::is_trace_set(categorie_de_traces::u_gest_arbre_question); }
void internal(const std::string& text) { affiche_trace(categorie_de_traces::internal_error, text); }

std::string text(const vstring& v) { return vt_strings::to_string(v); }

// A backslash, tab or line feed of a field as two characters.
std::string escaped(const vstring& v) {
  // Keeps tabs and line feeds free for the file format, where they separate fields and records. A
  // name made of a, tab, b becomes the four characters a, backslash, t, b.
  std::string r;
  for (std::int32_t i = 0; i < v.l; ++i) {
    const char c = v.s[i];
    // The backslash must be doubled too; otherwise a backslash followed by t in the original text
    // would come back as a tab.
    if (c == '\\') r += "\\\\";
    else if (c == '\t') r += "\\t";
    else if (c == '\n') r += "\\n";
    else r += c;
  }
  return r;
}

// The inverse of escaped; a backslash before any other character stays.
vstring unescaped(const vstring& v) {
  // One pass from left to right, taking pairs whole. The stored C:\\temp gives C:\temp: the two
  // backslashes are consumed together, so the t after them is an ordinary letter.
  std::string r;
  for (std::int32_t i = 0; i < v.l; ++i) {
    const char c = v.s[i];
    // The bound check keeps the look-ahead inside the text; a backslash in last place is copied as
    // it is.
    if (c == '\\' && i + 1 < v.l) {
      const char n = v.s[i + 1];
      if (n == '\\' || n == 't' || n == 'n') {
        r += n == '\\' ? '\\' : n == 't' ? '\t' : '\n';
        ++i;
        continue;
      }
    }
    r += c;
  }
  // The result is never longer than v, since a step reads at least one character for each one it
  // adds.
  return vt_strings::to_vstring(r);
}

// Lets the literals of a session file vary in case and outer blanks: " true " becomes "TRUE". Only
// a to z are raised, so the result does not depend on the locale.
std::string trimmed_upper(const vstring& v) {
  std::string s = text(v);
  const std::size_t b = s.find_first_not_of(" \t");
  // A word that is empty or all blanks gives the empty text, which matches no literal and so ends
  // in range_failure in both callers.
  if (b == std::string::npos) return {};
  // The length counts both ends: for two blanks, "on" and one blank, b is 2, the last kept index
  // is 3, and 3 - 2 + 1 keeps two characters.
  s = s.substr(b, s.find_last_not_of(" \t") - b + 1);
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

// Compares with the words of image, the same ones save_session_variables writes, so both sides
// share one spelling. A kind added to var_type must also join this list, or its lines are refused
// on loading.
var_type var_type_literal(const vstring& word) {
  const std::string w = trimmed_upper(word);
  for (var_type t : {var_type::NONE, var_type::VARIABLE, var_type::SERVICE_TAG})
    if (image(t) == w) return t;
  throw range_failure("VAR_TYPE'VALUE : " + text(word));
}

bool boolean_literal(const vstring& word) {
  const std::string w = trimmed_upper(word);
  if (w == "TRUE") return true;
  if (w == "FALSE") return false;
  throw range_failure("BOOLEAN'VALUE : " + text(word));
}

// The session directory's model directory.
std::string session_model_directory() {
  // Session name, formalism and user home are read from the global context at each call, so the
  // directory follows the current session and nothing is cached here.
  const services_fichiers::file_link exec_dir = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::model_data_exec_dir, contexte_global::get_session_name(),
      formalism_management::get_formalism_id_str(contexte_global::get_session_formalism()),
      contexte_global::get_connected_user_name_home(), "", "", 0, false);
  return services_fichiers::get_path(exec_dir) + "/" + std::string(services_fichiers::model_directory);
}

services_fichiers::file_link session_file(const vstring& base_file_name) {
  return services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::localized_file,
                                      text(base_file_name), session_model_directory(), "", "", "", 0, false);
}

// Whether the saved context belongs to the model the session has now: the
// first line of the model-date file equals the session's model date, or
// there is no such file.
bool saved_context_is_valid() {
  const services_fichiers::file_link date_file = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::model_data, ".model.date", "", "", "", "", 0, false);
  if (!interface_os::existe(date_file)) return true;
  const reader::slot_guard f(date_file, false);
  const std::string recorded = reader::recuperer_ligne_str(f.id(), 1, true);
  // Plain equality, with no idea of older or newer: any difference makes the saved context
  // invalid, and load_session_variables then leaves its table alone.
  return recorded == contexte_global::get_model_date();
}

// Finds the record by name only. A VARIABLE stored under that name passes here and is refused by
// check_var_tag in the getter that receives the reference. op names that getter in both the trace
// and the exception.
session_variable& tag_named(const lst_sv& lsv, const vstring& name, const char* op) {
  if (!internal_lst_sv::existe_estampille(lsv, name)) {
    internal(std::string(op) + ": no service tag for " + text(name));
    throw table_of_session_variables_error(op);
  }
  return *internal_lst_sv::ptr_contenu_estampille(lsv, name);
}

// The number is only printed, not used to find the record. A NONE record gives its heading line
// and no more.
void display_record(const session_variable& v, std::int32_t number) {
  trace(images::integer(number) + "  " + text(v.var_name) + " (" + image(v.tp) + ")");
  if (v.tp == var_type::VARIABLE) {
    trace("         Value      : \"" + text(v.var_value) + "\"");
    trace("         Persistent   : " + images::boolean(v.persistent));
  } else if (v.tp == var_type::SERVICE_TAG) {
    trace("         Launched_ok : " + images::boolean(v.tag_launched_ok));
    trace("         Launched_pb : " + images::boolean(v.tag_launched_pb));
    trace("         Not_launched : " + images::boolean(v.tag_not_launched));
  }
}

} // namespace

const vstring separator = vt_strings::to_vstring('\t');

std::string image(var_type t) {
  switch (t) {
  case var_type::NONE: return "NONE";
  case var_type::VARIABLE: return "VARIABLE";
  case var_type::SERVICE_TAG: return "SERVICE_TAG";
  }
  return {};
}

// Fields of the other kind are ignored: two variables with the same name, value and persistence
// are equal even if their tag flags differ.
bool session_variable::operator==(const session_variable& o) const {
  if (tp != o.tp || var_name != o.var_name) return false;
  switch (tp) {
  case var_type::VARIABLE: return var_value == o.var_value && persistent == o.persistent;
  case var_type::SERVICE_TAG:
    return tag_launched_ok == o.tag_launched_ok && tag_launched_pb == o.tag_launched_pb &&
           tag_not_launched == o.tag_not_launched;
  case var_type::NONE: return true;
  }
  return true;
}

// The key function of the table. Since the order rests on var_name, the name of a record already
// in a table must not be changed in place; the reset functions change only values and flags.
vstring get_svar_stag_name(const session_variable& v) { return v.var_name; }
bool svar_name_less_than(const vstring& a, const vstring& b) { return a < b; }

session_variable create_session_variable(const vstring& name, const vstring& value, bool is_permanent) {
  session_variable v;
  v.tp = var_type::VARIABLE;
  v.var_name = name;
  v.var_value = value;
  v.persistent = is_permanent;
  return v;
}

// The three flags are stored as given, with no check of one against another.
session_variable create_session_service_tag(const vstring& service_name, bool tag_launch_ok, bool tag_launch_pb,
                                            bool tag_not_launch) {
  trace("--> CREATE_SESSION_SERVICE_TAG (" + text(service_name) + ")");
  session_variable v;
  v.tp = var_type::SERVICE_TAG;
  v.var_name = service_name;
  v.tag_launched_ok = tag_launch_ok;
  v.tag_launched_pb = tag_launch_pb;
  v.tag_not_launched = tag_not_launch;
  trace("<-- CREATE_SESSION_SERVICE_TAG");
  return v;
}

// Common guard of the record getters and setters. It comes before the access, so a refused call
// has changed nothing.
void check_var_tag(const session_variable& sv, var_type what_is_expected) {
  if (sv.tp == what_is_expected) return;
  internal("CHECK_VAR_TAG : expected node type is " + image(what_is_expected) + " but the one transmitted is " +
           image(sv.tp));
  throw table_of_session_variables_error("CHECK_VAR_TAG");
}

vstring get_svar_value(const session_variable& v) {
  check_var_tag(v, var_type::VARIABLE);
  return v.var_value;
}
bool is_svar_persistent(const session_variable& v) {
  check_var_tag(v, var_type::VARIABLE);
  return v.persistent;
}
void change_session_variable_value(session_variable& v, const vstring& new_value) {
  check_var_tag(v, var_type::VARIABLE);
  v.var_value = new_value;
}
bool get_service_tag_lok(const session_variable& service_dsc) {
  check_var_tag(service_dsc, var_type::SERVICE_TAG);
  return service_dsc.tag_launched_ok;
}
bool get_service_tag_lpb(const session_variable& service_dsc) {
  check_var_tag(service_dsc, var_type::SERVICE_TAG);
  return service_dsc.tag_launched_pb;
}
bool get_service_tag_nl(const session_variable& service_dsc) {
  check_var_tag(service_dsc, var_type::SERVICE_TAG);
  return service_dsc.tag_not_launched;
}
void change_service_tag_lok(session_variable& service_dsc, bool new_value) {
  check_var_tag(service_dsc, var_type::SERVICE_TAG);
  service_dsc.tag_launched_ok = new_value;
}
void change_service_tag_lpb(session_variable& service_dsc, bool new_value) {
  check_var_tag(service_dsc, var_type::SERVICE_TAG);
  service_dsc.tag_launched_pb = new_value;
}
void change_service_tag_nl(session_variable& service_dsc, bool new_value) {
  check_var_tag(service_dsc, var_type::SERVICE_TAG);
  service_dsc.tag_not_launched = new_value;
}

void reset_session_var_value(lst_sv& lsv, const vstring& sv_name, const vstring& new_value) {
  // The kind is checked inside change_session_variable_value, so a service tag of that name is
  // refused with its fields intact.
  change_session_variable_value(*internal_lst_sv::ptr_contenu_estampille(lsv, sv_name), new_value);
}

void reset_service_tag_value(lst_sv& lsv, const vstring& serv_name, bool lok_val, bool lpb_val, bool notl_val) {
  session_variable& t = *internal_lst_sv::ptr_contenu_estampille(lsv, serv_name);
  // One check ahead of the three writes: a wrong kind cannot leave the flags half updated.
  check_var_tag(t, var_type::SERVICE_TAG);
  t.tag_launched_ok = lok_val;
  t.tag_launched_pb = lpb_val;
  t.tag_not_launched = notl_val;
}

vstring get_session_var_value(const lst_sv& lsv, const vstring& sv_name) {
  // Looking first turns an absent name into an ordinary answer; preconditions rely on this to read
  // unset variables.
  if (!internal_lst_sv::existe_estampille(lsv, sv_name)) return {};
  return get_svar_value(*internal_lst_sv::ptr_contenu_estampille(lsv, sv_name));
}

bool does_session_var_exist(const lst_sv& lsv, const vstring& sv_name) {
  if (!internal_lst_sv::existe_estampille(lsv, sv_name)) return false;
  // A name held by a service tag raises here; it is not reported as absent.
  check_var_tag(*internal_lst_sv::ptr_contenu_estampille(lsv, sv_name), var_type::VARIABLE);
  return true;
}

bool get_service_tag_lok(const lst_sv& lsv, const vstring& service_name) {
  // The table overload finds the record, then the record overload checks its kind and reads the
  // flag; the next two work the same way.
  return get_service_tag_lok(tag_named(lsv, service_name, "GET_SERVICE_TAG_LOK"));
}
bool get_service_tag_lpb(const lst_sv& lsv, const vstring& service_name) {
  return get_service_tag_lpb(tag_named(lsv, service_name, "GET_SERVICE_TAG_LPB"));
}
bool get_service_tag_nl(const lst_sv& lsv, const vstring& service_name) {
  return get_service_tag_nl(tag_named(lsv, service_name, "GET_SERVICE_TAG_NL"));
}

// The whole content is built in memory before the file is touched, so a failure on a late record
// costs nothing already saved.
void save_session_variables(const lst_sv& tab_var, const vstring& base_file_name) {
  const std::string path = services_fichiers::get_path(session_file(base_file_name));
  const std::string sep = text(separator);
  std::string content;
  for (auto* n = tab_var.l.premier.get(); n; n = n->suivant.get()) {
    const session_variable& v = n->obj;
    // The kind comes first because it tells the loader how to read the rest. A variable lang set
    // to fr gives VARIABLE, tab, lang, tab, fr.
    std::string line = image(v.tp) + sep + escaped(v.var_name) + sep;
    switch (v.tp) {
    case var_type::VARIABLE:
      // continue acts on the for loop, not on the switch: the line already begun is dropped and
      // the next record is taken.
      if (!v.persistent) continue;
      line += escaped(v.var_value);
      break;
    case var_type::SERVICE_TAG:
      line += images::boolean(v.tag_launched_ok) + sep + images::boolean(v.tag_launched_pb) + sep +
              images::boolean(v.tag_not_launched);
      break;
    case var_type::NONE: break;
    }
    // Measured after escaping and without the line feed, because the loader reads a line into a
    // vstring. With the limit at 350, VARIABLE and two tabs take 10, leaving 340 characters for
    // the escaped name and value; exactly 350 still passes.
    if (line.size() > static_cast<std::size_t>(vt_strings::vstring_size))
      throw vt_strings::vstring_too_long("SAVE_SESSION_VARIABLES : line for " + text(v.var_name));
    content += line + '\n';
  }
  question_trees_files::rewrite_whole_file(path, content);
}

void load_session_variables(lst_sv& tab_var, const vstring& base_file_name) {
  trace("--> LOAD_SESSION_VARIABLES (TAB_VAR, " + text(base_file_name) + ")");
  const services_fichiers::file_link file = session_file(base_file_name);
  // When either test fails there is no error: the table keeps its content and only the entry and
  // exit traces appear.
  if (saved_context_is_valid() && interface_os::existe(file)) {
    const reader::slot_guard f(file, false);
    // Set before the first cherche_nieme_mot, since fields are cut at tabs; names and values may
    // therefore contain spaces.
    reader::indique_separateur(f.id(), '\t');
    // Records are gathered aside, so an exception on a bad line leaves tab_var with its earlier
    // content.
    lst_sv loaded;
    while (!reader::fin_de_fichier(f.id())) {
      const vstring line = reader::recuperer_ligne(f.id(), 1, false);
      trace("Lu: \"" + text(line) + "\"");
      // Skipped before the kind is read, because an empty word is no literal and would raise
      // range_failure.
      if (line.l == 0) continue;
      const var_type kind = var_type_literal(reader::cherche_nieme_mot(f.id(), line, 1));
      // Unescaping must follow the cut into fields; done on the whole line, a restored tab would
      // count as a separator.
      const vstring name = unescaped(reader::cherche_nieme_mot(f.id(), line, 2));
      if (kind == var_type::VARIABLE) {
        // Persistent is always true here, because only persistent variables are written; the flag
        // therefore needs no field of its own.
        loaded = internal_lst_sv::ajouter_ordonne(
            create_session_variable(name, unescaped(reader::cherche_nieme_mot(f.id(), line, 3)), true), loaded);
      } else if (kind == var_type::SERVICE_TAG) {
        // The three flags are fields 3 to 5, in the order save_session_variables writes them:
        // launched ok, launched with a problem, not launched.
        const bool ok = boolean_literal(reader::cherche_nieme_mot(f.id(), line, 3));
        const bool pb = boolean_literal(reader::cherche_nieme_mot(f.id(), line, 4));
        const bool nl = boolean_literal(reader::cherche_nieme_mot(f.id(), line, 5));
        loaded = internal_lst_sv::ajouter_ordonne(create_session_service_tag(name, ok, pb, nl), loaded);
      }
    }
    // Reached only once the last line has been read. Earlier records are replaced, not merged, so
    // a file without records empties the table.
    tab_var = loaded;
  }
  trace("<-- LOAD_SESSION_VARIABLES");
}

void display_table_of_session_variables(const lst_sv& tv) {
  if (!tracing()) return;
  trace("======= Ceci est une liste de variables/dsc services =======");
  trace("El courant :");
  // An empty table has no first node, hence the test. The record shown here is the first one, and
  // it appears again as number 1 in the listing below.
  if (tv.l.premier) display_record(tv.l.premier->obj, 1);
  trace("------------");
  std::int32_t number = 0;
  for (auto* n = tv.l.premier.get(); n; n = n->suivant.get()) display_record(n->obj, ++number);
  trace(std::string(60, '='));
}

} // namespace qtree_services
