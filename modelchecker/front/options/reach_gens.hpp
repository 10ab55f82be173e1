// Choices of the reachability algorithm: each alternative makes an engine
// algorithm for a net seen through a decision-diagram interface. Saturation
// brings two options of its own and, unless told otherwise, its own
// transition ordering.
#pragma once

#include <algorithm>

#include "modelchecker/core/dd_alg/bfs_reach.hpp"
#include "modelchecker/core/dd_alg/chain_reach.hpp"
#include "modelchecker/core/dd_alg/sat_reach.hpp"
#include "modelchecker/core/net/orders.hpp"
#include "modelchecker/front/options/one_of.hpp"

namespace zevrin::options {

// The caller asks hasOwnTrOrdering first and, if it is true, gets the ordering from
// calcTransOrdering. The net interface is constructed with that ordering, so the question must be
// settled before getReachAlgorithm receives the interface.
template <class NetDD>
class ReachAlgoGen : public ChoiceElement {
 public:
  using Algo = dd_alg::ReachAlgo<NetDD>;

  ReachAlgoGen(std::string id, unsigned defaultInterval)
      : ChoiceElement(std::move(id)), defaultInterval_(defaultInterval) {}
  // Used when show-it or ctl-show-it is not given; the P/T net driver sets 10 for BFS and chaining
  // and 1000 for saturation.
  unsigned getDefaultInterval() const { return defaultInterval_; }

  // False leaves the caller with the ordering selected by trans-order.
  virtual bool hasOwnTrOrdering() const { return false; }
  virtual aux::Sh_ptr<ptnet::TrOrdering> calcTransOrdering(const ptnet::PTNet&, const ptnet::PlOrdering&,
                                                            const ptnet::TrOrdering&) const {
    // An empty pointer stands for no own ordering; a subclass that returns true above must
    // override this as well.
    return aux::Sh_ptr<ptnet::TrOrdering>();
  }
  // A new algorithm owned by the caller.
  virtual Algo* getReachAlgorithm(NetDD& itf, unsigned interval) const = 0;

 private:
  unsigned defaultInterval_;
};

template <class NetDD>
class RAlgBFS : public ReachAlgoGen<NetDD> {
 public:
  using ReachAlgoGen<NetDD>::ReachAlgoGen;
  std::string getDesc() const override { return "Simplest BFS algorithm"; }
  dd_alg::ReachAlgo<NetDD>* getReachAlgorithm(NetDD& itf, unsigned interval) const override {
    return new dd_alg::BFSReach<NetDD>(itf, interval);
  }
};

template <class NetDD>
class RAlgChain : public ReachAlgoGen<NetDD> {
 public:
  using ReachAlgoGen<NetDD>::ReachAlgoGen;
  std::string getDesc() const override { return "Transition chaining algorithm"; }
  // The chaining runs over all transitions of the interface's ordering.
  dd_alg::ReachAlgo<NetDD>* getReachAlgorithm(NetDD& itf, unsigned interval) const override {
    return new dd_alg::ChainReach<NetDD>(itf, interval);
  }
};

template <class NetDD>
class RAlgSat : public ReachAlgoGen<NetDD> {
 public:
  // The option names are parameters because the driver creates this alternative twice, for
  // rs-algorithm and ctl-rs-algorithm, in one registry that rejects a repeated shortcut. The
  // second instance therefore uses the prefix "ctl-".
  RAlgSat(std::string id, unsigned defaultInterval, const std::string& noOwnName, const std::string& singleName)
      : ReachAlgoGen<NetDD>(std::move(id), defaultInterval),
        noOwn_(noOwnName, "do not use own transition ordering in the saturation-\nbased reachability set generation",
               false, ""),
        single_(singleName, "enable single firing in the saturation-based\nreachability set generation", false, "") {}

  std::string getDesc() const override {
    return "Saturation-based algorithm, algorithm's specific options\n\tare --" + noOwn_.getShortcut() +
           " and --" + single_.getShortcut();
  }
  // The option is a negative one with default false, so saturation uses its own ordering unless
  // told otherwise.
  bool hasOwnTrOrdering() const override { return !noOwn_.getValue(); }
  aux::Sh_ptr<ptnet::TrOrdering> calcTransOrdering(const ptnet::PTNet& net, const ptnet::PlOrdering& po,
                                                    const ptnet::TrOrdering&) const override {
    // Derived from the place ordering alone; the selected transition ordering, the unnamed
    // parameter, is ignored.
    return aux::Sh_ptr<ptnet::TrOrdering>(ptnet::genSaturationTrOrder(net, po));
  }
  dd_alg::ReachAlgo<NetDD>* getReachAlgorithm(NetDD& itf, unsigned interval) const override {
    // Both options have defaults, so getValue cannot throw here.
    if (single_.getValue()) return new dd_alg::SingleFireSatReach<NetDD>(itf, interval);
    return new dd_alg::SatReach<NetDD>(itf, interval);
  }
  void onRegister(OptionsRegistry& reg) override {
    // The registry keeps plain pointers to these members, so this object must stay alive and in
    // place until they are unregistered.
    reg.registerOption(&noOwn_);
    reg.registerOption(&single_);
  }
  void onUnRegister(OptionsRegistry& reg) override {
    reg.unRegisterOption(&noOwn_);
    reg.unRegisterOption(&single_);
  }
  // Not current: its options must not be given; the first one found is reported.
  bool onCheck(std::ostream& out, std::vector<Option*>&, bool current) override {
    // Nothing can be missing for the selected algorithm, since both options are optional.
    if (current) return true;
    // Tests whether the option was given, not its value. If both were given, only noOwn_ is
    // reported because the first hit returns.
    for (const BasicOption<bool>* o : {&noOwn_, &single_})
      if (o->explicitlySet()) {
        out << "--" << o->getShortcut() << " would be ignored\n";
        // The choice option's name: that of the options without theirs.
        const std::string& name = o->getShortcut();
        // Cutting the length of the unprefixed name off the end leaves the prefix:
        // "ctl-sat-rs-noown" has 16 characters, less 12 gives "ctl-", and the message names
        // --ctl-rs-algorithm. Without a prefix nothing remains and it names --rs-algorithm. The
        // std::min keeps the unsigned subtraction from wrapping if a name is shorter.
        const std::string own = o == &noOwn_ ? "sat-rs-noown" : "sat-single";
        out << "it is used only with --" << name.substr(0, name.size() - std::min(name.size(), own.size()))
            << "rs-algorithm=" << this->getId() << "\n";
        return false;
      }
    return true;
  }

 private:
  BasicOption<bool> noOwn_;
  BasicOption<bool> single_;
};

}  // namespace zevrin::options
