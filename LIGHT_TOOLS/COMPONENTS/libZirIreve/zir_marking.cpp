// Markings of the coloured net store, guard evaluation, the list and test of
// enabled transitions, and firing.

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_internal.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"

using namespace zir;

namespace zir {

// Keeps the marks of a place as a doubly linked list and moves tokens through it, from setting and
// reading a marking to firing a transition or undoing a firing. Listing or testing enabled
// transitions first brings a stale analysis up to date through analyser_trans. Firing then finds
// the line of the instance table that fits the binding, tirer takes the tokens its reservations
// name and adds the output tokens, and filtre resets the transitions fed by the changed places.
// Reservations point straight at marks, so a mark must outlive the last read of them. In a binding
// the input variables come first, the others follow, and -8 stands for a value not yet chosen.
void liberer_marque(marque* m) {
  std::free(m->p_t_couleur);
  std::free(m);
}

// Links the new mark at the head of the place's list and keeps nb_marques in step. The mark takes
// over tuple, which liberer_marque later frees with it; an uncoloured mark has a null tuple, which
// std::free accepts. Its avant stays null from the zero-filled allocation, and that is what marks
// the head.
static marque* nouvelle_marque(place_struct* pl, int occur, t_couleur* tuple) {
  marque* m = nouveau<marque>();
  m->occur = occur;
  m->p_t_couleur = tuple;
  m->suivant = pl->p_marque;
  if (pl->p_marque != nullptr) pl->p_marque->avant = m;
  pl->p_marque = m;
  ++pl->nb_marques;
  return m;
}

// Records a reservation without touching m->occur: the tokens leave the mark when prendre or
// Supprimer_Marques_Pour_Detir subtracts coeff. The entry borrows the mark and does not own it.
void empiler_marque_f_el(marquage_f_el& me, marque* m, int coeff) {
  marque_f_el* r = nouveau<marque_f_el>();
  r->coeff = coeff;
  r->p_marque = m;
  r->suivant = me.p_marque_f_el;
  me.p_marque_f_el = r;
  ++me.nb_marques;
}

// Looks for a mark with the same colours, so that equal colours share one mark: adding (2, 5) with
// 3 to a mark (2, 5) holding 4 leaves one mark holding 7. The place must be coloured, because
// p_t_couleur is read on the marks met.
bool ajouter_marque(place_struct* pl, const int* tuple, int coef) {
  for (marque* m = pl->p_marque; m != nullptr; m = m->suivant) {
    bool egal = true;
    for (int j = 0; j < pl->taille_dom && egal; ++j) egal = m->p_t_couleur[j].ref_couleur == tuple[j];
    if (egal) return ajouter_jetons(m->occur, coef);
  }
  t_couleur* c = tableau<t_couleur>(pl->taille_dom);
  for (int j = 0; j < pl->taille_dom; ++j) c[j].ref_couleur = tuple[j];
  nouvelle_marque(pl, coef, c);
  return true;
}

bool ajouter_jetons(int& occur, int coef) {
  long long somme = 0;
  // The range is tested before occur is written, so INT_MAX plus 1 answers false and leaves
  // INT_MAX in place.
  if (!VtSumWithin(occur, coef, INT_MIN, INT_MAX, &somme)) return false;
  occur = static_cast<int>(somme);
  return true;
}

// Unlinks m and frees it, so the caller's pointer is dead afterwards. A null avant means m is the
// head, and then the place's own pointer has to move on to the next mark.
static void detacher_marque(place_struct* pl, marque* m) {
  if (m->avant != nullptr) m->avant->suivant = m->suivant;
  else pl->p_marque = m->suivant;
  if (m->suivant != nullptr) m->suivant->avant = m->avant;
  --pl->nb_marques;
  liberer_marque(m);
}

}  // namespace zir

static void liberer_liste_marques(marque* m) {
  while (m != nullptr) {
    // The successor is read before the mark that holds it is freed.
    marque* s = m->suivant;
    liberer_marque(m);
    m = s;
  }
}

// Frees the marks but keeps the place itself; an unknown number is ignored. The list pointer and
// the count are cleared together, as nouvelle_marque builds on both.
void Eliminer_Marquage(int p) {
  place_struct* pl = place(p);
  if (pl == nullptr) return;
  liberer_liste_marques(pl->p_marque);
  pl->p_marque = nullptr;
  pl->nb_marques = 0;
}

// Expands every "ALL" (-1) position, the first one varying slowest.
static std::vector<std::vector<int>> TraitementDiffusion(const std::vector<int>& tuple,
                                                         const int* classes) {
  // Starts from the tuple itself and replaces the whole list once per -1 position. With (-1, 4,
  // -1), a first class starting at 1 and a third starting at 7, both of two colours, the result is
  // (1,4,7), (1,4,8), (2,4,7), (2,4,8). A tuple without -1 comes back alone, and a class with no
  // colours empties the list.
  std::vector<std::vector<int>> liste{tuple};
  for (std::size_t j = 0; j < tuple.size(); ++j) {
    if (tuple[j] != -1) continue;
    int premier = valeur_initial_classe(classes[j]);
    int n = cardinal_classe(classes[j]);
    std::vector<std::vector<int>> suite;
    for (const std::vector<int>& t : liste)
      for (int k = 0; k < n; ++k) {
        suite.push_back(t);
        suite.back()[j] = premier + k;
      }
    liste.swap(suite);
  }
  return liste;
}

