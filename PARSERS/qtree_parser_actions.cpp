/*
 * Builds the question tree from what the grammar recognises. Each action takes values, which are
 * small tags with a handle into the activation's store, and usually answers with a new one;
 * rights, conditions and bodies meet in service, which makes the menu entry. Entries gather in
 * lists until services_file or reference_file puts the finished tree in the activation. A file
 * named on the way is parsed at once through decode_prog, reference and service files taking
 * turns. In descriptor mode no tree is built: the references are recorded in the descriptor
 * instead.
 */
#include "PARSERS/qtree_parser_actions.hpp"

#include "PARSERS/qtree_lexical_io.hpp"
#include "PARSERS/qtree_lexical_parser.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "TOOL_API/images.hpp"

#include <cstdio>

namespace qtree_parser {
// Process-wide state of the unit, kept in qtree_parser.cpp.
extern std::vector<vstring> lst_internal_names;
extern bool sub_trees_in_reference;
} // namespace qtree_parser

namespace qtree_parser::internal {

namespace {

namespace tk = qtree_parser_tokens;
namespace gaq = gest_arbre_question;
namespace qs = qtree_services;
using tk::type_lexeme;
using utilitaires_traces::categorie_de_traces;

void trace(const std::string& s) { utilitaires_traces::affiche_trace(categorie_de_traces::u_qtree_parser, s); }

std::string str(const vstring& v) { return vt_strings::to_string(v); }

// Contents are only ever added to the store, so a handle, being an index, stays valid for the
// whole parse. A reference obtained from at should not be kept across a call of make, which may
// move the contents.
value make(activation& a, type_lexeme typ, contents c) {
  a.store.push_back(std::move(c));
  value v;
  v.typ = typ;
  v.h = static_cast<std::int32_t>(a.store.size() - 1);
  return v;
}

// A handle that leads nowhere, as for a value without contents, raises range_failure instead of
// reading outside the store.
contents& at(activation& a, const value& v) {
  if (v.h < 0 || static_cast<std::size_t>(v.h) >= a.store.size()) throw range_failure("QTREE_PARSER : no value");
  return a.store[static_cast<std::size_t>(v.h)];
}

value sval(activation& a, const vstring& s) {
  contents c;
  c.s = s;
  return make(a, type_lexeme::SVAL, std::move(c));
}

// Passes false to yyerror, which would otherwise throw a syntaxic error before the semantic one
// below.
[[noreturn]] void semantic(const std::string& message) {
  yyerror(message, false);
  throw qtree_semantic_error(message);
}

// matched tells whether the user is named, inclusive how to read that. compatible means something
// only when set is true: without set, "no architecture asked for" and "the wrong architecture"
// would look the same.
value rights(activation& a, bool matched, bool inclusive, bool compatible, bool set) {
  contents c;
  c.res_droit = matched;
  c.inclusive = inclusive;
  c.arch_compatibility = compatible;
  c.arch_set = set;
  return make(a, type_lexeme::DROITS, std::move(c));
}

// The entries of a value: a node as one entry, an entry list's sons in order.
std::vector<gaq::question_tree> entries(activation& a, const value& v) {
  std::vector<gaq::question_tree> r;
  contents& c = at(a, v);
  if (v.typ == type_lexeme::A_NODE) {
    gaq::question_tree t;
    gaq::create_qtree(t, c.nd);
    r.push_back(t);
  } else if (v.typ == type_lexeme::A_TREE) {
    const std::int32_t n = gaq::get_nb_fils(c.tr);
    // Sons are numbered from 1. Only the sons are taken: whatever the root of the tree holds is
    // left behind.
    for (std::int32_t k = 1; k <= n; ++k) r.push_back(gaq::get_nieme_fils(c.tr, k));
  } else {
    throw range_failure("QTREE_PARSER : not a list of entries");
  }
  return r;
}

// An entry list: a placeholder root with the entries as sons.
value entry_list(activation& a, gaq::node_type root, const std::vector<gaq::question_tree>& sons) {
  // The root is there only to hold the sons together, and entries drops it again. That is how
  // lists are joined without adding a menu level.
  contents c;
  gaq::create_qtree(c.tr, gaq::create_node(root));
  for (const auto& s : sons) gaq::add_fils(c.tr, s);
  return make(a, type_lexeme::A_TREE, std::move(c));
}

// Operators and operands alike start as a tree of one node; sons are added afterwards.
value new_condition(activation& a, qs::type_node t, qs::an_operator op, const vstring& text) {
  contents c;
  c.sc = qs::internal_cstree::create_n_ary_tree(qs::create_condition_node(t, op, text));
  return make(a, type_lexeme::COND_TREE, std::move(c));
}

// A nested file, parsed with this parse's user and descriptor.
gaq::question_tree nested(activation& a, const vstring& path) {
  gaq::question_tree t;
  // The kind of file alternates: a service file leads to a reference file and a reference file to
  // service files. est_main_tree is false, which gives a nested reference file a submenu root. A
  // failure in the nested file goes through to the outermost caller.
  decode_prog(str(path), a.user_name, t, false, !a.is_reference, false, *a.fref);
  return t;
}

} // namespace

// True only while get_service_depth parses, by way of grant_guard.
bool grant_every_right = false;

// Copies an identifier into the store at once, since the scanner overwrites its own with the next
// one, perhaps before the action runs. Tokens other than IDENT and NUMBER leave lval alone.
int next_token(activation& a, value& lval) {
  const tk::token t = qtree_lexical_parser::yylex();
  if (t == tk::IDENT) {
    lval = sval(a, qtree_lexical_parser::last_ident());
  } else if (t == tk::NUMBER) {
    lval.typ = type_lexeme::IVAL;
    lval.i_val = qtree_lexical_parser::last_number();
  }
  return t;
}

// Sorts the parser's messages by their text: an exhausted stack becomes a syntax_error here,
// anything else the positioned report. That report returns, and the failure then shows in the
// result of qpparse.
void bison_error(const char* msg) {
  const std::string m(msg);
  if (m.find("memory exhausted") != std::string::npos) {
    trace(" Stack size exceeded on state_stack");
    throw tk::syntax_error("YYPARSE");
  }
  yyerror("Syntax Error", true);
}

void report(const char* message) {
  yyerror(message, true);
  // Reached only if yyerror returns; callers count on report never coming back.
  throw qtree_syntaxic_error(message);
}

// The token code travels in i_val, where later actions compare it with the KW_ constants. Nothing
// goes into the store.
value kw(int code) {
  value v;
  v.typ = type_lexeme::KEY_WORD;
  v.i_val = code;
  return v;
}

// A NUL byte in a text would cut a menu text or a name short wherever it
// is passed on, so it is refused with its file and line. At the end of the
// input an unclosed text grows with NULs until it is too long.
value read_quoted_text(activation& a) {
  // Reads raw bytes behind the scanner's back, so blanks, keywords and line feeds belong to the
  // text. The opening quote must have been consumed already, because the first quote read ends the
  // text; two quotes in a row give an empty text.
  contents c;
  std::int32_t lines = 0;
  while (true) {
    const int got = qtree_lexical_io::input();
    // Tested before EOF is turned into '\0' below; afterwards a NUL byte and the end of the file
    // could not be told apart.
    if (got == 0) {
      const std::string where = " (file " + qtree_parser::current_file_name() + ", line" +
                                images::integer(qtree_lexical_io::yy_line_number() + lines) + ")";
      report(("A string cannot hold a NUL character" + where).c_str());
    }
    const char ch = got == EOF ? '\0' : static_cast<char>(got);
    if (ch == '\n') ++lines;
    if (ch == '\'') break;
    // Tested before the write, so the index stays inside the array, and after the quote, so a text
    // of exactly 350 characters is accepted and the 351st refused.
    if (c.s.l == vt_strings::vstring_size) report("A string cannot be longer than 350 characters");
    c.s.s[c.s.l++] = ch;
  }
  return make(a, type_lexeme::SVAL, std::move(c));
}

// Any code other than the three tested counts as English.
value language(activation& a, int code) {
  contents c;
  c.lang = code == tk::KW_FRENCH    ? types_predefinis::languages::french
           : code == tk::KW_SPANISH ? types_predefinis::languages::spanish
           : code == tk::KW_GERMAN  ? types_predefinis::languages::german
                                    : types_predefinis::languages::english;
  c.s = vt_strings::to_vstring(types_predefinis::image(c.lang));
  return make(a, type_lexeme::SVAL, std::move(c));
}

value text_item(activation& a, const value& lang, const value& text) {
  contents c;
  c.lang = at(a, lang).lang;
  c.s = at(a, text).s;
  return make(a, type_lexeme::MENU_TEXT_ITEM, std::move(c));
}

// Keeps one text while the translations come in one by one: the session language wins, then
// English, then the one met first. With a Spanish session, French followed by German keeps French,
// and a later English text replaces it.
value choose_text(activation& a, const value& running, const value& next) {
  const contents& r = at(a, running);
  const contents& n = at(a, next);
  if (r.lang == n.lang) report("A menu item text cannot be given twice for the same menu");
  const auto env = contexte_global::get_env_language();
  const auto english = types_predefinis::languages::english;
  if (r.lang == env) return running;
  if (n.lang == env) return next;
  if (r.lang == english) return running;
  if (n.lang == english) return next;
  return running;
}

// The language has done its work once the choice is made; only the text goes on.
value menu_text_of(activation& a, const value& item) { return sval(a, at(a, item).s); }

// Says only whether the user is the one named. The inclusive flag is provisional: access_clause
// sets it from the clause's keyword.
value user_right(activation& a, const value& u) {
  if (grant_every_right) return rights(a, true, true, false, false);
  const bool mine = at(a, u).s == a.user_name;
  trace(std::string(mine ? "Droits positionnes (Individuel) pour " : "Droits non positionnes (Individuel) pour ") +
        str(a.user_name));
  return rights(a, mine, true, false, false);
}

value group_right(activation& a, const value& g) {
  if (grant_every_right) return rights(a, true, true, false, false);
  const vstring group = at(a, g).s;
  bool member = false;
  try {
    // Answers by exception: coming back normally means that the user is a member.
    gestion_groupes::check_user_name(group, a.user_name);
    member = true;
  } catch (const gestion_groupes::not_in_group&) {
    member = false;
  } catch (const gestion_groupes::group_not_registered&) {
    const vstring developers = formalism_management::get_fgroup_name(
        formalism_management::get_formalism_id(contexte_global::get_session_formalism()),
        formalism_management::group_class::f_dvl_grp);
    // The developers' group of the session's formalism may be unregistered: the user then simply
    // does not belong to it. Any other unknown group is an error in the file.
    if (group == developers) return rights(a, false, true, false, false);
    const std::string m = "group " + str(group) + " does not exist";
    // Thrown from inside a handler, this is not caught by the handlers beside it, so the message
    // is not replaced by the general one below.
    report(m.c_str());
  } catch (const qtree_syntaxic_error&) {
    throw;
  } catch (const vantor_failure&) {
    report("huge problem with groups");
  }
  trace(std::string(member ? "Droits positionnes (groupe) pour " : "Droits non positionnes (groupe) pour ") +
        str(a.user_name));
  return rights(a, member, true, false, false);
}

// Leaves matched false, for an architecture names no user. Alone in an INCLUSIVE clause it grants
// nothing; alone in an EXCLUSIVE one it grants the service on the architecture named.
value architecture_right(activation& a, const value& arch) {
  if (grant_every_right) return rights(a, true, true, false, false);
  const vstring wanted = at(a, arch).s;
  const vstring host = contexte_global::get_architecture();
  const bool c = wanted == host;
  trace("Dans ARCHITECTURE, droits demande pour " + str(wanted) + ", et GET_ARCHITECTURE rend = " + str(host) +
        " (on calcule " + images::boolean(c) + ")");
  return rights(a, false, true, c, true);
}

value all_users_right(activation& a) {
  trace("ALL_USERS detecte");
  return rights(a, true, true, false, false);
}

// Each flag is joined by "or": one matching user or group is enough, and so is one matching
// architecture among several. A matching user joined with a foreign architecture gives matched
// true, set true and compatible false, which service refuses.
value join_rights(activation& a, const value& x, const value& y) {
  const contents l = at(a, x);
  const contents r = at(a, y);
  trace("Au niveau d'une jointure de droits:");
  trace("   " + images::boolean(l.res_droit) + " " + images::boolean(l.arch_compatibility) + " " +
        images::boolean(l.arch_set));
  trace("   " + images::boolean(r.res_droit) + " " + images::boolean(r.arch_compatibility) + " " +
        images::boolean(r.arch_set));
  return rights(a, l.res_droit || r.res_droit, true, l.arch_compatibility || r.arch_compatibility,
                l.arch_set || r.arch_set);
}

value access_clause(activation& a, const value& mode, const value& list) {
  const contents l = at(a, list);
  // Under the grant matched is true, and an EXCLUSIVE clause would turn that into a refusal; hence
  // inclusive is forced.
  const bool inclusive = grant_every_right || mode.i_val == tk::KW_INCLUSIVE;
  trace("Droits positionnes specifiquement : " + str(a.user_name));
  return rights(a, l.res_droit, inclusive, l.arch_compatibility, l.arch_set);
}

value cond_const(activation& a, qs::an_operator op) { return new_condition(a, qs::type_node::OPERATOR, op, {}); }

// The service name becomes a constant son of the operator node.
value cond_launch(activation& a, qs::an_operator op, const value& name) {
  value root = new_condition(a, qs::type_node::OPERATOR, op, {});
  contents& c = at(a, root);
  c.sc = qs::internal_cstree::se_add_son_to_current_node(
      c.sc, qs::create_condition_node(qs::type_node::STR_CONSTANT, qs::an_operator::NO_OP, at(a, name).s));
  return root;
}

// An operand without contents is left out, so a one-operand operator gets a single son. The sons
// are added in the order x, y.
value cond_op(activation& a, qs::an_operator op, const value& x, const value& y) {
  value root = new_condition(a, qs::type_node::OPERATOR, op, {});
  qs::service_condition t = at(a, root).sc;
  t = qs::internal_cstree::se_add_son_to_current_node(t, at(a, x).sc);
  if (y.h >= 0) t = qs::internal_cstree::se_add_son_to_current_node(t, at(a, y).sc);
  at(a, root).sc = t;
  return root;
}

// Differs from const_operand in the node type alone, which tells a variable's name from a literal
// text.
value var_operand(activation& a, const value& name) {
  return new_condition(a, qs::type_node::VAR_REF, qs::an_operator::NO_OP, at(a, name).s);
}

value const_operand(activation& a, const value& text) {
  return new_condition(a, qs::type_node::STR_CONSTANT, qs::an_operator::NO_OP, at(a, text).s);
}

// Turns a variable and a relative path into a file. The variable must be one of the five known,
// each standing for a category of files. The checks hold in descriptor mode as well.
value designated_reference(activation& a, const value& var, const value& path) {
  const vstring v = at(a, var).s;
  const vstring p = at(a, path).s;
  // Comes before the test of the first character, which an empty path does not have.
  if (p.l == 0) semantic("The executable file reference is empty");
  if (p.s[0] == '/') semantic("The executable file reference should be relative path : " + str(p));
  using cat = services_fichiers::categorie_de_fichiers;
  namespace de = donnees_environnement;
  cat category;
  if (v == de::cst_vt_env_var_tools_root) category = cat::tool_programs;
  else if (v == de::cst_vt_env_var_vt_exec) category = cat::framework_programs;
  else if (v == de::cst_vt_env_var_form_root) category = cat::root_formalism;
  else if (v == de::cst_vt_env_var_admin_dir) category = cat::framework_global_admin;
  else if (v == de::cst_vt_env_var_main_ws) category = cat::global_framework_space;
  else semantic("Bad environment variable : " + str(v));
  // The descriptor keeps variable and path as written, so that they can be saved again; a parse
  // for a tree needs the resolved path.
  if (a.build_intern_dsc) {
    contents c;
    c.prefix_var = v;
    c.path = p;
    return make(a, type_lexeme::FILE_REF, std::move(c));
  }
  const auto link = services_fichiers::recup_nom(category, str(p), "", "", "", "", 0, false);
  return sval(a, vt_strings::to_vstring(services_fichiers::get_path(link)));
}

// For a tree the path goes on as it is. In the descriptor the prefix stays empty, which
// reference_text writes as a plain quoted path.
value plain_reference(activation& a, const value& path) {
  if (!a.build_intern_dsc) return path;
  contents c;
  c.path = at(a, path).s;
  return make(a, type_lexeme::FILE_REF, std::move(c));
}

value no_formalism(activation& a) { return sval(a, {}); }

value input_formalism(activation& a) {
  return sval(a, formalism_management::get_formalism_id(contexte_global::get_session_formalism()));
}

value executable_head(activation& a, const value& exe, const value& params, const value& mode, const value& id) {
  if (a.build_intern_dsc) throw range_failure("QTREE_PARSER : EXECUTABLE in a reference-file descriptor");
  contents c;
  c.is_executable = true;
  // For an executable internal_id holds the program's path and serv_int_name the service's
  // identifier. check_mark_body uses internal_id for the identifier instead, and service reads
  // each accordingly.
  c.internal_id = at(a, exe).s;
  c.parameter = at(a, params).s;
  using cb = interface_environnement::comm_behaviour_type;
  // Any keyword other than the two tested means a named pipe.
  c.behtyp = mode.i_val == tk::KW_COMM_NMS ? cb::COMM_NMS
             : mode.i_val == tk::KW_COMM_STD_OUT ? cb::COMM_STD_OUT
                                                 : cb::COMM_NAMMED_PIPE;
  c.serv_int_name = at(a, id).s;
  return make(a, type_lexeme::NODE_INFO, std::move(c));
}

value executable_body(activation& a, const value& head, const value& safety, const value& stop,
                      const value& historic, const value& info, const value& formalism) {
  // Works on a copy of the head completed with the options. The option keywords stay token codes,
  // which service interprets.
  contents c = at(a, head);
  c.protocol_safe = safety.i_val == tk::KW_SAFE;
  c.stop = stop.i_val;
  c.historic = historic.i_val;
  c.info = info.i_val;
  c.out_formalism = at(a, formalism).s;
  c.set = false;
  // Recorded here, before service judges the rights, so refused services are in the list too.
  lst_internal_names.push_back(c.serv_int_name);
  return make(a, type_lexeme::NODE_INFO, std::move(c));
}

// Does not set is_executable, and service goes by that flag to tell a check mark's body from an
// executable's.
value check_mark_body(activation& a, const value& on_off, const value& id, const value& text) {
  contents c;
  c.set = on_off.i_val == tk::KW_ON;
  c.internal_id = at(a, id).s;
  c.parameter = at(a, text).s;
  return make(a, type_lexeme::NODE_INFO, std::move(c));
}

value reference_body(activation& a, const value& file) {
  if (a.build_intern_dsc) throw range_failure("QTREE_PARSER : REFERENCE in a reference-file descriptor");
  contents c;
  // The nested tree has the file's title at its root, but entries later takes only its sons: the
  // submenu bears the name given in the service file.
  c.tr = nested(a, at(a, file).s);
  trace("resultat d'un sous-menu obtenu via un fichier de reference...");
  return make(a, type_lexeme::A_TREE, std::move(c));
}

value list_body(activation& a, const value& list) { return entry_list(a, gaq::node_type::ROOT, entries(a, list)); }

// Makes a menu entry once its parts are known. The label and the kind of body must agree; a pair
// that fits none of the three cases ends in a semantic error. A refused service still gets its
// entry, only without being activated.
value service(activation& a, const value& kind, const value& text, const value& rights_v, const value& cond,
              const value& body) {
  const contents r = at(a, rights_v);
  const vstring name = at(a, text).s;
  // INCLUSIVE grants those named, EXCLUSIVE the others, and an architecture, if one was given,
  // must match as well. A user named in an EXCLUSIVE clause gets !true and is refused whatever the
  // architecture.
  const bool granted =
      (r.inclusive ? r.res_droit : !r.res_droit) && (r.arch_set ? r.arch_compatibility : true);
  trace("Menu " + str(name) + ", RES_DROIT = " + images::boolean(r.res_droit));
  trace("Menu " + str(name) + ", ARCH_SET = " + images::boolean(r.arch_set) + " et ARCH_COMPATIBILITY = " +
        images::boolean(r.arch_compatibility));
  trace("Menu " + str(name) + ", utilisateur " + str(a.user_name) + "\t droits -> " + images::boolean(granted));
  const qs::service_condition precondition = at(a, cond).sc;
  const bool is_info = body.typ == type_lexeme::NODE_INFO;
  const bool is_tree = body.typ == type_lexeme::A_TREE;
  const int k = kind.i_val;
  if (k == tk::KW_TERMINAL && is_info && at(a, body).is_executable) {
    const contents b = at(a, body);
    contents c;
    c.nd = gaq::create_node(gaq::node_type::MENU_ITEM, name);
    if (granted) gaq::initially_activate_question(c.nd);
    // Only departures from a new node's settings are applied: other keywords, such as KW_NO_INFO,
    // call nothing.
    if (b.stop == tk::KW_STOP_ALLOWED) gaq::enable_stop_possibility(c.nd);
    if (b.historic == tk::KW_NO_HISTORIC) gaq::disable_historic(c.nd);
    if (b.info == tk::KW_INFO_TEXT) gaq::there_is_a_text(c.nd);
    else if (b.info == tk::KW_ONE_OBJECT) gaq::there_is_object(c.nd);
    else if (b.info == tk::KW_SEVERAL_OBJECTS) gaq::there_are_objects(c.nd);
    gaq::set_output_formalism(c.nd, b.out_formalism);
    gaq::set_executable_node(c.nd, b.internal_id);
    gaq::set_parameter_node(c.nd, b.parameter);
    gaq::set_comm_mode_node(c.nd, b.behtyp);
    gaq::set_protocol_safety(c.nd, b.protocol_safe);
    gaq::set_int_name_node(c.nd, b.serv_int_name);
    gaq::set_service_condition(c.nd, precondition);
    return make(a, type_lexeme::A_NODE, std::move(c));
  }
  if (k == tk::KW_CHECK_MARK && is_info && !at(a, body).is_executable) {
    const contents b = at(a, body);
    contents c;
    c.nd = gaq::create_node(gaq::node_type::CHECK_MARK, name);
    if (b.set) gaq::enable_flag(c.nd);
    if (granted) gaq::initially_activate_question(c.nd);
    // The mark's identifier comes from internal_id, where check_mark_body put it.
    gaq::set_int_name_node(c.nd, b.internal_id);
    gaq::set_parameter_node(c.nd, b.parameter);
    gaq::set_service_condition(c.nd, precondition);
    return make(a, type_lexeme::A_NODE, std::move(c));
  }
  if ((k == tk::KW_NON_TERMINAL || k == tk::KW_LST_CHECK_MARKS) && is_tree) {
    gaq::qtree_node n = gaq::create_node(
        k == tk::KW_NON_TERMINAL ? gaq::node_type::SMENU_ENTRY : gaq::node_type::LST_CHECK_MARKS, name);
    gaq::set_service_condition(n, precondition);
    if (granted) gaq::initially_activate_question(n);
    gaq::question_tree sub;
    gaq::create_qtree(sub, n);
    // A list and a nested file's tree are treated alike: their roots go and their sons hang under
    // this entry.
    for (const auto& s : entries(a, body)) gaq::add_fils(sub, s);
    trace("resultat d'un KW_NON_TERMINAL...");
    // Wrapped in a list of one, because entries gives the sons of a tree: handed over bare, the
    // submenu would lose its own node and spill its sons into the parent.
    return entry_list(a, gaq::node_type::ROOT, {sub});
  }
  // The executable case has returned above, so a TERMINAL label with an info body here can only
  // hold a check mark; the next line is the opposite mix.
  if (k == tk::KW_TERMINAL && is_info) semantic("This node should be a check_mark.");
  if (k == tk::KW_CHECK_MARK && is_info) semantic("This node should be a terminal menu definition");
  if (is_info) semantic("internal error #4");
  semantic("Internal error probably due to a bad label of menu item (is TERMINAL, NON_TERMINAL, "
           "LST_CHECK_MARKS or CHECK_MARK correct?)");
}

// Builds a new list with the new entries last, which keeps the order of the file. s may be a
// single node or a list.
value add_service(activation& a, const value& list, const value& s) {
  trace("construction recursive...");
  std::vector<gaq::question_tree> all = entries(a, list);
  for (auto& e : entries(a, s)) all.push_back(e);
  return entry_list(a, gaq::node_type::ROOT, all);
}

void services_file(activation& a, const value& list) {
  trace("A service file has been parsed");
  // The kind of file is known only once the grammar has recognised it, so the comparison with what
  // the caller expected comes here, after the contents were parsed.
  if (a.is_reference) semantic("A reference file is expected");
  if (list.typ == type_lexeme::A_TREE) trace("voici l'arbre obtenu dans body_service_file");
  gaq::question_tree t;
  // The NULL_NODE root only carries the services. service_item's callers take its sons, and
  // get_service_depth subtracts its level.
  gaq::create_qtree(t, gaq::create_node(gaq::node_type::NULL_NODE));
  for (const auto& e : entries(a, list)) gaq::add_fils(t, e);
  trace("voici l'arbre de services construit");
  gaq::aff_arbre(t);
  a.result = t;
}

// The mark holds for the rest of the file and matters in descriptor mode only. The value returned
// has no entries, and join_items passes over it.
value next_are_subtrees() {
  sub_trees_in_reference = true;
  return value{};
}

value service_item(activation& a, const value& file) {
  const contents f = at(a, file);
  if (a.build_intern_dsc) {
    // The descriptor is filled as the items are met, not at the end of the file, so the mark still
    // has the value that fits this item.
    add_new_service_reference(*a.fref, f.prefix_var, f.path, sub_trees_in_reference);
    return value{};
  }
  contents c;
  c.tr = nested(a, f.s);
  return make(a, type_lexeme::A_TREE, std::move(c));
}

// Joins the services of two items in file order. A side that is VIDE adds nothing, and only two
// such sides together are refused. In descriptor mode there is nothing to join.
value join_items(activation& a, const value& x, const value& y) {
  if (a.build_intern_dsc) return value{};
  const bool xv = x.typ == type_lexeme::VIDE, yv = y.typ == type_lexeme::VIDE;
  if (xv && yv) throw range_failure("QTREE_PARSER : two NEXT_ARE_SUBTREES lead the reference file");
  if (yv) return x;
  if (xv) return entry_list(a, gaq::node_type::ROOT, entries(a, y));
  std::vector<gaq::question_tree> all = entries(a, x);
  for (auto& e : entries(a, y)) all.push_back(e);
  return entry_list(a, gaq::node_type::ROOT, all);
}

void reference_file(activation& a, const value& title, const value& items) {
  const vstring name = at(a, title).s;
  if (a.build_intern_dsc) {
    // The references were recorded item by item, so only the title is missing. No tree is left in
    // the activation.
    a.fref->menu_name = name;
    return;
  }
  if (!a.is_reference) semantic("A service file is expected");
  trace("A reference file has been parsed");
  // The main file gives the root of the whole tree, a nested one a submenu. Either is activated
  // without a test, since rights are judged on services.
  gaq::qtree_node root =
      gaq::create_node(a.est_main_tree ? gaq::node_type::ROOT : gaq::node_type::SMENU_ENTRY, name);
  gaq::initially_activate_question(root);
  gaq::question_tree t;
  gaq::create_qtree(t, root);
  // items is VIDE when the file held nothing but the subtree mark; the tree is then its root
  // alone.
  if (items.typ != type_lexeme::VIDE)
    for (const auto& e : entries(a, items)) gaq::add_fils(t, e);
  trace("resultat du fichier de reference...");
  gaq::aff_arbre(t);
  a.result = t;
}

void empty_reference_file(activation& a, const value& title) {
  if (a.build_intern_dsc) return;
  // An empty main file still gives a usable tree, a root without sons, with a warning in the
  // trace. An empty nested file stops the parse, as report throws.
  if (!a.est_main_tree) report("Error, empty reference file");
  gaq::qtree_node root = gaq::create_node(gaq::node_type::ROOT, at(a, title).s);
  gaq::initially_activate_question(root);
  gaq::create_qtree(a.result, root);
  utilitaires_traces::affiche_trace(categorie_de_traces::internal_error, "QTREE_PARSER : Warning, empty reference file");
}

} // namespace qtree_parser::internal
