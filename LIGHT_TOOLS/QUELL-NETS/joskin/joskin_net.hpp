#pragma once
// The net of the BDD analyses tool: tables read once from a matrix file or a
// PROD net file, the arc lists every analysis walks, the optional names file
// "<net>.ref", and the BDD manager with one variable per place, then one per
// transition.
//
// The analyses treat the net as safe: an entry of 1 or more in Pre or Post is
// an arc, whatever its weight; a place with a marking above 0 is marked, and
// holds one token. An inhibitor arc (an entry of 1 or more in the inhibitor
// matrix that may follow the marking of a matrix file) lets its transition
// fire only while the place holds fewer tokens than the arc's weight: with
// one token at most, an arc of weight 1 asks for the place empty and a
// heavier one never stops the transition.

#include <cstdint>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/cmu_bdd/cmu_bdd.hpp"

namespace joskin {

// Per transition: the input places (Pre > 0), output places (Post > 0) and
// the places that may inhibit it (an inhibitor arc of weight 1), in
// increasing place order.
struct t_Trans {
  int32_t NbPlIn = 0;
  std::vector<int32_t> PlIn;
  int32_t NbPlOut = 0;
  std::vector<int32_t> PlOut;
  std::vector<int32_t> PlInhib;
};

// Per place: its producers (Post > 0) and consumers (Pre > 0), in
// increasing transition order.
struct t_Place {
  int32_t NbTrIn = 0;
  std::vector<int32_t> TrIn;
  int32_t NbTrOut = 0;
  std::vector<int32_t> TrOut;
  std::vector<int32_t> TrInhib;  // the transitions it may inhibit
};

extern int32_t NbPlaces;
extern int32_t NbTrans;
extern std::vector<std::vector<int32_t>> Pre;   // NbPlaces rows of NbTrans
extern std::vector<std::vector<int32_t>> Post;  // NbPlaces rows of NbTrans
// NbPlaces rows of NbTrans: the inhibitor arc's weight (the smallest of
// parallel arcs), 0 for none; no rows without an inhibitor matrix.
extern std::vector<std::vector<int32_t>> Inhib;
extern std::vector<int32_t> Marking;
extern std::vector<t_Trans> Tr;
extern std::vector<t_Place> Pl;
// From the names file, places then transitions; both empty without it.
extern std::vector<int32_t> NumObj;
extern std::vector<std::string> NameObj;
// p[i]: variable of place i (number i+1); t[j]: of transition j (number
// NbPlaces+j+1); each ended by a null entry.
extern std::vector<cmu_bdd::bdd> p;
extern std::vector<cmu_bdd::bdd> t;

// True when the names file gave object numbers.
bool HasNumbers();
// True when some place may inhibit a transition (an arc of weight 1).
bool HasInhibitors();

// Reads the net: Format 1 a matrix file, 0 a PROD net file; then the names
// file. 0, or -1 after printing why on standard output. Nothing is made per
// place or transition before the file has shown it: a net without places
// proves no transition, so its arc lists wait for InitPlTr.
int InitialisationNet(int Format, const char* FileName);

// Builds Tr and Pl from Pre and Post, once the net was read.
void InitPlTr();

// Reads "<FileName>.ref" into NumObj and NameObj; missing or malformed:
// both stay empty, without a message.
void InitialisationName(const char* FileName);

// A new manager with p and t made.
cmu_bdd::bdd_manager InitialisationBDD();

}  // namespace joskin
