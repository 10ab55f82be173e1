#pragma once
// Sets of integers kept as growable sorted arrays (capacity in steps of 10).
// The set operations return new sets; indices count from 0.

struct EnsI {
  int It = 0;       // index of the next element the iteration gives
  int size = 0;     // allocated capacity (0: no array)
  int NbElMax = 0;  // universe size given at creation, not enforced
  int NbEl = 0;     // number of elements
  int* Ens = nullptr;
};

EnsI* InitEnsI(int n);
EnsI* InitPleinEnsI(int n);
void AjoutEnsI(EnsI* E, int e);
void AjoutFinEnsI(EnsI* E, int e);
EnsI* SupprimeEnsI(const EnsI* E, int e);
int AppartientEnsI(const EnsI* E, int e);
int EstVideEnsI(const EnsI* E);
int IncluEnsI(const EnsI* A, const EnsI* B);
int EgalEnsI(const EnsI* A, const EnsI* B);
int CompEnsI(const EnsI* A, const EnsI* B);
EnsI* InterEnsI(const EnsI* A, const EnsI* B);
EnsI* UnionEnsI(const EnsI* A, const EnsI* B);
EnsI* DiffEnsI(const EnsI* A, const EnsI* B);
EnsI* CopieEnsI(const EnsI* E);
void InitItEnsI(EnsI* E);
int GetNextElEnsI(EnsI* E, int* e);
int GetCardEnsI(const EnsI* E);
int GetElEnsI(const EnsI* E, int i);
void VideEnsI(EnsI* E);
void FreeEnsI(EnsI* E);
void PrintEnsIP(const EnsI* E);
void PrintEnsIT(const EnsI* E);
