/*
 * Runs the parse of description files and edits reference files as descriptors. decode_prog stacks
 * the scanner state of the enclosing file, opens the new one and runs qpparse; the grammar's
 * actions call decode_prog again for a nested file, so the stack follows the nesting. When a parse
 * fails, its entries stay on the stack, and the outermost entry points (get_qtree,
 * acquire_ref_file_structure, get_service_depth) empty it with set_context_to_init before passing
 * the exception on. A direct caller of decode_prog has to reckon with that. The stack, the
 * internal names and the subtree mark are shared by the whole process.
 */
#include "PARSERS/qtree_parser.hpp"
#include "PARSERS/regular_input.hpp"

#include <cerrno>
#include <cstdio>
#include <list>

#include <sys/stat.h>

#include "PARSERS/qtree_lexical_io.hpp"
#include "PARSERS/qtree_lexical_parser.hpp"
#include "PARSERS/qtree_parser_actions.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "TOOL_API/images.hpp"

// The grammar's parser; anything but 0 means that the file was not accepted. Its result is left in
// the activation.
int qpparse(qtree_parser::internal::activation& A);

namespace qtree_parser {

// Filled by executable_body during a parse, read by get_qtree once the tree is complete, and
// emptied by internal_names_reset.
std::vector<vstring> lst_internal_names;
// Raised by next_are_subtrees and read by service_item in descriptor mode;
// acquire_ref_file_structure lowers it before each file.
bool sub_trees_in_reference = false;

namespace {

namespace gaq = gest_arbre_question;
namespace tk = qtree_parser_tokens;
using utilitaires_traces::categorie_de_traces;

void trace(const std::string& s) { utilitaires_traces::affiche_trace(categorie_de_traces::u_qtree_parser, s); }
void trace0(const std::string& s, bool rc = true) {
  utilitaires_traces::affiche_trace(categorie_de_traces::internal_error, s, rc);
}
std::string str(const vstring& v) { return vt_strings::to_string(v); }

// One open description file: its name, its handle, and the scanner state
// of the enclosing file when it was opened.
struct contexte {
  vstring file_name;
  // Owned by the entry. Null until the file is open and again once it is closed, which is how
  // set_context_to_init knows what is left to close.
  std::FILE* s_user_input_file = nullptr;
  qtree_lexical_io::scanner_state saved;
};

// The innermost file first.
std::list<contexte> contexte_stack;

// Cycles between files are not detected; this bounds the nesting.
constexpr std::size_t max_nested_files = 32;

// Must run before begin_file, which replaces the state saved here.
void push_contexte() {
  contexte c;
  c.saved = qtree_lexical_io::save_state();
  contexte_stack.push_front(std::move(c));
}

// Does not close the file: decode_prog has done so by then. end_file drops the buffer of the file
// just read and makes the enclosing one current again.
void pop_contexte() {
  contexte c = std::move(contexte_stack.front());
  contexte_stack.pop_front();
  qtree_lexical_io::end_file(c.saved);
}

// Empties the stack, closing its files and dropping their buffers, and
// resets the scanner for a fresh input.
void set_context_to_init() {
  // The current buffer belongs to the innermost file and each entry holds the one of its enclosing
  // file, so together they cover the open files: with B nested in A, B's buffer is current and A's
  // is in B's entry. After a failed open the front entry saved the buffer that is still current,
  // so one pointer can be listed twice.
  std::vector<void*> buffers{qtree_lexical_io::save_state().buffer};
  for (contexte& c : contexte_stack) {
    // An entry whose file could not be opened has no handle, and fclose must not be given a null
    // one.
    if (c.s_user_input_file) std::fclose(c.s_user_input_file);
    buffers.push_back(c.saved.buffer);
  }
  contexte_stack.clear();
  qtree_lexical_io::reset(buffers);
}

// Only a regular file is a description file; a FIFO is refused at once,
// never waited on. When refused, reason says what the file is.
std::FILE* open_description(const std::string& path, std::string& reason) {
  parsers_input::opened why{};
  // Cleared first, so that the reason given cannot come from an error left by an earlier call.
  errno = 0;
  std::FILE* f = parsers_input::open_regular(path, why);
  reason = parsers_input::refusal(why, errno);
  return f;
}

// The form in which a reference stands in a file: prefix ROOT and path a/b give $(ROOT)'a/b', an
// empty prefix gives 'a/b'. save_ref_file_structure writes it, so it must stay readable by the
// grammar.
std::string reference_text(const sref_f_dsc_el& r) {
  if (r.prefix_env_var.l == 0) return "'" + str(r.ref_to_serv_file) + "'";
  return "$(" + str(r.prefix_env_var) + ")'" + str(r.ref_to_serv_file) + "'";
}

// Clears the grant of the depth measure on every exit.
struct grant_guard {
  grant_guard() { internal::grant_every_right = true; }
  // Sets false, not the former value: of two nested guards the inner one would end the grant of
  // both.
  ~grant_guard() { internal::grant_every_right = false; }
  grant_guard(const grant_guard&) = delete;
  grant_guard& operator=(const grant_guard&) = delete;
};

} // namespace

// The front entry is the innermost file. Error reports rely on it while an exception is being
// prepared, before the stack is emptied.
std::string current_file_name() {
  return contexte_stack.empty() ? std::string() : str(contexte_stack.front().file_name);
}

// The exact text "Syntax Error" selects the report with position and source line, and that path
// returns even when raise_exception is true. decode_prog then raises the exception from the
// non-zero result of qpparse.
void yyerror(std::string_view s, bool raise_exception) {
  if (s == "Syntax Error") {
    const std::string file = contexte_stack.empty() ? std::string() : str(contexte_stack.front().file_name);
    const std::string line = images::integer(qtree_lexical_io::yy_line_number());
    const std::int32_t col = qtree_lexical_io::yy_begin_column();
    const std::string column = images::integer(col);
    trace0("QTREE_PARSER: Syntax Error (file " + file + ", line" + line + ", column" + column + ")");
    current_display::put_error(
        framework_err_msg::internal_msg_erreur::get_message(framework_err_msg::fm_err_error_in_menu_dsc, file, line, column),
        false, false);
    // The report has already been given here, so failing to get the line is only traced and does
    // not replace the syntax error.
    try {
      trace0(qtree_lexical_io::yy_get_token_line());
      // Puts the mark under the column: column 5 gives four spaces and "?", columns 0 and 1 give
      // no space.
      trace0(std::string(col > 1 ? static_cast<std::size_t>(col - 1) : 0, ' ') + "?");
    } catch (const vantor_failure&) {
      trace0("cannot print the line");
    }
    return;
  }
  // The full stop is for the trace and the display; the exception carries the text without it.
  const std::string text = std::string(s) + ".";
  trace0(text);
  current_display::put_error(text, false, false);
  if (raise_exception) throw qtree_syntaxic_error(std::string(s));
}

// Parses one file from opening to closing, and is entered again by the actions for each nested
// file. On an exception the entry pushed here stays on the stack, with its file still open if it
// was opened.
void decode_prog(std::string_view f_name, const vstring& user_name, gaq::question_tree& resultat, bool est_main_tree,
                 bool is_reference, bool build_intern_dsc, service_ref_file_descriptor& constructed_fref) {
  const std::string path(f_name);
  trace("--> DECODE_PROG (" + path + ", " + str(user_name) + ", RESULTAT, " + images::boolean(est_main_tree) + ", " +
        images::boolean(is_reference) + ")");
  trace("empilement de contexte :" + images::integer(static_cast<std::int64_t>(contexte_stack.size())));
  // Tested before the push: 32 files may be open and the 33rd is refused. A file that leads back
  // to itself ends here too.
  if (contexte_stack.size() >= max_nested_files) {
    const std::string m = "Description files nested too deeply : " + path;
    yyerror(m, false);
    throw qtree_semantic_error(m);
  }
  push_contexte();
  contexte& c = contexte_stack.front();
  // The name is set before the opening, so that current_file_name already answers for this file.
  c.file_name = vt_strings::to_vstring(path);
  std::string reason;
  c.s_user_input_file = open_description(path, reason);
  if (!c.s_user_input_file) {
    // Missing, or what else the file is: a FIFO, a directory, unreadable.
    trace0("QTREE_PARSER.DECODE_PROG : File " + path + " " + reason);
    // The formalism only decides whether the user sees a message; the trace and the exception come
    // in either case.
    if (contexte_global::is_formalism_valid()) {
      const std::string text =
          reason == "not found"
              ? framework_err_msg::internal_msg_erreur::get_message(framework_err_msg::fm_err_file_not_found, path)
              : framework_err_msg::internal_msg_erreur::get_message(framework_err_msg::fm_err_file_not_found, path,
                                                                    reason);
      current_display::put_error(text, false, false);
    }
    throw qtree_file_problem(path);
  }
  // Comes after the push, which has saved the enclosing file's state, and after the opening has
  // succeeded.
  qtree_lexical_io::begin_file(c.s_user_input_file);

  // Each file has an activation of its own, so the values of a nested parse do not mix with those
  // of the enclosing one. The descriptor is only pointed to and must outlive the parse.
  internal::activation a;
  a.f_name = path;
  a.user_name = user_name;
  a.est_main_tree = est_main_tree;
  a.is_reference = is_reference;
  a.build_intern_dsc = build_intern_dsc;
  a.fref = &constructed_fref;
  try {
    // A non-zero result and a syntax_error thrown by bison_error leave as the same
    // qtree_syntaxic_error. Semantic and file errors, those of nested files included, pass through
    // unchanged.
    if (qpparse(a) != 0) throw tk::syntax_error("YYPARSE");
  } catch (const tk::syntax_error& e) {
    throw qtree_syntaxic_error(e.what());
  }

  std::fclose(contexte_stack.front().s_user_input_file);
  // Set to null at once, so that a later set_context_to_init cannot close the file a second time.
  contexte_stack.front().s_user_input_file = nullptr;
  pop_contexte();
  if (!contexte_stack.empty())
    trace("depilement de contexte 2 :" + images::integer(static_cast<std::int64_t>(contexte_stack.size())));
  else
    trace("depilement de contexte 1 :" + images::integer(static_cast<std::int64_t>(contexte_stack.size())));
  // Assigned only after a complete parse: a failed one leaves the caller's tree as it was.
  resultat = a.result;
  trace("<-- DECODE_PROG");
}

namespace {

// Empties the internal names met when an acquisition ends, however it
// ends, so that a failed one leaves none for the next tree.
struct internal_names_reset {
  ~internal_names_reset() { lst_internal_names.clear(); }
};

} // namespace

// Parses the root reference file, purges the tree, sets the session context, then adds the tags.
// The inner handlers clean up or say which stage failed, and the outer one traces the failure's
// name before it goes on to the caller.
void get_qtree(const services_fichiers::file_link& file_name, const vstring& user_name, gaq::question_tree& mem_qtree) {
  // Declared first and so destroyed last: the names are still there when the tags are added, and
  // are gone on every way out.
  const internal_names_reset reset;
  try {
    trace("--> GET_QTREE");
    service_ref_file_descriptor fresh;
    try {
      decode_prog(services_fichiers::get_path(file_name), user_name, mem_qtree, true, true, false, fresh);
    } catch (...) {
      // Catches everything, not just vantor_failure, since entries left on the stack would count
      // as enclosing files of the next parse.
      set_context_to_init();
      throw;
    }
    try {
      mem_qtree = gaq::purge_qtree(mem_qtree);
      // Built only for the comparison below, which tells the session context whether the tree
      // comes from the global administration reference file.
      const auto admin = services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::framework_global_admin,
                                                      donnees_environnement::admin_ref_file_name, "", "", "", "", 0,
                                                      false);
      gaq::get_session_context(mem_qtree, file_name == admin);
      trace("debut de liste");
      // executable_body records a name before the access rights are judged, so the list also holds
      // services refused to this user and can hold a name more than once.
      for (const vstring& n : lst_internal_names) {
        trace("   element 1 -> '" + str(n) + "'");
        gaq::add_service_tag(mem_qtree, n);
        trace("   element 2 -> '" + str(n) + "'");
      }
      trace("fin de liste");
    } catch (const vantor_failure& e) {
      trace0("Problems while manipulating the tree : " + e.name());
      throw;
    }
    // The stack is empty by now; this makes the scanner forget its lines and positions.
    set_context_to_init();
    trace("<-- GET_QTREE");
  } catch (const vantor_failure& e) {
    trace0("Premature end of GET_QTREE with " + e.name());
    throw;
  }
}

