// Choices of the place and transition orderings. Each alternative makes a
// new ordering for a net; two of them read it from a file named by an
// option of their own, which they register with their choice option.
#pragma once

#include "modelchecker/core/net/orders.hpp"
#include "modelchecker/front/options/one_of.hpp"

namespace zevrin::options {

template <class Net, class PlOrd, class TrOrd, class Marking>
class TransOrderMaker : public ChoiceElement {
 public:
  using ChoiceElement::ChoiceElement;
  // A new ordering owned by the caller; po may be null.
  virtual TrOrd* genOrder(const Net& net, const Marking* m0, const PlOrd* po) const = 0;
  virtual bool requiresM0() const { return false; }
  // The place ordering must be made first and handed over.
  virtual bool requiresPlOrder() const { return false; }
};

template <class Net, class PlOrd, class TrOrd, class Marking>
class PlaceOrderMaker : public ChoiceElement {
 public:
  using ChoiceElement::ChoiceElement;
  // A new ordering owned by the caller; to may be null.
  virtual PlOrd* genOrder(const Net& net, const Marking* m0, const TrOrd* to) const = 0;
  virtual bool requiresM0() const { return false; }
  // The transition ordering must be made first and handed over.
  virtual bool requiresTrOrder() const { return false; }
};

using PTTransOrderMaker =
    TransOrderMaker<ptnet::PTNet, ptnet::PlOrdering, ptnet::TrOrdering, ptnet::PTNetBasicMarking>;
using PTPlaceOrderMaker =
    PlaceOrderMaker<ptnet::PTNet, ptnet::PlOrdering, ptnet::TrOrdering, ptnet::PTNetBasicMarking>;

#define ZV_TR_MAKER(Name, Extra)                                                                   \
  class Name : public PTTransOrderMaker {                                                          \
   public:                                                                                         \
    using PTTransOrderMaker::PTTransOrderMaker;                                                    \
    std::string getDesc() const override;                                                          \
    ptnet::TrOrdering* genOrder(const ptnet::PTNet& net, const ptnet::PTNetBasicMarking* m0,       \
                                const ptnet::PlOrdering* po) const override;                       \
    Extra                                                                                          \
  };
#define ZV_PL_MAKER(Name, Extra)                                                                   \
  class Name : public PTPlaceOrderMaker {                                                          \
   public:                                                                                         \
    using PTPlaceOrderMaker::PTPlaceOrderMaker;                                                    \
    std::string getDesc() const override;                                                          \
    ptnet::PlOrdering* genOrder(const ptnet::PTNet& net, const ptnet::PTNetBasicMarking* m0,       \
                                const ptnet::TrOrdering* to) const override;                       \
    Extra                                                                                          \
  };

ZV_TR_MAKER(PlainTrOrderMaker, )
ZV_TR_MAKER(RandomTrOrderMaker, )
ZV_TR_MAKER(NoackTrOrderMaker, bool requiresM0() const override { return true; })
ZV_TR_MAKER(NoackTrOrderMaker2, bool requiresM0() const override { return true; })
ZV_TR_MAKER(SatTrOrderMaker, bool requiresPlOrder() const override { return true; })

ZV_PL_MAKER(PlainPlOrderMaker, )
ZV_PL_MAKER(RevPlOrderMaker, )
ZV_PL_MAKER(RandomPlOrderMaker, )
ZV_PL_MAKER(NoackPlOrderMaker, )
ZV_PL_MAKER(NoackPlOrderMaker2, )
ZV_PL_MAKER(TrOBasedPlOrderMaker, bool requiresTrOrder() const override { return true; })

#undef ZV_TR_MAKER
#undef ZV_PL_MAKER

// Reads the transition ordering from the file given by "torder-read".
class ReadTrOrderMaker : public PTTransOrderMaker {
 public:
  explicit ReadTrOrderMaker(std::string id);
  std::string getDesc() const override;
  ptnet::TrOrdering* genOrder(const ptnet::PTNet& net, const ptnet::PTNetBasicMarking* m0,
                              const ptnet::PlOrdering* po) const override;
  void onRegister(OptionsRegistry& reg) override { reg.registerOption(&file_); }
  void onUnRegister(OptionsRegistry& reg) override { reg.unRegisterOption(&file_); }
  // Current: the file must be given. Not current: it must not be.
  bool onCheck(std::ostream& out, std::vector<Option*>& missing, bool current) override;

 private:
  BasicOption<std::string> file_;
};

// Reads the place ordering from the file given by "porder-read".
class ReadPlOrderMaker : public PTPlaceOrderMaker {
 public:
  explicit ReadPlOrderMaker(std::string id);
  std::string getDesc() const override;
  ptnet::PlOrdering* genOrder(const ptnet::PTNet& net, const ptnet::PTNetBasicMarking* m0,
                              const ptnet::TrOrdering* to) const override;
  void onRegister(OptionsRegistry& reg) override { reg.registerOption(&file_); }
  void onUnRegister(OptionsRegistry& reg) override { reg.unRegisterOption(&file_); }
  bool onCheck(std::ostream& out, std::vector<Option*>& missing, bool current) override;

 private:
  BasicOption<std::string> file_;
};

}  // namespace zevrin::options
