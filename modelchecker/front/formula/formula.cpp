// Keeps formula nodes unique and walks their graphs to print, validate or collect them. The create
// step orders the operands, looks the triple up by serials and label order, and adds a node only
// on a miss. Nodes do not count references to their operands, so collection must mark from the
// handle-held nodes before it deletes anything.
#define ZV_SRC "front/formula/formula"
// Nodes and the store of the formula layer.
#include "modelchecker/front/formula/formula.hpp"

#include <sstream>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::formula {

namespace {
std::uint64_t serialOf(const FormulaRep* f) { return f ? f->getSerial() : 0; }
}  // namespace

// Recurses on down but loops along right, so stack depth grows only with down nesting. Stopping at
// a marked node relies on all marks being clear before a collection.
void FormulaRep::markFormula() const {
  const FormulaRep* f = this;
  while (f && !f->mark_) {
    f->mark_ = true;
    if (f->down_) f->down_->markFormula();
    f = f->right_;
  }
}

void FormulaRep::output(std::ostream& os) const {
  label_->infixBefore(os);
  if (label_->hasDown() && down_) down_->output(os);
  label_->infixMid(os);
  if (label_->hasRight() && right_) right_->output(os);
  label_->infixAfter(os);
}

std::string FormulaRep::toString() const {
  std::ostringstream s;
  output(s);
  return s.str();
}

void FormulaRep::checkIntegrity() const {
  label_->checkIntegrity();
  if (label_->hasDown() && !down_) throw exc::Exc(ZV_POS, "No needed down subgraph");
  if (!label_->hasDown() && down_) throw exc::Exc(ZV_POS, "Extra down subgraph");
  if (label_->hasRight() && !right_) throw exc::Exc(ZV_POS, "No needed right subgraph");
  if (!label_->hasRight() && right_) throw exc::Exc(ZV_POS, "Extra right subgraph");
  if (down_) down_->checkIntegrity();
  if (right_) right_->checkIntegrity();
}

std::ostream& operator<<(std::ostream& os, const FormulaRep& f) {
  f.output(os);
  return os;
}

bool FStorage::LFPairCmp::operator()(const Key& a, const Key& b) const {
  std::uint64_t ad = serialOf(a.down), bd = serialOf(b.down);
  if (ad != bd) return ad < bd;
  std::uint64_t ar = serialOf(a.right), br = serialOf(b.right);
  if (ar != br) return ar < br;
  return a.label->checkLess(*b.label);
}

FStorage::Map& FStorage::map() {
  if (!map_) map_ = new Map;
  return *map_;
}

const FormulaRep* FStorage::create(Label* label, const FormulaRep* down, const FormulaRep* right) {
  // With operand serials 7 and 3 the pair is stored as 3, 7, so both spellings of a commutative
  // formula find one node.
  if (label->commutative() && down && right && right->getSerial() < down->getSerial()) std::swap(down, right);
  Map& m = map();
  auto it = m.find(Key{label, down, right});
  if (it != m.end()) {
    delete label;
    return it->second;
  }
  FormulaRep* node;
  try {
    node = new FormulaRep(label, down, right, ++serial_);
  } catch (...) {
    delete label;
    throw;
  }
  try {
    m.emplace(Key{label, down, right}, node);
  } catch (...) {
    // The node already owns the label, so deleting the label here too would free it twice.
    delete node;
    throw;
  }
  return node;
}

void FStorage::gc() {
  if (!map_ || map_->empty()) return;
  for (auto& [key, node] : *map_)
    if (!node->getMark() && node->refs() != 0) node->markFormula();
  // Lookups compare operand serials and labels through the keys, so the surviving map is built
  // before any node is deleted.
  Map* kept = new Map;
  std::vector<const FormulaRep*> dead;
  for (auto& [key, node] : *map_) {
    if (node->getMark())
      kept->emplace(key, node);
    else
      dead.push_back(node);
  }
  delete map_;
  map_ = kept;
  for (const FormulaRep* n : dead) delete n;
  // A mark left set would make the next collection keep a dead node.
  for (auto& [key, node] : *map_) node->setMark(false);
}

// Ignores reference counts, so no handle may be used or even destroyed afterwards: its destructor
// touches the node.
void FStorage::done() {
  if (!map_) return;
  std::vector<const FormulaRep*> all;
  all.reserve(map_->size());
  for (auto& [key, node] : *map_) all.push_back(node);
  map_->clear();
  for (const FormulaRep* n : all) delete n;
}

}  // namespace zevrin::formula
