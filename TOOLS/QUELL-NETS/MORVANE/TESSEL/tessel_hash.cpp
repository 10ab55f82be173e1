// The Tessel variable table.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tessel_hash {

using tessel_types::hash_variable;

namespace {

// One link of a bucket's chain. It owns the next cell, but entry is a bare pointer whose owner is
// the table's owned map.
struct cell {
  std::string key;
  hash_variable entry;
  std::unique_ptr<cell> next;
};

struct table {
  // One slot more than hash_range, because hash_name starts at 1; slot 0 stays empty.
  std::vector<std::unique_ptr<cell>> buckets = std::vector<std::unique_ptr<cell>>(hash_range + 1);
  // Every entry ever set, so replaced or removed entries stay valid for
  // whoever still holds them.
  std::unordered_map<hash_variable, std::unique_ptr<tessel_types::v_hash_variable>> owned;
};

table& the_table() {
  static table t;
  return t;
}

void own(hash_variable e) {
  if (e == nullptr) return;
  auto& owned = the_table().owned;
  // Tested first because a second unique_ptr to an entry set again, or set under two names, would
  // free it while still in use.
  if (owned.count(e) == 0) owned.emplace(e, std::unique_ptr<tessel_types::v_hash_variable>(e));
}

} // namespace

std::uint32_t string_hash(const std::string& name) {
  if (name.empty()) return 0;
  std::uint32_t h = static_cast<unsigned char>(name[0]);
  // "ab" gives 97 * 65599 + 98 = 6363201, which hash_name turns into bucket 3201 + 1 = 3202. The
  // cast keeps codes above 127 from going negative.
  for (std::size_t i = 1; i < name.size(); ++i) h = h * 65599u + static_cast<unsigned char>(name[i]);
  return h;
}

int hash_name(const std::string& name) {
  if (name.empty()) return 1;
  return static_cast<int>(string_hash(name) % static_cast<std::uint32_t>(hash_range)) + 1;
}

bool equal_var(const std::string& a, const std::string& b) { return a == b; }

namespace hash {

void set(const std::string& name, hash_variable entry) {
  own(entry);
  auto& head = the_table().buckets[static_cast<std::size_t>(hash_name(name))];
  for (cell* c = head.get(); c != nullptr; c = c->next.get())
    if (equal_var(c->key, name)) {
      c->entry = entry;
      return;
    }
  auto c = std::make_unique<cell>();
  c->key = name;
  c->entry = entry;
  // The old head must move in before head takes the new cell, or the rest of the chain would be
  // lost.
  c->next = std::move(head);
  head = std::move(c);
}

hash_variable get(const std::string& name) {
  const auto& head = the_table().buckets[static_cast<std::size_t>(hash_name(name))];
  for (const cell* c = head.get(); c != nullptr; c = c->next.get())
    if (equal_var(c->key, name)) return c->entry;
  return nullptr;
}

void remove(const std::string& name) {
  // link points at the pointer that owns the cell, so unlinking the head or a later cell is the
  // same step.
  std::unique_ptr<cell>* link = &the_table().buckets[static_cast<std::size_t>(hash_name(name))];
  while (*link) {
    if (equal_var((*link)->key, name)) {
      *link = std::move((*link)->next);
      return;
    }
    link = &(*link)->next;
  }
}

// Entry pointers handed out earlier are invalid after this.
void reset() {
  auto& t = the_table();
  for (auto& b : t.buckets)
    while (b) b = std::move(b->next); // chain freed cell by cell
  t.owned.clear();
}

void for_each_owned(const std::function<void(hash_variable)>& visit) {
  // visit must not set a new entry or reset the table, since either changes the map being walked.
  for (const auto& [entry, held] : the_table().owned) visit(entry);
}

namespace {
hash_variable from(std::size_t bucket, const cell* start) {
  auto& t = the_table();
  if (start != nullptr) return start->entry;
  for (std::size_t b = bucket + 1; b <= static_cast<std::size_t>(hash_range); ++b)
    if (t.buckets[b]) return t.buckets[b]->entry;
  return nullptr;
}
} // namespace

hash_variable first() {
  auto& t = the_table();
  if (t.buckets[1]) return t.buckets[1]->entry;
  return from(1, nullptr);
}

hash_variable next(hash_variable current) {
  auto& t = the_table();
  // The bucket is not known from the entry, so the chains are searched by pointer. An entry no
  // longer in a bucket gives null, as the end does, so fetch the next one before removing the
  // current.
  for (std::size_t b = 1; b <= static_cast<std::size_t>(hash_range); ++b)
    for (const cell* c = t.buckets[b].get(); c != nullptr; c = c->next.get())
      if (c->entry == current) return from(b, c->next.get());
  return nullptr;
}

} // namespace hash

} // namespace tessel_hash
