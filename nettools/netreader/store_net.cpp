// Net store operations: nodes, names, markings, arcs and removal.
// The readers are in store_vexa_reader.cpp and store_prod_reader.cpp, the
// printers in store_print.cpp.
#include "nettools/netreader/store_net.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "nettools/netreader/error.hpp"

namespace netreader {

Node::Node(unsigned id) : Id(id), Name(std::to_string(id)) {}

// A missing arc ends the process instead of giving 0, so callers must know that the arc exists.
unsigned Node::GetIn(unsigned id) const {
  auto it = In.find(id);
  if (it == In.end()) Error("Unknown input arc\n");
  return static_cast<unsigned>(it->second);
}

unsigned Node::GetOut(unsigned id) const {
  auto it = Out.find(id);
  if (it == Out.end()) Error("Unknown output arc\n");
  return static_cast<unsigned>(it->second);
}

// Merges the two arc maps, both ordered by place id, into the net effect of a firing, and keeps
// the result for later calls. Places left unchanged get no entry: with inputs 1:2, 3:1 and outputs
// 1:2, 2:4, 3:3, the result is 2:+4, 3:+2.
void Transition::ComputeAction() const {
  if (ActionComputed) return;
  auto i = In.begin();
  auto o = Out.begin();
  while (i != In.end() && o != Out.end()) {
    if (i->first == o->first) {
      if (i->second != o->second) Action[i->first] = o->second - i->second;
      ++i;
      ++o;
    } else if (i->first < o->first) {
      Action[i->first] = -i->second;
      ++i;
    } else {
      Action[o->first] = o->second;
      ++o;
    }
  }
  for (; i != In.end(); ++i) Action[i->first] = -i->second;
  for (; o != Out.end(); ++o) Action[o->first] = o->second;
  ActionComputed = true;
}

ArcValuation Transition::GetActions() const {
  ComputeAction();
  return Action;
}

int Transition::GetAction(unsigned placeId) const {
  ComputeAction();
  auto it = Action.find(placeId);
  // A 0 means either that no arc joins the place or that input and output weights cancel out.
  return it == Action.end() ? 0 : it->second;
}

unsigned Transition::NbAction() const {
  ComputeAction();
  return static_cast<unsigned>(Action.size());
}

// Gives 0 for a zero weight, 2 when val is too small and 1 when it suffices: for weight 3, val 2
// gives 2 and val 3 gives 1.
char Transition::IsPrecondValid(unsigned placeId, unsigned val) const {
  unsigned w = GetIn(placeId);
  if (w == 0) return 0;
  return val < w ? 2 : 1;
}

void Transition::RemoveAction(unsigned placeId) {
  // Computed before the erase, because a later first computation could bring the entry back while
  // an arc to the place is still recorded.
  ComputeAction();
  Action.erase(placeId);
}

StoreNet::StoreNet(int argc, const char* const* argv, ParserWording wording)
    : Wording(wording) {
  static const char* const usage = "Parameters: [-prod] <InputFile>";
  if (argc <= 1) Error(usage);
  // Error does not return, so argv[1] exists here. Any first argument other than -prod is taken as
  // the name of a VEXA file.
  if (std::strcmp(argv[1], "-prod") != 0) {
    VEXAInit(argv[1]);
  } else {
    if (argc <= 2) Error(usage);
    ProdInit(argv[2]);
  }
}

// A node defined again takes the position of the one it replaces: a, b, c with b redefined stays
// in that order.
void StoreNet::Replace(std::vector<Node*>& order, Node* old, Node* fresh) {
  // A new node goes to the end: only a node defined again is looked for.
  if (old == nullptr) {
    order.push_back(fresh);
    return;
  }
  auto it = std::find(order.begin(), order.end(), old);
  if (it != order.end()) {
    *it = fresh;
  } else {
    order.push_back(fresh);
  }
}

void StoreNet::AddPlace(unsigned id) { AddNamedPlace(id, nullptr); }

void StoreNet::AddNamedPlace(unsigned id, const std::string* name) {
  Owned.push_back(std::make_unique<Place>(id));
  Node* fresh = Owned.back().get();
  if (name) fresh->AddName(*name);
  auto old = Places.find(id);
  // The old place leaves the name index while the map still leads to it, since its name is the key
  // to look under. The replaced node stays in Owned, so its pointer remains valid.
  if (old != Places.end()) UnindexPlace(id, *old->second);
  Replace(PlaceOrder, old == Places.end() ? nullptr : old->second, fresh);
  Places.insert_or_assign(old, id, fresh);
  IndexPlace(id, fresh->GetName());
  // Places and transitions share this map, so the node defined last under an id is the one it
  // gives.
  Nodes[id] = fresh;
}

void StoreNet::AddTransition(unsigned id) { AddNamedTransition(id, nullptr); }

void StoreNet::AddNamedTransition(unsigned id, const std::string* name) {
  Owned.push_back(std::make_unique<Transition>(id));
  Node* fresh = Owned.back().get();
  if (name) fresh->AddName(*name);
  auto old = Transitions.find(id);
  Replace(TransitionOrder, old == Transitions.end() ? nullptr : old->second, fresh);
  Transitions.insert_or_assign(old, id, fresh);
  Nodes[id] = fresh;
}

void StoreNet::RemovePlace(unsigned id) {
  IsolateNode(id, true);
  auto it = Places.find(id);
  if (it != Places.end()) {
    // The index entry is found through the node's name, so this comes before the map entry is
    // erased.
    UnindexPlace(id, *it->second);
    std::erase(PlaceOrder, it->second);
    Places.erase(it);
  }
}

void StoreNet::RemoveTransition(unsigned id) {
  IsolateNode(id, false);
  auto it = Transitions.find(id);
  if (it != Transitions.end()) {
    std::erase(TransitionOrder, it->second);
    Transitions.erase(it);
  }
}

// Cuts a node out of its neighbours, the arc table and Nodes; the caller then removes it from its
// own map and order. `place` must tell the node's kind truly, as it decides whether the neighbours
// are treated as transitions with a stored action.
void StoreNet::IsolateNode(unsigned id, bool place) {
  auto it = Nodes.find(id);
  if (it == Nodes.end()) Error("Unknown node Id in IsolateNode\n");
  Node* node = it->second;
  // Copies, because a node linked to itself would have its own maps changed while they are being
  // walked.
  const ArcValuation in = node->LinksIn();
  const ArcValuation out = node->LinksOut();
  for (const auto& [n, w] : in) {
    auto nit = Nodes.find(n);
    if (nit == Nodes.end()) continue;
    nit->second->RemoveOut(id);
    if (place) static_cast<Transition*>(nit->second)->RemoveAction(id);
  }
  for (const auto& [n, w] : out) {
    auto nit = Nodes.find(n);
    if (nit == Nodes.end()) continue;
    nit->second->RemoveIn(id);
    if (place) static_cast<Transition*>(nit->second)->RemoveAction(id);
  }
  // Every link counted in ArcsPerLink has its arcs in Arcs: the counts of
  // the node's links go with its arcs.
  for (auto a = Arcs.begin(); a != Arcs.end();) {
    if (a->second.Source == id || a->second.Target == id) {
      // With parallel arcs the first erase removes the count and the following ones find nothing.
      ArcsPerLink.erase(LinkKey(a->second.Source, a->second.Target));
      a = Arcs.erase(a);
    } else {
      ++a;
    }
  }
  Nodes.erase(it);
}

void StoreNet::SetName(unsigned id, const std::string& name) {
  auto it = Nodes.find(id);
  if (it == Nodes.end()) Error("Unknown Place Id");
  auto place = Places.find(id);
  // The name index covers places only. If a transition was defined later under the same id, it is
  // the one renamed and the index must stay as it is.
  const bool indexed = place != Places.end() && place->second == it->second;
  // Must precede AddName, as the entry is looked up under the old name.
  if (indexed) UnindexPlace(id, *it->second);
  it->second->AddName(name);
  if (indexed) IndexPlace(id, name);
}

const std::string& StoreNet::GetName(unsigned id) const {
  auto it = Nodes.find(id);
  if (it == Nodes.end()) Error("Unknown Place Id");
  return it->second->GetName();
}

// Keeps the smallest id of a name in First and the others sorted in Others, without duplicates.
// With First 5 and Others 8, adding 3 swaps it with 5, which then goes in front of 8: First 3,
// Others 5, 8.
void StoreNet::IndexPlace(unsigned id, const std::string& name) {
  const auto [at, fresh] = PlacesByName.try_emplace(name);
  NamedPlaces& n = at->second;
  if (fresh) {
    n.First = id;
    return;
  }
  if (id == n.First) return;
  if (id < n.First) std::swap(id, n.First);
  const auto pos = std::lower_bound(n.Others.begin(), n.Others.end(), id);
  if (pos == n.Others.end() || *pos != id) n.Others.insert(pos, id);
}

// The place must still carry the name it was indexed under. When First leaves, the smallest of the
// others takes over: First 3 with Others 5, 8 becomes First 5 with Others 8. The last id takes the
// whole entry with it.
void StoreNet::UnindexPlace(unsigned id, const Node& place) {
  auto named = PlacesByName.find(place.GetName());
  if (named == PlacesByName.end()) return;
  NamedPlaces& n = named->second;
  if (id == n.First) {
    if (n.Others.empty()) {
      PlacesByName.erase(named);
      return;
    }
    n.First = n.Others.front();
    n.Others.erase(n.Others.begin());
    return;
  }
  const auto pos = std::lower_bound(n.Others.begin(), n.Others.end(), id);
  if (pos != n.Others.end() && *pos == id) n.Others.erase(pos);
}

unsigned StoreNet::GetPlaceId(const std::string& name) const {
  auto named = PlacesByName.find(name);
  // When several places share a name, the lowest id is returned.
  if (named != PlacesByName.end()) return named->second.First;
  Error("Unable to find the place in GetPlaceID");
}

void StoreNet::ModifyInitialMarking(unsigned id, int value) {
  auto it = Places.find(id);
  if (it == Places.end()) Error("Unknown Place Id");
  static_cast<Place*>(it->second)->SetInitial(static_cast<unsigned>(value));
}

const Place& StoreNet::GetPlace(unsigned id) const {
  auto it = Places.find(id);
  if (it == Places.end()) Error("Unknown Place Id");
  // The cast holds because only AddNamedPlace fills Places, and it creates Place objects.
  return *static_cast<const Place*>(it->second);
}

const Transition& StoreNet::GetTransition(unsigned id) const {
  auto it = Transitions.find(id);
  if (it == Transitions.end()) Error("Unknown Transition Id");
  return *static_cast<const Transition*>(it->second);
}

namespace {

// The summed weight of the link from s to dst, 0 when there is none.
long long LinkWeight(const Node* s, unsigned dst) {
  // Returned as long long so that a caller can add an int weight without overflow before
  // CheckedWeight tests the sum.
  const auto cur = s->LinksOut().find(dst);
  return cur == s->LinksOut().end() ? 0LL : cur->second;
}

// A link's summed weight, refused when it leaves the int range.
int CheckedWeight(long long sum) {
  if (sum > INT_MAX || sum < INT_MIN) Error("Arc weight out of range");
  return static_cast<int>(sum);
}

}  // namespace

// Adds `delta` to the summed weight of the link src -> dst and `countDelta`
// to the number of arcs behind it; the link goes when no arc is left.
void StoreNet::ChangeLink(unsigned src, unsigned dst, long long delta, int countDelta) {
  // Both ends must exist already: at throws std::out_of_range for an unknown id.
  Node* s = Nodes.at(src);
  Node* d = Nodes.at(dst);
  const auto link = ArcsPerLink.try_emplace(LinkKey(src, dst), 0u).first;
  unsigned& count = link->second;
  count = static_cast<unsigned>(static_cast<int>(count) + countDelta);
  // The number of arcs decides, not the weight: arcs of weights 2 and -2 sum to 0, yet the link
  // stays. With weights 2 and 3, taking back the 3 leaves sum 2 and count 1; taking back the 2
  // then removes the link.
  if (count == 0) {
    ArcsPerLink.erase(link);
    s->RemoveOut(dst);
    d->RemoveIn(src);
    return;
  }
  const int sum = CheckedWeight(LinkWeight(s, dst) + delta);
  s->AddOut(dst, sum);
  d->AddIn(src, sum);
}

void StoreNet::AddArc(unsigned idInit, unsigned idDest, unsigned idArc) {
  auto old = Arcs.find(idArc);
  if (old != Arcs.end()) {
    // An arc id used again first gives back the old arc's share, which needs the old ends and
    // weight and so must come before the entry is overwritten.
    ChangeLink(old->second.Source, old->second.Target, -old->second.Weight, -1);
  }
  Arcs[idArc] = Arc{idInit, idDest, 1};
  ChangeLink(idInit, idDest, 1, 1);
}

void StoreNet::AddWeightedArc(unsigned idInit, unsigned idDest, unsigned idArc, int val) {
  auto old = Arcs.find(idArc);
  if (old != Arcs.end()) {
    ChangeLink(old->second.Source, old->second.Target, -old->second.Weight, -1);
  }
  // The link's summed weight as an arc of weight 1 would make it, then with
  // the arc's own weight, each checked.
  Node* s = Nodes.at(idInit);
  Node* d = Nodes.at(idDest);
  ++ArcsPerLink[LinkKey(idInit, idDest)];
  const long long before = LinkWeight(s, idDest);
  // Can refuse even when the final sum would fit: on a link already at INT_MAX, an arc of weight
  // -1 stops here.
  CheckedWeight(before + 1);
  const int sum = CheckedWeight(before + val);
  s->AddOut(idDest, sum);
  d->AddIn(idInit, sum);
  // The iterator is still a valid hint, as ChangeLink does not touch Arcs.
  Arcs.insert_or_assign(old, idArc, Arc{idInit, idDest, val});
}

void StoreNet::ModifyArc(unsigned idArc, int val) {
  auto it = Arcs.find(idArc);
  if (it == Arcs.end()) Error("Unknown arc Id in a CT command");
  Arc& a = it->second;
  // Only the difference is applied and the arc count stays: going from 2 to 5 adds 3. The stored
  // weight is updated afterwards because the difference is taken from the old one.
  ChangeLink(a.Source, a.Target, static_cast<long long>(val) - a.Weight, 0);
  a.Weight = val;
}

// Places, transitions and arcs are searched together, so the id is above all three kinds: highest
// ids 4, 7 and 12 give 13, an empty net gives 1. Nothing is reserved; a second call before
// anything is added returns the same id.
unsigned StoreNet::GetFreeId() const {
  unsigned top = 0;
  if (!Places.empty()) top = std::max(top, Places.rbegin()->first);
  if (!Transitions.empty()) top = std::max(top, Transitions.rbegin()->first);
  if (!Arcs.empty()) top = std::max(top, Arcs.rbegin()->first);
  return top + 1;
}

}  // namespace netreader
