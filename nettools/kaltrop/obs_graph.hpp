#pragma once
// The observation graph of a whole net: aggregates kept as canonical
// representatives, arcs labelled by observable transition indices.
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nettools/kaltrop/kaltrop.hpp"

namespace kaltrop {

struct Class_Of_State {
  bdd class_state = bddfalse;
  bool boucle = false;
  bool blocage = false;
  bool Visited = false;
  // Newest arc first; a node may have as many arcs as the net has
  // observable transitions, each put in front.
  std::deque<std::pair<Class_Of_State*, int>> Predecessors;
  std::deque<std::pair<Class_Of_State*, int>> Successors;
};

class MDGraph {
 public:
  void setInitialState(Class_Of_State* c);
  void insert(Class_Of_State* c);  // the graph takes ownership
  Class_Of_State* find(const Class_Of_State* c) const;
  // Size, shared BDD nodes, then the whole graph on a 'y' answer.
  void printCompleteInformation();
  void printGraph(Class_Of_State* s, unsigned long& nb);
  int NbBddNode(Class_Of_State* s, unsigned long& nb);
  void InitVisit(Class_Of_State* s, unsigned long nb);

  std::vector<Class_Of_State*> nodes;
  Class_Of_State* initialstate = nullptr;
  Class_Of_State* currentstate = nullptr;
  double nbStates = 0;
  double nbArcs = 0;

 private:
  std::vector<std::unique_ptr<Class_Of_State>> owned_;
  std::vector<bdd> Tab;
  // The first node inserted with each root: find's answer without a scan.
  std::unordered_map<int, Class_Of_State*> byRoot_;
};

}  // namespace kaltrop
