#pragma once
// The sorted sparse sum on which every algebraic type of the tool is built:
// a sequence of terms {coef, elt}, kept sorted by the key order of its type
// (elt is the key, coef the value), never two terms of equal key.
//
// Merging insertion of a term a into G:
//   1. walk G from its first term to the first g whose key is equal to a's
//      (order 0) or comes after it (order 1 for a's key against g's);
//   2. equal key: g's value += a's value; g is removed when that sum is zero;
//   3. otherwise a goes in just before g, or at the end when there is none.
// A term entering at a new key stays whatever its value.
//
// Orders return 1 when the first operand comes first, -1 when it comes
// after, 0 when equal; sums compare term by term, a prefix first.

#include <cstdint>
#include <string_view>
#include <utility>

namespace solvance {

template <class C, class E>
struct CoType {
  C coef;
  E elt;
};

// Order of integer keys and integer values: the smaller comes first.
inline int EntierOrdre(int32_t f, int32_t g) { return f < g ? 1 : (f > g ? -1 : 0); }

template <class Sum, class KeyOrder, class AddValue, class IsZero>
void SommeAjout(Sum& G, typename Sum::value_type a, KeyOrder ko, AddValue add, IsZero zero) {
  auto it = G.begin();
  int o = -1;
  for (; it != G.end(); ++it) {
    o = ko(a.elt, it->elt);
    if (o >= 0) break;
  }
  if (it != G.end() && o == 0) {
    add(it->coef, a.coef);
    if (zero(it->coef)) G.erase(it);
    return;
  }
  G.insert(it, std::move(a));
}

template <class Sum, class KeyOrder, class ValueOrder>
int SommeOrdre(const Sum& F, const Sum& G, KeyOrder ko, ValueOrder vo) {
  for (std::size_t i = 0;; ++i) {
    if (i >= F.size()) return i < G.size() ? 1 : 0;
    if (i >= G.size()) return -1;
    int o = ko(F[i].elt, G[i].elt);
    if (o != 0) return o;
    o = vo(F[i].coef, G[i].coef);
    if (o != 0) return o;
  }
}

// A coefficient or exponent past the signed 32 bits of the tool's numbers:
// the net is one the tool does not support.
struct Depassement {};

// Checked 32-bit coefficient arithmetic: a result that does not fit throws
// Depassement, it never wraps.
inline int32_t Somme32(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw Depassement{};
  return r;
}
inline int32_t Produit32(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw Depassement{};
  return r;
}

// Reads a decimal integer (optional sign, at least one digit) at pos, moving
// pos past it; false when there is none or it does not fit 32 bits.
bool LireEntier(std::string_view text, std::size_t& pos, int32_t& value);

// The leading decimal integer of a text, 0 when it has none (for texts whose
// reading cannot be refused, such as constants of integer classes).
int32_t EntierTexte(std::string_view text);

}  // namespace solvance
