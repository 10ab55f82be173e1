// Enabling analysis: the bindings of a transition's input variables that the
// current marking and the guard allow, computed partition by partition
// (groups of input arcs sharing variables) and combined by product.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_internal.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"

using namespace zir;

// ---------------------------------------------------------------- release

static void liberer_reservations(mar_f_coul* res, const places_parti& pp) {
  // A binding that has taken no mark yet, such as the starting one in analyser_partition, has a
  // null array. The loop bounds come from pp, so pp must still hold the sizes used when res was
  // allocated.
  if (res == nullptr) return;
  for (int a = 0; a < pp.nb_places; ++a) {
    if (res[a].p_marquage_f_el == nullptr) continue;
    for (int k = 0; k < pp.p_ref_place[a].nb_fel; ++k) {
      marque_f_el* r = res[a].p_marquage_f_el[k].p_marque_f_el;
      while (r != nullptr) {
        marque_f_el* s = r->suivant;
        // Only the record is freed; the mark that p_marque points to belongs to the place.
        std::free(r);
        r = s;
      }
    }
    std::free(res[a].p_marquage_f_el);
  }
  std::free(res);
}

// Frees one binding with its values and reservations. It does not unlink it, so a caller working
// on a live list must repair the neighbours first.
static void liberer_liaison(ref_inst* b, const places_parti& pp) {
  std::free(b->p_clas_inst);
  liberer_reservations(b->p_mar_f_coul, pp);
  std::free(b);
}

static void liberer_liaisons(ref_inst* b, const places_parti& pp) {
  while (b != nullptr) {
    ref_inst* s = b->suivant;
    liberer_liaison(b, pp);
    b = s;
  }
}

namespace zir {

// Frees the lines, their partition entries and p_ensemble_max. The p_mar_f_coul held by an entry
// is left alone: it is borrowed from a partition's binding, which liberer_liaison frees.
void liberer_table(t_Instances* table) {
  if (table == nullptr) return;
  for (int l = 0; l < table->nb_lignes; ++l) {
    inst_partition* ip = table->p_inst_ligne[l].p_inst_partition;
    while (ip != nullptr) {
      inst_partition* s = ip->suivant;
      std::free(ip);
      ip = s;
    }
    std::free(table->p_inst_ligne[l].p_clas_inst);
  }
  std::free(table->p_inst_ligne);
  if (table->p_ensemble_max != nullptr) {
    std::free(table->p_ensemble_max->instances);
    std::free(table->p_ensemble_max);
  }
  std::free(table);
}

// Drops the bindings but keeps the partitions, their arcs and their variables. Any table built
// from these bindings holds dangling reservation pointers afterwards, so it must not be read
// again.
void liberer_liaisons_partitions(descr_trans* tr) {
  for (partition* pa = tr->gestion_tir.instanciations.p_partition; pa != nullptr; pa = pa->suivant) {
    liberer_liaisons(pa->gestion_clas_inst.instances_parti.p_ref_inst, pa->places_parti);
    pa->gestion_clas_inst.instances_parti = {0, nullptr};
  }
}

void liberer_partitions(descr_trans* tr) {
  // The bindings go first because freeing their reservations reads p_ref_place, which the loop
  // below releases.
  liberer_liaisons_partitions(tr);
  partition* pa = tr->gestion_tir.instanciations.p_partition;
  while (pa != nullptr) {
    partition* s = pa->suivant;
    std::free(pa->places_parti.p_ref_place);
    std::free(pa->gestion_clas_inst.var_parti.p_ref_var);
    arc* a = pa->p_arc;
    while (a != nullptr) {
      arc* as = a->suivant;
      std::free(a);
      a = as;
    }
    std::free(pa);
    pa = s;
  }
  tr->gestion_tir.instanciations.p_partition = nullptr;
}

// Makes the transition ready for a new analysis. Setting franchissable to 1 is what lets
// analyser_trans get past its early return; the partitions are kept, since they depend on the arcs
// and not on the marking.
void remettre_transition(descr_trans* tr) {
  tr->gestion_tir.modifiee = 1;
  tr->gestion_tir.franchissable = 1;
  liberer_table(tr->gestion_tir.instanciations.p_instances);
  tr->gestion_tir.instanciations.p_instances = nullptr;
  liberer_liaisons_partitions(tr);
}

}  // namespace zir

