// The layout utilities without dot: coordinate conversion, the reading of
// plain output (kinds of lines, complete words, dropped points, direction,
// continuation lines, skipped edges, failures), the page description and
// the command files written stand-alone.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "TOOLS/COMMON/TESSAR/placement_utilities.hpp"
#include "tests/unit/model_store/store_fixture.hpp"
#include "tests/unit/model_store/store_setup.hpp"
#include "tests/unit/support/child_process.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace {

namespace pu = placement_utilities;

namespace sf = services_fichiers;
using namespace store_test;

// Fixture for the reader and writers of placement_utilities, whose settings are process-wide
// variables. The tests overwrite them, and one ends with oriented_graph false, so SetUp puts four
// of them back before each test. The store is started once for the whole suite, while each test
// has its own directory.
struct placement : ::testing::Test {
  static void SetUpTestSuite() { start_store_process("PetriNet"); }
  void SetUp() override {
    pu::oriented_graph = true;
    pu::rotation_l_f = false;
    pu::rotation_d_t = false;
    pu::pixel_per_dot_size_unit = 72;
  }
  temp_dir dir;

  // "id:x,y" per element.
  static std::string text(const pu::lst_position& l) {
    std::string r;
    // Each element ends with a blank, the last one too, so expected strings carry a trailing blank
    // and an empty list gives "".
    for (const auto* n = l.content.premier.get(); n; n = n->suivant.get())
      r += std::to_string(n->obj.vexa_id) + ":" + std::to_string(n->obj.pos_x) + "," +
           std::to_string(n->obj.pos_y) + " ";
    return r;
  }

  struct result {
    std::string nodes, arcs, printed;
  };
  // Runs the reader on a real file and returns both lists as text with what was printed meanwhile.
  // Each call overwrites the same "plain" file, so one test may call it several times.
  result read(const std::string& plain, bool do_arcs = true) {
    write_file(dir.file("plain"), plain);
    result r;
    pu::lst_position nodes, arcs;
    r.printed = captured([&] { pu::read_dot_plain_output(sf::create_file_link(dir.file("plain")), nodes, arcs, do_arcs); });
    r.nodes = text(nodes);
    r.arcs = text(arcs);
    return r;
  }
  // The expected exception is a template argument because EXPECT_THROW needs a type. It also
  // accepts classes derived from E, and captured keeps the progress lines off the test's output.
  template <class E>
  void read_fails(const std::string& plain) {
    write_file(dir.file("plain"), plain);
    pu::lst_position nodes, arcs;
    EXPECT_THROW(captured([&] { pu::read_dot_plain_output(sf::create_file_link(dir.file("plain")), nodes, arcs, true); }),
                 E)
        << plain;
  }
};

// Id, x and y follow the word node. At 72 pixels per unit node 1 is at 72,36, node 2 at 144,144
// and node 3 at 144,252, the values that later tests expect.
const std::string three_nodes =
    "graph 1 3 4\n"
    "node 1 1 0.5 0.75 0.5 1 solid ellipse black lightgrey\n"
    "node 2 2 2 0.75 0.5 2 solid ellipse black lightgrey\n"
    "node 3 2 3.5 0.75 0.5 3 solid ellipse black lightgrey\n";

TEST_F(placement, coordinates_in_pixels) {
  struct c {
    const char* text;
    int unit;
    int pixels;
  };
  // In the last row the exact product would be 2147483592. The expected value is 29826160 times
  // 72, the single precision result: the text's odd number has no exact float there and rounds to
  // its even neighbour.
  for (const c& k : std::vector<c>{{"1.25", 72, 90},
                                   {"0.3", 72, 22},
                                   {"-0.005", 72, 0},
                                   {"  2", 72, 144},
                                   {"+1e1", 72, 720},
                                   {"0.25", 2, 1},  // 0.5 rounds away from zero
                                   {"1.25", 36, 45},
                                   {"29826161", 72, 2147483520}}) {
    pu::pixel_per_dot_size_unit = k.unit;
    EXPECT_EQ(pu::compute_parvis_pos(k.text), k.pixels) << k.text;
  }
  pu::pixel_per_dot_size_unit = 72;
  // The limit applies to the rounded value: -0.01 gives -0.72, which rounds to -1 and is refused,
  // while -0.005 above gives -0.36 and passes as 0.
  for (const char* t : {"-0.01", "-1", "3e10", "1e40"}) EXPECT_THROW(pu::compute_parvis_pos(t), range_failure) << t;
  // A sign and leading blanks are accepted, but digits are required on both sides of a point and
  // after an e, and nothing may follow the number.
  for (const char* t : {"x", "", "1.", ".5", "1.5x", "--1", "1e"})
    EXPECT_THROW(pu::compute_parvis_pos(t), io_exceptions::data_error) << t;
}

