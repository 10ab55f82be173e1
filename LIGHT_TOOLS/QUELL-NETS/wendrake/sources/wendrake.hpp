#pragma once
// wendrake, the coloured-to-ordinary unfolder: decodes a decorated model
// into the coloured net store, unfolds every place, transition and arc and
// sends the ordinary net as VEXA node and arc creations.

#include <optional>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"

// One coloured place.
struct InfoPlaces {
  int Nb = 0;                 // positions of its domain, 0 when uncoloured
  std::vector<int> TabClass;  // class of each position
  std::vector<unsigned char> Classe;  // 0: position kept coloured, k: k-th unfolded
  int Debut = 0;
  int Fin = -1;  // below Debut: no instance
  unsigned char Colore = 0;
};

// One coloured transition.
struct InfoTrans {
  int NbVar = 0;
  std::vector<int> TabVar;   // its variables, each once
  std::vector<unsigned char> Depliee;  // 0: not unfolded, k: k-th unfolded
  int Debut = 0;
  int Fin = -1;  // below Debut: no instance
  std::vector<unsigned char> Franchissable;  // per instance: the guard holds
};

// One position of an index tuple.
struct Tpl {
  int Ref;     // variable number (guard and arc tuples)
  int Indice;  // current colour index
  int Classe;
  bool Avance = true;  // moved by the odometer
};

// A stored place or transition of the reduction pass.
struct TObj {
  unsigned Num = 0;
  std::string Nom;
  std::vector<unsigned> In;  // index of the input place among the stored places
  std::vector<std::string> FonctIn;
  std::vector<unsigned> NumIn;
  std::vector<unsigned> Out;
  std::vector<std::string> FonctOut;
  std::vector<unsigned> NumOut;
};

// What the reduction mode keeps of the produced net.
struct NetStocke {
  std::vector<TObj> Places;
  std::vector<std::optional<std::string>> MarqInit;  // absent: not marked
  std::vector<TObj> Transitions;
};

// The trace text of a non-zero error code.
std::string TexteErreur(t_CodeErreur code);
// 0: nothing; otherwise one trace line and the end of the run (status 3).
void Erreur(t_CodeErreur code);

// Options and model into the store, then the unfolding records.
void InitDepliageTotal(int argc, char** argv, std::vector<InfoPlaces>& P_Classe,
                       std::vector<InfoTrans>& T_Var, bool& Optimized);

int DepliagePlaces(VtModel* Model, std::vector<InfoPlaces>& P_Classe, bool Optimized, NetStocke& net);
int DepliageTransitions(VtModel* Model, const std::vector<InfoPlaces>& P_Classe,
                        std::vector<InfoTrans>& T_Var, int PremierNum, bool Optimized, NetStocke& net);
void DepliageArcs(VtModel* Model, const std::vector<InfoPlaces>& P_Classe,
                  const std::vector<InfoTrans>& T_Var, int PremierNum, bool Optimized, NetStocke& net);
void NetAnalysis(VtModel* Model, const NetStocke& net);

void CreationPlace(VtModel* Model, const std::string& NomPlace, const std::optional<std::string>& Marquage,
                   int NumCourant);
void CreationTransition(VtModel* Model, const std::string& NomTrans, int NumCourant);
void CreationArc(VtModel* Model, const std::string& Fonct, int NumCourant, int Depart, int Arrivee);

// Odometer step, last position fastest.
void MAJIndices(std::vector<Tpl>& TabIndice);
// Drops repeated numbers, keeping first occurrences in order; the new count.
int TrieVar(std::vector<int>& TabVar);
// Position of Elt, or the count when absent.
int ChercheNumero(int Elt, const std::vector<int>& TabElt);
// The class numbers of a place's domain: 0, -1 for a bad place or no array.
int GetClassDom(int nro_place, int* TabClass);
