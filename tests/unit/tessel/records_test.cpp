// Run-time records over a long run: a loop that builds lists again and
// again reuses the records no variable holds any more, while what the
// variables hold, and the node-to-list index behind deletions and
// renamings, stay whole across the reuse; and the program's own records
// go when its run ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_launch.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser.hpp"
#include "tests/unit/support/temp_dir.hpp"
#include "tests/unit/tessel/parse_text.hpp"

namespace ti = tessel_interpret;
namespace tt = tessel_types;

namespace {

// The model store and the global context are started by the environments
// of the other net tests.
class Records : public ::testing::Test {
protected:
  Records() {
    net.gr_internal = pn_manip::rdp_instance::init_graph(true);
    net.assoc = new pn_manip::rdp_h_tab{};
    pn_manip::pn_session.ready = true;
    tessel_hash::hash::reset();
    ti::reset_run_records();
    ti::mode = tt::warning_mode::FAILED_MODE;
  }
  ~Records() override {
    pn_manip::destroy_session(net);
    ti::graph = {};
    tessel_parser::reset();
    tessel_hash::hash::reset();
    ti::reset_run_records();
  }
  // Parses the program text as the preprocessed file holds it and runs it.
  void run(const std::string& text) {
    const tt::tq_prog p = parse_text(text);
    ti::interpret(p.tree, net);
  }
  // The names a list variable holds, and its size.
  static std::pair<std::vector<std::string>, std::int32_t> held(const std::string& name) {
    const tt::hash_variable v = tessel_hash::hash::get(name);
    std::vector<std::string> names;
    for (tt::list_processed_component c = v->list_head(); c; c = c->next) names.push_back(c->contents->name);
    return {names, v->list_size()};
  }
  pn_manip::rdp_graphe net;
};

std::vector<std::string> places(std::initializer_list<int> numbers) {
  std::vector<std::string> r;
  for (int n : numbers) r.push_back("p" + std::to_string(n));
  return r;
}

TEST_F(Records, ALongLoopReusesWhatNoVariableHolds) {
  constexpr int passes = 2500;
  run("\nint $i;\nlist $l;\nlist $keep;\nlist $acc\n"
      "for $i in 1 .. 40 loop create place \"p\" & '$i' end loop;\n"
      "$keep := place {\"p3\", \"p1\", \"p2\"};\n"
      "for $i in 1 .. " + std::to_string(passes) + " loop\n"
      "  $l := place %p%;\n"
      "  $acc := $l;\n"
      "  $l := place %^p1%;\n"
      "  append place {\"p5\"} to $l\n"
      "end loop;\n"
      "delete place \"p2\";\n"
      "set place \"p3\" to name \"r3\";\n"
      "delete place \"p1\"\n");
  // Each pass makes some 300 records; a run that kept them all would hold
  // 750,000.
  EXPECT_LT(ti::run_records_held(), 150000u);
  const auto keep = held("$keep");
  EXPECT_EQ(keep.first, std::vector<std::string>{"r3"});
  EXPECT_EQ(keep.second, 1);
  std::vector<std::string> acc = {"r3"};
  for (int n = 4; n <= 40; ++n) acc.push_back("p" + std::to_string(n));
  EXPECT_EQ(held("$acc").first, acc);
  EXPECT_EQ(held("$acc").second, 38);
  std::vector<std::string> l = places({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 5});
  EXPECT_EQ(held("$l").first, l);
  EXPECT_EQ(held("$l").second, 11);
}

TEST_F(Records, ARunKeepsNoneOfItsProgramForTheWriteBack) {
  // The run's work files go to a directory of the test's own.
  temp_dir d;
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(d.path());
  write_file("p.tessel", "int $i\nfor $i in 1 .. 3 loop create place \"p\" & '$i' end loop\n");
  tessel_launch::launch_interpret("p.tessel", net, false, false);
  std::filesystem::current_path(was);
  EXPECT_NE(pn_manip::rdp_assoc_find("p3", net), nullptr);
  // What the builders still hold once the run is over would live on
  // through the write-back and to the end of the process.
  EXPECT_EQ(tessel_builders::current_arena()->size(), 0u);
}

}  // namespace
