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
  // Where the scanner is: the line, and the column (in bytes) of the next
  // character.
  unsigned long line = 1;
  unsigned long column = 1;
  // What the scanner refused (a number too large for an int, a character
  // the language does not know), said in place of the syntax error it
  // leads to; empty when nothing was refused.
  std::string refused;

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
