#pragma once
// Reader of the PROD net subset that the BDD analyses accept: places with an
// optional initial marking, transitions with their input and output places.
//
// The reader fills process-wide tables. Pe_init parses a whole file; the
// actions below run as declarations end (a place when its declaration ends,
// an arc at its ";", a transition at "#endtr"), so an arc may name only a
// place declared before it. Arc weights are read and dropped: every arc is
// stored as 1, while a place's marking keeps its number.

#include <cstdint>
#include <string>
#include <vector>

namespace bddpetri {

enum TypeObj { TypeObjPLACE = 1, TypeObjTRANS = 2 };

// One declared object: its name, its index within its kind, its kind.
struct t_Objet {
  std::string NameObj;
  int32_t Obj;
  TypeObj QualObj;
};

// Object table in declaration order (capacity NbCasesO: 200, then +200).
extern std::vector<t_Objet> Objets;
extern int32_t NbCasesO;
// Pre and Post: NbCasesP rows (+100 when full) of NbCasesT columns (+100
// when full), zero-filled; AncMarking: NbCasesP initial markings.
extern int32_t NbCasesP;
extern int32_t NbCasesT;
extern std::vector<std::vector<int32_t>> Pre;
extern std::vector<std::vector<int32_t>> Post;
extern std::vector<int32_t> AncMarking;
extern int32_t NbPlaces;
extern int32_t NbTrans;

// Parses FileName: 0 when every declaration was accepted, -1 when the text
// or a declaration was refused (a refused declaration has printed its own
// line), -2 when the file cannot be opened (nothing printed).
int Pe_init(const char* FileName);

// Empty tables with their starting capacities.
void Do_init();
// Index of the object of that kind and name, or -1.
int recherche(TypeObj kind, const std::string& name);
// 0, or -1 after "erreur creation place" when such a place exists.
int Do_AjoutPlace(const std::string& name, int32_t m);
// Appends the place's index to list; -1 after "erreur creation arc" when no
// such place has been declared.
int Do_AjoutArc(const std::string& name, int32_t weight, std::vector<int32_t>& list);
// 0, or -1 after "erreur creation trans" when such a transition exists.
int Do_AjoutTrans(const std::string& name, const std::vector<int32_t>& in,
                  const std::vector<int32_t>& out);
// Drops the object table (the matrices and markings stay).
void Pe_drop_names();

}  // namespace bddpetri
