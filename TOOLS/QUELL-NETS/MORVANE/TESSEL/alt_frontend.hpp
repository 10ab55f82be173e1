// The line-format front end: one command a line, each one of five fixed
// forms (create a place, create a transition, connect a place to a
// transition, connect a transition to a place, set the net's
// declaration), read from the current input (std::cin).
//
// The program it returns is a chain of COMPOSITION links, one a line read,
// in line order: each link's right is its line's instruction, its left the
// next link; the last link's left is one EMPTY instruction that ends the
// chain. A line that fits no form is an EMPTY instruction. Nothing is ever
// reported.
#pragma once

#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"

namespace alt_frontend {

// A line is read into a buffer of this many characters; the rest of a
// longer line is read as the next line.
inline constexpr std::size_t line_buffer_size = 10000;

// Reads the current input to its end and returns the program. Its records
// live in a fresh arena held by the program.
tessel_types::tq_prog readprog();

// Reads one line of the current input and returns its instruction (built
// in the current arena).
tessel_types::instruction create_instruction();

// The instruction of one line's text (what create_instruction does once the
// line is read).
tessel_types::instruction instruction_of_line(const std::string& line);

} // namespace alt_frontend
