// Model store: reading a model directory, flat or hierarchical; the extra
// pages of a hierarchical model are read when first used.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "PARSERS/regular_input.hpp"
#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/llmm_internal.hpp"
#include "TOOL_API/images.hpp"

namespace low_level_model_management {

namespace internal {
namespace {

// The file's program; false when it cannot be read or parsed.
bool parse(const services_fichiers::file_link& f, programme& prog) {
  try {
    vexa_parser::get_vexa_program(f, prog);
    return true;
  } catch (const vantor_failure&) {
    return false;
  }
}

// True when the page's instructions can be saved and read back as they
// are: each fits one line of at most 350 characters (the save and the
// front-end take no longer), and no object number is created as two kinds
// (a node and a connector of one number would take each other's texts
// when the saved file is read). The first fault is traced with its file
// and object.
bool lines_fit(const programme& lines, std::string_view file) {
  std::unordered_map<vexa_obj_id, T> created;
  const auto kind = [](T t) {
    return t == T::create_node ? "a node" : t == T::create_box ? "a box" : "a connector";
  };
  for (const auto* n = lines.premier.get(); n; n = n->suivant.get()) {
    const T t = n->obj.instruction;
    if (t == T::create_node || t == T::create_arc || t == T::create_box) {
      const vexa_obj_id id = get_vexa_id(n->obj);
      const auto [at, fresh] = created.emplace(id, t);
      if (!fresh && at->second != t) {
        trace_error("ACQUIRE_MODEL_FROM_DISK : " + std::string(file) + " : object " + vexa_obj_id_to_string(id) +
                    " is created as " + kind(at->second) + " and as " + kind(t));
        return false;
      }
    }
    try {
      glst_vexa_instructions::vexa_instruction_to_string(n->obj);
    } catch (const vt_strings::vstring_too_long&) {
      std::string object;
      try {
        object = " of object " + vexa_obj_id_to_string(get_vexa_id(n->obj));
      } catch (const vantor_failure&) {
      }
      trace_error("ACQUIRE_MODEL_FROM_DISK : " + std::string(file) + " : the " +
                  glst_vexa_instructions::type_vexa_instruction_to_string(n->obj.instruction) + object +
                  " is longer than 350 characters as a line");
      return false;
    }
  }
  return true;
}

// The instructions of a layout file, read a line at a time so that one bad
// line costs no other position: a line that does not parse is reported
// (the parser's warning and the load's) and passed over. A missing file
// gives none, with the warning; the lines not read, or the whole file when
// it cannot be read, are recorded in unread under its name.
programme read_layout(const std::string& dir, const std::string& layout_file, std::string_view warning,
                      unread_layout_lines& unread) {
  const services_fichiers::file_link f = file_in(dir, layout_file);
  programme result;
  if (!interface_os::existe(f)) {
    trace_warning(warning);
    return result;
  }
  // Only a regular file is read, opened without waiting: a FIFO or a
  // device (one that never ends, as /dev/zero) cannot be read.
  parsers_input::opened why{};
  std::FILE* file = parsers_input::open_regular(services_fichiers::get_path(f), why);
  std::string whole;
  bool failed = !file;
  if (file) {
    char chunk[8192];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) whole.append(chunk, n);
    failed = std::ferror(file) != 0;
    std::fclose(file);
  }
  if (failed) {
    trace_warning(warning);
    unread[layout_file] = std::nullopt;
    return result;
  }
  std::istringstream in(whole);
  std::vector<std::string> bad;
  std::string line;
  for (std::int32_t number = 1; std::getline(in, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    programme one;
    bool read = line.size() <= static_cast<std::size_t>(vt_strings::vstring_size);
    if (read) {
      try {
        glst_chaine_variables::internal_glst_chv::liste text;
        text = glst_chaine_variables::internal_glst_chv::ajouter_queue(vt_strings::to_vstring(line), text);
        vexa_parser::get_vexa_program(text, one);
        glst_chaine_variables::internal_glst_chv::erase_lst(text);
      } catch (const vantor_failure&) {
        read = false;
      }
    }
    if (!read) {
      trace_warning(std::string(warning) + " : line" + images::integer(number) + " passed over");
      bad.push_back(line);
      continue;
    }
    // Appended in place: merging into a copy of the lines so far at every
    // line would make a long layout file quadratic to read.
    for (programme l = instr_list::premier_element(one); !instr_list::el_courant_est_vide(l);
         l = instr_list::suivant(std::move(l)))
      result = instr_list::ajouter_queue(instr_list::contenu(l), std::move(result));
  }
  if (in.bad()) {
    trace_warning(warning);
    unread[layout_file] = std::nullopt;
    return programme{};
  }
  if (!bad.empty()) unread[layout_file] = bad;
  return result;
}

// A page read from its page file and layout file (page file's instructions
// first, placed in one call). A page file that cannot be read or parsed:
// the error; the layout file: read_layout.
void read_page(const std::string& dir, const std::string& page_file, const std::string& layout_file,
               std::string_view error, std::string_view warning, const vt_strings::vstring& formalism,
               vexa_page_id id, page_description& page, unread_layout_lines& unread) {
  programme model_lines;
  if (!parse(file_in(dir, page_file), model_lines)) fail(error);
  programme layout_lines = read_layout(dir, layout_file, warning, unread);
  create_page(formalism, id, page);
  // The two lists joined without copying the page file's: the page takes
  // the instructions themselves.
  for (const auto* n = layout_lines.premier.get(); n; n = n->suivant.get())
    model_lines = instr_list::ajouter_queue(n->obj, model_lines);
  if (!lines_fit(model_lines, page_file)) fail(error);
  put_object_in_page(page, std::move(model_lines));
}

std::int32_t next_after(std::int64_t largest) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(largest + 1, first_ms_obj_id, std::numeric_limits<std::int32_t>::max()));
}

// Identifiers handed out after a load must not meet the stored ones: the
// next page identifier follows the largest "pagenb" number, the next
// structure object number the largest one in use.
void continue_numbering(model_description& m) {
  std::int64_t largest_page = 1;
  std::int64_t largest_object = 1;
  const page_description& s = m.structure;
  const auto visit = [&](const programme& d, bool is_node) {
    largest_object = std::max<std::int64_t>(largest_object, get_vexa_id(d));
    if (!is_node) return;
    for (const auto* n = d.premier.get(); n; n = n->suivant.get()) {
      const vexa_instruction& i = n->obj;
      if (i.instruction != T::create_text || glst_vexa_instructions::get_nieme_arg_str(i, 1) != id_txt_for_pag_id)
        continue;
      try {
        largest_page = std::max<std::int64_t>(
            largest_page, string_to_vexa_page_id(glst_vexa_instructions::get_nieme_arg_str(i, 3)));
      } catch (const range_failure&) {
        // not a decimal page number: it names no page a reader finds
      }
    }
  };
  for (std::int32_t r = 1; r <= s.nb_nodes; ++r) visit(loc_get_node_n_dsc(s, r), true);
  for (std::int32_t r = 1; r <= s.nb_boxes; ++r) visit(loc_get_box_n_dsc(s, r), false);
  for (std::int32_t r = 1; r <= s.nb_connectors; ++r) visit(loc_get_connector_n_dsc(s, r), false);
  m.current_page_id = next_after(largest_page);
  m.current_gs_node_id = next_after(largest_object);
}

} // namespace

