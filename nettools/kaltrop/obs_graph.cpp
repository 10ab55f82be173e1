// Construction and listing of the observation graph of a whole net.
#include "nettools/kaltrop/obs_graph.hpp"

#include "nettools/kaltrop/graph_walk.hpp"

#include <cstdio>
#include <iostream>
#include <set>
#include <stack>
#include <tuple>

namespace kaltrop {

// Explores depth first from the aggregate of M0. The canonical form of an aggregate identifies its
// node, while the aggregate itself stays in the stack entry, because the relations are applied to
// it. A node is inserted when first met, before its own firings are tried, so cycles end in find.
void Kaltrop::compute_canonical_deterministic_graph_Opt(MDGraph& g) {
  std::cout << "Compute canonical deterministic graph_________________________ \n";
  const double T0 = getTime();
  TabMeta().assign(100, bddfalse);
  nbmetastate = 0;
  MaxIntBdd = 0;
  struct Entry {
    Class_Of_State* node;
    bdd aggregate;
    std::set<int> pending;
  };
  std::stack<Entry> st;

  auto keep = [](const bdd& b) {
    // nbmetastate is never more than one past the last slot, so growing to nbmetastate + 1 is
    // enough.
    if (TabMeta().size() <= static_cast<size_t>(nbmetastate)) TabMeta().resize(static_cast<size_t>(nbmetastate) + 1);
    TabMeta()[static_cast<size_t>(nbmetastate)] = b;
    ++nbmetastate;
  };

  auto* c = new Class_Of_State;
  bdd A = Accessible_epsilon(M0);
  std::set<int> F = firable_obs(A);
  c->blocage = Set_Bloc(A);
  c->boucle = Set_Div(A);
  c->class_state = CanonizeR(A, 0);
  keep(c->class_state);
  st.push({c, A, F});
  g.setInitialState(c);
  g.insert(c);

  while (!st.empty()) {
    Entry e = std::move(st.top());
    st.pop();
    // Each push on the stack goes with one keep, so the table's used part mirrors the stack. With
    // 3 entries, the pop leaves 2 and two new successors bring it to 4, the first of them
    // overwriting the popped entry's slot.
    --nbmetastate;
    while (!e.pending.empty()) {
      // The set is ordered, so the lowest transition index fires first and the numbering of the
      // walk is repeatable.
      const int t = *e.pending.begin();
      e.pending.erase(e.pending.begin());
      auto* r = new Class_Of_State;
      bdd Ap = Accessible_epsilon(relation[static_cast<size_t>(t)](e.aggregate));
      r->class_state = CanonizeR(Ap, 0);
      // Only class_state is needed for the search. The flags and firable transitions are computed
      // after it, and only for a new node.
      Class_Of_State* p = g.find(r);
      if (p == nullptr) {
        r->blocage = Set_Bloc(Ap);
        r->boucle = Set_Div(Ap);
        std::set<int> Fp = firable_obs(Ap);
        st.push({r, Ap, Fp});
        keep(r->class_state);
        e.node->Successors.push_front({r, t});
        r->Predecessors.push_front({e.node, t});
        g.nbArcs += 1;
        g.insert(r);
      } else {
        // The candidate was not inserted, so it is not owned by the graph; the arc goes to the
        // node already there.
        delete r;
        e.node->Successors.push_front({p, t});
        p->Predecessors.push_front({e.node, t});
        g.nbArcs += 1;
      }
    }
  }
  std::cout << "Construction time: " << getTime() - T0 << std::endl;
  std::cout << "Max intermediary BDD size \n" << MaxIntBdd << std::endl;
}

void MDGraph::setInitialState(Class_Of_State* c) { initialstate = currentstate = c; }

// class_state must be final by now, as its root id becomes the key. A second node with the same
// root would not replace the first in the index.
void MDGraph::insert(Class_Of_State* c) {
  c->Visited = false;
  owned_.emplace_back(c);
  nodes.push_back(c);
  byRoot_.emplace(c->class_state.id(), c);
  nbStates += 1;
}

Class_Of_State* MDGraph::find(const Class_Of_State* c) const {
  // BuDDy gives equal sets the same root id, so one integer lookup settles equality.
  const auto it = byRoot_.find(c->class_state.id());
  return it == byRoot_.end() ? nullptr : it->second;
}

void MDGraph::printCompleteInformation() {
  std::cout << "\n\nGraph size: \n";
  std::cout << "\n\tNb of nodes: " << nbStates;
  std::cout << "\n\tNb of arcs: " << nbArcs << std::endl;
  std::cout << " \n\nComplete information ?(y/n)\n";
  std::cout.flush();
  char c = 'n';
  if (!(std::cin >> c)) c = 'n';
  const auto n = static_cast<size_t>(nbStates);
  Tab.assign(n, bddfalse);
  unsigned long nb = 1;
  NbBddNode(initialstate, nb);
  std::cout << "Nb of BDD nodes: " << bdd_anodecountpp(Tab.data(), static_cast<int>(n)) << std::endl;
  // NbBddNode has marked the nodes it met; the marks must go before the listing starts.
  InitVisit(initialstate, 1);
  if (c == 'y' || c == 'Y') {
    nb = 1;
    printGraph(initialstate, nb);
  }
  Tab.clear();
}

namespace {

// One arc list of the listing, pausing after each arc.
void PrintArcs(const std::deque<std::pair<Class_Of_State*, int>>& arcs) {
  for (const auto& [n, t] : arcs) {
    std::cout << " \t- t" << t << " ->" << bddtable << n->class_state << std::endl;
    std::getchar();
  }
}

}  // namespace

// Fills Tab, which the caller must have sized, from slot nb - 1 on. The result adds up the
// separate BDD sizes: two nodes of sizes 5 and 7 sharing 3 give 12, where the shared count printed
// by printCompleteInformation would give 9. An already visited start gives 0.
int MDGraph::NbBddNode(Class_Of_State* s, unsigned long& nb) {
  if (s->Visited) return 0;
  int total = 0;
  Preorder(s, nb, [&](Class_Of_State* n) {
    Tab[nb - 1] = n->class_state;
    n->Visited = true;
    total += bdd_nodecount(n->class_state);
    return true;
  });
  return total;
}

void MDGraph::InitVisit(Class_Of_State* s, unsigned long nb) { ClearMarks(s, nb, nbStates); }

void MDGraph::printGraph(Class_Of_State* s, unsigned long& nb) {
  PrintListing(
      s, nb, nbStates, "Existence of a deadlock",
      [](const Class_Of_State* n) { std::cout << bddtable << n->class_state; }, PrintArcs);
}

}  // namespace kaltrop
