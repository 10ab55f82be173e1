// The formula store and the rewriting engine over a small test label.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/front/formula/formula.hpp"
#include "modelchecker/front/formula/transformer.hpp"
#include "tests/unit/support/zevrin_text.hpp"

namespace fm = zevrin::formula;

namespace {

// Raised by each TLabel constructor and lowered by its destructor, so tests can see when the store
// deletes a label.
int labelsAlive = 0;

// Kinds: 'a'..'z' atoms, '+' commutative binary, '-' binary, '!' unary,
// '?' binary that claims no right operand (for the integrity checks).
class TLabel : public fm::Label {
 public:
  explicit TLabel(char k) : k_(k) { ++labelsAlive; }
  ~TLabel() override { --labelsAlive; }
  bool hasDown() const override { return k_ == '+' || k_ == '-' || k_ == '!' || k_ == '?'; }
  // '?' has a down operand but denies a right one, so a node built with both breaks the rule on
  // purpose.
  bool hasRight() const override { return k_ == '+' || k_ == '-'; }
  bool commutative() const override { return k_ == '+'; }
  // "(d k r)" for two operands, "(k d)" for one, "k" for an atom.
  void infixBefore(std::ostream& os) const override {
    // The std::string is needed: adding a char to a plain literal would move a pointer instead of
    // joining text. A unary kind is written here, before its operand, and a binary one in
    // infixMid.
    if (hasDown()) os << (hasRight() ? "(" : std::string("(") + k_ + " ");
  }
  void infixMid(std::ostream& os) const override {
    if (hasRight()) os << " " << k_ << " ";
    if (!hasDown()) os << k_;
  }
  void infixAfter(std::ostream& os) const override {
    if (hasDown()) os << ")";
  }
  void checkIntegrity() const override {
    if (k_ == 'z') throw zevrin::exc::Exc(ZV_AT("test"), "bad atom");
  }
  // The cast holds only while every label in this store is a TLabel.
  bool checkLess(const fm::Label& o) const override { return k_ < static_cast<const TLabel&>(o).k_; }
  char kind() const { return k_; }

