// Generators and readers of place and transition orderings. Every function
// returns a new ordering that the caller owns.
#pragma once

#include <istream>
#include <string>

#include "modelchecker/core/auxi/ordering.hpp"
#include "modelchecker/core/net/marking.hpp"

namespace zevrin::ptnet {

using PlOrdering = aux::Ordering<const Place*>;
using TrOrdering = aux::Ordering<const Trans*>;

// Weighting of places for genGenWeightOrder; j is a place index in net order.
class WeightFunction {
 public:
  virtual ~WeightFunction() = default;
  virtual float calcWeight(std::uint32_t j) = 0;
  virtual void onAssigned(std::uint32_t pos, std::uint32_t j) = 0;
  // The places whose weight assigning place j may change; false: any.
  virtual bool affectedBy(std::uint32_t, std::vector<std::uint32_t>&) { return false; }
};

PlOrdering* genPlainPlOrder(const PTNet& net);
TrOrdering* genPlainTrOrder(const PTNet& net);
// Shuffle by the never-seeded library rand(): j = rand() mod (i+1).
PlOrdering* genRandomPlOrder(const PTNet& net);
TrOrdering* genRandomTrOrder(const PTNet& net);
// Transitions by the lowest, then highest position of their places (both
// descending), ties in net order.
TrOrdering* genSaturationTrOrder(const PTNet& net, const PlOrdering& po);
// Places as the transition ordering meets them, from the highest position down.
PlOrdering* genPlOrderUsingTro(const PTNet& net, const TrOrdering& to);
// Places greedily by weight, from the highest position down.
PlOrdering* genGenWeightOrder(const PTNet& net, WeightFunction& wf);

PlOrdering* genNoackPlOrder(const PTNet& net);
PlOrdering* genNoackPlOrder2(const PTNet& net);
// The weighting of genNoackPlOrder (variant 1) or genNoackPlOrder2 (2).
std::unique_ptr<WeightFunction> makeNoackWeight(const PTNet& net, int variant);
TrOrdering* genNoackTrOrder(const PTNet& net, const PTNetMarking& m0);
TrOrdering* genNoackTrOrder2(const PTNet& net, const PTNetMarking& m0);

// Order files: whitespace-separated names. Unknown, repeated and missing
// names are reported on standard error, then an Exc is thrown.
PlOrdering* readPlOrder(std::istream& in, const PTNet& net);
TrOrdering* readTrOrder(std::istream& in, const PTNet& net);
// Path forms; a file that cannot be opened throws "Could not open file: <path>".
PlOrdering* readPlOrder(const std::string& path, const PTNet& net);
TrOrdering* readTrOrder(const std::string& path, const PTNet& net);

}  // namespace zevrin::ptnet
