// Text form of constraints.
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_internal.hpp"

#include <cstdio>

using namespace solverq_state;

namespace {

const char* relation(int p) {
  switch (p) {
    case EGAL: return "=";
    case DIF: return "#";
    case INF: return "<=";
    case SUP: return ">=";
    case INF_STRICT: return "<";
    case SUP_STRICT: return ">";
    default: solverq_fatal("Probleme de predicat", 1);
  }
}

bool est_liste(int64_t id) {
  if (!dico_local) return false;
  auto& v = dico_local->listes;
  return static_cast<size_t>(id) < v.size() && v[static_cast<size_t>(id)];
}

std::string nom(int64_t id, X_TYPE type, BOOL strict) {
  std::string n;
  if (dict_getname(id, dico_local, n)) return n;
  if (est_liste(id)) return "$L" + std::to_string(id);
  if (type == S_VAR) return (strict ? "$S" : "$s") + std::to_string(id);
  return (strict ? "$X" : "$x") + std::to_string(id);
}

std::string nom_var(int64_t id) { return nom(id, X_VAR, FALSE); }

std::string atome(const mpz_class& n) {
  std::string s;
  if (n.fits_slong_p() && dict_getname(n.get_si(), dico_ident, s)) return s;
  return n.get_str();
}

std::string fraction(mpz_class num, mpz_class den) {
  reduire_fraction(num, den);
  if (den == 1) return num.get_str();
  return num.get_str() + "/" + den.get_str();
}

std::string monome(const mpz_class& c, const linear_term* t) {
  std::string n = nom(t->id, t->type, t->strict);
  if (c == 1) return n;
  return c.get_str() + n;
}

// Terms (with signs) after a first item, or starting the text.
void suite(std::string& out, const mpz_class& c, const linear_term* t, bool premier) {
  if (premier) {
    if (c < 0) out += "-" + monome(-c, t);
    else out += monome(c, t);
    return;
  }
  out += c < 0 ? " - " : " + ";
  out += monome(abs(c), t);
}

void lineaire(std::string& out, const contrainte* c) {
  const linear_term* lead = c->corps.contr.termes;
  int p = c->predicat;
  if (!lead) {
    out += c->cte.get_str() + " " + relation(p) + " 0";
    return;
  }
  int signe = lead->coeff < 0 ? -1 : 1;
  if (signe < 0) p = mirror_predicat(p);
  if (!lead->next) {
    out += nom(lead->id, lead->type, lead->strict) + " " + relation(p) + " ";
    mpz_class num = -c->cte * signe, den = abs(lead->coeff);
    if (c->ctype == CHAINE && den == 1) out += atome(num);
    else out += fraction(num, den);
    return;
  }
  out += monome(abs(lead->coeff), lead) + " " + relation(p) + " ";
  mpz_class k = -c->cte * signe;
  bool premier = true;
  if (k != 0) {
    out += k.get_str();
    premier = false;
  }
  for (const linear_term* t = lead->next; t; t = t->next) {
    suite(out, -t->coeff * signe, t, premier);
    premier = false;
  }
}

void element(std::string& out, const elem* e, bool parentheses) {
  if (e->t == VAR) {
    out += nom_var(e->en_tete);
    return;
  }
  if (e->t == CHAINE) {
    out += atome(e->cte);
    return;
  }
  std::string s;
  bool premier = true;
  int n = 0;
  for (const linear_term* t = e->element; t; t = t->next, ++n) {
    suite(s, t->coeff, t, premier);
    premier = false;
  }
  if (e->cte != 0 || premier) {
    if (premier) s += e->cte.get_str();
    else s += (e->cte < 0 ? " - " : " + ") + mpz_class(abs(e->cte)).get_str();
    ++n;
  }
  bool compose = n > 1 || (e->element && e->element->coeff != 1);
  if (e->den_commun != 1) {
    s = (n > 1 ? "(" + s + ")" : s) + "/" + e->den_commun.get_str();
    compose = true;
  }
  if (compose && parentheses) out += "(" + s + ")";
  else out += s;
}

void liste(std::string& out, const contrainte* c) {
  out += nom_var(c->corps.liste.id);
  out += c->predicat == DIF ? " # <" : " = <";
  bool premier = true;
  for (const elem* e = c->corps.liste.corps; e; e = e->next) {
    if (!premier) out += ",";
    premier = false;
    element(out, e, false);
  }
  out += ">";
}

}  // namespace

void afficher_contrainte(std::string& out, const contrainte* c) {
  switch (c->ctype) {
    case TERME: case VAR: case CHAINE:
      lineaire(out, c);
      return;
    case LISTE:
      liste(out, c);
      return;
    case CARD:
      out += nom_var(c->corps.liste.id) + " = |" + nom_var(c->corps.liste.id2) + "|";
      return;
    case CONC:
      out += nom_var(c->corps.liste.id) + "=" + nom_var(c->corps.liste.id2) + "." +
             nom_var(c->corps.liste.card);
      return;
    case NL: {
      out += nom_var(c->corps.liste.id) + " = ";
      const elem* a = c->corps.liste.corps;
      element(out, a, true);
      switch (c->predicat) {
        case '|': out += " div "; break;
        default: out += " "; out += static_cast<char>(c->predicat); out += " "; break;
      }
      element(out, a->next, true);
      return;
    }
    case DISJ: {
      const auto& ms = c->corps.liste.membres;
      if (ms.size() > 1) out += "[";
      for (size_t i = 0; i < ms.size(); ++i) {
        if (i) out += ",";
        afficher_contrainte(out, ms[i]);
      }
      if (ms.size() > 1) out += "]";
      return;
    }
    default:
      std::fflush(stdout);
      solverq_fatal("Probleme avec le type de la contrainte", 1);
  }
}

void constraint_to_string(const contrainte* c, std::string& buffer, DESC_DICO* dico) {
  dico_local = dico;
  buffer.clear();
  afficher_contrainte(buffer, c);
}

void constraint_out(const contrainte* c, DESC_DICO* dico) {
  std::string s;
  constraint_to_string(c, s, dico);
  std::fputs(s.c_str(), stdout);
}
