#pragma once
// The net model of kaltrop, filled from a PROD net file, with the division
// of its transitions into observable and unobservable ones.
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "nettools/netreader/rdp_monteur.hpp"

namespace kaltrop {

using ArcList = std::vector<std::pair<int, int>>;

// Arc lists of one node; every arc is recorded, mirrored, on both ends.
struct Node {
  ArcList Pre, Post, Inhibitor, PreAuto, PostAuto;
  std::vector<int> Reset;
};

struct Place : Node {
  std::string name;
  int marking = 0;  // initial marking; -1 for a queue, -2 for a loss queue
  int capacity = 0;  // 0: none
  bool isQueue() const { return marking < 0; }
};

struct Transition : Node {
  std::string name;
};

class net : public netreader::RdPMonteur {
 public:
  // Reads the net file, then the formula and interface transition-set files
  // (an empty name: no file). When the net file cannot be read, the model is
  // empty and readStatus() says why; the transition-set files are then not read.
  net(const char* netFile, const char* formulaFile = "", const char* interfaceFile = "");

  enum class ReadStatus { Ok, Missing, Failed };
  ReadStatus readStatus() const { return status_; }

  bool addPlace(const std::string& place, int marking, int capacity) override;
  bool addQueue(const std::string& queue, int capacity) override;
  bool addLossQueue(const std::string& queue, int capacity) override;
  bool addTrans(const std::string& transition) override;
  bool addPre(const std::string& place, const std::string& transition, int weight) override;
  bool addPost(const std::string& place, const std::string& transition, int weight) override;
  bool addPreQueue(const std::string& queue, const std::string& transition, int number) override;
  bool addPostQueue(const std::string& queue, const std::string& transition, int number) override;
  bool addInhibitor(const std::string& place, const std::string& transition, int threshold) override;
  bool addPreAuto(const std::string& place, const std::string& transition,
                  const std::string& weightPlace) override;
  bool addPostAuto(const std::string& place, const std::string& transition,
                   const std::string& weightPlace) override;
  bool addReset(const std::string& place, const std::string& transition) override;

  // Transition-set files: a count, then that many names. A missing file
  // prints "file <name> doesn't exist" and ends the process with status 1.
  bool Set_Formula_Trans(const char* file);
  bool Set_Interface_Trans(const char* file);
  void Set_Non_Observables();

  std::vector<Place> places;
  std::vector<Transition> transitions;
  std::map<std::string, int> placeNames;
  std::map<std::string, int> transitionNames;
  std::set<int> Observable, NonObservable, InterfaceTrans, FormulaTrans;

 private:
  // An arc (place, number) on the transition's list, mirrored on the place's.
  bool addArc(const std::string& place, const std::string& transition, int number, bool queueForm,
              ArcList Node::*transitionSide, ArcList Node::*placeSide);
  bool addAuto(const std::string& place, const std::string& transition,
               const std::string& weightPlace, ArcList Node::*transitionSide,
               ArcList Node::*placeSide);
  bool ReadTransSet(const char* file, std::set<int>& into, bool formula);
  int knownPlace(const std::string& p) const;
  int knownTrans(const std::string& t) const;
  ReadStatus status_ = ReadStatus::Ok;
};

// Index of the first transition named `name`, -1 when none.
int pos_trans(const std::vector<Transition>& transitions, const std::string& name);

std::ostream& operator<<(std::ostream& os, const net& n);
// "empty set", or "{1 , 2 }".
std::ostream& operator<<(std::ostream& os, const std::set<int>& s);

}  // namespace kaltrop
