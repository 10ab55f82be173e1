// The hash-consed formula layer shared by every formula kind.
//
// A formula is a graph of shared nodes (FormulaRep) kept in one store
// (FStorage) per kind; one node exists per (label, down, right), so equal
// formulas are the same node and are compared by identity. The layer knows
// no operator: arity, commutativity, order and printing come from the Label.
//
// Node lifetime:
//   1. FStorage::create makes or finds a node; the label is always consumed.
//   2. Handles (Formula<Cfg>) count references; a count of 0 frees nothing.
//   3. Only gc() (mark from counted nodes, sweep the rest) and done() delete
//      nodes; the programs call neither, so nodes live to the end of the run.
//   4. Every node carries a creation serial. Where operand identity orders
//      things (the commutative swap, the store's key) the serial is used, so
//      the same text prints the same way in every build.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace zevrin::formula {

// Operator or atom of a node, implemented by each formula kind.
class Label {
 public:
  virtual bool hasDown() const = 0;
  virtual bool hasRight() const = 0;
  // The two operands may be swapped without changing the meaning.
  virtual bool commutative() const = 0;
  // Text before the down operand, between the operands (an atom writes
  // itself here), and after the right operand.
  virtual void infixBefore(std::ostream& os) const = 0;
  virtual void infixMid(std::ostream& os) const = 0;
  virtual void infixAfter(std::ostream& os) const = 0;
  // Throws Exc when the label's own data are invalid.
  virtual void checkIntegrity() const = 0;
  // Strict weak order among labels of one kind.
  virtual bool checkLess(const Label& other) const = 0;
  virtual ~Label() = default;
};

class FormulaRep {
 public:
  FormulaRep(Label* label, const FormulaRep* down, const FormulaRep* right, std::uint64_t serial)
      : label_(label), down_(down), right_(right), serial_(serial) {}
  FormulaRep(const FormulaRep&) = delete;
  FormulaRep& operator=(const FormulaRep&) = delete;
  virtual ~FormulaRep() { delete label_; }

  const Label& getLabel() const { return *label_; }
  const Label* getLabelPtr() const { return label_; }
  const FormulaRep* getDown() const { return down_; }
  const FormulaRep* getRight() const { return right_; }
  // Order of creation within the store, from 1.
  std::uint64_t getSerial() const { return serial_; }

  void incref() const { ++refs_; }
  // Nothing happens at 0: nodes are freed only by a collection.
  void decref() const {
    if (refs_ != 0) --refs_;
  }
  std::uint64_t refs() const { return refs_; }
  bool getMark() const { return mark_; }
  void setMark(bool m) const { mark_ = m; }
  // Marks this node and every unmarked node reachable from it.
  void markFormula() const;

  void output(std::ostream& os) const;
  std::string toString() const;
  // Validates the whole graph below the node; throws Exc at the first fault.
  void checkIntegrity() const;

 private:
  Label* label_;
  const FormulaRep* down_;
  const FormulaRep* right_;
  std::uint64_t serial_;
  mutable std::uint64_t refs_ = 0;
  mutable bool mark_ = false;
};

std::ostream& operator<<(std::ostream& os, const FormulaRep& f);

class FStorage {
 public:
  struct Key {
    const Label* label;
    const FormulaRep* down;
    const FormulaRep* right;
  };
  // Down operand, then right operand (by creation serial, none first),
  // then the label order.
  struct LFPairCmp {
    bool operator()(const Key& a, const Key& b) const;
  };

  // Constant-initialised: the table is made on first use, so a store is
  // ready whatever the order of static initialisation.
  constexpr FStorage() = default;
  // Handles in other static objects may outlive the store at exit, so
  // neither the nodes nor the table are freed here.
  ~FStorage() {}
  FStorage(const FStorage&) = delete;
  FStorage& operator=(const FStorage&) = delete;

  // Takes ownership of label; returns the unique node for the triple. A
  // commutative label stores the earlier-created operand as down.
  const FormulaRep* create(Label* label, const FormulaRep* down, const FormulaRep* right);
  // Deletes every node no handle can reach.
  void gc();
  // Deletes every node and empties the store.
  void done();
  std::size_t size() const { return map_ ? map_->size() : 0; }

 private:
  using Map = std::map<Key, const FormulaRep*, LFPairCmp>;
  Map& map();
  Map* map_ = nullptr;
  std::uint64_t serial_ = 0;
};

// Counted handle on a node of the store of kind Cfg; every formula class
// derives from it.
template <class Cfg>
class Formula {
 public:
  explicit Formula(const FormulaRep* rep) : rep_(rep) { rep_->incref(); }
  Formula(const Formula& o) : rep_(o.rep_) { rep_->incref(); }
  Formula& operator=(const Formula& o) {
    o.rep_->incref();
    rep_->decref();
    rep_ = o.rep_;
    return *this;
  }
  virtual ~Formula() { rep_->decref(); }

  const FormulaRep* getRep() const { return rep_; }
  bool operator==(const Formula& o) const { return rep_ == o.rep_; }
  bool operator!=(const Formula& o) const { return rep_ != o.rep_; }

  static FStorage& storage() { return storage_; }

 protected:
  const FormulaRep* rep_;
  inline static FStorage storage_;
};

template <class Cfg>
std::ostream& operator<<(std::ostream& os, const Formula<Cfg>& f) {
  return os << *f.getRep();
}

// Test of atom names against what a checker knows.
class NamesChecker {
 public:
  virtual bool checkName(const std::string& name) = 0;
  virtual ~NamesChecker() = default;
};

}  // namespace zevrin::formula
