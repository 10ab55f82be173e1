// Changes to the coloured net store: names, domains, priorities, guards,
// valuations; deletion of arcs, transitions and places; pages; release.

#include <cstdlib>
#include <cstring>

#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_internal.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"

using namespace zir;

namespace zir {

// Edits and tears down the stored net. Deleting an arc, a transition or a place marks its slot
// with the number -4 and leaves the table's length alone, so internal indexes held elsewhere stay
// good. supprimer_arc_interne is the centre: it keeps a transition's arc list, dependency indexes
// and variable lists in step, and the deletion of places and transitions goes through it, as does
// a changed valuation, which removes the arc and builds it again. The page functions keep the
// transitions of a page in descending priority. LibererReseau deletes the objects first and then
// frees the shared tables.
void liberer_fonction(fonct_couleur* f) {
  if (f == nullptr) return;
  for (int i = 0; i < f->nb_f_elem; ++i) {
    f_elem& fe = f->p_f_elem[i];
    for (int g = 0; g < fe.nb_var; ++g) {
      descr_base* b = fe.p_descr_f_elem[g].p_descr_base;
      while (b != nullptr) {
        descr_base* s = b->suivant;
        std::free(b);
        b = s;
      }
    }
    std::free(fe.p_descr_f_elem);
  }
  std::free(f->p_f_elem);
  std::free(f);
}

// Does not unlink the record: the caller has to read suivant or mend the neighbours first. The
// group arrays that the tuple records point at belong to the arc's colour function and are left
// alone.
static void liberer_dep1(dependance_1* r) {
  dependance_0* z = r->p_dependance_0;
  while (z != nullptr) {
    dependance_0* s = z->suivant;
    std::free(z);
    z = s;
  }
  std::free(r);
}

void liberer_dependances(dependances* d) {
  if (d == nullptr) return;
  for (int i = 0; i < d->nb_var; ++i) {
    dependance_1* r = d->p_dependance_2[i].p_dependance_1;
    while (r != nullptr) {
      dependance_1* s = r->suivant;
      liberer_dep1(r);
      r = s;
    }
  }
  std::free(d->p_dependance_2);
  std::free(d);
}

}  // namespace zir

// Removes the records of the arc at position pos from a dependency index;
// answers the variables that no arc uses any more (they left the index).
static std::vector<int> retirer_dependances(dependances* d, int pos) {
  std::vector<int> partis;
  for (int i = 0; i < d->nb_var;) {
    dependance_2& e = d->p_dependance_2[i];
    for (dependance_1* r = e.p_dependance_1; r != nullptr; r = r->suivant) {
      if (r->nro_arc != pos) continue;
      if (r->avant != nullptr) r->avant->suivant = r->suivant;
      else e.p_dependance_1 = r->suivant;
      if (r->suivant != nullptr) r->suivant->avant = r->avant;
      liberer_dep1(r);
      --e.occur_dep2;
      // A variable has at most one record per arc, so the search can end here. It must, because r
      // has just been freed and the loop step would read it.
      break;
    }
    if (e.p_dependance_1 == nullptr) {
      partis.push_back(e.nro_var);
      // Closing the gap puts the next variable at i, which is why i is not advanced afterwards.
      // From here on e names that next entry, so the number was saved before.
      for (int j = i; j + 1 < d->nb_var; ++j) d->p_dependance_2[j] = d->p_dependance_2[j + 1];
      --d->nb_var;
      continue;
    }
    ++i;
  }
  return partis;
}

static void retirer_var(var_trans& v, int var) {
  for (int i = 0; i < v.nb_var; ++i) {
    if (v.p_ref_var[i].nro_var != var) continue;
    for (int j = i; j + 1 < v.nb_var; ++j) v.p_ref_var[j] = v.p_ref_var[j + 1];
    --v.nb_var;
    if (v.nb_var == 0) {
      std::free(v.p_ref_var);
      v.p_ref_var = nullptr;
    }
    return;
  }
}

static bool contient_var(const var_trans& v, int var) {
  for (int i = 0; i < v.nb_var; ++i)
    if (v.p_ref_var[i].nro_var == var) return true;
  return false;
}