TEST_F(placement, nodes_and_routed_arcs) {
  // After edge come tail, head, number of points, the points and then the label, which is the
  // arc's id. Arc 6 joins nodes with the same x, so its points keep their order.
  const result r = read(three_nodes +
                        "edge 1 2 4 1 0.75 1.25 1.25 1.75 1.5 2 1.75 5 1.5 1.25 solid black\n"
                        "edge 2 3 4 2 2.25 2 2.75 2 3 2 3.25 6 2.25 2.75 solid black\n"
                        "stop\n");
  EXPECT_EQ(r.nodes, "1:72,36 2:144,144 3:144,252 ");
  // Arc 5: tail above head, x differ: reversed, dot's fourth point dropped.
  EXPECT_EQ(r.arcs, "5:126,108 5:90,90 5:72,54 6:144,162 6:144,198 6:144,216 ");
  EXPECT_EQ(r.printed, "Analyzing dot result\n   routing nodes\n   routing arcs\n");

  pu::oriented_graph = false;
  // Without orientation the same edge keeps dot's order. The fourth point, 144,126, is dropped
  // here too.
  EXPECT_EQ(read(three_nodes + "edge 1 2 4 1 0.75 1.25 1.25 1.75 1.5 2 1.75 5 x\nstop\n").arcs,
            "5:72,54 5:90,90 5:126,108 ");
}

TEST_F(placement, every_fourth_point_dropped) {
  const std::string pts7 = "0 1 0 2 0 3 0 4 0 5 0 6 0 7 ";
  const std::string pts8 = pts7 + "0 8 ";
  // Node 1 below node 2: dot's order.
  const std::string nodes = "node 1 0 9 a\nnode 2 0 0 a\n";
  EXPECT_EQ(read(nodes + "edge 1 2 7 " + pts7 + "9 s\nstop\n").arcs, "9:0,72 9:0,144 9:0,216 9:0,360 9:0,432 9:0,504 ");
  // The eighth point, 0,576, goes as the fourth, 0,288, did, so seven and eight points both leave
  // six.
  EXPECT_EQ(read(nodes + "edge 1 2 8 " + pts8 + "9 s\nstop\n").arcs, "9:0,72 9:0,144 9:0,216 9:0,360 9:0,432 9:0,504 ");
}

TEST_F(placement, line_kinds_and_complete_words) {
  // "nodes" is a node line; a word without a blank after it does not count;
  // other lines are ignored.
  const result r = read("graph 1 2 3\nnodes 7 1 1 x\nnode 8 1 1\nnode 9 1\nnodeX 4 0 0 z\ncomment\nstop\nnode 5 0 0 x\n");
  EXPECT_EQ(r.nodes, "7:72,72 4:0,0 ");
  // Without arcs reading ends at the first edge line: no "stop" needed.
  const result n = read(three_nodes + "edge 1 2 1 0 0 5 s\nnode 9 0 0 x\n", false);
  EXPECT_EQ(n.nodes, "1:72,36 2:144,144 3:144,252 ");
  EXPECT_EQ(n.arcs, "");
  EXPECT_EQ(n.printed, "Analyzing dot result\n   routing nodes\n");
}

TEST_F(placement, continuation_lines) {
  // A "!" where a word should begin sends the reader to the next line and drops the rest of the
  // current one. It may stand between two points or, as here, also between the last point and the
  // label.
  const result r = read(three_nodes + "edge 2 3 2 2 2.25 !ignored\n2 2.75 !\n6 s\nstop\n");
  EXPECT_EQ(r.arcs, "6:144,162 6:144,198 ");
}

TEST_F(placement, malformed_edges_are_skipped) {
  const std::string skip = "strangly formed routing for edge... skipping it\n";
  const std::string good = "edge 1 2 1 1 1 5 s\n";
  for (const char* edge : {"edge 1 2 1 1 1 x s\n",        // label not a number
                           "edge 4 2 1 1 1 7 s\n",        // unknown tail
                           "edge 1 4 1 1 1 7 s\n",        // unknown head
                           "edge 1 2 2 1 1 1 1\n",        // line ends inside the points
                           "edge 1 2 1 1 1 7\n",          // label without a blank after it
                           "edge 1 2\n",                  // no number of points
                           "edge 1 2 1 -3 1 7 s\n"}) {    // coordinate out of range
    // The bad edge stands between two good ones, to show that arcs already read stay and that
    // reading goes on. Points read before the fault are dropped as well: an unreadable label
    // leaves no trace of its 72,72.
    const result r = read(three_nodes + good + edge + "edge 2 3 1 2 2 6 s\nstop\n");
    EXPECT_EQ(r.arcs, "5:72,72 6:144,144 ") << edge;
    EXPECT_NE(r.printed.find(skip), std::string::npos) << edge;
    EXPECT_EQ(r.nodes, "1:72,36 2:144,144 3:144,252 ") << edge;
  }
}

