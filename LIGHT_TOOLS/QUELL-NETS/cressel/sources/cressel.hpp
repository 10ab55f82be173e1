#pragma once
// cressel: the net of an ordinary matrix file (and of its names file
// "<matrix>.ref") held as sets, written as a PEP low-level net; a PROD
// writer and diagnostic dumps over the same net.
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/cressel/sources/ensi.hpp"

namespace cressel {

struct t_Place {
  EnsI* TrIn = nullptr;   // transitions with a positive Post cell
  EnsI* TrOut = nullptr;  // transitions with a positive Pre cell
};
struct t_Trans {
  EnsI* PlIn = nullptr;   // places with a positive Pre cell
  EnsI* PlOut = nullptr;  // places with a positive Post cell
};

extern int NbPlaces, NbTrans, NbArcs;
extern std::vector<std::vector<int>> Pre, Post;
extern EnsI* Marking;
// Never destroyed: the sets they hold live until the process ends.
extern std::vector<t_Place>& Pl;
extern std::vector<t_Trans>& Tr;
extern bool HasNames;
extern std::vector<int> NumObj;
extern std::vector<std::string> NameObj;
extern std::string NomModele;

// Arguments and reading; false on failure (its message already printed).
bool InitialisationNet(int argc, char** argv);
// The PEP file "<name>.ll_net"; false when it cannot be written (message
// printed).
bool SauvegardePep(const std::string& name);
// The PROD file "<name>.net"; false when it cannot be written.
bool SauvegardeProd(const std::string& name);
void AfficheNet();
void AfficheNet2();
void AfficheRefObj();

VtEndStatus ServiceMain(int argc, char** argv);

}  // namespace cressel
