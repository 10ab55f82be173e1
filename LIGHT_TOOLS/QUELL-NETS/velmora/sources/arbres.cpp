// Syntax trees of the declaration language: node builders, copies and
// releases. Once an error has been counted every builder returns no node,
// so a faulty text yields no tree at all.

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>
#include <unordered_set>

#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"

namespace {

// Builds, copies and releases the binary syntax trees of the declaration language. Nodes link
// through filsg and filsd, and a list is a chain of cells with the item on the left and the next
// cell on the right. Some builders leave a name empty, to be filled in later by the Positionner
// functions. Nodes and the strings copied here are registered with Conserver and must be passed to
// Oublier before they are freed; release is governed by each node's ref_count.
bool g_marqinit = false;
std::unordered_set<void*>* g_conserves = nullptr;

char* copie(const char* text) {
  char* c = strdup(text);
  if (c == nullptr) ErreurCritique(9001);
  return static_cast<char*>(Conserver(c));
}

noeud* nouveau() {
  auto* n = static_cast<noeud*>(std::calloc(1, sizeof(noeud)));
  if (n == nullptr) ErreurCritique(9001);
  return static_cast<noeud*>(Conserver(n));
}

}  // namespace

void* Conserver(void* block) {
  // The set is created on first use, and a null block is returned without being registered.
  if (g_conserves == nullptr) g_conserves = new std::unordered_set<void*>;
  if (block != nullptr) g_conserves->insert(block);
  return block;
}

void Oublier(void* block) {
  if (g_conserves != nullptr) g_conserves->erase(block);
}

void SetMarqInit(bool flag) { g_marqinit = flag; }
bool GetMarqInit() { return g_marqinit; }

noeud* CreerNoeud(TypeNoeud kind) {
  // After an error the result is null, so callers must test it before touching a field. The calloc
  // in nouveau leaves both children and ident null.
  if (ErrCheck()) return nullptr;
  noeud* n = nouveau();
  n->type = kind;
  n->ref_count = 1;
  n->userf = false;
  return n;
}

noeud* CreerBinaire(TypeNoeud kind, noeud* left, noeud* right) {
  noeud* n = CreerNoeud(kind);
  if (n == nullptr) return nullptr;
  // The children are taken over as they are, without raising their ref_count.
  n->filsg = left;
  n->filsd = right;
  return n;
}

noeud* CreerData(const char* text) {
  noeud* n = CreerNoeud(data);
  if (n == nullptr) return nullptr;
  // A missing text stands for "1"; CreerSuccPred with a null n therefore gives a step of 1.
  n->ident = copie(text != nullptr ? text : "1");
  return n;
}

// Unlike CreerData, this keeps the pointer itself: text must come from malloc or strdup, since
// DetruireNoeud frees it, and the caller must not free it. Null is allowed and leaves the name to
// be set later.
noeud* CreerName(char* text) {
  noeud* n = CreerNoeud(name);
  if (n == nullptr) return nullptr;
  n->ident = text;
  return n;
}

noeud* CreerInteger() { return CreerNoeud(integer); }
noeud* CreerChar() { return CreerNoeud(character); }

noeud* CreerExpr(const char* op, noeud* left, noeud* right) {
  noeud* n = CreerBinaire(expr, left, right);
  if (n == nullptr) return nullptr;
  n->ident = copie(op);
  return n;
}

noeud* CreerConstanteNum(const char* text) {
  if (ErrCheck()) return nullptr;
  return CreerBinaire(constante, CreerData(text), nullptr);
}

noeud* CreerConstanteElement(char* classe_name, const char* elem) {
  if (ErrCheck()) return nullptr;
  return CreerBinaire(element, CreerName(classe_name), CreerData(elem));
}

noeud* CreerDiffusion(char* classe_name) {
  if (ErrCheck()) return nullptr;
  return CreerBinaire(element, CreerName(classe_name), CreerExpr("ALL", nullptr, nullptr));
}

