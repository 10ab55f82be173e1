#pragma once
// The decoder's pending records and state, shared by its two source files.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/libDuzOvode/duz_decodeur.hpp"

struct t_Place_decodage {
  std::string Nom;
  t_NumObjet Numero;
  std::optional<std::string> Dom_ou_Cl_Associe;  // absent: uncoloured
  int Type_Noeud;
};
struct t_Marquage {
  t_Entier Numero;
  CListe Contenu;  // handles of t_UnMarquage
};
struct t_Transition_decodage {
  std::string Nom;
  t_NumObjet Numero;
  t_Entier Priorite;
  t_Entier Delay_weight;
  t_ArbrePred Predicat;  // null: no guard
  int Type_Noeud;
};
struct t_Arc {
  t_NumObjet Numero;
  t_NumObjet Origine;
  t_NumObjet Destination;
  CListe Valuation;  // handles of t_Elementaire
  t_Entier TypeArc;  // 1 arc, 2 inhibitor, 3 test
};
struct t_Classe_decodage {
  std::string Nom;
  int TypeClasse;  // t_TypeClasse
  CListe Liste;    // text handles, null for integers and characters
  long long Elements = 0;  // of an enumeration or an interval
};
struct t_Domaine_decodage {
  std::string Nom;
  CListe Liste;  // text handles: the class names
};
struct t_Variable {
  std::string Nom;
  std::string Classe;
};

namespace duz {

struct Etat {
  std::vector<t_Classe_decodage> classes;
  std::vector<t_Domaine_decodage> domaines;
  std::vector<t_Variable> variables;
  std::vector<int> fonctions;  // never filled
  std::vector<t_Place_decodage> places;
  std::vector<t_Transition_decodage> transitions;
  std::vector<t_Marquage> marquages;
  std::deque<t_Sommet*> arbres;   // vertices not yet attached, newest first
  std::deque<t_Sommet*> racines;  // roots, newest first
  bool ModeCreation = false;
  t_NumObjet NumNoeudNet = 0;
  std::vector<t_Arc> arcs;
};

Etat& etat();

t_Marquage* chercher_marquage(t_Entier numero);
t_Arc* chercher_arc(t_NumObjet numero);
t_Transition_decodage* chercher_transition(t_NumObjet numero);

// Handles and lists made for the store.
Handle nouv_handle(std::size_t taille);
Handle handle_texte(const std::string& texte);
// Release of converted records; guard trees go through SupprimerPred.
void SupprimerPred(t_ArbrePred p);
void PurgerLBase(CListe l);
void PurgerVal(CListe l);
void PurgerMarquage(CListe l);
void Suppression_Liste_HChaine(CListe l);
void garder_valuation(CListe l);

}  // namespace duz
