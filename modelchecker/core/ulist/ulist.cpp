/*
 * Lists share chains of pooled nodes, with the length in the header and the reference count in the
 * tail, so copying a list takes no nodes. Editing methods go through prepareForChange before they
 * write to an existing chain, which replaces a shared chain by a private copy, and release returns
 * a chain with its last reference. Comparing and merging leave lists found equal on one chain.
 * Since the pool may throw, copies and unions are built in a temporary list and adopted only when
 * complete.
 */
#include "modelchecker/core/ulist/ulist.hpp"

#include <cstdio>
#include <cstdlib>

namespace zevrin::ulist {

NodesPool UList::pool_;
UList::Statistic UList::statistic_;

// Nodes belong to no list until first_ and last_ are set, and a throwing constructor runs no
// destructor, so each failure hands back the nodes already taken.
UList::UList(std::uint32_t v) {
  ++statistic_.created;
  Node* h = pool_.getNode();
  Node* t;
  Node* e;
  try {
    t = pool_.getNode();
  } catch (...) {
    pool_.putNode(h);
    throw;
  }
  try {
    e = pool_.getNode();
  } catch (...) {
    pool_.putNode(t);
    pool_.putNode(h);
    throw;
  }
  e->val = v;
  h->val = 1;
  h->next = e;
  t->val = 1;
  t->next = e;
  first_ = h;
  last_ = t;
}

void UList::putList() {
  if (!first_) return;
  // Read before the tail is relinked to the header. The nodes then run tail, header, elements,
  // which lets the pool take them in one step; three elements make n = 5.
  Node* lastEl = last_->next;
  std::size_t n = first_->val + 2u;
  last_->next = first_;
  pool_.putLinkedList(last_, lastEl, n);
  first_ = last_ = nullptr;
}

// Both pointers survive unless the chain is returned, so callers overwrite or clear them
// afterwards.
void UList::release() {
  if (!last_) return;
  std::uint32_t c = last_->val;
  if (c == 1) {
    putList();
  } else if (c != 0 && c != sticky) {
    --last_->val;
  }
}

void UList::decRef() { release(); }

Node* UList::prepareForChange(Node* n) {
  // A sole owner may write in place, and n stays valid.
  if (!first_ || last_->val == 1) return n;
  UList fresh(first_->next->val);
  Node* mapped = n == first_->next ? static_cast<Node*>(fresh.first_->next) : nullptr;
  for (Node* e = first_->next->next; e; e = e->next) {
    fresh.append(e->val);
    if (e == n) mapped = fresh.last_->next;
  }
  // Dropped only after the copy is complete: if an append throws, this list still has its old
  // chain.
  release();
  adopt(fresh);
  return mapped;
}

void UList::addElement(std::uint32_t v, bool atFront) {
  if (!first_) {
    UList one(v);
    adopt(one);
    return;
  }
  // Other owners must not see the new element. If getNode then throws, the values are still the
  // old ones.
  prepareForChange(nullptr);
  Node* e = pool_.getNode();
  e->val = v;
  if (atFront) {
    e->next = first_->next;
    first_->next = e;
  } else {
    last_->next->next = e;
    last_->next = e;
  }
  ++first_->val;
}

void UList::delFirst() {
  // An empty list has null pointers and no header, so removing the only element gives up the whole
  // chain.
  if (first_->val == 1) {
    clear();
    return;
  }
  prepareForChange(nullptr);
  Node* e = first_->next;
  first_->next = e->next;
  --first_->val;
  pool_.putNode(e);
}

void UList::delNext(ULItor& it) {
  // In a shared list the position moves to the matching node of the copy; the old node belongs to
  // the other owners.
  it = prepareForChange(it);
  Node* gone = it->next;
  it->next = gone->next;
  // When the last element goes, the tail must step back, or the next append would link behind a
  // node already in the pool.
  if (last_->next == gone) last_->next = it;
  --first_->val;
  pool_.putNode(gone);
}

void UList::setVal(ULItor& it, std::uint32_t v) {
  // Tested first so that writing the same value does not copy a shared chain.
  if (it->val == v) return;
  it = prepareForChange(it);
  it->val = v;
}

void UList::shift(int d) {
  if (d == 0 || !first_) return;
  prepareForChange(nullptr);
  // Unsigned wrap-around handles negative shifts: with d = -1, 5 becomes 4 and 0 becomes
  // 4294967295.
  for (Node* e = first_->next; e; e = e->next) e->val += static_cast<std::uint32_t>(d);
}

bool operator==(UList& a, UList& b) {
  if (!a.first_ || !b.first_) return !a.first_ && !b.first_;
  if (a.first_ == b.first_) {
    ++UList::statistic_.fastEqual;
    return true;
  }
  if (a.first_->val != b.first_->val) {
    ++UList::statistic_.lengthNotEqual;
    return false;
  }
  for (Node *x = a.first_->next, *y = b.first_->next; x; x = x->next, y = y->next) {
    if (x->val != y->val) {
      ++UList::statistic_.notEqual;
      return false;
    }
  }
  // The list with the smaller count is repointed, so its chain can be freed sooner: counts 1 and 3
  // leave one chain with count 4. Node pointers taken from either list must not be kept across the
  // comparison.
  if (a.last_->val < b.last_->val)
    a = b;
  else
    b = a;
  ++UList::statistic_.slowEqual;
  return true;
}

void UList::merge(UList& other) {
  if (!first_) {
    if (other.first_) *this = other;
    return;
  }
  if (other.first_) {
    if (first_ == other.first_) {
      ++statistic_.fastEqual;
      return;
    }
    if (first_->val == other.first_->val) {
      bool same = true;
      for (Node *x = first_->next, *y = other.first_->next; x; x = x->next, y = y->next) {
        if (x->val != y->val) {
          same = false;
          break;
        }
      }
      if (same) {
        if (last_->val < other.last_->val)
          *this = other;
        else
          other = *this;
        ++statistic_.slowEqual;
        return;
      }
      ++statistic_.notEqual;
    } else {
      ++statistic_.lengthNotEqual;
    }
  }
  if (!other.first_) return;
  // Neither input is touched while the union grows. Equal heads are written once and both sides
  // advance: 1 4 and 2 4 7 give 1 2 4 7. This relies on both lists ascending.
  UList out;
  Node* x = first_->next;
  Node* y = other.first_->next;
  while (x && y) {
    if (x->val < y->val) {
      out.append(x->val);
      x = x->next;
    } else if (y->val < x->val) {
      out.append(y->val);
      y = y->next;
    } else {
      out.append(x->val);
      x = x->next;
      y = y->next;
    }
  }
  for (; x; x = x->next) out.append(x->val);
  for (; y; y = y->next) out.append(y->val);
  release();
  adopt(out);
}

void UList::print() const {
  if (!first_) {
    std::printf("empty list\n");
    return;
  }
  for (Node* e = first_->next; e; e = e->next) std::printf("%u ", e->val);
  std::printf("\n");
}

void UList::checkList() const {
  if (!first_) {
    if (last_) {
      std::printf("list is empty, but last <> NULL!\n");
      std::abort();
    }
    return;
  }
  if (first_->val == 0) {
    std::printf("list is empty, but first <> NULL!\n");
    std::abort();
  }
  std::uint32_t k = 0;
  Node* prev = first_;
  for (Node* e = first_->next; e; prev = e, e = e->next) {
    // Checked before counting, so a header saying 2 trips on the third element with k = 2.
    if (k == first_->val) {
      std::printf("false tail:%u %p %p\n", k, static_cast<void*>(prev), static_cast<void*>(e));
      print();
      std::abort();
    }
    ++k;
  }
  if (prev != last_->next) {
    std::printf("false last pointer!\n");
    print();
  }
}

// Copies that share a chain are not counted as created, but the temporary lists of
// prepareForChange and merge are.
void UList::printStatistic() {
  std::printf("new lists created: %llu\n", static_cast<unsigned long long>(statistic_.created));
  std::printf("fast equal: %llu\n", static_cast<unsigned long long>(statistic_.fastEqual));
  std::printf("length not equal: %llu\n", static_cast<unsigned long long>(statistic_.lengthNotEqual));
  std::printf("slow equal: %llu\n", static_cast<unsigned long long>(statistic_.slowEqual));
  std::printf("not equal: %llu\n", static_cast<unsigned long long>(statistic_.notEqual));
  pool_.printStatistic();
}

}  // namespace zevrin::ulist
