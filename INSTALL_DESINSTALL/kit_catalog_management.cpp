#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"

#include <algorithm>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace kit_catalog_management {

namespace {

using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
using vt_strings::vstring;
using chv = glst_chaine_variables::internal_glst_chv;
namespace rd = utilitaires_pour_fichiers_texte;
namespace vnm = version_number_management;

bool operational = false;
rd::fic_txt_lect special_line_split = 0;

void check_init() {
  if (!operational) throw kit_catalog_management_not_initialized();
}

std::string text(const vstring& v) { return vt_strings::to_string(v); }
vstring vs(std::string_view s) { return vt_strings::to_vstring(s); }

void trace(std::string_view s) { affiche_trace(categorie_de_traces::u_kit_catalog_management, s); }

void internal_error(std::string_view s) { affiche_trace(categorie_de_traces::internal_error, s); }

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

std::string trimmed(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The literal of value n of an enumeration given by its image, matched in
// any case, surrounding blanks ignored; anything else: range_failure.
template <class E>
E literal_value(const std::string& s, int count) {
  const std::string u = upper(trimmed(s));
  for (int k = 0; k < count; ++k)
    if (image(static_cast<E>(k)) == u) return static_cast<E>(k);
  throw range_failure("KIT_CATALOG_MANAGEMENT : not a literal : " + s);
}

std::string base_name(const vstring& name) {
  const std::string n = text(name);
  const std::size_t slash = n.rfind('/');
  return slash == std::string::npos ? n : n.substr(slash + 1);
}

std::string element_line(const catalog_element& ce, const std::string& file) {
  const char t = field_separator;
  return text(ce.kit_name) + t + text(ce.archi_name) + t + image(ce.file_class) + t + file + t +
         text(ce.related_formalism) + t + vnm::version_descriptor_to_string_str(ce.version) + t +
         image(ce.ovr_behav);
}

std::vector<catalog_element>::const_iterator find_key(const catalog& cat, const estampille_ce& k) {
  const auto at = std::lower_bound(cat.content.begin(), cat.content.end(), k,
                                   [](const catalog_element& e, const estampille_ce& key) {
                                     return less_than(get_ce_stamp(e), key);
                                   });
  if (at != cat.content.end() && get_ce_stamp(*at) == k) return at;
  return cat.content.end();
}

// Inserts after the elements whose key is not greater (equal keys stay in
// the order they came).
void insert_ordered(catalog& cat, const catalog_element& ce) {
  const estampille_ce k = get_ce_stamp(ce);
  const auto at = std::upper_bound(cat.content.begin(), cat.content.end(), k,
                                   [](const estampille_ce& key, const catalog_element& e) {
                                     return less_than(key, get_ce_stamp(e));
                                   });
  cat.content.insert(at, ce);
}

services_fichiers::file_link catalogue_link(const services_fichiers::file_link& given) {
  if (!services_fichiers::get_path(given).empty()) return given;
  return services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::framework_global_admin,
                                      donnees_environnement::vantor_crt_catalog_file, "", "", "", "", 0, false);
}

std::string msg(framework_err_msg::frmwrk_err_id n) { return framework_err_msg::internal_msg_erreur::get_message(n); }

struct kit_entry {
  std::string_view name;
  std::string_view formalism;
};
constexpr kit_entry registered[] = {
    {"MORVANE", "Quell-Net"}, {"BRAKEL", "Quell-Net"},  {"FENNICK", "Quell-Net"}, {"ORVASK", "Quell-Net"},
    {"FENDREL", "Quell-Net"}, {"BRENNIC", "Quell-Net"}, {"KALTROP", "Quell-Net"}, {"ZEVRIN", "Quell-Net"},
    {"QUELLAN", "Quell-Net"}, {"DARNOCK", "Quell-Net"}, {"TIVERN", "Quell-Net"},  {"LOSKAR", "Quell-Net"},
    {"MERRICK", "Quell-Net"}, {"PELVAN", "Quell-Net"},  {"RUSTOV", "Quell-Net"},  {"SANDREL", "Quell-Net"},
    {"TORVIK", "Quell-Net"},  {"ULMAR", "Quell-Net"},   {"VESSIK", "Quell-Net"},  {"WARDEN", "Quell-Net"},
    {"YSKEL", "Quell-Net"},   {"WEXMOR", "WEXEL"},
};

const kit_entry& registered_kit(registered_tools id) {
  const auto n = static_cast<std::size_t>(id);
  if (n == 0 || n > std::size(registered)) throw kit_catalog_error("GET_REG_TOOLKIT : no tool kit selected");
  return registered[n - 1];
}


} // namespace

