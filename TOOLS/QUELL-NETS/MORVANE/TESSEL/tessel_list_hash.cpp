// The node-to-list index.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_list_hash.hpp"

#include <array>
#include <memory>
#include <unordered_set>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_record_pool.hpp"

namespace tessel_list_hash {

namespace {

struct entry {
  std::string name;
  hash_list chain = nullptr;
  std::unique_ptr<entry> next;
};

struct index_state {
  std::array<std::unique_ptr<entry>, tessel_hash::hash_range> buckets;
  // Chain cells stay allocated until a collection between statements finds
  // them unreachable: within a statement, a walk over a chain taken before
  // cells were unlinked still finds its cells.
  tessel_record_pool::record_pool<v_hash_list> cells;
};

index_state& state() {
  static index_state s;
  return s;
}

std::unique_ptr<entry>& bucket(const std::string& name) {
  return state().buckets[static_cast<std::size_t>(tessel_hash::hash_name(name) - 1)];
}

entry* find(const std::string& name) {
  for (entry* e = bucket(name).get(); e; e = e->next.get())
    if (tessel_hash::equal_var(e->name, name)) return e;
  return nullptr;
}

} // namespace

hash_list new_cell(tessel_types::hash_variable list) {
  return state().cells.make(v_hash_list{list, nullptr});
}

namespace list_hash {

bool has(const std::string& name) { return find(name) != nullptr; }

hash_list get(const std::string& name) {
  const entry* e = find(name);
  return e ? e->chain : nullptr;
}

void set(const std::string& name, hash_list chain) {
  if (entry* e = find(name)) {
    e->chain = chain;
    return;
  }
  auto e = std::make_unique<entry>();
  e->name = name;
  e->chain = chain;
  std::unique_ptr<entry>& head = bucket(name);
  e->next = std::move(head);
  head = std::move(e);
}

void remove(const std::string& name) {
  for (std::unique_ptr<entry>* p = &bucket(name); *p; p = &(*p)->next)
    if (tessel_hash::equal_var((*p)->name, name)) {
      *p = std::move((*p)->next);
      return;
    }
}

void reset() {
  for (auto& b : state().buckets) {
    // One entry at a time, so a long chain is not freed recursively.
    while (b) b = std::move(b->next);
  }
  state().cells.clear();
}

void collect() {
  index_state& s = state();
  std::unordered_set<const v_hash_list*> reached;
  for (const auto& b : s.buckets)
    for (const entry* e = b.get(); e; e = e->next.get())
      for (const v_hash_list* c = e->chain; c && reached.insert(c).second; c = c->next) {
      }
  s.cells.sweep(reached);
}

std::size_t made_since_collect() { return state().cells.made(); }

} // namespace list_hash

} // namespace tessel_list_hash
