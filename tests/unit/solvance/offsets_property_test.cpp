// Chains P1 -<x>-> t1 -> P2 <x++o1>, P2 -<x>-> t2 -> P3 <x++o2>, ... over a
// class whose size is a parameter, with offsets drawn near 0 and +-2^31:
// the one flow weighs P(i+1) by x1 minus the offsets o1 + ... + oi, summed
// here exactly. solvance prints exactly that flow when every sum of
// consecutive offsets fits 32 bits; when a weight itself does not fit, the
// net is one the tool does not support and no flow is sent.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/unit/support/seed.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

int64_t Offset(std::mt19937& g) {
  static const int64_t edges[] = {0,          1,           -1,          2,          5,          -5,
                                  2147483647, -2147483647, -2147483648, 2147483646, -2147483646,
                                  1073741824, -1073741824};
  return edges[std::uniform_int_distribution<size_t>(0, std::size(edges) - 1)(g)];
}

std::string Shift(int64_t o) {
  if (o > 0) return "++" + std::to_string(o);
  if (o < 0) return "-" + std::to_string(o);
  return "";
}

std::string MatrixFile(const std::vector<int64_t>& offsets) {
  const size_t T = offsets.size(), P = T + 1;
  std::string o = std::to_string(P) + " " + std::to_string(T) + " 1 1\n";
  for (size_t p = 0; p < P; ++p) o += (p ? " " : "") + std::to_string(100 + p);
  o += "\n";
  for (size_t t = 0; t < T; ++t) o += (t ? " " : "") + std::to_string(200 + t);
  o += "\n";
  for (size_t p = 0; p < P; ++p) o += (p ? " 2 P" : "2 P") + std::to_string(p + 1);
  o += "\n";
  for (size_t t = 0; t < T; ++t) o += (t ? " 2 t" : "2 t") + std::to_string(t + 1);
  o += "\n1 C\n1 x\n3:(N)\n1\n";
  for (int post = 0; post < 2; ++post) {
    for (size_t p = 0; p < P; ++p) {
      o += "[1 1]";
      for (size_t t = 0; t < T; ++t) {
        if (!post && p == t) o += " [1<x>&&]";
        else if (post && p == t + 1) o += " [1<x" + Shift(offsets[t]) + ">&&]";
        else o += " [<>]";
      }
      o += "\n";
    }
    for (size_t p = 0; p < P; ++p) {
      o += "[";
      for (size_t t = 0; t < T; ++t) {
        const bool arc = post ? p == t + 1 : p == t;
        o += (t ? " " : "") + std::to_string(arc ? 300 + 2 * t + post : 0);
      }
      o += "]\n";
    }
  }
  for (size_t t = 0; t < T; ++t) o += "\n";
  o += "[1<ALL.C>&&]";
  for (size_t p = 1; p < P; ++p) o += " [<>]";
  return o + "\n";
}

TEST(SolvanceOffsets, ChainsOverAParameterClassAgainstExactSums) {
  std::mt19937 g(test_support::seedFrom("SOLVANCE_SEED", 9531));
  temp_dir dir;
  fs::copy(CORVANE_FIXTURES "/light/W", dir.path(), fs::copy_options::recursive);
  int flows = 0, refused = 0;
  for (int k = 0; k < 60; ++k) {
    std::vector<int64_t> offsets(std::uniform_int_distribution<size_t>(1, 4)(g));
    for (int64_t& o : offsets) o = Offset(g);
    const std::string file = MatrixFile(offsets);
    { std::ofstream(dir.path() / "VT_MNGR" / ".rdp_matrix") << file; }
    const std::string cmd = "cd '" + dir.path().string() + "' && '" CORVANE_BIN_DIR
                            "/solvance' -std_out -end_env_p 2>/dev/null";
    std::string out;
    FILE* f = popen(cmd.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    while (std::fgets(buf, sizeof buf, f) != nullptr) out += buf;
    pclose(f);
    // The weight of P(i+1) is x1 shifted by -(o1 + ... + oi).
    bool weightsFit = true, sumsFit = true;
    std::string flow = "(<x1>)P1";
    int64_t s = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
      s += offsets[i];
      weightsFit = weightsFit && -s >= INT32_MIN && -s <= INT32_MAX;
      flow += "+(<x1" + Shift(-s) + ">)P" + std::to_string(i + 2);
      int64_t run = 0;
      for (size_t j = i + 1; j-- > 0;) {
        run += offsets[j];
        sumsFit = sumsFit && -run >= INT32_MIN && -run <= INT32_MAX && run >= INT32_MIN && run <= INT32_MAX;
      }
    }
    const std::string where = "net\n" + file + "output\n" + out;
    if (!weightsFit) {
      EXPECT_NE(out.find("TR(30:Net not supported by this tool)"), std::string::npos) << where;
      EXPECT_EQ(out.find("P-Flow"), std::string::npos) << where;
      ++refused;
    } else if (sumsFit) {
      EXPECT_NE(out.find("DE(6:P-Flow,1)"), std::string::npos) << where;
      EXPECT_NE(out.find("[1]: " + flow + " = (<C.ALL>))"), std::string::npos) << "flow " << flow << "\n" << where;
      EXPECT_NE(out.find("END_TOOL(0)"), std::string::npos) << where;
      ++flows;
    } else {
      // A partial composition past 32 bits: refused, or the exact flow.
      const bool shown = out.find("[1]: " + flow + " = (<C.ALL>))") != std::string::npos;
      EXPECT_TRUE(shown || out.find("TR(30:Net not supported by this tool)") != std::string::npos) << where;
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(flows, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