// The colour index of a marking text of class c: a colour, or a colour
// followed by "++" or "--" and a step (its successor or predecessor, as in
// arc functions); -2 when it is not one.
static int couleur_marquage(const char* texte, int c) {
  const std::string t = texte;
  // The scan starts at 1 so that a colour precedes the operator, and i + 2 < size leaves at least
  // one character for the step. "rouge++2" splits into "rouge" and 2.
  for (std::size_t i = 1; i + 2 < t.size(); ++i) {
    if (!((t[i] == '+' && t[i + 1] == '+') || (t[i] == '-' && t[i + 1] == '-'))) continue;
    const std::string pas = t.substr(i + 2);
    // A tail that is not all digits means this operator belongs to the colour's name, so the scan
    // goes on: "a++++2" splits at the last pair, into "a++" and 2. If no split fits, the whole
    // text is looked up as a colour.
    if (pas.find_first_not_of("0123456789") != std::string::npos) continue;
    errno = 0;
    const long long k = std::strtoll(pas.c_str(), nullptr, 10);
    // A step too large for an int is refused outright, since image receives it as an int.
    if (errno != 0 || k > INT_MAX) return -2;
    const int v = assigner_refer_coul(t.substr(0, i).c_str(), c);
    if (v == -2 || v == -8) return -2;
    const bool avant = t[i] == '+';
    // Integer colours have no class bounds to stay within, so the int range is tested before image
    // is called. The comparison is rearranged to avoid computing v + k: with v = INT_MAX - 1 and k
    // = 2, v exceeds INT_MAX - 2 and the text is refused.
    if (p_ens_classes->p_descr_classe[c].type == INTEGERSDD &&
        (avant ? v > INT_MAX - k : v < INT_MIN + k))
      return -2;
    return image(avant ? SUCCESSEUR : PREDECESSEUR, static_cast<int>(k), v, c);
  }
  return assigner_refer_coul(texte, c);
}

// Adds the terms of liste to the marks already on the place. Answers 1 for an unknown place, 2
// when a term has the wrong number of colours, 3 for a text that cannot be used and 4 for a count
// past an int. Terms are applied one by one, so those before a refused one stay on the place;
// ModifierMarquage, which calls this on an emptied place, discards them itself. Transitions are
// not reset here.
t_CodeErreur CreerMarquage(t_NumObjet n, CListe liste) {
  int p = chercher_nro_place_parvis(n);
  if (p < 0) return 1;
  place_struct* pl = place(p);
  bool colore = pl->p_tab_ref_clas != nullptr;
  // The marks of the place by colour tuple, so that a term finds the mark
  // of its colour without a walk of the whole list (a broadcast over a
  // class of n colours adds n marks).
  std::map<std::vector<int>, marque*> index;
  if (colore)
    for (marque* m = pl->p_marque; m != nullptr; m = m->suivant) {
      std::vector<int> cle(static_cast<std::size_t>(pl->taille_dom));
      for (int j = 0; j < pl->taille_dom; ++j) cle[static_cast<std::size_t>(j)] = m->p_t_couleur[j].ref_couleur;
      index.emplace(std::move(cle), m);
    }
  for (void* d : donnees(liste)) {
    const t_UnMarquage& um = *static_cast<const t_UnMarquage*>(d);
    std::vector<void*> textes = donnees(um.Couleurs);
    // Checked before the texts are read, as the loop below indexes textes up to taille_dom.
    if (static_cast<int>(textes.size()) != pl->taille_dom) return 2;
    std::vector<int> tuple;
    for (int j = 0; j < pl->taille_dom; ++j) {
      const char* texte = static_cast<const char*>(textes[static_cast<std::size_t>(j)]);
      if (!colore) {
        // On an uncoloured place the text is a token count, not a colour, so it is parsed as a
        // number.
        if (!entier_tient(texte)) return 3;
        tuple.push_back(lire_entier(texte));
        continue;
      }
      int c = pl->p_tab_ref_clas[j];
      int v;
      if (std::strcmp(texte, "ALL") == 0) {
        // Integer classes cannot be broadcast, so "ALL" is refused for them; elsewhere -1 is the
        // marker that TraitementDiffusion expands.
        if (p_ens_classes->p_descr_classe[c].type == INTEGERSDD) return 3;
        v = -1;
      } else {
        v = couleur_marquage(texte, c);
        if (v == -2) return 3;
      }
      tuple.push_back(v);
    }
    if (!colore) {
      // An uncoloured mark holds the text's token count; the coefficient is
      // not used. The counts of one place add up in one mark.
      if (pl->p_marque == nullptr) nouvelle_marque(pl, tuple[0], nullptr);
      else if (!ajouter_jetons(pl->p_marque->occur, tuple[0])) return 4;
      continue;
    }
    // The terms of one colour add up; a count past an int is refused (4).
    for (const std::vector<int>& t : TraitementDiffusion(tuple, pl->p_tab_ref_clas)) {
      auto it = index.find(t);
      if (it != index.end()) {
        if (!ajouter_jetons(it->second->occur, um.Coefficient)) return 4;
        continue;
      }
      t_couleur* c = tableau<t_couleur>(pl->taille_dom);
      for (int j = 0; j < pl->taille_dom; ++j) c[j].ref_couleur = t[static_cast<std::size_t>(j)];
      // The new mark enters the index at once, so a later term of the same colours, in this list
      // or in the same broadcast, finds it and adds to it instead of creating a second mark.
      index.emplace(t, nouvelle_marque(pl, um.Coefficient, c));
    }
  }
  return 0;
}

