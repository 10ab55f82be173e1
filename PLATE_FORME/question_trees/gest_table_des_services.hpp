// The service table: what serves each question of a question tree. An
// ordered table of entries keyed by (main question, question, origin
// question); an entry is a service (program, parameters, communication
// mode, protocol safety) or an option (the value that replaces "$" and its
// internal name in a service's parameters).
//
// Two different entries with one key are an error wherever the table's
// order meets them (less_than): traced, numbered message 53 shown as an
// error, gest_table_des_services_error.
//
// Every operation but get_tab_entry_clef, less_than, access_entry,
// ts_entry_to_string and aff_table_service needs the unit started
// (gest_table_des_services_not_initialized otherwise). Traces go to
// u_gest_table_des_services, refusals to internal_error.
#pragma once

#include <cstdint>
#include <string>

#include "PLATE_FORME/env/interface_environnement_types.hpp"
#include "PLATE_FORME/model_store/file_link.hpp"
#include "TOOL_API/glistes_ordonnees.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace gest_table_des_services {

using vt_strings::vstring;
using interface_environnement::comm_behaviour_type;

VANTOR_FAILURE(gest_table_des_services_error, "GEST_TABLE_DES_SERVICES.GEST_TABLE_DES_SERVICES_ERROR");
VANTOR_FAILURE(gest_table_des_services_not_initialized,
               "GEST_TABLE_DES_SERVICES.GEST_TABLE_DES_SERVICES_NOT_INITIALIZED");

struct clef {
  vstring main_q_name;
  vstring q_name;
  vstring origin_q_name;  // empty for a question directly under the root
  bool operator==(const clef&) const = default;
};

enum class type_tab_entry { UNE_OPTION = 0, UN_SERVICE = 1, NONE = 2 };
// "UNE_OPTION", "UN_SERVICE", "NONE".
std::string image(type_tab_entry t);

struct tab_serv_entry {
  clef la_clef;
  vstring internal_name;
  vstring tool_path;
  vstring the_value;
  type_tab_entry tp_service = type_tab_entry::NONE;
  comm_behaviour_type comm_behav = comm_behaviour_type::COMM_NAMMED_PIPE;
  bool protocol_safe = false;
  bool operator==(const tab_serv_entry&) const = default;
};

clef get_tab_entry_clef(const tab_serv_entry& item);
// Main question names first, then question names, then origins; three
// equal names are the key error (see above).
bool less_than(const clef& a, const clef& b);

struct internal_table_tag {
  static constexpr const char* name = "GEST_TABLE_DES_SERVICES.INTERNAL_TABLE";
};
using internal_table = glistes_ordonnees<tab_serv_entry, clef, &get_tab_entry_clef, &less_than, internal_table_tag>;
using table_service = internal_table::liste_o;

// A second start: traced, gest_table_des_services_error.
void init_gest_table_des_services();
void term_gest_table_des_services();

void create_clef(clef& k, const vstring& main_q_name, const vstring& q_name, const vstring& origin_q_name);
clef create_clef(const vstring& main_q_name, const vstring& q_name, const vstring& origin_q_name);
void destroy_clef(clef& k);
vstring get_clef_main_q_name(const clef& k);
vstring get_clef_q_name(const clef& k);
vstring get_clef_origin_q_name(const clef& k);

void create_service_entry(tab_serv_entry& tse, const clef& k, const vstring& internal_name,
                          const vstring& path_executable, comm_behaviour_type comm_behav, bool protocol_safety,
                          const vstring& parameters);
// Options communicate by named pipe and are not safe.
void create_option_entry(tab_serv_entry& tse, const clef& k, const vstring& internal_name,
                         const vstring& the_parameter);
// Empty texts, kind NONE, COMM_NAMMED_PIPE, protocol safe.
void destroy_ts_entry(tab_serv_entry& tse);
bool is_option(const tab_serv_entry& tse);
bool is_service(const tab_serv_entry& tse);
vstring get_entry_internal_name(const tab_serv_entry& tse);
// The option's value; another kind: traced, gest_table_des_services_error.
vstring get_real_parameter(const tab_serv_entry& tse);
// Service accessors; another kind: traced, gest_table_des_services_error.
services_fichiers::file_link get_path_executable(const tab_serv_entry& tse);
vstring get_parameters(const tab_serv_entry& tse);
comm_behaviour_type get_serv_comm_protocol(const tab_serv_entry& tse);
bool is_protocol_safe(const tab_serv_entry& tse);

void create_table_service(table_service& ts);
void destroy_table_service(table_service& ts);
// At the place of its key. An entry equal in every field to one of the
// table: traced "already exists", gest_table_des_services_error; another
// entry of the same key: the key error.
void add_ts_entry(table_service& ts, const tab_serv_entry& tse);
bool is_entry_in_table(const clef& k, const table_service& ts);
// A copy of the entry of key k; the table is dumped to the trace first. No
// such entry: traced, gest_table_des_services_error.
tab_serv_entry get_ts_entry(const table_service& ts, const clef& k);
// The indice-th entry in key order, from 1.
tab_serv_entry access_entry(const table_service& ts, std::int32_t indice);
void delete_ts_entry(table_service& ts, const clef& k);
// The table is never written to a file: types_predefinis::not_implemented.
void save_service_table(const table_service& st, const services_fichiers::file_link& in_file);

// "(main-question-origin)", two tabs, " -> ", the kind, " = ", internal
// name, ", ", tool path, ", ", value, ", ", TRUE or FALSE (protocol safety).
std::string ts_entry_to_string(const tab_serv_entry& tse);
void aff_table_service(const table_service& ts);

} // namespace gest_table_des_services