noeud* CreerSuccPred(const char* op, const char* var_name, const char* n) {
  if (ErrCheck()) return nullptr;
  return CreerExpr(op, CreerData(var_name), CreerBinaire(Vt_link, CreerConstanteNum(n), nullptr));
}

noeud* CreerVarConst(const char* name_text) {
  if (ErrCheck()) return nullptr;
  // A known variable becomes a plain data leaf; another name becomes a constante node with the
  // data leaf below it. In an initial marking the lookup is skipped and the constant form is used.
  if (!g_marqinit && RechercheVariable(name_text) != nullptr) return CreerData(name_text);
  return CreerConstanteNum(name_text);
}

noeud* CreerIntervalle(noeud* low, noeud* high) { return CreerBinaire(intervalle, low, high); }

noeud* CreerClasseDroite(noeud* split_node, noeud* desc) {
  if (ErrCheck()) return nullptr;
  if (split_node != nullptr) split_node->type = split;
  return CreerBinaire(Vt_link, split_node, desc);
}

noeud* CreerClasse(noeud* right) {
  if (ErrCheck()) return nullptr;
  // The name sits two steps down, at filsg->filsg, where PositionnerNomClasse looks for it;
  // domains and variables keep theirs directly at filsg.
  return CreerBinaire(classe, CreerBinaire(Vt_link, CreerName(nullptr), nullptr), right);
}

noeud* CreerDomaine(noeud* dom) {
  if (ErrCheck()) return nullptr;
  return CreerBinaire(domain, CreerName(nullptr), dom);
}

noeud* CreerVar(noeud* dom) {
  if (ErrCheck()) return nullptr;
  return CreerBinaire(var, CreerName(nullptr), dom);
}

// Appends at the end and returns the unchanged head, or the new cell when the chain was empty.
// Each call walks the whole chain, so its cost grows with the length.
noeud* CreerSousProduit(noeud* chain, noeud* item) {
  noeud* cell = CreerBinaire(Vt_link, item, nullptr);
  if (cell == nullptr) return nullptr;
  if (chain == nullptr) return cell;
  noeud* last = chain;
  while (last->filsd != nullptr) last = last->filsd;
  last->filsd = cell;
  return chain;
}

namespace {

// The list holds the items newest first: putting each in front of the
// chain built so far restores the written order.
noeud* chaine_de_liste(CListe list) {
  if (ErrCheck()) {
    ViderListe(list);
    return nullptr;
  }
  // A list holding c, b, a first gives c, then b in front of c, then a in front of both, so the
  // chain reads a, b, c.
  noeud* chain = nullptr;
  for (void* item : ElementsListe(list))
    chain = CreerBinaire(Vt_link, static_cast<noeud*>(item), chain);
  ViderListe(list);
  return chain;
}

}  // namespace

noeud* CreerListeElements(CListe list) { return chaine_de_liste(list); }

noeud* CreerMarquageInitial(CListe list) {
  noeud* chain = chaine_de_liste(list);
  // Only the head cell changes type; the cells after it stay Vt_link, and the head still carries
  // the first item. CreerEnumeration and CreerProduit do the same.
  if (chain != nullptr) chain->type = marq_init;
  return chain;
}

noeud* CreerEnumeration(noeud* chain) {
  if (ErrCheck() || chain == nullptr) return nullptr;
  chain->type = enumeration;
  return chain;
}

noeud* CreerProduit(noeud* chain) {
  if (ErrCheck() || chain == nullptr) return nullptr;
  chain->type = product;
  return chain;
}

noeud* CreerProduitElementaire(noeud* chain) {
  if (ErrCheck() || chain == nullptr) return nullptr;
  chain->type = expr;
  // The old ident is unregistered before it is freed, so the set doesn't keep an address that a
  // later allocation may reuse.
  Oublier(chain->ident);
  std::free(chain->ident);
  chain->ident = copie("PRODUCT");
  return chain;
}

