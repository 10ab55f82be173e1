// The process-wide pool of list nodes behind UList.
//
// Protocol:
//  1. Nodes are carved from chunks of chunkSize nodes (zeroed memory) and
//     recycled through a free list linked by `next`.
//  2. getNode takes the free-list top first, else the next never-used node
//     of the newest chunk; only when that chunk is exhausted are the MB
//     already allocated compared with the limit: at or above it the request
//     fails ("limit of <n>MB is reached" on stderr, NoFreeListNodesExc),
//     else a chunk is added and announced on stdout.
//  3. Every node handed out has val 0 and next null.
//  4. Chunk memory is given back only when the pool is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevrin::ulist {

struct Node {
  Node* next;
  std::uint32_t val;
};

class NodesPool {
 public:
  NodesPool() = default;
  NodesPool(const NodesPool&) = delete;
  NodesPool& operator=(const NodesPool&) = delete;
  ~NodesPool();

  Node* getNode() {
    Node* n = free_;
    if (n) {
      free_ = n->next;
      --freeCount_;
      ++reused_;
    } else {
      if (cursor_ == end_) addNewChunk();
      n = cursor_++;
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
  // Checks the limit and adds a chunk (see the protocol above).
  void addNewChunk();
  void setChunkSize(std::uint32_t n) { chunkSize_ = n; }
  void setLimit(std::uint32_t mb) { limit_ = mb; }
  std::size_t getNrFreeNodes() const { return freeCount_ + static_cast<std::size_t>(end_ - cursor_); }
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
  Node* cursor_ = nullptr;
  Node* end_ = nullptr;
  Node* free_ = nullptr;
  std::size_t freeCount_ = 0;
  std::uint64_t got_ = 0, put_ = 0, used_ = 0, reused_ = 0;
};

}  // namespace zevrin::ulist