// ---- descriptors ---------------------------------------------------------------

void acquire_ref_file_structure(const services_fichiers::file_link& from_file, service_ref_file_descriptor& s_ref_dsc) {
  const std::string path = services_fichiers::get_path(from_file);
  trace("--> ACQUIRE_REF_FILE_STRUCTURE (" + path + ", S_REF_DSC)");
  // Nothing lowers the mark at the end of a file. Left raised, it would turn the plain references
  // of the next file into subtrees.
  sub_trees_in_reference = false;
  gaq::question_tree unused;
  try {
    // In descriptor mode references go straight into s_ref_dsc and no tree is built, so the tree
    // stays unused. If the parse fails, the references met before the error remain in the
    // descriptor.
    decode_prog(path, vstring{}, unused, true, true, true, s_ref_dsc);
  } catch (...) {
    set_context_to_init();
    throw;
  }
  trace("On a lu");
  display_ref_file_int_dsc(s_ref_dsc);
  trace("<-- ACQUIRE_REF_FILE_STRUCTURE");
}

void add_new_service_reference(service_ref_file_descriptor& into, const vstring& its_prefix_var,
                               const vstring& its_position, bool is_subtree) {
  trace("--> ADD_NEW_SERVICE_REFERENCE (INTO, " + str(its_prefix_var) + ", " + str(its_position) + ", " +
        images::boolean(is_subtree) + ")");
  const sref_f_dsc_el r{its_prefix_var, its_position, is_subtree};
  // Equality covers prefix, path and subtree mark: the same path may be listed once as a plain
  // reference and once as a subtree. service_item comes here too, so a repeated reference in a
  // file stops its acquisition.
  for (const auto& e : into.content)
    if (e == r) throw qtree_serv_file_already_referenced(str(its_position));
  into.content.push_back(r);
  display_ref_file_int_dsc(into);
  trace("<-- ADD_NEW_SERVICE_REFERENCE");
}

