// The process-wide pool of list nodes behind UList.
//
// Protocol:
//  1. Nodes are carved from chunks of chunkSize nodes (zeroed memory) and
//     recycled through a free list linked by `next`.
//  2. getNode takes the free-list top first, else the next never-used node;
//     only when no node of the chunks is free are the MB already allocated
//     compared with the limit: at or above it the request fails ("limit of
//     <n>MB is reached" on stderr, NoFreeListNodesExc), else a chunk is
//     added and announced on stdout.
//  3. Every node handed out has val 0 and next null.
//  4. Chunk memory is given back only when the pool is destroyed.
//
// The IDD store keeps node contents elsewhere but counts them here, as the
// cells their lists would take: charge() counts cells as taken from the
// chunks (adding chunks as getNode would) without any memory, credit()
// gives them back; the free figures and the limit count both kinds. Real
// nodes are carved one after the other from the start of the chunks, so
// the memory touched is that of the real nodes alone.
//
// Chunks follow each other in one reserved address range, and a node names
// its successor by its 32-bit position there (0 is null): a node takes 8
// bytes. The MB printed and compared with the limit count 16 bytes a node,
// as the pool's figures always have.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevrin::ulist {

struct Node;

namespace detail {
// The start of the reserved range; position 0 is never handed out.
inline Node* cellBase = nullptr;
}  // namespace detail

// A link to a node, stored as its position; reads and writes as Node*.
class Link {
 public:
  Link() = default;
  Link(const Link&) = default;
  Link& operator=(const Link&) = default;
  Link& operator=(Node* p);
  operator Node*() const;
  Node* operator->() const { return *this; }

 private:
  std::uint32_t pos_ = 0;
};

struct Node {
  Link next;
  std::uint32_t val;
};

inline Link& Link::operator=(Node* p) {
  pos_ = p ? static_cast<std::uint32_t>(p - detail::cellBase) : 0;
  return *this;
}
inline Link::operator Node*() const { return pos_ ? detail::cellBase + pos_ : nullptr; }

class NodesPool {
 public:
  NodesPool() = default;
  NodesPool(const NodesPool&) = delete;
  NodesPool& operator=(const NodesPool&) = delete;
  ~NodesPool();

  Node* getNode() {
    if (available() == 0) addNewChunk();
    Node* n = free_;
    if (n) {
      free_ = n->next;
      --freeCount_;
      ++reused_;
    } else {
      n = cursor_++;
      --fresh_;
      ++used_;
    }
    n->next = nullptr;
    n->val = 0;
    ++got_;
    return n;
  }
  // A null pointer is ignored.
  void putNode(Node* n) {
    if (!n) return;
    n->next = free_;
    free_ = n;
    ++freeCount_;
    ++put_;
  }
  // k nodes linked from first to last go onto the free list at once.
  void putLinkedList(Node* first, Node* last, std::size_t k) {
    last->next = free_;
    free_ = first;
    freeCount_ += k;
    put_ += k;
  }
  // Counts k cells as taken, adding chunks when the free ones run out
  // (NoFreeListNodesExc at the limit, as getNode; nothing is taken then).
  void charge(std::size_t k);
  // Counts k charged cells as free again.
  void credit(std::size_t k) { fresh_ += static_cast<std::int64_t>(k); }
  // Checks the limit and adds a chunk (see the protocol above).
  void addNewChunk();
  void setChunkSize(std::uint32_t n) { chunkSize_ = n; }
  void setLimit(std::uint32_t mb) { limit_ = mb; }
  std::size_t getNrFreeNodes() const { return available(); }
  // Nodes of the chunks taken (real or charged), and about as many as the
  // limit allows (the MB of the limit in 16-byte nodes).
  std::size_t nodesInUse() const { return static_cast<std::size_t>(carved_ == 0 ? 0 : carved_ - 1) - available(); }
  std::size_t nodesAllowed() const { return std::size_t(limit_) << 16; }
  void printStatistic() const;

 private:
  struct Chunk {
    Chunk* next;
    Node* nodes;
    std::uint32_t count;
  };
  Chunk* chunks_ = nullptr;
  std::uint32_t chunkNr_ = 0;
  std::uint32_t chunkSize_ = 1024;
  std::uint64_t allocatedMB_ = 0;
  std::uint32_t limit_ = 64;
  std::size_t available() const { return static_cast<std::size_t>(fresh_ + static_cast<std::int64_t>(freeCount_)); }
  // The next never-used node.
  Node* cursor_ = nullptr;
  Node* free_ = nullptr;
  std::size_t freeCount_ = 0;
  // Nodes of the chunks neither carved nor charged; below 0 when charges
  // count nodes of the free list as taken (available() never is).
  std::int64_t fresh_ = 0;
  std::uint64_t got_ = 0, put_ = 0, used_ = 0, reused_ = 0;
  // Positions of the reserved range handed to chunks so far (0 included).
  std::uint64_t carved_ = 0;
  // Nodes the reserved range can hold.
  std::uint64_t rangeNodes_ = 0;
};

}  // namespace zevrin::ulist