// Takes ownership of text, which must be heap memory, and frees the name it replaces. A null node
// is a critical error, so the naming functions need a tree that was really built.
void PositionnerIdent(noeud* node, char* text) {
  if (node == nullptr) ErreurCritique(9004);
  Oublier(node->ident);
  std::free(node->ident);
  node->ident = text;
}

void PositionnerNomClasse(noeud* tree, const char* text) {
  PositionnerIdent(tree != nullptr && tree->filsg != nullptr ? tree->filsg->filsg : nullptr,
                   copie(text));
}

void PositionnerNomDomaine(noeud* tree, const char* text) {
  PositionnerIdent(tree != nullptr ? tree->filsg : nullptr, copie(text));
}

void PositionnerNomVar(noeud* tree, const char* text) { PositionnerNomDomaine(tree, text); }

// The walks below go as deep as a tree's longest chain (a list is one), so
// they keep the pending nodes on explicit stacks.
noeud* DupliquerArbre(const noeud* tree) {
  if (tree == nullptr) return nullptr;
  // The copy inherits ref_count, so it takes as many releases as the original had left; userf is
  // not copied and stays false.
  auto copier = [](const noeud* from) {
    noeud* n = nouveau();
    n->type = from->type;
    n->ref_count = from->ref_count;
    n->ident = from->ident != nullptr ? copie(from->ident) : nullptr;
    return n;
  };
  // Copies are made in pre-order (node, left subtree, right subtree); each
  // pending entry is a subtree to copy and the link that gets its copy.
  noeud* root = nullptr;
  std::vector<std::pair<const noeud*, noeud**>> pending{{tree, &root}};
  while (!pending.empty()) {
    const auto [from, link] = pending.back();
    pending.pop_back();
    noeud* n = copier(from);
    n->filsg = n->filsd = nullptr;
    *link = n;
    // The right child is pushed first so that the left one is popped and copied first. The links
    // point into heap nodes, so they stay valid when the stack grows. A subtree reached from two
    // parents is copied twice.
    if (from->filsd != nullptr) pending.emplace_back(from->filsd, &n->filsd);
    if (from->filsg != nullptr) pending.emplace_back(from->filsg, &n->filsg);
  }
  return root;
}

void DetruireNoeud(noeud* node) {
  if (node == nullptr) ErreurCritique(9002);
  // Drops one reference and frees only at zero: a node with count 2 survives the first call. The
  // children are left alone; DetruireArbre handles them.
  if (--node->ref_count <= 0) {
    Oublier(node->ident);
    Oublier(node);
    std::free(node->ident);
    std::free(node);
  }
}

void DetruireArbre(noeud* tree) {
  if (tree == nullptr) ErreurCritique(9002);
  // Children before their node, left subtree before right.
  struct Frame {
    noeud* node;
    int stage;  // 0: left next, 1: right next, 2: the node itself
  };
  std::vector<Frame> pending{{tree, 0}};
  while (!pending.empty()) {
    Frame& f = pending.back();
    noeud* node = f.node;
    if (f.stage == 0) {
      // The stage is set before the push, because push_back may move the vector's storage and
      // leave f dangling; node is a copied pointer and stays valid.
      f.stage = 1;
      if (node->filsg != nullptr) pending.push_back({node->filsg, 0});
    } else if (f.stage == 1) {
      f.stage = 2;
      if (node->filsd != nullptr) pending.push_back({node->filsd, 0});
    } else {
      pending.pop_back();
      DetruireNoeud(node);
    }
  }
}

// Raises this node alone, while DetruireArbre lowers each node it visits, so keeping a whole
// subtree through one release takes a raise on every node in it.
void IncrementeRef(noeud* node) {
  if (node != nullptr) ++node->ref_count;
}

bool NoeudFeuille(const noeud* node) {
  // A null pointer counts as a leaf, so callers can test a missing child directly.
  return node == nullptr || (node->filsg == nullptr && node->filsd == nullptr);
}
