// Running dot on a page description and reading its plain output back as
// node positions and arc inflexion points.
//
// Plain output lines, by their first characters:
//   "graph" ...                       the header
//   "node" <id> <x> <y> ...           one position
//   "edge" <tail> <head> <n> <x1> <y1> .. <xn> <yn> <label> ...
//   "stop"                            the end
// A word counts only when a blank follows it. Inside the points and the
// label of an edge, "!" continues the line on the next line of the file.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/process_tmp_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/COMMON/TESSAR/placement_utilities.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "TOOL_API/vt_api_private_files.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace placement_utilities {

namespace llmm = low_level_model_management;
namespace sf = services_fichiers;
using utilitaires_traces::categorie_de_traces;

namespace {

constexpr std::size_t line_buffer = 1000;

void trace(const std::string& s) { utilitaires_traces::affiche_trace(categorie_de_traces::u_default, s); }
void state(const std::string& s) { current_display::put_msg(s, false, false, false, ""); }

// Integer'Image: one leading blank, or the minus sign.
std::string image(long long v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }

bool is_blank(char c) { return c == ' '; }

// Lines of dot's output; a line longer than the buffer comes in pieces of
// the buffer's size, each a line of its own.
class plain_lines {
public:
  explicit plain_lines(const std::string& path) : in_(path) {
    if (!in_) throw io_exceptions::name_error("cannot open " + path);
  }
  // False at the end of the file.
  bool next(std::string& line) {
    if (rest_.empty()) {
      if (!std::getline(in_, rest_)) return false;
      if (rest_.empty()) {
        line.clear();
        return true;
      }
    }
    line = rest_.substr(0, line_buffer);
    rest_.erase(0, line.size());
    return true;
  }

private:
  std::ifstream in_;
  std::string rest_;
};

// Complete words (followed by a blank) of line from index from, at most max.
std::vector<std::string> complete_words(const std::string& line, std::size_t from, std::size_t max) {
  std::vector<std::string> words;
  std::string w;
  for (std::size_t i = from; i < line.size() && words.size() < max; ++i) {
    if (is_blank(line[i])) {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += line[i];
    }
  }
  return words;
}

// Reads the words of an edge line past its first three; "!" goes on at the
// start of the next line of the file.
class edge_cursor {
public:
  edge_cursor(plain_lines& lines, std::string& line, std::size_t from) : lines_(lines), line_(line), i_(from) {}
  // False when the line (with its continuations) ends before a complete word.
  bool word(std::string& w) {
    w.clear();
    for (;;) {
      if (i_ >= line_.size()) return false;
      const char c = line_[i_];
      if (c == '!') {
        if (!lines_.next(line_)) throw io_exceptions::end_error("end of dot output inside an edge line");
        trace("LINE.all = \"" + line_ + "\"");
        i_ = 0;
        continue;
      }
      ++i_;
      if (is_blank(c)) {
        if (!w.empty()) return true;
      } else {
        w += c;
      }
    }
  }

private:
  plain_lines& lines_;
  std::string& line_;
  std::size_t i_;
};

struct malformed_edge {};

// Routes one edge line (dot's numbering of points from 1).
void route_arc(plain_lines& lines, std::string& line, const std::unordered_map<llmm::vexa_obj_id, position>& nodes,
               lst_position& inflexions) {
  const std::vector<std::string> head = complete_words(line, 5, 3);
  if (head.size() < 3) throw malformed_edge{};
  const llmm::vexa_obj_id tail_id = llmm::string_to_vexa_obj_id(head[0]);
  const llmm::vexa_obj_id head_id = llmm::string_to_vexa_obj_id(head[1]);
  const std::int32_t n = llmm::string_to_vexa_obj_id(head[2]);
  trace("L'arc va de l'objet" + image(tail_id) + " a l'objet" + image(head_id));
  trace("nombre de points d'inflexion:" + image(n));

  // Resume after the third complete word.
  std::size_t from = 5;
  for (int seen = 0; seen < 3;) {
    while (from < line.size() && is_blank(line[from])) ++from;
    while (from < line.size() && !is_blank(line[from])) ++from;
    ++seen;
  }
  edge_cursor cursor(lines, line, from);
  std::vector<std::int32_t> x, y;
  std::string w;
  for (std::int32_t k = 1; k <= n; ++k) {
    std::int32_t v[2];
    for (std::int32_t& c : v) {
      if (!cursor.word(w)) throw malformed_edge{};
      try {
        c = compute_parvis_pos(w);
      } catch (const range_failure&) {
        throw malformed_edge{};
      }
    }
    x.push_back(v[0]);
    y.push_back(v[1]);
  }
  if (!cursor.word(w)) throw malformed_edge{};
  llmm::vexa_obj_id arc = -1;
  try {
    arc = llmm::string_to_vexa_obj_id(w);
  } catch (const range_failure&) {
    throw malformed_edge{};
  }
  const auto t = nodes.find(tail_id);
  const auto h = nodes.find(head_id);
  if (t == nodes.end() || h == nodes.end()) throw malformed_edge{};
  const position& from_p = t->second;
  const position& to_p = h->second;
  const bool reversed = oriented_graph && from_p.pos_y < to_p.pos_y && from_p.pos_x != to_p.pos_x;
  trace("point de depart :" + image(from_p.pos_x) + "," + image(from_p.pos_y) + " = objet " + image(tail_id));
  trace("point d'arrivee :" + image(to_p.pos_x) + "," + image(to_p.pos_y) + " = objet " + image(head_id));
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t k = reversed ? n - i : i + 1;
    const std::size_t j = static_cast<std::size_t>(k - 1);
    trace("pour arc" + image(arc) + ", point" + image(k) + " a " + image(x[j]) + image(y[j]));
    if (k % 4 == 0) continue;
    inflexions.content = internal_glst_position::ajouter_queue(position{arc, x[j], y[j]}, inflexions.content);
  }
}

