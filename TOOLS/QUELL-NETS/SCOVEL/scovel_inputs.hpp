// The three inputs of the net purge tool, read from streams: the place
// order of the matrix file, the bound lines of the bounds kit's result and
// the arc lines of the session's flat model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <vector>

#include "TOOL_API/vantor_failure.hpp"

namespace scovel_inputs {

// A matrix file or an arc line that cannot be read; its information says
// what is wrong.
VANTOR_FAILURE(bad_input, "SCOVEL_INPUTS.BAD_INPUT");

// VEXA object identifiers, -1 .. 2147483647.
using object_id = std::int32_t;

struct place_order {
  std::int64_t transitions = 0;   // NT
  std::vector<object_id> places;  // NP identifiers, in matrix order
};

// "NP NT", the rest of that line skipped, then NP identifiers, all
// naturals separated by white space; bad_input when a count or an
// identifier is missing or no natural that fits.
place_order read_place_order(std::istream& matrix);

struct bounds_read {
  bool headers = false;           // the two header lines are there
  std::size_t place_lines = 0;    // place lines found after them
  std::size_t extra_lines = 0;    // lines that are not blank past the last place's
  std::vector<object_id> zero;    // the places whose line is "[0 ... 0]"
};

// Two header lines, then one line a place in the order of places; a place
// is 0-bounded when its line (read into 50 characters) is "[0 ... 0]".
// Lines past places.size() place lines are counted, not kept; the result
// is whole when it has its headers, place_lines == places.size() and no
// extra line.
bounds_read read_bounds(std::istream& bounds, const std::vector<object_id>& places);

// The transitions fed by a 0-bounded place: the end node of every
// "CA(3:arc,<id>,<start>,<end>)" line whose start is in zero, each once, in
// the order met. Each arc line and its nodes are traced (default category).
// The model is read whole or refused, with bad_input naming the line: a
// line that is no instruction ("<two capitals>(...)" ending its line, a
// text argument "<count>:<characters>" read by its count, line feeds
// included), an arc line whose three identifiers cannot be read, or a
// model that does not end with its closing "FB()" (an empty one, one cut
// short) deletes nothing.
std::vector<object_id> read_dead_transitions(std::istream& model, const std::vector<object_id>& zero);

} // namespace scovel_inputs
