// The kit catalogue: the files that kits bring (kit, architecture, class,
// file, formalism served, version, what to do when the file is already
// installed), catalogue files (the platform's own "VT_catalog" and each
// kit's), their merging and queries, the registered tool kits, and the
// interactive entry of catalogue elements.
//
// Catalogue file: the writer's version, the kind in upper case, then one
// line per element: kit TAB architecture TAB class TAB file base name TAB
// formalism TAB version TAB behaviour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/version_number_management.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace kit_catalog_management {

inline constexpr std::string_view vt_kit_name = "VANTOR";
inline constexpr std::string_view instal_kit_name = "VT_INSTALLER";
inline constexpr std::string_view instal_upgrd_kit_name = "VT_INSTALLER_UPGRADE_ONLY";
inline constexpr std::string_view kw_all_arch = "NO_ARCHITECTURE_RELATED";
inline constexpr std::string_view kw_all_formalism = "ANY_FORMALISM";
inline constexpr char field_separator = '\t';
inline constexpr std::string_view import_nam_ext_separator = ".";

enum class kit_elem_class {
  NONE, IN_EXECUTABLE, IN_GLOBAL_DATA, SERV_REF_FILE, SERV_SERV_FILE, IN_MESSAGE, DIR_WITH_EXECUTABLE,
  FORMALISM_DESCRIPTION,
};
enum class override_behaviour { B_NONE, B_REPLACE, B_PRESERVE, B_LATEST, B_ASK };
enum class kit_types {
  VT_CATALOG, PLATFORM_KIT, FORMALISM_KIT, TOOL_KIT, REGISTERED_TOOL_KIT, CUSTOM_KIT, INSTALER_UPGRADE_KIT,
  INSTALER_KIT,
};
// The upper-case literals.
std::string image(kit_elem_class c);
std::string image(override_behaviour b);
std::string image(kit_types k);

struct catalog_element {
  vt_strings::vstring kit_name;
  vt_strings::vstring archi_name;
  kit_elem_class file_class = kit_elem_class::NONE;
  vt_strings::vstring file_name;
  vt_strings::vstring related_formalism;
  version_number_management::version_descriptor version;
  override_behaviour ovr_behav = override_behaviour::B_NONE;
  bool operator==(const catalog_element&) const = default;
};
// An element held in a catalogue (null: absent).
using a_catalog_element = const catalog_element*;

// The key of an element: kit, architecture, file, formalism.
struct estampille_ce {
  vt_strings::vstring k_name, a_name, f_name, r_form;
  bool operator==(const estampille_ce&) const = default;
};

// Elements in ascending key order.
struct catalog {
  kit_types kit_type = kit_types::VT_CATALOG;
  std::vector<catalog_element> content;
};

// The tool kits the kit administration program knows by name.
enum class registered_tools {
  NO_SELECTED_REG_TOOL,
  MORVANE, BRAKEL, FENNICK, ORVASK, FENDREL, BRENNIC, KALTROP, ZEVRIN, QUELLAN, DARNOCK, TIVERN,
  LOSKAR, MERRICK, PELVAN, RUSTOV, SANDREL, TORVIK, ULMAR, VESSIK, WARDEN, YSKEL,
  WEXMOR,
};

VANTOR_FAILURE(kit_catalog_error, "KIT_CATALOG_MANAGEMENT.KIT_CATALOG_ERROR");
VANTOR_FAILURE(catalog_element_exist_error, "KIT_CATALOG_MANAGEMENT.CATALOG_ELEMENT_EXIST_ERROR");
// Declared only: no operation raises it.
VANTOR_FAILURE(catalog_element_identical_error, "KIT_CATALOG_MANAGEMENT.CATALOG_ELEMENT_IDENTICAL_ERROR");
VANTOR_FAILURE(kit_catalog_management_not_initialized, "KIT_CATALOG_MANAGEMENT.KIT_CATALOG_MANAGEMENT_NOT_INITIALIZED");
VANTOR_FAILURE(kit_get_catalog_element_cancelled, "KIT_CATALOG_MANAGEMENT.KIT_GET_CATALOG_ELEMENT_CANCELLED");
VANTOR_FAILURE(kit_versionning_problem, "KIT_CATALOG_MANAGEMENT.KIT_VERSIONNING_PROBLEM");
// The catalogue's ordered list holds no element of that key.
VANTOR_FAILURE(stamp_not_found, "KIT_CATALOG_MANAGEMENT.INTERNAL_CATALOG.STAMP_NOT_FOUND");

// A second initialisation: traced, kit_catalog_error.
void init_kit_catalog_management();
void term_kit_catalog_management();

// Element accessors; each needs the unit initialised.
vt_strings::vstring get_ce_kit_name(const catalog_element& ce);
void set_ce_kit_name(catalog_element& ce, const vt_strings::vstring& v);
vt_strings::vstring get_ce_arch_name(const catalog_element& ce);
void set_ce_arch_name(catalog_element& ce, const vt_strings::vstring& v);
kit_elem_class get_ce_class(const catalog_element& ce);
void set_ce_class(catalog_element& ce, kit_elem_class v);
vt_strings::vstring get_ce_name(const catalog_element& ce);
void set_ce_name(catalog_element& ce, const vt_strings::vstring& v);
vt_strings::vstring get_ce_rel_formalism(const catalog_element& ce);
void set_ce_rel_formalism(catalog_element& ce, const vt_strings::vstring& v);
version_number_management::version_descriptor get_ce_version(const catalog_element& ce);
void set_ce_version(catalog_element& ce, const version_number_management::version_descriptor& v);
override_behaviour get_ce_behavior(const catalog_element& ce);
void set_ce_behavior(catalog_element& ce, override_behaviour v);
void new_catalog_element(catalog_element& ce);
void destroy_catalog_element(catalog_element& ce);

