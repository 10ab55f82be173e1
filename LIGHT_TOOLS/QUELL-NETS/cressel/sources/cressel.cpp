#include "LIGHT_TOOLS/QUELL-NETS/cressel/sources/cressel.hpp"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "LIGHT_TOOLS/COMPONENTS/names_file/names_file.hpp"

namespace cressel {

int NbPlaces = 0, NbTrans = 0, NbArcs = 0;
std::vector<std::vector<int>> Pre, Post;
EnsI* Marking = nullptr;
std::vector<t_Place>& Pl = *new std::vector<t_Place>;
std::vector<t_Trans>& Tr = *new std::vector<t_Trans>;
bool HasNames = false;
std::vector<int> NumObj;
std::vector<std::string> NameObj;
std::string NomModele;

namespace {

constexpr size_t kBlock = 499999;

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::FILE* Ouverture(const char* name) {
  std::FILE* f = std::fopen(name, "r");
  if (!f) std::printf("le fichier %s n'existe pas\n", name);
  return f;
}

// A decimal integer filling the whole token.
bool Entier(const std::string& tok, int& v) {
  const char* s = tok.c_str();
  char* end = nullptr;
  errno = 0;
  long l = std::strtol(s, &end, 10);
  if (end == s || *end != '\0' || errno == ERANGE || l < INT_MIN || l > INT_MAX) return false;
  const char* d = s + (*s == '-' || *s == '+');
  if (*d < '0' || *d > '9') return false;  // no blanks after the sign
  v = static_cast<int>(l);
  return true;
}

// A count of the header: a sign and digits after blanks, whose value fits
// an int and is not negative (a number past an int would wrap and size the
// tables from garbage). Every digit is read, leading zeros included; more
// than twelve significant digits are past an int. The blanks after it are
// read too, as the matrices start after them.
bool Compte(std::FILE* f, int& v) {
  int c;
  while ((c = std::getc(f)) != EOF && std::isspace(c)) {
  }
  std::string tok;
  if (c == '+' || c == '-') {
    tok += static_cast<char>(c);
    c = std::getc(f);
  }
  bool zero = false, grand = false;
  for (; c == '0'; c = std::getc(f)) zero = true;
  for (; c != EOF && std::isdigit(c); c = std::getc(f)) {
    if (tok.size() < 13) tok += static_cast<char>(c);
    else grand = true;
  }
  if (zero && (tok.empty() || tok == "+" || tok == "-")) tok += '0';
  if (c != EOF) std::ungetc(c, f);
  if (grand || !Entier(tok, v) || v < 0) return false;
  while ((c = std::getc(f)) != EOF && std::isspace(c)) {
  }
  if (c != EOF) std::ungetc(c, f);
  return true;
}

bool Places_Trans(std::FILE* f) {
  NbArcs = 0;
  if (!Compte(f, NbPlaces) || !Compte(f, NbTrans)) {
    std::printf("erreur de format NbPlaces/NbTrans\n");
    return false;
  }
  return true;
}

// The rest of the matrix file as tokens separated by blanks, tabs and line
// feeds; read in blocks, a token may span two of them.
class Tokens {
 public:
  explicit Tokens(std::FILE* f) {
    std::vector<char> buf(kBlock + 1);
    size_t n;
    while ((n = std::fread(buf.data(), 1, kBlock, f)) > 0) text_.append(buf.data(), n);
  }
  // The next token; with same_line, false when a line feed comes first.
  bool Next(std::string& tok, bool same_line = false) {
    while (pos_ < text_.size() && IsSep(text_[pos_])) {
      if (same_line && text_[pos_] == '\n') return false;
      ++pos_;
    }
    if (pos_ == text_.size()) return false;
    size_t b = pos_;
    while (pos_ < text_.size() && !IsSep(text_[pos_])) ++pos_;
    tok.assign(text_, b, pos_ - b);
    return true;
  }

