// Colour classes, subclasses, the class list and the set algebra.

#include <gtest/gtest.h>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "tests/unit/coloured_model/helpers.hpp"

// The tests link the interface library, whose end path needs a service.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

// The class has five elements, a to e, indexed from 0. The tests of element sets use it to turn
// strings of letters into sets, so adding or reordering elements changes their expected blocks and
// printed indices.
const PNClass abcd = enumClass(0, "C", {"a", "b", "c", "d", "e"});

// Two elements share a block when they belong to exactly the same input sets. For "abc" and "bcd",
// a is only in the first, d only in the second, and b and c are in both. The two single blocks
// come before the pair, and a comes before d by index.
TEST(ElementSets, PartitionsAreCoarsestAndOrderedBySizeThenFirstIndex) {
  struct Case {
    std::vector<std::string> in;
    std::string out;
  } cases[] = {
      {{"abc", "bcd"}, "{a} {d} {b,c}"},
      {{"ab", "ab"}, "{a,b}"},
      {{"a", "abcd", "c"}, "{a} {c} {b,d}"},
      // an empty set adds no block and takes none away
      {{"ab", "", "cd"}, "{a,b} {c,d}"},
      {{""}, ""},
      {{}, ""},
      {{"abcd"}, "{a,b,c,d}"},
      {{"cd", "ab"}, "{a,b} {c,d}"},
      {{"abcde", "b", "de"}, "{b} {a,c} {d,e}"},
  };
  for (const Case& c : cases) {
    ElementSets in;
    for (const std::string& s : c.in) in.push_back(els(abcd, s));
    EXPECT_EQ(names(partitionSets(in)), c.out) << testing::PrintToString(c.in);
  }
}

TEST(ElementSets, SplitDifferenceCoverAndMerge) {
  // The three parts are, in order, what only the first set has, what only the second has, and what
  // they share: a, b and c.
  std::vector<ElementSet> parts = splitSets(els(abcd, "ca"), els(abcd, "bc"));
  EXPECT_EQ(names(parts[0]) + names(parts[1]) + names(parts[2]), "{a}{b}{c}");
  EXPECT_EQ(names(setDifference(els(abcd, "abd"), els(abcd, "bc"))), "{a,d}");

  const ElementSets candidates{els(abcd, "ab"), els(abcd, "cd"), els(abcd, "e")};
  // The cover keeps each candidate that meets the target, whole. "cd" is chosen for c and brings
  // in d, which is not in the target, while "e" meets nothing and is left out.
  std::vector<ElementSet> cover = coverBySets(els(abcd, "abc"), candidates);
  ASSERT_EQ(cover.size(), 2u);
  EXPECT_EQ(names(cover[0]) + names(cover[1]), "{a,b}{c,d}");
  // No candidate holds b or c, and the result is simply {a}. A caller cannot take a non-empty
  // result as proof that the target is fully covered.
  cover = coverBySets(els(abcd, "abc"), {els(abcd, "e"), els(abcd, "a")});
  ASSERT_EQ(cover.size(), 1u);
  EXPECT_EQ(names(cover[0]), "{a}");

  // Duplicates kept, b's copy first.
  ElementSet a{Element(0, "a"), Element(2, "c-of-a")}, b{Element(1, "b"), Element(2, "c-of-b")};
  // Both sets have an element of index 2. Equality looks at the index alone, so the names are what
  // tells the two copies apart here.
  EXPECT_EQ(names(mergeElementSets(a, b)), "{a,b,c-of-b,c-of-a}");
}

