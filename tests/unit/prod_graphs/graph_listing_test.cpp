// The reachability-graph builder's reading of PROD's node listing (kinds of
// lines, node types, firings, progress lines, listings cut short, bad node
// numbers), the page it gives, and the generation script's lines.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "TOOLS/QUELL-NETS/PROD/prod_graph_services.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_service_call.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "tests/unit/model_store/store_fixture.hpp"
#include "tests/unit/model_store/store_setup.hpp"
#include "tests/unit/support/child_process.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace {

namespace pdu = prod_drivers_utilities;
namespace sf = services_fichiers;
using pdu::type_node;
using namespace store_test;


struct listing : ::testing::Test {
  static void SetUpTestSuite() { start_store_process("ReachabilityGraph"); }
  temp_dir dir;

  pdu::gma_listing read(std::uint32_t size, const std::string& text, std::string* printed = nullptr) {
    write_file(dir.file("l"), text);
    pdu::gma_listing g;
    const std::string out = captured([&] { g = pdu::read_gma_listing(size, sf::create_file_link(dir.file("l"))); });
    if (printed) *printed = out;
    return g;
  }
  // The failure's name, or "none".
  std::string failure(std::uint32_t size, const std::string& text) {
    write_file(dir.file("l"), text);
    try {
      captured([&] { pdu::read_gma_listing(size, sf::create_file_link(dir.file("l"))); });
    } catch (const vantor_failure& e) {
      return e.name();
    }
    return "none";
  }
};

// Node i's block: state lines, firings (transition, destination, binding
// lines), footer with its number of successors.
std::string node(int i, const std::vector<std::string>& state, const std::string& firings, int successors) {
  std::string s = "Node " + std::to_string(i) + " :\n";
  for (const auto& l : state) s += l + "\n";
  s += "----------\n" + firings + "Node " + std::to_string(i) + " has " + std::to_string(successors) + " successor\n";
  return s;
}
std::string firing(const std::string& t, int to, const std::vector<std::string>& binding = {}) {
  std::string s = "  Arrow 1 transition " + t + " binding\n";
  for (const auto& l : binding) s += l + "\n";
  return s + "to node " + std::to_string(to) + "\n";
}

TEST_F(listing, three_nodes) {
  const pdu::gma_listing g = read(2, node(0, {"  p1 : 1"}, firing("t1,", 1), 1) +
                                         node(1, {"  p2 : 1", "  q : 2"}, firing("t2:", 2, {"  x = 1"}), 1) +
                                         node(2, {"  p3 : 1"}, "", 0) + "Node 9 :\n");
  ASSERT_EQ(g.nodes.size(), 3u);
  EXPECT_EQ(g.nodes[0].node_type, type_node::initial);
  EXPECT_EQ(g.nodes[1].node_type, type_node::node);
  EXPECT_EQ(g.nodes[2].node_type, type_node::terminal);
  EXPECT_EQ(g.nodes[1].state_attr, (std::vector<std::string>{"  p2 : 1", "  q : 2"}));
  ASSERT_EQ(g.arcs.size(), 2u);
  EXPECT_EQ(g.arcs[0].arc_id, 6);
  EXPECT_EQ(g.arcs[0].trans_attr, "t1");
  EXPECT_EQ(g.arcs[0].input, 0u);
  EXPECT_EQ(g.arcs[0].output, 1u);
  EXPECT_TRUE(g.arcs[0].bind_attr.empty());
  EXPECT_EQ(g.arcs[1].arc_id, 7);
  EXPECT_EQ(g.arcs[1].trans_attr, "t2");
  EXPECT_EQ(g.arcs[1].bind_attr, std::vector<std::string>{"  x = 1"});
}

TEST_F(listing, kinds_of_lines) {
  // Node 0 stays initial without successor; a prefixed "Node" word is a
  // header or a footer; empty lines and short first words at the top level
  // are skipped; "0" only as the fourth word makes a node terminal.
  const pdu::gma_listing one = read(0, "\n\nab\nx\nab 1 transition t1, b\nto node 0\n0#Node 0 :\n  p : 1\n----------x\nno\n"
                                      "0#Node 0 has 0 successor\n");
  EXPECT_EQ(one.nodes[0].node_type, type_node::initial);
  EXPECT_TRUE(one.arcs.empty());
  EXPECT_EQ(one.nodes[0].state_attr, std::vector<std::string>{"  p : 1"});
  const pdu::gma_listing two =
      read(1, node(0, {}, "", 1) + "Node 1 has 00 successors\n");
  EXPECT_EQ(two.nodes[1].node_type, type_node::node);
  EXPECT_TRUE(two.nodes[0].state_attr.empty());
}

TEST_F(listing, progress_lines) {
  std::string text;
  for (int i = 0; i <= 100; ++i) text += "Node " + std::to_string(i) + " has 1 successor\n";
  std::string printed;
  read(100, text, &printed);
  EXPECT_EQ(printed,
            "Analyzing PROD graph (processed nodes : 50 out of 101)\n"
            "Analyzing PROD graph (processed nodes : 100 out of 101)\n");
}

