#pragma once
// Shared state of the property scanner and parser during one read.
#include <memory>
#include <vector>

#include "nettools/fendrel/property.hpp"

namespace fendrel::detail {

struct ParseState {
  const netreader::StoreNet* net = nullptr;
  void* result = nullptr;  // the ExpList of the last reduction of the start rule
  std::vector<std::shared_ptr<void>> owned;

  template <class T>
  T* make() {
    auto p = std::make_shared<T>();
    owned.push_back(p);
    return p.get();
  }
  unsigned placeId(const char* name) const { return net->GetPlaceId(name); }
};

ParseState& state();

}  // namespace fendrel::detail