// A variable bound by an input arc must not count as output-only too, since position_var_trans
// numbers the two lists as one sequence.
void arranger_var_trans(descr_trans* tr) {
  instanciations& in = tr->gestion_tir.instanciations;
  for (int i = 0; i < in.var_trans_entree.nb_var; ++i)
    retirer_var(in.var_trans_sauf_entree, in.var_trans_entree.p_ref_var[i].nro_var);
}

namespace zir {

// An index out of range or a slot marked -4 is ignored, so a second call does nothing. The arc's
// position k in its transition's list is found first, because the dependency indexes name arcs by
// it: k for an input arc, -(k+1) for an output arc. Those keys are renumbered to match the list
// without this arc.
void supprimer_arc_interne(int ia) {
  descr_arc* a = arc_interne(ia);
  if (a == nullptr || a->nro_parvis == -4) return;
  descr_trans* tr = trans(a->nro_trans);
  instanciations& in = tr->gestion_tir.instanciations;
  arcs_trans& liste = a->sortie ? tr->arcs_sortie : tr->arcs_entree;
  int k = 0;
  while (k < liste.nb_arcs && liste.p_nro_arc[k] != ia) ++k;
  if (a->sortie) {
    dependances* d = tr->gestion_tir.p_dependances_sortie;
    // With outputs keyed -1, -2, -3, deleting the second (k = 1) drops the records of -2, and the
    // loop below turns -3 into -2. A variable that leaves the output index leaves the output-only
    // list with it.
    for (int v : retirer_dependances(d, -(k + 1))) retirer_var(in.var_trans_sauf_entree, v);
    for (int i = 0; i < d->nb_var; ++i)
      for (dependance_1* r = d->p_dependance_2[i].p_dependance_1; r != nullptr; r = r->suivant)
        if (r->nro_arc < -(k + 1)) ++r->nro_arc;
  } else {
    dependances* d = tr->gestion_tir.p_dependances_entree;
    for (int v : retirer_dependances(d, k)) retirer_var(in.var_trans_entree, v);
    for (int i = 0; i < d->nb_var; ++i)
      for (dependance_1* r = d->p_dependance_2[i].p_dependance_1; r != nullptr; r = r->suivant)
        if (r->nro_arc > k) --r->nro_arc;
    // Variables now found on output arcs only become output-only ones.
    dependances* ds = tr->gestion_tir.p_dependances_sortie;
    // A variable used on the deleted input and on an output may have lost its input binding. So
    // the variables of the output index are all put in the output-only list, and
    // arranger_var_trans takes out those still bound by another input arc.
    for (int i = 0; i < ds->nb_var; ++i) {
      int v = ds->p_dependance_2[i].nro_var;
      if (!contient_var(in.var_trans_sauf_entree, v)) grow(in.var_trans_sauf_entree.p_ref_var, in.var_trans_sauf_entree.nb_var)->nro_var = v;
    }
    arranger_var_trans(tr);
  }
  retirer_int(liste.p_nro_arc, liste.nb_arcs, k);
  if (!a->sortie) {
    remettre_transition(tr);
    liberer_partitions(tr);
  }
  liberer_fonction(a->p_f_couleur);
  a->p_f_couleur = nullptr;
  a->nro_parvis = -4;
  a->nro_trans = 111111;
  a->nro_place = 111111;
}

}  // namespace zir

t_CodeErreur SupprimerArc(t_NumObjet n) {
  int a = assigner_refer_arc_parvis(n);
  if (a < 0) return 1;
  supprimer_arc_interne(a);
  return 0;
}