TEST_F(placement, failures_of_the_output) {
  read_fails<io_exceptions::end_error>(three_nodes);
  // The continuation mark asks for one more line and the file has none.
  read_fails<io_exceptions::end_error>(three_nodes + "edge 1 2 1 1 !\n");
  read_fails<range_failure>("node a 1 1 x\nstop\n");
  // A negative coordinate ends the reading for a node, whereas in an edge it only makes that edge
  // skipped.
  read_fails<range_failure>("node 1 1 -1 x\nstop\n");
  read_fails<io_exceptions::data_error>("node 1 1 y x\nstop\n");
  // A head that is not a number raises, unlike the unknown but numeric head 4, which is skipped.
  // The same holds for the coordinate q below, compared with an unreadable label.
  read_fails<range_failure>(three_nodes + "edge 1 b 1 1 1 5 s\nstop\n");
  read_fails<io_exceptions::data_error>(three_nodes + "edge 1 2 1 1 q 5 s\nstop\n");
  pu::lst_position nodes, arcs;
  EXPECT_THROW(pu::read_dot_plain_output(sf::create_file_link(dir.file("none")), nodes, arcs, true),
               io_exceptions::name_error);
}

TEST_F(placement, long_lines_come_in_pieces) {
  // A node line past the buffer: its second piece is a line of its own.
  const std::string pad(1000 - 13, 'z');
  const result r = read("node 1 1 1 x" + pad + "node 2 2 2 x\nstop\n");
  EXPECT_EQ(r.nodes, "1:72,72 ");
  // A line of exactly the buffer's size, then the next one.
  const std::string pad2(1000 - 11, 'z');
  EXPECT_EQ(read("node 1 1 1 " + pad2 + "node 2 2 2 x\nstop\n").nodes, "1:72,72 2:144,144 ");
}

TEST_F(placement, page_description) {
  const llmm::page_description page =
      page_with({cn("place", 1), cn("place", 2), cn("place", 3), ca("arc", 5, 1, 2), ca("arc", 6, 1, 2),
                 ca("arc", 7, 2, 3)},
                4);
  struct c {
    bool oriented, lf, dt;
    const char* want;
  };
  // The two flags act separately: rotation_l_f adds rankdir=LR, and rotation_d_t set to true
  // removes rankdir=BT. With the first true and the second false both lines are written, LR first.
  // Parallel arcs 5 and 6 each get their own line.
  for (const c& k : std::vector<c>{
           {true, false, false,
            "digraph  G {\nrankdir=BT\n1 -> 2 [label=\"5\"]\n1 -> 2 [label=\"6\"]\n2 -> 3 [label=\"7\"]\n}\n"},
           {false, true, true,
            "graph  G {\nrankdir=LR\n1 -- 2 [label=\"5\"]\n1 -- 2 [label=\"6\"]\n2 -- 3 [label=\"7\"]\n}\n"},
           {true, true, false,
            "digraph  G {\nrankdir=LR\nrankdir=BT\n1 -> 2 [label=\"5\"]\n1 -> 2 [label=\"6\"]\n2 -> 3 [label=\"7\"]\n}\n"},
       }) {
    pu::oriented_graph = k.oriented;
    pu::rotation_l_f = k.lf;
    pu::rotation_d_t = k.dt;
    pu::dot_model_root = vt_strings::to_vstring(dir.file("x"));
    sf::file_link written;
    captured([&] { pu::create_dot_file_for_a_page(page, written); });
    EXPECT_EQ(sf::get_path(written), dir.file("x.4"));
    EXPECT_EQ(read_file(dir.file("x.4")), k.want);
  }
  llmm::page_description empty;
  llmm::create_page("PetriNet", 1, empty);
  sf::file_link written;
  // With these two values no rankdir line is written, and without arcs only the frame of the graph
  // is left. The page number, 1, becomes the file's suffix.
  pu::rotation_l_f = false;
  pu::rotation_d_t = true;
  captured([&] { pu::create_dot_file_for_a_page(empty, written); });
  EXPECT_EQ(read_file(dir.file("x.1")), "digraph  G {\n}\n");
  // SetUp does not reset this root, so the test must put it back itself or later tests would write
  // under its directory.
  pu::dot_model_root = vt_strings::to_vstring("dot");
}

TEST_F(placement, command_files_stand_alone) {
  pu::lst_position l;
  // ajouter_queue returns the extended list, which has to be assigned back. The order of the calls
  // is the order of the lines in the command files.
  l.content = pu::internal_glst_position::ajouter_queue(pu::position{3, 0, 7}, l.content);
  l.content = pu::internal_glst_position::ajouter_queue(pu::position{12, 144, 9}, l.content);
  const std::string out = captured([&] {
    pu::send_computed_positions(l, sf::create_file_link(dir.file("p")));
    pu::send_computed_inflexion(l, sf::create_file_link(dir.file("i")));
    pu::send_computed_inflexion(pu::lst_position{}, sf::create_file_link(dir.file("e")));
  });
  EXPECT_EQ(out, "");
  EXPECT_EQ(read_file(dir.file("p")), "pO(3,0,7)\npO(12,144,9)\n");
  EXPECT_EQ(read_file(dir.file("i")), "pI(3,0,7)\npI(12,144,9)\n");
  EXPECT_EQ(read_file(dir.file("e")), "");
}

} // namespace