 private:
  static bool IsSep(char c) { return c == ' ' || c == '\t' || c == '\n'; }
  std::string text_;
  size_t pos_ = 0;
};

// One matrix; row_base is the number of the first row in the messages.
// Without transitions there is no cell and no row is kept: the place count
// is then proved by the marking only, and allocates nothing before it.
bool LireMatrice(Tokens& t, std::vector<std::vector<int>>& m, int row_base, const char* conv,
                 const char* fmt, const char* which) {
  m.clear();
  if (NbTrans == 0) return true;
  for (int i = 0; i < NbPlaces; ++i) {
    std::vector<int> row;
    for (int j = 0; j < NbTrans; ++j) {
      std::string tok;
      int v = 0;
      if (!t.Next(tok)) {
        std::printf(fmt, row_base + i);
        return false;
      }
      if (!Entier(tok, v)) {
        std::printf(conv, row_base + i);
        return false;
      }
      // A weight below 0 is no arc weight: the matrix is not the exporter's,
      // and dropping the cell would drop an arc without a word.
      if (v < 0) {
        std::printf("erreur : valeur %d negative dans la matrice %s ligne %d colonne %d\n", v, which, row_base + i, j);
        return false;
      }
      row.push_back(v);
    }
    m.push_back(std::move(row));
  }
  return true;
}

// Releases the sets of an earlier reading.
void LibererNet() {
  for (auto& p : Pl) FreeEnsI(p.TrIn), FreeEnsI(p.TrOut);
  for (auto& t : Tr) FreeEnsI(t.PlIn), FreeEnsI(t.PlOut);
  Pl.clear();
  Tr.clear();
  FreeEnsI(Marking);
  Marking = nullptr;
}

bool Lire_PrePostMark(std::FILE* f) {
  LibererNet();
  Marking = InitEnsI(NbPlaces);
  Pre.clear();
  Post.clear();
  if (NbPlaces == 0) return true;
  Tokens t(f);
  if (!LireMatrice(t, Pre, 0, "erreur de conversion la matrice Pre ligne %d\n",
                   "erreur de format la matrice Pre ligne %d\n", "Pre"))
    return false;
  if (!LireMatrice(t, Post, NbPlaces, "erreur de conversion dans la matrice Post ligne %d\n",
                   "erreur de format la matrice Post ligne %d\n", "Post"))
    return false;
  for (int i = 0; i < NbPlaces; ++i) {
    std::string tok;
    int v = 0;
    if (!t.Next(tok, i > 0)) {
      std::printf("erreur de format dans le marquage place %d\n", i);
      return false;
    }
    if (!Entier(tok, v)) {
      std::printf("erreur de conversion dans le marquage place %d\n", i);
      return false;
    }
    if (v < 0) {
      std::printf("erreur : valeur %d negative dans le marquage place %d\n", v, i);
      return false;
    }
    if (v > 0) AjoutEnsI(Marking, i);
  }
  return true;
}

void InitialisationName(const std::string& matrix) {
  HasNames = false;
  NumObj.clear();
  NameObj.clear();
  std::unique_ptr<std::FILE, Closer> f(std::fopen((matrix + ".ref").c_str(), "r"));
  if (!f) return;
  char line[250];
  if (!std::fgets(line, sizeof line, f.get())) return;
  names_file::Names n;
  if (names_file::read_names(f.get(), NbPlaces, NbTrans, n) != names_file::Failure::kNone) return;
  NumObj = std::move(n.NumObj);
  NameObj = std::move(n.NameObj);
  HasNames = true;
}

// Closes a written file; false when a write or the close failed.
bool Fermer(std::FILE* f) {
  bool bad = std::ferror(f) != 0;
  return std::fclose(f) == 0 && !bad;
}

std::string NomPlace(int i) {
  return HasNames ? NameObj[static_cast<size_t>(i)] : "P" + std::to_string(i + 1);
}
std::string NomTrans(int j) {
  return HasNames ? NameObj[static_cast<size_t>(NbPlaces + j)] : "T" + std::to_string(j + 1);
}

}  // namespace

bool InitialisationNet(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::printf("usage:\tcressel [-m] [-.] filename1\n\t-m by default\n");
    return false;
  }
  bool pep = true;
  for (int i = 1; i < argc - 1; ++i) {
    if (std::strcmp(argv[i], "-m") == 0) pep = true;
    else if (std::strcmp(argv[i], "-t") == 0) pep = false;
  }
  if (!pep) return false;
  const char* name = argv[argc - 1];
  std::unique_ptr<std::FILE, Closer> f(Ouverture(name));
  if (!f) return false;
  if (!Places_Trans(f.get())) return false;
  if (!Lire_PrePostMark(f.get())) return false;
  NomModele = name;
  Pl.assign(static_cast<size_t>(NbPlaces), t_Place{});
  Tr.assign(static_cast<size_t>(NbTrans), t_Trans{});
  for (auto& p : Pl) p.TrIn = InitEnsI(NbTrans), p.TrOut = InitEnsI(NbTrans);
  for (auto& t : Tr) t.PlIn = InitEnsI(NbPlaces), t.PlOut = InitEnsI(NbPlaces);
  for (int i = 0; i < NbPlaces; ++i)
    for (int j = 0; j < NbTrans; ++j) {
      if (Pre[i][j] > 0) {
        AjoutEnsI(Pl[i].TrOut, j);
        AjoutEnsI(Tr[j].PlIn, i);
        ++NbArcs;
      }
      if (Post[i][j] > 0) {
        AjoutEnsI(Pl[i].TrIn, j);
        AjoutEnsI(Tr[j].PlOut, i);
        ++NbArcs;
      }
    }
  InitialisationName(name);
  return true;
}