t_CodeErreur SupprimerTransition(t_NumObjet n) {
  int t = chercher_nro_trans_parvis(n);
  if (t < 0) return 1;
  // Deleting an arc does not change nb_arcs_reseau, so the scan can go on over the same table.
  for (int a = 0; p_tab_arcs != nullptr && a < p_tab_arcs->nb_arcs_reseau; ++a)
    if (p_tab_arcs->p_descr_arc[a].nro_parvis != -4 && p_tab_arcs->p_descr_arc[a].nro_trans == t)
      supprimer_arc_interne(a);
  descr_trans* tr = trans(t);
  instanciations& in = tr->gestion_tir.instanciations;
  std::free(in.var_trans_entree.p_ref_var);
  std::free(in.var_trans_sauf_entree.p_ref_var);
  in.var_trans_entree = {0, nullptr};
  in.var_trans_sauf_entree = {0, nullptr};
  std::free(tr->nom_trans);
  tr->nom_trans = nullptr;
  remettre_transition(tr);
  liberer_partitions(tr);
  liberer_dependances(tr->gestion_tir.p_dependances_entree);
  liberer_dependances(tr->gestion_tir.p_dependances_sortie);
  // The dead slot gets empty indexes, not null ones; LibererReseau frees them with the table.
  tr->gestion_tir.p_dependances_entree = nouveau<dependances>();
  tr->gestion_tir.p_dependances_sortie = nouveau<dependances>();
  liberer_predicat(tr->p_predicat);
  tr->p_predicat = nullptr;
  std::free(tr->arcs_entree.p_nro_arc);
  std::free(tr->arcs_sortie.p_nro_arc);
  tr->arcs_entree = {0, nullptr};
  tr->arcs_sortie = {0, nullptr};
  SupprimerTransitionDansPage(t, tr->page);
  tr->nro_parvis = -4;
  return 0;
}

t_CodeErreur SupprimerPlace(t_NumObjet n) {
  int p = chercher_nro_place_parvis(n);
  if (p < 0) return 1;
  for (int a = 0; p_tab_arcs != nullptr && a < p_tab_arcs->nb_arcs_reseau; ++a)
    if (p_tab_arcs->p_descr_arc[a].nro_parvis != -4 && p_tab_arcs->p_descr_arc[a].nro_place == p)
      supprimer_arc_interne(a);
  Eliminer_Marquage(p);
  place_struct* pl = place(p);
  std::free(pl->nom_place);
  pl->nom_place = nullptr;
  // p_tab_ref_clas is not freed with these lists, because that array belongs to the domain table.
  std::free(pl->trans_sortie.p_ref_trans);
  std::free(pl->trans_entree.p_ref_trans);
  pl->trans_sortie = {0, nullptr};
  pl->trans_entree = {0, nullptr};
  pl->nro_parvis = -4;
  return 0;
}

// The order matters. The first two loops delete by object number, which needs the tables in place,
// and take the arcs with their colour functions along. Places borrow class arrays from the
// domains, so the domains go later. The globals are set back to empty, so a second call finds
// nothing to do.
void LibererReseau() {
  for (int p = 0; p_place != nullptr && p < p_place->nb_places; ++p)
    if (p_place->p_TableauPlaces[p].nro_parvis != -4)
      SupprimerPlace(p_place->p_TableauPlaces[p].nro_parvis);
  for (int t = 0; p_transition != nullptr && t < p_transition->nb_trans; ++t)
    if (p_transition->p_TableauTrans[t].nro_parvis != -4)
      SupprimerTransition(p_transition->p_TableauTrans[t].nro_parvis);
  if (p_place != nullptr) {
    std::free(p_place->p_TableauPlaces);
    std::free(p_place);
    p_place = nullptr;
  }
  if (p_transition != nullptr) {
    for (int t = 0; t < p_transition->nb_trans; ++t) {
      liberer_dependances(p_transition->p_TableauTrans[t].gestion_tir.p_dependances_entree);
      liberer_dependances(p_transition->p_TableauTrans[t].gestion_tir.p_dependances_sortie);
    }
    std::free(p_transition->p_TableauTrans);
    std::free(p_transition);
    p_transition = nullptr;
  }
  if (p_tab_var != nullptr) {
    for (int v = 0; v < p_tab_var->nb_var_reseau; ++v) std::free(p_tab_var->p_descr_var[v].nom_var);
    std::free(p_tab_var->p_descr_var);
    std::free(p_tab_var);
    p_tab_var = nullptr;
  }
  if (p_tab_dom != nullptr) {
    for (int d = 0; d < p_tab_dom->nb_domaines; ++d) {
      std::free(p_tab_dom->p_domaine[d].nom_domaine);
      std::free(p_tab_dom->p_domaine[d].p_tableau_ref_clas);
    }
    std::free(p_tab_dom->p_domaine);
    std::free(p_tab_dom);
    p_tab_dom = nullptr;
  }
  if (p_ens_classes != nullptr) {
    for (int c = 0; c < p_ens_classes->nb_classes; ++c) {
      descr_classe& cl = p_ens_classes->p_descr_classe[c];
      std::free(cl.nom_classe);
      if (cl.type == ENUMERESDD) {
        for (int i = 0; i < cl.dimen_classe.enumeration.cardinal; ++i)
          std::free(cl.dimen_classe.enumeration.p_classe[i].couleur);
        std::free(cl.dimen_classe.enumeration.p_classe);
      }
    }
    std::free(p_ens_classes->p_descr_classe);
    std::free(p_ens_classes);
    p_ens_classes = nullptr;
  }
  if (p_tab_arcs != nullptr) {
    std::free(p_tab_arcs->p_descr_arc);
    std::free(p_tab_arcs);
    p_tab_arcs = nullptr;
  }
  // The pages go with the net, so that a new net starts without them.
  for (int i = 0; i < p_page.nb_pages; ++i) std::free(p_page.p_TableauPages[i].p_tab_ref_trans);
  std::free(p_page.p_TableauPages);
  p_page = {0, nullptr};
}

