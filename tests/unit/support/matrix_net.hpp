// A place/transition net as the linear tools' matrix files hold it, for
// tests that draw nets and hand them to those tools.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

struct MatrixNet {
  int places = 0, transitions = 0;
  std::vector<std::vector<int64_t>> pre, post;  // [place][transition]
  std::vector<int64_t> m0;

  // "P T", the pre rows, the post rows, then the initial marking.
  std::string Text() const {
    std::ostringstream out;
    out << places << ' ' << transitions << '\n';
    for (const auto* m : {&pre, &post})
      for (const auto& row : *m) {
        for (int t = 0; t < transitions; ++t) out << (t ? " " : "") << row[t];
        out << '\n';
      }
    for (int p = 0; p < places; ++p) out << (p ? " " : "") << m0[p];
    out << '\n';
    return out.str();
  }
};

}  // namespace test_support
