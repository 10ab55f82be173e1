/*
 * Builds the net model while the net file is parsed, then divides its transitions into observable
 * and unobservable ones. The constructor runs the whole sequence: parse, sort the arc lists, read
 * the transition sets, derive the division. Places and transitions are numbered in order of
 * declaration, and the name maps hold these numbers, which serve as indices everywhere else, so
 * nodes must not be reordered or removed singly. The add methods return false and change nothing
 * when a name is a duplicate, unknown or of the wrong kind.
 */
#include "nettools/kaltrop/kaltrop_net.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>

namespace kaltrop {

net::net(const char* netFile, const char* formulaFile, const char* interfaceFile) {
  // Opening the file first tells a file that can't be opened (Missing) from one that create
  // rejects (Failed).
  std::FILE* probe = std::fopen(netFile, "r");
  if (probe == nullptr) {
    status_ = ReadStatus::Missing;
  } else {
    std::fclose(probe);
    // The call is made in this constructor's body, where virtual calls already reach the add
    // methods of net.
    if (!create(netFile)) status_ = ReadStatus::Failed;
  }
  if (status_ != ReadStatus::Ok) {
    // A parse can fail halfway, so whatever was added is dropped, name maps included, and no name
    // is left pointing at a removed node.
    places.clear();
    transitions.clear();
    placeNames.clear();
    transitionNames.clear();
    return;
  }
  // Pairs sort by node index, then by number. Only Pre and Post are sorted; the other lists keep
  // the order of insertion. The nodes themselves don't move, so indices stay valid.
  auto sortNode = [](Node& n) {
    std::sort(n.Pre.begin(), n.Pre.end());
    std::sort(n.Post.begin(), n.Post.end());
  };
  for (auto& p : places) sortNode(p);
  for (auto& t : transitions) sortNode(t);
  if (formulaFile[0] != '\0') {
    Set_Formula_Trans(formulaFile);
    if (interfaceFile[0] != '\0') Set_Interface_Trans(interfaceFile);
    // Observable is the union of both sets and must be complete before the complement is taken.
    // With 4 transitions, formula {1} and interface {1, 3}, Observable is {1, 3} and NonObservable
    // {0, 2}.
    Observable = InterfaceTrans;
    Observable.insert(FormulaTrans.begin(), FormulaTrans.end());
    Set_Non_Observables();
  } else {
    // Without a formula file every transition is observable, NonObservable stays empty, and the
    // interface file is not read.
    for (int t = 0; t < static_cast<int>(transitions.size()); ++t) Observable.insert(t);
  }
}

int net::knownPlace(const std::string& p) const {
  // find is used because operator[] would insert an unknown name with index 0, a valid index.
  auto it = placeNames.find(p);
  return it == placeNames.end() ? -1 : it->second;
}

int net::knownTrans(const std::string& t) const {
  auto it = transitionNames.find(t);
  return it == transitionNames.end() ? -1 : it->second;
}

bool net::addPlace(const std::string& place, int marking, int capacity) {
  if (placeNames.count(place) != 0) return false;
  Place p;
  p.name = place;
  p.marking = marking;
  p.capacity = capacity;
  // The index is the size before the push, so the map entry has to be made first.
  placeNames[place] = static_cast<int>(places.size());
  places.push_back(std::move(p));
  return true;
}

// Queues share the index range and the name map of places, so a queue and a place can't have the
// same name. The negative marking is what isQueue tests.
bool net::addQueue(const std::string& queue, int capacity) { return addPlace(queue, -1, capacity); }

bool net::addLossQueue(const std::string& queue, int capacity) {
  return addPlace(queue, -2, capacity);
}

bool net::addTrans(const std::string& transition) {
  if (transitionNames.count(transition) != 0) return false;
  Transition t;
  t.name = transition;
  transitionNames[transition] = static_cast<int>(transitions.size());
  transitions.push_back(std::move(t));
  return true;
}

// The two member pointers choose the list on each end. For place 3, transition 5 and number 2,
// addPre puts (3, 2) in the transition's Pre and (5, 2) in the place's Post. All checks come
// before the first insertion, so a refused arc never stays on one end only. Repeated arcs are kept
// as separate entries, not summed.
bool net::addArc(const std::string& place, const std::string& transition, int number,
                 bool queueForm, ArcList Node::*transitionSide, ArcList Node::*placeSide) {
  const int p = knownPlace(place);
  // Queue arcs are accepted on queues only, and plain arcs on ordinary places only.
  if (p < 0 || places[p].isQueue() != queueForm) return false;
  const int t = knownTrans(transition);
  if (t < 0) return false;
  (transitions[t].*transitionSide).emplace_back(p, number);
  (places[p].*placeSide).emplace_back(t, number);
  return true;
}

bool net::addPre(const std::string& place, const std::string& transition, int weight) {
  return addArc(place, transition, weight, false, &Node::Pre, &Node::Post);
}

bool net::addPost(const std::string& place, const std::string& transition, int weight) {
  // The sides swap: what a transition puts out comes into the place, so its Post is mirrored in
  // the place's Pre.
  return addArc(place, transition, weight, false, &Node::Post, &Node::Pre);
}

bool net::addPreQueue(const std::string& queue, const std::string& transition, int number) {
  return addArc(queue, transition, number, true, &Node::Pre, &Node::Post);
}

bool net::addPostQueue(const std::string& queue, const std::string& transition, int number) {
  return addArc(queue, transition, number, true, &Node::Post, &Node::Pre);
}

// Both ends use the list of the same name, and queues are accepted here, unlike in addPre.
bool net::addInhibitor(const std::string& place, const std::string& transition, int threshold) {
  const int p = knownPlace(place);
  if (p < 0) return false;
  const int t = knownTrans(transition);
  if (t < 0) return false;
  transitions[t].Inhibitor.emplace_back(p, threshold);
  places[p].Inhibitor.emplace_back(t, threshold);
  return true;
}

// The arc's weight is given by another place, so the second number of each pair is that place's
// index r, not an amount. Code reading PreAuto and PostAuto must not treat it as a token count.
bool net::addAuto(const std::string& place, const std::string& transition,
                  const std::string& weightPlace, ArcList Node::*transitionSide,
                  ArcList Node::*placeSide) {
  const int p = knownPlace(place);
  if (p < 0 || places[p].isQueue()) return false;
  const int t = knownTrans(transition);
  if (t < 0) return false;
  const int r = knownPlace(weightPlace);
  if (r < 0 || places[r].isQueue()) return false;
  (transitions[t].*transitionSide).emplace_back(p, r);
  (places[p].*placeSide).emplace_back(t, r);
  return true;
}

bool net::addPreAuto(const std::string& place, const std::string& transition,
                     const std::string& weightPlace) {
  return addAuto(place, transition, weightPlace, &Node::PreAuto, &Node::PostAuto);
}

bool net::addPostAuto(const std::string& place, const std::string& transition,
                      const std::string& weightPlace) {
  return addAuto(place, transition, weightPlace, &Node::PostAuto, &Node::PreAuto);
}

// A reset has no number, so each end stores just the index of the other.
bool net::addReset(const std::string& place, const std::string& transition) {
  const int p = knownPlace(place);
  if (p < 0) return false;
  const int t = knownTrans(transition);
  if (t < 0) return false;
  transitions[t].Reset.push_back(p);
  places[p].Reset.push_back(t);
  return true;
}

bool net::ReadTransSet(const char* file, std::set<int>& into, bool formula) {
  std::ifstream in(file);
  if (!in) {
    std::cout << "file " << file << " doesn't exist" << std::endl;
    std::exit(1);
  }
  const char* formatMessage = formula ? "error in formula trans format " : "error in interface format ";
  long long n = 0;
  if (!(in >> n)) {
    std::cout << formatMessage << std::endl;
    return false;
  }
  // A count of zero or less is a valid file that names nothing.
  if (n < 1) return true;
  for (long long taken = 0; taken < n; ++taken) {
    std::string name;
    // If the count says 3 and only 2 names follow, the third read fails and the result is false,
    // but the names already found stay in the set.
    if (!(in >> name)) {
      std::cout << formatMessage << std::endl;
      return false;
    }
    // Names are unique: the name map gives pos_trans's answer.
    const auto named = transitionNames.find(name);
    const int t = named == transitionNames.end() ? -1 : named->second;
    if (t < 0) {
      if (formula) {
        std::cout << name << "    Error??? : observable transition " << name << " doesn't exist \n";
      } else {
        std::cout << name << "         Error??? : interface transition doesn't exist \n";
      }
      // An unknown name is reported and skipped, yet still uses up one of the n names, since the
      // loop counter advances.
      continue;
    }
    into.insert(t);
  }
  return true;
}

bool net::Set_Formula_Trans(const char* file) { return ReadTransSet(file, FormulaTrans, true); }

bool net::Set_Interface_Trans(const char* file) { return ReadTransSet(file, InterfaceTrans, false); }

void net::Set_Non_Observables() {
  // Cleared first, so that the complement can be taken again after Observable changes.
  NonObservable.clear();
  for (int t = 0; t < static_cast<int>(transitions.size()); ++t) {
    if (Observable.count(t) == 0) NonObservable.insert(t);
  }
}

int pos_trans(const std::vector<Transition>& transitions, const std::string& name) {
  for (size_t i = 0; i < transitions.size(); ++i) {
    if (transitions[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::ostream& operator<<(std::ostream& os, const std::set<int>& s) {
  if (s.empty()) return os << "empty set";
  os << "{";
  bool first = true;
  for (int x : s) {
    if (!first) os << ", ";
    first = false;
    os << x << " ";
  }
  return os << "}";
}

std::ostream& operator<<(std::ostream& os, const net& n) {
  // The sets hold indices, so names are looked up in n.transitions; the sets must belong to this
  // same net.
  auto names = [&](const std::set<int>& s) {
    for (int t : s) os << n.transitions[t].name << "\n";
  };
  os << "********** places **********\n";
  for (size_t i = 0; i < n.places.size(); ++i) {
    const Place& p = n.places[i];
    if (!p.isQueue()) {
      // setw acts on the next item only, so it is repeated for each index.
      os << "place " << std::setw(4) << i << ":" << p.name << ":" << p.marking << " <..>, cp("
         << p.capacity << ")\n";
    } else {
      // A queue's marking is a kind code, so it isn't printed as a number; -2 becomes the word
      // "loss".
      os << "queue " << std::setw(4) << i << ":" << p.name << ", cp(" << p.capacity << ")"
         << (p.marking == -2 ? " loss" : "") << "\n";
    }
  }
  os << "********** transitions of the formula **********\n";
  names(n.FormulaTrans);
  os << "********** transitions of the interface  **********\n";
  names(n.InterfaceTrans);
  os << "Number of observable transitions:" << n.Observable.size() << "\n";
  os << "********** observable transitions **********\n";
  names(n.Observable);
  os << "Number of unobservable transitions:" << n.NonObservable.size() << "\n";
  os << "********** unobservable transitions **********\n";
  names(n.NonObservable);
  os << "Total number of transitions :" << n.transitions.size() << "\n";
  os << "********** transitions **********\n";
  for (size_t i = 0; i < n.transitions.size(); ++i) {
    os << std::setw(4) << i << ":" << n.transitions[i].name << "\n";
  }
  return os;
}

}  // namespace kaltrop
