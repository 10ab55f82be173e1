// Owned elements of one family in insertion order, indexed by model ID.
#pragma once

#include <list>
#include <memory>
#include <unordered_map>

namespace zeSDL {

template <class T>
class ElementList {
 public:
  using Store = std::list<std::unique_ptr<T>>;

  T* add(std::unique_ptr<T> e) {
    T* raw = e.get();
    int id = raw->get_Model_ID();
    items_.push_back(std::move(e));
    index_.emplace(id, std::prev(items_.end()));
    return raw;
  }
  T* find(int id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second->get();
  }
  // Removes and destroys; false when the ID is not held.
  bool erase(int id) {
    auto it = index_.find(id);
    if (it == index_.end()) return false;
    items_.erase(it->second);
    index_.erase(it);
    return true;
  }
  const Store& items() const { return items_; }
  // Destroys the elements front to back.
  void clear() {
    while (!items_.empty()) items_.pop_front();
    index_.clear();
  }
  ~ElementList() { clear(); }

 private:
  Store items_;
  std::unordered_map<int, typename Store::iterator> index_;
};

}  // namespace zeSDL
