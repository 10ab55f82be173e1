// The process-wide IDD store: node table, unique table, the four operation
// caches, the external references and the garbage collector.
//
// Garbage collection (Store::gc), run only by the public operations when an
// inner function ran out of IDD or list nodes:
//  1. Count it; "before gc: list nodes free: N" on stdout.
//  2. Mark everything reachable from a node that a handle holds.
//  3. Empty the caches (cached results may name nodes about to be freed;
//     nothing else invalidates an entry).
//  4. Sweep from the high-water mark down to 2: unmarked nodes lose their
//     contents and go on the free list (which so ends ascending; free
//     nodes above the highest one kept count as never handed out), marked
//     nodes are unmarked; the unique table is rebuilt from the nodes kept.
//  5. "after gc: idd nodes used:U, unused:F; list nodes free:N" on stdout.
// Between public operations every node still needed is held by a handle,
// so a public operation may first reclaim the garbage of the earlier ones
// (Store::reclaim) once enough has piled up: the same mark and sweep, but
// silent, not counted as a collection, and cache entries whose nodes all
// survive stay valid. The unique table and the caches are sized for the
// nodes a reclaim awaits, so the store, the pages it touches and the cost
// of a reclaim follow the nodes in use.
// Inner functions never collect garbage, so the nodes they build stay valid
// until they return; the retry (retry.hpp) starts again from the operands,
// which the caller's handles keep alive.
//
// The one exception, a closure that gives its operand up
// (fireFixpALGivingUp, fire_fixp.cpp, used by forward saturation once the
// store runs short of room), keeps one set at its peak:
//  1. consumeBegin names the operand's root and the references to it the
//     caller gives up; they no longer keep it.
//  2. The descent registers a frame for every node above the transition's
//     first variable it is closing: the node, its children, the closures
//     of those done, and the child it is closing below (Frame).
//  3. At the start of such a node, once the nodes in use have grown enough
//     (insideDue), reclaimInside keeps: what the handles hold (but the
//     operand), the closures done and the children still to come of every
//     frame, the closures the cache holds for the list's elements of nodes
//     so kept (they are found again), and each frame's node itself (not
//     its children: those done are needed no more). Everything else goes,
//     the parts of the operand already closed among it.
//  4. consumeEnd tells whether a reclaim ran inside: the operand is then
//     partly gone, so neither a retry nor the caller may use it.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "modelchecker/core/dd/dddict.hpp"
#include "modelchecker/core/dd/opcache.hpp"
#include "modelchecker/core/idd/ext_refs.hpp"
#include "modelchecker/core/idd/idd_init.hpp"
#include "modelchecker/core/idd/node_table.hpp"
#include "modelchecker/core/idd/unique_table.hpp"
#include "modelchecker/core/ulist/ulist.hpp"

namespace zevrin::idd {

class Store {
 public:
  // (Re)creates the store; sizes above what 30-bit keys hold, or memory
  // refused, throw Exc "Out of memory". Counters and references stay.
  static void init(const dd::DDDictionary* d, const IDDInit& p);
  static void done();
  static void gc();
  // Called by a public operation before its inner function: reclaims the
  // garbage when the nodes in use have grown enough since the last time.
  static void reclaimIfDue() {
    if (inUse_ >= reclaimAt_ || ulist::UList::pool().wordsInUse() >= wordsReclaimAt_) reclaim();
  }
  static void reclaim();

  // A node being closed (see the protocol above).
  struct Frame {
    std::uint32_t node;
    const std::uint32_t* kids;
    std::uint32_t n;
    std::uint32_t done;            // closures known: results[0 .. done)
    std::uint32_t pendingFrom;     // kids[pendingFrom ..] are still to come
    const std::uint32_t* results;  // (between them: the child being closed)
  };
  // The list elements' ids firstId..lastId key the closures kept.
  static void consumeBegin(std::uint32_t root, std::uint32_t refs, std::uint32_t firstId, std::uint32_t lastId);
  static bool consumeEnd();
  static bool consuming() { return consumeRoot_ != 0; }
  // Frames are those of the descent above the list's first variable (a
  // closure under the rest of the list, inside one at that variable, holds
  // results the store does not see).
  static bool framesFor(std::uint32_t id) { return consumeRoot_ != 0 && id == consumeFirstId_; }
  static bool insideDue() { return inUse_ >= insideAt_ || ulist::UList::pool().wordsInUse() >= insideWordsAt_; }
  // Over half of the nodes or of the list limit in use.
  static bool shortOfRoom();
  // Seven eighths of the nodes or of the list limit in use.
  static bool nearlyFull();
  static void reclaimInside();
  static std::vector<const Frame*>& frames() { return frames_; }
  static std::uint32_t nodesInUse() { return inUse_; }
  static std::uint32_t nodesLeft() { return nodes_.size() - 2 - inUse_; }
  // The nodes in use from which reclaims are due at the least, while the
  // caches hardly help (low) and while they do (high). Tests lower them so
  // that garbage goes at almost every operation; reset gives the defaults.
  static void setReclaimFloors(std::uint32_t low, std::uint32_t high);
  static void resetReclaimFloors();
  // The canonical node for the arguments (the caller's lists are not
  // changed); any failure leaves as NoFreeDDNodesExc "No free nodes".
  static std::uint32_t insert(std::uint32_t level, const ulist::UList& children, const ulist::UList& bounds);
  // The same with children and bounds given as values (nb bounds).
  static std::uint32_t insert(std::uint32_t level, const std::uint32_t* children, std::uint32_t n,
                              const std::uint32_t* bounds, std::uint32_t nb);
  // Removes one external reference of i (0 and 1 are ignored); a missing
  // one throws Exc "Error in external idds references".
  static void decRef(std::uint32_t i);
  static void mark(std::uint32_t i);
  static void unMark(std::uint32_t i);
  static void printStatistics(std::ostream& os);
  static void analyseUniqueHash(std::ostream& os);

