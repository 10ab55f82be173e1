// Colour classes: records, kinds, elements, sizes, bounds, membership and
// neighbours of elements.

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "classes/class_limits.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/index.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/outils.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/tri.hpp"

// Stores the colour classes and answers questions on their size, bounds, members and neighbours. A
// class is created without a name, then named, typed and filled through its number, while most
// queries start from its name. The kind in typeClasse decides how everything else is read: 1 is
// the integers, 2 the letters, 4 an interval whose first and last listed elements are its bounds,
// 5 an enumeration of its listed elements, and 6 a class tied to a father class by num. The list
// owns the records; two indexes and a cache of elements point into them, and have to be updated
// before a record is freed.
CListe g_hTeteListeClasses = nullptr;
int64_t g_nombreClasses = 0;

namespace {

// The classes by number and by name.
Rangs g_rangs;
Index<TypeClasse, int64_t> g_parNumero;
Index<TypeClasse, std::string> g_parNom;

bool cle_numero(const TypeClasse* c, int64_t* k) {
  *k = c->numero;
  return true;
}

// The elements of a class in order, with the position (from 1) of the
// first of each text: membership and neighbours without a walk. Kept as
// elements are added, made again when the list no longer has their count.
struct Elements {
  // Points to the same texts as the class list, which owns them.
  std::vector<char*> ordre;
  std::unordered_map<std::string, int64_t> position;
  void ajouter(char* e) {
    ordre.push_back(e);
    // The size after push_back is the position from 1. try_emplace keeps the first entry, so for
    // a, b, a the text a stays at 1 while ordre still has three entries.
    position.try_emplace(e, static_cast<int64_t>(ordre.size()));
  }
};
// Keyed by record address, so an entry must be erased before its class is deleted; otherwise a new
// class at the same address could meet the old elements.
std::unordered_map<const TypeClasse*, Elements> g_elements;

Elements& elements_de(const TypeClasse* c) {
  Elements& e = g_elements[c];
  const std::size_t n = c->listeElements == nullptr ? 0 : static_cast<std::size_t>(NbElementListe(c->listeElements));
  // Only the count is compared. Replacing an element in the list without changing the count would
  // go unnoticed, and the cache would keep the old pointer.
  if (e.ordre.size() != n) {
    e = Elements{};
    if (c->listeElements != nullptr)
      for (char* x : contenu<char>(c->listeElements)) e.ajouter(x);
  }
  return e;
}

// The position (from 1) of the first element of that text, 0 when none.
int64_t position_element(const TypeClasse* c, const char* e) {
  // e must not be null, as it is turned into a std::string for the search.
  const Elements& l = elements_de(c);
  const auto it = l.position.find(e);
  return it == l.position.end() ? 0 : it->second;
}

bool lettre(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// An optionally signed decimal, read whole; false when the text is not one
// or does not fit.
bool decimal(const char* t, long long* v) {
  if (t == nullptr) return false;
  const char* c = t;
  if (*c == '-' || *c == '+') ++c;
  if (*c == '\0') return false;
  // Checked by hand because strtoll would also take leading blanks and stop quietly at the first
  // other character: "12x" is refused here, "+5" gives 5.
  for (const char* d = c; *d != '\0'; ++d)
    if (!std::isdigit(static_cast<unsigned char>(*d))) return false;
  // strtoll reports overflow only through errno, which it does not clear on success.
  errno = 0;
  *v = std::strtoll(t, nullptr, 10);
  return errno == 0;
}

// prefix letters then at least one digit: c12 -> ("c", 12)
bool prefixe(const char* t, std::string* p, long long* v) {
  if (t == nullptr || !lettre(*t)) return false;
  std::size_t n = 0;
  while (t[n] != '\0' && !std::isdigit(static_cast<unsigned char>(t[n]))) ++n;
  if (t[n] == '\0') return false;
  // The first loop stops at a digit, so other signs may have slipped into the prefix: "a_1" is
  // refused here and "ab12c" by the digit check below.
  for (std::size_t i = 0; i < n; ++i)
    if (!lettre(t[i])) return false;
  for (const char* d = t + n; *d != '\0'; ++d)
    if (!std::isdigit(static_cast<unsigned char>(*d))) return false;
  // Leading zeros are lost in the value, so c07 and c7 both read as ("c", 7).
  errno = 0;
  *v = std::strtoll(t + n, nullptr, 10);
  if (errno != 0) return false;
  p->assign(t, n);
  return true;
}

// i is 0 for the low bound, anything else for the high one. A list of one element gives the same
// text for both.
const char* borne(TypeClasse* c, int i) {
  if (c->listeElements == nullptr) return nullptr;
  return static_cast<const char*>(i == 0 ? ListePremier(c->listeElements)
                                         : ListeDernier(c->listeElements));
}

// Bounds of a prefixed interval: prefix, low and high suffix values.
bool bornes_prefixees(TypeClasse* c, std::string* p, long long* lo, long long* hi) {
  // Both bounds need the same prefix: c3 and c9 qualify, c3 and d9 do not. The outputs may be
  // partly written even when the result is false.
  if (c->typeClasse != 4) return false;
  std::string p2;
  return prefixe(borne(c, 0), p, lo) && prefixe(borne(c, 1), &p2, hi) && *p == p2;
}

int64_t taille(TypeClasse* c) {
  switch (c->typeClasse) {
    case 5: return c->listeElements == nullptr ? 0 : NbElementListe(c->listeElements);
    case 2: return 26;
    case 4: {
      const char* l = borne(c, 0);
      const char* h = borne(c, 1);
      if (l == nullptr || h == nullptr) return 0;
      std::string p;
      long long lo = 0, hi = 0;
      if (bornes_prefixees(c, &p, &lo, &hi)) return hi - lo + 1;
      // Only the first character of each bound counts, whatever its case: B..e gives 'e' - 'b' + 1
      // = 4.
      if (lettre(*l))
        return std::tolower(static_cast<unsigned char>(*h) & 0x7f) -
               std::tolower(static_cast<unsigned char>(*l) & 0x7f) + 1;
      if (decimal(l, &lo) && decimal(h, &hi)) return hi - lo + 1;
      // the numbers the bounds start with, as far as they fit 32 bits (the
      // class checks refuse the others)
      long long a = 0, b = 0;
      VtReadDecimal(l, INT32_MIN, INT32_MAX, &a);
      VtReadDecimal(h, INT32_MIN, INT32_MAX, &b);
      return b - a + 1;
    }
    default: return 0;
  }
}

// Texts compare by length first, so unsigned decimals compare by value.
int compare(const char* a, const char* b) {
  std::size_t la = std::strlen(a), lb = std::strlen(b);
  if (la != lb) return la < lb ? -1 : 1;
  return std::strcmp(a, b);
}

// Tells whether the text belongs to the class, by the rules of its kind. Null belongs to none;
// kinds without a case of their own, 6 among them, take any other text.
int appartient(TypeClasse* c, const char* e) {
  if (e == nullptr) return 0;
  switch (c->typeClasse) {
    case 2: return std::strlen(e) == 1 && lettre(*e) ? 1 : 0;
    case 5: return c->listeElements != nullptr && position_element(c, e) != 0 ? 1 : 0;
    case 4: {
      const char* l = borne(c, 0);
      const char* h = borne(c, 1);
      if (l == nullptr || h == nullptr) return 0;
      std::string p, pe;
      long long lo = 0, hi = 0, v = 0;
      // Once the bounds are prefixed this test is final: with c3..c9, c5 is in, while c12, d5 and
      // 5 are out.
      if (bornes_prefixees(c, &p, &lo, &hi))
        return prefixe(e, &pe, &v) && pe == p && lo <= v && v <= hi ? 1 : 0;
      if (!lettre(*l) && decimal(l, &lo) && decimal(h, &hi))
        return decimal(e, &v) && lo <= v && v <= hi ? 1 : 0;
      // Reached by letter bounds and by decimals that do not fit. The element must start like the
      // low bound, with a letter or without, and its length must lie between those of the bounds:
      // in a..f, "c" is in and "cc" is out.
      if (lettre(*l) != lettre(*e)) return 0;
      std::size_t le = std::strlen(e);
      if (le < std::strlen(l) || le > std::strlen(h)) return 0;
      if (compare(e, l) < 0 || compare(e, h) > 0) return 0;
      return 1;
    }
    case 1: return ValeurEntier(e);
    default: return 1;
  }
}

// The k-th element (from 1) of the class, null when it has fewer.
char* element_n(const TypeClasse* c, int64_t k) {
  const Elements& l = elements_de(c);
  return k >= 1 && k <= static_cast<int64_t>(l.ordre.size()) ? l.ordre[static_cast<std::size_t>(k - 1)]
                                                             : nullptr;
}

}  // namespace

void ListeClassesInitialiser() {
  g_hTeteListeClasses = CreerListe();
  g_nombreClasses = 0;
  g_rangs.vider();
  g_parNumero.vider();
  g_parNom.vider();
  // The keys are addresses of records from the previous list, so they cannot outlive it.
  g_elements.clear();
}

// Creates an unnamed class of kind 0 at the head of the list, hence the rank from tete(). The
// number returned is the handle for the calls that name, type and fill it.
int64_t ListeClassesInitialiserClasse() {
  auto* c = new TypeClasse{nullptr, 0, ++g_nombreClasses, 0, nullptr};
  AjoutListe(g_hTeteListeClasses, c);
  c->rang = g_rangs.tete();
  g_parNumero.ajouter(c->numero, c);
  return c->numero;
}

TypeClasse* ListeClassesTrouverNumero(int64_t numero) { return g_parNumero.trouver(numero); }

TypeClasse* ListeClassesTrouverNom(const char* nom) {
  // The index is keyed by std::string, which cannot be built from a null pointer.
  return nom == nullptr ? nullptr : g_parNom.trouver(nom);
}

// Names a class, or folds it into the one that already has the name. The caller must go on with
// the number returned: if class 3 is given the name of class 1, record 3 is deleted and 1 comes
// back.
int64_t ListeClassesInitialiserNom(int64_t numero, const char* nom) {
  TypeClasse* existante = ListeClassesTrouverNom(nom);
  TypeClasse* c = ListeClassesTrouverNumero(numero);
  if (existante != nullptr && existante != c) {
    if (c != nullptr) {
      // Indexes and cache are cleared first, because they need the number, name and address that
      // are freed below.
      g_parNumero.retirer(c->numero, c);
      if (c->nom != nullptr) g_parNom.retirer(c->nom, c);
      g_elements.erase(c);
      EnleveElement(g_hTeteListeClasses, c);
      // When the dropped class is the newest one, this gives its number back: after 3 is dropped,
      // the next class is 3 again and the numbers have no gap.
      --g_nombreClasses;
      std::free(c->nom);
      if (c->listeElements != nullptr) {
        // The element texts were allocated one by one by ListeClassesElement and are freed the
        // same way before the list goes.
        for (char* e : contenu<char>(c->listeElements)) std::free(e);
        ViderListe(c->listeElements);
        DetruireListe(c->listeElements);
      }
      delete c;
    }
    return existante->numero;
  }
  // A name is set once; a later call with a different unused name leaves the first in place.
  if (c != nullptr && c->nom == nullptr && nom != nullptr) {
    c->nom = Copie(nom);
    g_parNom.ajouter(c->nom, c);
  }
  return numero;
}

void ListeClassesType(int64_t numero, int64_t type) {
  TypeClasse* c = ListeClassesTrouverNumero(numero);
  // Kind 6 comes from ListeClassesStatique and is kept, whichever type is announced afterwards.
  if (c != nullptr && c->typeClasse != 6) c->typeClasse = type;
}

void ListeClassesElement(int64_t numero, const char* element) {
  TypeClasse* c = ListeClassesTrouverNumero(numero);
  if (c == nullptr || element == nullptr) return;
  if (c->listeElements == nullptr) c->listeElements = CreerListe();
  char* e = Copie(element);
  // The cache has to be fetched before the list grows. Fetched after, a rebuild would already
  // include e, and ajouter would then enter it twice.
  Elements& l = elements_de(c);  // in step with the list
  AjoutFinListe(c->listeElements, e);
  l.ajouter(e);
}

void ListeClassesStatique(int64_t numero, const char* nomPere) {
  TypeClasse* c = ListeClassesTrouverNumero(numero);
  if (c == nullptr) {
    VtSendTextResponse("Error : There is a problem in the classes definition.\n");
    VtExit(kVt_EndOnError);
  }
  c->typeClasse = 6;
  TypeClasse* pere = ListeClassesTrouverNom(nomPere);
  // The father may be named before it is declared. It then gets a record of kind 0 here, and a
  // later declaration under that name is folded into it by ListeClassesInitialiserNom, so the
  // number stored in num stays good.
  if (pere == nullptr) {
    pere = new TypeClasse{Copie(nomPere), 0, ++g_nombreClasses, 0, nullptr};
    AjoutFinListe(g_hTeteListeClasses, pere);
    pere->rang = g_rangs.fin();
    g_parNumero.ajouter(pere->numero, pere);
    if (pere->nom != nullptr) g_parNom.ajouter(pere->nom, pere);
  }
  c->num = pere->numero;
}

// Sorting moves the records, so the ranks are given again and both indexes are rebuilt from the
// new order.
void ListeClassesTrier() {
  TrierParNumero<TypeClasse>(g_hTeteListeClasses, g_nombreClasses);
  g_rangs.renumeroter<TypeClasse>(g_hTeteListeClasses);
  g_parNumero.refaire(g_hTeteListeClasses, cle_numero);
  g_parNom.refaire(g_hTeteListeClasses, cle_nom<TypeClasse>);
}

int64_t ListeClassesNombre() { return g_nombreClasses; }

// 0 means an unknown class as well as one whose kind is not set yet.
int64_t ListeClassesTypeClasseNom(const char* nom) {
  TypeClasse* c = ListeClassesTrouverNom(nom);
  return c == nullptr ? 0 : c->typeClasse;
}

int64_t ListeClassesNumClasseNom(const char* nom) {
  TypeClasse* c = ListeClassesTrouverNom(nom);
  return c == nullptr ? 0 : c->numero;
}

CListe ListeClassesListeElements(const char* nom) {
  TypeClasse* c = ListeClassesTrouverNom(nom);
  return c == nullptr ? nullptr : c->listeElements;
}

namespace {

// The length of the letters that start t when digits alone follow them
// (c12 -> 1), 0 for another shape.
std::size_t lettres_puis_chiffres(const char* t) {
  // The end of the text is not a letter, so this loop stops there by itself.
  std::size_t n = 0;
  while (lettre(t[n])) ++n;
  if (n == 0 || t[n] == '\0') return 0;
  for (const char* d = t + n; *d != '\0'; ++d)
    if (!std::isdigit(static_cast<unsigned char>(*d))) return 0;
  return n;
}

// The number of elements of an interval or enumeration class, -1 when it
// passes every limit (bounds past 64 bits, a span that does not fit).
long long taille_sure(TypeClasse* c) {
  if (c->typeClasse != 4) return taille(c);
  const char* l = borne(c, 0);
  const char* h = borne(c, 1);
  if (l == nullptr || h == nullptr) return 0;
  std::string p;
  long long lo = 0, hi = 0;
  if (!bornes_prefixees(c, &p, &lo, &hi)) {
    // Bounds of one prefix that are not read as such: their numbers pass
    // 64 bits (they are no letter interval).
    const std::size_t n = lettres_puis_chiffres(l);
    // With c1 and c99999999999999999999 the second suffix does not fit, so the pair is not read as
    // prefixed; both have one letter, the same, and the class counts as too large. For c1..d5 the
    // letters differ and it goes on as a letter interval.
    if (n > 0 && n == lettres_puis_chiffres(h) && std::strncmp(l, h, n) == 0) return -1;
    if (lettre(*l)) return taille(c);
    if (!decimal(l, &lo) || !decimal(h, &hi)) return -1;
  }
  // the readers of the unfolded and coloured nets take bounds of 32 bits
  if (lo < INT32_MIN || hi > INT32_MAX || hi < INT32_MIN || lo > INT32_MAX) return -1;
  long long ecart = 0;
  // Reversed bounds within 32 bits make an empty class, not an error.
  if (hi < lo) return 0;
  if (__builtin_sub_overflow(hi, lo, &ecart) || ecart == LLONG_MAX) return -1;
  return ecart + 1;
}

}  // namespace

void ListeClassesVerifierTailles() {
  long long total = 0;
  for (TypeClasse* c : contenu<TypeClasse>(g_hTeteListeClasses)) {
    // Only intervals and enumerations have a size set by the model, so the others do not count
    // towards the net total.
    if (c->typeClasse != 4 && c->typeClasse != 5) continue;
    const long long n = taille_sure(c);
    // A negative size stands for "too large". The total grows from class to class, and the first
    // class to pass either limit is reported and ends the check.
    if (n < 0 || n > classLimits().perClass || !VtSumWithin(total, n, 0, classLimits().perNet, &total)) {
      const std::string t = std::string("Class ") + (c->nom ? c->nom : "") +
                            " passes the most the coloured-net tools take (interval bounds of 32 bits, 1000000 "
                            "elements a class, 2000000 a net).\n";
      Erreur(t.c_str(), 1, "declaration");
      return;
    }
  }
}

int64_t ListeClassesTaille(const char* nom) {
  TypeClasse* c = ListeClassesTrouverNom(nom);
  return c == nullptr ? 0 : taille(c);
}

int ListeClassesBornesPrefixees(TypeClasse* classe) {
  std::string p;
  long long lo = 0, hi = 0;
  return classe != nullptr && bornes_prefixees(classe, &p, &lo, &hi) ? 1 : 0;
}

// Writes a new copy of the low (0) or high (1) bound for the caller to free. *resultat is left
// untouched when the class is unknown, has no such bound or is of another kind, so callers should
// set it beforehand.
static void info(TypeClasse* c, char** resultat, int i) {
  if (c == nullptr) return;
  switch (c->typeClasse) {
    case 5:
      if (c->listeElements != nullptr && NbElementListe(c->listeElements) > 0)
        *resultat = Copie(borne(c, i));
      break;
    case 2: *resultat = Copie(i == 0 ? "a" : "z"); break;
    case 4: {
      const char* b = borne(c, i);
      if (b == nullptr) break;
      // A letter bound is cut to its first letter in lower case, in line with taille: C..F gives
      // "c" and "f". Prefixed bounds such as c3 are copied whole.
      if (lettre(*b) && !ListeClassesBornesPrefixees(c)) {
        char t[2] = {static_cast<char>(std::tolower(static_cast<unsigned char>(*b))), '\0'};
        *resultat = Copie(t);
      } else {
        *resultat = Copie(b);
      }
      break;
    }
    default: break;
  }
}

void ListeClassesInfoMin(TypeClasse* classe, char** resultat) { info(classe, resultat, 0); }
void ListeClassesInfoMax(TypeClasse* classe, char** resultat) { info(classe, resultat, 1); }
void ListeClassesMin(int64_t numero, char** r) { info(ListeClassesTrouverNumero(numero), r, 0); }
void ListeClassesMinNom(const char* nom, char** r) { info(ListeClassesTrouverNom(nom), r, 0); }
void ListeClassesMax(int64_t numero, char** r) { info(ListeClassesTrouverNumero(numero), r, 1); }
void ListeClassesMaxNom(const char* nom, char** r) { info(ListeClassesTrouverNom(nom), r, 1); }

int ListeClassesChercheElement(const char* nomClasse, const char* element) {
  TypeClasse* c = ListeClassesTrouverNom(nomClasse);
  if (c == nullptr) {
    // a domain of exactly one class stands for that class
    TypeDomaine* d = ListeDomainesTrouverNom(nomClasse);
    if (d != nullptr && d->listeClasses != nullptr && NbElementListe(d->listeClasses) == 1)
      c = ListeClassesTrouverNom(
          static_cast<TypeElementListeClasse*>(ListePremier(d->listeClasses))->nom);
  }
  if (c == nullptr) return 0;
  return appartient(c, element);
}

// The first class in list order that takes the element wins. The result is the class's own name,
// not a copy, so it must not be freed.
char* ListeClassesRechercheToutes(const char* element) {
  auto* c = static_cast<TypeClasse*>(Parcours(g_hTeteListeClasses, [&](void* d) -> void* {
    return appartient(static_cast<TypeClasse*>(d), element) ? d : nullptr;
  }));
  return c == nullptr ? nullptr : c->nom;
}

// Finds the n-th neighbour after or before an element by its position in the list, wrapping at the
// class size. With another operator the element itself is returned, if listed. The copy in
// *resultat belongs to the caller.
char* ListeClassesRecherche(const char* nomClasse, int64_t n, char operateur, const char* element,
                            char** resultat) {
  TypeClasse* c = ListeClassesTrouverNom(nomClasse);
  if (c == nullptr) return nullptr;
  int64_t s = taille(c);
  if (s == 0 || c->listeElements == nullptr) return nullptr;
  int64_t p = element != nullptr ? position_element(c, element) : 0;
  const bool trouve = p != 0;
  // An unlisted or null element is treated as the last one, so in an enumeration '+' with n = 1
  // gives the first element.
  if (!trouve) p = NbElementListe(c->listeElements);
  int64_t k;
  if (operateur == '+') {
    k = (p + n) % s;
  } else if (operateur == '-') {
    // The remainder of a negative number is negative, hence the added s: with s = 5, p = 2, n = 3,
    // -1 becomes 4.
    k = ((p - n) % s + s) % s;
  } else {
    if (!trouve) return nullptr;
    k = p;
  }
  // Positions run from 1 to s, so remainder 0 means the last one: p = 2, n = 3, s = 5 gives 5.
  if (k == 0) k = s;
  char* e = element_n(c, k);
  if (e == nullptr) return nullptr;
  *resultat = Copie(e);
  return *resultat;
}

namespace {

// Position p (0 <= p < taille) moved by k steps forward or backward, wrapping.
long long tourner(long long p, unsigned long long k, long long taille, char sens) {
  // Reducing k while unsigned allows steps beyond the signed range. taille must be above 0. With p
  // = 1, k = 3, taille = 5, going back gives (1 - 3 + 5) % 5 = 3.
  const long long r = static_cast<long long>(k % static_cast<unsigned long long>(taille));
  return sens == '+' ? (p + r) % taille : (p - r + taille) % taille;
}

// The size of lo..hi, false when empty or beyond a long long.
bool etendue(long long lo, long long hi, long long* taille) {
  if (hi < lo) return false;
  // Subtracting as unsigned avoids signed overflow for far-apart bounds; the next test makes sure
  // that adding 1 still fits.
  const unsigned long long n = static_cast<unsigned long long>(hi) - static_cast<unsigned long long>(lo);
  if (n >= static_cast<unsigned long long>(LLONG_MAX)) return false;
  *taille = static_cast<long long>(n) + 1;
  return true;
}

}  // namespace

// Moves an element by a step given as text and returns the result, or an empty string when the
// class, element or step is unusable. Unlike ListeClassesRecherche it calculates inside intervals,
// so elements between the bounds need not be listed. A sens other than '+' moves backward.
std::string ListeClassesDeplacer(const char* nomClasse, const char* element, const char* pas,
                                 char sens) {
  TypeClasse* c = ListeClassesTrouverNom(nomClasse);
  if (c == nullptr || element == nullptr || pas == nullptr || !appartient(c, element)) return "";
  // Signs are refused because strtoull would accept "-1" and turn it into a huge step.
  if (!std::isdigit(static_cast<unsigned char>(*pas))) return "";
  for (const char* d = pas; *d != '\0'; ++d)
    if (!std::isdigit(static_cast<unsigned char>(*d))) return "";
  errno = 0;
  const unsigned long long k = std::strtoull(pas, nullptr, 10);
  if (errno != 0) return "";
  switch (c->typeClasse) {
    case 5: {
      // The reference stays good through the position_element call below: the count is unchanged,
      // so nothing is rebuilt.
      const std::vector<char*>& elements = elements_de(c).ordre;
      const long long p = position_element(c, element) - 1;  // a member: found
      const long long n = static_cast<long long>(elements.size());
      return elements[static_cast<std::size_t>(tourner(p, k, n, sens))];
    }
    case 2: {
      // the 52 letters in the unfolder's order: a to z, then A to Z
      const bool majuscule = std::isupper(static_cast<unsigned char>(*element)) != 0;
      // z is 25, so one step forward gives 26, which is A; one step on from Z wraps to a.
      const long long p = majuscule ? 26 + (*element - 'A') : *element - 'a';
      const long long r = tourner(p, k, 52, sens);
      return std::string(1, static_cast<char>(r < 26 ? 'a' + r : 'A' + (r - 26)));
    }
    case 4: {
      std::string prefixeClasse, prefixeElement;
      long long lo = 0, hi = 0, v = 0, n = 0;
      // In c1..c5, c4 moved by 3 is offset 3, then (3 + 3) % 5 = 1, which gives c2. The number is
      // written without leading zeros.
      if (bornes_prefixees(c, &prefixeClasse, &lo, &hi) && prefixe(element, &prefixeElement, &v) &&
          etendue(lo, hi, &n))
        return prefixeClasse + std::to_string(lo + tourner(v - lo, k, n, sens));
      const char* l = borne(c, 0);
      const char* h = borne(c, 1);
      if (!lettre(*l) && decimal(l, &lo) && decimal(h, &hi) && decimal(element, &v) &&
          etendue(lo, hi, &n))
        return std::to_string(lo + tourner(v - lo, k, n, sens));
      // Works on character codes, without folding case: in a..e, d moved by 3 gives b. Requiring
      // *l <= *h keeps the size passed to tourner above 0.
      if (lettre(*l) && std::strlen(element) == 1 && std::strlen(l) == 1 && std::strlen(h) == 1 &&
          *l <= *h)
        return std::string(1, static_cast<char>(*l + tourner(*element - *l, k, *h - *l + 1, sens)));
      return "";
    }
    case 1: {
      // integers: no wrap-round
      long long v = 0;
      if (!decimal(element, &v) || k > static_cast<unsigned long long>(LLONG_MAX)) return "";
      const long long d = static_cast<long long>(k);
      // Tested before the sum is made, since signed overflow is undefined: v = LLONG_MAX - 1 with
      // d = 2 returns an empty string.
      if (sens == '+' ? v > LLONG_MAX - d : v < LLONG_MIN + d) return "";
      return std::to_string(sens == '+' ? v + d : v - d);
    }
    default: return "";
  }
}
