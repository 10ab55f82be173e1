// SolverQ: an incremental constraint solver over the rationals, every
// coefficient and constant a GMP integer.
//
// Linear constraints are kept in solved form: an equation that has ordinary
// variables defines its leading one, and that definition is substituted
// everywhere else; inequations are equations with a slack variable (>= 0,
// or > 0 when strict), and rows of slack variables only form a simplex
// tableau kept feasible by pivoting. Disequations wait until their
// variables get defined. Lists, trees, cardinality, concatenation and
// non-linear operations wait until enough of their variables are known.
//
// Every operation works on one system at a time: the system and the
// dictionary handed to it are loaded into process-wide state first.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

typedef int BOOL;
enum : int { FALSE = 0, TRUE = 1 };

typedef mpz_ptr entier;

enum PREDICAT { EGAL = 0, DIF = 1, INF = 2, SUP = 3, INF_STRICT = 4, SUP_STRICT = 5 };
enum X_TYPE { X_VAR = 0, S_VAR = 1, CONST = 2 };
enum X_TYPE_ELEM {
  CARD = 0, LISTE = 1, TERME = 2, VAR = 3, CHAINE = 4, RIEN = 5, NL = 6,
  CONTR_TYPE = 7, ENUM = 8, BUTS = 9, CONC = 10, DISJ = 11
};
enum CLASSE { E0 = 0, E1, E2, E3, E4, D1, D2, D3, D4, S, T };
enum EXPR_TYPE { NUMBER = 0, LIST, TREE, IDENTIFICATEUR };

// One monomial of a linear constraint.
struct linear_term {
  X_TYPE type = X_VAR;
  int64_t id = 0;
  BOOL strict = FALSE;  // strict slack (> 0), or ordinary variable != 0
  mpz_class coeff = 1;
  linear_term* next = nullptr;
  size_t pos = 0;  // index of this occurrence in its variable's list
};

// History of an inequation made by elimination: the number of combination
// levels and the sorted numbers of the elementary inequations used.
struct historique_t {
  long count = 0;
  std::vector<long> numbers;
};

struct elem;
struct contrainte;

struct contr_linear {
  int32_t no_x_var = 0;
  int32_t no_s_var = 0;
  int classe = 0;  // CLASSE, or 15 for a constraint without terms
  linear_term* termes = nullptr;
};

struct contr_liste {
  int64_t id = 0;      // the variable constrained (R for a concatenation)
  elem* corps = nullptr;  // list elements; a non-linear constraint's operands
  int64_t id2 = 0;     // second variable (concatenation A, cardinality L)
  int64_t card = 0;    // list length, or third variable (concatenation B)
  EXPR_TYPE liste = LIST;
  std::vector<contrainte*> membres;  // members of a disjunction
};

struct contrainte {
  contrainte* next = nullptr;
  contrainte* pred = nullptr;
  X_TYPE_ELEM ctype = TERME;
  int contexte = 0;
  int predicat = EGAL;  // PREDICAT; the operator character of a non-linear one
  struct {
    contrainte* liste_mere = nullptr;     // disjunction a member belongs to
    historique_t* historique = nullptr;   // history of an explicit inequation
  } liste;
  mpz_class cte = 0;
  struct {
    contr_linear contr;
    contr_liste liste;
  } corps;
  bool registered = false;
};

// An element of a list or tree, or an operand of a non-linear constraint:
// t is TERME (a numeric expression: element / den_commun + cte / den_commun),
// CHAINE (an atom, its number in cte) or VAR (the variable en_tete).
struct elem {
  int t = TERME;
  int64_t en_tete = 0;
  linear_term* element = nullptr;
  mpz_class den_commun = 1;
  mpz_class cte = 0;
  elem* next = nullptr;
};

struct noeud {
  noeud* fd = nullptr;
  noeud* fg = nullptr;
  char* cle = nullptr;
  void* info = nullptr;
};

