// Net store: identifiers of PROD files, marking changes, removal, lookups.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "nettools/netreader/store_net.hpp"

namespace {

using netreader::StoreNet;

std::string WriteTemp(const std::string& name, const std::string& text) {
  // The process number keeps runs of other builds apart.
  std::string path = ::testing::TempDir() + "store_" + std::to_string(::getpid()) + "_" + name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before anyone reads it.
  std::ofstream(path) << text;
  return path;
}

StoreNet ReadProd(const std::string& path) {
  const char* argv[] = {"test", "-prod", path.c_str()};
  return StoreNet(3, argv);
}

// The reference points into net, so use it only while that store is alive.
const netreader::Transition& Trans(const StoreNet& net, unsigned id) {
  return net.GetTransition(id);
}

// One counter numbers everything: places from 2 in file order, then the transition, then the arcs.
// Here p is 2, q is 3, t is 4, the arcs are 5 and 6, and 7 is the next free id.
TEST(StoreNet, ProdIdentifiersFollowFileOrder) {
  auto path = WriteTemp("pq.net", "#place p\n#place q\n#trans t\nin {p:<..>;}\nout {q:<..>;}\n#endtr\n");
  StoreNet net = ReadProd(path);
  EXPECT_EQ(net.GetPlaceId("p"), 2u);
  EXPECT_EQ(net.GetPlaceId("q"), 3u);
  EXPECT_EQ(net.GetName(4), "t");
  ASSERT_EQ(net.GetArcs().size(), 2u);
  EXPECT_EQ(net.GetArcs().at(5).Source, 2u);
  EXPECT_EQ(net.GetArcs().at(6).Target, 3u);
  EXPECT_EQ(net.GetFreeId(), 7u);
}

TEST(StoreNet, ActionsMergeInputAndOutputWeights) {
  // t: 2 in and 3 out on a (+1), equal weights on b (no entry), c only in.
  auto path = WriteTemp("act.net",
                        "#place a mk(<..>)\n#place b\n#place c\n#trans t\n"
                        "in {a:2<..>; b:<..>; c:4<..>;}\nout {a:3<..>; b:<..>;}\n#endtr\n");
  StoreNet net = ReadProd(path);
  const auto& t = Trans(net, 5);
  // An action is output weight minus input weight: 3 - 2 = 1 for a and 0 - 4 = -4 for c. b cancels
  // out, so it is not counted, and asking for it gives 0.
  EXPECT_EQ(t.NbAction(), 2u);
  EXPECT_EQ(t.GetAction(2), 1);
  EXPECT_EQ(t.GetAction(3), 0);
  EXPECT_EQ(t.GetAction(4), -4);
  // The result is not a boolean: c needs 4 tokens, so 3 give 2 and 4 give 1.
  EXPECT_EQ(t.IsPrecondValid(4, 3), 2);
  EXPECT_EQ(t.IsPrecondValid(4, 4), 1);
}

// Two arcs from p to t stay separate, with ids 4 and 5, while the lookups by node give their sum,
// 2 + 3 = 5. Setting arc 4 to weight 1 therefore leaves 1 + 3 = 4.
TEST(StoreNet, ParallelArcsAddTheirWeights) {
  auto path = WriteTemp("par.net", "#place p mk(<..>)\n#trans t\nin {p:2<..>; p:3<..>;}\n#endtr\n");
  StoreNet net = ReadProd(path);
  EXPECT_EQ(net.GetPlace(2).GetOut(3), 5u);
  EXPECT_EQ(net.GetTransition(3).GetIn(2), 5u);
  EXPECT_EQ(Trans(net, 3).GetAction(2), -5);
  // Changing one arc's weight changes only its share.
  net.ModifyArc(4, 1);
  EXPECT_EQ(net.GetPlace(2).GetOut(3), 4u);
}

TEST(StoreNet, RemovingAPlaceIsolatesIt) {
  auto path = WriteTemp("rm.net",
                        "#place p mk(<..>)\n#place q\n#trans t\nin {p:<..>;}\nout {q:<..>;}\n#endtr\n");
  StoreNet net = ReadProd(path);
  EXPECT_EQ(Trans(net, 4).NbAction(), 2u);
  // Removal also takes away the arc from p and its share in t's action. The remaining nodes keep
  // their ids, so t is still 4 and q is still 3.
  net.RemovePlace(2);
  EXPECT_EQ(net.NbPlaces(), 1u);
  EXPECT_EQ(net.GetTransition(4).LinksIn().size(), 0u);
  EXPECT_EQ(Trans(net, 4).GetAction(2), 0);
  EXPECT_EQ(net.GetArcs().size(), 1u);
  EXPECT_EQ(net.PlacesInOrder().size(), 1u);
  // This takes the last arc with it, so q must lose its input link as well.
  net.RemoveTransition(4);
  EXPECT_EQ(net.GetPlace(3).LinksIn().size(), 0u);
  EXPECT_TRUE(net.GetArcs().empty());
}

// Each refusal ends the process with code 1, so each statement runs in a child process and reads
// the net again. The text is matched against the child's standard error.
TEST(StoreNetDeathTest, RefusalsEndTheProcess) {
  auto path = WriteTemp("one.net", "#place p\n");
  EXPECT_EXIT(
      {
        StoreNet net = ReadProd(path);
        net.GetPlaceId("nothere");
      },
      ::testing::ExitedWithCode(1), "Unable to find the place in GetPlaceID");
  EXPECT_EXIT(
      {
        StoreNet net = ReadProd(path);
        net.GetPlace(2).GetIn(9);
      },
      ::testing::ExitedWithCode(1), "Unknown input arc");
  EXPECT_EXIT(
      {
        StoreNet net = ReadProd(path);
        net.RemovePlace(40);
      },
      ::testing::ExitedWithCode(1), "Unknown node Id in IsolateNode");
}

}  // namespace
