#pragma once
// StoreNet: the place/transition net of fendrel and brennic, read from a VEXA
// model file or, after "-prod", from a PROD net file.
//
// Places, transitions and arcs share one space of identifiers. The maps it
// shows are ordered by identifier; the store also keeps its places and
// transitions in creation order. For an arc a -> b of weight w, a's Out holds (b, W) and b's
// In holds (a, W), where W is the sum of the weights of all arcs a -> b.
// Refusals end the process through Error (error.hpp).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <memory_resource>
#include <unordered_map>
#include <utility>
#include <vector>

namespace netreader {

// Weights by node identifier, in increasing identifier order: a sorted
// vector, as a node has few links and they mostly come in order.
class ArcValuation {
 public:
  using value_type = std::pair<unsigned, int>;
  using const_iterator = std::vector<value_type>::const_iterator;

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  std::size_t count(unsigned id) const { return find(id) == end() ? 0 : 1; }
  const_iterator find(unsigned id) const {
    const auto at = lower(id);
    return at != items_.end() && at->first == id ? at : end();
  }
  // The weight of id, made 0 when absent.
  int& operator[](unsigned id) {
    auto at = lower(id);
    if (at == items_.end() || at->first != id) at = items_.insert(at, {id, 0});
    return at->second;
  }
  void erase(unsigned id) {
    const auto at = lower(id);
    if (at != items_.end() && at->first == id) items_.erase(at);
  }
  bool operator==(const ArcValuation&) const = default;

 private:
  // The first item of an identifier not below id.
  template <class Items>
  static auto lower(Items& items, unsigned id) {
    // Links mostly come in increasing order: the end is tried first.
    if (items.empty() || items.back().first < id) return items.end();
    return std::lower_bound(items.begin(), items.end(), id,
                            [](const value_type& v, unsigned k) { return v.first < k; });
  }
  std::vector<value_type>::iterator lower(unsigned id) { return lower(items_, id); }
  const_iterator lower(unsigned id) const { return lower(items_, id); }
  std::vector<value_type> items_;
};

class Node {
 public:
  explicit Node(unsigned id);
  virtual ~Node() = default;
  // Writes the node's lines of the dump (name, identifier, links).
  virtual void Print(std::ostream& out) const;

  unsigned GetId() const { return Id; }
  void AddIn(unsigned id, int weight) { In[id] = weight; }
  void AddOut(unsigned id, int weight) { Out[id] = weight; }
  void RemoveIn(unsigned id) { In.erase(id); }
  void RemoveOut(unsigned id) { Out.erase(id); }
  const ArcValuation& LinksIn() const { return In; }
  const ArcValuation& LinksOut() const { return Out; }
  void AddName(const std::string& name) { Name = name; }
  const std::string& GetName() const { return Name; }
  // Weight of the link from/to `id`; Error when there is none.
  unsigned GetIn(unsigned id) const;
  unsigned GetOut(unsigned id) const;
  virtual bool IsPlace() const = 0;

 protected:
  unsigned Id;
  ArcValuation In;
  ArcValuation Out;
  std::string Name;
};

class Place final : public Node {
 public:
  explicit Place(unsigned id) : Node(id) {}
  void SetInitial(unsigned m) { Initial = m; }
  unsigned GetInitial() const { return Initial; }
  bool IsPlace() const override { return true; }

 private:
  unsigned Initial = 0;
};

class Transition final : public Node {
 public:
  explicit Transition(unsigned id) : Node(id) {}
  void Print(std::ostream& out) const override;
  bool IsPlace() const override { return false; }

  // Marking change per place (output weight minus input weight), computed
  // on first demand and then kept.
  ArcValuation GetActions() const;
  int GetAction(unsigned placeId) const;
  unsigned NbAction() const;
  // 0 when the input weight from the place is 0, 2 when `val` is below it,
  // 1 otherwise; Error when there is no input link from that place.
  char IsPrecondValid(unsigned placeId, unsigned val) const;
  void RemoveAction(unsigned placeId);

 private:
  void ComputeAction() const;
  mutable ArcValuation Action;
  mutable bool ActionComputed = false;
};

// How the PROD parser words its own failures: fendrel's "parse error" /
// "parser stack overflow", brennic's "syntax error" / "memory exhausted".
enum class ParserWording { ParseError, SyntaxError };

class StoreNet {
 public:
  struct Arc {
    unsigned Source;
    unsigned Target;
    int Weight;  // this arc's own weight
  };
  using NodeList = std::pmr::map<unsigned, Node*>;
  using ArcList = std::pmr::map<unsigned, Arc>;