TEST_F(listing, failures) {
  const std::string cut = "VT_API_ENVIRONMENT_COMMUNICATION.VT_PROCESSED_WITH_PROBLEM";
  struct c {
    std::uint32_t size;
    std::string text, failure;
  };
  for (const c& k : std::vector<c>{
           {1, node(0, {}, "", 0), cut},                           // fewer footers than nodes
           {0, "Node 0 :\n  p : 1\n", cut},                        // inside a state
           {0, "Node 0 :\n----------\n" + firing("t1,", 0).substr(0, 30) + "\n", cut},  // inside a firing
           {0, "", cut},
           {1, "  Arrow 1 transition t to node 1\nto node 1\n", "RANGE_FAILURE"},  // no name
           {1, firing("t1,", 2), "RANGE_FAILURE"},                 // beyond the graph
           {1, firing("t1,", -1), "RANGE_FAILURE"},
           {1, "  Arrow 1 transition t1, b\nto node x\n", "RANGE_FAILURE"},
       })
    EXPECT_EQ(failure(k.size, k.text), k.failure) << k.text;
}

TEST_F(listing, page_of_the_graph) {
  const pdu::gma_listing g =
      read(1, node(0, {"  p1 : 1"}, firing("t1,", 1, {"  x = 1"}), 1) + node(1, {}, "", 0));
  llmm::page_description page;
  pdu::build_gma_page(g, 1, page);
  std::string all;
  for (int id : {1, 2, 3, 5}) all += text(llmm::get_obj_desc(page, id));
  EXPECT_EQ(all,
            "CN(5:graph,1)\nCT(4:type,1,10:prod_graph)\nCT(9:author(s),1,34:Graph generated by PROD in Corvane)\n"
            "CM(11:information,1,1,1,8: 2 nodes)\nCM(11:information,1,2,1,7: 1 arcs)\n"
            "CN(13:initial_state,2)\nCM(5:value,2,1,1,8:  p1 : 1)\n"
            "CN(14:terminal_state,3)\n"
            "CA(5:event,5,2,3)\nCT(5:label,5,2:t1)\nCM(5:value,5,1,1,7:  x = 1)\n");
  EXPECT_EQ(llmm::get_page_formalism_str(page), "ReachabilityGraph");
}

TEST(generation_script, lines) {
  using pdu::prod_service_internal::generation_lines;
  const std::string cache = "for i in VT__*\ndo\n\trm VT__*\ndone\n";
  const std::string tail = "PID=$!\necho $PID > PID_PROD_CMD\n";
  EXPECT_EQ(generation_lines("PROD_RESULT", " -g100 -m 1024000000", "", false),
            cache +
                "if [ -f 'PROD_RESULT.gph' ]; then\n\t'./PROD_RESULT' -c  -g100 -m 1024000000 & \nelse\n"
                "\t'./PROD_RESULT' -g100 -m 1024000000 & \nfi\n" +
                tail + "wait $PID\ngen_status=$?\necho $gen_status > PROD_QRY_DONE\nrm PID_PROD_CMD\nexit $gen_status\n");
  // A new graph, no options, a time limit: the watchdog notes that it
  // stopped the generator, holds no output and ends, with its pause, with
  // the generator; the done marker and the script's status are the
  // generator's, a stop by the limit counted as an end.
  EXPECT_EQ(generation_lines("n'x", "", "0", true),
            "if [ -f 'n'\\''x.gph' ]; then\n\trm 'n'\\''x.gph'\nfi\n" + cache +
                "if [ -f 'n'\\''x.gph' ]; then\n\t'./n'\\''x' -c  & \nelse\n\t'./n'\\''x' & \nfi\n" + tail +
                "limit_reached=PROD_TIME_LIMIT.$$\nrm -f \"$limit_reached\"\n"
                "(sleep 0 & S=$!; trap 'kill $S; exit 0' TERM; wait $S; touch \"$limit_reached\"; kill -2 $PID ) "
                ">/dev/null 2>&1 & \nW=$!\nwait $PID\ngen_status=$?\nkill $W 2>/dev/null\n"
                "if [ -e \"$limit_reached\" ]; then\n\t[ $gen_status -eq 130 ] && gen_status=0\n"
                "\trm -f \"$limit_reached\"\nfi\n"
                "echo $gen_status > PROD_QRY_DONE\nrm PID_PROD_CMD\nexit $gen_status\n");
}

} // namespace

// The statistics counts are read exactly at and past the largest count
// PROD gives (2147483647), never wrapped or cut: a count past it, a sign,
// a fraction or digits beyond it make the file unreadable.
TEST(statistics, counts_at_the_edges) {
  temp_dir dir;
  const struct {
    const char* count;
    bool read;
  } cases[] = {{"0", false},          {"1", true},           {"999999999", true},   {"1000000000", true},
               {"2147483647", true},  {"2147483648", false}, {"4294967296", false}, {"9007199254740992", false},
               {"9223372036854775808", false}, {"-1", false}, {"+3", false},        {"3.0", false},
               {"02147483647", false}};
  for (const auto& c : cases) {
    const std::string file = dir.file("s");
    write_file(file, std::string("Number of nodes : ") + c.count + "\nNumber of arcs : " + c.count +
                         "\nTerminal nodes : 1\nNodes fully examined : " + c.count + "\n");
    std::uint64_t n = 0, a = 0, complete = 0;
    const bool read = pdu::prod_service_internal::read_statistics(sf::create_file_link(file), n, a, complete);
    EXPECT_EQ(read, c.read) << c.count;
    if (read) {
      EXPECT_EQ(std::to_string(n), c.count);
      EXPECT_EQ(std::to_string(a), c.count);
      EXPECT_EQ(std::to_string(complete), c.count);
    }
  }
}
