// Layout of one model page with the dot program, in three steps:
//   1. create_dot_file_for_a_page writes the page as a dot description, one
//      line a connector, each labelled with its own object identifier;
//   2. compute_object_positions runs dot on it ("-Tplain") and reads dot's
//      plain output back as front-end pixel positions of the nodes and
//      inflexion points of the arcs;
//   3. send_computed_positions / send_computed_inflexion write them as "pO"
//      and "pI" command lines, handed to the front-end inside the platform.
// The settings below are read by every step; callers set them first.
//
// Sources: placement_dot_description.cpp (step 1), placement_layout.cpp
// (step 2), placement_send.cpp (step 3).
#pragma once

#include <cstdint>
#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "TOOL_API/glistes.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace placement_utilities {

// ---- Settings (process-wide, never reset) -----------------------------------

// Root of the description file names: <root>.<page identifier>.
extern vt_strings::vstring dot_model_root;
// "digraph" with "->" arcs, else "graph" with "--"; also decides how the
// points of an arc are ordered.
extern bool oriented_graph;
// "rankdir=LR".
extern bool rotation_l_f;
// When false the description asks for "rankdir=BT".
extern bool rotation_d_t;
// Front-end pixels per dot unit.
extern std::int32_t pixel_per_dot_size_unit;

// ---- Positions --------------------------------------------------------------

struct position {
  low_level_model_management::vexa_obj_id vexa_id = -1;
  std::int32_t pos_x = 0;
  std::int32_t pos_y = 0;
  bool operator==(const position&) const = default;
};

struct glst_position_tag {
  static constexpr const char* name = "PLACEMENT_UTILITIES.INTERNAL_GLST_POSITION";
};
using internal_glst_position = glistes<position, glst_position_tag>;

// Node positions, or arc inflexion points (consecutive elements of one arc
// in routing order). The caller owns the lists it receives.
struct lst_position {
  internal_glst_position::liste content;
};

// ---- Step 1: dot description --------------------------------------------------

// Writes <dot_model_root>.<page id> (in the working directory unless the
// root is a path) and returns its link. Failures of the file services and
// of the output unit pass through.
void create_dot_file_for_a_page(const low_level_model_management::page_description& page,
                                services_fichiers::file_link& computed_file_link);

// ---- Step 2: layout -------------------------------------------------------------

// Runs dot on the description through the script "dot_command" (work files
// in the temporary-data directory; dot is the GRAPHIC_DISPLAY kit's inside
// the platform, "dot" from the search path stand-alone), then reads its
// plain output. Without do_arcs the edge lines are not read. Failures:
// range_failure (an identifier that is no decimal integer, a node
// coordinate out of range), io_exceptions::data_error (a coordinate that
// is no number), io_exceptions::end_error (no "stop" line),
// io_exceptions::name_error (no output). The work files are deleted only
// after success.
void compute_object_positions(const services_fichiers::file_link& dot_dsc_file, lst_position& returned_positions,
                              lst_position& returned_arc_inflexion, bool do_arcs);

// Reads dot's plain output from the file: the second half of
// compute_object_positions, with the same failures; touches no other file.
void read_dot_plain_output(const services_fichiers::file_link& plain_file, lst_position& returned_positions,
                           lst_position& returned_arc_inflexion, bool do_arcs);

// A dot coordinate in front-end pixels: the text read as a 32-bit real,
// times pixel_per_dot_size_unit (in 32-bit arithmetic), rounded half away
// from zero. No number: io_exceptions::data_error; a product of -0.5 or
// less, or of 2^31 or more: range_failure.
std::int32_t compute_parvis_pos(std::string_view from_dot_pos);

// ---- Step 3: sending ------------------------------------------------------------

// One "pO(<id>,<x>,<y>)" (resp. "pI(...)") line an element. into_file empty
// (services_fichiers::empty_file_link): inside the platform the file
// "vexa_pos_cmd" (resp. "vexa_ifp_cmd") of the temporary-data directory,
// framed by "DE()" and "FE()", sent with SEND_VEXA_FILE and deleted by the
// session server; stand-alone that file in the working directory, unframed
// and not sent. A file given is written unframed and not sent.
void send_computed_positions(const lst_position& returned_positions, const services_fichiers::file_link& into_file);
void send_computed_inflexion(const lst_position& returned_arc_inflexion,
                             const services_fichiers::file_link& into_file);

} // namespace placement_utilities