  // Reads the net named by the command line: "[-prod] <InputFile>".
  StoreNet(int argc, const char* const* argv,
           ParserWording wording = ParserWording::ParseError);
  StoreNet(const StoreNet&) = delete;
  StoreNet& operator=(const StoreNet&) = delete;

  void AddPlace(unsigned id);
  void AddTransition(unsigned id);
  void RemovePlace(unsigned id);
  void RemoveTransition(unsigned id);
  void SetName(unsigned id, const std::string& name);
  const std::string& GetName(unsigned id) const;
  // First place in identifier order bearing `name`; Error when none.
  unsigned GetPlaceId(const std::string& name) const;
  void ModifyInitialMarking(unsigned id, int value);
  void AddArc(unsigned idInit, unsigned idDest, unsigned idArc);
  void ModifyArc(unsigned idArc, int val);
  // One more than the largest place, transition or arc identifier.
  unsigned GetFreeId() const;
  unsigned NbPlaces() const { return static_cast<unsigned>(Places.size()); }
  unsigned NbTransitions() const { return static_cast<unsigned>(Transitions.size()); }

  const NodeList& GetPlaces() const { return Places; }
  const NodeList& GetTransitions() const { return Transitions; }
  const ArcList& GetArcs() const { return Arcs; }
  const Place& GetPlace(unsigned id) const;
  const Transition& GetTransition(unsigned id) const;
  bool IsNode(unsigned id) const { return Nodes.count(id) != 0; }
  bool IsArc(unsigned id) const { return Arcs.count(id) != 0; }
  // Places and transitions in creation order.
  const std::vector<Node*>& PlacesInOrder() const { return PlaceOrder; }
  const std::vector<Node*>& TransitionsInOrder() const { return TransitionOrder; }

  void VEXAInit(const char* fileName);
  void ProdInit(const char* fileName);

  // The dump by identifier on `out`.
  void Print(std::ostream& out) const;
  // brennic's dump, in creation order, arcs by node names.
  void PrintByCreation(std::ostream& out) const;
  // Writes the store as a VEXA model; nothing happens when the file cannot
  // be written.
  void PrintVEXA(const char* fileName) const;

 private:
  friend class ProdStoreActions;
  void IsolateNode(unsigned id, bool place);
  void ChangeLink(unsigned src, unsigned dst, long long delta, int countDelta);
  static void Replace(std::vector<Node*>& order, Node* old, Node* fresh);
  void UnindexPlace(unsigned id, const Node& place);
  // AddPlace and AddTransition, the node named at once (null: by its
  // identifier), and AddArc followed by ModifyArc, in one step each.
  void AddNamedPlace(unsigned id, const std::string* name);
  void AddNamedTransition(unsigned id, const std::string* name);
  void AddWeightedArc(unsigned idInit, unsigned idDest, unsigned idArc, int val);

  ParserWording Wording;
  // The tables' entries come from one pool, given back to the system at
  // once when the store goes: a large net's many small entries are neither
  // spread over the heap nor freed one by one.
  std::pmr::unsynchronized_pool_resource Pool;
  std::vector<std::unique_ptr<Node>> Owned;  // every node ever made
  NodeList Places{&Pool};
  // The identifiers of the places bearing one name, for GetPlaceId: the
  // smallest, then the others in increasing order (most names have none).
  struct NamedPlaces {
    unsigned First = 0;
    std::vector<unsigned> Others;
  };
  std::pmr::unordered_map<std::string, NamedPlaces> PlacesByName{&Pool};
  void IndexPlace(unsigned id, const std::string& name);
  NodeList Transitions{&Pool};
  // Every place and transition by identifier (not ordered: lookups only).
  std::pmr::unordered_map<unsigned, Node*> Nodes{&Pool};
  ArcList Arcs{&Pool};
  // The number of arcs behind each link, keyed by LinkKey(source, target).
  std::pmr::unordered_map<std::uint64_t, unsigned> ArcsPerLink{&Pool};
  static std::uint64_t LinkKey(unsigned src, unsigned dst) {
    return (static_cast<std::uint64_t>(src) << 32) | dst;
  }
  std::vector<Node*> PlaceOrder;
  std::vector<Node*> TransitionOrder;
  unsigned NextProdId = 2;
  unsigned CurrentTransition = 0;
};

}  // namespace netreader