std::string image(kit_elem_class c) {
  static const char* const names[] = {"NONE",           "IN_EXECUTABLE", "IN_GLOBAL_DATA",      "SERV_REF_FILE",
                                      "SERV_SERV_FILE", "IN_MESSAGE",    "DIR_WITH_EXECUTABLE", "FORMALISM_DESCRIPTION"};
  return names[static_cast<int>(c)];
}

std::string image(override_behaviour b) {
  static const char* const names[] = {"B_NONE", "B_REPLACE", "B_PRESERVE", "B_LATEST", "B_ASK"};
  return names[static_cast<int>(b)];
}

std::string image(kit_types k) {
  static const char* const names[] = {"VT_CATALOG", "PLATFORM_KIT", "FORMALISM_KIT", "TOOL_KIT",
                                      "REGISTERED_TOOL_KIT", "CUSTOM_KIT", "INSTALER_UPGRADE_KIT", "INSTALER_KIT"};
  return names[static_cast<int>(k)];
}

void init_kit_catalog_management() {
  if (operational) {
    internal_error("INIT_KIT_CATALOG_MANAGEMENT: Unit already initialized");
    throw kit_catalog_error("INIT_KIT_CATALOG_MANAGEMENT");
  }
  special_line_split = rd::ouvrir_fichier(services_fichiers::create_file_link(""), true);
  rd::indique_separateur(special_line_split, field_separator);
  operational = true;
}

void term_kit_catalog_management() {
  if (!operational) throw kit_catalog_management_not_initialized();
  operational = false;
  rd::ferme_fichier(special_line_split);
}

vstring get_ce_kit_name(const catalog_element& ce) { check_init(); return ce.kit_name; }
void set_ce_kit_name(catalog_element& ce, const vstring& v) { check_init(); ce.kit_name = v; }
vstring get_ce_arch_name(const catalog_element& ce) { check_init(); return ce.archi_name; }
void set_ce_arch_name(catalog_element& ce, const vstring& v) { check_init(); ce.archi_name = v; }
kit_elem_class get_ce_class(const catalog_element& ce) { check_init(); return ce.file_class; }
void set_ce_class(catalog_element& ce, kit_elem_class v) { check_init(); ce.file_class = v; }
vstring get_ce_name(const catalog_element& ce) { check_init(); return ce.file_name; }
void set_ce_name(catalog_element& ce, const vstring& v) { check_init(); ce.file_name = v; }
vstring get_ce_rel_formalism(const catalog_element& ce) { check_init(); return ce.related_formalism; }
void set_ce_rel_formalism(catalog_element& ce, const vstring& v) { check_init(); ce.related_formalism = v; }
vnm::version_descriptor get_ce_version(const catalog_element& ce) { check_init(); return ce.version; }
void set_ce_version(catalog_element& ce, const vnm::version_descriptor& v) { check_init(); ce.version = v; }
override_behaviour get_ce_behavior(const catalog_element& ce) { check_init(); return ce.ovr_behav; }
void set_ce_behavior(catalog_element& ce, override_behaviour v) { check_init(); ce.ovr_behav = v; }
void new_catalog_element(catalog_element& ce) { check_init(); ce = catalog_element{}; }
void destroy_catalog_element(catalog_element& ce) { check_init(); ce = catalog_element{}; }

