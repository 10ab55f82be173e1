// Reading a PROD net file into the store. Places, transitions and arcs take
// identifiers in file order from 2 on; the constructs the store cannot hold
// (capacities, queues, resets, inhibitors, marking-weighted arcs) end the run.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "nettools/netreader/error.hpp"
#include "nettools/netreader/prod_actions.hpp"
#include "nettools/netreader/store_net.hpp"

namespace netreader {

class ProdStoreActions final : public prod::Actions {
 public:
  explicit ProdStoreActions(StoreNet& net) : net_(net) {}

  bool place(const std::string& name, bool hasMarking, int marking, bool hasCapacity,
             int) override {
    if (hasCapacity) Error("Capacities are not traited yet !!");
    const unsigned id = net_.NextProdId++;
    net_.AddNamedPlace(id, &name);
    if (hasMarking) net_.ModifyInitialMarking(id, marking);
    return true;
  }
  bool queue(const std::string&, bool, bool, int) override { Queues(); }
  bool transition(const std::string& name) override {
    const unsigned id = net_.NextProdId++;
    net_.CurrentTransition = id;
    net_.AddNamedTransition(id, &name);
    return true;
  }
  bool inputArc(const std::string& place, int weight) override {
    const unsigned id = net_.NextProdId++;
    net_.AddWeightedArc(net_.GetPlaceId(place), net_.CurrentTransition, id, weight);
    return true;
  }
  bool inputQueueArc(const std::string&, int) override { Queues(); }
  bool resetArc(const std::string&) override { Error("Reset arcs are not traited yet !!"); }
  bool inhibitorArc(const std::string&, int) override {
    Error("Inhibitor arcs are not traited yet !!");
  }
  bool inputAutoArc(const std::string&, const std::string&) override { SelfModifying(); }
  bool outputArc(const std::string& place, int weight) override {
    const unsigned id = net_.NextProdId++;
    net_.AddWeightedArc(net_.CurrentTransition, net_.GetPlaceId(place), id, weight);
    return true;
  }
  bool outputQueueArc(const std::string&, int) override { Queues(); }
  bool outputAutoArc(const std::string&, const std::string&) override { SelfModifying(); }

  void syntaxError(const char* message) override {
    std::string text = message;
    // A number past 32 bits ends the parse on its token: named, with its
    // line, rather than as a syntax error.
    if (!prod::BadNumber().empty()) text = prod::BadNumber();
    else if (net_.Wording == ParserWording::ParseError) {
      if (text == "syntax error") text = "parse error";
      if (text == "memory exhausted") text = "parser stack overflow";
    }
    std::cout << "parsing error: " << text << '\n';
  }

 private:
  [[noreturn]] static void Queues() { Error("Queues are not traited yet !!"); }
  [[noreturn]] static void SelfModifying() { Error("Selfmodifying nets are not traited yet !!"); }

  StoreNet& net_;
};

void StoreNet::ProdInit(const char* fileName) {
  std::FILE* f = std::fopen(fileName, "r");
  if (f == nullptr) Error("Cannot open input file");
  // A place, a transition or an arc takes a dozen bytes of the file at
  // least: the tables are made that large at once rather than grown.
  struct stat st;
  if (::fstat(::fileno(f), &st) == 0 && st.st_size > 0) {
    const auto guess = static_cast<std::size_t>(std::min<off_t>(st.st_size / 12, off_t{1} << 22));
    Nodes.reserve(guess);
    PlacesByName.reserve(guess / 2);
    ArcsPerLink.reserve(guess);
  }
  ProdStoreActions actions(*this);
  const bool ok = prod::parseFile(f, actions);
  std::fclose(f);
  if (!ok) Error("Error in input file");
}

}  // namespace netreader
