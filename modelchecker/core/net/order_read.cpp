// Turns whitespace-separated names into a place or transition ordering that holds each element of
// the net exactly once. One template reads both kinds, and a struct of static members gives it the
// lookup, the element list, the count and the message texts. The path overloads open the file and
// hand it to the same stream reader. Mistakes are reported as they are met, and an exception ends
// the read only after the whole input and the net have been checked.
#define ZV_SRC "net/ptnet_ordering"
// Reading orderings from order files.
#include <fstream>
#include <iostream>
#include <memory>
#include <unordered_set>

#include "modelchecker/core/net/orders.hpp"

namespace zevrin::ptnet {

namespace {

// Passed to readOrder as W; the struct for transitions must keep the same member names, since the
// template uses them for both kinds.
struct PlaceWords {
  static constexpr const char* unknown = "Unknown place name \"";
  static constexpr const char* unknownEnd = "\" in specification of the place ordering";
  static constexpr const char* again = "Place name \"";
  static constexpr const char* againEnd = "\" is met several times in specification of the place ordering";
  static constexpr const char* missing = "Place ";
  static constexpr const char* failure = "Mistakes in specification of places ordering";
  static const Place* find(const PTNet& n, const std::string& w) { return n.findPlaceByName(w); }
  static const PTNet::PlaceList& all(const PTNet& n) { return n.getPlaces(); }
  static unsigned count(const PTNet& n) { return n.getNrPlaces(); }
};

struct TransWords {
  static constexpr const char* unknown = "Unknown transition name \"";
  static constexpr const char* unknownEnd = "\" in specification of the transitions ordering";
  static constexpr const char* again = "Transition name \"";
  static constexpr const char* againEnd =
      "\" is met several times in specification of the transitions ordering";
  static constexpr const char* missing = "Transition ";
  static constexpr const char* failure = "Mistakes in specification of transition ordering";
  static const Trans* find(const PTNet& n, const std::string& w) { return n.findTransByName(w); }
  static const PTNet::TransList& all(const PTNet& n) { return n.getTrans(); }
  static unsigned count(const PTNet& n) { return n.getNrTrans(); }
};

template <class W, class E>
aux::Ordering<const E*>* readOrder(std::istream& in, const PTNet& net) {
  // Held by a unique_ptr so that the throw below frees the half-filled ordering; release() passes
  // ownership to the caller only on success.
  auto ord = std::make_unique<aux::Ordering<const E*>>(W::count(net));
  std::unordered_set<const E*> seen;
  std::uint32_t k = 0;
  bool error = false;
  std::string word;
  while (in >> word) {
    const E* e = W::find(net, word);
    if (!e) {
      std::cerr << W::unknown << word << W::unknownEnd << "\n";
      error = true;
    } else if (!seen.insert(e).second) {
      std::cerr << W::again << word << W::againEnd << "\n";
      error = true;
    } else if (k < ord->size()) {
      // Positions rise from 0 in order of appearance, and only a known, new name takes one: for "a
      // x b a" with x unknown, a gets 0 and b gets 1.
      ord->assign(k++, e);
    }
  }
  // Runs even after earlier mistakes, so a misspelt name shows up twice: as unknown above, and
  // here as the element left out.
  for (const E* e : W::all(net)) {
    if (seen.count(e)) continue;
    std::cerr << W::missing;
    e->infoOutput(std::cerr);
    std::cerr << " is not ordered\n";
    error = true;
  }
  if (error) throw exc::Exc(ZV_POS, W::failure);
  return ord.release();
}

template <class W, class E>
aux::Ordering<const E*>* readOrderFile(const std::string& path, const PTNet& net) {
  std::ifstream in(path);
  // Covers only a failed open. An empty file goes on to readOrder, which accepts it only for a net
  // without such elements.
  if (!in) throw exc::Exc(ZV_POS, "Could not open file: " + path);
  return readOrder<W, E>(in, net);
}

}  // namespace

PlOrdering* readPlOrder(std::istream& in, const PTNet& net) { return readOrder<PlaceWords, Place>(in, net); }
TrOrdering* readTrOrder(std::istream& in, const PTNet& net) { return readOrder<TransWords, Trans>(in, net); }
PlOrdering* readPlOrder(const std::string& path, const PTNet& net) {
  return readOrderFile<PlaceWords, Place>(path, net);
}
TrOrdering* readTrOrder(const std::string& path, const PTNet& net) {
  return readOrderFile<TransWords, Trans>(path, net);
}

}  // namespace zevrin::ptnet
