// The model store: models made of pages, each page keeping its objects
// (nodes, connectors, boxes) as lists of VEXA instructions; the model
// directory's files (save and load); the pages of a hierarchical model and
// their links; the sending of a model to the front-end.
//
// Sources: llmm_records.cpp (records, identifiers, start and stop),
// llmm_tables.cpp (object tables and queries), llmm_save.cpp (page files),
// llmm_load.cpp (reading a model directory), llmm_hierarchy.cpp (extra
// pages and links), llmm_send.cpp (sending to the front-end). Internal
// operations shared by them are in llmm_internal.hpp.
//
// Sharing: a copy of a page shares its sub-tables with the original, and a
// copy of a model shares the page table; both are held by shared
// ownership. Releasing a page empties its sub-tables for every holder (a
// holder that still counts slots in them gets range_failure, never freed
// memory). Sub-tables and page tables grow in place, so every holder sees
// the new slots.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace low_level_model_management {

// -1 means none; page 0 is the structure page, page 1 the root page.
using vexa_page_id = std::int32_t;
using vexa_obj_id = std::int32_t;

struct extended_vexa_id {
  vexa_page_id pag_id = -1;
  vexa_obj_id obj_id = -1;

  bool operator==(const extended_vexa_id&) const = default;
};

inline constexpr vexa_page_id root_page_id = 1;
inline constexpr vexa_page_id mod_structure_id = 0;
inline constexpr std::int32_t net_identifier = 1;
inline constexpr std::int32_t max_h_coding = 16;
inline constexpr std::int32_t increment_objects = 30;
inline constexpr std::int32_t increment_pages = 5;
inline constexpr std::int32_t first_ms_obj_id = 2;

// Names used in the structure page.
inline constexpr std::string_view id_txt_for_pag_id = "pagenb";
inline constexpr std::string_view id_rac_link_page = "hlink";
inline constexpr std::string_view id_txt_for_box_id = "boxnumber";
inline constexpr std::string_view id_node_repr_page = "page";

enum class type_page : std::uint8_t { DIRECT, LINK };
enum class parvis_classification : std::uint8_t { box_entity, node_entity, connector_entity };

VANTOR_FAILURE(model_management_error, "LOW_LEVEL_MODEL_MANAGEMENT.MODEL_MANAGEMENT_ERROR");
VANTOR_FAILURE(model_management_not_initialized, "LOW_LEVEL_MODEL_MANAGEMENT.MODEL_MANAGEMENT_NOT_INITIALIZED");

using programme = glst_vexa_instructions::programme;

// One sub-table: its slots (slot k at index k - 1), each the description of
// one object; null while never used. The first size_here slots are in use.
struct el_tab_obj {
  std::shared_ptr<std::vector<programme>> sub_tab;
  std::int32_t size_here = 0;
  // The slot of each object number in use, shared with sub_tab by the
  // copies of the sub-table; it spares a scan of every slot per lookup.
  std::shared_ptr<std::unordered_map<vexa_obj_id, std::int32_t>> slot_of;

  bool operator==(const el_tab_obj&) const = default;
};
// Object number n lives in sub-table (n mod 16) + 1, here index n mod 16.
using tab_obj = std::array<el_tab_obj, max_h_coding>;

struct page_description {
  vexa_page_id page_id = -1;
  type_page tp_page = type_page::DIRECT;
  vt_strings::vstring formalism;
  tab_obj nodes;
  tab_obj connectors;
  tab_obj boxes;
  std::int32_t nb_nodes = 0;
  std::int32_t nb_connectors = 0;
  std::int32_t nb_boxes = 0;

  // Field by field; sub-tables compare by identity.
  bool operator==(const page_description&) const = default;
};

// Entry i of the table at index i - 1.
using a_tab_page = std::shared_ptr<std::vector<page_description>>;
inline const a_tab_page no_page_list{};
// Layout files that a load could not read whole, by file name, with the
// lines it could not read (no lines at all: the file could not be read).
using unread_layout_lines = std::map<std::string, std::optional<std::vector<std::string>>>;

