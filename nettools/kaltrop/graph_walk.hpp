#pragma once
// One depth-first walk for the graph listings, on an explicit stack (long
// graphs would overflow the call stack), in the order of the recursive walk:
//
//   visit(n):  if enter(n, count) is false, stop here;
//              for each arc (child, label) of n, in list order, taken only
//              when reached (after the walks of the earlier arcs):
//                  if descend(child, count of n's frame): visit(child)
//
// `count` is a per-frame number that `descend` may change (passed by
// reference) before the child's `enter` sees it.
#include <cstdio>
#include <iostream>
#include <vector>

namespace kaltrop {

template <class NodeT, class Successors, class Descend, class Enter>
void WalkDepthFirst(NodeT* root, unsigned long count, Successors successors, Descend descend,
                    Enter enter) {
  using Iter = decltype(successors(root).begin());
  struct Frame {
    NodeT* node;
    Iter next;
    unsigned long count;
  };
  std::vector<Frame> stack;
  if (enter(root, count)) stack.push_back({root, successors(root).begin(), count});
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == successors(f.node).end()) {
      stack.pop_back();
      continue;
    }
    NodeT* child = (f.next++)->first;
    if (!descend(child, f.count)) continue;
    const unsigned long c = f.count;
    if (enter(child, c)) stack.push_back({child, successors(child).begin(), c});
  }
}

// Preorder walk over the unvisited nodes reachable from s, counting them in
// nb (the counter is increased before each child is entered). `enter`
// handles one node and says whether to walk on from it.
template <class NodeT, class Enter>
void Preorder(NodeT* s, unsigned long& nb, Enter enter) {
  WalkDepthFirst(
      s, 0, [](NodeT* n) -> const auto& { return n->Successors; },
      [&](NodeT* child, unsigned long&) {
        if (child->Visited) return false;
        ++nb;
        return true;
      },
      [&](NodeT* n, unsigned long) { return enter(n); });
}

// Clears the marks of the visited nodes reachable from s; the number handed
// down the walk only bounds it by the node count.
template <class NodeT, class Count>
void ClearMarks(NodeT* s, unsigned long nb, Count nbStates) {
  WalkDepthFirst(
      s, nb, [](NodeT* n) -> const auto& { return n->Successors; },
      [](NodeT* child, unsigned long& count) {
        if (!child->Visited) return false;
        ++count;
        return true;
      },
      [&](NodeT* n, unsigned long count) {
        if (static_cast<double>(count) > static_cast<double>(nbStates)) return false;
        n->Visited = false;
        return true;
      });
}

// The listing of the unvisited states reached from s, up to nbStates of
// them: each state's number, the state and its flags, then its successor
// and its predecessor arcs, with a pause (one character read) after each
// part. `show` prints a state, `arcs` one arc set; `deadlock` names the
// deadlock flag.
template <class NodeT, class Count, class Show, class Arcs>
void PrintListing(NodeT* s, unsigned long& nb, Count nbStates, const char* deadlock, Show show, Arcs arcs) {
  // One arc set under its heading, a pause before and after it.
  const auto part = [&](const char* which, const auto& set) {
    std::cout << "\n\tIts " << which << " are ( " << set.size() << " ) :\n\n";
    std::cout.flush();
    std::getchar();
    arcs(set);
    std::getchar();
  };
  Preorder(s, nb, [&](NodeT* n) {
    if (static_cast<double>(nb) > static_cast<double>(nbStates)) return false;
    std::cout << "\nState number " << nb << " : \n";
    n->Visited = true;
    show(n);
    std::cout << std::endl;
    if (n->boucle) std::cout << "\n\tLoop with epsilon\n";
    if (n->blocage) std::cout << "\n\t" << deadlock << "\n";
    part("successors", n->Successors);
    part("predecessors", n->Predecessors);
    return true;
  });
}

}  // namespace kaltrop