// ---------------------------------------------------------------- partitions

static fonct_couleur* fonction_entree(descr_trans* tr, int k) {
  // Here k is a position among the transition's input arcs, not an arc number; p_nro_arc
  // translates it.
  return arc_interne(tr->arcs_entree.p_nro_arc[k])->p_f_couleur;
}

static place_struct* place_entree(descr_trans* tr, int k) {
  return place(arc_interne(tr->arcs_entree.p_nro_arc[k])->nro_place);
}

// A negative ref_var denotes something other than a variable: analyser_partition handles -3 as
// constants and -6 as a diffusion over classes. A null function has no variables.
static bool a_variables(const fonct_couleur* f) {
  for (int i = 0; f != nullptr && i < f->nb_f_elem; ++i)
    for (int g = 0; g < f->p_f_elem[i].nb_var; ++g)
      if (f->p_f_elem[i].p_descr_f_elem[g].ref_var >= 0) return true;
  return false;
}

// Adds the one-way link a to b and records var on it once. The caller adds the opposite link
// itself.
static void lier(graphe_ligne* graphe, int a, int b, int var) {
  graphe_colonne& c = graphe[a].p_graphe_col[b];
  c.connecte = 1;
  for (chain_var* v = c.p_chain_var; v != nullptr; v = v->suivant)
    if (v->nro_var == var) return;
  chain_var* v = nouveau<chain_var>();
  v->nro_var = var;
  if (c.p_chain_var == nullptr) {
    c.p_chain_var = v;
  } else {
    chain_var* fin = c.p_chain_var;
    while (fin->suivant != nullptr) fin = fin->suivant;
    fin->suivant = v;
  }
}

static partition* nouvelle_partition(descr_trans* tr) {
  partition* pa = nouveau<partition>();
  // Inserting at the head makes the final list the reverse of creation order: uncoloured partition
  // first, then the constant one, then the variable ones from last to first. Column order in the
  // table follows from this.
  pa->suivant = tr->gestion_tir.instanciations.p_partition;
  tr->gestion_tir.instanciations.p_partition = pa;
  return pa;
}

static void arc_en_tete(partition* pa, int k) {
  arc* a = nouveau<arc>();
  a->nro_arc = k;
  a->suivant = pa->p_arc;
  pa->p_arc = a;
  ++pa->places_parti.nb_places;
}

