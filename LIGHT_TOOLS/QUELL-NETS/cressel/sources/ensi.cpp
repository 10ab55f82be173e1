/*
 * Implements integer sets as ascending arrays without duplicates, an order that inclusion,
 * comparison, union, intersection and difference rely on to finish in one forward pass. Sorted
 * insertion establishes that order, and the operations that build a result append to a fresh set
 * in the same order. Those results belong to the caller, who releases them with FreeEnsI, while
 * insertion, emptying and iteration change the set they are given.
 */
#include "LIGHT_TOOLS/QUELL-NETS/cressel/sources/ensi.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int kStep = 10;

// The first growth works because realloc on a null pointer allocates. The fields change after the
// check, so a failed growth leaves the old array and capacity intact.
void Grow(EnsI* E) {
  int cap = E->size + kStep;
  void* p = std::realloc(E->Ens, sizeof(int) * static_cast<size_t>(cap));
  if (!p) throw std::bad_alloc();
  E->Ens = static_cast<int*>(p);
  E->size = cap;
}

void Print(const EnsI* E, const char* fmt) {
  if (E->NbEl == 0) {
    std::printf("0\n");
    return;
  }
  for (int i = 0; i < E->NbEl; ++i) {
    if (i > 0) std::printf("+ ");
    std::printf(fmt, E->Ens[i]);
  }
  std::printf("\n");
}

}  // namespace

EnsI* InitEnsI(int n) {
  EnsI* E = new EnsI;
  E->NbElMax = n;
  return E;
}

EnsI* InitPleinEnsI(int n) {
  EnsI* E = InitEnsI(n);
  if (n > 0) {
    E->Ens = static_cast<int*>(std::malloc(sizeof(int) * static_cast<size_t>(n)));
    if (!E->Ens) throw std::bad_alloc();
    E->size = n;
    for (int i = 0; i < n; ++i) E->Ens[i] = i;
    E->NbEl = n;
  }
  return E;
}

// Checks neither order nor duplicates: e must be greater than the last element, or the merging
// operations give wrong results.
void AjoutFinEnsI(EnsI* E, int e) {
  if (E->NbEl == E->size) Grow(E);
  E->Ens[E->NbEl++] = e;
}

void AjoutEnsI(EnsI* E, int e) {
  int i = 0;
  while (i < E->NbEl && E->Ens[i] < e) ++i;
  if (i < E->NbEl && E->Ens[i] == e) return;
  if (E->NbEl == E->size) Grow(E);
  // The ranges overlap, hence memmove. Adding 4 to {2, 5, 9} stops at i = 1, shifts two elements
  // and gives {2, 4, 5, 9}.
  std::memmove(E->Ens + i + 1, E->Ens + i, sizeof(int) * static_cast<size_t>(E->NbEl - i));
  E->Ens[i] = e;
  ++E->NbEl;
}

EnsI* SupprimeEnsI(const EnsI* E, int e) {
  EnsI* R = InitEnsI(E->NbElMax);
  for (int i = 0; i < E->NbEl; ++i)
    if (E->Ens[i] != e) AjoutFinEnsI(R, E->Ens[i]);
  return R;
}

int AppartientEnsI(const EnsI* E, int e) {
  for (int i = 0; i < E->NbEl; ++i)
    if (E->Ens[i] == e) return 1;
  return 0;
}

int EstVideEnsI(const EnsI* E) { return E->NbEl == 0 ? 1 : 0; }

int IncluEnsI(const EnsI* A, const EnsI* B) {
  // j never moves back, as both arrays ascend. With A = {2, 5} and B = {1, 2, 4}, 2 matches at
  // index 1, then 5 runs j to the end and the answer is 0. An empty A is included in any B.
  int j = 0;
  for (int i = 0; i < A->NbEl; ++i) {
    while (j < B->NbEl && B->Ens[j] < A->Ens[i]) ++j;
    if (j == B->NbEl || B->Ens[j] != A->Ens[i]) return 0;
    ++j;
  }
  return 1;
}

