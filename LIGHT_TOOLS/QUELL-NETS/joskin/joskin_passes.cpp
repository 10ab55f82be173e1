// Pass flags, reordering check and place cubes of the analyses tool.

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_passes.hpp"

#include <algorithm>
#include <cstdio>

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_net.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_output.hpp"

using namespace cmu_bdd;

namespace joskin {

// Needs Tr built by InitPlTr, since HasInhibitors reads it.
void Passes::Start(int32_t n) {
  Every = HasInhibitors();
  TestTrans.assign(static_cast<size_t>(n), 0);
  NextTestTrans.assign(static_cast<size_t>(n), 1);
}

void Passes::Flag(int32_t j, int32_t l, bool forward) {
  NextTestTrans[static_cast<size_t>(j)] = 0;
  const bool before = forward ? l < j : l > j;
  // A neighbour still to be tested in this pass sees j's result there: forward with j = 3, l = 5
  // waits for the next pass only if skipped in this one, l = 1 always does.
  if (before || TestTrans[static_cast<size_t>(l)] == 1) NextTestTrans[static_cast<size_t>(l)] = 0;
}

void Passes::EndPass() {
  MyPutChar('\n');
  if (Every) std::fill(NextTestTrans.begin(), NextTestTrans.end(), 0);
  std::swap(TestTrans, NextTestTrans);
  // After the swap this holds the finished pass's flags, so it goes back to all skipped.
  std::fill(NextTestTrans.begin(), NextTestTrans.end(), 1);
}

void ReorderCheck(bdd_manager M, bdd watched, int64_t& TailleRef) {
  MyPutChar('.');
  MyFflush(stdout);
  const int64_t s = bdd_size(M, watched, 1);
  // Callers zero TailleRef before each pass, so the first non-empty size reorders; from 100, 201
  // does and 200 does not.
  if (static_cast<double>(s) > 2.0 * static_cast<double>(TailleRef)) {
    bdd_dynamic_reordering(M, bdd_reorder_sift);
    bdd_reorder(M);
    bdd_dynamic_reordering(M, bdd_reorder_none);
    TailleRef = bdd_size(M, watched, 1);
  } else if (s < TailleRef) {
    TailleRef = s;
  }
}

// An empty list gives true; the caller frees the result.
bdd Cube(bdd_manager M, const std::vector<int32_t>& places, bool positive) {
  bdd c = bdd_one(M);
  for (int32_t q : places) {
    bdd v = positive ? bdd_identity(M, p[static_cast<size_t>(q)])
                     : bdd_not(M, p[static_cast<size_t>(q)]);
    assign(M, c, bdd_and(M, c, v));
    bdd_free(M, v);
  }
  return c;
}

std::vector<int32_t> InhibitorsOnly(int32_t j) {
  const t_Trans& tr = Tr[static_cast<size_t>(j)];
  std::vector<int32_t> out;
  // The search relies on PlIn being in increasing order.
  for (int32_t q : tr.PlInhib)
    if (!std::binary_search(tr.PlIn.begin(), tr.PlIn.end(), q)) out.push_back(q);
  return out;
}

// Inputs {2, 5} with inhibitors {5, 7} leave {7}: 1 against 2, so false.
bool MayFire(int32_t j) { return InhibitorsOnly(j).size() == Tr[static_cast<size_t>(j)].PlInhib.size(); }

}  // namespace joskin