void delete_service_reference(service_ref_file_descriptor& into, const vstring& file_reference) {
  trace("--> DELETE_SERVICE_REFERENCE (INTO, " + str(file_reference) + ")");
  // Compares the path alone; prefix and subtree mark do not count. The loop must end after erase,
  // which invalidates the iterator. Without a match nothing changes and nothing is raised.
  for (auto it = into.content.begin(); it != into.content.end(); ++it)
    if (it->ref_to_serv_file == file_reference) {
      into.content.erase(it);
      break;
    }
  display_ref_file_int_dsc(into);
  trace("<-- DELETE_SERVICE_REFERENCE");
}

void set_ref_file_title(service_ref_file_descriptor& into, const vstring& its_name) { into.menu_name = its_name; }

void display_ref_file_int_dsc(const service_ref_file_descriptor& d) {
  // Leaves before the texts are built when nobody traces.
  if (!utilitaires_traces::is_trace_set(categorie_de_traces::u_qtree_parser)) return;
  trace("REFERENCE FILE : " + str(d.menu_name));
  for (const auto& r : d.content) trace("\t" + reference_text(r));
}

void save_ref_file_structure(const services_fichiers::file_link& into_file, const service_ref_file_descriptor& s_ref_dsc) {
  // The quote ends a text when it is read and cannot be escaped: the title l'eau would come back
  // as l, with the rest read as tokens. Title, paths and prefixes are checked before any text is
  // built.
  const auto has_quote = [](const vstring& v) { return str(v).find('\'') != std::string::npos; };
  if (has_quote(s_ref_dsc.menu_name))
    throw qtree_semantic_error("SAVE_REF_FILE_STRUCTURE : a quote in the title " + str(s_ref_dsc.menu_name));
  for (const auto& r : s_ref_dsc.content)
    if (has_quote(r.ref_to_serv_file) || has_quote(r.prefix_env_var))
      throw qtree_semantic_error("SAVE_REF_FILE_STRUCTURE : a quote in the reference " + str(r.ref_to_serv_file));
  using qtree_lexical_parser::get_keyword;
  const std::string margin = "   ";
  std::string out = get_keyword(tk::KW_REFERENCE_FILE) + " ('" + str(s_ref_dsc.menu_name) + "')\n";
  out += get_keyword(tk::KW_BEGIN) + "\n";
  // Two passes split the references into the groups the file format knows. The order inside a
  // group is kept, but a subtree listed before a plain reference moves after it.
  for (const auto& r : s_ref_dsc.content)
    if (!r.is_a_sub_tree) out += margin + get_keyword(tk::KW_SERVICE) + " (" + reference_text(r) + ")\n";
  // Written even when no subtree follows. What comes after it is read back with is_a_sub_tree set,
  // so no plain reference may be added below.
  out += margin + get_keyword(tk::KW_NEXT_ARE_SUBTREES) + "\n";
  for (const auto& r : s_ref_dsc.content)
    if (r.is_a_sub_tree) out += margin + get_keyword(tk::KW_SERVICE) + " (" + reference_text(r) + ")\n";
  out += get_keyword(tk::KW_END) + "\n";
  question_trees_files::rewrite_whole_file(services_fichiers::get_path(into_file), out);
}

