// Constraint lists: makers, copies, arithmetic (gcd, combination,
// reduction by equations), ordering, removal of trivial constraints, the
// texts read back from the solver and the printed result lines.

#include <algorithm>
#include <cctype>
#include <map>

#include "LIGHT_TOOLS/QUELL-NETS/caracterisation/carac.hpp"

namespace caracterisation {

// Add64 and Mul64 turn a 64-bit overflow into an error instead of a wrapped coefficient, which
// would silently change the meaning of a constraint.
int64_t Add64(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) error("Depassement de capacite");
  return r;
}

int64_t Mul64(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) error("Depassement de capacite");
  return r;
}

ListeVar* CreaListeVar(const std::string& name, uint32_t number, char type, int64_t coeff,
                       ListeVar* next) {
  auto* v = new ListeVar;
  v->Nom = name;
  v->Num = number;
  v->Type = type;
  v->Coeff = coeff;
  v->Suiv = next;
  return v;
}

// The new node takes the two term lists as they are, without copying them, and DetruitListeCtr
// later frees them with it. The node reads as Avant relation Cste + Apres, and Cste is set by the
// caller afterwards.
ListeCtr* CreaListeCtr(ListeVar* left, ListeVar* right, Op relation, ListeCtr* next) {
  auto* c = new ListeCtr;
  c->Avant = left;
  c->Apres = right;
  c->Operande = relation;
  c->Suiv = next;
  return c;
}

// The tail pointer designates the link to fill next, so the order is kept and an empty list gives
// null. Denom is not carried over to the copy.
ListeVar* CopyListeVar(const ListeVar* l) {
  ListeVar* head = nullptr;
  ListeVar** tail = &head;
  for (; l; l = l->Suiv) {
    *tail = CreaListeVar(l->Nom, l->Num, l->Type, l->Coeff, nullptr);
    tail = &(*tail)->Suiv;
  }
  return head;
}

// The copy is detached, its Suiv being null, and owns its own terms. Cste is copied separately
// since CreaListeCtr does not take it; Denom is not copied.
ListeCtr* CopyCtr(const ListeCtr* c) {
  ListeCtr* k = CreaListeCtr(CopyListeVar(c->Avant), CopyListeVar(c->Apres), c->Operande, nullptr);
  k->Cste = c->Cste;
  return k;
}

ListeCtr* CopyListeCtr(const ListeCtr* l) {
  ListeCtr* head = nullptr;
  ListeCtr** tail = &head;
  for (; l; l = l->Suiv) {
    *tail = CopyCtr(l);
    tail = &(*tail)->Suiv;
  }
  return head;
}

void DetruitListeVar(ListeVar* v) { delete v; }

void DetruitTotalListeVar(ListeVar* v) {
  while (v) {
    ListeVar* n = v->Suiv;
    delete v;
    v = n;
  }
}

// Frees one constraint with both its term lists but does not follow Suiv, so a caller must first
// link its neighbours together. Null is accepted.
void DetruitListeCtr(ListeCtr* c) {
  if (!c) return;
  DetruitTotalListeVar(c->Avant);
  DetruitTotalListeVar(c->Apres);
  delete c;
}

void DetruitTotalListeCtr(ListeCtr* l) {
  while (l) {
    ListeCtr* n = l->Suiv;
    DetruitListeCtr(l);
    l = n;
  }
}

int CompteListeVar(const ListeVar* l) {
  int n = 0;
  for (; l; l = l->Suiv) ++n;
  return n;
}

int CompteListeCtr(const ListeCtr* l) {
  int n = 0;
  for (; l; l = l->Suiv) ++n;
  return n;
}

int64_t Abs(int64_t a) {
  // The opposite of INT64_MIN does not fit in 64 bits, so it is refused before the negation.
  if (a == INT64_MIN) error("Depassement de capacite");
  return a < 0 ? -a : a;
}

