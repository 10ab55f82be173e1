#pragma once
// kaltrop's program entry: the menu and the three modes.
//
// Exit statuses: 0 after a completed mode or "Quit tool"; 1 on missing
// arguments (with the mode's usage line), an unreadable net, a BDD error,
// a place bound exceeded, or when no menu choice can be read.

namespace kaltrop {

// Prints the menu; the choice read from standard input, -1 for a line that
// holds no number. At the end of input: "No menu choice read", exit 1.
int Menu();

// The whole program.
int Run(int argc, const char* const* argv);

// A bound argument: the digits at its start, saturating; 0 when none.
int ReadBound(const char* text);

}  // namespace kaltrop