bool SauvegardePep(const std::string& name) {
  // A name stands between double quotes: one holding a double quote would
  // end it early and break the file, so the file is not written.
  for (int k = 0; k < NbPlaces + NbTrans; ++k) {
    const std::string n = k < NbPlaces ? NomPlace(k) : NomTrans(k - NbPlaces);
    if (n.find('"') != std::string::npos) {
      std::printf("le nom %s contient un guillemet, que le fichier pep ne peut pas porter\n", n.c_str());
      return false;
    }
  }
  std::FILE* f = std::fopen((name + ".ll_net").c_str(), "w");
  if (!f) {
    std::printf("erreur lors de la creation du fichier pep\n");
    return false;
  }
  std::fprintf(f, "PEP\nPetriBox\nFORMAT_N\nPL\n");
  for (int i = 0; i < NbPlaces; ++i)
    std::fprintf(f, "%d\"%s\"50@50%s\n", i + 1, NomPlace(i).c_str(),
                 AppartientEnsI(Marking, i) ? "M1" : "");
  std::fprintf(f, "TR\n");
  for (int j = 0; j < NbTrans; ++j) std::fprintf(f, "%d\"%s\"50@50\n", j + 1, NomTrans(j).c_str());
  std::fprintf(f, "TP\n");
  for (int j = 0; j < NbTrans; ++j)
    for (int k = 0; k < GetCardEnsI(Tr[j].PlOut); ++k)
      std::fprintf(f, "%d<%d\n", j + 1, GetElEnsI(Tr[j].PlOut, k) + 1);
  std::fprintf(f, "PT\n");
  for (int i = 0; i < NbPlaces; ++i)
    for (int k = 0; k < GetCardEnsI(Pl[i].TrOut); ++k)
      std::fprintf(f, "%d>%d\n", i + 1, GetElEnsI(Pl[i].TrOut, k) + 1);
  if (!Fermer(f)) {
    std::printf("erreur lors de la creation du fichier pep\n");
    return false;
  }
  return true;
}

