#pragma once
// Trap: a candidate set of places shrunk to a minimal trap that is marked in
// the initial marking.
//
// Protocol, as the checker uses it:
//  1. Reset() empties both lists and clears every place's marks.
//  2. AddPlace() for each place a solution leaves empty (the candidate).
//  3. MinTrap(): ComputeMax() keeps the largest trap inside the candidate;
//     if it is not initially marked the result is empty. Otherwise each place
//     is tried once: drop it, shrink again, keep the drop only if an
//     initially marked trap remains, else put the dropped places back at the
//     end of the list (MergeInRemoved) and restart from the head.
//  4. The In list, walked from BeginIn through Next, is the result;
//     BeginIn == NO_PLACE means no trap.
#include <map>
#include <vector>

#include "nettools/netreader/store_net.hpp"

namespace fendrel {

class Trap {
 public:
  static constexpr unsigned NO_PLACE = 4294967295u;

  struct State {
    bool Member = false;
    bool Tried = false;
    unsigned Next = NO_PLACE;
    unsigned Prev = NO_PLACE;
  };

  explicit Trap(const netreader::StoreNet& net) : Net(net) {}

  void Reset();
  void AddPlace(unsigned place);
  void RemovePlace(unsigned place);
  bool IsInitMarked() const;
  void MergeInRemoved();
  void ComputeMax();
  void MinTrap();

  unsigned First() const { return BeginIn; }
  unsigned Next(unsigned place) const { return States.at(place).Next; }
  // The In list in its order.
  std::vector<unsigned> Places() const;

 private:
  void Append(unsigned place, unsigned& begin, unsigned& end);
  void ClearRemoved();

  unsigned BeginIn = NO_PLACE;
  unsigned EndIn = NO_PLACE;
  unsigned BeginRemoved = NO_PLACE;
  unsigned EndRemoved = NO_PLACE;
  const netreader::StoreNet& Net;
  std::map<unsigned, State> States;
};

}  // namespace fendrel
