// Reading question trees from reference and service files, and reading,
// editing and writing reference files as descriptors.
//
// One parse at a time: the scanner, the stack of open files, the internal
// service names met and the subtree mark are process-wide. Traces go to
// u_qtree_parser, error reports to internal_error as well.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace qtree_parser {

using vt_strings::vstring;

VANTOR_FAILURE(qtree_syntaxic_error, "QTREE_PARSER.QTREE_SYNTAXIC_ERROR");
VANTOR_FAILURE(qtree_semantic_error, "QTREE_PARSER.QTREE_SEMANTIC_ERROR");
VANTOR_FAILURE(qtree_file_problem, "QTREE_PARSER.QTREE_FILE_PROBLEM");
VANTOR_FAILURE(qtree_serv_file_already_referenced, "QTREE_PARSER.QTREE_SERV_FILE_ALREADY_REFERENCED");

// A user name kept for the traces of the depth measure. It grants nothing
// by itself: only the depth measure's own parse grants every right.
inline constexpr std::string_view no_user_check = "no user check";

// One service-file reference of a reference file: its designation (empty
// for a plain path), the path as written, and whether it came after
// NEXT_ARE_SUBTREES.
struct sref_f_dsc_el {
  vstring prefix_env_var;
  vstring ref_to_serv_file;
  bool is_a_sub_tree = false;
  bool operator==(const sref_f_dsc_el&) const = default;
};
using internal_glst_ref = std::vector<sref_f_dsc_el>;

struct service_ref_file_descriptor {
  vstring menu_name;
  internal_glst_ref content;
};

// The purged question tree of the user from the root reference file, with
// the session context and a not-launched tag for every EXECUTABLE met.
void get_qtree(const services_fichiers::file_link& file_name, const vstring& user_name,
               gest_arbre_question::question_tree& mem_qtree);

// Parses one description file: a reference file when is_reference, else a
// service file; in descriptor mode (build_intern_dsc) the service files a
// reference file names are recorded in constructed_fref, not read.
// A missing file: traced, message 54 when the session formalism is valid,
// qtree_file_problem. More than 32 files open at once: qtree_semantic_error.
void decode_prog(std::string_view f_name, const vstring& user_name, gest_arbre_question::question_tree& resultat,
                 bool est_main_tree, bool is_reference, bool build_intern_dsc,
                 service_ref_file_descriptor& constructed_fref);

// Reports a parse error: "Syntax Error" with the file, line and column
// (message 55) and the line, then returns; any other text is traced and
// shown with "." after it, then qtree_syntaxic_error when raise_exception.
void yyerror(std::string_view s, bool raise_exception);
// The name of the innermost description file being parsed (empty when none).
std::string current_file_name();

// ---- descriptors ---------------------------------------------------------------

// Adds the file's title and references to the descriptor (not emptied
// first).
void acquire_ref_file_structure(const services_fichiers::file_link& from_file, service_ref_file_descriptor& s_ref_dsc);
// An equal reference already listed: qtree_serv_file_already_referenced,
// nothing changed.
void add_new_service_reference(service_ref_file_descriptor& into, const vstring& its_prefix_var,
                               const vstring& its_position, bool is_subtree);
// Removes the first reference with that path, if any.
void delete_service_reference(service_ref_file_descriptor& into, const vstring& file_reference);
void set_ref_file_title(service_ref_file_descriptor& into, const vstring& its_name);
// Writes the descriptor as a reference file, the plain references first,
// replacing the file in one piece. A title or path holding "'" could not
// be read back: qtree_semantic_error, nothing written.
void save_ref_file_structure(const services_fichiers::file_link& into_file, const service_ref_file_descriptor& s_ref_dsc);
// Trace listing, when u_qtree_parser is enabled.
void display_ref_file_int_dsc(const service_ref_file_descriptor& d);
// The number of menu levels below the service list of the service file
// (every access right granted for this parse).
std::int32_t get_service_depth(const services_fichiers::file_link& from_serv_file);

} // namespace qtree_parser