// Euclid's algorithm on absolute values: 12 and 18 go through (18, 12), (12, 6), (6, 0) and give
// 6. A zero argument gives the other one's absolute value, and two zeros give 0.
int64_t Pgcd(int64_t a, int64_t b) {
  a = Abs(a);
  b = Abs(b);
  while (b != 0) {
    int64_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// Zero coefficients are ignored, and an empty or all-zero list gives 1, so the result can be used
// as a divisor. The loop stops as soon as the gcd falls to 1.
int64_t PgcdListeVar(const ListeVar* l) {
  if (!l) return 1;
  int64_t g = Abs(l->Coeff);
  for (l = l->Suiv; l && g != 1; l = l->Suiv) g = l->Coeff ? Pgcd(l->Coeff, g) : g;
  return g == 0 ? 1 : g;
}

int64_t SommeCoeffListeCtr(const ListeCtr* c) {
  int64_t s = 0;
  for (const ListeVar* v = c->Avant; v; v = v->Suiv) s = Add64(s, Abs(v->Coeff));
  for (const ListeVar* v = c->Apres; v; v = v->Suiv) s = Add64(s, Abs(v->Coeff));
  return s;
}

// Multiplying an inequality by -1 reverses its direction, so the relation is swapped along with
// the signs; an equation keeps its relation.
void InverseCtr(ListeCtr* c) {
  for (ListeVar* v = c->Avant; v; v = v->Suiv) v->Coeff = Mul64(v->Coeff, -1);
  for (ListeVar* v = c->Apres; v; v = v->Suiv) v->Coeff = Mul64(v->Coeff, -1);
  c->Cste = Mul64(c->Cste, -1);
  if (c->Operande == INFERIEUR) c->Operande = SUPERIEUR;
  else if (c->Operande == SUPERIEUR) c->Operande = INFERIEUR;
}

namespace {

// value * m, with a denominator d cleared where it divides m.
void MultiplieValeur(int64_t* value, int64_t* denom, int64_t m) {
  // With 3/4 and m = 8 the value becomes 3 * 2 = 6 and the denominator 1. With 1/4 and m = 6 it
  // becomes 6/4, still over 4, for a later multiplication to clear.
  if (*denom != 0 && m % *denom == 0) {
    *value = Mul64(*value, m / *denom);
    *denom = 1;
  } else {
    *value = Mul64(*value, m);
  }
}

}  // namespace

void MultiplieListeVar(ListeVar* l, int64_t m) {
  for (; l; l = l->Suiv) MultiplieValeur(&l->Coeff, &l->Denom, m);
}

// The relation is left alone, so m has to be positive for an inequality. It is passed by value,
// which lets a caller give a Denom that this very call resets to 1.
void MultiplieListeCtr(ListeCtr* c, int64_t m) {
  MultiplieListeVar(c->Avant, m);
  MultiplieListeVar(c->Apres, m);
  MultiplieValeur(&c->Cste, &c->Denom, m);
}

// These divisions truncate: g must divide the coefficients, and a caller that needs another
// rounding of the constant sets Cste afterwards, as PgcdListeCtr does.
void DiviseListeCtr(ListeCtr* c, int64_t g) {
  for (ListeVar* v = c->Avant; v; v = v->Suiv) v->Coeff /= g;
  for (ListeVar* v = c->Apres; v; v = v->Suiv) v->Coeff /= g;
  c->Cste /= g;
}

int64_t ChercheCoeff(const ListeVar* l, const std::string& name) {
  for (; l; l = l->Suiv)
    if (l->Nom == name) return l->Coeff;
  return 0;
}

// The name is not compared; the type counts because P and t variables have separate numberings.
bool SameVar(const ListeVar* a, const ListeVar* b) { return a->Num == b->Num && a->Type == b->Type; }

// Adds k times ref to the list. Only the first matching term is updated, so a variable should
// appear at most once per list. A term that falls to zero is unlinked and freed, even at the head,
// since p designates the link itself; an unknown variable is appended at the end.
void AjouteVarListeVar(ListeVar** terms, const ListeVar* ref, int64_t k) {
  ListeVar** p = terms;
  for (; *p; p = &(*p)->Suiv) {
    if (!SameVar(*p, ref)) continue;
    (*p)->Coeff = Add64((*p)->Coeff, Mul64(k, ref->Coeff));
    if ((*p)->Coeff == 0) {
      ListeVar* dead = *p;
      *p = dead->Suiv;
      DetruitListeVar(dead);
    }
    return;
  }
  *p = CreaListeVar(ref->Nom, ref->Num, ref->Type, Mul64(k, ref->Coeff), nullptr);
}

void PgcdListeCtr(ListeCtr* l) {
  for (; l; l = l->Suiv) {
    if (l->Operande == EQ) continue;
    int64_t g = PgcdListeVar(l->Avant);
    // A constraint with no left terms has g = 1 here and is left unchanged.
    if (g > 1 && l->Apres) g = Pgcd(g, PgcdListeVar(l->Apres));
    if (g <= 1) continue;
    // The same integer points: the constant is rounded down for "<=" and
    // up for ">=" (truncation toward zero would let in points it excludes).
    const int64_t q = l->Cste / g, r = l->Cste % g;
    // For 2x <= -3, q = -1 and r = -1 give x <= -2; for 2x >= 3, q = 1 and r = 1 give x >= 2.
    const int64_t cste = r == 0 ? q : l->Operande == INFERIEUR ? (r < 0 ? q - 1 : q) : (r > 0 ? q + 1 : q);
    DiviseListeCtr(l, g);
    l->Cste = cste;
  }
}

// Eliminates from C the variable that leads both C and E, by adding a multiple of the equation E.
// Both left sides must be non-empty and start with that same variable. With c = 4 and e = 6, g is
// 2, C is multiplied by 3 and k is -2, so 12 - 12 = 0. The multiplier of C is an absolute value,
// which keeps the direction of its relation.
void RemplaceListeCtr(ListeCtr* C, const ListeCtr* E) {
  const int64_t c = C->Avant->Coeff, e = E->Avant->Coeff;
  const int64_t g = Pgcd(c, e);
  MultiplieListeCtr(C, Abs(e / g));
  const int64_t k = e < 0 ? c / g : -(c / g);
  C->Cste = Add64(C->Cste, Mul64(k, E->Cste));
  // E's first term is skipped: its contribution would only cancel C's first term, which is dropped
  // whole below.
  for (const ListeVar* v = E->Avant->Suiv; v; v = v->Suiv) AjouteVarListeVar(&C->Avant, v, k);
  for (const ListeVar* v = E->Apres; v; v = v->Suiv) AjouteVarListeVar(&C->Apres, v, k);
  // The first term now has coefficient 0 (or was already removed).
  if (C->Avant && SameVar(C->Avant, E->Avant)) {
    ListeVar* dead = C->Avant;
    C->Avant = dead->Suiv;
    DetruitListeVar(dead);
  }
}

int EvalueInteretEQListeCtr(const ListeCtr* E, const ListeCtr* I, int64_t* factor) {
  int64_t Absent = 0, Pos = 0, Neg = 0, NbPos = INT64_MAX, NbNeg = INT64_MAX;
  for (const ListeVar* a = E->Avant; a; a = a->Suiv) {
    int64_t c = 0;
    for (const ListeVar* v = I->Avant; v; v = v->Suiv)
      if (SameVar(v, a)) c = v->Coeff;
    const int64_t aa = Abs(a->Coeff), ac = Abs(c);
    if (c == 0 || ac < aa) {
      Absent = Add64(Absent, aa);
    } else if ((a->Coeff > 0) == (c > 0)) {
      Pos = Add64(Pos, aa);
      // The quotient is rounded up, 5 over 2 giving 3, and the smallest one among the voting terms
      // is kept.
      NbPos = std::min(NbPos, (ac + aa - 1) / aa);
    } else {
      Neg = Add64(Neg, aa);
      NbNeg = std::min(NbNeg, (ac + aa - 1) / aa);
    }
  }
  if (Add64(Absent, Neg) < Pos) {
    *factor = NbPos;
    return -1;
  }
  if (Add64(Absent, Pos) >= Neg) {
    *factor = 0;
    return 0;
  }
  *factor = NbNeg;
  return 1;
}

void SimplifieListeCtr(ListeCtr** l) {
  for (ListeCtr* E = *l; E; E = E->Suiv) {
    // Only inequalities are rewritten or freed below, so E stays valid throughout the inner loop.
    if (E->Operande != EQ) continue;
    for (ListeCtr** pi = l; *pi;) {
      ListeCtr* I = *pi;
      if (I->Operande == EQ) {
        pi = &I->Suiv;
        continue;
      }
      int64_t factor = 0;
      int d = EvalueInteretEQListeCtr(E, I, &factor);
      bool removed = false;
      while (d != 0) {
        const int64_t m = Mul64(d, factor);
        for (const ListeVar* v = E->Avant; v; v = v->Suiv) AjouteVarListeVar(&I->Avant, v, m);
        for (const ListeVar* v = E->Apres; v; v = v->Suiv) AjouteVarListeVar(&I->Apres, v, m);
        I->Cste = Add64(I->Cste, Mul64(m, E->Cste));
        // With no variable left the constraint reads 0 <= Cste or 0 >= Cste: either it is false
        // and the system contradictory, or it says nothing and is removed.
        if (!I->Avant && !I->Apres) {
          if ((I->Operande == INFERIEUR && I->Cste < 0) ||
              (I->Operande == SUPERIEUR && I->Cste > 0))
            error("Equation impossible dans un remplacement personnel");
          *pi = I->Suiv;
          DetruitListeCtr(I);
          removed = true;
          break;
        }
        int next = EvalueInteretEQListeCtr(E, I, &factor);
        // The substitution goes on only in the same direction; a change of sign would risk adding
        // and subtracting the same equation in turn.
        if (next == 0 || next != d) break;
      }
      if (!removed) pi = &I->Suiv;
    }
  }
}

// Drops inequalities with a zero constant that hold by signs alone when the variables are
// non-negative, such as -x - 2y <= z: nothing positive on the left, nothing negative on the right.
// For ">=" the signs are mirrored.
void RetirePlPos(ListeCtr** l) {
  for (ListeCtr** p = l; *p;) {
    ListeCtr* c = *p;
    bool trivial = false;
    if (c->Operande != EQ && c->Cste == 0) {
      const int64_t s = c->Operande == INFERIEUR ? 1 : -1;  // the sign left terms must not have
      trivial = true;
      for (const ListeVar* v = c->Avant; v && trivial; v = v->Suiv)
        if ((v->Coeff > 0 ? 1 : -1) == s) trivial = false;
      for (const ListeVar* v = c->Apres; v && trivial; v = v->Suiv)
        if ((v->Coeff > 0 ? 1 : -1) == -s) trivial = false;
    }
    if (trivial) {
      *p = c->Suiv;
      DetruitListeCtr(c);
    } else {
      p = &c->Suiv;
    }
  }
}

// Sorts by increasing average coefficient size per left term, then by number of left terms,
// relinking the nodes without copying them. For 3x + 2y <= z the key is (6 / 2, 2) = (3, 2).
// Within one key, A, B, C, D come out as A, D, C, B.
void OrdonneListeCtr(ListeCtr** l) {
  // Groups by key, the head first and later members right behind it.
  std::map<std::pair<int64_t, int64_t>, std::vector<ListeCtr*>> groups;
  for (ListeCtr* c = *l; c;) {
    ListeCtr* n = c->Suiv;
    // Cut here so that the last node relinked ends the list.
    c->Suiv = nullptr;
    const int64_t terms = CompteListeVar(c->Avant);
    const int64_t v1 = terms ? SommeCoeffListeCtr(c) / terms : 0;
    auto& g = groups[{v1, terms}];
    if (g.empty()) g.push_back(c);
    else g.insert(g.begin() + 1, c);
    c = n;
  }
  ListeCtr** tail = l;
  *l = nullptr;
  for (auto& [key, g] : groups)
    for (ListeCtr* c : g) {
      *tail = c;
      tail = &c->Suiv;
    }
}

// A t number encodes a transition and an index: with 3 places and 4 transitions, t9 is object 3 +
// 1 followed by "_2". P numbers fall into three successive ranges of NbPlaces each, the bounds
// being computed in 64 bits so that they cannot wrap.
std::string VarName(char type, uint32_t number) {
  if (type == 't') {
    if (NbTrans == 0) return "t" + std::to_string(number);
    return NomObjet(uint64_t(NbPlaces) + number % NbTrans) + "_" + std::to_string(number / NbTrans);
  }
  if (number < NbPlaces) return "M0(" + NomObjet(number) + ")";
  if (number < 2 * uint64_t(NbPlaces)) return NomObjet(number - NbPlaces);
  if (number < 3 * uint64_t(NbPlaces)) return NomObjet(number - 2 * uint64_t(NbPlaces)) + "_temp";
  return "P" + std::to_string(number);
}

namespace {

enum Token { FIN, OPERANDE, OPERATEUR, CSTE, VARIABLE };

struct Lu {
  Token kind = FIN;
  std::string text;
};

// One token of a solver text from position pos; one blank is skipped.
Lu AnalyseToken(const std::string& s, size_t* pos) {
  Lu t;
  // A second blank in a row is not skipped and ends in the error below.
  if (*pos < s.size() && s[*pos] == ' ') ++*pos;
  if (*pos >= s.size()) return t;
  const char c = s[*pos];
  if (c == '#' || c == '<' || c == '=' || c == '>') {
    t.kind = OPERANDE;
    t.text = c;
    ++*pos;
    if (c != '=' && *pos < s.size() && s[*pos] == '=') t.text += s[(*pos)++];
    return t;
  }
  if (c == '+' || c == '-' || c == '/') {
    t.kind = OPERATEUR;
    t.text = c;
    ++*pos;
    return t;
  }
  if (std::isdigit(static_cast<unsigned char>(c))) {
    t.kind = CSTE;
    while (*pos < s.size() && std::isdigit(static_cast<unsigned char>(s[*pos]))) t.text += s[(*pos)++];
    return t;
  }
  if ((c == 'P' || c == 't') && *pos + 1 < s.size() &&
      std::isdigit(static_cast<unsigned char>(s[*pos + 1]))) {
    t.kind = VARIABLE;
    t.text = c;
    ++*pos;
    while (*pos < s.size() && std::isdigit(static_cast<unsigned char>(s[*pos]))) t.text += s[(*pos)++];
    return t;
  }
  error("Chaine impossible a analyser");
}

int64_t Nombre64(const std::string& digits) {
  int64_t v = 0;
  for (char d : digits) v = Add64(Mul64(v, 10), d - '0');
  return v;
}

}  // namespace

// Variables numbered from NbPlaces up go to the left side and the others to the right, wherever
// they were written. With NbPlaces = 3, "P4 - 2 P1 >= 1" becomes P4 >= 1 + 2 P1.
ListeCtr* Str_to_Ctr(const std::string& text) {
  ListeCtr* c = CreaListeCtr(nullptr, nullptr, EQ, nullptr);
  size_t pos = 0;
  int64_t sign = 1;
  bool pending = false, slash = false, droite = false, fraction = false;
  int64_t number = 0;
  // Where the next denominator goes: a term, or the constant.
  ListeVar* dernier = nullptr;
  // A number is held in pending until the next token shows whether it is a coefficient or a
  // constant. Clearing dernier makes a following "/" apply to the constant.
  auto constante = [&]() {
    if (!pending) return;
    const int64_t v = Mul64(sign, number);
    c->Cste = droite ? Add64(c->Cste, v) : Add64(c->Cste, -v);
    pending = false;
    dernier = nullptr;
    sign = 1;
  };
  for (;;) {
    Lu t = AnalyseToken(text, &pos);
    if (t.kind == FIN) break;
    if (t.kind == CSTE) {
      if (slash) {
        const int64_t d = Nombre64(t.text);
        if (d == 0) error("Chaine impossible a analyser");
        if (dernier) dernier->Denom = d;
        else c->Denom = d;
        slash = false;
        continue;
      }
      constante();
      number = Nombre64(t.text);
      pending = true;
      continue;
    }
    if (t.kind == VARIABLE) {
      const uint32_t num = static_cast<uint32_t>(Nombre64(t.text.substr(1)));
      int64_t coeff = pending ? Mul64(sign, number) : sign;
      pending = false;
      sign = 1;
      const bool gauche = num >= NbPlaces;
      // The two flags are equal exactly when the term has to cross the relation, hence the change
      // of sign.
      if (gauche == droite) coeff = Mul64(coeff, -1);
      const std::string nom = t.text[0] == 'P' && num >= 2 * uint64_t(NbPlaces)
                                  ? t.text
                                  : VarName(t.text[0], num);
      ListeVar* v = CreaListeVar(nom, num, t.text[0], coeff, nullptr);
      ListeVar** side = gauche ? &c->Avant : &c->Apres;
      while (*side) side = &(*side)->Suiv;
      *side = v;
      dernier = v;
      continue;
    }
    if (t.kind == OPERATEUR) {
      if (t.text == "/") {
        if (pending) {
          constante();
        }
        slash = true;
        fraction = true;
        continue;
      }
      // The waiting constant must be stored before the new sign is read, since constante uses the
      // old sign and then resets it.
      constante();
      sign = t.text == "-" ? -1 : 1;
      continue;
    }
    // OPERANDE
    constante();
    if (t.text[0] == '#') error("Operande impossible a traiter dans une contrainte");
    c->Operande = t.text[0] == '<' ? INFERIEUR : t.text[0] == '>' ? SUPERIEUR : EQ;
    droite = true;
    dernier = nullptr;
  }
  constante();
  if (c->Avant && c->Avant->Coeff < 0) InverseCtr(c);
  if (fraction) {
    // Denominators are cleared one after the other: x/2 + y/3 <= 1 is multiplied by 2, then by 3,
    // giving 3x + 2y <= 6. They are positive, so the relation holds.
    if (c->Denom != 1) MultiplieListeCtr(c, c->Denom);
    for (ListeVar* v = c->Avant; v; v = v->Suiv)
      if (v->Denom != 1) MultiplieListeCtr(c, v->Denom);
    for (ListeVar* v = c->Apres; v; v = v->Suiv)
      if (v->Denom != 1) MultiplieListeCtr(c, v->Denom);
  }
  return c;
}

namespace {

// Coefficients 1, -3 and 2 print as "x -3*y + 2*z ": a negative number brings its own sign, and a
// unit coefficient is not written.
void PrintVEXAListeVar(std::string& out, const ListeVar* l) {
  for (bool first = true; l; l = l->Suiv, first = false) {
    if (!first && l->Coeff > 0) out += "+ ";
    if (Abs(l->Coeff) >= 2) out += std::to_string(l->Coeff) + "*";
    else if (l->Coeff == -1) out += "- ";
    out += l->Nom.empty() ? l->Type + std::to_string(l->Num) : l->Nom;
    out += ' ';
  }
}

}  // namespace

std::string CtrToVEXA(const ListeCtr* original) {
  // The sign change below works on a copy, so the caller's constraint is not altered.
  ListeCtr* c = CopyCtr(original);
  if (c->Avant && c->Avant->Coeff < 0) InverseCtr(c);
  std::string out;
  if (c->Avant) PrintVEXAListeVar(out, c->Avant);
  else out += std::to_string(-c->Cste) + " ";
  out += c->Operande == INFERIEUR ? "<= " : c->Operande == EQ ? " = " : ">= ";
  PrintVEXAListeVar(out, c->Apres);
  // Without right terms the constant is written even when it is 0, so that the relation has a
  // right side.
  if (!c->Apres) out += std::to_string(c->Cste);
  else if (c->Cste > 0) out += "+ " + std::to_string(c->Cste);
  else if (c->Cste < 0) out += std::to_string(c->Cste);
  DetruitListeCtr(c);
  return out;
}

void PrintVEXAListeCtr(const ListeCtr* l) {
  for (; l; l = l->Suiv) SendLine(CtrToVEXA(l));
}

}  // namespace caracterisation
