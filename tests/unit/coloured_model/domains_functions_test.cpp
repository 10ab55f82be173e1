// Domains, variables and colour functions.

#include <gtest/gtest.h>

#include "tests/unit/coloured_model/helpers.hpp"

namespace {

// C has four elements and D two; dc is the domain <C>, dcd is <C,D>, and x and y both range over
// C. The plain pointers refer to objects held by the three lists, so functions and terms built
// from them must not be used after the fixture is gone.
struct Fixture {
  PNClasses classes;
  Domains domains;
  Variables variables;
  PNClass* C;
  PNClass* D;
  Domain* dc;
  Domain* dcd;
  Variable* x;
  Variable* y;
  Fixture() {
    // The classes come first, because the domains and variables below store their addresses.
    C = classes.add(enumClass(0, "C", {"a", "b", "c", "d"}));
    D = classes.add(enumClass(1, "D", {"p", "q"}));
    Domain one("");
    one.addClass(C);
    dc = domains.add(one);
    Domain two("");
    two.addClass(C);
    two.addClass(D);
    dcd = domains.add(two);
    x = variables.add(Variable(0, "x", C));
    y = variables.add(Variable(1, "y", C));
  }
  // The terms are kept as given, neither merged nor reordered, so each test controls what the
  // simplification or the output starts from.
  CFunc func(std::initializer_list<CFuncTerm> terms) {
    CFunc f;
    for (const CFuncTerm& t : terms) f.terms.push_back(t);
    return f;
  }
  std::string print(const CFunc& f) {
    return text([&](std::ostream& os) { printCFunc(os, f); });
  }
  // Wraps a bare list of terms in a function, since the printing works on functions.
  std::string print(const std::list<CFuncTerm>& terms) {
    CFunc f;
    f.terms = terms;
    return print(f);
  }
};

TEST(Domains, NamingStorageAndDeclarations) {
  Domains list;
  ASSERT_EQ(list.domains.size(), 1u);
  // A new list already holds the domain without classes, named "null". It uses up number 0, so the
  // first generated name is dom1.
  EXPECT_EQ(list.domains[0]->name, "null");
  EXPECT_EQ(list.counter, 1);
  EXPECT_EQ(list.findByClassNames({}), list.domains[0].get());

  PNClass c = enumClass(0, "C", {"a"}), d = enumClass(1, "D", {"p"});
  Domain cd("");
  cd.addClass(&c);
  cd.addClass(&d);
  Domain* first = list.add(cd);
  // An unnamed domain is stored again even if one with the same classes exists, and takes the next
  // number. Whoever wants to reuse a domain must look it up by its class names first.
  Domain* second = list.add(cd);
  EXPECT_EQ(first->name, "dom1");
  EXPECT_EQ(second->name, "dom2");
  EXPECT_EQ(list.counter, 3);
  // Once it has a name, adding it again returns the stored object and creates nothing.
  EXPECT_EQ(list.add(*first), first);
  // The copy goes in unnamed, so before dom1; the first match is dom2.
  EXPECT_EQ(list.findByClassNames({"C", "D"}), second);
  EXPECT_EQ(list.findByName("dom2"), second);
  EXPECT_EQ(text([&](std::ostream& os) { printDomain(os, *first); }), "Domain dom1: <C,D>");

  int line = 7;
  std::ostringstream os;
  first->writeVexa(os, line);
  EXPECT_EQ(os.str(), "CM(11:declaration,1,7,1,14:dom1 IS <C,D>;)\n");
  EXPECT_EQ(line, 8);

  // Only "null" writes nothing; a one-class domain only the section line.
  Domains only;
  int l = 1;
  // The same stream serves both writes. It must still be empty after the first, so the text found
  // after the second is that write alone.
  std::ostringstream none;
  only.writeVexa(none, l);
  EXPECT_EQ(none.str(), "");
  Domain single("");
  single.addClass(&c);
  // A domain with one class takes the name of that class instead of a generated one.
  EXPECT_EQ(only.add(single)->name, "C");
  only.writeVexa(none, l);
  EXPECT_EQ(none.str(), "CM(11:declaration,1,1,1,6:Domain)\n");
  EXPECT_EQ(l, 2);

  // Ordered by class count, then class identifiers, then names.
  EXPECT_EQ(list.domains.size(), 3u);
  EXPECT_EQ(list.domains[0]->name, "null");
  Domain named("Z");
  named.addClass(&d);
  list.add(named);
  // Z has one class, so it goes after "null", which has none, and before the two-class domains.
  EXPECT_EQ(list.domains[1]->name, "Z");
  EXPECT_EQ(text([&](std::ostream& o) { printDomains(o, only); }),
            "Domains: {\nDomain null: <>\nDomain C: <C>\n} End Domains\n");
}

TEST(Variables, OrderLookupAndDeclarations) {
  PNClass car = enumClass(0, "Car", {"a"}), dir = enumClass(1, "Dir", {"n"});
  Variables list;
  std::ostringstream os;
  int line = 4;
  list.writeVexa(os, line);
  EXPECT_EQ(os.str(), "");
  EXPECT_EQ(line, 4);
  EXPECT_EQ(text([&](std::ostream& o) { printVariables(o, list); }), "Variables: {\n} End Variables\n");

  list.add(Variable(2, "y", &car));
  list.add(Variable(0, "x", &car));
  list.add(Variable(1, "z", &dir));
  // A second variable named x is accepted. The lookup by name still returns the earlier one,
  // number 0.
  Variable* again = list.add(Variable(2, "x", &dir));
  EXPECT_EQ(list.variables.back().get(), again);
  EXPECT_EQ(list.findByName("x")->number, 0);
  EXPECT_EQ(list.findByNumber(1)->name, "z");
  EXPECT_EQ(list.findByName("nope"), nullptr);
  // The extra x is removed so that the declarations below show only z for Dir.
  list.variables.pop_back();

  // One record opens the section, then each class gets one record with all its variables, so x and
  // y share a line. Three records take the line number from 4 to 7.
  list.writeVexa(os, line);
  EXPECT_EQ(os.str(),
            "CM(11:declaration,1,4,1,3:Var)\nCM(11:declaration,1,5,1,11:x,y in Car;)\n"
            "CM(11:declaration,1,6,1,9:z in Dir;)\n");
  EXPECT_EQ(line, 7);
  EXPECT_EQ(list.ofClass(&car).size(), 2u);
  EXPECT_EQ(list.ofClass(&car).front()->name, "x");

  // Only the exact name "S" is changed, since the same output uses S for a whole set, as in "<S
  // c1>". A longer name that starts with S is kept.
  EXPECT_EQ(Variable(0, "S", &car).gspnName(), "varS");
  EXPECT_EQ(Variable(0, "Sx", &car).gspnName(), "Sx");
  // A negative number means "not numbered", and then the names are compared. Otherwise the numbers
  // alone decide, so 5 "a" equals 5 "b", but 4 "a" differs from 5 "a".
  EXPECT_TRUE(Variable(-1, "a", nullptr) == Variable(5, "a", nullptr));
  EXPECT_FALSE(Variable(4, "a", nullptr) == Variable(5, "a", nullptr));
  EXPECT_TRUE(Variable(5, "a", nullptr) == Variable(5, "b", nullptr));
  EXPECT_EQ(text([&](std::ostream& o) { printVariable(o, *list.variables[0]); }),
            "Variable number 0 name \"x\" of class Car");
}

// Equal tuples add their coefficients. Tuples with equal coefficients that differ in one position
// are joined there: <a,x> and <b,x> become one term over {a,b}. <a,x> and <b,y> differ in two
// positions and stay apart, because joining them would also bring in <a,y> and <b,x>. A sum of 0
// leaves its term in place.
TEST(ColourFunctions, Simplification) {
  Fixture f;
  auto a = constant(els(*f.C, "a")), b = constant(els(*f.C, "b")), c = constant(els(*f.C, "c"));
  auto x = vars({{f.x, 0}}), y = vars({{f.y, 0}});
  struct Case {
    CFunc in;
    const char* out;
  } cases[] = {
      {f.func({term(f.dc, 2, {x}), term(f.dc, 3, {x})}), "5*<x>"},
      {f.func({term(f.dc, 1, {a}), term(f.dc, 1, {b})}), "<{0:a..1:b}.ALL>"},
      {f.func({term(f.dcd, 1, {a, vars({{f.x, 0}})}), term(f.dcd, 1, {b, y})}), "<a,x>+<b,y>"},
      {f.func({term(f.dc, 1, {x}), term(f.dc, 2, {y})}), "<x>+2*<y>"},
      {f.func({term(f.dcd, 1, {c, y}), term(f.dcd, 1, {a, x}), term(f.dcd, 1, {b, x})}),
       "<{0:a..1:b}.ALL,x>+<c,y>"},
      {f.func({term(f.dc, 1, {x}), term(f.dc, -1, {x})}), "0*<x>"},
      {f.func({term(f.dc, 1, {x}), term(f.dc, 1, {y})}), "<x + y>"},
  };
  for (Case& k : cases) EXPECT_EQ(f.print(k.in.simplify()), k.out);

  // Different kinds of position add up to an empty constant element.
  CFuncElt sum = x + a;
  EXPECT_FALSE(sum.isVar);
  EXPECT_TRUE(sum.elements.empty() && sum.vars.empty());
  // The sum is ordered by variable and then by shift, whatever the order of the operands.
  CFuncElt vs = vars({{f.y, 2}, {f.x, 1}}) + vars({{f.x, 0}});
  EXPECT_EQ(text([&](std::ostream& os) { printCFuncElt(os, vs); }), "x + x++1 + y++2");
}

TEST(ColourFunctions, SplittingElementSetsAndSignatures) {
  Fixture f;
  // AB and CD divide C, while D has no subclass. This is why the split below cuts the set of C and
  // leaves that of D whole.
  subclass(f.classes, 2, "AB", f.C, "ab");
  subclass(f.classes, 3, "CD", f.C, "cd");

  CFunc split = f.func({term(f.dcd, 2, {constant(f.C->elements), constant(f.D->elements)}),
                        term(f.dc, 1, {constant(els(*f.C, "c"))})});
  // The function is changed in place. The full set of C gives one term for AB and one for CD, each
  // keeping the coefficient 2, while {c} lies within CD already and is not widened to it.
  split.splitConstantSets();
  EXPECT_EQ(f.print(split), "2*<{0:a..1:b}.ALL,{0:p..1:q}.ALL>+2*<{2:c..3:d}.ALL,{0:p..1:q}.ALL>+<c>");
  // A set equal to a subclass is written with its name; the diagnostic text above always lists the
  // elements.
  EXPECT_EQ(split.toVexa(), "2*<AB.ALL,{0:p..1:q}.ALL>+2*<CD.ALL,{0:p..1:q}.ALL>+<c>");

  // A variable at a position of the class: the term gives no sets.
  CFuncTerm withVar = term(f.dcd, 1, {vars({{f.x, 0}}), constant(els(*f.D, "p"))});
  EXPECT_TRUE(withVar.elementSetsOf(*f.C).empty());
  EXPECT_EQ(names(withVar.elementSetsOf(*f.D)), "{p}");
  // The coefficients 1 and 2 keep the terms from being merged, so {a,b} and {b,c} are partitioned
  // into three blocks.
  CFunc two = f.func({term(f.dc, 1, {constant(els(*f.C, "ab"))}), term(f.dc, 2, {constant(els(*f.C, "bc"))})});
  EXPECT_EQ(names(two.elementSetsOf(*f.C)), "{a} {b} {c}");
  // Terms merged by the simplification first: the merged set keeps b twice.
  CFunc merged = f.func({term(f.dc, 1, {constant(els(*f.C, "ab"))}), term(f.dc, 1, {constant(els(*f.C, "bc"))})});
  EXPECT_EQ(names(merged.elementSetsOf(*f.C)), "{a,b,b,c}");
  EXPECT_TRUE(CFuncTerm(nullptr, 3).elementSetsOf(*f.C).empty());

  std::map<Variable*, int> ids{{f.x, 7}, {f.y, 8}};
  CFunc g = f.func({term(f.dcd, 1, {vars({{f.x, 0}, {f.y, 1}}), constant(els(*f.D, "p"))}),
                    term(f.dcd, 2, {vars({{f.y, 0}}), constant(els(*f.D, "q"))})});
  // A signature has one entry per position: the identifier of the variable there, or 0 for a
  // constant. The first term holds x and y++1 in one position and is split into one term for each.
  // The shift plays no part, so <y++1,p> joins 2*<y,q> under {8, 0}.
  auto groups = g.groupBySignature(ids);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups.begin()->first, (Signature{7, 0}));
  EXPECT_EQ(f.print(groups.begin()->second), "<x,p>");
  EXPECT_EQ(f.print(std::next(groups.begin())->second), "<y++1,p>+2*<y,q>");
  // Shorter signatures come first. Among equal lengths the order is not the numeric one, as 1
  // comes before -1.
  EXPECT_TRUE(SignatureLess()(Signature{1}, Signature{1, 0}));
  EXPECT_TRUE(SignatureLess()(Signature{1}, Signature{-1}));