// Builds a graph whose nodes are the input arcs and whose links are shared variables, then turns
// each connected group into a partition. Bindings of different partitions share no variable, which
// is what allows them to be combined by a plain product.
void construir_partitions(descr_trans* tr) {
  int n = tr->arcs_entree.nb_arcs;
  if (n == 0) return;
  std::vector<graphe_ligne> graphe(static_cast<std::size_t>(n));
  for (graphe_ligne& l : graphe) l.p_graphe_col = tableau<graphe_colonne>(n);
  const var_trans& ve = tr->gestion_tir.instanciations.var_trans_entree;
  dependances* dep = tr->gestion_tir.p_dependances_entree;
  for (int i = 0; i < ve.nb_var; ++i) {
    int v = ve.p_ref_var[i].nro_var;
    int d = -1;
    for (int j = 0; j < dep->nb_var; ++j)
      if (dep->p_dependance_2[j].nro_var == v) d = j;
    if (d < 0) continue;
    std::vector<int> arcs;
    for (dependance_1* r = dep->p_dependance_2[d].p_dependance_1; r != nullptr; r = r->suivant)
      if (r->nro_arc >= 0 && r->nro_arc < n) arcs.push_back(r->nro_arc);
    // A variable used by a single arc gets a link from that arc to itself. Without it the walk
    // below, which collects variables from links, would miss the variable.
    if (arcs.size() == 1) lier(graphe.data(), arcs[0], arcs[0], v);
    // Linking neighbours in the list is enough for connectivity: arcs 0, 2 and 5 give the links
    // 0-2 and 2-5, and the walk still reaches all three from any of them.
    for (std::size_t j = 0; j + 1 < arcs.size(); ++j) {
      lier(graphe.data(), arcs[j], arcs[j + 1], v);
      lier(graphe.data(), arcs[j + 1], arcs[j], v);
    }
  }
  // Variable partitions: the connected groups of arcs.
  for (int k = 0; k < n; ++k) {
    if (graphe[static_cast<std::size_t>(k)].utilise) continue;
    if (place_entree(tr, k)->p_tab_ref_clas == nullptr || !a_variables(fonction_entree(tr, k))) continue;
    partition* pa = nouvelle_partition(tr);
    std::vector<int> liste{k};
    // The list grows while it is being read, which gives a breadth-first walk. It is indexed
    // because push_back may move the elements and invalidate an iterator.
    for (std::size_t i = 0; i < liste.size(); ++i) {
      int x = liste[i];
      graphe[static_cast<std::size_t>(x)].utilise = 1;
      for (int y = 0; y < n; ++y) {
        const graphe_colonne& c = graphe[static_cast<std::size_t>(x)].p_graphe_col[y];
        if (!c.connecte) continue;
        if (std::find(liste.begin(), liste.end(), y) == liste.end()) liste.push_back(y);
        // The order in which variables are first met fixes their position in var_parti, and so
        // their index in p_clas_inst of each binding.
        for (chain_var* v = c.p_chain_var; v != nullptr; v = v->suivant)
          if (chercher_pos_var_parti(pa, v->nro_var) < 0)
            grow(pa->gestion_clas_inst.var_parti.p_ref_var, pa->gestion_clas_inst.var_parti.nb_var)->nro_var = v->nro_var;
      }
    }
    // Arcs are appended here so that the partition keeps the order of the walk, whereas
    // arc_en_tete reverses it.
    arc** fin = &pa->p_arc;
    for (int x : liste) {
      arc* a = nouveau<arc>();
      a->nro_arc = x;
      *fin = a;
      fin = &a->suivant;
      ++pa->places_parti.nb_places;
    }
  }
  // The constant partition, then the uncoloured one. An arc of a coloured
  // place without any tuple asks for nothing and joins no partition.
  partition* constantes = nullptr;
  // These arcs bind nothing, but their marks must still be present, so they form one partition
  // with an empty variable list.
  for (int k = 0; k < n; ++k) {
    fonct_couleur* f = fonction_entree(tr, k);
    if (place_entree(tr, k)->p_tab_ref_clas == nullptr || f == nullptr || f->nb_f_elem == 0 || a_variables(f)) continue;
    if (constantes == nullptr) constantes = nouvelle_partition(tr);
    arc_en_tete(constantes, k);
  }
  partition* non_colores = nullptr;
  for (int k = 0; k < n; ++k) {
    if (place_entree(tr, k)->p_tab_ref_clas != nullptr) continue;
    if (non_colores == nullptr) non_colores = nouvelle_partition(tr);
    arc_en_tete(non_colores, k);
  }
  // The graph was only needed for grouping; the partitions hold their own copies of the arc and
  // variable numbers.
  for (graphe_ligne& l : graphe) {
    for (int y = 0; y < n; ++y) {
      chain_var* v = l.p_graphe_col[y].p_chain_var;
      while (v != nullptr) {
        chain_var* s = v->suivant;
        std::free(v);
        v = s;
      }
    }
    std::free(l.p_graphe_col);
  }
}

// Rewrites the input variables in partition order.
static void ordonner_variables(descr_trans* tr) {
  // produit_cartesien lays out columns partition by partition, so after this step entry i of the
  // input variables names column i of the table. With partitions holding {7} and {3, 5}, the list
  // 3, 5, 7 becomes 7, 3, 5.
  var_trans& ve = tr->gestion_tir.instanciations.var_trans_entree;
  std::vector<int> ordre;
  for (partition* pa = tr->gestion_tir.instanciations.p_partition; pa != nullptr; pa = pa->suivant)
    for (int i = 0; i < pa->gestion_clas_inst.var_parti.nb_var; ++i) {
      int v = pa->gestion_clas_inst.var_parti.p_ref_var[i].nro_var;
      if (std::find(ordre.begin(), ordre.end(), v) == ordre.end()) ordre.push_back(v);
    }
  // Variables found in no partition go to the end, after the columns the product fills, so that
  // none is lost from the list.
  for (int i = 0; i < ve.nb_var; ++i)
    if (std::find(ordre.begin(), ordre.end(), ve.p_ref_var[i].nro_var) == ordre.end())
      ordre.push_back(ve.p_ref_var[i].nro_var);
  for (std::size_t i = 0; i < ordre.size() && static_cast<int>(i) < ve.nb_var; ++i)
    ve.p_ref_var[i].nro_var = ordre[i];
}