 private:
  char k_;
};

struct TCfg {};

class TF : public fm::Formula<TCfg> {
 public:
  explicit TF(const fm::FormulaRep* r) : Formula(r) {}
  static TF mk(char k, const TF* d = nullptr, const TF* r = nullptr) {
    // The new label is handed to the store, which keeps it or, if the same triple already exists,
    // deletes it. A null operand means there is none.
    return TF(storage().create(new TLabel(k), d ? d->getRep() : nullptr, r ? r->getRep() : nullptr));
  }
  static TF createBinary(char k, const TF& d, const TF& r) { return mk(k, &d, &r); }
  static TF createUnary(char k, const TF& d) { return mk(k, &d); }
  char getToken() const { return static_cast<const TLabel&>(rep_->getLabel()).kind(); }
  TF getDown() const { return TF(rep_->getDown()); }
  TF getRight() const { return TF(rep_->getRight()); }
  std::string str() const { return rep_->toString(); }
};

struct Store : testing::Test {
  void TearDown() override {
    // Handles are locals of the test body, so they are gone by now. done() must then free every
    // label, and the count returns to 0 for the next test.
    TF::storage().done();
    EXPECT_EQ(labelsAlive, 0);
  }
};

TEST_F(Store, SameTripleIsOneNodeAndTheSecondLabelIsDeleted) {
  TF a = TF::mk('a');
  int before = labelsAlive;
  TF a2 = TF::mk('a');
  EXPECT_EQ(a.getRep(), a2.getRep());
  // The second mk made a label of its own, so an unchanged count shows that it was deleted again.
  EXPECT_EQ(labelsAlive, before);
  EXPECT_EQ(TF::storage().size(), 1u);
}

TEST_F(Store, CommutativeOperandsFollowCreationOrder) {
  TF a = TF::mk('a'), b = TF::mk('b');
  // a was made before b, so (b + a) is turned into (a + b) and found as the existing node; '-'
  // keeps its operands as given.
  TF ab = TF::mk('+', &a, &b), ba = TF::mk('+', &b, &a);
  EXPECT_EQ(ab.getRep(), ba.getRep());
  EXPECT_EQ(ba.str(), "(a + b)");
  TF n1 = TF::mk('-', &a, &b), n2 = TF::mk('-', &b, &a);
  EXPECT_NE(n1.getRep(), n2.getRep());
  // The atom made later stays the right operand whatever the label order.
  TF c = TF::mk('c'), z = TF::mk('y');
  EXPECT_EQ(TF::mk('+', &z, &c).str(), "(c + y)");
  TF y2 = TF::mk('x');
  EXPECT_EQ(TF::mk('+', &y2, &c).str(), "(c + x)");
}

TEST_F(Store, EqualLabelOverOtherOperandsIsANewNode) {
  TF a = TF::mk('a'), b = TF::mk('b'), c = TF::mk('c');
  TF ab = TF::mk('-', &a, &b), ac = TF::mk('-', &a, &c);
  EXPECT_NE(ab.getRep(), ac.getRep());
  // Three atoms and two binary nodes.
  EXPECT_EQ(TF::storage().size(), 5u);
}

TEST_F(Store, GcKeepsWhatHandlesReach) {
  // The temporary handle dies at the end of this statement, but the node stays in the store until
  // gc, so the pointer is still valid on the next line.
  const fm::FormulaRep* loose = TF::mk('q').getRep();
  EXPECT_EQ(loose->refs(), 0u);  // decref to 0 deletes nothing
  {
    TF a = TF::mk('a'), b = TF::mk('b');
    TF n = TF::mk('!', &a);
    TF top = TF::mk('-', &n, &b);
    TF keep = top;
    (void)keep;
  }
  TF a = TF::mk('a'), b = TF::mk('b');
  TF top = TF::mk('-', &a, &b);
  {
    TF na = TF::mk('!', &a);
    TF deep = TF::mk('-', &na, &b);
    (void)deep;
  }
  // The six are q, a, b, (! a), ((! a) - b) and (a - b). The second block finds its nodes from the
  // first one again and adds none.
  EXPECT_EQ(TF::storage().size(), 6u);
  fm::FormulaRep const* aRep = a.getRep();
  TF holder = top;
  a = TF::mk('b');  // only the top node holds a now
  TF::storage().gc();
  // top, and a and b below it, survive; q, ! a and the deep node go.
  EXPECT_EQ(TF::storage().size(), 3u);
  // Getting the old address back shows that a was kept through its parent, not deleted and made
  // anew.
  EXPECT_EQ(TF::mk('a').getRep(), aRep);
  // Marks are cleared on the survivors; one left set could make a later gc take a dead node for a
  // live one.
  EXPECT_FALSE(aRep->getMark());
  EXPECT_EQ(top.str(), "(a - b)");
}

// A parent and its operands go in a single run, and a run over an empty store is allowed.
TEST_F(Store, GcWithoutHandlesEmptiesTheStore) {
  { TF a = TF::mk('a'), b = TF::mk('b'), ab = TF::mk('+', &a, &b); }
  TF::storage().gc();
  EXPECT_EQ(TF::storage().size(), 0u);
  TF::storage().gc();
}

TEST_F(Store, SharedNodePrintsAtEachPlace) {
  TF a = TF::mk('a');
  TF na = TF::mk('!', &a);
  // Printing follows places, not nodes, so the shared operand is written out twice.
  EXPECT_EQ(TF::mk('-', &na, &na).str(), "((! a) - (! a))");
}

TEST_F(Store, IntegrityFaultsInCheckOrder) {
  TF a = TF::mk('a'), z = TF::mk('z');
  struct Case {
    const fm::FormulaRep* f;
    const char* want;
  };
  fm::FStorage& s = TF::storage();
  // The nodes are created directly in the store without handles, which works because no gc runs in
  // this test. The last row has two faults, a bad label and an extra operand, and the label's own
  // check is the one reported.
  const Case cases[] = {
      {s.create(new TLabel('-'), a.getRep(), nullptr), "No needed right subgraph"},
      {s.create(new TLabel('-'), nullptr, a.getRep()), "No needed down subgraph"},
      {s.create(new TLabel('a'), a.getRep(), nullptr), "Extra down subgraph"},
      {s.create(new TLabel('?'), a.getRep(), a.getRep()), "Extra right subgraph"},
      {s.create(new TLabel('-'), a.getRep(), z.getRep()), "bad atom"},
      {s.create(new TLabel('z'), a.getRep(), nullptr), "bad atom"},
  };
  for (const Case& c : cases) EXPECT_EQ(msgOf([&] { c.f->checkIntegrity(); }), c.want) << c.want;
  // One node used as both operands is well formed.
  EXPECT_EQ(msgOf([&] { TF::mk('-', &a, &a).getRep()->checkIntegrity(); }), "");
}

// Replaces (x - y) by y; counts evaluations.
class DropLeft : public fm::CachingBinaryTrRule<TF> {
 public:
  int evaluations = 0;