// Describes the marks as t_UnMarquage entries added to the caller's list. For an uncoloured mark
// the count is in Coefficient and no colour list is created, whereas CreerMarquage takes the count
// of such a place from the text.
t_CodeErreur LireMarquage(t_NumObjet n, CListe liste) {
  int p = chercher_nro_place_parvis(n);
  if (p < 0 || liste == nullptr) return 1;
  place_struct* pl = place(p);
  for (marque* m = pl->p_marque; m != nullptr; m = m->suivant) {
    Handle h = NewHandle(sizeof(t_UnMarquage));
    if (h == nullptr) std::abort();
    t_UnMarquage* um = static_cast<t_UnMarquage*>(h->data);
    um->Coefficient = m->occur;
    if (m->p_t_couleur != nullptr) {
      um->Couleurs = CreerListe();
      for (int j = 0; j < pl->taille_dom; ++j) {
        char* texte = assigner_coul(m->p_t_couleur[j].ref_couleur, pl->p_tab_ref_clas[j]);
        AjoutFinListe(um->Couleurs, handle_texte(texte));
        // handle_texte made its own copy, so the text from assigner_coul is released here.
        std::free(texte);
      }
    }
    AjoutListe(liste, h);
  }
  return 0;
}

// Replaces the marking as a whole or not at all. The old list is set aside, CreerMarquage fills
// the emptied place, and on an error the partial new list is freed and the old pointer and count
// are put back.
t_CodeErreur ModifierMarquage(t_NumObjet n, CListe liste) {
  int p = chercher_nro_place_parvis(n);
  if (p < 0) return 1;
  place_struct* pl = place(p);
  marque* anciennes = pl->p_marque;
  int nb = pl->nb_marques;
  pl->p_marque = nullptr;
  pl->nb_marques = 0;
  t_CodeErreur r = CreerMarquage(n, liste);
  if (r != 0) {
    liberer_liste_marques(pl->p_marque);
    pl->p_marque = anciennes;
    pl->nb_marques = nb;
    return r;
  }
  std::vector<int> deja;
  // The fed transitions are reset before the old marks are freed, because their reservations may
  // still name those marks.
  filtre(p, deja);
  liberer_liste_marques(anciennes);
  return 0;
}

// Resets the transitions that place p feeds, once for each deja list. A caller with several
// changed places passes the same deja throughout: if places 1 and 2 both feed transition 7, the
// second call finds 7 in the list and skips it.
void filtre(int p, std::vector<int>& deja) {
  place_struct* pl = place(p);
  if (pl == nullptr) return;
  for (int i = 0; i < pl->trans_sortie.nb_trans; ++i) {
    int t = pl->trans_sortie.p_ref_trans[i];
    bool vu = false;
    for (int x : deja) vu = vu || x == t;
    if (vu) continue;
    deja.push_back(t);
    remettre_transition(trans(t));
  }
}

// ---------------------------------------------------------------- guards

static int valeur_operande(const descr_base_pred& op, int t, const int* entree, const int* sortie,
                           bool& indefini) {
  // For CONSTANTE, ref_constante is the colour itself; in the image call at the end it is the step
  // applied to the variable's value.
  if (op.f_base == CONSTANTE) return op.ref_constante;
  int pos = position_var_trans(op.ref_var, t);
  if (pos < 0) {
    // The flag is set but not cleared here, so the two operands of a comparison can share one and
    // either of them makes it undefined.
    indefini = true;
    return 0;
  }
  // Positions count the input variables first. With 2 input variables, position 1 reads entree[1]
  // and position 3 reads sortie[1].
  int nb_entree = trans(t)->gestion_tir.instanciations.var_trans_entree.nb_var;
  int v;
  if (pos < nb_entree) {
    if (entree == nullptr) {
      indefini = true;
      return 0;
    }
    v = entree[pos];
  } else {
    if (sortie == nullptr) {
      indefini = true;
      return 0;
    }
    v = sortie[pos - nb_entree];
  }
  return image(op.f_base, op.ref_constante, v, p_tab_var->p_descr_var[op.ref_var].nro_classe);
}

// Evaluates a guard tree recursively under a binding. Either array may be null: a comparison that
// needs a value from it then counts as true, so a guard can be tried before the output variables
// have values. A null tree is a guard that holds.
int analyser_predicat(const noeud_arbre_pred* g, int t, const int* entree, const int* sortie) {
  if (g == nullptr) return 1;
  switch (g->type) {
    case VRAILOG:
      return 1;
    case FAUXLOG:
      return 0;
    case OP_LOGIQUE: {
      const noeud_arbre_pred* a = g->branche_gauche.arbre;
      const noeud_arbre_pred* b = g->branche_droite.arbre;
      // A missing operand counts as true.
      int va = a == nullptr ? 1 : analyser_predicat(a, t, entree, sortie);
      int vb = b == nullptr ? 1 : analyser_predicat(b, t, entree, sortie);
      switch (g->operateur.op_logique) {
        case AND:
          return va != 0 && vb != 0;
        case OR:
          return va != 0 || vb != 0;
        case NOT:
          // The operand of NOT may hang on either branch; the left one wins when both are present.
          if (a != nullptr) return va == 0;
          if (b != nullptr) return vb == 0;
          return 1;
        default:
          return 1;
      }
    }
    case OP_COMPARAISON: {
      bool indefini = false;
      int x = valeur_operande(g->branche_gauche.base, t, entree, sortie, indefini);
      int y = valeur_operande(g->branche_droite.base, t, entree, sortie, indefini);
      // Tested before the comparison, as an undefined operand has come back as a plain 0 that
      // could otherwise compare like a colour.
      if (indefini) return 1;
      switch (g->operateur.op_comparaison) {
        case EGAL:
          return x == y;
        case DIFF:
          return x != y;
        case SUP:
          return x > y;
        case INF:
          return x < y;
        case SUPEG:
          return x >= y;
        case INFEG:
          return x <= y;
        default:
          return 1;
      }
    }
    default:
      // An unknown node type answers -1. The logical operators above and choisir_sorties compare
      // with 0, so they take it as true.
      return -1;
  }
}

