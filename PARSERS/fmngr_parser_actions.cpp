/*
 * Builds the sorted list of formalisms while fmparse runs. The functions of internal are the
 * grammar's actions: the small ones wrap their operands in values that later ones take in, until
 * definition turns the collected values into a formalism and inserts it. Two file-wide pointers
 * lead definition to the caller's vectors; they are set only during parse_formalism_list, so
 * definition must not run outside it and two parses must not overlap. Errors leave as exceptions
 * through fmparse, and parse_formalism_list closes the input before passing them on.
 */
#include "PARSERS/fmngr_parser_actions.hpp"

#include <algorithm>
#include <cstring>

#include "PARSERS/fmngr_lexical_parser.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"

int fmparse();

namespace fmngr_parser {

namespace {

namespace tk = fmngr_parser_tokens;
namespace fm = formalism_management;
using utilitaires_traces::categorie_de_traces;
using B = fm::ref_file_position_basis;

std::vector<fm::formalism>* target = nullptr;
std::vector<std::string>* unread_target = nullptr;

void trace(std::string_view s, bool rc = true) {
  utilitaires_traces::affiche_trace(categorie_de_traces::internal_error, s, rc);
}

[[noreturn]] void semantic(const std::string& message) {
  const std::string text = "ACQUIRE_FORMALISM_LIST : " + message;
  trace(text);
  throw fm::formalism_semantic_error(text);
}

} // namespace

void parse_formalism_list(std::vector<fm::formalism>& list, std::vector<std::string>& unread) {
  target = &list;
  unread_target = &unread;
  try {
    const int r = fmparse();
    target = nullptr;
    unread_target = nullptr;
    fmngr_lexical_parser::close_input();
    // Caught just below, so the cleanup runs a second time; close_input has already set its
    // pointer to null and then does nothing.
    if (r != 0) throw tk::syntax_error("YYPARSE");
  } catch (...) {
    target = nullptr;
    unread_target = nullptr;
    fmngr_lexical_parser::close_input();
    throw;
  }
}

namespace internal {

// Has to run before the parser asks for another token, or the characters of that token would be
// missing from the text.
value read_quoted_string() {
  value v;
  v.typ = tk::type_lexeme::sval;
  for (;;) {
    const char c = fmngr_lexical_parser::input();
    // Tested before the length, so a text of exactly vstring_size characters is accepted. If the
    // quote never comes, input() gives NUL again and again at the end of the file, and the length
    // test is what ends the loop.
    if (c == '\'') return v;
    if (v.s_val.l == vt_strings::vstring_size) throw vt_strings::vstring_too_long("QUOTED_STRING");
    v.s_val.s[v.s_val.l++] = c;
  }
}

value number(const value& n) { return n; }

// A part left out is a null pointer and counts as 0: 3.1 becomes build_version(3, 1, 0).
value version(const value& a, const value* b, const value* c) {
  value v;
  v.typ = tk::type_lexeme::fmvval;
  v.fmv_val = version_number_management::build_version(a.i_val, b ? b->i_val : 0, c ? c->i_val : 0);
  return v;
}

value truth(bool b) {
  value v;
  v.typ = tk::type_lexeme::bval;
  v.b_val = b;
  return v;
}

value mode(interface_environnement::comm_behaviour_type m) {
  value v;
  v.typ = tk::type_lexeme::vbehav;
  v.v_behav = m;
  return v;
}

// position_basis keeps its default, ABSOLUTE; designated_reference replaces it once the variable
// is recognised.
value plain_reference(const value& text) {
  value v;
  v.typ = tk::type_lexeme::execval;
  v.path_basis = text.s_val;
  return v;
}

value designated_reference(const value& ident, const value& text) {
  namespace de = donnees_environnement;
  // The empty text is refused first because the next test reads its first character.
  if (text.s_val.l == 0) semantic("The executable file reference is empty");
  if (text.s_val.s[0] == '/')
    semantic("The executable file reference should be relative path : " + vt_strings::to_string(text.s_val));
  value v = plain_reference(text);
  const std::string name = vt_strings::to_string(ident.s_val);
  // The comparison respects case, as the scanner keeps that of an ident. semantic does not return,
  // so v leaves with one of these four bases.
  if (name == vt_strings::to_string(de::cst_vt_env_var_tools_root)) v.position_basis = B::ROOT_TOOL_DIR;
  else if (name == vt_strings::to_string(de::cst_vt_env_var_form_root)) v.position_basis = B::ROOT_FORMALISM_DIR;
  else if (name == vt_strings::to_string(de::cst_vt_env_var_admin_dir)) v.position_basis = B::VT_ADM_DATA_DIR;
  else if (name == vt_strings::to_string(de::cst_vt_env_var_vt_exec)) v.position_basis = B::VT_EXEC_DIR;
  else semantic("Bad environment variable : " + name);
  return v;
}

// parameters is itself a reference: its path and basis move to the separate parameter fields, so
// that they do not overwrite those of the executable.
value tool(const value& executable, const value& parameters, const value& m) {
  value v;
  v.typ = tk::type_lexeme::execval;
  v.path_basis = executable.path_basis;
  v.position_basis = executable.position_basis;
  v.parameters = parameters.path_basis;
  v.par_pos_basis = parameters.position_basis;
  v.comm_behaviour = m.v_behav;
  return v;
}

// The type stays vide, which makes definition leave out the verificator or the translator.
value no_tool() { return value{}; }

void definition(const value& name, const value& version, const value& hierarchy, const value& root,
                const value& verificator, const value& translator) {
  // A name that cannot become a path part is left out of the list; the
  // other definitions load.
  const std::string id = vt_strings::to_string(name.s_val);
  if (services_fichiers::is_bad_listed_name(id)) {
    // Line feeds and NULs are spelled out to keep the warning on one line: a, line feed, b is
    // shown as a\nb.
    std::string shown;
    for (char c : id) {
      if (c == '\n') shown += "\\n";
      else if (c == '\0') shown += "\\0";
      else shown += c;
    }
    trace("ACQUIRE_FORMALISM_LIST : Warning, '" + shown + "' cannot be a formalism name, the definition is skipped");
    // Kept as written, for the list file's next rewrite.
    const std::string text = fmngr_lexical_parser::last_definition_text();
    if (!text.empty() && unread_target) unread_target->push_back(text);
    return;
  }
  fm::formalism f;
  fm::create_formalism(f, hierarchy.b_val);
  fm::put_formalism_id(f, name.s_val);
  fm::put_formalism_version(f, version.fmv_val);
  fm::put_formalism_ref_file(f, root.path_basis, root.position_basis);
  if (verificator.typ == tk::type_lexeme::execval)
    fm::put_formalism_verificator(f, verificator.path_basis, verificator.comm_behaviour, verificator.parameters,
                                  verificator.position_basis, verificator.par_pos_basis);
  if (translator.typ == tk::type_lexeme::execval)
    fm::put_formalism_sec_std_translator(f, translator.path_basis, translator.comm_behaviour,
                                         translator.parameters, translator.position_basis,
                                         translator.par_pos_basis);
  // The binary search needs a list already sorted by name, on entry to the parse too. With a and c
  // present, b is inserted before c.
  const auto at = std::lower_bound(target->begin(), target->end(), f, [](const fm::formalism& a, const fm::formalism& b) {
    return vt_strings::to_string(a.form_name) < vt_strings::to_string(b.form_name);
  });
  // The search stops at the first name not below the new one, so a duplicate can only be there.
  // The throw leaves the earlier definition of that name in the list.
  if (at != target->end() && at->form_name == f.form_name)
    semantic(vt_strings::to_string(f.form_name) + " is defined twice.");
  target->insert(at, f);
}

void syntax_error_report() {
  const std::int32_t column = fmngr_lexical_parser::yy_begin_column();
  trace("Syntax Error (file , line" + images::integer(fmngr_lexical_parser::yy_line_number()) + ", column" +
        images::integer(column) + ")");
  std::string line;
  if (!fmngr_lexical_parser::yy_get_token_line(line)) {
    trace("cannot print the line");
    return;
  }
  if (line.size() > static_cast<std::size_t>(vt_strings::vstring_size))
    line.resize(static_cast<std::size_t>(vt_strings::vstring_size));
  trace(line);
  // Puts the "?" under the first character of the token: column 5 gives four spaces.
  trace(std::string(static_cast<std::size_t>(column > 1 ? column - 1 : 0), ' ') + "?");
}

// The exception crosses fmparse and reaches the caller of parse_formalism_list with the same text
// as the trace.
void error_production(const char* message) {
  const std::string text = std::string("ACQUIRE_FORMALISM_LIST : ") + message;
  trace(text);
  throw fm::formalism_syntaxic_error(text);
}

void parser_message(const char* message) {
  // A full stack says nothing about the current token, so no line is shown; fmparse then returns
  // nonzero, which parse_formalism_list turns into syntax_error.
  if (std::strcmp(message, "memory exhausted") == 0) {
    utilitaires_traces::affiche_trace(categorie_de_traces::u_fmngr_parser, " Stack size exceeded on state_stack");
    return;
  }
  syntax_error_report();
}

} // namespace internal

} // namespace fmngr_parser
