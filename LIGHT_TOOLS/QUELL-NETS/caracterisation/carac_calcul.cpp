// The computation: the transitions fired symbolically in a fixed cyclic
// order, the firing count eliminated by substitution or by the constraint
// solver, the result merged without redundancy, and at the end the
// constraints classified into invariants and properties.

#include <algorithm>

#include "LIGHT_TOOLS/COMPONENTS/solver/solverq.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/caracterisation/carac.hpp"

namespace caracterisation {

namespace {

enum TCertitude { VIDE = 0, PLEIN = 1, PASSUR = 2 };

// A transition fired again while it stays of interest takes, after this
// many firings in a row, all its firings at once (see Tirer).
const uint64_t kRefire = 3;

int64_t Incidence(uint32_t p, uint32_t t) {
  return static_cast<int64_t>(Post[p][t]) - static_cast<int64_t>(Pre[p][t]);
}

// s = (right sum) - (left sum) of C[p][t] * coefficient over the marking
// variables.
int64_t SommeTir(const ListeCtr* c, uint32_t t) {
  int64_t s = 0;
  for (const ListeVar* v = c->Apres; v; v = v->Suiv)
    if (v->Type == 'P' && v->Num >= NbPlaces) s = Add64(s, Mul64(Incidence(v->Num % NbPlaces, t), v->Coeff));
  for (const ListeVar* v = c->Avant; v; v = v->Suiv)
    if (v->Type == 'P' && v->Num >= NbPlaces) s = Add64(s, -Mul64(Incidence(v->Num % NbPlaces, t), v->Coeff));
  return s;
}

struct Tir {
  ListeCtr* nouveau = nullptr;  // the new constraints
  ListeCtr* paires = nullptr;   // exactness pairs, two by two
  bool exact = true;
  bool abandonne = false;
  bool elargi = false;          // firings from markings that may not allow them
};

// Replaces the first variable (a firing variable) by the next number.
void Frais(ListeCtr* c) {
  ListeVar* v = c->Avant;
  v->Num += 1;
  v->Nom = VarName('t', v->Num);
}

// Eliminates x through the solver; the pairs are built when neither side
// of x has only unit coefficients.
void ParSolveur(Tir& r, ListeCtr*& kept, uint32_t xnum) {
  DESC_DICO* dico = dict_new();
  SYSTEM sys = system_new();
  for (const ListeCtr* c = kept; c; c = c->Suiv) {
    contrainte* k = constraint_init(CtrToStr(c, c->Operande, 0).c_str(), dico);
    if (!k || !system_add(sys, k)) error("Systeme sans solution");
  }
  const int64_t id = dict_getid(("t" + std::to_string(xnum)).c_str(), dico, FALSE);
  if (id != 0 && system_belong(sys, id)) {
    std::vector<ListeCtr*> pos, neg;
    for (ListeCtr* c = kept; c; c = c->Suiv) {
      if (c->Operande == SUPERIEUR) InverseCtr(c);
      if (!c->Avant || c->Avant->Type != 't' || c->Avant->Num != xnum) continue;
      (c->Avant->Coeff > 0 ? pos : neg).push_back(c);
    }
    bool unitPos = std::all_of(pos.begin(), pos.end(), [](ListeCtr* c) { return c->Avant->Coeff == 1; });
    bool unitNeg = std::all_of(neg.begin(), neg.end(), [](ListeCtr* c) { return c->Avant->Coeff == -1; });
    if (!unitPos && !unitNeg) {
      ListeCtr** tail = &r.paires;
      for (ListeCtr* P : pos) {
        const int64_t cP = P->Avant->Coeff;
        if (cP <= 1) continue;
        for (ListeCtr* N : neg) {
          const int64_t cN = N->Avant->Coeff;
          if (cN >= -1) continue;
          ListeCtr* A = CopyCtr(P);
          A->Operande = SUPERIEUR;
          MultiplieListeCtr(A, -cN);
          A->Cste = Add64(Add64(Mul64(-cN, P->Cste), 1), -Mul64(-cN, cP));
          Frais(A);
          ListeCtr* B = CopyCtr(N);
          B->Operande = SUPERIEUR;
          MultiplieListeCtr(B, cP);
          B->Cste = Add64(B->Cste, 1);
          Frais(B);
          A->Suiv = B;
          *tail = A;
          tail = &B->Suiv;
        }
      }
      r.exact = false;
    }
    system_eliminate(sys, id);
    DetruitTotalListeCtr(kept);
    kept = nullptr;
    // Back from the solver: distinct texts, the list built by prepending.
    std::vector<std::string> texts;
    contrainte* chain = system_get(sys, dico);
    for (contrainte* c = chain; c; c = c->next) {
      std::string s;
      constraint_to_string(c, s, dico);
      if (std::find(texts.begin(), texts.end(), s) == texts.end()) texts.insert(texts.begin(), s);
    }
    constraint_list_free(chain);
    ListeCtr** tail = &kept;
    for (const std::string& s : texts) {
      *tail = Str_to_Ctr(s);
      tail = &(*tail)->Suiv;
    }
  }
  system_free(sys);
  supprimer_dico(dico);
}

// c*x - marking(q) <= 0 put in front of list.
ListeCtr* AuMoins(ListeCtr* list, uint32_t q, int64_t c, uint32_t xnum) {
  const uint32_t m = NbPlaces + q;
  return CreaListeCtr(
      CreaListeVar(VarName('t', xnum), xnum, 't', c, CreaListeVar(VarName('P', m), m, 'P', -1, nullptr)),
      nullptr, INFERIEUR, list);
}

// Whether the fired system (over the new markings and x, the markings
// before being non-negative) implies, for x >= 1, that each of the x
// firings in a row was enabled on the places that t both takes from and
// gives to: with a = Pre and b = Post, the marking after the firings holds
// b tokens when a >= b, and the marking before held a when a < b. (A place
// that t only takes from needs no more than its marking after the firings
// being non-negative.)
bool Habilitee(const ListeCtr* fired, uint32_t t, uint32_t xnum) {
  bool boucle = false;
  for (uint32_t q : Tr[t].PlIn) boucle = boucle || Post[q][t] != 0;
  if (!boucle) return true;
  const std::string xnom = VarName('t', xnum);
  ListeCtr* list = CreaListeCtr(CreaListeVar(xnom, xnum, 't', 1, nullptr), nullptr, SUPERIEUR,
                                CopyListeCtr(fired));
  list->Cste = 1;
  for (uint32_t q : Tr[t].PlOut)
    if (Incidence(q, t) > 0) list = AuMoins(list, q, Incidence(q, t), xnum);
  bool ok = true;
  for (uint32_t q : Tr[t].PlIn) {
    const int64_t a = Pre[q][t], b = Post[q][t];
    if (b == 0) continue;
    const uint32_t m = NbPlaces + q;
    ListeVar* terms = CreaListeVar(VarName('P', m), m, 'P', 1, nullptr);
    if (b > a) terms->Suiv = CreaListeVar(xnom, xnum, 't', a - b, nullptr);
    ListeCtr* E = CreaListeCtr(terms, nullptr, SUPERIEUR, nullptr);
    E->Cste = a >= b ? b : a;
    ok = IsRedundant(list, E, false);
    DetruitListeCtr(E);
    if (!ok) break;
  }
  DetruitTotalListeCtr(list);
  return ok;
}

Tir Tirer(const ListeCtr* Ancien, uint32_t t, uint32_t nb, bool Authorise, bool Elargir) {
  Tir r;
  const uint32_t xnum = nb * NbTrans + t;
  const std::string xnom = VarName('t', xnum);
  ListeCtr* copie = CopyListeCtr(Ancien);
  bool changed = false;
  for (ListeCtr* c = copie; c; c = c->Suiv) {
    const int64_t s = SommeTir(c, t);
    if (s == 0) continue;
    c->Avant = CreaListeVar(xnom, xnum, 't', s, c->Avant);
    changed = true;
  }
  if (changed) {
    copie = CreaListeCtr(CreaListeVar(xnom, xnum, 't', 1, nullptr), nullptr, SUPERIEUR, copie);
    // An output place q holds at least c*x tokens after the firings. With
    // d = Post - Pre: c = d where t only gives to q (the marking before was
    // not negative). Where t also takes from q, t fires x >= 1 times in a
    // row only from markings that hold its tokens each time: c = d (when
    // d > 0) where the system already implies that, else c = Post (Pre*x
    // tokens before), which keeps only firings that are all possible; t is
    // then fired again while it stays of interest.
    const bool habilitee = Habilitee(copie, t, xnum);
    r.elargi = !habilitee && Elargir;
    const bool partie = !habilitee && !Elargir;
    for (uint32_t q : Tr[t].PlOut) {
      const int64_t c = Pre[q][t] == 0 || partie ? int64_t{Post[q][t]} : Incidence(q, t);
      if (c > 0) copie = AuMoins(copie, q, c, xnum);
    }
  }
  // Only the constraints that now start with the firing variable.
  ListeCtr* kept = nullptr;
  ListeCtr** tail = &kept;
  while (copie) {
    ListeCtr* c = copie;
    copie = c->Suiv;
    c->Suiv = nullptr;
    if (c->Avant && c->Avant->Type == 't') {
      *tail = c;
      tail = &c->Suiv;
    } else {
      DetruitListeCtr(c);
    }
  }
  // The equation to eliminate x with.
  ListeCtr* E = nullptr;
  for (ListeCtr* c = kept; c; c = c->Suiv) {
    if (c->Operande != EQ) continue;
    if (!E) {
      E = c;
      continue;
    }
    const int64_t a = Abs(c->Avant->Coeff), b = Abs(E->Avant->Coeff);
    if (a != b) {
      if (a < b) E = c;
      continue;
    }
    const int na = CompteListeVar(c->Avant), nb2 = CompteListeVar(E->Avant);
    if (na != nb2) {
      if (na < nb2) E = c;
      continue;
    }
    if (SommeCoeffListeCtr(c) < SommeCoeffListeCtr(E)) E = c;
  }
  if (E) {
    const int64_t e = E->Avant->Coeff;
    if (e != 1 && e != -1 && !Authorise) {
      DetruitTotalListeCtr(kept);
      r.abandonne = true;
      return r;
    }
    for (ListeCtr** p = &kept; *p;) {
      ListeCtr* c = *p;
      if (c == E) {
        p = &c->Suiv;
        continue;
      }
      if (c->Avant && c->Avant->Type == 't') RemplaceListeCtr(c, E);
      if (!c->Avant && !c->Apres) {
        if ((c->Operande == INFERIEUR && c->Cste < 0) || (c->Operande == SUPERIEUR && c->Cste > 0) ||
            (c->Operande == EQ && c->Cste != 0))
          error("Equation impossible dans un remplacement personnel");
        *p = c->Suiv;
        DetruitListeCtr(c);
        continue;
      }
      p = &c->Suiv;
    }
    for (ListeCtr** p = &kept; *p; p = &(*p)->Suiv)
      if (*p == E) {
        *p = E->Suiv;
        DetruitListeCtr(E);
        break;
      }
    r.exact = e == 1 || e == -1;
  } else if (kept) {
    ParSolveur(r, kept, xnum);
  }
  RetirePlPos(&kept);
  r.nouveau = kept;
  return r;
}

// Whether c holds in the initial marking, in exact arithmetic; a
// constraint over other variables than the markings is not judged.
bool TenueEnM0(const ListeCtr* c) {
  __int128 s = 0;
  for (const ListeVar* side : {c->Avant, c->Apres})
    for (const ListeVar* v = side; v; v = v->Suiv) {
      if (v->Type != 'P' || v->Num < NbPlaces || v->Num >= 2 * uint64_t(NbPlaces)) return true;
      const __int128 terme = static_cast<__int128>(v->Coeff) * Marking[v->Num - NbPlaces];
      s += side == c->Avant ? terme : -terme;
    }
  if (c->Operande == INFERIEUR) return s <= c->Cste;
  if (c->Operande == SUPERIEUR) return s >= c->Cste;
  return s == c->Cste;
}

// Drops the constraints that the initial marking breaks; true when there
// was one.
bool RetireContreM0(ListeCtr** list) {
  bool retire = false;
  for (ListeCtr** p = list; *p;) {
    ListeCtr* c = *p;
    if (TenueEnM0(c)) {
      p = &c->Suiv;
      continue;
    }
    *p = c->Suiv;
    DetruitListeCtr(c);
    retire = true;
  }
  return retire;
}

// Puts each constraint at the front of its group and sends the groups.
void RetireNonInv(ListeCtr* list, bool Total) {
  ListeCtr* groups[4] = {nullptr, nullptr, nullptr, nullptr};
  while (list) {
    ListeCtr* c = list;
    list = c->Suiv;
    bool inv = true;
    for (uint32_t i = 0; i < NbTrans && inv; ++i) {
      int64_t s = 0;
      for (const ListeVar* v = c->Avant; v; v = v->Suiv) {
        if (v->Type == 'P' && v->Num < 2 * uint64_t(NbPlaces))
          s = Add64(s, Mul64(Incidence(v->Num % NbPlaces, i), v->Coeff));
        else if (v->Type == 't' && v->Num == i)
          s = Add64(s, v->Coeff);
      }
      if ((c->Operande == EQ && s != 0) || (c->Operande == INFERIEUR && s > 0) ||
          (c->Operande == SUPERIEUR && s < 0))
        inv = false;
    }
    bool vars = false;
    for (const ListeVar* side : {c->Avant, c->Apres})
      for (const ListeVar* v = side; v; v = v->Suiv)
        if (v->Type == 'P' && v->Num >= 2 * uint64_t(NbPlaces)) vars = true;
    const int g = (inv ? 0 : 2) + (vars ? 1 : 0);
    c->Suiv = groups[g];
    groups[g] = c;
  }
  SendLine("Linear characterization");
  const char* headings[4] = {"Invariants:", "Invariants with variables:", "Properties:",
                             "Properties with variables:"};
  for (int g = 0; g < 4; ++g) {
    if (!groups[g]) continue;
    SendLine(headings[g]);
    PrintVEXAListeCtr(groups[g]);
    DetruitTotalListeCtr(groups[g]);
  }
  SendLine(Total ? "Exact characterization" : "This characterization contains the reachability set");
}

// Whether a coefficient or constant of c lies beyond limit in size.
bool GrandCtr(const ListeCtr* c, int64_t limit) {
  auto beyond = [limit](int64_t v) { return v > limit || v < -limit; };
  if (beyond(c->Cste)) return true;
  for (const ListeVar* side : {c->Avant, c->Apres})
    for (const ListeVar* v = side; v; v = v->Suiv)
      if (beyond(v->Coeff)) return true;
  return false;
}

bool GrandListe(const ListeCtr* list, int64_t limit) {
  for (; list; list = list->Suiv)
    if (GrandCtr(list, limit)) return true;
  return false;
}

// The system made to hold in every reachable marking without firing any
// more: the constraints with numbers beyond limit go, then every constraint
// that some transition can invalidate, until none is left that one can.
// What stays holds in the initial marking and is kept by every firing.
void RetireNonInductives(ListeCtr** list, uint32_t nb, int64_t limit) {
  bool grands = false;
  for (ListeCtr** p = list; *p;) {
    ListeCtr* c = *p;
    if (GrandCtr(c, limit)) {
      *p = c->Suiv;
      DetruitListeCtr(c);
      grands = true;
    } else {
      p = &c->Suiv;
    }
  }
  if (grands) SendWarning("Constraints whose numbers grew past 1024 times the largest of the net are dropped");
  for (bool changed = true; changed;) {
    changed = false;
    for (uint32_t t = 0; t < NbTrans; ++t) {
      const std::vector<ListeCtr*> invalid = Interessant(*list, t, nb);
      if (invalid.empty()) continue;
      *list = CreaSysteme(*list, invalid, nullptr);
      changed = true;
    }
  }
}

// Same terms in the same order, relation and constant.
bool MemeCtr(const ListeCtr* a, const ListeCtr* b) {
  auto memes = [](const ListeVar* x, const ListeVar* y) {
    for (; x && y; x = x->Suiv, y = y->Suiv)
      if (!SameVar(x, y) || x->Coeff != y->Coeff) return false;
    return !x && !y;
  };
  return a->Operande == b->Operande && a->Cste == b->Cste && memes(a->Avant, b->Avant) &&
         memes(a->Apres, b->Apres);
}

// Whether fired implies c: c as it stands in fired, or shown exactly (both
// sides for an equation).
bool SuitDe(const ListeCtr* fired, const ListeCtr* c) {
  for (const ListeCtr* f = fired; f; f = f->Suiv)
    if (MemeCtr(c, f)) return true;
  if (c->Operande != SUPERIEUR && !ImpliqueExact(fired, c, INFERIEUR, c->Cste)) return false;
  return c->Operande == INFERIEUR || ImpliqueExact(fired, c, SUPERIEUR, c->Cste);
}

// ReduceCoeffs, whose constants come from lp_solve's optima in doubles,
// then the check of what it made against the system it was given.
bool ReduitVerifie(ListeCtr** list, bool* Total) {
  ListeCtr* fired = CopyListeCtr(*list);
  const bool changed = ReduceCoeffs(list);
  if (changed && RetireNonImpliques(fired, list)) *Total = false;
  DetruitTotalListeCtr(fired);
  return changed;
}

}  // namespace

bool RetireNonImpliques(const ListeCtr* fired, ListeCtr** list) {
  bool retire = false;
  for (ListeCtr** p = list; *p;) {
    ListeCtr* c = *p;
    if (SuitDe(fired, c)) {
      p = &c->Suiv;
      continue;
    }
    *p = c->Suiv;
    DetruitListeCtr(c);
    retire = true;
  }
  return retire;
}

std::vector<uint32_t> OrdreTransitions() {
  std::vector<uint64_t> level(NbPlaces);
  std::vector<TCertitude> cert(NbPlaces);
  for (uint32_t p = 0; p < NbPlaces; ++p) {
    level[p] = Marking[p] ? 1 : 0;
    cert[p] = Marking[p] ? PLEIN : VIDE;
  }
  std::vector<bool> chosen(NbTrans, false);
  std::vector<uint32_t> ordre;
  for (;;) {
    bool found = false;
    uint32_t best = 0;
    uint64_t bestK = 0, bestB = 0;
    for (uint32_t t = 0; t < NbTrans; ++t) {
      if (chosen[t]) continue;
      bool eligible = true;
      uint64_t k = 0, b = 0;
      for (uint32_t p : Tr[t].PlIn) {
        if (level[p] == 0) eligible = false;
        if (cert[p] == PASSUR) ++k;
        b = std::max(b, level[p]);
      }
      if (!eligible) continue;
      if (!found || k < bestK || (k == bestK && b > bestB)) {
        found = true;
        best = t;
        bestK = k;
        bestB = b;
      }
    }
    if (!found) break;
    chosen[best] = true;
    ordre.push_back(best);
    const uint64_t n = ordre.size();
    for (uint32_t p : Tr[best].PlIn) cert[p] = PASSUR;
    for (uint32_t p : Tr[best].PlOut) {
      level[p] = n + 1;
      cert[p] = PLEIN;
    }
  }
  return ordre;
}

void Calcul(bool Complet) {
  Incomplet = false;
  HorsDouble = false;
  BudgetDepasse = false;
  DemarreBudget();
  const std::vector<uint32_t> Ordre = OrdreTransitions();
  if (Ordre.size() < NbTrans) error("Reseau avec des transitions infranchissables");
  std::vector<bool> Double(NbTrans, false);
  for (uint32_t t = 0; t < NbTrans; ++t)
    for (uint32_t p : Tr[t].PlIn)
      if (Post[p][t]) Double[t] = true;

  ListeCtr* Ancien = nullptr;
  for (uint32_t p = NbPlaces; p-- > 0;) {
    const uint32_t m = NbPlaces + p;
    ListeVar* terms = CreaListeVar(VarName('P', m), m, 'P', 1, nullptr);
    if (Complet) terms->Suiv = CreaListeVar(VarName('P', p), p, 'P', -1, nullptr);
    Ancien = CreaListeCtr(terms, nullptr, EQ, Ancien);
    if (!Complet) Ancien->Cste = Marking[p];
  }

  // The firings may go on for ever on some nets (a bound raised at every
  // round, coefficients that keep growing): after ten firings a transition
  // on average, or once a number of the system grows past 2^10 times the
  // net's largest, the computation stops firing and keeps what holds
  // without more firings.
  const uint64_t budget = 10 * uint64_t(NbTrans);
  int64_t plus = 1;
  for (uint32_t p = 0; p < NbPlaces; ++p) {
    plus = std::max<int64_t>(plus, Marking[p]);
    for (uint32_t t = 0; t < NbTrans; ++t) plus = std::max<int64_t>(plus, std::max(Pre[p][t], Post[p][t]));
  }
  const int64_t limit = plus << 10;
  uint64_t tirs = 0;
  bool arret = false;

  uint32_t nb = 0;
  uint64_t NbFranch = 0, NbNonFranch = 0, run = 0;
  bool Authorise = false, Total = true;
  bool horsTemps = false;
  while (NbTrans > 0 && run < NbTrans && !arret) {
    // Past the time budget the firings stop, as they do for growth.
    if (FinDesTirs()) {
      arret = horsTemps = true;
      break;
    }
    const uint32_t t = Ordre[NbFranch % NbTrans];
    const std::string nom = NomObjet(uint64_t(NbPlaces) + t);
    SendLine(nom);
    std::vector<ListeCtr*> Invalide = Interessant(Ancien, t, nb);
    if (Invalide.empty()) {
      ++NbNonFranch;
      ++run;
    } else {
      for (uint64_t refire = 0;; ++refire) {
        Tir r = Tirer(Ancien, t, nb, Authorise, refire >= kRefire);
        if (r.abandonne) {
          ++NbNonFranch;
          if (Verbose) SendLine("Delayed firing");
          break;
        }
        PgcdListeCtr(r.nouveau);
        OrdonneListeCtr(&r.nouveau);
        ListeCtr* avant = r.paires && !Authorise ? CopyListeCtr(Ancien) : nullptr;
        Ancien = CreaSysteme(Ancien, Invalide, r.nouveau);
        SimplifieListeCtr(&Ancien);
        PgcdListeCtr(Ancien);
        if (r.paires) {
          if (Authorise) {
            DetruitTotalListeCtr(r.paires);
          } else if (!VerifExactitude(Ancien, r.paires)) {
            DetruitTotalListeCtr(Ancien);
            Ancien = avant;
            ++NbNonFranch;
            if (Verbose) SendLine("Delayed firing");
            break;
          } else {
            r.exact = true;
          }
        }
        DetruitTotalListeCtr(avant);
        if (r.elargi) {
          Total = false;
          r.exact = false;
        }
        if (Verbose) {
          SendLine("Transition " + nom + " is fired:");
          PrintVEXAListeCtr(Ancien);
          if (!Total) SendLine("This characterization contains the reachability set");
          SendLine("");
        }
        NbNonFranch = 0;
        if (++tirs >= budget || GrandListe(Ancien, limit)) {
          arret = true;
          break;
        }
        if (!Double[t] || !r.exact) break;
        Invalide = Interessant(Ancien, t, nb);
        if (Invalide.empty()) break;
        Authorise = false;
      }
      Authorise = false;
      run = 0;
    }
    ++NbFranch;
    if (NbFranch % NbTrans == 0) ++nb;
    if (NbNonFranch >= NbTrans && NbNonFranch != run) {
      if (ReduitVerifie(&Ancien, &Total)) {
        NbNonFranch = 0;
        run = 0;
      } else {
        Authorise = true;
        NbNonFranch = 0;
        run = 0;
        Total = false;
      }
    }
  }
  if (horsTemps) SendWarning("The time budget is spent: the firings stop and the result is not exact");
  if (arret) {
    RetireNonInductives(&Ancien, nb, limit);
    Total = false;
  }
  ReduitVerifie(&Ancien, &Total);
  // A constraint that the initial marking breaks goes, and with it
  // "Exact"; so it does after a question left unanswered.
  if (RetireContreM0(&Ancien) || Incomplet) Total = false;
  // The firings ignore inhibitor arcs, which only keep transitions from
  // firing: the constraints hold, but the markings they allow may include
  // some that the inhibitors make unreachable.
  for (uint32_t t = 0; t < NbTrans; ++t)
    if (Tr[t].NbPlInhib > 0) Total = false;
  // Questions left unasked are said, and so is a result they left empty.
  if (HorsDouble)
    SendWarning("Questions whose numbers pass what lp_solve reads exactly (2^53) are not asked: the result is not exact");
  if (BudgetDepasse && !horsTemps)
    SendWarning("The time budget is spent: the questions left are not asked and the result is not exact");
  if (!Ancien && NbPlaces > 0 && (HorsDouble || BudgetDepasse || horsTemps))
    SendWarning("No constraint could be shown to hold: the characterization is empty");
  RetireNonInv(Ancien, Total);
}

}  // namespace caracterisation