// ---------------------------------------------------------------- enabled transitions

static bool ligne_valide(const inst_ligne& l) { return l.p_clas_inst != nullptr; }

// Builds the list of enabled transitions with their bindings; the caller owns it and releases it
// with FreeFirable. Entries are pushed at the head, so transitions come out by descending number
// and bindings by descending table line.
int Firable(struct Firable** resultat) {
  if (resultat == nullptr) return -1;
  *resultat = nullptr;
  for (int t = 0; p_transition != nullptr && t < p_transition->nb_trans; ++t) {
    descr_trans* tr = trans(t);
    if (tr->nro_parvis == -4) continue;
    // Transitions marked as modified are analysed again before their state is used. One failure
    // frees the part already built and leaves *resultat null, so the caller has nothing to release
    // after -1.
    if (tr->gestion_tir.modifiee == 1 && analyser_trans(tr) != 0) {
      FreeFirable(*resultat);
      *resultat = nullptr;
      return -1;
    }
    tr = trans(t);
    if (tr->gestion_tir.franchissable != 1) continue;
    const instanciations& in = tr->gestion_tir.instanciations;
    int ne = in.var_trans_entree.nb_var, ns = in.var_trans_sauf_entree.nb_var;
    ::LstCouleur* liaisons = nullptr;
    bool liste = false;
    // With input variables, each valid table line gives one binding, its output positions set to
    // -8: a line (3, 5) with one output variable becomes (3, 5, -8). If no line is valid, the
    // transition is left out.
    if (ne > 0) {
      const t_Instances* table = in.p_instances;
      for (int l = 0; table != nullptr && l < table->nb_lignes; ++l) {
        // A line whose p_clas_inst is null no longer counts but keeps its index, so the loop steps
        // over it.
        if (!ligne_valide(table->p_inst_ligne[l])) continue;
        ::LstCouleur* c = nouveau<::LstCouleur>();
        c->Couleur = tableau<int>(ne + ns);
        for (int i = 0; i < ne; ++i) c->Couleur[i] = table->p_inst_ligne[l].p_clas_inst[i].nro_couleur;
        for (int i = 0; i < ns; ++i) c->Couleur[ne + i] = -8;
        c->Suivant = liaisons;
        liaisons = c;
      }
      liste = liaisons != nullptr;
    } else {
      // Without input variables there is no line to list. The transition still appears, with one
      // binding of -8 values, or with a null list when it has no variables.
      if (ns > 0) {
        liaisons = nouveau<::LstCouleur>();
        liaisons->Couleur = tableau<int>(ns);
        for (int i = 0; i < ns; ++i) liaisons->Couleur[i] = -8;
      }
      liste = true;
    }
    if (!liste) continue;
    struct Firable* f = nouveau<struct Firable>();
    f->nro_trans = t;
    f->LstCouleur = liaisons;
    f->Suivant = *resultat;
    *resultat = f;
  }
  return 0;
}

// Frees the bindings, their colour arrays and the entries; a null list is accepted.
int FreeFirable(struct Firable* liste) {
  while (liste != nullptr) {
    struct Firable* s = liste->Suivant;
    ::LstCouleur* c = liste->LstCouleur;
    while (c != nullptr) {
      ::LstCouleur* cs = c->Suivant;
      std::free(c->Couleur);
      std::free(c);
      c = cs;
    }
    std::free(liste);
    liste = s;
  }
  return 0;
}

// The first surviving line whose input values equal the binding's; -1 when none.
static int ligne_de(const t_Instances* table, const int* entree) {
  if (table == nullptr) return -1;
  for (int l = 0; l < table->nb_lignes; ++l) {
    const inst_ligne& li = table->p_inst_ligne[l];
    if (!ligne_valide(li)) continue;
    bool egal = true;
    // Compares nb_col values, so entree must hold at least that many.
    for (int i = 0; i < table->nb_col && egal; ++i) egal = li.p_clas_inst[i].nro_couleur == entree[i];
    if (egal) return l;
  }
  return -1;
}