struct model_description {
  page_description root_page;
  page_description structure;
  a_tab_page other_pages;
  bool is_hierarchical = false;
  vexa_page_id current_page_id = 2;
  std::int32_t current_gs_node_id = first_ms_obj_id;
  std::int32_t number_of_pages = 0;
  // The directory the model was read from, ending with "/".
  vt_strings::vstring path;
  // The layout files of that directory that the load could not read whole.
  // Shared by the copies of the model like its page table; empty when every
  // layout file was read whole. A save into the same directory keeps those
  // lines in their file (see save_model).
  std::shared_ptr<unread_layout_lines> unread_layout;
};

// The value of every page record by default and after release.
extern const page_description empty_page;

// ---- Start and stop ---------------------------------------------------------

// A second call: traced, model_management_error.
void init_model_management();
// Not started: model_management_not_initialized; changes nothing.
void term_model_management();

// Every operation below but get_attribute_value and
// string_to_extended_vexa_id fails with model_management_not_initialized
// before init_model_management.

// ---- Models and pages -------------------------------------------------------

void create_empty_model(model_description& model, bool hierarchical);
// Releases every page, then the model is an empty flat model.
void dispose_model(model_description& model);
// the_page becomes the empty page with that identifier and formalism. The
// text form over 350 characters: vstring_too_long.
void create_page(const vt_strings::vstring& vpage_formalism, vexa_page_id page_identifier,
                 page_description& the_page);
void create_page(std::string_view spage_formalism, vexa_page_id page_identifier, page_description& the_page);
// current_page_id, which then increases by 1 (at the largest identifier:
// range_failure).
vexa_page_id get_new_vexa_page_id(model_description& model);

// ---- Accessors --------------------------------------------------------------

vexa_page_id get_page_id(const page_description& page);
type_page get_page_type(const page_description& page);
// Root page only (else traced, types_predefinis::not_implemented).
vt_strings::vstring get_page_formalism(const page_description& page);
std::string get_page_formalism_str(const page_description& page);
// An empty root page gives a warning trace and the empty formalism.
vt_strings::vstring get_root_formalism(const model_description& model);
std::string get_root_formalism_str(const model_description& model);
std::int32_t get_nb_node(const page_description& page);
std::int32_t get_nb_connectors(const page_description& page);
std::int32_t get_nb_box(const page_description& page);
bool is_page_empty(const page_description& page);
// A copy sharing the model's sub-tables.
void get_root_page(const model_description& model, page_description& page);
bool is_it_hierarchical(const model_description& model);
std::int32_t get_number_of_extra_page(const model_description& model);
// Never provided: page 1 gives model_management_error, any other page
// types_predefinis::not_implemented (both traced); result NUL-filled first.
void get_page_link(const model_description& ms, vexa_page_id page_id, vt_strings::vstring& result);

// ---- Identifiers --------------------------------------------------------------

// The object first.
extended_vexa_id create_extended_vexa_id(vexa_obj_id obj_id, vexa_page_id pag_id);
vexa_page_id get_pag_id(const extended_vexa_id& id);
vexa_obj_id get_obj_id(const extended_vexa_id& id);
// "(P => 1, N => 12)".
std::string extended_vexa_id_to_string(const extended_vexa_id& id);
// Always types_predefinis::not_implemented.
extended_vexa_id string_to_extended_vexa_id(std::string_view s);
std::int32_t vexa_page_id_to_integer(vexa_page_id id);
std::int32_t vexa_obj_id_to_integer(vexa_obj_id id);
// Below -1: range_failure.
vexa_page_id integer_to_vexa_page_id(std::int64_t i);
vexa_obj_id integer_to_vexa_obj_id(std::int64_t i);
// Decimal integer text, blanks around allowed; anything else, or a value
// outside the identifier's range: range_failure.
vexa_page_id string_to_vexa_page_id(std::string_view s);
vexa_obj_id string_to_vexa_obj_id(std::string_view s);
// Decimal digits, "-1" for none.
std::string vexa_page_id_to_string(vexa_page_id id);
std::string vexa_obj_id_to_string(vexa_obj_id id);

// ---- Object tables and queries ------------------------------------------------