struct ident_terme {
  const char* cle;
  int64_t id;
  int64_t type;  // 1 list, 2 numeric term, 3 variable of undecided kind
};

struct DESC_DICO {
  noeud* racine = nullptr;
  int taille_info = 24;
  int64_t top_id = 0;
  std::vector<const ident_terme*> par_numero;  // names by number
  std::vector<unsigned char> listes;  // 1 for a number made for a list
};
typedef DESC_DICO* dictionary;

struct variable;
struct etape_pile;
struct systeme;
typedef systeme* SYSTEM;

// ---- Dictionary ----
// A new empty dictionary (information size 24).
DESC_DICO* dict_new();
// The name's number; an absent name is entered with the next number when
// insert is TRUE, else 0 is returned and nothing changes.
int64_t dict_getid(const char* name, DESC_DICO* dico, BOOL insert);
// The name of a number, copied into buffer; FALSE when there is none.
BOOL dict_getname(int64_t id, DESC_DICO* dico, std::string& buffer);
DESC_DICO* nouveau_dico(int taille);
// TRUE when found; with add, a missing key is entered and FALSE returned.
BOOL recherche(DESC_DICO* dico, const char* cle, void** info, BOOL add);
void parcours(DESC_DICO* dico, void (*visiteur)(const char* cle, void* info));
void supprimer_dico(DESC_DICO* dico);

// ---- Constraints ----
// Reads one constraint; its next link chains the auxiliary constraints the
// reading made. Nothing when the text does not parse.
contrainte* constraint_init(const char* text, DESC_DICO* dico);
// The text form of a constraint (buffer cleared first).
void constraint_to_string(const contrainte* c, std::string& buffer, DESC_DICO* dico);
void afficher_contrainte(std::string& buffer, const contrainte* c);
void constraint_out(const contrainte* c, DESC_DICO* dico);
contrainte* constraint_list_copy(const contrainte* chain);
void constraint_list_free(contrainte* chain);

// ---- Systems ----
SYSTEM system_new();
SYSTEM system_copy(SYSTEM s);
// Adds a chain of constraints, stopping at the first contradiction.
BOOL system_add(SYSTEM s, contrainte* chain);
// Eliminates a variable; FALSE when lists or waiting constraints still
// refer to it.
BOOL system_eliminate(SYSTEM s, int64_t id);
// The projection on the named variables, as a new chain; the system is
// left unchanged.
contrainte* system_get(SYSTEM s, DESC_DICO* dico);
void system_out(SYSTEM s, DESC_DICO* dico);
void affsys();
BOOL system_belong(SYSTEM s, int64_t id);
int64_t system_higher_id(SYSTEM s);
contrainte* system_isfixed(SYSTEM s, int64_t id);
void system_next_stage(SYSTEM s);
void system_previous_stage(SYSTEM s);
void system_empty(SYSTEM s);
void system_free(SYSTEM s);

// ---- Optimisation over slack expressions (no caller in the system) ----
// The maximum (or minimum) of a slack expression over the system loaded,
// as num/den; FALSE for an ordinary variable or an unbounded expression.
BOOL trouver_min_max(contrainte* expr, mpz_class& num, mpz_class& den, BOOL maximum);
// The variable with every definition substituted, as "v - expr = 0" terms.
contrainte* trouver_s_elem(int64_t id);
// The equation id = c / d.
contrainte* faire_contr_constante(int64_t id, const mpz_class& c, const mpz_class& d);
BOOL get_numeric_value(mpz_class& value, int64_t id);
int64_t chercher_id_ident(const char* name);

// ---- Fatal stops ----
// Exhausted memory and impossible kinds print their message on standard
// output, then call this hook with the exit status (1, or 2 for the
// scanner); without a hook, or when the hook returns, the process exits
// with that status.
typedef void (*solverq_fatal_hook)(int status);
void solverq_set_fatal_hook(solverq_fatal_hook hook);