// Answers through reponse whether the input part of liaison matches a valid line. The output
// values are not looked at, and liaison may be null when the transition has no input variables.
// The return value of -1 reports a bad argument or a failed analysis, not a transition that is
// disabled.
int TestFirable(int t, const int* liaison, bool* reponse) {
  descr_trans* tr = trans(t);
  if (tr == nullptr || tr->nro_parvis == -4 || reponse == nullptr) return -1;
  if (tr->gestion_tir.modifiee == 1 && analyser_trans(tr) != 0) return -1;
  tr = trans(t);
  *reponse = false;
  if (tr->gestion_tir.franchissable != 1) return 0;
  int ne = tr->gestion_tir.instanciations.var_trans_entree.nb_var;
  if (ne == 0) {
    *reponse = true;
    return 0;
  }
  if (liaison == nullptr) return -1;
  *reponse = ligne_de(tr->gestion_tir.instanciations.p_instances, liaison) >= 0;
  return 0;
}

// ---------------------------------------------------------------- random values

int aleatoire(int bas, int haut) {
  // The width is computed in 64 bits, so even the full int range does not overflow. For 3 to 7 it
  // is 5, the remainder runs from 0 to 4, and the result from 3 to 7.
  uint64_t etendue = static_cast<uint64_t>(static_cast<int64_t>(haut) - bas + 1);
  // A range with haut just below bas has width 0 and would divide by zero. An enumeration of 0
  // colours gets here as (0, -1) and yields 0.
  if (etendue == 0) return bas;
  return static_cast<int>(bas + static_cast<int64_t>(static_cast<uint64_t>(VtRandom()) % etendue));
}

// Draws by the kind of class: within its bounds for an interval, by index from 0 for an
// enumeration. An invalid class or an unknown type gives 0.
int valeur_classe_aleatoire(int c) {
  if (p_ens_classes == nullptr || c < 0 || c >= p_ens_classes->nb_classes) return 0;
  const descr_classe& cl = p_ens_classes->p_descr_classe[c];
  switch (cl.type) {
    case INTERVALSDD:
      return aleatoire(cl.dimen_classe.interval.limite_inferieure, cl.dimen_classe.interval.limite_superieure);
    case ENUMERESDD:
      return aleatoire(0, cl.dimen_classe.enumeration.cardinal - 1);
    case CHARACTERSDD:
      return aleatoire(0, 51);
    case INTEGERSDD:
      return static_cast<int>(random());
    default:
      return 0;
  }
}

// ---------------------------------------------------------------- firing

static int classe_var(int v) { return p_tab_var->p_descr_var[v].nro_classe; }

// Takes the reserved tokens of one reservation array; marks that reach 0 are
// collected and freed by the caller once every reservation is taken, as two
// reservations may name the same mark.
static void prendre(mar_f_coul* res, const partition* parti, std::vector<marque*>& vides) {
  if (res == nullptr) return;
  for (int a = 0; a < parti->places_parti.nb_places; ++a) {
    // An arc whose list was not allocated holds no reservations.
    if (res[a].p_marquage_f_el == nullptr) continue;
    for (int k = 0; k < parti->places_parti.p_ref_place[a].nb_fel; ++k)
      for (marque_f_el* r = res[a].p_marquage_f_el[k].p_marque_f_el; r != nullptr; r = r->suivant) {
        // Two reservations may draw on one mark: with 5 tokens and reservations of 2 and 3, the
        // count goes to 3 and then 0. The mark has to stay allocated until the last of them is
        // subtracted.
        r->p_marque->occur -= r->coeff;
        if (r->p_marque->occur <= 0) {
          // A mark already collected is not listed again.
          bool vu = false;
          for (marque* m : vides) vu = vu || m == r->p_marque;
          if (!vu) vides.push_back(r->p_marque);
        }
      }
  }
}

// Frees the emptied marks. The transitions their places feed are reset, as
// their reservations may name those marks.
static void oter_marques_vides(const std::vector<marque*>& vides) {
  std::vector<int> deja;
  for (marque* m : vides) {
    // A mark has no link to its place, so the places are searched for the list that contains it.
    for (int p = 0; p < p_place->nb_places; ++p) {
      place_struct* pl = &p_place->p_TableauPlaces[p];
      bool ici = false;
      for (marque* x = pl->p_marque; x != nullptr && !ici; x = x->suivant) ici = x == m;
      if (ici) {
        detacher_marque(pl, m);
        // Sharing deja over the whole loop resets a transition once, even if several of its input
        // places lost a mark.
        filtre(p, deja);
        break;
      }
    }
  }
}