static void preparer(descr_trans* tr) {
  // The order matters: ordonner_variables reads the partitions, and arranger_var_trans must see
  // the variables in their final order.
  construir_partitions(tr);
  ordonner_variables(tr);
  arranger_var_trans(tr);
}

void InitialiserReseau() {
  for (int t = 0; p_transition != nullptr && t < p_transition->nb_trans; ++t) {
    descr_trans* tr = &p_transition->p_TableauTrans[t];
    if (tr->nro_parvis == -4 || tr->arcs_entree.nb_arcs == 0) continue;
    // Partitions that already exist are kept. analyser_trans makes the same test, so a transition
    // not prepared here is prepared at its first analysis.
    if (tr->gestion_tir.instanciations.p_partition == nullptr) preparer(tr);
  }
}

// ---------------------------------------------------------------- bindings of a partition

static mar_f_coul* nouvelles_reservations(const places_parti& pp) {
  // Allocates one slot per arc and per tuple of that arc. pp must already describe the current
  // processing order, because copying and freeing use the same two sizes.
  mar_f_coul* res = tableau<mar_f_coul>(pp.nb_places);
  for (int a = 0; a < pp.nb_places; ++a) res[a].p_marquage_f_el = tableau<marquage_f_el>(pp.p_ref_place[a].nb_fel);
  return res;
}

static mar_f_coul* copier_reservations(const mar_f_coul* src, const places_parti& pp) {
  mar_f_coul* res = nouvelles_reservations(pp);
  // The starting binding has no reservations, so its successors begin with empty slots.
  if (src == nullptr) return res;
  for (int a = 0; a < pp.nb_places; ++a)
    for (int k = 0; k < pp.p_ref_place[a].nb_fel; ++k) {
      marque_f_el** fin = &res[a].p_marquage_f_el[k].p_marque_f_el;
      for (const marque_f_el* r = src[a].p_marquage_f_el[k].p_marque_f_el; r != nullptr; r = r->suivant) {
        // The records are duplicated because several new bindings may descend from the same old
        // one and each frees its own. The marks themselves stay shared.
        marque_f_el* c = nouveau<marque_f_el>();
        c->coeff = r->coeff;
        c->p_marque = r->p_marque;
        *fin = c;
        fin = &c->suivant;
      }
      res[a].p_marquage_f_el[k].nb_marques = src[a].p_marquage_f_el[k].nb_marques;
    }
  return res;
}

static void reserver(mar_f_coul* res, int a, int k, marque* m, int coeff) {
  empiler_marque_f_el(res[a].p_marquage_f_el[k], m, coeff);
}

static void inserer_en_tete(instances_parti& ip, ref_inst* b) {
  b->avant = nullptr;
  b->suivant = ip.p_ref_inst;
  if (ip.p_ref_inst != nullptr) ip.p_ref_inst->avant = b;
  ip.p_ref_inst = b;
  ++ip.nb_inst;
}

