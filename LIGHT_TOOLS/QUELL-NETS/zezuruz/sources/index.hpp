#pragma once
// Lookups of the record lists by number or name without a walk. A lookup
// answers as the walk of the list in order would: the first record that
// bears the key.
//
// 1. Every indexed record carries `rang`, its place in its list: a record
//    put at the head ranks below every other (Rangs::tete), one put at the
//    end above every other (Rangs::fin). Once the list is reordered (a sort,
//    a rebuild) Rangs::renumeroter ranks it again from its head and each of
//    its indexes is filled again (Index::refaire).
// 2. An index keeps, for each key, the record of lowest rank that bears it,
//    and apart the further ones; a lookup takes the first.
// 3. A record leaves its key (Index::retirer) before the key changes (a
//    name given again) or the record leaves the list, and joins the new key
//    (Index::ajouter) once its rank is known.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

// The ranks handed out in one list.
class Rangs {
 public:
  void vider() { bas_ = haut_ = 0; }
  int64_t tete() { return --bas_; }
  int64_t fin() { return ++haut_; }
  // Ranks the records of l from its head, 1 to n.
  template <class T>
  void renumeroter(CListe l) {
    bas_ = haut_ = 0;
    Parcours(l, [&](void* d) -> void* {
      static_cast<T*>(d)->rang = ++haut_;
      return nullptr;
    });
  }

 private:
  int64_t bas_ = 0;
  int64_t haut_ = 0;
};

template <class T, class K>
class Index {
 public:
  void vider() {
    premier_.clear();
    autres_.clear();
  }

  // r, already ranked, bears k.
  void ajouter(const K& k, T* r) {
    auto [it, nouveau] = premier_.try_emplace(k, r);
    if (nouveau) return;
    std::vector<T*>& a = autres_[k];
    if (r->rang < it->second->rang) std::swap(it->second, r);
    a.push_back(r);
  }

  // r no longer bears k.
  void retirer(const K& k, T* r) {
    const auto it = premier_.find(k);
    if (it == premier_.end()) return;
    const auto ia = autres_.find(k);
    if (it->second != r) {
      if (ia == autres_.end()) return;
      std::vector<T*>& a = ia->second;
      const auto x = std::find(a.begin(), a.end(), r);
      if (x == a.end()) return;
      *x = a.back();
      a.pop_back();
      if (a.empty()) autres_.erase(ia);
      return;
    }
    if (ia == autres_.end()) {
      premier_.erase(it);
      return;
    }
    std::vector<T*>& a = ia->second;
    const auto m =
        std::min_element(a.begin(), a.end(), [](const T* x, const T* y) { return x->rang < y->rang; });
    it->second = *m;
    *m = a.back();
    a.pop_back();
    if (a.empty()) autres_.erase(ia);
  }

  // The first record of the list that bears k, null when none does.
  T* trouver(const K& k) const {
    const auto it = premier_.find(k);
    return it == premier_.end() ? nullptr : it->second;
  }

  // Filled again from l, ranked: cle(r, &k) gives a record's key, false
  // when it bears none.
  template <class Cle>
  void refaire(CListe l, Cle&& cle) {
    vider();
    Parcours(l, [&](void* d) -> void* {
      T* r = static_cast<T*>(d);
      K k;
      if (cle(r, &k)) ajouter(k, r);
      return nullptr;
    });
  }

 private:
  std::unordered_map<K, T*> premier_;           // the first bearer of each key
  std::unordered_map<K, std::vector<T*>> autres_;  // the further ones, where there are
};

// The key of a named record: its name, none while it has none.
template <class T>
bool cle_nom(const T* r, std::string* k) {
  if (r->nom == nullptr) return false;
  *k = r->nom;
  return true;
}