estampille_ce get_ce_stamp(const catalog_element& ce) {
  return {ce.kit_name, ce.archi_name, ce.file_name, ce.related_formalism};
}

bool less_than(const estampille_ce& a, const estampille_ce& b) {
  if (!(a.k_name == b.k_name)) return a.k_name < b.k_name;
  if (!(a.a_name == b.a_name)) return a.a_name < b.a_name;
  if (!(a.f_name == b.f_name)) return a.f_name < b.f_name;
  if (!(a.r_form == b.r_form)) return a.r_form < b.r_form;
  return false;
}

void new_catalog(catalog& cat, kit_types its_type) {
  check_init();
  cat = catalog{its_type, {}};
}

void destroy_catalog(catalog& cat) {
  check_init();
  cat.content.clear();
}

kit_types get_catalog_type(const catalog& cat) { check_init(); return cat.kit_type; }

std::int32_t get_catalog_size(const catalog& cat) {
  check_init();
  return static_cast<std::int32_t>(cat.content.size());
}

a_catalog_element get_catalog_element_by_pos(const catalog& cat, std::int32_t pos) {
  check_init();
  if (pos < 1 || pos > get_catalog_size(cat)) throw range_failure("GET_CATALOG_ELEMENT_BY_POS");
  return &cat.content[static_cast<std::size_t>(pos - 1)];
}

a_catalog_element get_catalog_element_by_name(const catalog& cat, const vstring& having_name, const vstring& in_kit,
                                              const vstring& for_architecture, const vstring& for_formalism) {
  check_init();
  const auto at = find_key(cat, {in_kit, for_architecture, having_name, for_formalism});
  if (at == cat.content.end()) throw stamp_not_found("GET_CATALOG_ELEMENT_BY_NAME");
  return &*at;
}

bool is_ce_in_catalog(const catalog& cat, const catalog_element& ce) {
  return find_key(cat, get_ce_stamp(ce)) != cat.content.end();
}

bool is_kit_in_catalog(const vstring& kname, const catalog& the_cat) {
  check_init();
  if (the_cat.kit_type == kit_types::VT_CATALOG && text(kname) == instal_kit_name) return false;
  return std::any_of(the_cat.content.begin(), the_cat.content.end(),
                     [&](const catalog_element& e) { return e.kit_name == kname; });
}

void add_new_ce_in_catalog(catalog& cat, const catalog_element& ce) {
  check_init();
  trace("--> ADD_NEW_CE_IN_CATALOG (CAT, CE)");
  trace("    CE :");
  display_catalog_element(&ce);
  trace("    CAT :");
  display_catalog(cat);
  if (!(cat.kit_type == kit_types::VT_CATALOG && text(ce.kit_name) == instal_kit_name)) {
    if (is_ce_in_catalog(cat, ce)) {
      internal_error("ADD_NEW_CE_IN_CATALOG: identical entries found");
      throw catalog_element_exist_error("ADD_NEW_CE_IN_CATALOG");
    }
    insert_ordered(cat, ce);
  }
  trace("<-- ADD_NEW_CE_IN_CATALOG");
}

void supress_ce_by_characteristics(catalog& cat, const vstring& k_name, const vstring& arch_name,
                                   const vstring& el_name, const vstring& rform_name) {
  check_init();
  trace("--> SUPRESS_CE_BY_CHARACTERISTICS (CAT, " + text(k_name) + text(arch_name) + text(el_name) +
        text(rform_name));
  if (!(cat.kit_type == kit_types::VT_CATALOG && text(k_name) == instal_kit_name)) {
    const auto at = find_key(cat, {k_name, arch_name, el_name, rform_name});
    if (at != cat.content.end()) cat.content.erase(at);
  }
  trace("<-- SUPRESS_CE_BY_CHARACTERISTICS");
}