// A run of consecutive indices prints as first..last, even when it is a single element, while a
// set with a gap is listed element by element. The flag adds the brackets and the line end.
TEST(ElementSets, PrintingAndCounters) {
  EXPECT_EQ(text([](std::ostream& os) { printElementSet(os, {Element(4, "e")}, false); }), "4:e..4:e");
  EXPECT_EQ(text([&](std::ostream& os) { printElementSet(os, els(abcd, "abc"), true); }), "[0:a..2:c]\n");
  EXPECT_EQ(text([&](std::ostream& os) { printElementSet(os, els(abcd, "ac"), false); }), "0:a, 2:c");
  EXPECT_EQ(text([&](std::ostream& os) { printPartition(os, {els(abcd, "a"), els(abcd, "bd")}); }),
            "{\n[0:a..0:a]\n[1:b, 3:d]\n}\n");

  // Each counter is a value and its exclusive limit. The last one moves fastest, and the call
  // returns true when all have wrapped back to 0. The start value 00 is missing from the text
  // because the loop advances before it records, so a caller who needs every combination must
  // handle the first one before advancing.
  std::list<Counter> counters{{0, 2}, {0, 3}};
  std::string seen;
  while (!advanceCounters(counters)) seen += std::to_string(counters.front().first) + std::to_string(counters.back().first) + " ";
  EXPECT_EQ(seen, "01 02 10 11 12 ");
  EXPECT_EQ(counters.front().first + counters.back().first, 0);
  std::list<Counter> none;
  // With no counters there is a single, empty combination, so the first advance already reports
  // the end.
  EXPECT_TRUE(advanceCounters(none));
}

TEST(PNClass, ConstructionAndLookups) {
  // A lower bound above the upper one gives an empty class rather than a failure.
  PNClass empty(1, "E", 5, 3, "p");
  EXPECT_TRUE(empty.elements.empty());
  PNClass one(1, "O", 1, 1, "p");
  ASSERT_EQ(one.elements.size(), 1u);
  // The index is the position counted from 0, while the number in the name comes from the bounds.
  EXPECT_EQ(one.elements[0].index, 0);
  EXPECT_EQ(one.elements[0].name, "p1");
  EXPECT_EQ(one.kind, INTERVAL);

  PNClass c = enumClass(0, "C", {"a", "b", "c"});
  // A subclass keeps the address of its parent, so the parent must be built first and outlive it.
  // With true as the last argument the subclass also enters its parent's list. D1 enters that of
  // S1, which is why C still has one subclass below.
  PNClass s(1, "S1", &c, true);
  PNClass d(2, "D1", &s, true);
  // The kind follows from the parent: a subclass of a plain class is static, a subclass of a
  // static one is dynamic.
  EXPECT_EQ(s.kind, STATIC);
  EXPECT_EQ(d.kind, DYNAMIC);
  ASSERT_EQ(c.subclasses.size(), 1u);
  EXPECT_EQ(c.subclasses.front(), &s);

  // Inserted after equal indices; equality by index alone.
  c.addElement(Element(1, "b2"));
  EXPECT_EQ(names(c.elements), "{a,b,b2,c}");
  EXPECT_TRUE(Element(1, "x") == Element(1, "y"));

  PNClass q = enumClass(0, "Q", {"a", "b", "c"});
  struct Sel {
    const char* op;
    const char* out;
  } sels[] = {{"<", "{a}"}, {"<=", "{a,b}"}, {">", "{c}"}, {">=", "{b,c}"}, {"=", "{}"}};
  // The reference element is b, at index 1, so "<" keeps a and ">=" keeps b and c.
  for (const Sel& x : sels) EXPECT_EQ(names(q.selectElements(x.op, q.elements[1])), x.out) << x.op;

  std::string out;
  // The text is appended to out, and the count returned is that of the element's own name. "12"
  // gives 2 although "num12" adds five characters, the prefix being put before a name made of
  // digits.
  EXPECT_EQ(Element(0, "12").appendGspnName(out), 2);
  EXPECT_EQ(Element(1, "b").appendGspnName(out), 1);
  EXPECT_EQ(out, "num12b");

  PNClasses list;
  EXPECT_EQ(list.findByName("C"), nullptr);
  list.add(PNClass(1, ENUMERE, "A"));
  list.add(PNClass(0, ENUMERE, "B"));
  list.add(PNClass(1, ENUMERE, "C"));
  // The list is kept in identifier order, and a new class goes after those with the same
  // identifier: B (0), then A and C (both 1). The lookup of identifier 1 therefore finds A.
  EXPECT_EQ(list.classes[0]->name + list.classes[1]->name + list.classes[2]->name, "BAC");
  EXPECT_EQ(list.findById(1)->name, "A");
}

