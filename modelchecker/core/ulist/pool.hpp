// The process-wide pool of list memory behind UList and the IDD store's
// node contents.
//
// Protocol:
//  1. Memory is carved, word by word, from chunks of chunkSize list nodes
//     (zeroed memory) that follow each other in one reserved address
//     range; a block given back goes onto a free list of blocks of its
//     size (linked through its first word) and is reused by a block of the
//     same size. A list node is a block of two words; a chunk element is
//     16 bytes (four words), so the MB printed and compared with the limit
//     are the bytes the chunks hold.
//  2. A request takes a free block of its size first, else the next words
//     never used; only when those run out are the MB already allocated
//     compared with the limit: at or above it the request fails ("limit of
//     <n>MB is reached" on stderr, NoFreeListNodesExc), else a chunk is
//     added and announced on stdout.
//  3. Every list node handed out has val 0 and next null; other blocks
//     hold whatever they held.
//  4. Chunk memory is given back only when the pool is destroyed; when no
//     block is in use any more (a store released), carving starts again at
//     the first chunk.
// So the limit bounds the memory the chunks really hold, lists and node
// contents together. A block names a word by its 32-bit position in the
// range (0 is null).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zevrin::ulist {

struct Node;

namespace detail {
// The start of the reserved range; position 0 is never handed out.
inline std::uint32_t* wordBase = nullptr;
}  // namespace detail

// A link to a list node, stored as its word position; reads and writes as
// Node*.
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

// Two words: the link first (the free lists link blocks through it).
struct Node {
  Link next;
  std::uint32_t val;
};

inline Link& Link::operator=(Node* p) {
  pos_ = p ? static_cast<std::uint32_t>(reinterpret_cast<std::uint32_t*>(p) - detail::wordBase) : 0;
  return *this;
}
inline Link::operator Node*() const { return pos_ ? reinterpret_cast<Node*>(detail::wordBase + pos_) : nullptr; }

class NodesPool {
 public:
  static constexpr std::uint32_t kNodeWords = 2;

  NodesPool() = default;
  NodesPool(const NodesPool&) = delete;
  NodesPool& operator=(const NodesPool&) = delete;
  ~NodesPool();

  // A block of size words (size >= 1): its position.
  std::uint32_t take(std::uint32_t size) {
    if (size < heads_.size() && heads_[size] != 0) {
      const std::uint32_t at = heads_[size];
      heads_[size] = detail::wordBase[at];
      freeWords_ -= size;
      inUse_ += size;
      return at;
    }
    if (end_ - cursor_ < size) grow(size);
    const std::uint32_t at = static_cast<std::uint32_t>(cursor_);
    cursor_ += size;
    inUse_ += size;
    return at;
  }
  void give(std::uint32_t at, std::uint32_t size) {
    if (size >= heads_.size()) heads_.resize(std::size_t(size) + 1, 0);
    detail::wordBase[at] = heads_[size];
    heads_[size] = at;
    freeWords_ += size;
    inUse_ -= size;
    if (inUse_ == 0) restart();
  }
  std::uint32_t* at(std::uint32_t pos) const { return detail::wordBase + pos; }

  Node* getNode() {
    const bool reused = kNodeWords < heads_.size() && heads_[kNodeWords] != 0;
    Node* n = reinterpret_cast<Node*>(at(take(kNodeWords)));
    if (reused)
      ++reused_;
    else
      ++used_;
    n->next = nullptr;
    n->val = 0;
    ++got_;
    return n;
  }
  // A null pointer is ignored.
  void putNode(Node* n) {
    if (!n) return;
    ++put_;
    give(posOf(n), kNodeWords);
  }
  // k nodes linked from first to last go onto the free list at once.
  void putLinkedList(Node* first, Node* last, std::size_t k) {
    if (kNodeWords >= heads_.size()) heads_.resize(kNodeWords + 1, 0);
    *reinterpret_cast<std::uint32_t*>(last) = heads_[kNodeWords];
    heads_[kNodeWords] = posOf(first);
    freeWords_ += k * kNodeWords;
    inUse_ -= k * kNodeWords;
    put_ += k;
    if (inUse_ == 0) restart();
  }
  // Checks the limit and adds a chunk (see the protocol above).
  void addNewChunk();
  void setChunkSize(std::uint32_t n) { chunkSize_ = n; }
  void setLimit(std::uint32_t mb) { limit_ = mb; }
  // Free list nodes: the free words of the chunks, two a node.
  std::size_t getNrFreeNodes() const { return static_cast<std::size_t>((end_ - cursor_) + freeWords_) / kNodeWords; }
  // Words in blocks handed out, and as many as the limit allows.
  std::size_t wordsInUse() const { return static_cast<std::size_t>(inUse_); }
  std::size_t wordsAllowed() const { return std::size_t(limit_) << 18; }
  // Words still to be had: those of the chunks held or of the limit,
  // whichever is more, less the words in use.
  std::size_t wordsLeft() const {
    const std::uint64_t held = end_ - 1, room = std::max<std::uint64_t>(held, wordsAllowed());
    return static_cast<std::size_t>(room > inUse_ ? room - inUse_ : 0);
  }
  // The limit's failure: "limit of <n>MB is reached" on stderr and
  // NoFreeListNodesExc.
  [[noreturn]] void refuse() const;
  void printStatistic() const;

 private:
  static std::uint32_t posOf(Node* n) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uint32_t*>(n) - detail::wordBase);
  }
  // Adds chunks until size words follow the cursor.
  void grow(std::uint32_t size);
  // Nothing is in use: carving starts again after position 0.
  void restart();

  struct Chunk {
    Chunk* next;
    std::uint32_t* words;
    std::uint32_t count;  // list nodes
  };
  Chunk* chunks_ = nullptr;
  std::uint32_t chunkNr_ = 0;
  std::uint32_t chunkSize_ = 1024;
  std::uint64_t allocatedMB_ = 0;
  std::uint32_t limit_ = 64;
  // Positions: the next word never used, and the end of the chunks.
  std::uint64_t cursor_ = 1, end_ = 1;
  // Heads of the free lists by block size (0: empty).
  std::vector<std::uint32_t> heads_;
  std::uint64_t freeWords_ = 0, inUse_ = 0;
  std::uint64_t got_ = 0, put_ = 0, used_ = 0, reused_ = 0;
  // Words the reserved range holds.
  std::uint64_t rangeWords_ = 0;
};

}  // namespace zevrin::ulist
