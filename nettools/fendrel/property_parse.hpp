#pragma once
// Shared state of the property scanner and parser during one read.
#include <memory>
#include <string>
#include <vector>

#include "nettools/fendrel/property.hpp"

namespace fendrel::detail {

struct ParseState {
  const netreader::StoreNet* net = nullptr;
  void* result = nullptr;  // the ExpList of the last reduction of the start rule
  std::vector<std::shared_ptr<void>> owned;
  // Terms read so far; a property of more terms than this is refused.
  unsigned long terms = 0;
  static constexpr unsigned long kMaxTerms = 1000000;
  // The line being read, and the first number too large for an int with
  // its line (empty when none was met).
  int line = 1;
  std::string badNumber;
  int badLine = 0;

  template <class T>
  T* make() {
    auto p = std::make_shared<T>();
    owned.push_back(p);
    return p.get();
  }
  bool countTerm() { return ++terms <= kMaxTerms; }
  unsigned placeId(const char* name) const { return net->GetPlaceId(name); }
};

ParseState& state();

}  // namespace fendrel::detail