// Steps 4 and 5 of firing: takes the tokens of line l (or of the variable-free
// partitions only when l is -1) and produces the output tokens. False when an
// output count would pass an int: that count is left as it was.
static bool tirer(descr_trans* tr, int l, const int* entree, const int* sortie) {
  std::vector<marque*> vides;
  instanciations& in = tr->gestion_tir.instanciations;
  // The line's reservations cover the partitions that have variables. Those without variables have
  // a single instance, kept on the partition itself, and are taken by the next loop.
  if (l >= 0 && in.p_instances != nullptr)
    for (inst_partition* ip = in.p_instances->p_inst_ligne[l].p_inst_partition; ip != nullptr; ip = ip->suivant)
      prendre(ip->p_mar_f_coul, ip->p_partition, vides);
  for (partition* pa = in.p_partition; pa != nullptr; pa = pa->suivant)
    if (pa->gestion_clas_inst.var_parti.nb_var == 0 && pa->gestion_clas_inst.instances_parti.p_ref_inst != nullptr)
      prendre(pa->gestion_clas_inst.instances_parti.p_ref_inst->p_mar_f_coul, pa, vides);
  // Emptied marks go before any output is produced. Otherwise an output token of the same colour
  // would be merged into a mark about to be freed. The reservations are not read after this call,
  // as it may reset tr itself.
  oter_marques_vides(vides);
  bool tient = true;
  int t = index_trans(tr);
  for (int k = 0; k < tr->arcs_sortie.nb_arcs; ++k) {
    descr_arc* a = arc_interne(tr->arcs_sortie.p_nro_arc[k]);
    place_struct* pl = place(a->nro_place);
    fonct_couleur* f = a->p_f_couleur;
    if (f == nullptr || f->nb_f_elem == 0) continue;
    // Without colours the first element's coefficient is the number of tokens, and the place keeps
    // them in one mark.
    if (pl->p_tab_ref_clas == nullptr) {
      if (pl->p_marque == nullptr) nouvelle_marque(pl, f->p_f_elem[0].coeff_f_elem, nullptr);
      else tient = ajouter_jetons(pl->p_marque->occur, f->p_f_elem[0].coeff_f_elem) && tient;
      continue;
    }
    for (int e = 0; e < f->nb_f_elem; ++e) {
      const f_elem& fe = f->p_f_elem[e];
      std::vector<int> tuple(static_cast<std::size_t>(pl->taille_dom), 0);
      std::vector<int> diffusions;
      for (int g = 0; g < fe.nb_var; ++g) {
        const descr_f_elem& grp = fe.p_descr_f_elem[g];
        int valeur = -8;
        // Without a variable, valeur stays -8; constants and diffusions do not read it. The value
        // comes from entree when the variable is on an input arc, otherwise from sortie.
        if (grp.ref_var >= 0) {
          int pe = chercher_pos_var_trans_entree(grp.ref_var, t);
          int ps = chercher_pos_var_trans_sortie(grp.ref_var, t);
          if (pe >= 0) valeur = entree[pe];
          else if (ps >= 0) valeur = sortie[ps];
        }
        // One variable may fill several positions of the tuple. With x = 4, an identity at
        // position 0 and a successor of step 1 at position 2 are both computed from 4, each
        // through image.
        for (descr_base* b = grp.p_descr_base; b != nullptr; b = b->suivant) {
          if (b->f_base == CONSTANTE) tuple[static_cast<std::size_t>(b->lieu)] = b->ref_constante;
          else if (b->f_base == DIFFUSION) diffusions.push_back(b->lieu);
          else
            tuple[static_cast<std::size_t>(b->lieu)] =
                image(b->f_base, b->ref_constante, valeur, classe_var(grp.ref_var));
        }
      }
      // Every diffusion position takes in turn every element of its class.
      std::vector<std::vector<int>> tuples{tuple};
      // Same expansion as TraitementDiffusion, driven by the collected positions: two diffusions
      // over classes of 2 and 3 colours turn one tuple into 6.
      for (int lieu : diffusions) {
        int c = pl->p_tab_ref_clas[lieu];
        int premier = valeur_initial_classe(c), n = cardinal_classe(c);
        std::vector<std::vector<int>> suite;
        for (const std::vector<int>& x : tuples)
          for (int i = 0; i < n; ++i) {
            suite.push_back(x);
            suite.back()[static_cast<std::size_t>(lieu)] = premier + i;
          }
        tuples.swap(suite);
      }
      // ajouter_marque stands left of && so that the remaining tuples are still added after one
      // has been refused.
      for (const std::vector<int>& x : tuples) tient = ajouter_marque(pl, x.data(), fe.coeff_f_elem) && tient;
    }
  }
  return tient;
}

// Chooses values for the free (-8) output positions so that the guard holds:
// random draws, at most as many as there are combinations (capped), then
// every combination in order. Answers false when none satisfies the guard.
static bool choisir_sorties(descr_trans* tr, const std::vector<int>& entree, std::vector<int>& sortie) {
  int t = index_trans(tr);
  const var_trans& vs = tr->gestion_tir.instanciations.var_trans_sauf_entree;
  std::vector<int> libres;
  // Positions given by the caller are kept as they are; the draws touch those still at -8.
  for (int i = 0; i < vs.nb_var; ++i)
    if (sortie[static_cast<std::size_t>(i)] == -8) libres.push_back(i);
  auto vraie = [&] {
    return analyser_predicat(tr->p_predicat, t, entree.empty() ? nullptr : entree.data(),
                             sortie.empty() ? nullptr : sortie.data()) != 0;
  };
  for (int i : libres) sortie[static_cast<std::size_t>(i)] = valeur_classe_aleatoire(classe_var(vs.p_ref_var[i].nro_var));
  // With no free position this checks the caller's own values, and their failure is final.
  if (vraie()) return true;
  if (libres.empty()) return false;
  constexpr int64_t kPlafond = 10000;
  // The count saturates at kPlafond + 1, so the product stays small: three classes of 30 give 30,
  // 900, then 10001 instead of 27000.
  int64_t combinaisons = 1;
  bool bornee = true;
  for (int i : libres) {
    int n = cardinal_classe(classe_var(vs.p_ref_var[i].nro_var));
    // A cardinal below 1 gives no count to multiply by and no range to enumerate, so only draws
    // are possible.
    if (n < 1) {
      bornee = false;
      break;
    }
    combinaisons = combinaisons * n > kPlafond ? kPlafond + 1 : combinaisons * n;
  }
  int64_t tirages = bornee && combinaisons < kPlafond ? combinaisons : kPlafond;
  // Starts at 1 because one draw was made above: 6 combinations allow 6 draws in total.
  for (int64_t k = 1; k < tirages; ++k) {
    for (int i : libres) sortie[static_cast<std::size_t>(i)] = valeur_classe_aleatoire(classe_var(vs.p_ref_var[i].nro_var));
    if (vraie()) return true;
  }
  // Random draws can miss a solution. Bounded classes are therefore enumerated below, which makes
  // false a definite answer; with an unbounded one the search ends here.
  if (!bornee) return false;
  // Odometer over every combination, the last free position fastest.
  std::vector<int> premiers, cards, rang(libres.size(), 0);
  for (int i : libres) {
    int c = classe_var(vs.p_ref_var[i].nro_var);
    premiers.push_back(valeur_initial_classe(c));
    cards.push_back(cardinal_classe(c));
  }
  // Tries the current ranks, then advances them. With cardinals 2 and 3 the order is 00, 01, 02,
  // 10, 11, 12; the next step carries out of position 0 and ends the search.
  while (true) {
    for (std::size_t j = 0; j < libres.size(); ++j)
      sortie[static_cast<std::size_t>(libres[j])] = premiers[j] + rang[j];
    if (vraie()) return true;
    std::size_t j = libres.size();
    while (j > 0) {
      --j;
      if (++rang[j] < cards[j]) break;
      rang[j] = 0;
      if (j == 0) return false;
    }
  }
}