// ---------------------------------------------------------------- changes

t_CodeErreur ModifierNomPlace(t_NumObjet n, const char* nom) {
  int p = chercher_nro_place_parvis(n);
  if (p < 0) return 1;
  if (nom == nullptr) return 2;
  place_struct* pl = place(p);
  std::free(pl->nom_place);
  pl->nom_place = copie(nom);
  return 0;
}

t_CodeErreur ModifierNomTransition(t_NumObjet n, const char* nom) {
  int t = chercher_nro_trans_parvis(n);
  if (t < 0) return 1;
  if (nom == nullptr) return 2;
  descr_trans* tr = trans(t);
  std::free(tr->nom_trans);
  tr->nom_trans = copie(nom);
  return 0;
}

// A null name makes the place uncoloured: size 1 and no class array. Otherwise the place shares
// the domain's array without copying it. An unknown place (1) or domain (2) changes nothing.
t_CodeErreur ModifierDomainePlace(t_NumObjet n, const char* nom_domaine) {
  int p = chercher_nro_place_parvis(n);
  if (p < 0) return 1;
  place_struct* pl = place(p);
  if (nom_domaine == nullptr) {
    pl->taille_dom = 1;
    pl->p_tab_ref_clas = nullptr;
    return 0;
  }
  int d = assigner_refer_domaine(nom_domaine);
  if (d < 0) return 2;
  pl->taille_dom = p_tab_dom->p_domaine[d].taille_dom;
  pl->p_tab_ref_clas = p_tab_dom->p_domaine[d].p_tableau_ref_clas;
  return 0;
}

t_CodeErreur ModifierDelaiTransition(t_NumObjet n, int delai) {
  int t = chercher_nro_trans_parvis(n);
  if (t < 0) return 1;
  trans(t)->delai = delai;
  return 0;
}

t_CodeErreur ModifierPrioriteTransition(t_NumObjet n, int priorite) {
  int t = chercher_nro_trans_parvis(n);
  if (t < 0) return 1;
  descr_trans* tr = trans(t);
  tr->priorite = priorite;
  // The page list is sorted by priority, so the transition is taken out and entered again at its
  // new rank.
  tr->page = ModifierTransitionDansPage(t, nro_page_parvis_transition(t), priorite);
  tr->gestion_tir.modifiee = 1;
  return 0;
}

t_CodeErreur ModifierPredicatTransition(t_NumObjet n, t_ArbrePred predicat) {
  int t = chercher_nro_trans_parvis(n);
  if (t < 0) return 1;
  noeud_arbre_pred* g = nullptr;
  t_CodeErreur r = construir_predicat(predicat, t, &g);
  if (r != 0) return r;
  descr_trans* tr = trans(t);
  // The old guard is given up only once the new one has been built; after an error it stays in
  // force.
  liberer_predicat(tr->p_predicat);
  tr->p_predicat = g;
  // The old guard may have refused every binding: analyse afresh.
  remettre_transition(tr);
  return 0;
}