void supress_ce_by_name(catalog&, const vstring&) {
  throw types_predefinis::not_implemented("SUPRESS_CE_BY_NAME");
}
void supress_ce_by_arch(catalog&, const vstring&) {
  throw types_predefinis::not_implemented("SUPRESS_CE_BY_ARCH");
}
void supress_ce_by_rel_formalism(catalog&, const vstring&) {
  throw types_predefinis::not_implemented("SUPRESS_CE_BY_REL_FORMALISM");
}

void merge_catalogs(const catalog& c1, const catalog& c2, catalog& c3) {
  check_init();
  catalog merged{c1.kit_type, c2.content};
  for (const catalog_element& e : c1.content) {
    if (is_ce_in_catalog(merged, e)) {
      internal_error("MERGE_CATALOGS: identical entries found");
      throw catalog_element_exist_error("MERGE_CATALOGS");
    }
    insert_ordered(merged, e);
  }
  c3 = std::move(merged);
}

chv::liste get_kit_list_from_catalog(const catalog& cat, bool filter_platform_kit) {
  check_init();
  chv::liste result;
  std::vector<std::string> held;
  const auto add = [&](const std::string& s) {
    held.push_back(s);
    result = chv::ajouter_queue(vs(s), result);
  };
  for (const catalog_element& e : cat.content) {
    const std::string ref = text(make_kit_name_and_arch_reference(get_ce_kit_name(e), get_ce_arch_name(e)));
    if (std::find(held.begin(), held.end(), ref) != held.end()) continue;
    if (text(get_ce_name(e)) == donnees_environnement::vt_install_form_dsc_on_disk_ext) {
      add(text(e.kit_name) + " (" + msg(framework_err_msg::vt_word_form_dsc_only) + ")");
    } else if (text(e.archi_name) == kw_all_arch || (filter_platform_kit && text(e.kit_name) == vt_kit_name)) {
      continue;
    } else {
      add(ref);
    }
  }
  return result;
}

void acquire_catalog(catalog& cat, const vnm::version_descriptor&, const services_fichiers::file_link& from_file) {
  const bool given = !services_fichiers::get_path(from_file).empty();
  const services_fichiers::file_link file = catalogue_link(from_file);
  const auto read_error = [] {
    internal_error("ACQUIRE_CATALOG: read error");
    throw kit_catalog_error("ACQUIRE_CATALOG");
  };
  if (!operational) read_error();
  rd::fic_txt_lect id = 0;
  try {
    id = rd::ouvrir_fichier(file, false);
  } catch (const io_exceptions::name_error&) {
    if (given) {
      internal_error("ACQUIRE_CATALOG: file \"" + services_fichiers::get_path(file) + "\" not found (catalog)");
      current_display::put_error(msg(framework_err_msg::vt_kestrum_no_catalog_in_kit), true, false);
    }
    throw kit_catalog_error("ACQUIRE_CATALOG : not found");
  }
  catalog read;
  try {
    vnm::version_descriptor written;
    try {
      written = vnm::string_to_version_descriptor(rd::recuperer_ligne_str(id, 1, false));
    } catch (const vnm::version_management_error&) {
      read_error();
    }
    if (written < current_vantor_version::adm_kit_minimal_version) {
      internal_error("ACQUIRE_CATALOG : this kit was build with a too old version of kestrum.");
      throw kit_versionning_problem("ACQUIRE_CATALOG");
    }
    try {
      if (rd::fin_de_fichier(id)) read_error();
      read.kit_type = literal_value<kit_types>(rd::recuperer_ligne_str(id, 1, false), 8);
      while (!rd::fin_de_fichier(id)) {
        const vstring line = rd::recuperer_ligne(id, 1, false);
        if (line.l == 0) read_error();
        const auto field = [&](std::int32_t n) { return rd::cherche_nieme_mot_s_str(special_line_split, text(line), n); };
        catalog_element e;
        e.kit_name = vs(field(1));
        e.archi_name = vs(field(2));
        e.file_class = literal_value<kit_elem_class>(field(3), 8);
        e.file_name = vs(field(4));
        e.related_formalism = vs(field(5));
        e.version = vnm::string_to_version_descriptor(field(6));
        e.ovr_behav = literal_value<override_behaviour>(field(7), 5);
        insert_ordered(read, e);
      }
    } catch (const kit_catalog_error&) {
      throw;
    } catch (const vantor_failure&) {
      read_error();
    }
  } catch (...) {
    rd::ferme_fichier(id);
    throw;
  }
  rd::ferme_fichier(id);
  cat = std::move(read);
}