// Parses the service file with the rights granted, measures the tree and releases it. The caller's
// files and trees are not touched.
std::int32_t get_service_depth(const services_fichiers::file_link& from_serv_file) {
  const std::string path = services_fichiers::get_path(from_serv_file);
  trace("--> GET_SERVICE_DEPTH (" + path + ")");
  // The service file's names are not a tree's: none is kept.
  const internal_names_reset reset;
  try {
    // Must be in place before the parse. The rights actions then skip their lookups, so a group
    // that is not registered cannot stop the measure.
    grant_guard grant;
    gaq::question_tree t;
    service_ref_file_descriptor none;
    try {
      decode_prog(path, vt_strings::to_vstring(no_user_check), t, false, false, false, none);
    } catch (...) {
      set_context_to_init();
      throw;
    }
    const std::int32_t d = gaq::internal_tree::depth(t.content);
    gaq::dessaloc_qtree(t);
    trace("<-- GET_SERVICE_DEPTH avec" + images::integer(d));
    // services_file puts a placeholder root above the services, and that level is taken off: a
    // measured 3 is returned as 2.
    return d - 1;
  } catch (const vantor_failure&) {
    trace0("GET_SERVICE_DEPTH : error while analysing the menu depth. Are you sure it does not contains any "
           "reference to a reference file?");
    throw;
  }
}

} // namespace qtree_parser