// Bindings of one partition; answers false when none is left.
static bool analyser_partition(descr_trans* tr, partition* pa) {
  // Starts from one binding with no variable set. For each tuple of each arc, the list is replaced
  // by the pairs (binding, mark) that agree, so it always holds the partial bindings compatible
  // with the tuples handled so far.
  places_parti& pp = pa->places_parti;
  instances_parti& ip = pa->gestion_clas_inst.instances_parti;
  const var_parti& vp = pa->gestion_clas_inst.var_parti;
  // This must come before p_ref_place is replaced: the old reservations were sized by the old
  // array, whose order and tuple counts may differ.
  liberer_liaisons(ip.p_ref_inst, pp);
  ip = {0, nullptr};
  // Processing order: by decreasing number of marks, stable.
  std::vector<int> arcs;
  for (arc* a = pa->p_arc; a != nullptr; a = a->suivant) arcs.push_back(a->nro_arc);
  std::stable_sort(arcs.begin(), arcs.end(), [&](int x, int y) {
    return place_entree(tr, x)->nb_marques > place_entree(tr, y)->nb_marques;
  });
  std::free(pp.p_ref_place);
  pp.nb_places = static_cast<int>(arcs.size());
  pp.p_ref_place = tableau<ref_place>(pp.nb_places);
  for (int a = 0; a < pp.nb_places; ++a) {
    pp.p_ref_place[a].nro_place = arc_interne(tr->arcs_entree.p_nro_arc[arcs[static_cast<std::size_t>(a)]])->nro_place;
    fonct_couleur* f = fonction_entree(tr, arcs[static_cast<std::size_t>(a)]);
    // An arc without a function counts zero tuples, and the main loop then leaves the bindings
    // unchanged for it.
    pp.p_ref_place[a].nb_fel = f == nullptr ? 0 : f->nb_f_elem;
  }
  ref_inst* initiale = nouveau<ref_inst>();
  // This is the starting upper bound; each accepted mark can only lower it through the minimum
  // taken below.
  initiale->occur = 111111;
  initiale->nb_valeurs = vp.nb_var;
  if (vp.nb_var > 0) {
    initiale->p_clas_inst = tableau<clas_inst>(vp.nb_var);
    for (int i = 0; i < vp.nb_var; ++i) initiale->p_clas_inst[i].nro_couleur = -5;
  }
  inserer_en_tete(ip, initiale);
  // One flag per variable serves the whole list, since all bindings in it have passed the same
  // tuples and so have the same variables set. The flag, not the -5 placeholder, tells whether a
  // value is usable.
  std::vector<bool> liee(static_cast<std::size_t>(vp.nb_var), false);
  for (int a = 0; a < pp.nb_places; ++a) {
    place_struct* pl = place(pp.p_ref_place[a].nro_place);
    fonct_couleur* f = fonction_entree(tr, arcs[static_cast<std::size_t>(a)]);
    for (int k = 0; k < pp.p_ref_place[a].nb_fel; ++k) {
      const f_elem& fe = f->p_f_elem[k];
      int nb_diffusions = 0;
      // Counts the marks a diffusion asks for, as the product of the class sizes: classes of 3 and
      // 4 colours need 12. Capping at each step also keeps the next product of two int-sized
      // factors within 64 bits.
      long long besoin = 1;
      for (int g = 0; g < fe.nb_var; ++g)
        if (fe.p_descr_f_elem[g].ref_var == -6)
          for (descr_base* b = fe.p_descr_f_elem[g].p_descr_base; b != nullptr; b = b->suivant) {
            ++nb_diffusions;
            // past an int no place holds that many marks: the count stops there
            besoin = std::min<long long>(besoin * cardinal_classe(pl->p_tab_ref_clas[b->lieu]),
                                         static_cast<long long>(INT_MAX) + 1);
          }
      // The old list is detached and read while the new one is filled from empty.
      ref_inst* anciennes = ip.p_ref_inst;
      ip = {0, nullptr};
      std::vector<int> valeurs(static_cast<std::size_t>(vp.nb_var));
      for (ref_inst* b = anciennes; b != nullptr; b = b->suivant) {
        for (marque* m = pl->p_marque; m != nullptr; m = m->suivant) {
          for (int i = 0; i < vp.nb_var; ++i) valeurs[static_cast<std::size_t>(i)] = b->p_clas_inst[i].nro_couleur;
          int occur = b->occur;
          bool accord = true;
          // Diffusion groups match neither branch below and so accept any colour; the number of
          // marks they need is checked once all pairs have been tried.
          for (int g = 0; g < fe.nb_var && accord; ++g) {
            const descr_f_elem& grp = fe.p_descr_f_elem[g];
            if (grp.ref_var == -3) {
              for (descr_base* c = grp.p_descr_base; c != nullptr && accord; c = c->suivant)
                accord = m->p_t_couleur != nullptr && c->ref_constante == m->p_t_couleur[c->lieu].ref_couleur;
            } else if (grp.ref_var >= 0) {
              int pv = chercher_pos_var_parti(pa, grp.ref_var);
              if (pv < 0 || m->p_t_couleur == nullptr) {
                accord = false;
                break;
              }
              int cl = p_tab_var->p_descr_var[grp.ref_var].nro_classe;
              // A variable set by an earlier tuple is only checked: its image must equal the
              // colour of the mark at each place of the group.
              if (liee[static_cast<std::size_t>(pv)]) {
                for (descr_base* c = grp.p_descr_base; c != nullptr && accord; c = c->suivant)
                  accord = image(c->f_base, c->ref_constante, valeurs[static_cast<std::size_t>(pv)], cl) ==
                           m->p_t_couleur[c->lieu].ref_couleur;
              } else {
                // A variable not yet set is deduced from the mark. Each component gives a value by
                // inverse, and all must agree: results 2 and 2 bind it to 2, while 2 and 3 reject
                // the mark.
                int v = 0;
                bool premier = true;
                for (descr_base* c = grp.p_descr_base; c != nullptr && accord; c = c->suivant) {
                  int w = inverse(c->f_base, c->ref_constante, m->p_t_couleur[c->lieu].ref_couleur, cl);
                  if (premier) v = w;
                  else accord = v == w;
                  premier = false;
                }
                valeurs[static_cast<std::size_t>(pv)] = v;
              }
            }
          }
          if (!accord) continue;
          // Token test against what b already takes from m through this arc.
          // The coefficients add up in 64 bits: past an int no mark holds them.
          long long r = 0;
          // Several tuples of one arc may draw on the same mark, so what the earlier ones took is
          // added to the demand of this one.
          if (b->p_mar_f_coul != nullptr)
            for (int kk = 0; kk < pp.p_ref_place[a].nb_fel; ++kk)
              for (marque_f_el* x = b->p_mar_f_coul[a].p_marquage_f_el[kk].p_marque_f_el; x != nullptr; x = x->suivant)
                if (x->p_marque == m) r += x->coeff;
          const long long diviseur = r + fe.coeff_f_elem;
          // Rejects a zero or negative demand, which also protects the division below.
          if (diviseur <= 0) continue;
          // With 7 tokens in the mark, 2 already taken and a coefficient of 1, the divisor is 3
          // and the binding can occur 2 times. A quotient of 0 means too few tokens.
          const long long q = m->occur / diviseur;
          if (q < 1) continue;
          occur = static_cast<int>(std::min<long long>(occur, q));
          // Bindings are kept unique by their values. In a partition without variables any two
          // compare equal, so its list never exceeds one binding and does not multiply the lines
          // of the product.
          ref_inst* trouvee = nullptr;
          for (ref_inst* x = ip.p_ref_inst; x != nullptr && trouvee == nullptr; x = x->suivant) {
            bool egal = true;
            for (int i = 0; i < vp.nb_var && egal; ++i)
              egal = x->p_clas_inst[i].nro_couleur == valeurs[static_cast<std::size_t>(i)];
            if (egal) trouvee = x;
          }
          if (trouvee != nullptr) {
            // With a diffusion, further marks giving the same values are added to the existing
            // binding so that they can be counted against besoin. Without one, the first mark
            // found is enough and the others are ignored.
            if (nb_diffusions > 0) reserver(trouvee->p_mar_f_coul, a, k, m, fe.coeff_f_elem);
            continue;
          }
          ref_inst* nb = nouveau<ref_inst>();
          nb->occur = occur;
          nb->nb_valeurs = vp.nb_var;
          if (vp.nb_var > 0) {
            nb->p_clas_inst = tableau<clas_inst>(vp.nb_var);
            for (int i = 0; i < vp.nb_var; ++i) nb->p_clas_inst[i].nro_couleur = valeurs[static_cast<std::size_t>(i)];
          }
          nb->p_mar_f_coul = copier_reservations(b->p_mar_f_coul, pp);
          reserver(nb->p_mar_f_coul, a, k, m, fe.coeff_f_elem);
          inserer_en_tete(ip, nb);
        }
      }
      // The new bindings have their own copies of values and reservations, so the old list can go
      // entirely.
      liberer_liaisons(anciennes, pp);
      if (nb_diffusions > 0) {
        for (ref_inst* x = ip.p_ref_inst; x != nullptr;) {
          ref_inst* s = x->suivant;
          // A tuple mixing diffusion with other groups needs enough marks reserved by this very
          // binding: for a class of 3 colours, 3 marks agreeing with its values. When the group
          // count equals the diffusion count, the total of the place is compared instead.
          bool garde = fe.nb_var != nb_diffusions
                           ? x->p_mar_f_coul[a].p_marquage_f_el[k].nb_marques >= besoin
                           : pl->nb_marques >= besoin;
          if (!garde) {
            // The successor was saved above because x is freed; both neighbours and nb_inst must
            // be updated first.
            if (x->avant != nullptr) x->avant->suivant = x->suivant;
            else ip.p_ref_inst = x->suivant;
            if (x->suivant != nullptr) x->suivant->avant = x->avant;
            --ip.nb_inst;
            liberer_liaison(x, pp);
          }
          x = s;
        }
      }
      // The flags are raised only after the tuple has been tried on all pairs. Raised earlier,
      // they would make the next pair check against a placeholder instead of deducing the value.
      for (int g = 0; g < fe.nb_var; ++g) {
        int pv = chercher_pos_var_parti(pa, fe.p_descr_f_elem[g].ref_var);
        if (fe.p_descr_f_elem[g].ref_var >= 0 && pv >= 0) liee[static_cast<std::size_t>(pv)] = true;
      }
      if (ip.p_ref_inst == nullptr) {
        // One partition without a binding is enough to block the transition. The flag stays 0, so
        // later calls of analyser_trans return at once until remettre_transition sets it again.
        tr->gestion_tir.franchissable = 0;
        return false;
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------- combination

static inst_partition* entree_partition(mar_f_coul* res, partition* pa, inst_partition* suivant) {
  inst_partition* e = nouveau<inst_partition>();
  // The reservations are borrowed from the binding, so an entry is valid only as long as the
  // partition keeps that binding.
  e->p_mar_f_coul = res;
  e->p_partition = pa;
  e->suivant = suivant;
  return e;
}

// Fills an empty table with all combinations of the partitions' bindings, one per line. Each
// partition must have at least one binding, since a zero count would make the whole product zero.
void produit_cartesien(partition* partitions, t_Instances* table) {
  long long lignes = 1;
  for (partition* pa = partitions; pa != nullptr; pa = pa->suivant) lignes *= pa->gestion_clas_inst.instances_parti.nb_inst;
  int nb_vars = 0;
  for (partition* pa = partitions; pa != nullptr; pa = pa->suivant) nb_vars += pa->gestion_clas_inst.var_parti.nb_var;
  table->nb_lignes = static_cast<int>(lignes);
  table->nb_col = 0;
  table->p_inst_ligne = tableau<inst_ligne>(table->nb_lignes);
  for (int l = 0; l < table->nb_lignes; ++l) {
    table->p_inst_ligne[l].occur = 111111;
    table->p_inst_ligne[l].p_clas_inst = tableau<clas_inst>(nb_vars);
  }
  // Counts the lines already filled; zero means that no partition with variables has been placed
  // yet.
  int remplies = 0;
  for (partition* pa = partitions; pa != nullptr; pa = pa->suivant) {
    int nv = pa->gestion_clas_inst.var_parti.nb_var;
    int m = pa->gestion_clas_inst.instances_parti.nb_inst;
    // A partition without variables adds no column and no entry, and leaves occur unchanged.
    if (nv == 0 || m == 0) continue;
    int col = table->nb_col;
    if (remplies == 0) {
      int l = 0;
      for (ref_inst* b = pa->gestion_clas_inst.instances_parti.p_ref_inst; b != nullptr; b = b->suivant, ++l) {
        inst_ligne& li = table->p_inst_ligne[l];
        for (int i = 0; i < nv; ++i) li.p_clas_inst[col + i].nro_couleur = b->p_clas_inst[i].nro_couleur;
        li.occur = b->occur;
        li.p_inst_partition = entree_partition(b->p_mar_f_coul, pa, li.p_inst_partition);
      }
      remplies = m;
    } else {
      int L = remplies;
      for (int j = 1; j < m; ++j)
        for (int l = 0; l < L; ++l) {
          const inst_ligne& src = table->p_inst_ligne[l];
          inst_ligne& dst = table->p_inst_ligne[j * L + l];
          std::memcpy(dst.p_clas_inst, src.p_clas_inst, sizeof(clas_inst) * static_cast<std::size_t>(nb_vars));
          dst.occur = src.occur;
          // Each line needs its own entries because liberer_table frees them line by line; only
          // the reservations behind them are shared.
          inst_partition** fin = &dst.p_inst_partition;
          for (const inst_partition* e = src.p_inst_partition; e != nullptr; e = e->suivant) {
            *fin = entree_partition(e->p_mar_f_coul, e->p_partition, nullptr);
            fin = &(*fin)->suivant;
          }
        }
      // This pass must wait until all copies are made, because block 0 is also their source and is
      // modified here.
      int j = 0;
      for (ref_inst* b = pa->gestion_clas_inst.instances_parti.p_ref_inst; b != nullptr; b = b->suivant, ++j)
        for (int l = 0; l < L; ++l) {
          inst_ligne& li = table->p_inst_ligne[j * L + l];
          for (int i = 0; i < nv; ++i) li.p_clas_inst[col + i].nro_couleur = b->p_clas_inst[i].nro_couleur;
          li.p_inst_partition = entree_partition(b->p_mar_f_coul, pa, li.p_inst_partition);
          // A combination can occur only as often as its scarcest part: 4 and 2 give 2.
          li.occur = std::min(li.occur, b->occur);
        }
      remplies = L * m;
    }
    table->nb_col += nv;
  }
}

// ---------------------------------------------------------------- analysis

static void filtrer_garde(descr_trans* tr) {
  t_Instances* table = tr->gestion_tir.instanciations.p_instances;
  // With no guard, or one that is constantly true, every line stays and franchissable keeps its
  // value.
  if (tr->p_predicat == nullptr || tr->p_predicat->type == VRAILOG || table == nullptr) return;
  int t = index_trans(tr);
  // The flag falls to 0 and is raised again by the first line that satisfies the guard, so it
  // stays 0 if none does.
  tr->gestion_tir.franchissable = 0;
  int restantes = 0;
  for (int l = 0; l < table->nb_lignes; ++l) {
    inst_ligne& li = table->p_inst_ligne[l];
    // The extra element keeps the array non-empty even when the table has no column.
    std::vector<int> valeurs(static_cast<std::size_t>(table->nb_col) + 1);
    for (int i = 0; i < table->nb_col; ++i) valeurs[static_cast<std::size_t>(i)] = li.p_clas_inst[i].nro_couleur;
    if (analyser_predicat(tr->p_predicat, t, valeurs.data(), nullptr) == 0) {
      std::free(li.p_clas_inst);
      // The null pointer marks the line as rejected for the second pass below.
      li.p_clas_inst = nullptr;
    } else {
      tr->gestion_tir.franchissable = 1;
      ++restantes;
    }
  }
  if (restantes == table->nb_lignes) return;
  // The surviving lines move, in order, to an array of the new count.
  inst_ligne* nouvelles = tableau<inst_ligne>(restantes);
  int n = 0;
  for (int l = 0; l < table->nb_lignes; ++l) {
    inst_ligne& li = table->p_inst_ligne[l];
    if (li.p_clas_inst != nullptr) {
      // The structure copy hands over the values and the entry list to the new array, so nothing
      // of a surviving line may be freed here.
      nouvelles[n++] = li;
      continue;
    }
    inst_partition* ip = li.p_inst_partition;
    while (ip != nullptr) {
      inst_partition* s = ip->suivant;
      std::free(ip);
      ip = s;
    }
  }
  // Only the old array itself remains to be freed: its contents have been moved or released above.
  std::free(table->p_inst_ligne);
  table->p_inst_ligne = nouvelles;
  table->nb_lignes = restantes;
}

// Returns -1 for a null transition and 0 in all other cases, even when nothing is enabled. The
// outcome is read from franchissable and p_instances.
int analyser_trans(descr_trans* tr) {
  if (tr == nullptr) return -1;
  tr->gestion_tir.modifiee = 0;
  if (tr->arcs_entree.nb_arcs == 0) return 0;
  instanciations& in = tr->gestion_tir.instanciations;
  if (in.p_partition == nullptr) preparer(tr);
  // A transition already found blocked is not analysed again; a change of marking has to set the
  // flag back to 1 first.
  if (tr->gestion_tir.franchissable != 1) return 0;
  // The old table goes before the partitions are analysed, because its entries point to
  // reservations that analyser_partition is about to free.
  liberer_table(in.p_instances);
  in.p_instances = nullptr;
  for (partition* pa = in.p_partition; pa != nullptr; pa = pa->suivant)
    if (!analyser_partition(tr, pa)) return 0;
  // Without input variables there is no table to build: p_instances stays null, and franchissable
  // alone carries the answer.
  if (in.var_trans_entree.nb_var > 0) {
    in.p_instances = nouveau<t_Instances>();
    produit_cartesien(in.p_partition, in.p_instances);
    filtrer_garde(tr);
  }
  return 0;
}
