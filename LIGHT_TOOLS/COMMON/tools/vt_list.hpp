#pragma once
// The generic list of the lightweight tools and the memory handles.
//
// A list is a ring of elements behind a header that is also the ring's
// sentinel:
//
//   header <-> e1 <-> e2 <-> ... <-> en <-> header
//
// 1. Every operation taking a list checks the header's guard tag; a missing
//    tag, and every other misuse, ends the run through the tool's end path
//    (one trace naming the operation, then abort).
// 2. Walks (ParcoursListe, ParcoursInverse) go from one end to the header,
//    skipping marked elements; before each action the process-wide cursor is
//    put on the element.
// 3. A removal while a walk of the list is in progress only marks the element
//    (it still counts in nbElem, no longer in NbElementListe); the marked
//    elements are unlinked and freed when the outermost walk ends.
// 4. A hashed list (LiHashULong) also files each datum in one of 32 bucket
//    lists by the unsigned 64-bit key at `offset` in its block: key & 31.

#include <cstddef>
#include <cstdint>

constexpr int64_t kListTag = 2882356631;  // 0xABCD4597
constexpr int32_t kHandleTag = 12359864;  // 0xBC98B8

enum LiListType { LiStandard = 0, LiHashULong = 1 };
enum LiDataType { IS_POINTER = 0, IS_HANDLE = 1 };

struct _ListElem {
  int64_t check;
  _ListElem* pSuc;
  _ListElem* pPre;
  void* pDonnee;
  int32_t ASupprimer;  // element: marked; header: count of marked elements (32-bit, as nbElem)
};

struct _ListHeader;

struct _ListHash {
  LiDataType isHandle;
  std::size_t offset;
  _ListHeader* tabHash[32];
};

struct _ListHeader : _ListElem {
  int16_t nbParcours;
  int32_t nbElem;  // elements in the ring, marked ones included
  LiListType liListType;
  _ListHash* pListPHash;
};

using CListe = _ListHeader*;

struct CListeSauve {
  CListe pTeteParcours;
  _ListElem* hLastIndex;
};

// An action receives the datum and eight further arguments; a non-null
// result stops the walk and is the walk's result (a lookup returns the record
// it found, other actions a code cast to a pointer).
using ActionListe = void* (*)(void* pDonnee, void* p1, void* p2, void* p3, void* p4, void* p5,
                              void* p6, void* p7, void* p8);

extern int64_t nbListes;
extern int64_t nbElements;

CListe CreerListe();
CListe LiNew(LiListType liListType, LiDataType isHandle, std::size_t offset);
_ListElem* AjoutListe(CListe pTete, void* pDonnee);
_ListElem* AjoutFinListe(CListe pTete, void* pDonnee);
bool AjoutUListe(CListe pTete, void* pDonnee);
bool AjoutUFinListe(CListe pTete, void* pDonnee);
void EnleveElement(CListe pTete, void* pDonnee);
bool EnleveElementSiExiste(CListe pTete, void* pDonnee);
void EnleveElementCourant();
void ViderListe(CListe list);
void ParcoursViderListe(CListe list);
void DetruireListe(CListe list);
void* ListePremier(CListe list);
void* ListeDernier(CListe list);
void* ParcoursSuivant();
void* ParcoursPrecedent();
void ParcoursSauve(CListeSauve* save);
void ParcoursRestore(CListeSauve* save);
void ListeInit();
void ListeTrace();
void* ParcoursListe(CListe pTete, ActionListe action, void* p1 = nullptr, void* p2 = nullptr,
                    void* p3 = nullptr, void* p4 = nullptr, void* p5 = nullptr,
                    void* p6 = nullptr, void* p7 = nullptr, void* p8 = nullptr);
void* ParcoursInverse(CListe pTete, ActionListe action, void* p1 = nullptr, void* p2 = nullptr,
                      void* p3 = nullptr, void* p4 = nullptr, void* p5 = nullptr,
                      void* p6 = nullptr, void* p7 = nullptr, void* p8 = nullptr);
void ParcoursInsereApres(void* pDonnee);
void ParcoursInsereAvant(void* pDonnee);
int NbElementListe(CListe list);
bool UnSeulElement(CListe list);
void* FindInList(CListe list, LiDataType isHandle, const void* key, std::size_t size,
                 std::size_t offset);
void* FindInListHashHandleULong(CListe list, uint64_t ident, std::size_t offset);
_ListElem* PrecedentListe(_ListElem* element);

// Memory.
struct XHandle {
  void* data;
  int32_t rec;
  int64_t byteCount;
};
using Handle = XHandle*;

void* VtCalloc(std::size_t size);
void VtFree(void* block);
void TextTCpy(void* dest, std::size_t length, const void* source);
void VtTextTCpy(void* dest, std::size_t length, const void* source);
Handle NewHandle(int64_t byteCount);
void DisposeHandle(Handle handle);
