#pragma once
// The net of the boolean conditions tool: the matrix file (with its optional
// inhibitor matrix), the place and transition names, the accepted markings
// of the property file, and one BDD variable per place.
//
// Encoding: the variable of place i is true when the place is EMPTY and
// false when it holds a token; a marking of a safe net is one assignment.

#include <cstdint>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/cmu_bdd/cmu_bdd.hpp"

namespace tarnwick {

// Per transition: input places (Pre > 0), output places (Post > 0) and the
// places that inhibit it (an inhibitor arc of weight 1; a heavier arc never
// stops a transition of a safe net), each in increasing place order.
struct t_Trans {
  int32_t NbPlIn = 0;
  std::vector<int32_t> PlIn;
  int32_t NbPlOut = 0;
  std::vector<int32_t> PlOut;
  int32_t NbPlInhib = 0;
  std::vector<int32_t> PlInhib;
};

struct t_Place {
  int32_t NbTrIn = 0;
  std::vector<int32_t> TrIn;
  int32_t NbTrOut = 0;
  std::vector<int32_t> TrOut;
  int32_t NbTrInhib = 0;
  std::vector<int32_t> TrInhib;
};

extern int32_t NbPlaces;
extern int32_t NbTrans;
// NbPlaces rows of NbTrans; Inhib holds the inhibitor arc's weight (the
// lightest of parallel arcs), 0 for none.
extern std::vector<std::vector<int32_t>> Pre, Post, Inhib;
extern std::vector<int32_t> Marking;
extern std::vector<t_Trans> Tr;
extern std::vector<t_Place> Pl;
extern std::vector<int32_t> NumObj;        // places, then transitions
extern std::vector<std::string> NameObj;   // places, then transitions
extern std::vector<cmu_bdd::bdd> p;        // variable of place i

// Reads the matrix file; a failure is traced ("File <name> does not exist",
// "Format error in NbPlaces/NbTrans", "Error in Matrix format line <row>",
// "Error in initial marking") and gives false. Nothing is made per place or
// transition before the file has shown it: a net without places proves no
// transition, so its arc lists wait for InitPlTr.
bool ReadNet(const char* FileName);

// Builds Tr and Pl from Pre, Post and Inhib; the tool runs it once the names
// file (one entry an object) was read.
void InitPlTr();

// Reads the names file (object numbers, then "<length> <name>" entries; a
// length of 0 names the object "P#<number>" or "T#<number>"). False, without
// a message, when it is missing or malformed.
bool ReadNames(const char* FileName);

// Makes the manager and one variable a place, in place order.
cmu_bdd::bdd_manager MakeVariables();

// The accepted markings: the complement of the union of the parts of
// "<net file>.prop" (everything without that file). A malformed file is
// traced and gives false.
bool ReadProperty(cmu_bdd::bdd_manager M, const char* NetFile, cmu_bdd::bdd* accepted);

}  // namespace tarnwick
