// Measurements and exports that visit every node of one IDD once, through
// the store's mark bits (cleared again afterwards, also after an early stop).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "modelchecker/core/idd/idd.hpp"
#include "modelchecker/core/longint/longint.hpp"

namespace zevrin::idd {

// Number of inner nodes (0 for the terminals).
std::uint32_t getNodeNr(const Idd& s);
// Bounds summed over the inner nodes.
aux::LongInt getArcNr(const Idd& s);
// Node count of each variable, one a line.
void outputNodesPerLevel(std::ostream& os, const Idd& s);
void outputNodesPerLevel(const std::string& file, const Idd& s);
// No node with a non-empty last interval and every variable tested.
bool isBounded(const Idd& s);
// Finitely many states: every path to ONE tests every variable and no node
// has a non-empty last interval.
bool isFinite(const Idd& s);
// Largest value of any variable (INFTY when one is unbounded or untested).
std::uint32_t getMaxVal(const Idd& s);
// "<name> <max>" per variable, "oo" for INFTY.
void writeMaxVals(std::ostream& os, const Idd& s);
// Largest value per variable (INFTY: unbounded or untested) and whether a
// node tests it.
void maxVals(const Idd& s, std::vector<std::uint32_t>& vals, std::vector<bool>& seen);
// Every untested variable fixed to 0; Exc "unbounded variable met in the
// initial marking: <name>" for an unbounded one.
Idd mkInitial(const Idd& s);
// Dot text of the diagram; the file form throws "Could not write to the
// file <name>" when the file cannot be written.
void writeDot(std::ostream& os, const Idd& s);
void writeDot(const std::string& file, const Idd& s);

}  // namespace zevrin::idd
