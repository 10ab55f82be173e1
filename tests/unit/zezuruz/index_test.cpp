// zezuruz's lookups through indexes answer as a walk of the list does: the
// first record in list order that bears the number or the name. Seeded
// random runs of creations, names given (again), duplicate names folding a
// class or a domain into the first, sub-domains moving to the head, sorts
// and arc resolution, with few numbers and names so that they repeat; after
// every step each lookup is compared with a walk of the list. Trees: a
// parent is found as the depth-first walk finds it, numbers repeated or not.
// CORVANE_SEED=<n> replays a run (the seed is printed).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"
#include "tests/unit/support/seed.hpp"

namespace {

// The first record of the list for which the test holds.
template <class T, class Test>
T* premier(CListe l, Test&& test) {
  return static_cast<T*>(Parcours(l, [&](void* d) -> void* { return test(static_cast<T*>(d)) ? d : nullptr; }));
}

bool meme_nom(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

const char* const kNoms[] = {"a", "b", "c", "d", "e"};
constexpr int kNumeros = 9;  // front-end numbers 1 to 9, so they repeat

class ZezuruzIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    initialiser();
    // the checks report their warnings and errors on the standard streams
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
  }

  // The lists of earlier rounds stay reachable, as the tool's own do (also
  // through the leak check at exit, which comes after static destructors).
  static std::vector<CListe>& gardees() {
    static auto* l = new std::vector<CListe>;
    return *l;
  }

  static void initialiser() {
    for (CListe l : {g_hTeteListePlaces, g_placesSansNom, g_hTeteListeTransitions, g_ListeVarPre, g_ListeVarPost,
                     g_transitionsSansNom, g_hTeteListeArcs, g_hTeteListeInhibiteurs, g_listePlaces,
                     g_hTeteListeClasses, g_hTeteListeDomaines, g_hTeteListeVariables})
      if (l != nullptr) gardees().push_back(l);
    g_vtStandalone = true;
    ListeInit();
    ListePlacesInitialiser();
    ListeTransitionsInitialiser();
    ListeArcsInitialiser();
    ListeInhibiteursInitialiser();
    ListeClassesInitialiser();
    ListeDomainesInitialiser();
    ListeVarInitialiser();
  }

  // Every lookup by number or name, against the walk.
  static void comparer(const std::string& etape) {
    SCOPED_TRACE(etape);
    for (int64_t k = 0; k <= kNumeros + 1; ++k) {
      EXPECT_EQ(ListePlacesTrouverNum(k),
                premier<TypePlace>(g_hTeteListePlaces, [&](TypePlace* p) { return p->numeroParvis == k; }))
          << "place " << k;
      EXPECT_EQ(ListeTransitionsTrouverNum(k), premier<TypeTransition>(g_hTeteListeTransitions, [&](TypeTransition* t) {
                  return t->numeroParvis == k;
                }))
          << "transition " << k;
      EXPECT_EQ(ListeArcsTrouverNum(k),
                premier<TypeArc>(g_hTeteListeArcs, [&](TypeArc* a) { return a->numeroParvis == k; }))
          << "arc " << k;
      EXPECT_EQ(ListeInhibiteursTrouverNum(k), premier<TypeInhibiteur>(g_hTeteListeInhibiteurs, [&](TypeInhibiteur* a) {
                  return a->numeroParvis == k;
                }))
          << "inhibitor arc " << k;
      EXPECT_EQ(ListeClassesTrouverNumero(k),
                premier<TypeClasse>(g_hTeteListeClasses, [&](TypeClasse* c) { return c->numero == k; }))
          << "class " << k;
      auto* place = premier<TypePlace>(g_hTeteListePlaces, [&](TypePlace* p) { return p->numero == k; });
      EXPECT_EQ(ListePlacesNumParvis(k), place != nullptr ? place->numeroParvis : 0) << "place number " << k;
    }
    for (const char* nom : kNoms) {
      auto* p = premier<TypePlace>(g_hTeteListePlaces, [&](TypePlace* x) { return meme_nom(x->nom, nom); });
      EXPECT_EQ(ListePlacesNomTransition(nom), p != nullptr ? p->numeroParvis : 0) << "place " << nom;
      auto* t =
          premier<TypeTransition>(g_hTeteListeTransitions, [&](TypeTransition* x) { return meme_nom(x->nom, nom); });
      EXPECT_EQ(ListeTransitionsNomPlace(nom), t != nullptr ? t->numeroParvis : 0) << "transition " << nom;
      EXPECT_EQ(ListeClassesTrouverNom(nom),
                premier<TypeClasse>(g_hTeteListeClasses, [&](TypeClasse* x) { return meme_nom(x->nom, nom); }))
          << "class " << nom;
      EXPECT_EQ(ListeDomainesTrouverNom(nom),
                premier<TypeDomaine>(g_hTeteListeDomaines, [&](TypeDomaine* x) { return meme_nom(x->nom, nom); }))
          << "domain " << nom;
      auto* v = premier<TypeVariable>(g_hTeteListeVariables, [&](TypeVariable* x) { return meme_nom(x->nom, nom); });
      EXPECT_EQ(ListeVariablesClasseNomVar(nom), v != nullptr ? v->numeroClasse : -1) << "variable " << nom;
    }
  }
};