int EgalEnsI(const EnsI* A, const EnsI* B) {
  if (A->NbEl != B->NbEl) return 0;
  for (int i = 0; i < A->NbEl; ++i)
    if (A->Ens[i] != B->Ens[i]) return 0;
  return 1;
}

int CompEnsI(const EnsI* A, const EnsI* B) {
  int i = 0;
  for (; i < A->NbEl && i < B->NbEl; ++i) {
    if (A->Ens[i] < B->Ens[i]) return -1;
    if (A->Ens[i] > B->Ens[i]) return 1;
  }
  if (A->NbEl == B->NbEl) return 0;
  // One set is a prefix of the other here, and the shorter sorts first: {1, 3} against {1, 3, 4}
  // gives -1.
  return i == A->NbEl ? -1 : 1;
}

EnsI* CopieEnsI(const EnsI* E) {
  EnsI* R = InitEnsI(E->NbElMax);
  if (E->size > 0) {
    R->Ens = static_cast<int*>(std::malloc(sizeof(int) * static_cast<size_t>(E->size)));
    if (!R->Ens) throw std::bad_alloc();
    R->size = E->size;
    std::memcpy(R->Ens, E->Ens, sizeof(int) * static_cast<size_t>(E->NbEl));
  }
  R->NbEl = E->NbEl;
  return R;
}

EnsI* InterEnsI(const EnsI* A, const EnsI* B) {
  EnsI* R = InitEnsI(A->NbElMax);
  int i = 0, j = 0;
  while (i < A->NbEl && j < B->NbEl) {
    if (A->Ens[i] < B->Ens[j]) ++i;
    else if (A->Ens[i] > B->Ens[j]) ++j;
    else AjoutFinEnsI(R, A->Ens[i]), ++i, ++j;
  }
  return R;
}

EnsI* UnionEnsI(const EnsI* A, const EnsI* B) {
  if (A->NbEl == 0) {
    EnsI* R = CopieEnsI(B);
    // The copy carries B's universe size; the result takes A's, as on the other paths.
    R->NbElMax = A->NbElMax;
    return R;
  }
  if (B->NbEl == 0) return CopieEnsI(A);
  EnsI* R = InitEnsI(A->NbElMax);
  int i = 0, j = 0;
  while (i < A->NbEl || j < B->NbEl) {
    // The exhaustion tests come first so that neither array is read past its end.
    if (j == B->NbEl || (i < A->NbEl && A->Ens[i] < B->Ens[j])) AjoutFinEnsI(R, A->Ens[i++]);
    else if (i == A->NbEl || B->Ens[j] < A->Ens[i]) AjoutFinEnsI(R, B->Ens[j++]);
    else AjoutFinEnsI(R, A->Ens[i]), ++i, ++j;
  }
  return R;
}

EnsI* DiffEnsI(const EnsI* A, const EnsI* B) {
  if (B->NbEl == 0) return CopieEnsI(A);
  EnsI* R = InitEnsI(A->NbElMax);
  int j = 0;
  for (int i = 0; i < A->NbEl; ++i) {
    while (j < B->NbEl && B->Ens[j] < A->Ens[i]) ++j;
    if (j == B->NbEl || B->Ens[j] != A->Ens[i]) AjoutFinEnsI(R, A->Ens[i]);
  }
  return R;
}

void InitItEnsI(EnsI* E) { E->It = 0; }

int GetNextElEnsI(EnsI* E, int* e) {
  if (E->It >= E->NbEl) return 0;
  *e = E->Ens[E->It++];
  return 1;
}

int GetCardEnsI(const EnsI* E) { return E->NbEl; }

int GetElEnsI(const EnsI* E, int i) { return E->Ens[i]; }

void VideEnsI(EnsI* E) {
  std::free(E->Ens);
  E->Ens = nullptr;
  // Zero capacity makes the next insertion allocate again, so the emptied set stays usable.
  E->size = 0;
  E->NbEl = 0;
  E->It = 0;
}

void FreeEnsI(EnsI* E) {
  if (!E) return;
  std::free(E->Ens);
  delete E;
}

void PrintEnsIP(const EnsI* E) { Print(E, "p[%d] "); }

void PrintEnsIT(const EnsI* E) { Print(E, "t[%d] "); }
