// The decorated model: the trees appended to the copied model statement,
// one CS line per node and one AS line per link to its parent.

#include <cstdio>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"

namespace {

FILE* g_sortie = nullptr;
std::string g_chemin;
int g_nbGenere = 0;
int32_t g_compteur = 1;  // the last number handed out

int code_of(TypeNoeud kind) {
  static const struct {
    TypeNoeud kind;
    int code;
  } kTable[] = {
      {character, 1},  {classe, 2},     {complex, 3},      {constante, 4}, {data, 5},
      {domain, 6},     {element, 7},    {enumeration, 8},  {expr, 9},      {fonction, 10},
      {integer, 11},   {intervalle, 12}, {Vt_link, 13},    {marq_init, 14}, {name, 15},
      {part, 16},      {product, 17},   {split, 18},       {dunion, 19},   {var, 20},
      {param, 21},     {classeStatic, 22},
  };
  for (const auto& row : kTable)
    if (row.kind == kind) return row.code;
  return -1;
}

void ligne(const std::string& text) {
  ++g_nbGenere;
  if (GetMode() & kModeSession) {
    SendMessage(text.c_str());
    return;
  }
  if (g_sortie != nullptr) std::fprintf(g_sortie, "%s\n", text.c_str());
}

std::string texte_vexa(const char* ident) {
  if (ident == nullptr) return "";
  return std::to_string(std::strlen(ident)) + ":" + ident;
}

void ecrire(int32_t object, const noeud* node, int32_t parent) {
  if (node == nullptr) return;
  const std::string o = std::to_string(object);
  const std::string code = std::to_string(code_of(node->type));
  const std::string text = texte_vexa(node->ident);
  if (parent == 0) {
    ligne("CS(" + o + "," + std::to_string(-node->numero) + "," + code + "," + text + ")");
  } else {
    const std::string n = std::to_string(node->numero);
    ligne("CS(" + o + "," + n + "," + code + "," + text + ")");
    const int32_t p = parent < 0 ? -parent : parent;
    ligne("AS(" + o + "," + n + "," + std::to_string(p) + "," + (parent < 0 ? "1:G" : "1:D") +
          ")");
  }
  ecrire(object, node->filsg, -node->numero);
  ecrire(object, node->filsd, node->numero);
}

void generer_objet(GenObjet* o) {
  DecorRecursif(o->arbre);
  GenerationNoeuds(1, o->arbre, 0);
}

}  // namespace

int32_t NouveauNumero() { return ++g_compteur; }

void DecorRecursif(noeud* tree) {
  if (tree == nullptr) return;
  tree->numero = NouveauNumero();
  if (NoeudFeuille(tree)) return;
  DecorRecursif(tree->filsg);
  DecorRecursif(tree->filsd);
}

void DebutGeneration(const char* path) {
  g_chemin = path;
  g_sortie = std::fopen(path, "a");
  if (g_sortie == nullptr) VelmoraPanic(9007, path);
  g_nbGenere = 0;
}

void GererGeneration() {
  ParcoursTable(Decclasse, generer_objet);
  ParcoursTable(Decdomaine, generer_objet);
  ParcoursTable(Decvariable, generer_objet);
}

void GenerationNoeuds(int32_t object, const noeud* node, int32_t parent) {
  ecrire(object, node, parent);
}

void FinGeneration() {
  if (g_sortie == nullptr) return;
  // A faulty net's model stays unclosed, so no reader takes it for whole.
  if (!ErrCheck()) std::fputs("FB()", g_sortie);
  if (std::fclose(g_sortie) != 0) {
    g_sortie = nullptr;
    VelmoraPanic(9007, g_chemin.c_str());
  }
  g_sortie = nullptr;
}

int GetNbGenere() { return g_nbGenere; }
