#pragma once
// The decorated-model decoder of the unfolder: reads a decorated model
// (the model's VEXA commands and the syntax trees of its declarations,
// markings, valuations and guards, between "DB()" and "FB()") and fills the
// coloured net store with it.
//
// Between "DB" and "FB" (creation mode) nodes, arcs and tree vertices are
// only collected; "FB" converts the trees and hands everything to the store
// in a fixed order. Outside (direct mode) each command changes the store at
// once. Every failure is a negative t_CodeErreur; the decoder prints nothing
// but in its support routines.

#include <string>

#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_records.hpp"

// Vertex kinds of the syntax trees.
enum t_TypeSommet {
  DECOD_CHAR = 1,
  DECOD_CLASS = 2,
  DECOD_COMPLEX = 3,
  DECOD_CONSTANT = 4,
  DECOD_DATA = 5,
  DECOD_SDOMAIN = 6,
  DECOD_ELEMENT = 7,
  DECOD_ENUMERATION = 8,
  DECOD_EXPR = 9,
  DECOD_FONCTION = 10,
  DECOD_INTEGER = 11,
  DECOD_INTERVAL = 12,
  DECOD_LINK = 13,
  DECOD_MARQ_INIT = 14,
  DECOD_SNAME = 15,
  DECOD_PRODUCT = 17,
  DECOD_VAR = 20
};

// One syntax-tree vertex.
struct t_Sommet {
  t_NumObjet NumObjetAssocie;  // the model object the tree belongs to
  t_Entier NumSommet;
  int TypeSommet;  // t_TypeSommet, as read
  std::string Libelle;
  t_Sommet* FilsGauche;
  t_Sommet* FilsDroit;
};

enum t_TypeNoeud { TYPE_PLACE = 0, TYPE_QUEUE = 1, TYPE_TRANS = 0, TYPE_TRANSIMM = 1 };

// Decodes the whole file into the store: 0 once "FB" went through, else the
// first non-zero code (-61: the file cannot be opened). *Num: the object of
// the last command or object handled.
t_CodeErreur InitialiseRdT(const char* NomFichier, t_NumObjet* Num);
// Fresh, empty pending lists and direct mode.
t_CodeErreur Decodage_Init();
// Decodes and applies one line; -44 at the end of a successful "FB".
t_CodeErreur Decode_Une_Commande(const char* Commande, t_NumObjet* Num);

// Converts one root at "FB": 0 (the tree joined its pending record or the
// store) or a negative code. *Num: the root's object.
t_CodeErreur Reorganise(t_Sommet* racine, t_NumObjet* Num);

// Builders of the store's records from trees; null (or an ERREUR component
// for CreationBase) for a wrong shape. Lists hold handles.
CListe TraiteMarquage(const t_Sommet* Sommet);
CListe TraiteValuation(const t_Sommet* Sommet);
t_ArbrePred CreationPred(const t_Sommet* Racine);
CListe CreationProdFctBase(const t_Sommet* Racine);
t_Base CreationBase(const t_Sommet* Racine);

// Decimal conversion of the support routines: leading blanks and sign,
// stops at the first non-digit, 0 when none; true when the value is not 0.
bool ChaineToEntier(t_Entier* Destination, const char* Source);
