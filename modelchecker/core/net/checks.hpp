// Checks of a net and its initial marking, run before any ordering is made.
// Each check reports on standard error; a failed critical check stops the
// run with an Exc.
#pragma once

#include <string>
#include <vector>

#include "modelchecker/core/auxi/sh_ptr.hpp"
#include "modelchecker/core/net/marking.hpp"

namespace zevrin::ptnet {

class PTNetCheck {
 public:
  virtual ~PTNetCheck() = default;
  // True when the check passes; findings go to standard error.
  virtual bool checkNet(const PTNet& net, const PTNetMarking& m0) = 0;
  virtual std::string getDesc() const = 0;
  virtual bool isCritical() const = 0;
  virtual void setCritical(bool c) = 0;
};

class BasePTNetChecker : public PTNetCheck {
 public:
  explicit BasePTNetChecker(bool critical) : critical_(critical) {}
  bool isCritical() const override { return critical_; }
  void setCritical(bool c) override { critical_ = c; }

 private:
  bool critical_;
};

#define ZV_CHECK(Name)                                                \
  class Name : public BasePTNetChecker {                              \
   public:                                                            \
    using BasePTNetChecker::BasePTNetChecker;                         \
    bool checkNet(const PTNet& net, const PTNetMarking& m0) override; \
    std::string getDesc() const override;                             \
  };

// At least one place and one transition.
ZV_CHECK(PlTrCheck)
// Every transition has an input arc of some kind.
ZV_CHECK(TrWoPrePlCheck)
// Some transition is enabled in m0.
ZV_CHECK(AtLeastOneTrEnCheck)
// No transition can never fire.
ZV_CHECK(NeverFireTrCheck)
#undef ZV_CHECK

// m0 at most one token a place, arcs of weight 0 or 1, no transition moving
// more than one token on a place, none reading and writing one place.
class BasicSafetyCheck : public BasePTNetChecker {
 public:
  using BasePTNetChecker::BasePTNetChecker;
  bool checkNet(const PTNet& net, const PTNetMarking& m0) override;
  std::string getDesc() const override;

 private:
  bool checkM0();
  bool checkTPArcsWeigts();
  bool checkPTArcsWeigts();
  bool advArcsCheck();
  const PTNet* net_ = nullptr;
  const PTNetMarking* m0_ = nullptr;
};

class PTNetCheckManager {
 public:
  // Appends a shared check; an empty pointer is ignored.
  void addCheck(const aux::Sh_ptr<PTNetCheck>& c);
  // Runs the checks in order: description, findings, "ok" or an empty
  // line; a failed critical check throws Exc "Net check failed on the
  // test:\n   \"<description>\".\n". One more line feed at the end.
  void checkNet(const PTNet& net, const PTNetMarking& m0);

 private:
  std::vector<aux::Sh_ptr<PTNetCheck>> checks_;
};

}  // namespace zevrin::ptnet
