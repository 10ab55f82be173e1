// The generic list (protocol in vt_list.hpp).

#include "LIGHT_TOOLS/COMMON/tools/vt_list.hpp"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"

int64_t nbListes = 0;
int64_t nbElements = 0;

namespace {

CListe g_pTeteParcours = nullptr;
_ListElem* g_hLastIndex = nullptr;

[[noreturn]] void misuse(const char* operation, const char* why) {
  std::string t = std::string(operation) + ":" + why;
  VtTrace(t.c_str());
  VtAbort();
}

void check(CListe list, const char* operation) {
  if (list == nullptr || list->check != kListTag) misuse(operation, "not a list");
}

_ListElem* new_element(void* pDonnee, const char* operation) {
  _ListElem* e = new (std::nothrow) _ListElem{0, nullptr, nullptr, pDonnee, 0};
  if (e == nullptr) misuse(operation, "out of memory");
  ++nbElements;
  return e;
}

// Links e between a and its successor.
void link_after(CListe list, _ListElem* a, _ListElem* e) {
  e->pPre = a;
  e->pSuc = a->pSuc;
  a->pSuc->pPre = e;
  a->pSuc = e;
  ++list->nbElem;
}

void unlink_free(CListe list, _ListElem* e) {
  e->pPre->pSuc = e->pSuc;
  e->pSuc->pPre = e->pPre;
  --list->nbElem;
  if (g_hLastIndex == e) g_hLastIndex = nullptr;
  delete e;
}

uint64_t key_of(const _ListHash* h, void* pDonnee) {
  const char* block = static_cast<const char*>(
      h->isHandle == IS_HANDLE ? static_cast<Handle>(pDonnee)->data : pDonnee);
  uint64_t key;
  std::memcpy(&key, block + h->offset, sizeof key);
  return key;
}

CListe bucket(CListe list, void* pDonnee) {
  return list->pListPHash->tabHash[key_of(list->pListPHash, pDonnee) & 31];
}

_ListElem* find_live(CListe list, void* pDonnee) {
  for (_ListElem* e = list->pSuc; e != list; e = e->pSuc)
    if (!e->ASupprimer && e->pDonnee == pDonnee) return e;
  return nullptr;
}

// Removes e from list: from its bucket first, then unlinked at once, or
// only marked while the list is walked.
void remove_element(CListe list, _ListElem* e) {
  if (list->pListPHash != nullptr) {
    CListe b = bucket(list, e->pDonnee);
    _ListElem* be = find_live(b, e->pDonnee);
    if (be != nullptr) unlink_free(b, be);
    e->pDonnee = nullptr;
  }
  if (list->nbParcours > 0) {
    e->ASupprimer = 1;
    ++list->ASupprimer;
  } else {
    unlink_free(list, e);
  }
}

void end_walk(CListe list) {
  if (--list->nbParcours > 0 || list->ASupprimer == 0) return;
  _ListElem* e = list->pSuc;
  while (e != list) {
    _ListElem* next = e->pSuc;
    if (e->ASupprimer) {
      unlink_free(list, e);
      --list->ASupprimer;
    }
    e = next;
  }
  if (list->ASupprimer != 0) misuse("ParcoursListe", "marked count inconsistent");
}

void* walk(CListe list, bool forward, ActionListe action, void* p[8], const char* operation) {
  check(list, operation);
  ++list->nbParcours;
  void* r = nullptr;
  _ListElem* e = forward ? list->pSuc : list->pPre;
  while (e != list) {
    if (!e->ASupprimer) {
      g_pTeteParcours = list;
      g_hLastIndex = e;
      r = action(e->pDonnee, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
      if (r != nullptr) break;
    }
    // An element removed by the action is only marked and stays linked, so
    // its neighbours are still reachable from it.
    e = forward ? e->pSuc : e->pPre;
  }
  end_walk(list);
  return r;
}

_ListElem* add(CListe pTete, void* pDonnee, bool at_end, const char* operation) {
  check(pTete, operation);
  if (pDonnee == nullptr) misuse(operation, "pDonnee==NULL");
  _ListElem* e = new_element(pDonnee, operation);
  link_after(pTete, at_end ? pTete->pPre : pTete, e);
  if (pTete->pListPHash != nullptr) {
    CListe b = bucket(pTete, pDonnee);
    link_after(b, b->pPre, new_element(pDonnee, operation));
  }
  return e;
}

void* live_from(CListe list, _ListElem* e, bool forward) {
  while (e != list && e->ASupprimer) e = forward ? e->pSuc : e->pPre;
  return e;
}

}  // namespace

CListe LiNew(LiListType liListType, LiDataType isHandle, std::size_t offset) {
  _ListHeader* h = new (std::nothrow) _ListHeader;
  if (h == nullptr) misuse("CreerListe", "out of memory");
  h->check = kListTag;
  h->pSuc = h;
  h->pPre = h;
  h->pDonnee = nullptr;
  h->ASupprimer = 0;
  h->nbParcours = 0;
  h->nbElem = 0;
  h->liListType = liListType;
  h->pListPHash = nullptr;
  ++nbListes;
  if (liListType == LiHashULong) {
    h->pListPHash = new (std::nothrow) _ListHash;
    if (h->pListPHash == nullptr) misuse("LiNew", "out of memory");
    h->pListPHash->isHandle = isHandle;
    h->pListPHash->offset = offset;
    for (CListe& b : h->pListPHash->tabHash) b = LiNew(LiStandard, IS_POINTER, 0);
  }
  return h;
}

CListe CreerListe() { return LiNew(LiStandard, IS_POINTER, 0); }

_ListElem* AjoutListe(CListe pTete, void* pDonnee) { return add(pTete, pDonnee, false, "AjoutListe"); }
_ListElem* AjoutFinListe(CListe pTete, void* pDonnee) {
  return add(pTete, pDonnee, true, "AjoutFinListe");
}

bool AjoutUListe(CListe pTete, void* pDonnee) {
  check(pTete, "AjoutUListe");
  if (pDonnee != nullptr && find_live(pTete, pDonnee) != nullptr) return false;
  add(pTete, pDonnee, false, "AjoutUListe");
  return true;
}

bool AjoutUFinListe(CListe pTete, void* pDonnee) {
  check(pTete, "AjoutUFinListe");
  if (pDonnee != nullptr && find_live(pTete, pDonnee) != nullptr) return false;
  add(pTete, pDonnee, true, "AjoutUFinListe");
  return true;
}

void EnleveElement(CListe pTete, void* pDonnee) {
  check(pTete, "EnleveElement");
  _ListElem* e = find_live(pTete, pDonnee);
  if (e == nullptr) misuse("EnleveElement", "pDonnee not in list");
  remove_element(pTete, e);
}

bool EnleveElementSiExiste(CListe pTete, void* pDonnee) {
  check(pTete, "EnleveElementSiExiste");
  _ListElem* e = find_live(pTete, pDonnee);
  if (e == nullptr) return false;
  remove_element(pTete, e);
  return true;
}

void EnleveElementCourant() {
  if (g_pTeteParcours == nullptr || g_hLastIndex == nullptr || g_hLastIndex == g_pTeteParcours ||
      g_hLastIndex->ASupprimer)
    misuse("EnleveElementCourant", "no current element");
  check(g_pTeteParcours, "EnleveElementCourant");
  remove_element(g_pTeteParcours, g_hLastIndex);
}

void ViderListe(CListe list) {
  check(list, "ViderListe");
  if (list->nbParcours > 0) misuse("ViderListe", "list is being walked");
  while (list->pSuc != list) unlink_free(list, list->pSuc);
  list->ASupprimer = 0;
  if (list->pListPHash != nullptr)
    for (CListe b : list->pListPHash->tabHash) ViderListe(b);
}

void ParcoursViderListe(CListe list) {
  check(list, "ParcoursViderListe");
  if (list->nbParcours == 0) misuse("ParcoursViderListe", "list is not being walked");
  for (_ListElem* e = list->pSuc; e != list; e = e->pSuc)
    if (!e->ASupprimer) remove_element(list, e);
}

void DetruireListe(CListe list) {
  if (list == nullptr) return;
  check(list, "DetruireListe");
  if (list->pSuc != list) misuse("DetruireListe", "list not empty");
  if (list->pListPHash != nullptr) {
    for (CListe b : list->pListPHash->tabHash) DetruireListe(b);
    delete list->pListPHash;
  }
  if (g_pTeteParcours == list) {
    g_pTeteParcours = nullptr;
    g_hLastIndex = nullptr;
  }
  list->check = 0;
  delete list;
}

void* ListePremier(CListe list) {
  check(list, "ListePremier");
  _ListElem* e = static_cast<_ListElem*>(live_from(list, list->pSuc, true));
  g_pTeteParcours = list;
  g_hLastIndex = e;
  return e == list ? nullptr : e->pDonnee;
}

void* ListeDernier(CListe list) {
  check(list, "ListeDernier");
  _ListElem* e = static_cast<_ListElem*>(live_from(list, list->pPre, false));
  g_pTeteParcours = list;
  g_hLastIndex = e;
  return e == list ? nullptr : e->pDonnee;
}

void* ParcoursSuivant() {
  if (g_pTeteParcours == nullptr || g_hLastIndex == nullptr) return nullptr;
  _ListElem* e = static_cast<_ListElem*>(live_from(g_pTeteParcours, g_hLastIndex->pSuc, true));
  return e == g_pTeteParcours ? nullptr : e->pDonnee;
}

void* ParcoursPrecedent() {
  if (g_pTeteParcours == nullptr || g_hLastIndex == nullptr) return nullptr;
  _ListElem* e = static_cast<_ListElem*>(live_from(g_pTeteParcours, g_hLastIndex->pPre, false));
  return e == g_pTeteParcours ? nullptr : e->pDonnee;
}

void ParcoursSauve(CListeSauve* save) {
  if (save == nullptr) misuse("ParcoursSauve", "save==NULL");
  save->pTeteParcours = g_pTeteParcours;
  save->hLastIndex = g_hLastIndex;
}

void ParcoursRestore(CListeSauve* save) {
  if (save == nullptr) misuse("ParcoursRestore", "save==NULL");
  g_pTeteParcours = save->pTeteParcours;
  g_hLastIndex = save->hLastIndex;
}

void ListeInit() {
  g_pTeteParcours = nullptr;
  g_hLastIndex = nullptr;
}

void ListeTrace() {}

void* ParcoursListe(CListe pTete, ActionListe action, void* p1, void* p2, void* p3, void* p4,
                    void* p5, void* p6, void* p7, void* p8) {
  void* p[8] = {p1, p2, p3, p4, p5, p6, p7, p8};
  return walk(pTete, true, action, p, "ParcoursListe");
}

void* ParcoursInverse(CListe pTete, ActionListe action, void* p1, void* p2, void* p3, void* p4,
                      void* p5, void* p6, void* p7, void* p8) {
  void* p[8] = {p1, p2, p3, p4, p5, p6, p7, p8};
  return walk(pTete, false, action, p, "ParcoursInverse");
}

void ParcoursInsereApres(void* pDonnee) {
  if (g_pTeteParcours == nullptr || g_hLastIndex == nullptr) return;
  check(g_pTeteParcours, "ParcoursInsereApres");
  if (pDonnee == nullptr) misuse("ParcoursInsereApres", "pDonnee==NULL");
  link_after(g_pTeteParcours, g_hLastIndex, new_element(pDonnee, "ParcoursInsereApres"));
}

void ParcoursInsereAvant(void* pDonnee) {
  if (g_pTeteParcours == nullptr || g_hLastIndex == nullptr) return;
  check(g_pTeteParcours, "ParcoursInsereAvant");
  if (pDonnee == nullptr) misuse("ParcoursInsereAvant", "pDonnee==NULL");
  link_after(g_pTeteParcours, g_hLastIndex->pPre, new_element(pDonnee, "ParcoursInsereAvant"));
}

int NbElementListe(CListe list) {
  check(list, "NbElementListe");
  return list->nbElem - list->ASupprimer;
}

bool UnSeulElement(CListe list) {
  check(list, "UnSeulElement");
  ListeDernier(list);
  return NbElementListe(list) == 1;
}

void* FindInList(CListe list, LiDataType isHandle, const void* key, std::size_t size,
                 std::size_t offset) {
  check(list, "FindInList");
  for (_ListElem* e = list->pSuc; e != list; e = e->pSuc) {
    if (e->ASupprimer) continue;
    const char* block = static_cast<const char*>(
        isHandle == IS_HANDLE ? static_cast<Handle>(e->pDonnee)->data : e->pDonnee);
    if (std::memcmp(block + offset, key, size) == 0) return e->pDonnee;
  }
  return nullptr;
}

void* FindInListHashHandleULong(CListe list, uint64_t ident, std::size_t offset) {
  check(list, "FindInListHashHandleULong");
  if (list->pListPHash == nullptr) misuse("FindInListHashHandleULong", "list without hash part");
  return FindInList(list->pListPHash->tabHash[ident & 31], IS_HANDLE, &ident, sizeof ident, offset);
}

_ListElem* PrecedentListe(_ListElem* element) { return element ? element->pPre : nullptr; }

void* VtCalloc(std::size_t size) { return std::calloc(1, size); }
void VtFree(void* block) { std::free(block); }
void TextTCpy(void* dest, std::size_t length, const void* source) {
  std::memmove(dest, source, length);
}
void VtTextTCpy(void* dest, std::size_t length, const void* source) {
  std::memmove(dest, source, length);
}

namespace {

// Records of disposed handles. They are kept (tag cleared) and reused by
// NewHandle, so that a second DisposeHandle finds the cleared tag instead of
// reading freed memory.
// (Never freed itself: the records stay reachable to the end.)
std::vector<Handle>& g_spareHandles = *new std::vector<Handle>;

}  // namespace

Handle NewHandle(int64_t byteCount) {
  if (byteCount < 0) return nullptr;
  Handle h = nullptr;
  if (!g_spareHandles.empty()) {
    h = g_spareHandles.back();
    g_spareHandles.pop_back();
  } else {
    h = new (std::nothrow) XHandle;
  }
  if (h == nullptr) return nullptr;
  h->data = std::calloc(1, byteCount > 0 ? static_cast<std::size_t>(byteCount) : 1);
  if (h->data == nullptr) {
    g_spareHandles.push_back(h);
    return nullptr;
  }
  h->rec = kHandleTag;
  h->byteCount = byteCount;
  return h;
}

void DisposeHandle(Handle handle) {
  if (handle == nullptr || handle->rec != kHandleTag) misuse("DisposeHandle", "not a handle");
  handle->rec = 0;
  std::free(handle->data);
  handle->data = nullptr;
  g_spareHandles.push_back(handle);
}
