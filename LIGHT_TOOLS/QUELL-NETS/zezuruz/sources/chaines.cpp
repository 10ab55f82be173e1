// Text routines of the lists: number readings, identifier test, components,
// prefixes and suffixes.

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

char* Copie(const char* texte) { return texte == nullptr ? nullptr : strdup(texte); }

int64_t StringToInt(const char* texte) {
  uint64_t valeur = 0;  // unsigned: no check, wrapping instead of overflow
  // "42" is read as 4, then 4 * 10 + 2; null and empty text skip the loop and give 0.
  for (const char* c = texte; c != nullptr && *c != '\0'; ++c)
    valeur = valeur * 10 + static_cast<uint64_t>((static_cast<unsigned char>(*c) & 0x7f)) - 48;
  return static_cast<int64_t>(valeur);
}

// Checks only the characters present: null, "" and a lone "-" all give 1, "-12" gives 1 and "1a"
// gives 0.
int ValeurEntier(const char* texte) {
  if (texte == nullptr) return 1;
  const char* c = texte;
  if (*c == '-') ++c;
  for (; *c != '\0'; ++c)
    if (!std::isdigit(static_cast<unsigned char>(*c))) return 0;
  return 1;
}

int ChaineTestId(const char* texte) {
  if (texte == nullptr || *texte == '\0') return 0;
  if (!std::isalpha(static_cast<unsigned char>(*texte)) && *texte != '_') return 0;
  for (const char* c = texte + 1; *c != '\0'; ++c)
    if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '_') return 0;
  return 1;
}

// "C D " gives "C". Text opening with a blank gives null, empty text an empty copy; the caller
// frees the result.
char* ChaineComposant(const char* texte) {
  if (texte == nullptr || *texte == ' ') return nullptr;
  const char* fin = std::strchr(texte, ' ');
  return fin == nullptr ? strdup(texte) : strndup(texte, static_cast<std::size_t>(fin - texte));
}

// "x12" gives "x"; a leading digit gives null, and empty text an empty copy.
char* ChainePrefixe(const char* texte) {
  if (texte == nullptr || std::isdigit(static_cast<unsigned char>(*texte))) return nullptr;
  std::size_t n = 0;
  while (texte[n] != '\0' && !std::isdigit(static_cast<unsigned char>(texte[n]))) ++n;
  return strndup(texte, n);
}

// Only the length of prefixe counts, its letters are not compared: "x12" with "x" gives "12". Null
// when nothing would remain.
char* ChaineSuffixe(const char* texte, const char* prefixe) {
  if (texte == nullptr || prefixe == nullptr) return nullptr;
  std::size_t lp = std::strlen(prefixe);
  if (lp >= std::strlen(texte)) return nullptr;
  return strdup(texte + lp);
}