  std::set<Variable*> seen;
  g.collectVariables(seen);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FALSE(f.C->ordered);
  // The flag sits on the class that all terms share, so the function without a shift has to be
  // checked before g, whose y++1 marks C as ordered.
  f.func({term(f.dc, 1, {vars({{f.x, 0}})})}).markSuccessorClasses();
  EXPECT_FALSE(f.C->ordered);
  g.markSuccessorClasses();
  EXPECT_TRUE(f.C->ordered);
}

TEST(ColourFunctions, TextForms) {
  Fixture f;
  // Naming the set {b,d} lets the two export forms write c1. The sets {a,b,c} and {a,c} match no
  // subclass and keep their listing in all three forms.
  subclass(f.classes, 2, "c1", f.C, "bd");
  Variable* s = f.variables.add(Variable(2, "S", f.C));
  struct Case {
    CFuncElt e;
    const char* diag;
    const char* vexa;
    const char* gspn;
  } cases[] = {
      {vars({{f.x, 0}}), "<x>", "<x>", "<x>"},
      {vars({{f.x, 2}}), "<x++2>", "<x++2>", "<2!x>"},
      {vars({{f.x, -1}}), "<x--1>", "<x--1>", "<1^x>"},
      {vars({{f.x, 0}, {f.y, 0}}), "<x + y>", "<x + y>", "<x + y>"},
      {vars({{s, 0}}), "<S>", "<S>", "<varS>"},
      {constant(els(*f.C, "a")), "<a>", "<a>", "<a>"},
      {constant(els(*f.C, "bd")), "<{1:b, 3:d}.ALL>", "<c1.ALL>", "<S c1>"},
      {constant(els(*f.C, "abc")), "<{0:a..2:c}.ALL>", "<{0:a..2:c}.ALL>", "<{0:a..2:c}.ALL>"},
      {constant(els(*f.C, "ac")), "<{0:a, 2:c}.ALL>", "<{0:a, 2:c}.ALL>", "<{0:a, 2:c}.ALL>"},
  };
  for (Case& k : cases) {
    CFunc g = f.func({term(f.dc, 1, {k.e})});
    EXPECT_EQ(f.print(g), k.diag);
    EXPECT_EQ(g.toVexa(), k.vexa);
    EXPECT_EQ(g.toGreatSPN(), k.gspn);
  }
  auto x = vars({{f.x, 0}}), y = vars({{f.y, 0}});
  // The diagnostic text joins terms with "+" and prints the coefficient with its sign, giving
  // "+-1*<x>", where the export forms write "-<x>". A term without a domain, or with the empty
  // one, is just its number.
  struct Sum {
    CFunc g;
    const char* diag;
    const char* vexa;
    const char* gspn;
  } sums[] = {
      {f.func({term(f.dc, 1, {y}), term(f.dc, -1, {x})}), "<y>+-1*<x>", "<y>-<x>", "<y>-<x>"},
      {f.func({term(f.dc, 1, {y}), term(f.dc, 1, {x})}), "<y>+<x>", "<y>+<x>", "<y>+<x>"},
      {f.func({term(f.dc, -2, {x})}), "-2*<x>", "2*<x>", "2<x>"},
      {f.func({term(f.dc, 3, {y}), term(f.dc, 0, {x})}), "3*<y>+0*<x>", "3*<y>-0*<x>", "3<y>-0<x>"},
      {f.func({CFuncTerm(nullptr, 3)}), "3", "3", "3"},
      {f.func({CFuncTerm(f.domains.domains[0].get(), -2)}), "-2", "-2", "-2"},
      {f.func({}), "", "", ""},
  };
  for (Sum& k : sums) {
    EXPECT_EQ(f.print(k.g), k.diag);
    EXPECT_EQ(k.g.toVexa(), k.vexa);
    EXPECT_EQ(k.g.toGreatSPN(), k.gspn);
  }
  // The first stored term decides, as no simplification or sorting takes place before.
  EXPECT_EQ(f.func({term(f.dc, 4, {x}), term(f.dc, 1, {y})}).firstCoefficient(), 4);
}

}  // namespace