TEST_F(ZezuruzIndex, LookupsAnswerAsTheWalkOfTheList) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", 110);
  std::cout << "CORVANE_SEED=" << seed << std::endl;
  std::mt19937 rng(seed);
  auto tirage = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int tour = 0; tour < 40; ++tour) {
    initialiser();
    const std::string trace = "CORVANE_SEED=" + std::to_string(seed) + " round " + std::to_string(tour);
    std::vector<int64_t> classes, domaines, variables;
    bool resolus = false;
    for (int pas = 0; pas < 60; ++pas) {
      const int64_t numero = 1 + tirage(kNumeros);
      const char* nom = kNoms[tirage(5)];
      std::string etape = trace + " step " + std::to_string(pas) + ": ";
      switch (tirage(12)) {
        case 0:
          ListePlacesInitialiserPlace(numero);
          etape += "place " + std::to_string(numero);
          break;
        case 1:
          ListeTransitionsInitialiserTrans(numero);
          etape += "transition " + std::to_string(numero);
          break;
        case 2:
          // a place, or else the transition of that number, named (again)
          if (ListePlacesNum(numero)) ListePlacesInitialiserNom(numero, nom);
          else ListeTransitionsInitialiserNom(numero, nom);
          etape += "name " + std::to_string(numero) + " " + nom;
          break;
        case 3:
          if (resolus) continue;
          ListeArcsInitialiserArcs(numero, 1 + tirage(kNumeros), 1 + tirage(kNumeros));
          ListeInhibiteursInitialiserArcs(1 + tirage(kNumeros), 1 + tirage(kNumeros), 1 + tirage(kNumeros));
          etape += "arcs " + std::to_string(numero);
          break;
        case 4:
          ListePlacesTrier();
          ListeTransitionsTrier();
          etape += "sort places and transitions";
          break;
        case 5:
          if (resolus) continue;
          ListeArcsResoudre();
          ListeInhibiteursResoudre();
          resolus = true;
          etape += "resolve arcs";
          break;
        case 6:
          classes.push_back(ListeClassesInitialiserClasse());
          etape += "class";
          break;
        case 7:
          // the class named last, or one made before (its number may have
          // gone with a class folded into another)
          if (classes.empty()) continue;
          classes.back() = ListeClassesInitialiserNom(classes[static_cast<std::size_t>(tirage(static_cast<int>(classes.size())))], nom);
          etape += std::string("class name ") + nom;
          break;
        case 8:
          ListeClassesTrier();
          etape += "sort classes";
          break;
        case 9: {
          const int64_t d = ListeDomainesInitialiserDomaine();
          domaines.push_back(ListeDomainesInitNom(d, nom));
          ListeDomainesClasse(domaines.back(), kNoms[tirage(5)]);
          etape += std::string("domain ") + nom;
          break;
        }
        case 10: {
          const int64_t v = ListeVarInitialiserVariable();
          ListeVariablesInitialiserNom(v, nom);
          ListeVariablesDomaine(v, kNoms[tirage(5)]);
          variables.push_back(v);
          etape += std::string("variable ") + nom;
          break;
        }
        default:
          ListeVariablesTrier();
          etape += "sort variables";
          break;
      }
      comparer(etape);
      if (HasFailure()) return;
    }
    // closing the domains moves each sub-domain to the head of the list
    ListeDomainesListeClasses();
    comparer(trace + " domains closed");
    if (HasFailure()) return;
  }
}