 protected:
  // Called only when the base class has no remembered answer, so evaluations counts real tests. A
  // true return has to follow setResult, whose value apply hands back.
  bool tryToApply(const TF& f, const TF&, const TF& r) override {
    ++evaluations;
    if (f.getToken() != '-') return false;
    setResult(r);
    return true;
  }
};

TEST_F(Store, TransformRewritesBottomUpOncePerNode) {
  TF a = TF::mk('a'), b = TF::mk('b'), c = TF::mk('c');
  TF ab = TF::mk('-', &a, &b);
  TF na = TF::mk('!', &ab);
  TF top = TF::mk('+', &na, &c);
  // The raw pointer is kept to read the counter later; the rule itself is handed over to the
  // transformer through the Sh_ptr.
  auto* rule = new DropLeft;
  fm::Transformer<TF> t;
  t.addRule(zevrin::aux::Sh_ptr<fm::BinaryTrRule<TF>>(rule));
  // The operands are rewritten first: (a - b) becomes b, then (! b) is built, then the top node. c
  // was made before (! b), so it stands on the left.
  EXPECT_EQ(t.transform(top).str(), "(c + (! b))");
  // The rule is binary, so the '!' node is rebuilt without asking it.
  EXPECT_EQ(rule->evaluations, 2);  // (a - b) and the top node, each once
  EXPECT_EQ(t.transform(a).getRep(), a.getRep());
  TF same = TF::mk('+', &a, &c);
  // Where no rule applies the very same node comes back, not a copy.
  EXPECT_EQ(t.transform(same).getRep(), same.getRep());
}

TEST_F(Store, ApplyAfterAFalseTestThrows) {
  TF a = TF::mk('a'), b = TF::mk('b');
  TF ab = TF::mk('+', &a, &b);
  DropLeft rule;
  EXPECT_FALSE(rule.isApplicable(ab, a, b));
  EXPECT_FALSE(rule.isApplicable(ab, a, b));
  // The second question about the same node is answered from memory.
  EXPECT_EQ(rule.evaluations, 1);
  EXPECT_EQ(msgOf([&] { rule.apply(ab, a, b); }), "not applicable rule");
  TF d = TF::mk('-', &a, &b);
  // apply needs no isApplicable call before it: for a new node it runs the test itself. The final
  // count of 2 also shows that the refused apply did not test ab again.
  EXPECT_EQ(rule.apply(d, a, b).getRep(), b.getRep());
  EXPECT_EQ(rule.evaluations, 2);
}

}  // namespace
