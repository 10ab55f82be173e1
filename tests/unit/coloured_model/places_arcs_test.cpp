// Places, marks and markings, and arcs.

#include <gtest/gtest.h>

#include "tests/unit/coloured_model/helpers.hpp"
#include "tests/probes/pnet_probe/test_parsers.hpp"

namespace {

// Checks marks, markings, places and arcs on nets over two small classes, C = {a, b, c} and X =
// {x, y}, with one domain over C and one over both. The fixture makes its net the parsers' net on
// construction, so that marking and valuation texts can be resolved; marks can also be built
// directly, without a parser. The tests then follow such values through expansion, compaction,
// splitting by subclasses and the Vexa, GreatSPN and SMART writers. Several expected texts depend
// on list order and on earlier numbering, so the statements within a test cannot be freely
// reordered.
struct Net {
  PNet net;
  PNClass* C;
  PNClass* X;
  Domain* dc;
  Domain* dcx;
  Net() {
    setTestParserNet(&net);
    C = net.classes.add(enumClass(0, "C", {"a", "b", "c"}));
    X = net.classes.add(enumClass(1, "X", {"x", "y"}));
    // Left without a name, this domain still shows up as "C" in the place writers below, after its
    // class.
    Domain one("");
    one.addClass(C);
    dc = net.domains.add(one);
    Domain two("CX");
    two.addClass(C);
    two.addClass(X);
    dcx = net.domains.add(two);
  }
  // Takes one string per class of the domain, in the domain's order, each letter naming an
  // element: {"ab", "x"} gives {a,b} for C and {x} for X. There must be at least as many strings
  // as classes, since the index is not checked; an empty string makes an empty component.
  Mark mark(Domain* d, int m, const std::vector<std::string>& comps) {
    Mark k(d, m);
    std::size_t i = 0;
    for (PNClass* c : d->classes) k.components.push_back(els(*c, comps[i++]));
    return k;
  }
};

std::string print(const Mark& m) {
  return text([&](std::ostream& os) { printMark(os, m); });
}

// Wraps the list in a Marking because the printer works on one; the marks appear in list order.
std::string print(const std::list<Mark>& marks) {
  Marking g;
  g.marks = marks;
  return text([&](std::ostream& os) { printMarking(os, g); });
}

TEST(Layout, Texts) {
  LayoutRecord r;
  EXPECT_EQ(r.positionCommand(5), "PO(5,100,100)");
  EXPECT_EQ(r.textPositionCommand(5, "marking"), "PT(5,7:marking,100,100)");
  EXPECT_EQ(r.scaleText(), "1.000000 1.000000 ");
  r.gspnX = 2.5;
  r.x = -3;
  // The scale text follows gspnX alone here, while the new x shows only in the position command:
  // drawing position and GreatSPN scale are separate values.
  EXPECT_EQ(r.scaleText(), "2.500000 1.000000 ");
  EXPECT_EQ(r.positionCommand(1), "PO(1,-3,100)");
}

TEST(Marks, PrintingExpansionAndCompaction) {
  Net n;
  EXPECT_EQ(print(n.mark(n.dcx, 1, {"a", "x"})), "<a,x>");
  // A multiplicity of 1 is left out, others are put in front. A component with several elements
  // prints as a range of index:name pairs, one with a single element as the bare name.
  EXPECT_EQ(print(n.mark(n.dcx, 2, {"ab", "x"})), "2*<{0:a..1:b}.ALL,x>");
  EXPECT_EQ(print(Mark(nullptr, 3)), "3");
  EXPECT_EQ(print(Mark(n.net.domains.findByName("null"), 4)), "4");

  Marking m;
  m.addMark(n.mark(n.dc, 1, {"a"}));
  m.addMark(n.mark(n.dc, 1, {"b"}));
  // addMark puts the new mark in front, so the last one added prints first.
  EXPECT_EQ(print(m.marks), "<b>, <a>");

  // Expansion makes one mark per combination, the last component running fastest, and each keeps
  // the multiplicity: 2 elements times 2 gives 4 marks of 2.
  EXPECT_EQ(print(n.mark(n.dcx, 2, {"ab", "xy"}).expand()), "2*<a,x>, 2*<a,y>, 2*<b,x>, 2*<b,y>");
  EXPECT_EQ(print(Mark(nullptr, 7).expand()), "7");
  Mark hole = n.mark(n.dcx, 1, {"a", ""});
  // An empty component leaves no combination at all, so the result is an empty list, whereas the
  // mark without a domain above expands to itself.
  EXPECT_TRUE(hole.expand().empty());

  // Equal colours add up, 2 + 3 = 5. <a,x> and <b,y> must stay apart, since joining them would
  // also cover <a,y> and <b,x>; only when all four are there do they become one mark. Different
  // multiplicities, 1 and 2, are not joined either.
  struct Case {
    std::list<Mark> in;
    const char* out;
  } cases[] = {
      {{n.mark(n.dc, 2, {"a"}), n.mark(n.dc, 3, {"a"})}, "5*<a>"},
      {{n.mark(n.dcx, 1, {"a", "x"}), n.mark(n.dcx, 1, {"b", "y"})}, "<a,x>, <b,y>"},
      {{n.mark(n.dcx, 1, {"a", "x"}), n.mark(n.dcx, 1, {"b", "x"}), n.mark(n.dcx, 1, {"a", "y"}),
        n.mark(n.dcx, 1, {"b", "y"})},
       "<{0:a..1:b}.ALL,{0:x..1:y}.ALL>"},
      {{n.mark(n.dc, 1, {"a"}), n.mark(n.dc, 2, {"b"})}, "<a>, 2*<b>"},
  };
  for (Case& k : cases) EXPECT_EQ(print(compactMarks(k.in)), k.out);
}

TEST(Marks, ElementSetsSubclassesAndTexts) {
  Net n;
  PNClass* c1 = subclass(n.net.classes, 2, "C1", n.C, "ab");
  subclass(n.net.classes, 3, "C2", n.C, "c");
  PNClass* c11 = subclass(n.net.classes, 4, "C11", c1, "a");
  subclass(n.net.classes, 5, "C12", c1, "b");
  // C11 is dynamic because its parent C1 is itself a subclass of C.
  EXPECT_EQ(c11->kind, DYNAMIC);

  Marking m;
  m.addMark(n.mark(n.dcx, 1, {"a", "x"}));
  m.addMark(n.mark(n.dcx, 1, {"b", "xy"}));
  EXPECT_EQ(names(m.elementSetsOf(*n.C)), "{a} {b}");
  EXPECT_EQ(print(m.marks), "<b,{0:x..1:y}.ALL>, <a,x>");
  // The marks mention {x} and {x,y}. The answer consists of disjoint sets, so the overlap is cut
  // away and {x} and {y} remain.
  EXPECT_EQ(names(m.elementSetsOf(*n.X)), "{x} {y}");

  Marking s;
  s.addMark(n.mark(n.dcx, 2, {"abc", "x"}));
  s.splitBySubclasses();
  // The mark is cut along the innermost subclasses, C11, C12 and C2, which hold one element each.
  // X has no subclasses, so x stays, and each part keeps the multiplicity 2.
  EXPECT_EQ(print(s.marks), "2*<a,x>, 2*<b,x>, 2*<c,x>");
  Marking t;
  t.addMark(n.mark(n.dcx, 1, {"abc", "xy"}));
  t.addMark(n.mark(n.dcx, 2, {"ab", "y"}));
  // The set {a,b} is exactly C1 and is written by its name; {a,b,c} matches no subclass and stays
  // a range.
  EXPECT_EQ(t.toVexa(), "2*<C1.ALL,y>, <{0:a..2:c}.ALL,{0:x..1:y}.ALL>");
  // C1 has subclasses of its own: they are compared, not C1.
  EXPECT_EQ(t.toGreatSpn(), "2 <{0:a..1:b}.ALL,y> + <{0:a..2:c}.ALL,{0:x..1:y}.ALL>");
  Marking u;
  u.addMark(n.mark(n.dcx, 1, {"a", "x"}));
  u.addMark(n.mark(n.dcx, 1, {"c", "x"}));
  // In the Vexa text the static C2 stands for c, but a stays an element although the dynamic C11 =
  // {a} matches it. GreatSPN uses both names, with "S" only before the static one.
  EXPECT_EQ(u.toVexa(), "<C2.ALL,x>, <a,x>");
  EXPECT_EQ(u.toGreatSpn(), "<S C2,x> + <C11,x>");
}

TEST(Places, NamingNumberingAndLookups) {
  Places list;
  EXPECT_EQ(list.add(Place(2, -1, "", nullptr)), 1);
  list.add(Place(0, -1, "", nullptr));
  list.add(Place(1, 10, "P_1", nullptr));
  // A second place with identifier 1 is accepted, and findById keeps returning the one added
  // earlier. Arcs treat a repeated identifier differently, see the test below.
  EXPECT_EQ(list.add(Place(1, 12, "dup", nullptr)), 1);
  EXPECT_EQ(list.findById(1)->name, "P_1");
  EXPECT_EQ(list.findByName("dup")->ParvisNum, 12);
  EXPECT_EQ(list.findByParvisNum(99), nullptr);
  list.nameUnnamed();
  std::string got;
  for (auto& p : list.places) got += p->name + " ";
  // The list is ordered by identifier, not by time of adding, with equal ones in the order they
  // came. P_1 is taken, so the unnamed places get P_2 and P_3.
  EXPECT_EQ(got, "P_2 P_1 dup P_3 ");
  // From 4 the first place gets 5; the existing 10 and 12 move the counter to 11 and then 13, so
  // the last gets 14. Identifiers become positions, which ends the duplicate 1.
  EXPECT_EQ(list.number(4), 14);
  got.clear();
  for (auto& p : list.places) got += std::to_string(p->identifier) + ":" + std::to_string(p->ParvisNum) + " ";
  EXPECT_EQ(got, "0:5 1:10 2:12 3:14 ");
}

TEST(Places, WritersAndMarkings) {
  Net n;
  n.net.places.add(Place(0, 5, "P0", n.dc));
  Place* p = n.net.places.findById(0);
  ASSERT_NE(p->setMarking("<a>", false), nullptr);
  EXPECT_EQ(text([&](std::ostream& os) { p->writeVexa(os); }),
            "CN(5:place,5)\nPO(5,100,100)\nCT(4:name,5,2:P0)\nPT(5,4:name,100,100)\nCT(6:domain,5,1:C)\n"
            "PT(5,6:domain,100,100)\nCT(7:marking,5,3:<a>)\nPT(5,7:marking,100,100)\n");
  // No result from the parser: the marking stays.
  testing::internal::CaptureStderr();
  EXPECT_EQ(p->setMarking("<zz>", false), nullptr);
  testing::internal::GetCapturedStderr();
  ASSERT_NE(p->marking, nullptr);
  EXPECT_EQ(p->marking->toVexa(), "<a>");
  // Copies share the marking.
  Place copy = *p;
  EXPECT_EQ(copy.marking.get(), p->marking.get());
  EXPECT_EQ(text([&](std::ostream& os) { printPlace(os, *p); }),
            "Place P0 internal id=0 ParvisNum=5 Domain C: <C> marking:\"<a>\"");

  // Without name, domain and marking their records are left out, and only the object and its
  // position are written.
  Place bare(1, 6, "", nullptr);
  EXPECT_EQ(text([&](std::ostream& os) { bare.writeVexa(os); }), "CN(5:place,6)\nPO(6,100,100)\n");
  EXPECT_EQ(text([&](std::ostream& os) { printPlace(os, bare); }), "Place  internal id=1 ParvisNum=6");

  // GreatSPN: an uncoloured place, then two coloured marked places.
  Places list;
  list.add(Place(0, -1, "U", nullptr));
  list.findById(0)->setMarking("2", false);
  list.add(Place(1, -1, "A", n.dc));
  list.findById(1)->setMarking("<a>", false);
  list.add(Place(2, -1, "B", n.dcx));
  list.findById(2)->setMarking("<b,y>", false);
  std::ostringstream def, net;
  int count = 0;
  // Definitions of coloured markings go to one stream and the places to the other. For each such
  // marking the counter goes up and the place refers to it as -(10000 + count): -10001 for A,
  // -10002 for B. U is uncoloured and carries its 2 directly.
  list.writeGreatSpn(def, net, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(net.str(),
            "U    2 1.000000 1.000000 1.000000 1.000000 0 \n"
            "A    -10001 1.000000 1.000000 1.000000 1.000000 0 1.000000 1.000000 C\n"
            "B    -10002 1.000000 1.000000 1.000000 1.000000 0 1.000000 1.000000 C,X\n");
  EXPECT_EQ(def.str(), "(M_A m 1.000000 1.000000  (@m\n<a>\n))\n(M_B m 1.000000 1.000000  (@m\n<b,y>\n))\n");

  Places plain;
  plain.add(Place(0, -1, "p", nullptr));
  plain.findById(0)->setMarking("3", false);
  plain.add(Place(1, -1, "q", nullptr));
  EXPECT_EQ(text([&](std::ostream& os) { plain.writeSmart(os); }),
            "     place p, q; \n     partition ( p, q); \n     init( p:3); \n");
  std::ostringstream smart;
  // The writer ends the process when it meets a coloured place, so the check runs in a child
  // process and the other tests go on.
  EXPECT_EXIT(list.writeSmart(smart), testing::ExitedWithCode(1), "Colored nets are not currently supported");

  // Element sets of the places: the whole class first.
  Places sets;
  sets.add(Place(0, -1, "s", n.dc));
  sets.findById(0)->setMarking("<b>", false);
  sets.add(Place(1, -1, "t", n.dcx));
  // The marking <b> separates b from the rest of C. No marking mentions an element of X, so X
  // stays in one piece.
  EXPECT_EQ(names(sets.elementSetsOf(*n.C)), "{b} {a,c}");
  EXPECT_EQ(names(sets.elementSetsOf(*n.X)), "{x,y}");
}

TEST(Arcs, SetOrderNumberingAndWriters) {
  Net n;
  n.net.places.add(Place(0, 5, "P", n.dc));
  n.net.places.add(Place(1, 6, "Q", nullptr));
  Place* p = n.net.places.findById(0);
  Place* q = n.net.places.findById(1);
  Transition* t = n.net.transitions.add(Transition(0, 7, "T", 0));
  n.net.variables.add(Variable(0, "x", n.C));

  Arcs arcs;
  Arc* first = arcs.add(Arc(3, q, t, 1, "1", -1, true, false));
  // An arc whose identifier is already present is not added: the existing arc comes back with its
  // own contents, and the size stays 1.
  EXPECT_EQ(arcs.add(Arc(3, q, t, 0, "<x>", 40, false, false)), first);
  EXPECT_EQ(arcs.size(), 1u);
  arcs.add(Arc(2, q, t, 0, "1", 10, false, false));
  arcs.add(Arc(1, p, t, 1, "<x>", -1, false, false));
  EXPECT_EQ(arcs.findByParvisNum(77), nullptr);
  EXPECT_EQ(arcs.findById(3), first);
  // In identifier order the arcs carry -1, 10 and -1. From 4 they get 5, keep 10 (counter now 11)
  // and get 12, and their identifiers become 0, 1 and 2.
  EXPECT_EQ(arcs.number(4), 12);
  std::string got;
  for (auto& a : arcs.arcs) got += std::to_string(a->identifier) + ":" + std::to_string(a->ParvisNum) + " ";
  EXPECT_EQ(got, "0:5 1:10 2:12 ");

  // These lookups use the identifiers after numbering: the arcs were created as 1, 2 and 3.
  Arc* val = arcs.findById(0);
  Arc* toQ = arcs.findById(1);
  Arc* inhib = arcs.findById(2);
  EXPECT_EQ(text([&](std::ostream& os) { printArcs(os, arcs); }),
            "Arcs: {\nArc id=0 ParvisNum=5 connects Place: P to Transition:T; valuation <x>;\n"
            "Arc id=1 ParvisNum=10 connects Transition :T to Place: Q; valuation 1;\n"
            "Inhibitor Arc id=2 ParvisNum=12 connects Place: Q to Transition:T; valuation 1;\n} End Arcs\n");
  // Each record gives the arc's number, then source and target by their own numbers: 5,7 is P to
  // T, 7,6 is T to Q. A valuation of 1 gets no record.
  EXPECT_EQ(text([&](std::ostream& os) { arcs.writeVexa(os); }),
            "CA(3:arc,5,5,7)\nCT(9:valuation,5,3:<x>)\nPT(5,9:valuation,100,100)\nCA(3:arc,10,7,6)\n"
            "CA(13:inhibitor arc,12,6,7)\n");
  EXPECT_EQ(text([&](std::ostream& os) { toQ->writeSmart(os); }), "T:Q");
  EXPECT_EQ(text([&](std::ostream& os) { val->writeSmart(os); }), "P:T:<x>\n");
  EXPECT_EQ(text([&](std::ostream& os) { inhib->writeSmart(os); }), "Q:T");

  // The point adds a line of its own, and the third number of the arc line, the count of points,
  // becomes 1.
  val->points.push_back(LayoutRecord{0, 0, 1.5, 2.25});
  EXPECT_EQ(text([&](std::ostream& os) {
              os.precision(4);
              val->writeGreatSpn(os);
            }),
            "   1   1   1 0 1.000000 1.000000 <x>\n1.5 2.25\n");
  Arc weighted(9, q, t, 1, "1", -1, false, false);
  weighted.valuation.terms.front().coefficient = 3;
  EXPECT_EQ(text([&](std::ostream& os) { weighted.writeGreatSpn(os); }), "   3   2   0 0\n");

  // Assignment keeps the inhibitor flag, the points and the layout.
  Arc target(8, q, t, 0, "1", 1, true, false);
  target.valuationLayout.x = 5;
  // The target differs from val in flag, points and layout beforehand, so copying any of them
  // would show. Identifier and valuation do come from val.
  target = *val;
  EXPECT_TRUE(target.inhibitor);
  EXPECT_TRUE(target.points.empty());
  EXPECT_EQ(target.valuationLayout.x, 5);
  EXPECT_EQ(target.identifier, 0);
  EXPECT_EQ(target.valuation.toVexa(), "<x>");

  // A valuation text the parser refuses keeps the previous function.
  val->setValuation("<nope>");
  EXPECT_EQ(val->valuation.toVexa(), "<x>");
  val->setValuation("<a>");
  EXPECT_EQ(val->valuation.toVexa(), "<a>");
  // The list divides the whole class by the valuations, so <a> leaves {b,c} as the rest. An arc
  // asked alone returns only what its own valuation mentions, which for the colourless 1 is
  // nothing.
  EXPECT_EQ(names(arcs.elementSetsOf(*n.C)), "{a} {b,c}");
  EXPECT_TRUE(toQ->elementSetsOf(*n.C).empty());
}

}  // namespace
