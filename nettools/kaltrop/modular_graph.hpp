#pragma once
// The observation graph of the synchronised product of modules, built on the
// fly: a node holds one canonical aggregate per module; arcs carry names.
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "nettools/kaltrop/kaltrop.hpp"

namespace kaltrop {

struct Modular_Class_Of_State;

// Arcs are ordered by the node's creation number, then by name.
struct ArcOrder {
  bool operator()(const std::pair<Modular_Class_Of_State*, std::string>& a,
                  const std::pair<Modular_Class_Of_State*, std::string>& b) const;
};
using ModularArcs = std::set<std::pair<Modular_Class_Of_State*, std::string>, ArcOrder>;

struct Modular_Class_Of_State {
  Modular_Class_Of_State();
  std::vector<bdd> State;
  bool boucle = false;
  bool blocage = false;
  bool Visited = false;
  unsigned long number;  // creation number
  ModularArcs Predecessors;
  ModularArcs Successors;
};

class Modular_Obs_Graph {
 public:
  void setInitialState(Modular_Class_Of_State* c);
  void insert(Modular_Class_Of_State* c);  // the graph takes ownership
  Modular_Class_Of_State* find(const Modular_Class_Of_State* c) const;
  Modular_Class_Of_State* find2(const Modular_Class_Of_State* c, const std::set<int>& modules) const;
  void addArc(Modular_Class_Of_State* from, Modular_Class_Of_State* to, const char* name);
  void Reset();
  void printCompleteInformation(int nbsubnets);
  void printGraph(Modular_Class_Of_State* s, unsigned long& nb);
  void TAB_BDDNODES(Modular_Class_Of_State* s, unsigned long& nb);
  void InitVisit(Modular_Class_Of_State* s, unsigned long nb);

  std::vector<Modular_Class_Of_State*> nodes;
  Modular_Class_Of_State* initialstate = nullptr;
  Modular_Class_Of_State* currentstate = nullptr;
  unsigned long nbStates = 0;
  unsigned long nbArcs = 0;

 private:
  std::vector<std::unique_ptr<Modular_Class_Of_State>> owned_;
  std::vector<bdd> Temp;
  // The first node inserted with each vector of roots, and the range of the
  // nodes' vector lengths: where all are as long as the one looked for, the
  // index gives find's answer without a scan.
  std::map<std::vector<int>, Modular_Class_Of_State*> byRoots_;
  std::size_t shortest_ = std::numeric_limits<std::size_t>::max();
  std::size_t longest_ = 0;
};

}  // namespace kaltrop
