// Model store: page files and the save of a model into a directory.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <cstdio>
#include <cstring>
#include <vector>

#include "PLATE_FORME/os/file_size_signal.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/llmm_internal.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "TOOL_API/images.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace low_level_model_management {

namespace internal {
namespace {

bool is_creation(T t) { return t == T::create_node || t == T::create_arc || t == T::create_box; }

void for_each_object_line(const programme& d, const std::function<void(const vexa_instruction&)>& act) {
  std::vector<const vexa_instruction*> lines;
  for (const auto* n = d.premier.get(); n; n = n->suivant.get()) lines.push_back(&n->obj);
  std::size_t first = 0;
  while (first < lines.size() && !is_creation(lines[first]->instruction)) ++first;
  if (lines.empty()) return;
  if (first == lines.size()) first = 0;  // no creation line: as stored
  act(*lines[first]);
  for (std::size_t k = first; k-- > 0;) act(*lines[k]);
  for (std::size_t k = first + 1; k < lines.size(); ++k) act(*lines[k]);
}

// Replaces the file at path with the lines that write puts into it, through
// a private file renamed over it (presentation::create), so that a failure
// leaves the old file whole. op names the operation in the trace.
void replace_file(const std::string& path, std::string_view op,
                  const std::function<void(const presentation::fic_txt&)>& write) {
  // Past the file size limit the write fails (and the work file goes)
  // instead of the process ending.
  const interface_os::file_size_signal_ignored past_the_limit_a_write_fails;
  try {
    const presentation::fic_txt f = presentation::create(services_fichiers::create_file_link(path));
    presentation::write_and_close(f, [&] { write(f); });
  } catch (const io_exceptions::io_failure& e) {
    trace_error(std::string(op) + " : cannot replace " + path + " : " + e.what());
    throw;
  }
}

void write_file(const page_description& page_dsc, const services_fichiers::file_link& file_name) {
  replace_file(services_fichiers::get_path(file_name), "WRITE_PAGE", [&](const presentation::fic_txt& f) {
    presentation::ecrire(f, "DB()", true);
    for_each_page_line(page_dsc, [&](const vexa_instruction& i) {
      presentation::ecrire(f, glst_vexa_instructions::vexa_instruction_to_string_str(i), true);
    });
    presentation::ecrire(f, "FB()", true);
  });
}

// A file of the store's own naming: ".model", ".aestetic", or either
// followed by "." and a page number.
bool is_store_file(const std::string& name) {
  for (std::string_view stem : {std::string_view(".model"), std::string_view(".aestetic")}) {
    if (name.compare(0, stem.size(), stem) != 0) continue;
    if (name.size() == stem.size()) return true;
    if (name[stem.size()] != '.' || name.size() == stem.size() + 1) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()) + 1, name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
  }
  return false;
}

// Once the saved model's files are in place, the directory holds no file of
// another model: store files this save did not write are removed (a layout
// file too, since its positions are now in the page files). A layout file
// that the load could not read whole (kept: given) keeps the lines it
// could not read, or stays as it was when it could not be read at all.
void remove_stale_files(const std::string& dir, const std::set<std::string>& written,
                        const unread_layout_lines& kept) {
  std::error_code ec;
  std::vector<std::string> stale;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (is_store_file(name) && written.count(name) == 0 && !e.is_directory(ec)) stale.push_back(name);
  }
  if (ec) {
    trace_error("SAVE_MODEL : cannot list " + dir + " : " + ec.message());
    throw io_exceptions::use_error("SAVE_MODEL : " + dir);
  }
  std::sort(stale.begin(), stale.end());
  for (const std::string& name : stale) {
    const std::string path = dir + name;
    if (const auto k = kept.find(name); k != kept.end()) {
      if (k->second)
        replace_file(path, "SAVE_MODEL", [&](const presentation::fic_txt& f) {
          for (const std::string& l : *k->second) presentation::ecrire(f, l, true);
        });
      continue;
    }
    if (std::remove(path.c_str()) != 0) {
      const int err = errno;
      trace_error("SAVE_MODEL : cannot remove " + path + " : " + std::strerror(err));
      throw io_exceptions::use_error("SAVE_MODEL : " + path);
    }
  }
}

} // namespace

void for_each_page_line(const page_description& page, const std::function<void(const vexa_instruction&)>& act) {
  for (std::int32_t r = 1; r <= page.nb_nodes; ++r) for_each_object_line(loc_get_node_n_dsc(page, r), act);
  for (std::int32_t r = 1; r <= page.nb_boxes; ++r) for_each_object_line(loc_get_box_n_dsc(page, r), act);
  for (std::int32_t r = 1; r <= page.nb_connectors; ++r)
    for_each_object_line(loc_get_connector_n_dsc(page, r), act);
}

void write_page(const page_description& page_dsc, const services_fichiers::file_link& file_name, bool to_parvis) {
  trace("--> WRITE_PAGE (" + services_fichiers::get_path(file_name) + ", PAGE_DSC, " + images::boolean(to_parvis) +
        ")");
  if (to_parvis)
    for_each_page_line(page_dsc, send_to_client);
  else
    write_file(page_dsc, file_name);
  trace("<-- WRITE_PAGE");
}

std::string directory_text(const services_fichiers::file_link& dir) {
  const std::string p = services_fichiers::get_path(dir);
  if (p.empty()) return std::string(services_fichiers::model_directory) + "/";
  return p.back() == '/' ? p : p + "/";
}

services_fichiers::file_link file_in(const std::string& dir_text, std::string_view name) {
  return services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::localized_file, name, dir_text, "",
                                      "", "", 0, false);
}

} // namespace internal

using namespace internal;

void save_model(model_description& m_w, const services_fichiers::file_link& to_directory) {
  check_started();
  const std::string given = services_fichiers::get_path(to_directory);
  trace("--> SAVE_MODEL (MODEL, " + given + ")");
  if (!given.empty() && !interface_os::existe(to_directory))
    fail("SAVE_MODEL : You cannot save your model in " + given + " while this location does not exist");
  const std::string dir = directory_text(to_directory);
  std::set<std::string> written;
  const auto write = [&](const page_description& p, const std::string& name) {
    write_page(p, file_in(dir, name), false);
    written.insert(name);
  };
  if (m_w.is_hierarchical) {
    // Every page is in memory before the first file is replaced.
    read_placeholders(m_w);
    write(m_w.structure, ".model.0");
    write(m_w.root_page, ".model.1");
    for (std::int32_t i = 1; i <= m_w.number_of_pages; ++i) {
      const page_description& p = entry(m_w, i);
      if (is_placeholder(p)) continue;  // a page of no directory, never read
      write(p, ".model." + vexa_page_id_to_string(p.page_id));
    }
  } else {
    write(m_w.root_page, ".model");
  }
  // The lines a load could not read belong to the directory it read.
  static const unread_layout_lines none;
  std::error_code ec;
  const std::string from = vt_strings::to_string(m_w.path);
  const bool same_directory =
      m_w.unread_layout && (dir == from || (!from.empty() && std::filesystem::equivalent(dir, from, ec)));
  remove_stale_files(dir, written, same_directory ? *m_w.unread_layout : none);
  trace("<-- SAVE_MODEL");
}

} // namespace low_level_model_management