bool SauvegardeProd(const std::string& name) {
  std::string file = name + ".net";
  std::printf("Sauvegarde au format Prod dans le fichier %s\n", file.c_str());
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) {
    std::printf("erreur lors de la creation du fichier Prod\n");
    return false;
  }
  for (int i = 0; i < NbPlaces; ++i)
    std::fprintf(f, "#place P%d%s\n", i + 1, AppartientEnsI(Marking, i) ? " mk (<..>)" : "");
  for (int j = 0; j < NbTrans; ++j) {
    std::fprintf(f, "#trans T%d\n", j + 1);
    const EnsI* lists[2] = {Tr[j].PlIn, Tr[j].PlOut};
    const char* heads[2] = {"in {", "out {"};
    for (int l = 0; l < 2; ++l) {
      if (EstVideEnsI(lists[l])) continue;
      std::fputs(heads[l], f);
      for (int k = 0; k < GetCardEnsI(lists[l]); ++k)
        std::fprintf(f, "P%d:<..>;", GetElEnsI(lists[l], k) + 1);
      std::fputs("}\n", f);
    }
    std::fputs("#endtr\n", f);
  }
  if (!Fermer(f)) {
    std::printf("erreur lors de la creation du fichier Prod\n");
    return false;
  }
  return true;
}

void AfficheNet() {
  // By the counts: a net without transitions keeps no rows but shows one
  // empty line per place.
  std::printf("PRE\n");
  for (int i = 0; i < NbPlaces; ++i) {
    for (int j = 0; j < NbTrans && static_cast<size_t>(i) < Pre.size(); ++j) std::printf("%d ", Pre[i][j]);
    std::printf("\n");
  }
  std::printf("POST\n");
  for (int i = 0; i < NbPlaces; ++i) {
    for (int j = 0; j < NbTrans && static_cast<size_t>(i) < Post.size(); ++j) std::printf("%d ", Post[i][j]);
    std::printf("\n");
  }
  std::printf("MARK\n");
  PrintEnsIP(Marking);
}

void AfficheNet2() {
  std::printf("Nbre de places/transitions/arcs: %d/%d/%d\n", NbPlaces, NbTrans, NbArcs);
  for (int j = 0; j < NbTrans; ++j) {
    std::printf("Transition %d\n", j);
    std::printf("Places d'entree :");
    for (int k = 0; k < GetCardEnsI(Tr[j].PlIn); ++k) std::printf(" %d", GetElEnsI(Tr[j].PlIn, k));
    std::printf("\nPlaces de sortie:");
    for (int k = 0; k < GetCardEnsI(Tr[j].PlOut); ++k) std::printf(" %d", GetElEnsI(Tr[j].PlOut, k));
    std::printf("\n-----------------------------\n");
  }
  std::printf("Places Marquees:");
  PrintEnsIP(Marking);
}

void AfficheRefObj() {
  if (!HasNames) {
    std::printf("pas de reference pour ce reseau\n");
    return;
  }
  for (int i = 0; i < NbPlaces; ++i)
    std::printf("place %d: %s (%d)\n", i, NameObj[static_cast<size_t>(i)].c_str(), NumObj[static_cast<size_t>(i)]);
  for (int j = 0; j < NbTrans; ++j)
    std::printf("trans %d: %s (%d)\n", j, NameObj[static_cast<size_t>(NbPlaces + j)].c_str(),
                NumObj[static_cast<size_t>(NbPlaces + j)]);
}

VtEndStatus ServiceMain(int argc, char** argv) {
  try {
    if (!InitialisationNet(argc, argv)) VtExit(kVt_EndOnError);
    if (!SauvegardePep(NomModele)) VtExit(kVt_EndOnError);
  } catch (const std::bad_alloc&) {
    // A header may declare more transitions than memory holds: with no
    // place, nothing else in the file bounds them.
    std::printf("erreur : memoire insuffisante pour le reseau\n");
    VtExit(kVt_EndOnError);
  }
  return kVt_EndNoProblem;
}

}  // namespace cressel
