#pragma once
// The linear characterisation tool: the net read from the matrix and names
// files, constraint lists with 64-bit coefficients, the lp_solve questions
// and the symbolic firing that builds the characterisation.
//
// Variables of the constraints ('P' marking, 't' firing count), by number:
//   P p                  (p < NbPlaces)        symbolic initial marking
//   P NbPlaces + p                             marking of place p
//   P 2*NbPlaces + p                           marking after one more firing
//   t nb*NbTrans + t                           firings of t in pass nb
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"

namespace caracterisation {

// ---- The net (filled once, freed by Menage) ----
struct t_Trans {
  uint32_t NbPlIn = 0, NbPlOut = 0, NbPlInhib = 0;
  std::vector<uint32_t> PlIn, PlOut, PlInhib;
};
struct t_Place {
  uint32_t NbTrIn = 0, NbTrOut = 0, NbTrInhib = 0;
  std::vector<uint32_t> TrIn, TrOut, TrInhib;
};
using Matrice = std::vector<std::vector<uint32_t>>;

extern uint32_t NbPlaces;
extern uint32_t NbTrans;
extern Matrice Pre, Post, Inhib;
extern std::vector<uint32_t> Marking;
extern std::vector<uint32_t> NumObj;
extern std::vector<std::string> NameObj;
extern std::vector<t_Trans> Tr;
extern std::vector<t_Place> Pl;
extern bool Verbose;

// Reports message as an error result set (closing the set already open, if
// any) and ends the run with kVt_EndOnError.
[[noreturn]] void error(const std::string& message);
// Result line of the open result set.
void SendLine(const std::string& line);
// A warning "WN(<length>:<text>)" on the channel.
void SendWarning(const std::string& text);

// ---- Time budget ----
// Seconds the whole computation may take: the "-b <seconds>" option that
// may come before every other tool argument, 10 by default.
extern double Budget;
// Starts the budget's clock.
void DemarreBudget();
// Two thirds of the budget spent: no more firing.
bool FinDesTirs();
// The budget spent: no more questions, each left unanswered (a constraint
// stays as it is; one that firings may break goes).
bool HorsBudget();

void InitParam(int argc, char** argv);
// Reads the matrix file named by the tool arguments (ends the run on error).
// Nothing is made per place or transition before the file has shown it: a
// net without places proves no transition, so its arc lists wait for
// InitPlTr.
void InitialisationNet(int argc, char** argv);
// Reads the names file when there is one (NameObj, NumObj; kept as read).
void InitialisationName(int argc, char** argv);
// The name of object i, places then transitions: from the names file, else
// "_p<place>" or "_t<transition>".
std::string NomObjet(uint64_t i);
// Builds Tr and Pl from Pre, Post and Inhib, once the net and its names
// were read.
void InitPlTr();
void Menage();
VtEndStatus ServiceMain(int argc, char** argv);

// ---- Constraint lists ----
enum Op { EQ = 0, INFERIEUR = 1, SUPERIEUR = 2 };

struct ListeVar {
  std::string Nom;
  uint32_t Num = 0;
  char Type = 'P';
  int64_t Coeff = 0;
  int64_t Denom = 1;
  ListeVar* Suiv = nullptr;
};
// sum(Avant) Operande Cste + sum(Apres)
struct ListeCtr {
  ListeVar* Avant = nullptr;
  ListeVar* Apres = nullptr;
  Op Operande = EQ;
  int64_t Cste = 0;
  int64_t Denom = 1;
  ListeCtr* Suiv = nullptr;
};

// Checked 64-bit arithmetic: an overflow ends the run ("Depassement de
// capacite").
int64_t Add64(int64_t a, int64_t b);
int64_t Mul64(int64_t a, int64_t b);

ListeVar* CreaListeVar(const std::string& name, uint32_t number, char type, int64_t coeff,
                       ListeVar* next);
ListeCtr* CreaListeCtr(ListeVar* left, ListeVar* right, Op relation, ListeCtr* next);
ListeVar* CopyListeVar(const ListeVar* l);
ListeCtr* CopyListeCtr(const ListeCtr* l);  // the whole list
ListeCtr* CopyCtr(const ListeCtr* c);       // one constraint, Suiv null
void DetruitListeVar(ListeVar* v);          // one term
void DetruitTotalListeVar(ListeVar* v);     // a whole term list
void DetruitListeCtr(ListeCtr* c);          // one constraint
void DetruitTotalListeCtr(ListeCtr* l);
int CompteListeVar(const ListeVar* l);
int CompteListeCtr(const ListeCtr* l);
int64_t Abs(int64_t a);
int64_t Pgcd(int64_t a, int64_t b);  // b != 0
int64_t PgcdListeVar(const ListeVar* l);
int64_t SommeCoeffListeCtr(const ListeCtr* c);
void InverseCtr(ListeCtr* c);
void MultiplieListeVar(ListeVar* l, int64_t m);
void MultiplieListeCtr(ListeCtr* c, int64_t m);
void DiviseListeCtr(ListeCtr* c, int64_t g);
int64_t ChercheCoeff(const ListeVar* l, const std::string& name);
bool SameVar(const ListeVar* a, const ListeVar* b);
void AjouteVarListeVar(ListeVar** terms, const ListeVar* ref, int64_t k);
void PgcdListeCtr(ListeCtr* l);
void RemplaceListeCtr(ListeCtr* C, const ListeCtr* E);
int EvalueInteretEQListeCtr(const ListeCtr* E, const ListeCtr* I, int64_t* factor);
void SimplifieListeCtr(ListeCtr** l);
void RetirePlPos(ListeCtr** l);
void OrdonneListeCtr(ListeCtr** l);

// Names of variables by number.
std::string VarName(char type, uint32_t number);
// Solver texts: a constraint as the solver reads it, and back.
ListeCtr* Str_to_Ctr(const std::string& text);
// Text of one result line.
std::string CtrToVEXA(const ListeCtr* c);
void PrintVEXAListeCtr(const ListeCtr* l);

// The integers a double holds exactly, the numbers lp_solve may be given.
constexpr int64_t kExactDouble = int64_t{1} << 53;

// ---- Exact answers ----
// One row of an integer problem: c's terms with relation rel and constant
// c->Cste + offset; the variables are non-negative integers.
struct Ligne {
  const ListeCtr* c;
  Op rel;
  int64_t offset;
};
enum class Exacte { Vide, Solution, SansReponse };
// Whether the rows have no solution in non-negative integers, found with
// exact rational arithmetic: Vide when none exists, Solution when one was
// found, SansReponse when the bounded search stopped first.
Exacte SansSolutionEntiere(const std::vector<Ligne>& lignes);

// ---- lp_solve questions ----
// Set when a question went unanswered (lp_solve stopped on its time or
// branch limit, or gave an answer the exact search could not confirm): the
// constraint concerned stays as it was and the result is not "Exact".
extern bool Incomplet;
// Set when a question was not asked because one of its numbers is past
// what lp_solve's doubles carry exactly (2^53), or because the time budget
// was spent.
extern bool HorsDouble;
extern bool BudgetDepasse;
// The lp_solve text of a constraint with relation rel, constant + offset.
std::string CtrToStr(const ListeCtr* c, Op rel, int64_t offset);
std::string CreaDeclarations(const ListeCtr* list, const ListeCtr* extra = nullptr);
// C implied by list (C itself, when a member, is left out of the problem).
bool IsRedundant(const ListeCtr* list, const ListeCtr* C, bool Inf);
bool IsFeasible(const ListeCtr* list);
// The optimum of C's left side over list as lp_solve prints it; none when
// it is unbounded or lp_solve gives no finite value.
std::optional<double> VerifyCste(const ListeCtr* C, const ListeCtr* list, bool Max,
                                 const std::string& decl);
// Whether list implies terms(c) rel k over the non-negative integers,
// shown exactly (lp_solve is not asked).
bool ImpliqueExact(const ListeCtr* list, const ListeCtr* c, Op rel, int64_t k);
std::vector<ListeCtr*> Interessant(const ListeCtr* system, uint32_t t, uint32_t nb);
ListeCtr* CreaSysteme(ListeCtr* old, const std::vector<ListeCtr*>& invalid, ListeCtr* fresh);
void RetireRedund3(ListeCtr** list);
// True when no pair is feasible with system; frees the pairs.
bool VerifExactitude(const ListeCtr* system, ListeCtr* pairs);
bool ReduceCoeffs(ListeCtr** list);
// Drops from list every constraint that the system fired is not shown
// (exactly, over the non-negative integers) to imply; a constraint that
// stands in fired as it is needs no question. True when one was dropped.
bool RetireNonImpliques(const ListeCtr* fired, ListeCtr** list);

// ---- The computation ----
std::vector<uint32_t> OrdreTransitions();
void Calcul(bool Complet);

}  // namespace caracterisation
