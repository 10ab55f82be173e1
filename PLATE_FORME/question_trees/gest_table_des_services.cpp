/*
 * Builds, checks and looks up the entries of an ordered table, where an entry is a service or an
 * option told apart by its kind field. Callers own the tables, keys and entries; the unit itself
 * keeps one flag, set by init_gest_table_des_services, cleared by term_gest_table_des_services and
 * tested by check_init. Data runs from create_clef to create_service_entry or create_option_entry,
 * then through add_ts_entry into the list, whose order comes from less_than, and back out by key
 * with get_ts_entry or by position with access_entry. Accessors that need one kind turn the others
 * away through refuse, which traces before it throws.
 */
#include "PLATE_FORME/question_trees/gest_table_des_services.hpp"

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/types_predefinis.hpp"

namespace gest_table_des_services {

namespace {

using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;

// One flag for the whole unit: it records only that the unit was started, and no table is tied to
// it.
bool initialised = false;

void trace(const std::string& t) { affiche_trace(categorie_de_traces::u_gest_table_des_services, t); }
void internal(const std::string& t) { affiche_trace(categorie_de_traces::internal_error, t); }

[[noreturn]] void refuse(const std::string& t) {
  internal(t);
  throw gest_table_des_services_error(t);
}

// Throws without a trace, unlike refuse.
void check_init() {
  if (!initialised) throw gest_table_des_services_not_initialized();
}

std::string text(const vstring& v) { return vt_strings::to_string(v); }

std::string key_text(const clef& k) {
  return text(k.main_q_name) + "-" + text(k.q_name) + "-" + text(k.origin_q_name);
}

// op is the accessor's name and opens the message, so the trace shows which call met the wrong
// kind. An entry of kind NONE is refused just as an option is.
void require_service(const tab_serv_entry& tse, const char* op) {
  if (tse.tp_service != type_tab_entry::UN_SERVICE) refuse(std::string(op) + " : not a service entry");
}

} // namespace

std::string image(type_tab_entry t) {
  switch (t) {
  case type_tab_entry::UNE_OPTION: return "UNE_OPTION";
  case type_tab_entry::UN_SERVICE: return "UN_SERVICE";
  case type_tab_entry::NONE: return "NONE";
  }
  // Reached only by a value outside the enumerators, for instance one made by a cast.
  return {};
}

clef get_tab_entry_clef(const tab_serv_entry& item) { return item.la_clef; }

// A later name counts only when the earlier ones are equal: ("A","B","") and ("A","C","") are
// decided on q_name alone. Equal keys get no true or false answer, so the function always ends in
// the throw below for them.
bool less_than(const clef& a, const clef& b) {
  if (a.main_q_name != b.main_q_name) return a.main_q_name < b.main_q_name;
  if (a.q_name != b.q_name) return a.q_name < b.q_name;
  if (a.origin_q_name != b.origin_q_name) return a.origin_q_name < b.origin_q_name;
  internal("GEST_TABLE_DES_SERVICES.\"<\" : entrees egales! (" + key_text(a) + ")");
  current_display::put_error(
      framework_err_msg::internal_msg_erreur::get_message(
          framework_err_msg::fm_err_equal_menu_entries,
          text(a.main_q_name) + "-" + text(a.origin_q_name) + "-" + text(a.q_name)),
      false, false);
  throw gest_table_des_services_error("\"<\" : " + key_text(a));
}

void init_gest_table_des_services() {
  // A call to term_gest_table_des_services must come between two starts.
  if (initialised) refuse("INIT_GEST_TABLE_DES_SERVICES : unite deja initialisee...");
  initialised = true;
}

// Only the flag changes: tables still held by callers keep their entries.
void term_gest_table_des_services() { initialised = false; }

void create_clef(clef& k, const vstring& main_q_name, const vstring& q_name, const vstring& origin_q_name) {
  check_init();
  k = {main_q_name, q_name, origin_q_name};
}
clef create_clef(const vstring& main_q_name, const vstring& q_name, const vstring& origin_q_name) {
  clef k;
  create_clef(k, main_q_name, q_name, origin_q_name);
  return k;
}
void destroy_clef(clef& k) {
  check_init();
  k = {};
}
vstring get_clef_main_q_name(const clef& k) {
  check_init();
  return k.main_q_name;
}
vstring get_clef_q_name(const clef& k) {
  check_init();
  return k.q_name;
}
vstring get_clef_origin_q_name(const clef& k) {
  check_init();
  return k.origin_q_name;
}

void create_service_entry(tab_serv_entry& tse, const clef& k, const vstring& internal_name,
                          const vstring& path_executable, comm_behaviour_type comm_behav, bool protocol_safety,
                          const vstring& parameters) {
  check_init();
  // Filled by position, so the order must follow the fields of tab_serv_entry. Several neighbours
  // are texts, and swapping two of them would still compile.
  tse = {k, internal_name, path_executable, parameters, type_tab_entry::UN_SERVICE, comm_behav, protocol_safety};
}

void create_option_entry(tab_serv_entry& tse, const clef& k, const vstring& internal_name,
                         const vstring& the_parameter) {
  check_init();
  // the_value holds the replacement text here, where a service keeps its parameters; the empty
  // third item is tool_path.
  tse = {k, internal_name, {}, the_parameter, type_tab_entry::UNE_OPTION, comm_behaviour_type::COMM_NAMMED_PIPE,
         false};
}

void destroy_ts_entry(tab_serv_entry& tse) {
  check_init();
  tse = {{}, {}, {}, {}, type_tab_entry::NONE, comm_behaviour_type::COMM_NAMMED_PIPE, true};
}

// Kind NONE, as left by destroy_ts_entry, gives false both here and in is_service, so false does
// not prove the other kind.
bool is_option(const tab_serv_entry& tse) {
  check_init();
  return tse.tp_service == type_tab_entry::UNE_OPTION;
}
bool is_service(const tab_serv_entry& tse) {
  check_init();
  return tse.tp_service == type_tab_entry::UN_SERVICE;
}
vstring get_entry_internal_name(const tab_serv_entry& tse) {
  check_init();
  return tse.internal_name;
}

vstring get_real_parameter(const tab_serv_entry& tse) {
  check_init();
  if (tse.tp_service != type_tab_entry::UNE_OPTION) refuse("GET_REAL_PARAMETER : not an option");
  return tse.the_value;
}

services_fichiers::file_link get_path_executable(const tab_serv_entry& tse) {
  check_init();
  require_service(tse, "GET_PATH_EXECUTABLE");
  return {tse.tool_path};
}
vstring get_parameters(const tab_serv_entry& tse) {
  check_init();
  require_service(tse, "GET_PARAMETERS");
  return tse.the_value;
}
comm_behaviour_type get_serv_comm_protocol(const tab_serv_entry& tse) {
  check_init();
  require_service(tse, "GET_SERV_COMM_PROTOCOL");
  return tse.comm_behav;
}
bool is_protocol_safe(const tab_serv_entry& tse) {
  check_init();
  require_service(tse, "IS_PROTOCOL_SAFE");
  return tse.protocol_safe;
}

void create_table_service(table_service& ts) {
  check_init();
  ts = {};
}

void destroy_table_service(table_service& ts) {
  check_init();
  internal_table::erase_lst(ts);
  ts = {};
}

void add_ts_entry(table_service& ts, const tab_serv_entry& tse) {
  trace("--> ADD_TS_ENTRY (" + ts_entry_to_string(tse) + ")");
  check_init();
  // This test is on the whole entry, not on the key. An entry with a known key but, say, another
  // tool path passes it and is left to less_than during the ordered insertion.
  if (internal_table::existe(ts, tse))
    refuse("ADD_TS_ENTRY : The entry " + ts_entry_to_string(tse) +
           " already exists in the table this should not happend");
  ts = internal_table::ajouter_ordonne(tse, ts);
  trace("<-- ADD_TS_ENTRY");
}

bool is_entry_in_table(const clef& k, const table_service& ts) {
  trace("--> IS_ENTRY_IN_TABLE ((" + key_text(k) + "), TS)");
  check_init();
  const bool found = internal_table::existe_estampille(ts, k);
  trace("<-- IS_ENTRY_IN_TABLE");
  return found;
}

tab_serv_entry get_ts_entry(const table_service& ts, const clef& k) {
  trace("--> GET_TS_ENTRY (TS, " + text(k.main_q_name) + "-" + text(k.q_name) + ")");
  aff_table_service(ts);
  check_init();
  // Tested before reading, so that a missing key raises this unit's own error.
  if (!internal_table::existe_estampille(ts, k))
    refuse("GET_TS_ENTRY : The entry for which the key is provided is not in table");
  const tab_serv_entry e = internal_table::contenu_estampille(ts, k);
  trace("<-- GET_TS_ENTRY");
  return e;
}

tab_serv_entry access_entry(const table_service& ts, std::int32_t indice) {
  // No range test is made here: an indice outside the table is left to nieme_element.
  return internal_table::contenu(internal_table::nieme_element(ts, indice));
}

void delete_ts_entry(table_service& ts, const clef& k) {
  check_init();
  ts = internal_table::supprimer_estampille(ts, k);
}

void save_service_table(const table_service&, const services_fichiers::file_link&) {
  check_init();
  throw types_predefinis::not_implemented("SAVE_SERVICE_TABLE");
}

std::string ts_entry_to_string(const tab_serv_entry& tse) {
  return "(" + key_text(tse.la_clef) + ")\t\t -> " + image(tse.tp_service) + " = " + text(tse.internal_name) +
         ", " + text(tse.tool_path) + ", " + text(tse.the_value) + ", " + images::boolean(tse.protocol_safe);
}

void aff_table_service(const table_service& ts) {
  // get_ts_entry calls this on each lookup, so leaving early spares turning the whole table into
  // text when the category is off.
  if (!utilitaires_traces::is_trace_set(categorie_de_traces::u_gest_table_des_services)) return;
  trace("Table des services ");
  trace(std::string(23, '-'));
  for (auto* n = ts.l.premier.get(); n; n = n->suivant.get()) trace("   " + ts_entry_to_string(n->obj));
  trace(std::string(46, '-'));
}

} // namespace gest_table_des_services