// The depth-first, pre-order walk of a tree list: the first node of that
// number and the list holding it.
TypeSommet* profondeur(CListe l, int64_t numero, CListe* tenante) {
  for (void* d : [&] {
         std::vector<void*> v;
         Parcours(l, [&](void* x) -> void* {
           v.push_back(x);
           return nullptr;
         });
         return v;
       }()) {
    auto* s = static_cast<TypeSommet*>(d);
    if (s->numeroSommet == numero) {
      *tenante = l;
      return s;
    }
    if (TypeSommet* r = profondeur(s->suivantGauche, numero, tenante)) return r;
  }
  return nullptr;
}

TEST(ZezuruzArbresIndex, ParentsFoundAsTheWalkFindsThem) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", 110);
  std::cout << "CORVANE_SEED=" << seed << std::endl;
  std::mt19937 rng(seed);
  ListeInit();
  ArbresInitialiser();
  for (int tour = 0; tour < 200; ++tour) {
    SCOPED_TRACE("CORVANE_SEED=" + std::to_string(seed) + " round " + std::to_string(tour));
    // two tree lists filled in turns, numbers unique in some rounds and
    // drawn from a few in others
    static auto* gardees = new std::vector<CListe>;  // reachable, as the tool's trees are
    CListe listes[2] = {CreerListe(), CreerListe()};
    gardees->insert(gardees->end(), {listes[0], listes[1]});
    const bool uniques = tour % 2 == 0;
    int64_t suivant = 1;
    for (int pas = 0; pas < 40; ++pas) {
      CListe l = listes[rng() % 2];
      const int64_t numero = uniques ? suivant++ : 1 + static_cast<int64_t>(rng() % 12);
      if (NbElementListe(l) == 0 || rng() % 6 == 0) {
        ArbreAjouterPremier(l, numero, 13, nullptr);
        continue;
      }
      const int64_t pere = 1 + static_cast<int64_t>(rng() % static_cast<unsigned>(uniques ? suivant : 13));
      CListe attendue = nullptr;
      TypeSommet* p = profondeur(l, pere, &attendue);
      const int gauche = static_cast<int>(rng() % 2);
      const int avant = p == nullptr ? 0 : NbElementListe(gauche == 1 ? p->suivantGauche : attendue);
      ArbreAjouterSommet(l, pere, numero, 5, gauche, "x");
      if (p == nullptr) continue;  // dropped
      CListe dans = gauche == 1 ? p->suivantGauche : attendue;
      ASSERT_EQ(NbElementListe(dans), avant + 1) << "node " << numero << " under " << pere;
      auto* pose = static_cast<TypeSommet*>(gauche == 1 ? ListePremier(dans) : ListeDernier(dans));
      EXPECT_EQ(pose->numeroSommet, numero);
      for (int64_t k = 1; k <= 13; ++k) {
        CListe t1 = nullptr, t2 = nullptr;
        EXPECT_EQ(ArbreChercherNum(l, k, &t1), profondeur(l, k, &t2)) << k;
        EXPECT_EQ(t1, t2) << k;
      }
    }
  }
}

}  // namespace
