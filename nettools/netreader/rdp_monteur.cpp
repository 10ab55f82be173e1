/*
 * Feeds a PROD net file to an RdPMonteur. create opens the file and runs the parser with an
 * adapter whose hooks each become one add call on the builder. The builder's answer goes back to
 * the parser, so a refusal ends the parse. Since the grammar gives arcs without their transition,
 * the adapter remembers the last accepted transition name and adds it to each arc call.
 */
#include "nettools/netreader/rdp_monteur.hpp"

#include <cstdio>
#include <iostream>

#include "nettools/netreader/prod_actions.hpp"

namespace netreader {
namespace {

// Turns the grammar's productions into the builder's calls, keeping the name
// of the transition whose arcs are being read.
class MonteurActions final : public prod::Actions {
 public:
  explicit MonteurActions(RdPMonteur& m) : m_(m) {}

  // The flags for written parts are dropped, so the builder sees only the numbers the parser
  // supplies.
  bool place(const std::string& name, bool, int marking, bool, int capacity) override {
    return m_.addPlace(name, marking, capacity);
  }
  bool queue(const std::string& name, bool loss, bool, int capacity) override {
    return loss ? m_.addLossQueue(name, capacity) : m_.addQueue(name, capacity);
  }
  bool transition(const std::string& name) override {
    // The current name changes only once the builder has accepted the transition, so arcs are not
    // attached to a refused one.
    if (!m_.addTrans(name)) return false;
    current_ = name;
    return true;
  }
  bool inputArc(const std::string& p, int w) override { return m_.addPre(p, current_, w); }
  bool inputQueueArc(const std::string& q, int n) override { return m_.addPreQueue(q, current_, n); }
  bool resetArc(const std::string& p) override { return m_.addReset(p, current_); }
  bool inhibitorArc(const std::string& p, int w) override { return m_.addInhibitor(p, current_, w); }
  bool inputAutoArc(const std::string& p, const std::string& r) override {
    return m_.addPreAuto(p, current_, r);
  }
  bool outputArc(const std::string& p, int w) override { return m_.addPost(p, current_, w); }
  bool outputQueueArc(const std::string& q, int n) override { return m_.addPostQueue(q, current_, n); }
  bool outputAutoArc(const std::string& p, const std::string& r) override {
    return m_.addPostAuto(p, current_, r);
  }

  // Syntax errors and refusals give the same line on standard output; the parser's own text is not
  // passed on.
  void syntaxError(const char*) override { report(); }
  void refused() override { report(); }

 private:
  static void report() { std::cout << "parsing error\n"; }

  RdPMonteur& m_;
  std::string current_;
};

}  // namespace

bool RdPMonteur::create(const char* fileName) {
  std::FILE* f = std::fopen(fileName, "r");
  if (f == nullptr) return false;
  MonteurActions actions(*this);
  bool ok = prod::parseFile(f, actions);
  // Closed whether the parse succeeded or not, as parseFile works on a file opened by its caller.
  std::fclose(f);
  return ok;
}

}  // namespace netreader
