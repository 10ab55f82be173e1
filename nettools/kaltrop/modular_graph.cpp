// Synchronised product of module observation graphs, and its listing.
// Transitions of one name that are observable in several modules fire
// together; the others fire alone.
#include "nettools/kaltrop/modular_graph.hpp"

#include "nettools/kaltrop/graph_walk.hpp"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <stack>

namespace kaltrop {
namespace {

// Shared by every graph in the process and not reset between them. Each constructed node takes a
// number, candidates later deleted as duplicates included, so the numbers of a graph's nodes rise
// in creation order but may have gaps.
unsigned long nextNodeNumber = 0;

void PrintNode(std::ostream& os, const Modular_Class_Of_State* s) {
  os << "{";
  for (const bdd& b : s->State) os << b.id() << ", ";
  os << "}";
}

// One arc set of the listing, pausing after each arc.
void PrintArcs(const ModularArcs& arcs) {
  for (const auto& [m, name] : arcs) {
    std::cout << " \t---" << name << " -->";
    PrintNode(std::cout, m);
    std::cout << std::endl;
    // Waits for a character after each arc, so a long listing can be read step by step. At end of
    // input it returns at once.
    std::getchar();
  }
}

}  // namespace

// Compares creation numbers rather than addresses, so the order of the arcs does not change from
// one run to the next. Two arcs to the same node under different names both stay in the set.
bool ArcOrder::operator()(const std::pair<Modular_Class_Of_State*, std::string>& a,
                          const std::pair<Modular_Class_Of_State*, std::string>& b) const {
  if (a.first->number != b.first->number) return a.first->number < b.first->number;
  return a.second < b.second;
}

Modular_Class_Of_State::Modular_Class_Of_State() : number(nextNodeNumber++) {}

// Explores the product depth first. A node enters g before it is expanded, so a firing that leads
// back to it is found by find and gives an arc, not a second node. Recognition uses the canonical
// roots in State, while firing uses the full aggregates, which live only in the stack entries.
void Kaltrop::GeneralizedSynchProduct1(Modular_Obs_Graph& g, int nbsubnets, Kaltrop** subnets, int) {
  std::cout << "_____________  GeneralizedSynchProduct1  _________________________ " << nbsubnets
            << "subnets " << std::endl;
  const auto n = static_cast<size_t>(nbsubnets);
  TabMeta().assign(1000000, bddfalse);
  MaxIntBdd = 0;
  nbmetastate = 0;
  auto keep = [](const bdd& b) {
    if (TabMeta().size() <= static_cast<size_t>(nbmetastate)) {
      // The added 1 lets even an empty table grow: 0, 1, 3, 7 slots.
      TabMeta().resize(TabMeta().size() * 2 + 1);
    }
    TabMeta()[static_cast<size_t>(nbmetastate)] = b;
    ++nbmetastate;
  };
  // A node still to be expanded. The aggregates are the sets the relations are applied to, and
  // pending holds, for each module, the observable transitions not yet fired from this node.
  struct Entry {
    Modular_Class_Of_State* node;
    std::vector<bdd> aggregates;
    std::vector<std::set<int>> pending;
  };
  auto flags = [&](Modular_Class_Of_State* c, std::vector<bdd>& A) {
    // The product is blocked only if Set_Bloc holds in every module, so the loop stops at the
    // first false. One module for which Set_Div holds is enough for boucle. With block results
    // true, false the product is not blocked; with divergence results false, true it has a loop.
    c->blocage = true;
    for (size_t k = 0; c->blocage && k < n; ++k) c->blocage = subnets[k]->Set_Bloc(A[k]);
    c->boucle = false;
    for (size_t k = 0; !c->boucle && k < n; ++k) c->boucle = subnets[k]->Set_Div(A[k]);
  };

  std::stack<Entry> st;
  auto* c = new Modular_Class_Of_State;
  std::vector<bdd> A(n);
  std::vector<std::set<int>> F(n);
  for (size_t k = 0; k < n; ++k) {
    A[k] = subnets[k]->Accessible_epsilon(subnets[k]->M0);
    F[k] = subnets[k]->firable_obs(A[k]);
    c->State.push_back(subnets[k]->CanonizeR(A[k], 0));
    keep(c->State[k]);
  }
  flags(c, A);
  g.setInitialState(c);
  g.insert(c);
  st.push({c, A, F});

  while (!st.empty()) {
    Entry e = std::move(st.top());
    st.pop();
    for (size_t k = 0; k < n; ++k) {
      while (!e.pending[k].empty()) {
        const int t = *e.pending[k].begin();
        // Taken out before the firing is tried, so a refused synchronisation is not tried again
        // from this node.
        e.pending[k].erase(e.pending[k].begin());
        const std::string name = subnets[k]->transitions[static_cast<size_t>(t)].name;
        std::set<size_t> concerned{k};
        bool ok = true;
        for (size_t j = 0; j < n; ++j) {
          if (j == k) continue;
          Kaltrop& m = *subnets[j];
          const auto named = m.transitionNames.find(name);
          // A module that lacks the name, or has it as an unobservable transition, takes no part
          // in the firing and cannot prevent it.
          if (named == m.transitionNames.end()) continue;
          const int u = named->second;
          if (m.Observable.count(u) != 0) {
            concerned.insert(j);
            if (e.pending[j].count(u) != 0) {
              // Removed here as well, or the same joint firing would be met again when k reaches
              // module j. Conversely, a name observable in modules 0 and 2 but pending only in 0
              // gives no arc.
              e.pending[j].erase(u);
            } else {
              ok = false;
            }
          }
        }
        if (!ok) continue;
        auto* r = new Modular_Class_Of_State;
        std::vector<bdd> Ap(n);
        std::vector<std::set<int>> Fp(n);
        for (size_t j = 0; j < n; ++j) {
          Kaltrop& m = *subnets[j];
          if (concerned.count(j) == 0) {
            // A module outside the firing keeps its aggregate and its canonical form, so CanonizeR
            // is not run again for it.
            Ap[j] = e.aggregates[j];
            r->State.push_back(e.node->State[j]);
          } else {
            const int u = m.transitionNames[name];
            Ap[j] = m.Accessible_epsilon(m.relation[static_cast<size_t>(u)](e.aggregates[j]));
            r->State.push_back(m.CanonizeR(Ap[j], 0));
            keep(r->State[j]);
          }
          // Computed again even for modules that did not move: their set in e.pending has already
          // lost the transitions tried so far, while the new node must start with all of them.
          Fp[j] = m.firable_obs(Ap[j]);
        }
        Modular_Class_Of_State* p = g.find(r);
        if (p == nullptr) {
          // The flags are worked out only for a node that is really new, since find does not look
          // at them.
          flags(r, Ap);
          st.push({r, Ap, Fp});
          e.node->Successors.insert({r, name});
          r->Predecessors.insert({e.node, name});
          g.nbArcs += 1;
          g.insert(r);
        } else {
          e.node->Successors.insert({p, name});
          p->Predecessors.insert({e.node, name});
          g.nbArcs += 1;
          // This candidate was never inserted, so the graph does not own it and it must be freed
          // here.
          delete r;
        }
      }
    }
  }
  std::cout << "Max intermediary BDD size\n" << MaxIntBdd << std::endl;
}

void Modular_Obs_Graph::setInitialState(Modular_Class_Of_State* c) { initialstate = currentstate = c; }

namespace {

// BuDDy keeps one node per distinct function, so equal ids mean equal sets. The bdd objects in
// State hold references, which keeps those ids from being reused while the node lives.
std::vector<int> Roots(const Modular_Class_Of_State* c) {
  std::vector<int> roots;
  roots.reserve(c->State.size());
  for (const bdd& b : c->State) roots.push_back(b.id());
  return roots;
}

}  // namespace

// State must be complete before this call and stay unchanged after it, because the index key is
// computed once, here. emplace leaves an existing key alone, so the first node inserted with given
// roots stays the one found.
void Modular_Obs_Graph::insert(Modular_Class_Of_State* c) {
  c->Visited = false;
  owned_.emplace_back(c);
  nodes.push_back(c);
  byRoots_.emplace(Roots(c), c);
  shortest_ = std::min(shortest_, c->State.size());
  longest_ = std::max(longest_, c->State.size());
  nbStates += 1;
}

Modular_Class_Of_State* Modular_Obs_Graph::find(const Modular_Class_Of_State* c) const {
  // The scan below accepts a node whose State merely begins with c's, such as (4, 9, 2) for a
  // searched (4, 9). The index can replace it only when all lengths agree. In an empty graph the
  // two bounds differ, and the scan over no nodes gives null.
  if (shortest_ == longest_ && c->State.size() == longest_) {
    const auto it = byRoots_.find(Roots(c));
    return it == byRoots_.end() ? nullptr : it->second;
  }
  for (Modular_Class_Of_State* node : nodes) {
    bool same = true;
    for (size_t i = 0; same && i < c->State.size(); ++i) {
      same = i < node->State.size() && node->State[i] == c->State[i];
    }
    if (same) return node;
  }
  return nullptr;
}

// Compares the two flags and only the listed modules. With an empty set, the first node with the
// same flags matches.
Modular_Class_Of_State* Modular_Obs_Graph::find2(const Modular_Class_Of_State* c,
                                                 const std::set<int>& modules) const {
  for (Modular_Class_Of_State* node : nodes) {
    bool same = node->blocage == c->blocage && node->boucle == c->boucle;
    for (size_t i = 0; same && i < c->State.size(); ++i) {
      if (modules.count(static_cast<int>(i)) == 0) continue;
      same = i < node->State.size() && node->State[i] == c->State[i];
    }
    if (same) return node;
  }
  return nullptr;
}

void Modular_Obs_Graph::addArc(Modular_Class_Of_State* from, Modular_Class_Of_State* to,
                               const char* name) {
  // The set would drop a repeated arc by itself; the test keeps nbArcs from counting it twice.
  if (from->Successors.count({to, name}) != 0) return;
  from->Successors.insert({to, name});
  to->Predecessors.insert({from, name});
  nbArcs += 1;
}

void Modular_Obs_Graph::Reset() {
  currentstate = nullptr;
  nbStates = 0;
  nbArcs = 0;
}

void Modular_Obs_Graph::printCompleteInformation(int nbsubnets) {
  std::cout << "\n\nGraph size : \n";
  std::cout << "\n\tNb of nodes: " << nbStates;
  std::cout << "\n\tNb of arcs: " << nbArcs << std::endl;
  std::cout << " \n\nComplete information ?(y/n)\n";
  std::cout.flush();
  char c = 'n';
  // A failed read, such as end of input, counts as a no.
  if (!(std::cin >> c)) c = 'n';
  // One slot per module and node: 3 modules and 4 nodes need 12. bdd_anodecountpp counts a BDD
  // node shared by several slots once.
  const size_t size = static_cast<size_t>(nbsubnets) * nbStates;
  Temp.assign(size, bddfalse);
  unsigned long nb = 1;
  TAB_BDDNODES(initialstate, nb);
  std::cout << "Nb of BDD nodes: " << bdd_anodecountpp(Temp.data(), static_cast<int>(size))
            << std::endl;
  // The counting walk leaves the nodes marked as visited, so the marks are cleared before the
  // listing walks the graph.
  InitVisit(initialstate, 1);
  if (c == 'y' || c == 'Y') {
    nb = 1;
    printGraph(initialstate, nb);
  }
  Temp.clear();
}

void Modular_Obs_Graph::TAB_BDDNODES(Modular_Class_Of_State* s, unsigned long& nb) {
  if (s->Visited) return;
  Preorder(s, nb, [&](Modular_Class_Of_State* n) {
    for (const bdd& b : n->State) {
      // nb is the slot number counted from 1. A node of 3 modules met at nb = 1 fills slots 0 to
      // 2, brings nb to 4, and the decrement after the loop leaves it at 3.
      if (nb - 1 < Temp.size()) Temp[nb - 1] = b;
      ++nb;
    }
    --nb;
    n->Visited = true;
    return true;
  });
}

void Modular_Obs_Graph::InitVisit(Modular_Class_Of_State* s, unsigned long nb) {
  ClearMarks(s, nb, nbStates);
}

void Modular_Obs_Graph::printGraph(Modular_Class_Of_State* s, unsigned long& nb) {
  PrintListing(
      s, nb, nbStates, "Existence of deadlock",
      [](const Modular_Class_Of_State* n) { PrintNode(std::cout, n); }, PrintArcs);
}

}  // namespace kaltrop
