// Transitions, the net with its numbering and writers, and class
// refinement.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "classes/coloured_parsers.hpp"
#include "tests/unit/coloured_model/helpers.hpp"

namespace {

// Builds small nets by hand and compares what they print or write, character for character, with
// expected texts, so a changed blank or number format fails here. Guard and marking texts name
// variables and elements, which is why the tests make a net current with setCurrentNet, directly
// or through the Small fixture, before they set such texts. Numbers are then handed out to places,
// transitions and arcs from one running counter, and the refinement test reads guards, arc
// valuations and markings back after the classes have been split. Files written to the temporary
// directory are read back whole for comparison.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

TEST(Transitions, CopiesNamingNumberingAndGuards) {
  PNet net;
  // Guard texts are resolved against the current net, so x and y in setGuard below are found only
  // because this net is current and already holds both variables.
  setCurrentNet(&net);
  PNClass* c = net.classes.add(enumClass(0, "C", {"a", "b"}));
  net.variables.add(Variable(0, "x", c));
  net.variables.add(Variable(1, "y", c));
  Transition t(0, 4, "T", 0);
  EXPECT_EQ(text([&](std::ostream& os) { printTransition(os, t); }),
            "Transition T internal id=0 ParvisNum=4 guard :\"[TRUE]\"");
  // Strings in this format carry their length in front: "4:name" is four letters, "1:T" one. The
  // bare 4 in each record is the transition's ParvisNum, not its identifier 0.
  EXPECT_EQ(text([&](std::ostream& os) { t.writeVexa(os); }),
            "CN(10:transition,4)\nPO(4,100,100)\nCT(4:name,4,1:T)\nPT(4,4:name,100,100)\n");
  t.setGuard("x = y", false);
  EXPECT_EQ(t.guard->toText(), "[(x=y)]");
  testing::internal::CaptureStderr();
  // The net has no variable nope, so this text is refused and the guard set before it stays in
  // place. The captured message is dropped, as only the surviving guard matters here.
  t.setGuard("x = nope", false);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(t.guard->toText(), "[(x=y)]");

  t.objectLayout.x = 1;
  t.guardLayout.y = 2;
  t.nameLayout.gspnX = 3.0;
  // A copy starts with default layouts (100 for positions, 1.0 for scales) whatever the source
  // holds, but gets a guard tree of its own: equal text, different pointer. Changing the copy's
  // guard therefore must not reach the source.
  Transition copy(t);
  EXPECT_EQ(copy.objectLayout.x, 100);
  EXPECT_EQ(copy.guardLayout.y, 100);
  EXPECT_EQ(copy.nameLayout.gspnX, 1.0);
  EXPECT_NE(copy.guard.get(), t.guard.get());
  EXPECT_EQ(copy.guard->toText(), "[(x=y)]");

  // With priority 3 instead of 0 the same writer names the object an immediate transition and adds
  // a priority record.
  Transition im(1, 9, "I", 3);
  EXPECT_EQ(text([&](std::ostream& os) { im.writeVexa(os); }),
            "CN(20:immediate transition,9)\nPO(9,100,100)\nCT(4:name,9,1:I)\nPT(9,4:name,100,100)\n"
            "CT(8:priority,9,1:3)\n");

  Transitions list;
  list.add(Transition(0, -1, "", 0));
  list.add(Transition(1, 15, "T_1", 0));
  list.add(Transition(2, -1, "", 0));
  // T_1 is already taken, so the two unnamed transitions become T_2 and T_3.
  list.nameUnnamed();
  EXPECT_EQ(list.transitions[0]->name + list.transitions[2]->name, "T_2T_3");
  // The counter is raised before each use and moves to one past a larger number it meets. From 10:
  // the first transition gets 11, the existing 15 moves the counter to 16, and the last gets 17,
  // which is also the result.
  EXPECT_EQ(list.numberObjects(10), 17);
  EXPECT_EQ(list.transitions[0]->ParvisNum, 11);
  EXPECT_EQ(list.transitions[2]->ParvisNum, 17);
  Transitions set;
  set.add(Transition(5, 3, "A", 0));
  set.add(Transition(5, 8, "B", 0));
  // The numbers 3 and 8 are kept, and the result is one past the larger, 9. Starting from 20,
  // neither number is above the counter, so 20 comes back unchanged.
  EXPECT_EQ(set.numberObjects(2), 9);
  EXPECT_EQ(set.numberObjects(20), 20);
  // Both transitions came in with identifier 5, yet B now has 1: identifiers given to the
  // constructor do not survive as they were, so lookups by identifier must use the reassigned
  // ones.
  EXPECT_EQ(set.findByName("B")->identifier, 1);
  EXPECT_EQ(set.findByParvisNum(3)->name, "A");
  EXPECT_EQ(set.findById(7), nullptr);
  EXPECT_TRUE(set < list);
  Transitions copies;
  copies = set;
  EXPECT_TRUE(copies == set);
}

TEST(Transitions, SmartAndGreatSpnArcGroups) {
  PNet net;
  setCurrentNet(&net);
  net.places.add(Place(0, -1, "p", nullptr));
  net.places.add(Place(1, -1, "q", nullptr));
  Transition* t = net.transitions.add(Transition(0, -1, "T0", 0));
  Place* p = net.places.findById(0);
  Place* q = net.places.findById(1);
  // The fourth argument gives the direction, 1 from place to transition and 0 back, and the
  // seventh marks an inhibitor. This yields one input, one inhibitor and one output arc, one for
  // each group the writers keep apart.
  for (Arc a : {Arc(0, p, t, 1, "1", -1, false, false), Arc(1, q, t, 1, "1", -1, true, false),
                Arc(2, q, t, 0, "1", -1, false, false)}) {
    Arc* s = net.arcs.add(a);
    p->addArc(s);
    t->addArc(s);
  }
  // A coefficient above one must show up in both formats: as ":2" after p:T0 in the SMART text,
  // and as the leading 2 of the GreatSPN arc line "2 1 0 0", where the second number is the
  // place's identifier plus one.
  net.arcs.findById(0)->valuation.terms.front().coefficient = 2;
  EXPECT_EQ(text([&](std::ostream& os) { t->writeSmart(os); }),
            "     trans T0 ; \n     firing (T0:expo(1.0)) ;\n     arcs (p:T0:2\n, T0:q  ); \n inhibit(q:T0  ); \n");
  EXPECT_EQ(text([&](std::ostream& os) { t->writeGreatSpn(os); }),
            "T0  1.0   1   0   1 0 1.000000 1.000000  1.000000 1.000000  1.0 1.0 0\n"
            "   2   1   0 0\n   1\n   1   2   0 0\n   1\n   1   2   0 0\n");
}

// Common start for the net tests: the net is current from construction on, with class C = {a, b,
// c} and a domain D over it. C and D point to what the net's add calls returned and are not
// deleted here.
struct Small {
  PNet net;
  PNClass* C;
  Domain* D;
  Small() {
    setCurrentNet(&net);
    C = net.classes.add(enumClass(0, "C", {"a", "b", "c"}));
    Domain d("D");
    d.addClass(C);
    // The pointer kept is the one add returns, not the address of d, which ends with the
    // constructor.
    D = net.domains.add(d);
  }
};

// Numbers in use up to the largest int: objects without a number go above
// every number (one past a number met, as ever) while those still fit an
// int, the last one the largest int itself; else they take the free numbers
// from 3 up, each once, never a wrapped one.
TEST(PNet, NumberingBesideTheLargestNumbers) {
  // Three objects lack a number. With top 2147483643 the counter stands at 2147483644 after it,
  // and the three get 2147483645 to 2147483647, just fitting. With top one higher the third would
  // need 2147483648, so all three take free low numbers instead: 3, 5 and 6.
  const struct {
    int top;
    std::vector<int> numbers;  // the places', the transitions', the arc's
  } cases[] = {
      {2147483643, {2147483643, 4, 2147483645, 2147483646, 2147483647}},
      {2147483644, {2147483644, 4, 3, 5, 6}},
      {2147483646, {2147483646, 4, 3, 5, 6}},
      {2147483647, {2147483647, 4, 3, 5, 6}},
  };
  for (const auto& c : cases) {
    Small s;
    s.net.places.add(Place(0, c.top, "", nullptr));
    // The second place holds 4 so that the search for free numbers has one to step over.
    s.net.places.add(Place(1, 4, "", nullptr));
    s.net.transitions.add(Transition(0, -1, "", 0));
    s.net.transitions.add(Transition(1, -1, "", 0));
    s.net.addArc(1, 0, 1, 0, "1");
    s.net.numberObjects();
    std::vector<int> numbers{s.net.places.findById(0)->ParvisNum, s.net.places.findById(1)->ParvisNum,
                             s.net.transitions.findById(0)->ParvisNum, s.net.transitions.findById(1)->ParvisNum,
                             s.net.arcs.arcs.front()->ParvisNum};
    EXPECT_EQ(numbers, c.numbers) << c.top;
  }
}

TEST(PNet, NumberingAndVexaModel) {
  Small s;
  s.net.places.add(Place(0, -1, "", nullptr));
  s.net.places.add(Place(1, -1, "", nullptr));
  s.net.transitions.add(Transition(0, -1, "", 0));
  // Unlike arcs.add, which leaves the linking to the caller, addArc enters the new arc into the
  // lists of both ends: output of place 1, input of transition 0.
  Arc* a = s.net.addArc(1, 0, 1, 0, "1");
  EXPECT_EQ(s.net.places.findById(1)->outputArcs.front(), a);
  EXPECT_EQ(s.net.transitions.findById(0)->inputArcs.front(), a);
  // One counter runs through places, transitions and arcs in that order, so the result equals the
  // arc's number, the last one given out.
  EXPECT_EQ(s.net.numberObjects(), 6);
  EXPECT_EQ(s.net.places.findById(0)->ParvisNum, 3);
  EXPECT_EQ(s.net.places.findById(1)->ParvisNum, 4);
  EXPECT_EQ(s.net.transitions.findById(0)->ParvisNum, 5);
  EXPECT_EQ(a->ParvisNum, 6);

  // No class, no variable: the domain section starts at line 1.
  PNet bare;
  // The class is only referred to by the domain and never added to the net, so the domain section
  // is the first declaration written. It is declared before use in the domain and outlives the
  // writing.
  PNClass k(0, ENUMERE, "K");
  Domain named("N");
  named.addClass(&k);
  bare.domains.add(named);
  bare.author = "me";
  bare.version = "2";
  EXPECT_EQ(text([&](std::ostream& os) { bare.writeVexa(os); }),
            "DB()\nCN(3:net,1)\nCT(9:author(s),1,2:me)\nCT(7:version,1,1:2)\nCM(11:declaration,1,1,1,6:Domain)\nFB()\n");
  // Empty author and version produce no records. The print below still lists a domain called null,
  // which a new net has without anyone adding it, while the Vexa text leaves it out.
  PNet none;
  EXPECT_EQ(text([&](std::ostream& os) { none.writeVexa(os); }), "DB()\nCN(3:net,1)\nFB()\n");
  EXPECT_EQ(text([&](std::ostream& os) { printPNet(os, none); }),
            "Places: {\n} End Places\nTransitions: {\n} End Transitions\nClasses: {\n} End Classes\n"
            "Variables: {\n} End Variables\nDomains: {\nDomain null: <>\n} End Domains\nArcs: {\n} End Arcs\n\n");
}

TEST(PNet, GreatSpnAndSmartFiles) {
  Small s;
  s.net.classes.add(enumClass(1, "E", {"e"}));
  s.net.classes.add(enumClass(2, "F", {"f"}));
  for (int i = 0; i < 4; ++i) s.net.places.add(Place(i, -1, "p" + std::to_string(i), i == 1 ? s.D : nullptr));
  s.net.places.findById(1)->setMarking("<b>", false);
  s.net.transitions.add(Transition(0, -1, "", 0));
  s.net.transitions.add(Transition(1, -1, "u", 0));
  // The process number keeps tests run at once apart.
  const std::string dir = testing::TempDir() + "coloured_gspn_" + std::to_string(::getpid()) + "_";
  // The argument is a plain prefix, not necessarily a directory: model.net and model.def are
  // appended to it directly, here after the underscore.
  ASSERT_EQ(s.net.writeGreatSpn(dir), 0);
  const std::string net = slurp(dir + "model.net");
  // The search starts at offset 8, inside the third line, so the cut ends after the "f" line. That
  // line carries the 4 places and 2 transitions.
  EXPECT_EQ(net.substr(0, net.find('\n', 8) + 1), "|0|\n|\nf   0   4   0   2   0   0   0\n");
  // The place writer on its own numbers the first marked coloured place -10001. Here p1 gets
  // -10004, so three definitions have been counted before it.
  EXPECT_NE(net.find("p1    -10004 "), std::string::npos);
  // Nothing in the test names the first transition; writing the net does, giving it T_1.
  EXPECT_NE(net.find("\nT_1  1.0"), std::string::npos);
  EXPECT_EQ(slurp(dir + "model.def").substr(0, 9), "|256\n%\n|\n");

  testing::internal::CaptureStderr();
  EXPECT_EQ(s.net.writeGreatSpn("/nonexistent-dir/"), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not write /nonexistent-dir/model.net"),
            std::string::npos);

  PNet plain;
  plain.places.add(Place(0, -1, "p", nullptr));
  plain.places.findById(0)->setMarking("1", false);
  Transition* t = plain.transitions.add(Transition(0, -1, "", 0));
  Place* p = plain.places.findById(0);
  Arc* a = plain.arcs.add(Arc(0, p, t, 1, "1", -1, false, false));
  // The SMART writer lists arcs under their transition, so the arc has to be linked to t for
  // "p:T_1" to appear.
  t->addArc(a);
  const std::string smart = testing::TempDir() + "coloured_model." + std::to_string(::getpid()) + ".sm";
  ASSERT_EQ(plain.writeSmart(smart), 0);
  EXPECT_EQ(slurp(smart),
            "//  quirren\n\nspn model := {\n     place p; \n     partition ( p); \n     init( p:1); \n"
            "     trans T_1 ; \n     firing (T_1:expo(1.0)) ;\n     arcs (p:T_1  ); \n"
            "    bigint m1 := num_states(false);\n};\n# GarbageCollection LAZY \n# StateStorage MDD_SATURATION \n"
            "# Report true \n# Verbose true \n\n\nmodel.m1; \n\n");
}

TEST(PNet, RefineClasses) {
  Small s;
  // A second class with a subclass made before: the subclass is passed over
  // and kept, the rest of its parent making a subclass of its own.
  PNClass* k = s.net.classes.add(enumClass(1, "K", {"u", "v"}));
  subclass(s.net.classes, 2, "K1", k, "u");
  Variable* x = s.net.variables.add(Variable(0, "x", s.C));
  Variable* y = s.net.variables.add(Variable(1, "y", s.C));
  s.net.places.add(Place(0, -1, "P", s.D));
  Place* p = s.net.places.findById(0);
  p->setMarking("<a>", false);
  Transition* t = s.net.transitions.add(Transition(0, -1, "T", 0));
  // The guard's root is a header node; the condition itself hangs at its left, so a tree can be
  // put there without going through the parser.
  t->guard->left = std::make_shared<Guard>(x, els(*s.C, "ab"), 0);
  Transition* u = s.net.transitions.add(Transition(1, -1, "U", 0));
  // x IN {a} AND y IN {a}: once x has split the class into single elements,
  // y is not asked, so the conjunction keeps its order.
  s.net.classes.add(enumClass(3, "B", {"p", "q"}));
  PNClass* b = s.net.classes.findByName("B");
  Variable* z = s.net.variables.add(Variable(2, "z", b));
  Variable* w = s.net.variables.add(Variable(3, "w", b));
  u->guard->left = std::make_shared<Guard>("AND", std::make_shared<Guard>(z, els(*b, "p"), 0),
                                           std::make_shared<Guard>(w, els(*b, "p"), 0));
  Arc* arc = s.net.arcs.add(Arc(0, p, t, 1, "<c>", -1, false, false));
  p->addArc(arc);
  t->addArc(arc);

  // Everything that mentions elements must be in place by now. The guard's {a,b} and the arc's {c}
  // split C into C_1 and C_0; the marking <a> then separates a from b only one level down, as the
  // dynamic C_1_0 and C_1_1.
  s.net.refineClasses();
  EXPECT_EQ(text([&](std::ostream& os) { printPNClasses(os, s.net.classes); }),
            "Classes: {\n"
            "Class C is ENUMERE of subclasses : C_0,C_1  ;(id : 0){0:a,1:b,2:c},\n"
            "Class K is ENUMERE of subclasses : K1,K_1  ;(id : 1){0:u,1:v},\n"
            "Class K1 is STATIC(of parent K)(id : 2){0:u},\n"
            "Class B is ENUMERE of subclasses : B_0,B_1  ;(id : 3){0:p,1:q},\n"
            "Class C_0 is STATIC(of parent C) of subclasses : C_0_0  ;(id : 5){2:c},\n"
            "Class C_1 is STATIC(of parent C) of subclasses : C_1_0,C_1_1  ;(id : 6){0:a,1:b},\n"
            "Class C_1_0 is DYNAMIC(of parent C_1)(id : 7){0:a},\n"
            "Class C_1_1 is DYNAMIC(of parent C_1)(id : 8){1:b},\n"
            "Class C_0_0 is DYNAMIC(of parent C_0)(id : 9){2:c},\n"
            "Class K_1 is STATIC(of parent K) of subclasses : K_1_0  ;(id : 10){1:v},\n"
            "Class K_1_0 is DYNAMIC(of parent K_1)(id : 11){1:v},\n"
            "Class B_0 is STATIC(of parent B) of subclasses : B_0_0  ;(id : 12){0:p},\n"
            "Class B_1 is STATIC(of parent B) of subclasses : B_1_0  ;(id : 13){1:q},\n"
            "Class B_0_0 is DYNAMIC(of parent B_0)(id : 14){0:p},\n"
            "Class B_1_0 is DYNAMIC(of parent B_1)(id : 15){1:q},\n"
            "} End Classes\n");
  EXPECT_EQ(t->guard->toText(), "[x IN C_1]");
  EXPECT_EQ(u->guard->toText(), "[(z IN B_0) AND (w IN B_0)]");
  // The arc's c is the whole of C_0 and is rewritten to that subclass, while the marking's a, only
  // part of the static C_1, stays an element.
  EXPECT_EQ(arc->valuation.toVexa(), "<C_0.ALL>");
  EXPECT_EQ(p->marking->toVexa(), "<a>");
  (void)y;
}

}  // namespace