// Fires t under liaison, laid out as input values then output values, where -8 asks for a random
// choice. On success *places is a calloc'd array of the changed places that the caller frees.
// Everything that can be refused beforehand is checked before tirer, while the marking is still
// untouched.
int Firing(int t, const int* liaison, int* nb_places, int** places) {
  descr_trans* tr = trans(t);
  if (tr == nullptr || tr->nro_parvis == -4 || nb_places == nullptr || places == nullptr) return -1;
  const instanciations& in = tr->gestion_tir.instanciations;
  int ne = in.var_trans_entree.nb_var, ns = in.var_trans_sauf_entree.nb_var;
  if (ne + ns > 0 && liaison == nullptr) return -1;
  // Without an analysis of its current marking the transition has no
  // reservations to take: firing it would create tokens from nothing.
  if (tr->gestion_tir.franchissable != 1) return -1;
  if (tr->arcs_entree.nb_arcs > 0) {
    if (in.p_partition == nullptr) return -1;
    // A partition without an instance has no tokens reserved to pay for the firing.
    for (const partition* pa = in.p_partition; pa != nullptr; pa = pa->suivant)
      if (pa->gestion_clas_inst.instances_parti.p_ref_inst == nullptr) return -1;
  }
  std::vector<int> entree(liaison, liaison + ne), sortie(liaison + ne, liaison + ne + ns);
  // A random input value is not adjusted to the table: if no valid line matches the result,
  // ligne_de fails and the call answers -1.
  for (int i = 0; i < ne; ++i)
    if (entree[static_cast<std::size_t>(i)] == -8)
      entree[static_cast<std::size_t>(i)] = valeur_classe_aleatoire(classe_var(in.var_trans_entree.p_ref_var[i].nro_var));
  if (!choisir_sorties(tr, entree, sortie)) return -1;
  int l = -1;
  if (in.p_instances != nullptr) {
    l = ligne_de(in.p_instances, entree.data());
    if (l < 0) return -1;
  } else if (ne > 0) {
    return -1;
  }
  const bool tient = tirer(tr, l, entree.data(), sortie.data());
  tr = trans(t);
  std::vector<int> changees;
  for (int k = 0; k < tr->arcs_entree.nb_arcs; ++k)
    changees.push_back(arc_interne(tr->arcs_entree.p_nro_arc[k])->nro_place);
  // An output place that is also an input place is already in the list and is not added twice.
  for (int k = 0; k < tr->arcs_sortie.nb_arcs; ++k) {
    int p = arc_interne(tr->arcs_sortie.p_nro_arc[k])->nro_place;
    bool vu = false;
    for (int x : changees) vu = vu || x == p;
    if (!vu) changees.push_back(p);
  }
  std::vector<int> deja;
  // Changed counts make the analysis of the fed transitions stale, so they are reset and analysed
  // again before their next use.
  for (int p : changees) filtre(p, deja);
  // Comes after the resets because the input tokens are already gone when an output count is
  // refused.
  if (!tient) return -1;
  *nb_places = static_cast<int>(changees.size());
  *places = tableau<int>(*nb_places);
  for (int i = 0; i < *nb_places; ++i) (*places)[i] = changees[static_cast<std::size_t>(i)];
  return 0;
}

// Fires table line l directly, with input values copied from the line and output values drawn at
// random; no guard is evaluated here. Without an instance table l is ignored and -1 is passed on,
// so that tirer takes the variable-free partitions alone.
int tirer_trans_aveugle(int t, int l) {
  descr_trans* tr = trans(t);
  if (tr == nullptr || tr->nro_parvis == -4) return -1;
  const instanciations& in = tr->gestion_tir.instanciations;
  if (in.p_instances != nullptr && (l < 0 || l >= in.p_instances->nb_lignes ||
                                    !ligne_valide(in.p_instances->p_inst_ligne[l])))
    return -1;
  int ne = in.var_trans_entree.nb_var, ns = in.var_trans_sauf_entree.nb_var;
  std::vector<int> entree(static_cast<std::size_t>(ne), -8), sortie(static_cast<std::size_t>(ns));
  if (in.p_instances != nullptr)
    for (int i = 0; i < ne; ++i) entree[static_cast<std::size_t>(i)] = in.p_instances->p_inst_ligne[l].p_clas_inst[i].nro_couleur;
  for (int i = 0; i < ns; ++i) sortie[static_cast<std::size_t>(i)] = valeur_classe_aleatoire(classe_var(in.var_trans_sauf_entree.p_ref_var[i].nro_var));
  return tirer(tr, in.p_instances != nullptr ? l : -1, entree.data(), sortie.data()) ? 0 : -1;
}