vstring ce_to_vstring(const catalog_element& ce) { return vs(element_line(ce, base_name(ce.file_name))); }

void save_catalog(const catalog& cat, const vnm::version_descriptor& kit_manager_version,
                  const services_fichiers::file_link& to_file) {
  const auto conversion_error = [] {
    internal_error("SAVE_CATALOG: conversion error");
    throw kit_catalog_error("SAVE_CATALOG");
  };
  if (!operational) conversion_error();
  // Every field must read back as one field: not empty, no tab, no line end.
  const auto one_field = [](const std::string& s) { return !s.empty() && s.find_first_of("\t\n") == std::string::npos; };
  std::string out = vnm::version_descriptor_to_string_str(kit_manager_version) + "\n" + image(cat.kit_type) + "\n";
  for (const catalog_element& e : cat.content) {
    const std::string file = base_name(e.file_name);
    if (!one_field(text(e.kit_name)) || !one_field(text(e.archi_name)) || !one_field(file) ||
        !one_field(text(e.related_formalism)))
      conversion_error();
    const std::string line = element_line(e, file);
    if (line.size() > static_cast<std::size_t>(vt_strings::vstring_size)) conversion_error();
    out += line + "\n";
  }
  try {
    question_trees_files::rewrite_whole_file(services_fichiers::get_path(catalogue_link(to_file)), out,
                                            services_fichiers::shared_table_mode());
  } catch (const vantor_failure&) {
    conversion_error();
  }
}

void display_catalog(const catalog& cat) {
  if (!utilitaires_traces::is_trace_set(categorie_de_traces::u_kit_catalog_management)) return;
  for (const catalog_element& e : cat.content) trace("\t->\t" + element_line(e, text(e.file_name)));
}

void display_catalog_element(a_catalog_element ce) {
  if (!utilitaires_traces::is_trace_set(categorie_de_traces::u_kit_catalog_management)) return;
  trace(ce ? element_line(*ce, text(ce->file_name)) : std::string("vide!!!"));
}

vstring make_kit_name_and_arch_reference(const vstring& name, const vstring& adjective) {
  return vs(text(name) + " (" + text(adjective) + ")");
}

void extract_kit_name_and_arch(const vstring& ident, vstring& name, vstring& adjective) {
  const std::string t = text(ident);
  const std::size_t blank = t.find(' ');
  if (blank == std::string::npos || t.size() < blank + 3)
    throw range_failure("EXTRACT_KIT_NAME_AND_ARCH : " + t);
  name = vs(t.substr(0, blank));
  adjective = vs(t.substr(blank + 2, t.size() - blank - 3));
}

vstring get_importation_name(const catalog_element& ce) {
  return vs(base_name(get_ce_name(ce)) + std::string(import_nam_ext_separator) + lower(text(get_ce_arch_name(ce))) +
            std::string(import_nam_ext_separator) + lower(text(get_ce_rel_formalism(ce))));
}

vstring get_reg_toolkit_name(registered_tools rtoolk_id) { return vs(registered_kit(rtoolk_id).name); }
std::string get_reg_toolkit_name_str(registered_tools rtoolk_id) { return std::string(registered_kit(rtoolk_id).name); }
vstring get_reg_toolkit_form(registered_tools rtoolk_id) { return vs(registered_kit(rtoolk_id).formalism); }
std::string get_reg_toolkit_form_str(registered_tools rtoolk_id) {
  return std::string(registered_kit(rtoolk_id).formalism);
}

} // namespace kit_catalog_management
