// Internal operations of the model store shared by its source files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace low_level_model_management::internal {

using glst_vexa_instructions::vexa_instruction;
using T = glst_vexa_instructions::type_vexa_instruction;
using instr_list = glst_vexa_instructions::internal_glst_vexa_instruction;

// Fails with model_management_not_initialized before the start.
void check_started();

// Traces under the store's own category, internal_error, internal_warning.
void trace(std::string_view text);
void trace_error(std::string_view text);
void trace_warning(std::string_view text);
// Traces under internal_error, then raises model_management_error.
[[noreturn]] void fail(std::string_view text);

// The enumeration literal in capitals ("INTERMEDIARY_POINT").
std::string type_name(T t);
// The text form for traces (a text too long for the bounded form is
// traced by its code alone).
std::string trace_text(const vexa_instruction& i);

// The object number of an instruction (CN, CA, CT, CM, CB: the second
// argument; PO, PT: the first); other types: traced, model_management_error.
vexa_obj_id get_vexa_id(const vexa_instruction& i);
// The first number other than -1 from the list's current element; -1 when
// none.
vexa_obj_id get_vexa_id(const programme& l);

// The result of a lookup: slot index (1-based, 0 when none) and whether a
// slot was taken.
struct place {
  std::int32_t ind = 0;
  bool new_node = false;
};
place find_in_sub_tab(el_tab_obj& e_tab, vexa_obj_id id_obj, bool realloc);
place find_the_right_place(tab_obj& hash_tab, vexa_obj_id id_obj, el_tab_obj*& el_t_obj, bool realloc);
// The description in slot ind of the sub-table (a holder counting slots
// that a release emptied: range_failure).
programme& slot(const el_tab_obj& e_tab, std::int32_t ind);
// The description of that number in the table, nullptr when none.
programme* lookup(const tab_obj& table, vexa_obj_id id_obj);
// put_object_in_page; copy_each false shares each instruction's arguments
// with the list, which the caller then drops.
void place_objects(page_description& page_desc, const programme& obj_description, bool copy_each);
// consume: obj_description becomes empty and each of its cells is released
// once its instruction is placed.
void place_objects(page_description& page_desc, programme& obj_description, bool copy_each, bool consume);

// The stored description of that rank (not a copy); the empty list when
// the sub-tables run out.
programme get_obj_from_pos(const tab_obj& hash_tab, std::int32_t pos);
programme loc_get_node_n_dsc(const page_description& page, std::int32_t pos);
programme loc_get_connector_n_dsc(const page_description& page, std::int32_t pos);
programme loc_get_box_n_dsc(const page_description& page, std::int32_t pos);

// A deep copy, cursor on its first element.
programme deep_copy(const programme& p);
// Destroys every instruction list of the page and makes it the empty page.
void dispose_page(page_description& the_page);
// The first entry holding no object (1-based), 0 when none.
std::int32_t get_new_place_for_page(const a_tab_page& t_pag);
// A new table of increment_pages empty entries, or one entry grown by
// increment_pages.
a_tab_page new_page_table();
void grow_page_table(const a_tab_page& t_pag);
page_description& entry(const model_description& m, std::int32_t i);
// Equal to the empty page in every field: a page of a loaded model not yet
// read.
bool is_placeholder(const page_description& p);

// The page's lines in page-file order: nodes, boxes, connectors by rank,
// each object's lines together; a node's leading position lines come right
// after its first creation line, latest last, so reading them back
// rebuilds the same description.
void for_each_page_line(const page_description& page, const std::function<void(const vexa_instruction&)>& act);
// to_parvis false: writes the page file (through a file beside it renamed
// over it); true: sends the lines on the client side.
void write_page(const page_description& page_dsc, const services_fichiers::file_link& file_name, bool to_parvis);
// Sends one instruction to the front-end.
void send_to_client(const vexa_instruction& i);

// "VT_MNGR/" for an empty link, the path with a final "/" otherwise.
std::string directory_text(const services_fichiers::file_link& dir);
// The file name in the directory (localized file; creates the directory
// when missing).
services_fichiers::file_link file_in(const std::string& dir_text, std::string_view name);

// Reads page pag_id of a hierarchical model from its directory into entry
// ind_pag_tab (0: the entry of the structure node numbered pag_id).
std::int32_t manage_default_page(model_description& model_desc, vexa_page_id pag_id, std::int32_t ind_pag_tab);
// The identifiers of the extra pages (every page but the root) that the
// structure's page nodes name, in the order of the nodes' object numbers:
// entry i of a loaded model's page table, until read, stands for the i-th.
std::vector<vexa_page_id> extra_page_ids(const page_description& structure);
// Reads every entry among 1 .. number_of_pages not yet read.
void read_placeholders(model_description& m);

} // namespace low_level_model_management::internal
