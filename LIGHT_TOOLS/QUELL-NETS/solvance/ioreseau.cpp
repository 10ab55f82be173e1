#include "LIGHT_TOOLS/QUELL-NETS/solvance/ioreseau.hpp"

#include <string>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/ioentiervariable.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iofichier.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iomatrice.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iovariable.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/somme.hpp"

namespace solvance {

namespace {

bool comptes_entre(const std::string& ligne, int32_t* comptes) {
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    while (pos < ligne.size() && (ligne[pos] == ' ' || ligne[pos] == '\t')) ++pos;
    if (!LireEntier(ligne, pos, comptes[i]) || comptes[i] < 0) return false;
  }
  return true;
}

// Lines read past; false when the file ends first.
bool sauter(std::FILE* file, int32_t n) {
  std::string ligne;
  for (int32_t i = 0; i < n; ++i)
    if (!LireLigne(ligne, file)) return false;
  return true;
}

bool Entre(int32_t& NbPlace, int32_t& NbTransition, int32_t& NbClasse, int32_t& NbVariable,
                 Mat_Type& MatPre, Mat_Type& MatPost, Mat_Type& MatInitial,
                 Entier_Liste& ExistePlace, Entier_Liste& ExisteTransition, Var_Liste& NomPlace,
                 Var_Liste& NomTransition, Var_Liste& NomParametre, Var_Liste& NomClasse,
                 Var_Liste& NomVariable, Classe_Liste& SpecifClasse, Dom_Liste& DomainePlace,
                 Entier_Liste& ParvisPlace, std::FILE* file) {
  std::string ligne;
  int32_t comptes[4] = {0, 0, 0, 0};
  if (!LireLigne(ligne, file) || !comptes_entre(ligne, comptes)) return false;
  NbPlace = comptes[0];
  NbTransition = comptes[1];
  NbClasse = comptes[2];
  NbVariable = comptes[3];

  if (!LireLigne(ligne, file)) return false;
  EntierEntreMax(ParvisPlace, ligne);
  if (!sauter(file, 1)) return false;  // the transitions' object numbers
  Var_Liste* noms[4] = {&NomPlace, &NomTransition, &NomClasse, &NomVariable};
  for (Var_Liste* l : noms) {
    if (!LireLigne(ligne, file)) return false;
    VarChiffreEntre(*l, ligne);
  }
  // Inverses of tuples are made with one component a variable: a variable
  // count that the names line does not hold would make them of any size.
  if (NbVariable > static_cast<int64_t>(NomVariable.size())) return false;
  if (!LireLigne(ligne, file)) return false;
  if (!ligne.empty() && !ClasseListeEntre(SpecifClasse, ligne, NomParametre)) return false;
  if (!sauter(file, 1)) return false;  // the variables' classes

  if (!MatEntre(DomainePlace, MatPre, file, NomParametre, SpecifClasse, NomVariable, NbPlace, true))
    return false;
  if (!sauter(file, NbPlace)) return false;  // Pre arc identifiers
  Dom_Liste inutile;
  if (!MatEntre(inutile, MatPost, file, NomParametre, SpecifClasse, NomVariable, NbPlace, false))
    return false;
  if (!sauter(file, NbPlace)) return false;       // Post arc identifiers
  if (!sauter(file, NbTransition)) return false;  // guards
  if (!MatMarquageEntre(DomainePlace, MatInitial, file, NomParametre, SpecifClasse, NomVariable,
                        NbPlace))
    return false;
  // Made once the file has shown that it holds that many places and
  // transitions, so that a wrong count cannot make huge sets.
  EntierInit(ExistePlace, NbPlace);
  EntierInit(ExisteTransition, NbTransition);
  return true;
}

}  // namespace

bool ReseauEntre(int32_t& NbPlace, int32_t& NbTransition, int32_t& NbClasse, int32_t& NbVariable,
                 Mat_Type& MatPre, Mat_Type& MatPost, Mat_Type& MatInitial,
                 Entier_Liste& ExistePlace, Entier_Liste& ExisteTransition, Var_Liste& NomPlace,
                 Var_Liste& NomTransition, Var_Liste& NomParametre, Var_Liste& NomClasse,
                 Var_Liste& NomVariable, Classe_Liste& SpecifClasse, Dom_Liste& DomainePlace,
                 Entier_Liste& ParvisPlace, std::FILE* file) {
  // Terms of one item merged into a coefficient past 32 bits.
  try {
    return Entre(NbPlace, NbTransition, NbClasse, NbVariable, MatPre, MatPost, MatInitial, ExistePlace,
                 ExisteTransition, NomPlace, NomTransition, NomParametre, NomClasse, NomVariable,
                 SpecifClasse, DomainePlace, ParvisPlace, file);
  } catch (const Depassement&) {
    return false;
  }
}

}  // namespace solvance