estampille_ce get_ce_stamp(const catalog_element& ce);
bool less_than(const estampille_ce& a, const estampille_ce& b);

void new_catalog(catalog& cat, kit_types its_type);
void destroy_catalog(catalog& cat);
kit_types get_catalog_type(const catalog& cat);
std::int32_t get_catalog_size(const catalog& cat);
// From 1; beyond the size: range_failure.
a_catalog_element get_catalog_element_by_pos(const catalog& cat, std::int32_t pos);
// No such key: stamp_not_found.
a_catalog_element get_catalog_element_by_name(const catalog& cat, const vt_strings::vstring& having_name,
                                              const vt_strings::vstring& in_kit,
                                              const vt_strings::vstring& for_architecture,
                                              const vt_strings::vstring& for_formalism);
bool is_ce_in_catalog(const catalog& cat, const catalog_element& ce);
bool is_kit_in_catalog(const vt_strings::vstring& kname, const catalog& the_cat);
// An equal key: catalog_element_exist_error, the catalogue unchanged; an
// installer's element in a VT_CATALOG is ignored.
void add_new_ce_in_catalog(catalog& cat, const catalog_element& ce);
void supress_ce_by_characteristics(catalog& cat, const vt_strings::vstring& k_name,
                                   const vt_strings::vstring& arch_name, const vt_strings::vstring& el_name,
                                   const vt_strings::vstring& rform_name);
// Not implemented: types_predefinis::not_implemented.
void supress_ce_by_name(catalog& cat, const vt_strings::vstring& el_name);
void supress_ce_by_arch(catalog& cat, const vt_strings::vstring& arch_name);
void supress_ce_by_rel_formalism(catalog& cat, const vt_strings::vstring& rform_name);
// c3 := c2's elements and c1's, of c1's kind; a key in both:
// catalog_element_exist_error.
void merge_catalogs(const catalog& c1, const catalog& c2, catalog& c3);
// "<kit> (<architecture>)" of every kit file bound to an architecture, once
// each; "<kit> (<message 289>)" for a formalism description.
glst_chaine_variables::internal_glst_chv::liste get_kit_list_from_catalog(const catalog& cat,
                                                                          bool filter_platform_kit);

// from_file empty: the platform's "VT_catalog". Not found:
// kit_catalog_error (for a given file also traced and message 345 shown);
// written by a version below 1.4.5: kit_versionning_problem; any other
// fault: "ACQUIRE_CATALOG: read error", kit_catalog_error. cat is changed
// only when the whole file was read.
void acquire_catalog(catalog& cat, const version_number_management::version_descriptor& kit_manager_version,
                     const services_fichiers::file_link& from_file);
// Rewrites the file (by rename). An element with an empty field, a field
// holding a tab or a line end, or a line over 350 characters:
// "SAVE_CATALOG: conversion error", kit_catalog_error, the file unchanged.
void save_catalog(const catalog& cat, const version_number_management::version_descriptor& kit_manager_version,
                  const services_fichiers::file_link& to_file);
// The element's file line (the file's base name).
vt_strings::vstring ce_to_vstring(const catalog_element& ce);
void display_catalog(const catalog& cat);
void display_catalog_element(a_catalog_element ce);

vt_strings::vstring make_kit_name_and_arch_reference(const vt_strings::vstring& name,
                                                     const vt_strings::vstring& adjective);
// A text without a blank: range_failure.
void extract_kit_name_and_arch(const vt_strings::vstring& ident, vt_strings::vstring& name,
                               vt_strings::vstring& adjective);
// "<base name>.<architecture>.<formalism>", both in lower case.
vt_strings::vstring get_importation_name(const catalog_element& ce);

// NO_SELECTED_REG_TOOL: kit_catalog_error.
vt_strings::vstring get_reg_toolkit_name(registered_tools rtoolk_id);
std::string get_reg_toolkit_name_str(registered_tools rtoolk_id);
vt_strings::vstring get_reg_toolkit_form(registered_tools rtoolk_id);
std::string get_reg_toolkit_form_str(registered_tools rtoolk_id);

// ---- Interactive entry ------------------------------------------------------

// Fills ce, asking for the fields left open (NONE, empty texts, 0.0.0,
// B_NONE); the file name is always asked. Any cancel:
// kit_get_catalog_element_cancelled, what was filled before stays.
void get_catalog_element(catalog_element& ce, kit_elem_class in_class, const vt_strings::vstring& arch_name,
                         const vt_strings::vstring& rel_form, const vt_strings::vstring& for_name,
                         const version_number_management::version_descriptor& version,
                         override_behaviour repl_behav, std::string_view windows_title, bool enable_all_arch);
// The architecture chosen (the head entry "any architecture" when offered
// gives NO_ARCHITECTURE_RELATED); cancel: kit_get_catalog_element_cancelled.
void select_architecture(std::string_view msg, bool enable_any_arch_possibility,
                         donnees_environnement::vt_available_architectures& arch);
// The kind chosen; cancelled: VT_CATALOG and cancel_selected true.
kit_types get_a_kit_type(bool& cancel_selected);

} // namespace kit_catalog_management