t_CodeErreur ModifierValuation(t_NumObjet n, CListe liste) {
  int ia = assigner_refer_arc_parvis(n);
  if (ia < 0) return 1;
  descr_arc* a = arc_interne(ia);
  // Copied before the deletion, which overwrites the slot. The rebuilt arc gets a new slot at the
  // end of the table, and growing the table may move it and leave a dangling.
  int t = a->nro_trans, p = a->nro_place, sortie = a->sortie, type = a->type;
  supprimer_arc_interne(ia);
  t_CodeErreur r = creer_arc_interne(n, t, p, sortie, liste, type);
  trans(t)->gestion_tir.modifiee = 1;
  if (r == 0) return 0;
  // The failed arc has already been undone, so its number is free again. The arc comes back
  // without valuation: weight 1 on an uncoloured place, no tuple on a coloured one. The former
  // valuation is not restored.
  creer_arc_interne(n, t, p, sortie, nullptr, type);
  // Here 1 already means an unknown arc, so the codes 4 to 7 move down by two: a wrong number of
  // components, 4 on creation, answers 2.
  switch (r) {
    case 4:
      return 2;
    case 5:
      return 3;
    case 6:
      return 4;
    case 7:
      return 5;
    default:
      return r;
  }
}

// ---------------------------------------------------------------- pages

int chercher_nro_page_parvis(t_NumObjet n) {
  for (int i = 0; i < p_page.nb_pages; ++i)
    if (p_page.p_TableauPages[i].nro_parvis == n) return i;
  return -2;
}

t_NumObjet nro_page_parvis_transition(int t) {
  descr_trans* tr = trans(t);
  if (tr == nullptr || tr->page < 0 || tr->page >= p_page.nb_pages) return -2;
  return p_page.p_TableauPages[tr->page].nro_parvis;
}

int AjouterTransitionDansPage(t_NumObjet n, int t, int priorite) {
  int ip = chercher_nro_page_parvis(n);
  if (ip < 0) {
    grow(p_page.p_TableauPages, p_page.nb_pages)->nro_parvis = n;
    ip = p_page.nb_pages - 1;
  }
  page_struct& pg = p_page.p_TableauPages[ip];
  int pos = 0;
  // The new entry goes behind the last one of equal or higher priority. Adding 3 to 5, 3, 3, 1
  // gives pos 3, just before the 1, so equal priorities keep their order of entry.
  for (int i = 0; i < pg.nb_trans; ++i)
    if (p_transition->p_TableauTrans[pg.p_tab_ref_trans[i].ref_trans].priorite >= priorite) pos = i + 1;
  grow(pg.p_tab_ref_trans, pg.nb_trans);
  for (int i = pg.nb_trans - 1; i > pos; --i) pg.p_tab_ref_trans[i] = pg.p_tab_ref_trans[i - 1];
  pg.p_tab_ref_trans[pos] = {t, 0};
  return ip;
}

// An emptied page stays in the table, because transitions hold page indexes that must not shift. A
// page index out of range is ignored.
void SupprimerTransitionDansPage(int t, int ip) {
  if (ip < 0 || ip >= p_page.nb_pages) return;
  page_struct& pg = p_page.p_TableauPages[ip];
  for (int i = 0; i < pg.nb_trans; ++i) {
    if (pg.p_tab_ref_trans[i].ref_trans != t) continue;
    for (int j = i; j + 1 < pg.nb_trans; ++j) pg.p_tab_ref_trans[j] = pg.p_tab_ref_trans[j + 1];
    --pg.nb_trans;
    if (pg.nb_trans == 0) {
      std::free(pg.p_tab_ref_trans);
      pg.p_tab_ref_trans = nullptr;
    }
    return;
  }
}

// n has to be the page that holds t now, as no other page is searched before t is entered again.
int ModifierTransitionDansPage(int t, t_NumObjet n, int priorite) {
  SupprimerTransitionDansPage(t, chercher_nro_page_parvis(n));
  return AjouterTransitionDansPage(n, t, priorite);
}