TEST(PNClass, SubclassLookupsAndMissingParentElement) {
  PNClass c = enumClass(0, "C", {"a", "b", "c", "d"});
  // C21 hangs below C2, giving the two levels that the lookups need to tell direct subclasses from
  // nested ones.
  PNClass s1(1, "C1", &c, true), s2(2, "C2", &c, true), s21(3, "C21", &s2, true);
  s1.addElement(c.elements[0]);
  s1.addElement(c.elements[1]);
  for (int i : {2, 3}) s2.addElement(c.elements[i]);
  s21.addElement(c.elements[2]);
  EXPECT_EQ(c.findSubclassByElements(els(c, "cd")), &s2);
  EXPECT_EQ(c.findSubclassByElements(els(c, "c")), nullptr);
  // The nested search looks only below the direct subclasses. It finds {c} in C21 but not {c,d},
  // which is C2 itself, just as the direct search above misses {c}.
  EXPECT_EQ(c.findNestedSubclassByElements(els(c, "c")), &s21);
  EXPECT_EQ(c.findNestedSubclassByElements(els(c, "cd")), nullptr);
  EXPECT_EQ(s21.findSubclassByElements({}), nullptr);
  EXPECT_EQ(names(c.subclassElementSets()), "{a,b} {c,d}");
  // C2 is replaced by its own subclass C21, so d appears in no leaf. The leaves need not cover the
  // class.
  EXPECT_EQ(names(c.leafElementSets()), "{a,b} {c}");
  EXPECT_EQ(text([&](std::ostream& os) { printPNClass(os, c); }),
            "Class C is ENUMERE of subclasses : C1,C2  ;(id : 0){0:a,1:b,2:c,3:d}");
  EXPECT_EQ(text([&](std::ostream& os) { printPNClass(os, s21); }), "Class C21 is DYNAMIC(of parent C2)(id : 3){2:c}");
  PNClass orphan(5, "O", nullptr, false);
  EXPECT_EQ(text([&](std::ostream& os) { printPNClass(os, orphan); }), "Class O is STATIC(of parent 0x0)(id : 5){}");

  // The capture has to start before the failing call, as the message goes straight to stderr.
  testing::internal::CaptureStderr();
  EXPECT_EQ(s1.addElementFromParent("zz"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\n Element \"zz\"  of Class C1 is STATIC(of parent C)(id : 1){0:a,1:b} should be a member of parent "
            "class :\nClass C is ENUMERE of subclasses : C1,C2  ;(id : 0){0:a,1:b,2:c,3:d};\n Insert Failed!!");
  EXPECT_EQ(s1.elements.size(), 2u);
  // The name is looked up in the parent, and the element keeps its index there: d enters C1 with
  // index 3, not 2.
  EXPECT_EQ(s1.addElementFromParent("d"), 1);
  EXPECT_EQ(s1.elements.back().index, 3);
}

// Each record holds the line number and, before the colon, the length of its text with the
// semicolon: "C IS [a,b,c];" has 13 characters. The line counter is passed by reference and moves
// on by one per record. The dynamic subclass writes none, so two records take it from 3 to 5.
TEST(PNClass, VexaDeclarations) {
  PNClasses list;
  PNClass* c = list.add(enumClass(0, "C", {"a", "b", "c"}));
  PNClass* c1 = subclass(list, 1, "C1", c, "ab");
  PNClass* dyn = subclass(list, 2, "C11", c1, "a");
  int line = 3;
  std::ostringstream os;
  c->writeVexa(os, line);
  c1->writeVexa(os, line);
  dyn->writeVexa(os, line);
  EXPECT_EQ(os.str(), "CM(11:declaration,1,3,1,13:C IS [a,b,c];)\nCM(11:declaration,1,4,1,22:C1 STATIC(C) IS [a,b];)\n");
  EXPECT_EQ(line, 5);

  // Kind words, intervals and the range form of a static subclass.
  PNClass p(3, "D", 1, 5, "p");
  // The elements of S2 and S3 are consecutive, but only the three of S3 are written as a range;
  // the two of S2 are listed. SG has three with a gap and is listed too.
  PNClass two(4, "S2", &p, false), three(5, "S3", &p, false), gap(6, "SG", &p, false);
  for (int i : {0, 1}) two.addElement(p.elements[i]);
  for (int i : {1, 2, 3}) three.addElement(p.elements[i]);
  for (int i : {0, 2, 3}) gap.addElement(p.elements[i]);
  struct Case {
    const PNClass* c;
    const char* text;
  } cases[] = {{&p, "D IS p1..p5;"},
               {&two, "S2 STATIC(D) IS [p1,p2];"},
               {&three, "S3 STATIC(D) IS p2..p4;"},
               {&gap, "SG STATIC(D) IS [p1,p3,p4];"}};
  for (const Case& k : cases) {
    int l = 1;
    std::ostringstream o;
    k.c->writeVexa(o, l);
    EXPECT_EQ(o.str(), "CM(11:declaration,1,1,1," + std::to_string(std::string(k.text).size()) + ":" + k.text + ")\n");
  }
  for (auto [kind, word] : {std::pair{INTEGER, "INTEGER"}, {CHAR, "CHAR"}, {PARAMETRE, "PARAMETRE"}}) {
    int l = 1;
    std::ostringstream o;
    PNClass(0, kind, "K").writeVexa(o, l);
    // "K IS " counts for 5 characters and the semicolon for 1.
    EXPECT_EQ(o.str(), "CM(11:declaration,1,1,1," + std::to_string(5 + std::string(word).size() + 1) + ":K IS " +
                           word + ";)\n");
  }

  // 30 names of 9 characters: the count passes 130 after the 14th name.
  std::vector<std::string> many;
  // The leading zero keeps all names at 9 characters, so each takes 10 with its comma.
  for (int i = 1; i <= 30; ++i) many.push_back("element" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  int l = 7;
  std::ostringstream o;
  enumClass(0, "L", many).writeVexa(o, l);
  // Thirteen names make 130, which does not pass the limit, and the fourteenth makes 140. The
  // opening "L IS [" is not counted, or the first line would break one name earlier. Thirty names
  // split into 14, 14 and 2, so the line number goes from 7 to 10.
  EXPECT_EQ(l, 10);
  std::string first = "L IS [", second, last;
  for (int i = 0; i < 14; ++i) first += many[i] + ",";
  for (int i = 14; i < 28; ++i) second += many[i] + ",";
  last = many[28] + "," + many[29] + "];";
  EXPECT_EQ(o.str(), "CM(11:declaration,1,7,1," + countedText(first) + ")\nCM(11:declaration,1,8,1," +
                         countedText(second) + ")\nCM(11:declaration,1,9,1," + countedText(last) + ")\n");

  PNClasses none;
  int n = 1;
  std::ostringstream empty;
  // An empty list writes no section line either and leaves the line number alone.
  EXPECT_EQ(none.writeVexa(empty, n), 0);
  EXPECT_EQ(empty.str(), "");
  EXPECT_EQ(n, 1);
}

TEST(PNClass, GreatSpnBlocks) {
  PNClass c = enumClass(0, "C", {"a", "12", "c"});
  PNClass s1(1, "C1", &c, true), dyn(3, "C11", &s1, true);
  s1.addElement(c.elements[0]);
  s1.addElement(c.elements[1]);
  dyn.addElement(c.elements[0]);
  PNClass s2(2, "C2", &c, true);
  // The flag must be set before writing: it gives the leading "o" in the expected text, where the
  // unordered class_S has "u".
  c.ordered = true;
  // The bounds 3 to 9 put p3 at index 0. Indices 0 to 4 of R are then p3 to p7, written "p{3-7}",
  // while 0 and 2 of H leave a gap and are listed by name.
  PNClass p(4, "P", 3, 9, "p");
  PNClass range(5, "R", &p, false), holes(6, "H", &p, false);
  for (int i : {0, 1, 2, 3, 4}) range.addElement(p.elements[i]);
  for (int i : {0, 2}) holes.addElement(p.elements[i]);
  // With an empty prefix the element names are bare numbers, so the range of NR is written with
  // "num".
  PNClass n(7, "N", 0, 3, "");
  PNClass nr(8, "NR", &n, false);
  for (int i : {1, 2}) nr.addElement(n.elements[i]);
  PNClass named = enumClass(9, "S", {"a"});
  struct Case {
    // The pointer is not const because writing may rename the class.
    PNClass* c;
    const char* out;
  } cases[] = {
      {&c, "(C c 1.0 1.0 (@c\no C1,C2\n))\n"},
      {&s1, "(C1 c 1.0 1.0 (@c\n{a,num12}\n))\n"},
      {&dyn, "(C11 m 1.0 1.0 (@m\n(C1:1)\n))\n"},
      {&range, "(R c 1.0 1.0 (@c\np{3-7}\n))\n"},
      {&holes, "(H c 1.0 1.0 (@c\n{p3,p5}\n))\n"},
      {&nr, "(NR c 1.0 1.0 (@c\nnum{1-2}\n))\n"},
      {&named, "(class_S c 1.0 1.0 (@c\nu \n))\n"},
  };
  for (const Case& k : cases) {
    std::ostringstream os;
    k.c->writeGreatSpn(os);
    EXPECT_EQ(os.str(), k.out);
  }
  // The new name stays in the object after writing, so later lookups and output see class_S
  // instead of S.
  EXPECT_EQ(named.name, "class_S");
}

// Each refusal ends the process. EXPECT_EXIT runs the statement in a child process, so the test
// goes on and its own objects do not change.
TEST(PNClassesDeathTest, GreatSpnRefusesIntegerClasses) {
  PNClass i(0, INTEGER, "I");
  // IS itself is static; it is refused because of its parent's kind.
  PNClass s(1, "IS", &i, false);
  std::ostringstream os;
  EXPECT_EXIT(s.writeGreatSpn(os), testing::ExitedWithCode(1),
              " Your model uses integer classes which are not compatible with GSPN. Sorry. ");
  PNClass c = enumClass(2, "C", {"a"});
  PNClass s1(3, "S1", &c, false);
  PNClass s11(4, "S11", &s1, false);
  // The constructor makes a subclass of a static class dynamic, so the kind is forced here to
  // reach the refusal.
  s11.kind = STATIC;
  EXPECT_EXIT(s11.writeGreatSpn(os), testing::ExitedWithCode(1), "Your static subclass has a subclass");
}

TEST(PNClasses, SubclassConstruction) {
  PNClasses list;
  PNClass* c = list.add(enumClass(0, "C", {"a", "b", "c", "d"}));
  ElementSets sets{els(*c, "a"), els(*c, "bc"), els(*c, "d")};
  list.partitionClass(sets, *c);
  EXPECT_EQ(text([&](std::ostream& os) { printPNClasses(os, list); }),
            "Classes: {\nClass C is ENUMERE of subclasses : C_0,C_1,C_2  ;(id : 0){0:a,1:b,2:c,3:d},\n"
            "Class C_0 is STATIC(of parent C)(id : 2){0:a},\n"
            "Class C_1 is STATIC(of parent C)(id : 3){1:b,2:c},\n"
            "Class C_2 is STATIC(of parent C)(id : 4){3:d},\n} End Classes\n");

  // Again with a finer partition: equal subclasses stay and take their set
  // away, the overlapping one goes; the sets left get new subclasses named
  // by the count at that moment (two, so C_2 again, then C_3).
  ElementSets finer{els(*c, "a"), els(*c, "b"), els(*c, "c"), els(*c, "d")};
  list.partitionClass(finer, *c);
  // The kept subclasses {a} and {d} stay in front, and the new ones are appended after them.
  EXPECT_EQ(names(c->subclassElementSets()), "{a} {d} {b} {c}");
  EXPECT_EQ(list.findByName("C_1"), nullptr);
  EXPECT_EQ(c->subclasses.back()->name, "C_3");
  // The class itself and four subclasses. Two of these are now named C_2, holding {d} and {b}, so
  // a name alone does not identify a subclass after a second partition.
  EXPECT_EQ(list.size(), 5u);

  // Finer blocks inside a subclass.
  PNClasses l2;
  PNClass* k = l2.add(enumClass(0, "K", {"a", "b", "c"}));
  ElementSets blocks{els(*k, "ab"), els(*k, "c")};
  l2.partitionClass(blocks, *k);
  // Only the part of each set inside a subclass matters: within K_0 = {a,b}, the set {b,c} counts
  // as {b}. The blocks are then {a} and {b}, named after K_0 with their own number.
  l2.partitionSubclasses({els(*k, "a"), els(*k, "b"), els(*k, "bc")}, *k);
  PNClass* k0 = l2.findByName("K_0");
  ASSERT_NE(k0, nullptr);
  ASSERT_EQ(k0->subclasses.size(), 2u);
  EXPECT_EQ(k0->subclasses.front()->name, "K_0_0");
  EXPECT_EQ(k0->subclasses.front()->kind, DYNAMIC);
  EXPECT_EQ(k0->subclasses.back()->name, "K_0_1");
  // K_0 and K_1 hold identifiers 2 and 3, so the two new subclasses get 4 and 5.
  EXPECT_EQ(k0->subclasses.back()->identifier, 5);

  // An ordered class is split into single elements.
  PNClasses l3;
  PNClass* o = l3.add(enumClass(0, "O", {"a", "b", "c"}));
  // The flag has to be set before partitioning; without it {b,c} would stay one block.
  o->ordered = true;
  ElementSets two{els(*o, "a"), els(*o, "bc")};
  l3.partitionClass(two, *o);
  EXPECT_EQ(names(o->subclassElementSets()), "{a} {b} {c}");
}

TEST(PNClasses, CompleteSubclassesCoversTheRest) {
  PNClasses list;
  PNClass* c = list.add(enumClass(0, "C", {"a", "b", "c", "d"}));
  subclass(list, 1, "S", c, "ab");
  PNClass* f = list.add(enumClass(2, "F", {"x"}));
  subclass(list, 3, "FS", f, "x");
  // C has {c,d} in no subclass and gets one new subclass for them. F is already covered by FS and
  // gets none, so the list grows from 4 to 5.
  list.completeSubclasses();
  ASSERT_EQ(list.size(), 5u);
  PNClass* made = list.findByName("C_4");
  ASSERT_NE(made, nullptr);
  // The number in the name is the identifier, here the first one after those in use, 0 to 3.
  EXPECT_EQ(made->identifier, 4);
  EXPECT_EQ(names(made->elements), "{c,d}");
  EXPECT_EQ(c->subclasses.back(), made);
}

TEST(PNClasses, OrderAndRenumbering) {
  PNClasses a, b;
  a.add(PNClass(4, ENUMERE, "A"));
  a.add(PNClass(7, ENUMERE, "B"));
  b.add(PNClass(4, ENUMERE, "X"));
  // Both lists start with identifier 4, so the shorter one comes first.
  EXPECT_TRUE(b < a);
  b.add(PNClass(8, ENUMERE, "Y"));
  // With equal lengths the identifiers decide: 4, 7 comes before 4, 8.
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(a == b);
  a.renumber();
  b.renumber();
  // Renumbering gives both lists the identifiers 0 and 1. They become equal although their class
  // names differ, so equality here does not mean the same classes.
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a < b);
  EXPECT_EQ(a.findByName("B")->identifier, 1);
}

}  // namespace
