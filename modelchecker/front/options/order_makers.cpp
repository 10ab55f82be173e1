// Forwards each choice of a place or transition ordering to the ptnet function that generates it
// or reads it from a file, and returns the new object for the caller to own. Generators that build
// on the initial marking or on the other ordering dereference that pointer unchecked, so the
// driver asks requiresPlOrder and requiresTrOrder which ordering to make first. The two makers
// that read a file carry a text option for its name. Their onCheck passes through checkFileOption
// before the run starts, so genOrder can count on the name being there.
#define ZV_SRC "front/options/order_makers"
#include "modelchecker/front/options/order_makers.hpp"

namespace zevrin::options {

using ptnet::PlOrdering;
using ptnet::PTNet;
using ptnet::PTNetBasicMarking;
using ptnet::TrOrdering;

std::string PlainTrOrderMaker::getDesc() const { return "Plain order (as read)"; }
TrOrdering* PlainTrOrderMaker::genOrder(const PTNet& net, const PTNetBasicMarking*, const PlOrdering*) const {
  return ptnet::genPlainTrOrder(net);
}

std::string RandomTrOrderMaker::getDesc() const { return "Random order"; }
TrOrdering* RandomTrOrderMaker::genOrder(const PTNet& net, const PTNetBasicMarking*, const PlOrdering*) const {
  return ptnet::genRandomTrOrder(net);
}

std::string NoackTrOrderMaker::getDesc() const { return "Calculated after [Noa99]"; }
TrOrdering* NoackTrOrderMaker::genOrder(const PTNet& net, const PTNetBasicMarking* m0, const PlOrdering*) const {
  // m0 must not be null here, which requiresM0 announces; the driver passes its marking to every
  // maker.
  return ptnet::genNoackTrOrder(net, *m0);
}

std::string NoackTrOrderMaker2::getDesc() const { return "Modification of the algorithm from [Noa99]"; }
TrOrdering* NoackTrOrderMaker2::genOrder(const PTNet& net, const PTNetBasicMarking* m0, const PlOrdering*) const {
  return ptnet::genNoackTrOrder2(net, *m0);
}

std::string SatTrOrderMaker::getDesc() const {
  return "Computation like in the saturation-based algorithm [Vem07]";
}
TrOrdering* SatTrOrderMaker::genOrder(const PTNet& net, const PTNetBasicMarking*, const PlOrdering* po) const {
  // Needs a finished place ordering. The driver makes that one first, and refuses this choice
  // together with a place ordering that itself waits for the transitions (trans-order=5 with
  // place-order=6).
  return ptnet::genSaturationTrOrder(net, *po);
}

std::string PlainPlOrderMaker::getDesc() const { return "Plain order (as read)"; }
PlOrdering* PlainPlOrderMaker::genOrder(const PTNet& net, const PTNetBasicMarking*, const TrOrdering*) const {
  return ptnet::genPlainPlOrder(net);
}

std::string RevPlOrderMaker::getDesc() const { return "Reversed order (from read)"; }
PlOrdering* RevPlOrderMaker::genOrder(const PTNet& net, const PTNetBasicMarking*, const TrOrdering*) const {
  // The plain order is turned round in place, so the object returned is the one just generated.
  PlOrdering* o = ptnet::genPlainPlOrder(net);
  o->reverseOrdering();
  return o;
}

std::string RandomPlOrderMaker::getDesc() const { return "Random order"; }
PlOrdering* RandomPlOrderMaker::genOrder(const PTNet& net, const PTNetBasicMarking*, const TrOrdering*) const {
  return ptnet::genRandomPlOrder(net);
}

std::string NoackPlOrderMaker::getDesc() const { return "Calculated after [Noa99]"; }
PlOrdering* NoackPlOrderMaker::genOrder(const PTNet& net, const PTNetBasicMarking*, const TrOrdering*) const {
  return ptnet::genNoackPlOrder(net);
}

std::string NoackPlOrderMaker2::getDesc() const { return "Calculated like in [Noa99]"; }
PlOrdering* NoackPlOrderMaker2::genOrder(const PTNet& net, const PTNetBasicMarking*, const TrOrdering*) const {
  return ptnet::genNoackPlOrder2(net);
}

std::string TrOBasedPlOrderMaker::getDesc() const { return "Simple algorithm that uses transition ordering"; }
PlOrdering* TrOBasedPlOrderMaker::genOrder(const PTNet& net, const PTNetBasicMarking*, const TrOrdering* to) const {
  // The mirror case of SatTrOrderMaker: the driver generates the transition ordering first, with a
  // null place ordering, and hands it over here.
  return ptnet::genPlOrderUsingTro(net, *to);
}

namespace {

// Shared check of the reading choices; bang adds "!" to the ignored line,
// which is followed by the choice the file needs (choice: "name=id").
bool checkFileOption(BasicOption<std::string>& file, std::ostream& out, std::vector<Option*>& missing,
                     bool current, bool bang, const std::string& choice) {
  // The file option has no default, so hasValue is true only if it was given. Nothing is printed
  // when it is absent: the driver collects the missing options of all checks and lists them
  // together.
  if (current) {
    if (file.hasValue()) return true;
    missing.push_back(&file);
    return false;
  }
  // With another choice selected, a given file would go unused, so the run is refused. For
  // example, --porder-read=f with place-order=5 reports that it is used only with --place-order=7.
  if (!file.explicitlySet()) return true;
  out << "--" << file.getShortcut() << "=" << file.getValue() << (bang ? " would be ignored!\n" : " would be ignored\n");
  out << "it is used only with --" << choice << "\n";
  return false;
}

}  // namespace

ReadTrOrderMaker::ReadTrOrderMaker(std::string id)
    : PTTransOrderMaker(std::move(id)), file_("torder-read", "file to read transition ordering") {}

std::string ReadTrOrderMaker::getDesc() const {
  return "Read transition ordering from a file. Please define the\n\tfile to read using the option --" +
         file_.getShortcut();
}

TrOrdering* ReadTrOrderMaker::genOrder(const PTNet& net, const PTNetBasicMarking*, const PlOrdering*) const {
  // getValue throws Exc when no file was given; onCheck has ruled that out for the selected maker.
  return ptnet::readTrOrder(file_.getValue(), net);
}

bool ReadTrOrderMaker::onCheck(std::ostream& out, std::vector<Option*>& missing, bool current) {
  // The text repeats the name of the driver's choice option, so renaming trans-order there means
  // changing it here too.
  return checkFileOption(file_, out, missing, current, true, "trans-order=" + getId());
}

ReadPlOrderMaker::ReadPlOrderMaker(std::string id)
    : PTPlaceOrderMaker(std::move(id)), file_("porder-read", "file to read place ordering") {}

std::string ReadPlOrderMaker::getDesc() const {
  return "Read place ordering from a file. Define the file\n\tto read using the option --" + file_.getShortcut();
}

PlOrdering* ReadPlOrderMaker::genOrder(const PTNet& net, const PTNetBasicMarking*, const TrOrdering*) const {
  return ptnet::readPlOrder(file_.getValue(), net);
}

bool ReadPlOrderMaker::onCheck(std::ostream& out, std::vector<Option*>& missing, bool current) {
  return checkFileOption(file_, out, missing, current, false, "place-order=" + getId());
}

}  // namespace zevrin::options