// Stores copies of the instructions (CN, CA, CB create or extend an
// object; CT, CM, PO, PT go to an existing object; DB, FB are skipped with
// a warning). Any other type, or an attribute of an unknown object: traced,
// model_management_error, the page keeping what was placed before.
void put_object_in_page(page_description& page_desc, const programme& obj_description);
// The same for a list the caller gives up (a file just parsed): the page
// takes its instructions as they are instead of copies, so a page being
// loaded is never held twice.
void put_object_in_page(page_description& page_desc, programme&& obj_description);
// Deep copies. Not found: traced, model_management_error.
programme get_obj_desc(const page_description& page_desc, vexa_obj_id id_obj);
void get_obj_desc(model_description& model_desc, const extended_vexa_id& e_id_obj, programme& obj_dsc);
// Deep copy of the object of that rank (1 .. count); aestetic has no effect.
// Rank 0 or below: range_failure.
programme get_node_n_dsc(const page_description& page_desc, std::int32_t pos, bool aestetic);
programme get_connector_n_dsc(const page_description& page_desc, std::int32_t pos, bool aestetic);
programme get_box_n_dsc(const page_description& page_desc, std::int32_t pos, bool aestetic);
// The last CA's ends; (-1, -1) without CA. A CN or CB: traced,
// model_management_error.
void get_arc_ends(const programme& full_dsc, vexa_obj_id& start_node, vexa_obj_id& arrival_node);
// Kind, number, class and position (PO's second argument in pos_v, its
// third in pos_h; 100, 100 without PO). No creation instruction: traced,
// model_management_error.
void get_entity_information(const programme& full_dsc, vt_strings::vstring& entity_class,
                            parvis_classification& entity_typ, vexa_obj_id& entity_id, std::int32_t& pos_v,
                            std::int32_t& pos_h);
void get_entity_information(const programme& full_dsc, vt_strings::vstring& entity_class,
                            parvis_classification& entity_typ, vexa_obj_id& entity_id);
// A CT's value, or the lines of the run of CMs of that name; empty when
// none. Needs no start.
glst_chaine_variables::internal_glst_chv::liste get_attribute_value(const programme& full_dsc,
                                                                    const vt_strings::vstring& attribute_name);
// Page 1: the root page emptied; another page of a hierarchical model:
// removed from the page table (the structure page is left as it is); the
// pages not yet read are read first.
void destroy_page_in_model(model_description& model, vexa_page_id page_identifier);

// ---- Model directory ----------------------------------------------------------

// Writes every page into to_directory (empty: "VT_MNGR/"), which must exist.
// Pages not yet read from the model's directory are read first; each file
// is written beside its old version and renamed over it. Positions go into
// the page files, so the directory's other store files are removed, except
// a layout file the load could not read whole: saved into the model's own
// directory, it keeps the lines that were not read (one that could not be
// read at all stays as it was).
void save_model(model_description& m_w, const services_fichiers::file_link& to_directory);
// Reads the model directory (empty: "VT_MNGR/"): hierarchical exactly when
// ".model.0" exists. model is assigned only on success. A layout line that
// does not parse is reported and passed over; the other lines are kept.
void acquire_model_from_disk(model_description& model, const services_fichiers::file_link& from_directory);

// ---- Hierarchy ----------------------------------------------------------------

// The identifier the structure page gives the page table's entry
// page_number (its "pagenb" text).
vexa_page_id get_id_extra_page_n(const model_description& ms, std::int32_t page_number);
// The lookups read pages not yet read into the model's page table.
type_page get_page_type(model_description& ms, vexa_page_id page_id);
void get_page_desc(model_description& ms, vexa_page_id page_id, page_description& page_desc);
// The page the box opens, -1 when none.
vexa_page_id get_id_page_from_box(model_description& ms, vexa_obj_id box_id, vexa_page_id pag_of_box_id);
vexa_page_id get_id_page_from_box(model_description& ms, const extended_vexa_id& box);
// Stores the page (root or extra) and records it in the structure page.
void put_page_in_model(model_description& the_model, const page_description& the_page, bool this_is_root_page);
// Records in the structure page that box box_number of father_page opens
// daughter_page.
void link_two_pages(vexa_obj_id box_number, model_description& the_model, vexa_page_id father_page,
                    vexa_page_id daughter_page);

// ---- Front-end ------------------------------------------------------------------

// DE, the pages (a sub-page framed by CD(box) and CD(0)), FE, one message
// each on the client side. A box opening a page being sent already: traced,
// model_management_error, no FE.
void send_model_to_parvis(model_description& m_w);

} // namespace low_level_model_management