sf::file_link tmp_file(const std::string& root) {
  return sf::recup_nom(sf::categorie_de_fichiers::tmp_data, root, "", "", "", "", 0, false);
}

} // namespace

std::int32_t compute_parvis_pos(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  const auto digits = [&] {
    const std::size_t d = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > d;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool ok = digits();
  if (ok && i < text.size() && text[i] == '.') {
    ++i;
    ok = digits();
  }
  if (ok && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    ok = digits();
  }
  const std::size_t end = i;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (!ok || i != text.size()) throw io_exceptions::data_error("not a number: " + std::string(text));
  const float value = std::strtof(std::string(text.substr(start, end - start)).c_str(), nullptr);
  const float product = value * static_cast<float>(pixel_per_dot_size_unit);
  if (!(product > -0.5f) || product >= 2147483648.0f)
    throw range_failure("COMPUTE_PARVIS_POS: out of range: " + std::string(text));
  return static_cast<std::int32_t>(std::round(product));
}

void read_dot_plain_output(const sf::file_link& plain_file, lst_position& returned_positions,
                           lst_position& returned_arc_inflexion, bool do_arcs) {
  plain_lines lines(sf::get_path(plain_file));
  lst_position nodes_read, arcs_read;
  // First position of each node read so far.
  std::unordered_map<llmm::vexa_obj_id, position> by_id;
  bool nodes_seen = false, edges_seen = false;
  std::string line;
  for (;;) {
    if (!lines.next(line)) throw io_exceptions::end_error("dot output ends before \"stop\"");
    trace("LINE.all = \"" + line + "\"");
    const std::string_view head(line);
    if (head.substr(0, 5) == "graph") {
      state("Analyzing dot result");
    } else if (head.substr(0, 4) == "node") {
      if (!nodes_seen) state("   routing nodes");
      nodes_seen = true;
      const std::vector<std::string> w = complete_words(line, 5, 3);
      if (w.size() < 3) continue;
      const position p{llmm::string_to_vexa_obj_id(w[0]), compute_parvis_pos(w[1]), compute_parvis_pos(w[2])};
      nodes_read.content = internal_glst_position::ajouter_queue(p, nodes_read.content);
      by_id.emplace(p.vexa_id, p);
    } else if (head.substr(0, 4) == "edge") {
      if (!do_arcs) break;
      if (!edges_seen) state("   routing arcs");
      edges_seen = true;
      try {
        route_arc(lines, line, by_id, arcs_read);
      } catch (const malformed_edge&) {
        trace("pb sur la ligne, on skippe");
        state("strangly formed routing for edge... skipping it");
      }
    } else if (head.substr(0, 4) == "stop") {
      break;
    }
  }
  returned_positions = nodes_read;
  returned_arc_inflexion = arcs_read;
}

void compute_object_positions(const sf::file_link& dot_dsc_file, lst_position& returned_positions,
                              lst_position& returned_arc_inflexion, bool do_arcs) {
  trace("--> COMPUTE_OBJECT_POSITIONS (" + sf::get_path(dot_dsc_file) + ", RETURNED_POSITIONS, RETURNED_ARC_INFLEXION, " +
        (do_arcs ? "TRUE" : "FALSE") + ")");
  current_display::put_msg("tessar rely on dot, a freeware designed at AT&T Bell Laboratories", false, false, true,
                           "");
  state("Invoking dot");
  const sf::file_link script = tmp_file("dot_command");
  const sf::file_link result = tmp_file("final_result");
  // dot's standard error, in the working directory as every driver's.
  const std::string errors = "dot_stderr";
  const bool in_platform = contexte_global::est_dans_env_gl();
  const std::string dot_path =
      in_platform ? sf::get_path(sf::recup_nom(sf::categorie_de_fichiers::tool_programs, "GRAPHIC_DISPLAY/dot", "", "",
                                               "", "", 0, false))
                  : std::string("dot");
  const std::string dot = in_platform ? interface_os::quote_for_shell(dot_path) : dot_path;
  // The temporary-data directory is shared: the script and the file dot
  // writes are made here for this user alone, never through what another
  // left at these names. Both are this computation's alone and go on every
  // way out.
  const sf::one_use_files work({script, result});
  const vt_api_outside_programs::outside_program program{"dot", {errors}};
  vt_api_outside_programs::clear_error_files(program);
  if (in_platform) vt_api_outside_programs::require_program(program, dot_path);
  vt_api_data_management::vt_write_private_file(
      script,
      dot + " -Tplain " + interface_os::quote_for_shell(sf::get_path(dot_dsc_file)) + " -o " +
          interface_os::quote_for_shell(sf::get_path(result)) + "\n",
      sf::private_script_mode);
  vt_api_data_management::vt_write_private_file(result, "", sf::private_data_mode);
  const int status =
      interface_os::executer_programme(sf::create_file_link("sh"), interface_os::quote_for_shell(sf::get_path(script)),
                                       "2> " + errors, false);
  vt_api_outside_programs::check_status(program, status);
  vt_api_outside_programs::require_result(program, sf::get_path(result), "dot wrote no layout");
  // dot ended well but its layout cannot be used: the error says why.
  try {
    read_dot_plain_output(result, returned_positions, returned_arc_inflexion, do_arcs);
  } catch (const io_exceptions::end_error&) {
    vt_api_outside_programs::report_failure(program, "dot's layout is incomplete: it ends before its \"stop\" line");
  } catch (const vantor_failure& e) {
    const std::string why = *e.what() != '\0' ? e.what() : e.name();
    vt_api_outside_programs::report_failure(program, "dot's layout cannot be read: " + why);
  }
  work.remove();
  trace("<-- COMPUTE_OBJECT_POSITIONS");
}

} // namespace placement_utilities
