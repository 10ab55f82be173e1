// Sub-commands of the engine probe. Each takes its own arguments (after the
// sub-command word) and returns the exit status; bad usage throws Usage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modelchecker/core/idd/idd_init.hpp"
#include "modelchecker/core/net/orders.hpp"

namespace probe {

using Args = std::vector<std::string>;

struct Usage {
  std::string why;
};

// Place orders 1-6 and transition orders 1-5 by id (see cmd_net.cpp).
std::unique_ptr<zevrin::ptnet::PlOrdering> makePlOrder(const zevrin::ptnet::PTNet& net, int id,
                                                       const zevrin::ptnet::TrOrdering* to);
std::unique_ptr<zevrin::ptnet::TrOrdering> makeTrOrder(const zevrin::ptnet::PTNet& net, int id,
                                                       const zevrin::ptnet::PTNetMarking& m0,
                                                       const zevrin::ptnet::PlOrdering* po);
std::uint32_t unsignedArg(const std::string& s);
// Exactly n unsigned numbers separated by commas; else Usage{usage}.
std::vector<std::uint32_t> unsignedList(const std::string& s, std::size_t n, const std::string& usage);
// "N,U,F,B,UN,S,C,L": the eight store sizes.
zevrin::idd::IDDInit parseInit(const std::string& s);
// "x<v>": the variable names of the set and store commands.
inline std::string varName(std::uint32_t v) {
  std::string s(1, 'x');
  s += std::to_string(v);
  return s;
}
// The smallest memory preset, the probe's default.
zevrin::idd::IDDInit smallestPreset();

int cmdNet(const Args& a);
int cmdMarking(const Args& a);
int cmdOrder(const Args& a);
int cmdReadOrder(const Args& a);
int cmdCheck(const Args& a);
int cmdLongInt(const Args& a);
int cmdLists(const Args& a);
int cmdStore(const Args& a);
int cmdApprox(const Args& a);
int cmdDict(const Args& a);
int cmdSets(const Args& a);
int cmdAL(const Args& a);
int cmdDead(const Args& a);
int cmdReach(const Args& a);
int cmdScc(const Args& a);
int cmdWitness(const Args& a);

}  // namespace probe
