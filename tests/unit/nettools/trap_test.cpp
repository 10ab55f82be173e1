// Minimal initially marked traps on small nets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "nettools/fendrel/trap.hpp"
#include "nettools/netreader/store_net.hpp"

namespace {

using fendrel::Trap;
using netreader::StoreNet;

struct Case {
  const char* name;
  const char* net;
  std::vector<const char*> candidate;
  std::vector<const char*> result;  // in list order
};

std::vector<std::string> Names(const StoreNet& net, const std::vector<unsigned>& ids) {
  std::vector<std::string> out;
  for (unsigned id : ids) out.push_back(net.GetName(id));
  return out;
}

TEST(Trap, MinTrapCases) {
  const std::vector<Case> cases = {
      // Both trials fail; the undone removals leave the list p2, p1.
      {"cycle",
       "#place p1 mk(<..>)\n#place p2\n#trans t\nin {p1:<..>;}\nout {p2:<..>;}\n#endtr\n"
       "#trans u\nin {p2:<..>;}\nout {p1:<..>;}\n#endtr\n",
       {"p1", "p2"},
       {"p2", "p1"}},
      // A transition without output places drops every place feeding it.
      {"sink",
       "#place p mk(<..>)\n#place q mk(<..>)\n#trans t\nin {p:<..>;}\n#endtr\n",
       {"p", "q"},
       {"q"}},
      // Only initially empty places: no trap, whatever the structure.
      {"unmarked",
       "#place a\n#place b\n#trans t\nin {a:<..>;}\nout {b:<..>;}\n#endtr\n"
       "#trans u\nin {b:<..>;}\nout {a:<..>;}\n#endtr\n",
       {"a", "b"},
       {}},
      // {p, q} is a marked trap (t puts back into q); minimal is {p, q}
      // since {q} alone is unmarked.
      {"selfloop",
       "#place p mk(<..>)\n#place q\n#place r\n#trans t\nin {p:<..>; q:<..>;}\n"
       "out {q:<..>; r:<..>;}\n#endtr\n",
       {"p", "q"},
       {"q", "p"}},
      // Two marked self-loop places: the first trial keeps only the second.
      {"two_loops",
       "#place a mk(<..>)\n#place b mk(<..>)\n#trans t\nin {a:<..>;}\nout {a:<..>;}\n#endtr\n"
       "#trans u\nin {b:<..>;}\nout {b:<..>;}\n#endtr\n",
       {"a", "b"},
       {"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The process number keeps runs of other builds apart.
    const std::string path = ::testing::TempDir() + "trap_" + std::to_string(::getpid()) + "_" + c.name + ".net";
    std::ofstream(path) << c.net;
    const char* argv[] = {"test", "-prod", path.c_str()};
    StoreNet net(3, argv);
    Trap trap(net);
    trap.Reset();
    for (const char* p : c.candidate) trap.AddPlace(net.GetPlaceId(p));
    trap.AddPlace(net.GetPlaceId(c.candidate.front()));  // a member twice: no change
    trap.MinTrap();
    std::vector<std::string> want(c.result.begin(), c.result.end());
    EXPECT_EQ(Names(net, trap.Places()), want);
    EXPECT_EQ(trap.First() == Trap::NO_PLACE, c.result.empty());
  }
}

TEST(Trap, ComputeMaxKeepsLargestTrap) {
  const std::string path = ::testing::TempDir() + "trap_max." + std::to_string(::getpid()) + ".net";
  std::ofstream(path) << "#place a\n#place b\n#place c\n#trans t\nin {a:<..>;}\nout {b:<..>;}\n#endtr\n"
                         "#trans u\nin {b:<..>;}\nout {a:<..>;}\n#endtr\n"
                         "#trans v\nin {c:<..>;}\nout {a:<..>;}\n#endtr\n";
  const char* argv[] = {"test", "-prod", path.c_str()};
  StoreNet net(3, argv);
  Trap trap(net);
  trap.Reset();
  trap.AddPlace(net.GetPlaceId("c"));
  trap.AddPlace(net.GetPlaceId("a"));
  trap.AddPlace(net.GetPlaceId("b"));
  trap.ComputeMax();
  // c feeds v, whose output a stays: all three form a trap.
  EXPECT_EQ(Names(net, trap.Places()), (std::vector<std::string>{"c", "a", "b"}));
  trap.RemovePlace(net.GetPlaceId("a"));
  trap.RemovePlace(net.GetPlaceId("a"));  // not a member any more: no change
  trap.ComputeMax();
  EXPECT_TRUE(trap.Places().empty());
  trap.MergeInRemoved();
  EXPECT_EQ(Names(net, trap.Places()), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_FALSE(trap.IsInitMarked());
}

}  // namespace