  static bool isInited() { return inited_; }
  static const dd::DDDictionary* dict() { return dict_; }
  static std::uint32_t varNr() { return varNr_; }
  static NodeTable& nodes() { return nodes_; }
  static ExtRefs& refs() { return refs_; }
  static dd::FireOpCache& fireCache() { return *fire_; }
  static dd::BasicOpCache& basicCache() { return *basic_; }
  static dd::UnaryOpCache& unaryCache() { return *unary_; }
  static dd::StatesOpCache& statesCache() { return *states_; }
  // Firing cut to a limit; its lookups are printed with the firing cache's.
  static dd::CutOpCache& cutCache() { return *cut_; }
  // Called before the first cut firing: from then on the cut cache's
  // slots count against the firing cache's memory (see store.cpp).
  static void useCutCache();
  static std::uint64_t gcNr() { return gcNr_; }
  static std::uint64_t createdNodes() { return ovNodeNr_; }
  // Most nodes in use at once since the process started, garbage included.
  static std::uint32_t peakNodes() { return peak_; }
  // The largest bound of a node made since init: no value of a set in the
  // store reaches it.
  static std::uint32_t largestBound() { return largestBound_; }

 private:
  template <class F>
  static void forEachCache(F f);

  static bool inited_;
  static const dd::DDDictionary* dict_;
  static std::uint32_t varNr_;
  static NodeTable nodes_;
  static UniqueTable unique_;
  static std::uint32_t uniqueHBitNr_;
  static std::unique_ptr<dd::FireOpCache> fire_;
  static std::unique_ptr<dd::BasicOpCache> basic_;
  static std::unique_ptr<dd::UnaryOpCache> unary_;
  static std::unique_ptr<dd::StatesOpCache> states_;
  static std::unique_ptr<dd::CutOpCache> cut_;
  static std::uint64_t gcNr_;
  static std::uint64_t ovNodeNr_;
  static std::uint32_t inUse_;
  static std::uint32_t peak_;
  static std::uint32_t largestBound_;
  // Nodes in use at which the next reclaim is due, and words of the list
  // pool.
  static std::uint32_t reclaimAt_;
  static std::size_t wordsReclaimAt_;
  // Cache hits and lookups counted at the last reclaim.
  static std::uint64_t hitsSeen_, lookupsSeen_;
  // Nodes that survived the last reclaim, by bit (reclaim only).
  static std::vector<std::uint64_t> live_;
  static bool live(std::uint32_t i) { return live_[i >> 6] >> (i & 63) & 1u; }
  static void markLive(std::uint32_t i) { markInto(live_, i); }
  static void markInto(std::vector<std::uint64_t>& bits, std::uint32_t i);
  // Keeps the growing caches to slotsPerNode slots per node a reclaim
  // awaits (see store.cpp).
  static void limitCaches(std::uint32_t slotsPerNode);
  // Whether the firing cache, or the cut one, may grow to a table of
  // bytes within the firing cache's memory.
  static bool fireMayGrow(std::size_t bytes);
  static bool cutMayGrow(std::size_t bytes);
  // Contents in normal form (n >= 2 children, n - 1 bounds, the first not
  // 0, no two equal neighbours): looked up, made when new.
  static std::uint32_t insertNormal(std::uint32_t level, const std::uint32_t* children, std::uint32_t n,
                                     const std::uint32_t* bounds);
  // Node i goes back to the free list, its contents to the list pool.
  static void freeNode(std::uint32_t i);
  // Rebuilds the free list from the top down: the nodes keep() refuses
  // are freed (those above the highest one kept count as never handed
  // out); then planAfterSweep. Gives the nodes kept.
  template <class Keep>
  static std::uint32_t sweep(Keep keep, bool plan = true);
  // After a sweep that kept used nodes: the next reclaim's due points,
  // and the caches and the unique table sized for the nodes it awaits.
  static void planAfterSweep(std::uint32_t used);
  static ExtRefs refs_;
  // The closure giving its operand up: root (0: none), the references
  // given up, the ids whose closures are kept, whether a reclaim ran, and
  // the nodes in use at which the next one is due.
  static std::uint32_t consumeRoot_, consumeRefs_, consumeFirstId_, consumeLastId_;
  static bool consumeReclaimed_;
  static std::uint32_t insideAt_;
  static std::size_t insideWordsAt_;
  static std::vector<const Frame*> frames_;
  // The next reclaim inside's due points, from the nodes and list words in
  // use.
  static void planInside(std::uint32_t used, std::size_t words);
  // Every node hidden and not freed since (perhaps more, and twice): the
  // cache passes of a reclaim inside a closure need not read each entry's
  // records to leave the hidden ones out.
  static std::vector<std::uint32_t> hiddenNodes_;
  // Nodes a closure giving its operand up keeps to its end, by bit: those
  // the handles hold (but the operand) and the closures its frames had
  // done at a reclaim inside it (the result holds them); valid while
  // keptSet_.
  static std::vector<std::uint64_t> kept_;
  static bool keptSet_;
};

}  // namespace zevrin::idd