std::int32_t manage_default_page(model_description& model_desc, vexa_page_id pag_id, std::int32_t ind_pag_tab) {
  check_started();
  const std::string id = vexa_page_id_to_string(pag_id);
  trace("--> MANAGE_DEFAULT_PAGE (MODEL_DESC, " + id + ", " + images::integer(ind_pag_tab) + ")");
  if (ind_pag_tab == 0) {
    for (std::int32_t i = 1; i <= model_desc.number_of_pages && ind_pag_tab == 0; ++i)
      if (get_id_extra_page_n(model_desc, i) == pag_id) ind_pag_tab = i;
  }
  page_description page;
  unread_layout_lines unread;
  read_page(vt_strings::to_string(model_desc.path), ".model." + id, ".aestetic." + id,
            "MANAGE_DEFAULT_PAGE : problem while reading page #" + id,
            "MANAGE_DEFAULT_PAGE : Warning problem while reading aestetic for page #" + id, vt_strings::vstring{},
            pag_id, page, unread);
  if (!unread.empty()) {
    if (!model_desc.unread_layout) model_desc.unread_layout = std::make_shared<unread_layout_lines>();
    for (auto& [name, lines] : unread) (*model_desc.unread_layout)[name] = lines;
  }
  entry(model_desc, ind_pag_tab) = page;
  trace("<-- MANAGE_DEFAULT_PAGE");
  return ind_pag_tab;
}

} // namespace internal

using namespace internal;

void acquire_model_from_disk(model_description& model, const services_fichiers::file_link& from_directory) {
  check_started();
  const vt_strings::vstring formalism =
      formalism_management::get_formalism_id(contexte_global::get_session_formalism());
  trace("--> ACQUIRE_MODEL_FROM_DISK (MODEL, \"" + services_fichiers::get_path(from_directory) + "\")");
  const std::string dir = directory_text(from_directory);
  model_description result;
  result.path = vt_strings::to_vstring(dir);
  result.unread_layout = std::make_shared<unread_layout_lines>();
  if (!interface_os::existe(file_in(dir, ".model.0"))) {
    if (!interface_os::existe(file_in(dir, ".model")))
      fail("ACQUIRE_MODEL_FROM_DISK : missing model description files");
    read_page(dir, ".model", ".aestetic", "ACQUIRE_MODEL_FROM_DISK : problem while reading root page (sample)",
              "ACQUIRE_MODEL_FROM_DISK : Warning problem while reading aestetic for root page (sample)", formalism,
              root_page_id, result.root_page, *result.unread_layout);
  } else {
    programme structure_lines;
    bool structure_read = parse(file_in(dir, ".model.0"), structure_lines) && lines_fit(structure_lines, ".model.0");
    if (structure_read) {
      create_page(formalism, mod_structure_id, result.structure);
      try {
        put_object_in_page(result.structure, structure_lines);
      } catch (const vantor_failure&) {
        structure_read = false;
      }
    }
    if (!structure_read || result.structure.nb_nodes == 0)
      fail("ACQUIRE_MODEL_FROM_DISK : problem while reading structure");
    const std::int32_t n = result.structure.nb_nodes - 1;
    if (n > 0)
      result.other_pages = std::make_shared<std::vector<page_description>>(static_cast<std::size_t>(n), empty_page);
    read_page(dir, ".model.1", ".aestetic.1", "ACQUIRE_MODEL_FROM_DISK : problem while reading root page (hierarchical)",
              "ACQUIRE_MODEL_FROM_DISK : Warning problem while reading aestetic for root page (hierarchical)",
              formalism, root_page_id, result.root_page, *result.unread_layout);
    result.is_hierarchical = true;
    result.number_of_pages = n;
    continue_numbering(result);
  }
  model = result;
  trace("<-- ACQUIRE_MODEL_FROM_DISK");
}

} // namespace low_level_model_management