// ---------------------------------------------------------------- reverse firing
//
// A binding being unfired reserves marks of the output places: its
// reservation array then holds one entry per output arc of the transition,
// each with one list per tuple of that arc.

static long long reserve_sur(const ref_inst* b, const descr_trans* tr, int k, const marque* m) {
  // No array means nothing is reserved yet. Entries are indexed by the arc's rank in arcs_sortie,
  // not by its number.
  if (b->p_mar_f_coul == nullptr) return 0;
  const fonct_couleur* f = arc_interne(tr->arcs_sortie.p_nro_arc[k])->p_f_couleur;
  long long r = 0;  // reservations add up in 64 bits
  for (int e = 0; f != nullptr && e < f->nb_f_elem; ++e)
    for (const marque_f_el* x = b->p_mar_f_coul[k].p_marquage_f_el[e].p_marque_f_el; x != nullptr; x = x->suivant)
      if (x->p_marque == m) r += x->coeff;
  return r;
}

// Tells whether m can supply coeff more tokens beyond what b already reserves from it on arc k.
// With 5 tokens and 3 reserved, 2 more need 5 and pass, while 3 more need 6 and fail.
bool tester_marque_detir(const ref_inst* b, const descr_trans* tr, int k, const marque* m, int coeff) {
  if (b == nullptr || tr == nullptr || m == nullptr || k < 0 || k >= tr->arcs_sortie.nb_arcs) return false;
  const long long besoin = reserve_sur(b, tr, k, m) + coeff;
  // A need of 0 or less is refused first, which also keeps the division away from zero.
  return besoin > 0 && m->occur / besoin >= 1;
}

// Reserves coeff tokens of m for tuple e of output arc k; the count of m does not change yet. The
// arrays are created on the first reservation, with a slot for every output arc and tuple, because
// the readers index them without further checks.
void ajouter_marque_analyse_detir(ref_inst* b, const descr_trans* tr, int k, int e, marque* m, int coeff) {
  if (b == nullptr || tr == nullptr || m == nullptr || k < 0 || k >= tr->arcs_sortie.nb_arcs) return;
  if (b->p_mar_f_coul == nullptr) {
    b->p_mar_f_coul = tableau<mar_f_coul>(tr->arcs_sortie.nb_arcs);
    for (int a = 0; a < tr->arcs_sortie.nb_arcs; ++a) {
      const fonct_couleur* f = arc_interne(tr->arcs_sortie.p_nro_arc[a])->p_f_couleur;
      b->p_mar_f_coul[a].p_marquage_f_el = tableau<marquage_f_el>(f == nullptr ? 0 : f->nb_f_elem);
    }
  }
  const fonct_couleur* f = arc_interne(tr->arcs_sortie.p_nro_arc[k])->p_f_couleur;
  if (f == nullptr || e < 0 || e >= f->nb_f_elem) return;
  empiler_marque_f_el(b->p_mar_f_coul[k].p_marquage_f_el[e], m, coeff);
}

// Takes the tokens that b reserved and releases the reservations. Marks reaching 0 are collected
// and freed at the end, since a later reservation may name the same mark.
void Supprimer_Marques_Pour_Detir(ref_inst* b, descr_trans* tr) {
  if (b == nullptr || tr == nullptr || b->p_mar_f_coul == nullptr) return;
  std::vector<std::pair<place_struct*, marque*>> vides;
  for (int k = 0; k < tr->arcs_sortie.nb_arcs; ++k) {
    descr_arc* a = arc_interne(tr->arcs_sortie.p_nro_arc[k]);
    int nb = a->p_f_couleur == nullptr ? 0 : a->p_f_couleur->nb_f_elem;
    for (int e = 0; e < nb; ++e) {
      marque_f_el* r = b->p_mar_f_coul[k].p_marquage_f_el[e].p_marque_f_el;
      while (r != nullptr) {
        r->p_marque->occur -= r->coeff;
        bool vu = false;
        for (auto& v : vides) vu = vu || v.second == r->p_marque;
        // The place is stored with the mark because the arc is at hand here, which spares a search
        // through the places later.
        if (r->p_marque->occur <= 0 && !vu) vides.emplace_back(place(a->nro_place), r->p_marque);
        marque_f_el* s = r->suivant;
        std::free(r);
        r = s;
      }
    }
    std::free(b->p_mar_f_coul[k].p_marquage_f_el);
  }
  // The reservations are spent: the binding keeps none.
  std::free(b->p_mar_f_coul);
  b->p_mar_f_coul = nullptr;
  std::vector<int> deja;
  for (auto& v : vides) {
    detacher_marque(v.first, v.second);
    // Subtracting the start of the place table turns the pointer back into the internal number
    // that filtre expects.
    filtre(static_cast<int>(v.first - p_place->p_TableauPlaces), deja);
  }
}
