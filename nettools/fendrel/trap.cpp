/*
 * Shrinks a candidate set of places by moving them between two doubly linked lists, In and
 * Removed, threaded through the same Next and Prev fields of States. A place is therefore on one
 * list at most. MinTrap drives the work: ComputeMax moves places to Removed, and each trial then
 * forgets that list or splices it back.
 */
#include "nettools/fendrel/trap.hpp"

#include <cassert>

namespace fendrel {

void Trap::Reset() {
  BeginIn = EndIn = BeginRemoved = EndRemoved = NO_PLACE;
  for (const auto& [id, node] : Net.GetPlaces()) States[id] = State{};
}

void Trap::Append(unsigned place, unsigned& begin, unsigned& end) {
  State& s = States[place];
  if (begin == NO_PLACE) {
    begin = place;
    s.Prev = NO_PLACE;
  } else {
    assert(end != NO_PLACE);
    States[end].Next = place;
    s.Prev = end;
  }
  s.Next = NO_PLACE;
  end = place;
}

void Trap::AddPlace(unsigned place) {
  State& s = States[place];
  if (s.Member) return;
  s.Member = true;
  Append(place, BeginIn, EndIn);
}

void Trap::RemovePlace(unsigned place) {
  State& s = States[place];
  if (!s.Member) return;
  s.Member = false;
  // Unlinking comes before Append, which overwrites the Next and Prev read here.
  if (BeginIn == place) BeginIn = s.Next;
  if (EndIn == place) EndIn = s.Prev;
  if (s.Next != NO_PLACE) States[s.Next].Prev = s.Prev;
  if (s.Prev != NO_PLACE) States[s.Prev].Next = s.Next;
  Append(place, BeginRemoved, EndRemoved);
}

bool Trap::IsInitMarked() const {
  for (unsigned p = BeginIn; p != NO_PLACE; p = States.at(p).Next) {
    if (Net.GetPlace(p).GetInitial() != 0) return true;
  }
  return false;
}

void Trap::MergeInRemoved() {
  if (BeginRemoved == NO_PLACE) return;
  for (unsigned p = BeginRemoved; p != NO_PLACE; p = States[p].Next) States[p].Member = true;
  States[BeginRemoved].Prev = EndIn;
  if (BeginIn == NO_PLACE) {
    BeginIn = BeginRemoved;
  } else {
    States[EndIn].Next = BeginRemoved;
  }
  EndIn = EndRemoved;
  BeginRemoved = EndRemoved = NO_PLACE;
}

void Trap::ClearRemoved() { BeginRemoved = EndRemoved = NO_PLACE; }

// Whole passes repeat because a removal can break a place already kept. With In holding p then q,
// p feeding t, t feeding only q, and q feeding a transition without outputs, the first pass keeps
// p and drops q, and the second drops p.
void Trap::ComputeMax() {
  if (BeginIn == NO_PLACE) return;
  bool removed = true;
  while (removed) {
    removed = false;
    unsigned p = BeginIn;
    while (p != NO_PLACE) {
      // RemovePlace relinks p into the Removed list, so its successor is read first.
      const unsigned next = States[p].Next;
      bool keep = true;
      for (const auto& [t, w] : Net.GetPlace(p).LinksOut()) {
        bool satisfied = false;
        for (const auto& [q, w2] : Net.GetTransition(t).LinksOut()) {
          auto it = States.find(q);
          if (it != States.end() && it->second.Member) {
            satisfied = true;
            break;
          }
        }
        if (!satisfied) {
          keep = false;
          break;
        }
      }
      if (!keep) {
        RemovePlace(p);
        removed = true;
      }
      p = next;
    }
  }
}

void Trap::MinTrap() {
  ComputeMax();
  if (!IsInitMarked()) {
    Reset();
    return;
  }
  // These places belong to no trap inside the candidate; left listed, the first merge would bring
  // them back.
  ClearRemoved();
  unsigned x = BeginIn;
  while (x != NO_PLACE) {
    State& s = States[x];
    if (s.Tried) {
      x = s.Next;
      continue;
    }
    // The mark outlives a merge, so a place put back is skipped later and the loop ends.
    s.Tried = true;
    RemovePlace(x);
    ComputeMax();
    if (BeginIn != NO_PLACE && IsInitMarked()) {
      ClearRemoved();
    } else {
      MergeInRemoved();
    }
    x = BeginIn;
  }
}

std::vector<unsigned> Trap::Places() const {
  std::vector<unsigned> out;
  for (unsigned p = BeginIn; p != NO_PLACE; p = States.at(p).Next) out.push_back(p);
  return out;
}

}  // namespace fendrel
