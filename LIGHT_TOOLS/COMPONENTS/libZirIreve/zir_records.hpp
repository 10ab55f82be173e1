#pragma once
// Records the decorated-model decoder hands to the coloured net store: the
// tuples of a valuation, their components, guard trees and marking terms.
// Both the decoder and the store include this header.
//
// Lists are lightweight-interface lists whose elements are handles: the
// handle's data block is the record (or, for texts, the NUL-terminated text).

#include <cstdint>

#include "LIGHT_TOOLS/COMMON/tools/vt_list.hpp"

using t_Entier = int;
using t_NumObjet = int64_t;
using t_CodeErreur = int64_t;

enum t_FctBase { ERREUR = 0, IDENTITE = 1, SUCCESSEUR = 2, PREDECESSEUR = 3, DIFFUSION = 4, CONSTANTE = 5 };

enum t_TypeClasse { INTERVALSDD = 1, ENUMERESDD = 2, INTEGERSDD = 3, CHARACTERSDD = 4 };

enum t_TypePredicat { OP_LOGIQUE = 0, OP_COMPARAISON = 1, VRAILOG = 2, FAUXLOG = 3 };
enum t_OperateurLogique { AND = 0, OR = 1, NOT = 2 };
enum t_OperateurComparaison { EGAL = 0, DIFF = 1, SUP = 2, INF = 3, SUPEG = 4, INFEG = 5, OP_NONTROUVE = 6 };

// One component of a tuple.
struct t_Base {
  t_FctBase Type;
  char* Constante;  // constant colour, or the step of a successor/predecessor
  char* Var;        // variable name, or the class name of a diffusion
};

// A node of a guard tree.
struct Arbre;
using t_ArbrePred = Arbre*;
struct Arbre {
  t_TypePredicat Type;
  union {
    struct {
      t_OperateurLogique Op_Logique;
      t_ArbrePred PredGauche;
      t_ArbrePred PredDroit;
    } Log;
    struct {
      t_OperateurComparaison Op_Comparaison;
      t_Base ExpGauche;
      t_Base ExpDroit;
    } Comp;
  } Noeud;
};

// One term of a valuation: a weighted tuple.
struct t_Elementaire {
  t_Entier Coef;
  t_ArbrePred Predicat;  // the term's guard, null = always
  CListe LBase;          // handles of t_Base, one per domain position
};

// One term of a marking.
struct t_UnMarquage {
  t_Entier Coefficient;
  CListe Couleurs;  // text handles, one per domain position
};
