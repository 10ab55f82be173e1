// tessel_probe: the Tessel front end seen from outside. Runs as a
// stand-alone tool (it adds "-s" in front of its arguments); traces have
// no file of their own and go to standard output, enabled by -t.
//
//   tessel_probe [-t] hash NAME     the name's hash and bucket
//   tessel_probe [-t] tokens FILE   the scanner over FILE, a line a token
//                                   "<line> <TOKEN>[ <value>]"
//   tessel_probe [-t] preprocess FILE  FILE through m4 as a Tessel run does
//                                   it, then "program_processed.tessel"
//   tessel_probe [-t] text polar_x|polar_y V R T   the placed coordinate
//   tessel_probe [-t] text add A B  the sum of two attribute texts, <...>
//   tessel_probe [-t] text node KIND NAME X Y [FIELD=TEXT]...
//                                   the node's printed text, <...>
// A failure prints "raised <UNIT.NAME>" and the probe ends with status 1.

#include <unistd.h>

#include <climits>
#include <fstream>
#include <stdexcept>
#include <iostream>
#include <string>
#include <vector>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_lexer.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_preprocess.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_util.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace {

namespace tk = tessel_parser::tokens;
namespace tt = tessel_types;

const char* attribute_image(tt::attribute_type a) {
  static const char* const names[] = {"NAME_ATTR", "DOMAIN_ATTR", "MARKING_ATTR", "COMPONENT_ATTR",
                                      "GUARD_ATTR", "PRIORITY_ATTR", "DELAY_ATTR", "ACTION_ATTR",
                                      "WEIGHT_ATTR", "DECLARATION_ATTR", "AUTHORS_ATTR", "X_POS",
                                      "Y_POS", "R_POS", "T_POS"};
  return names[static_cast<int>(a)];
}

const char* operation_image(tt::operation o) {
  static const char* const names[] = {"ADDITION", "SUBTRACTION", "MULTIPLICATION", "DIVISION", "MODULO"};
  return names[static_cast<int>(o)];
}

const char* comparison_image(tt::op_comp_type o) {
  static const char* const names[] = {"LT", "GT", "LTE", "GTE", "EQUALS", "NEQUALS"};
  return names[static_cast<int>(o)];
}

// Swaps std::cin's buffer for the file's while the object lives.
class input_from {
public:
  explicit input_from(const std::string& path) : file_(path, std::ios::binary) {
    if (!file_) throw io_exceptions::name_error("tessel_probe : cannot open " + path);
    old_ = std::cin.rdbuf(file_.rdbuf());
  }
  ~input_from() { std::cin.rdbuf(old_); }
  input_from(const input_from&) = delete;
  input_from& operator=(const input_from&) = delete;

private:
  std::ifstream file_;
  std::streambuf* old_ = nullptr;
};

void tokens(const std::string& path) {
  input_from in(path);
  for (;;) {
    const tk::token t = tessel_lexer::yylex();
    std::string line = std::to_string(tessel_lexer::io::yy_line_number()) + " " + tk::image(t);
    const tk::yystype& v = tk::yylval;
    switch (t) {
    case tk::IDENTIFIER: line += " " + *v.v_name; break;
    case tk::INT: line += " " + std::to_string(v.i_val); break;
    case tk::STR: line += " <" + *v.s_val + ">"; break;
    case tk::STR_REGEXP: line += " <" + *v.s_regexp + ">"; break;
    case tk::ERROR: line += std::string(" ") + tessel_lexer::dfa::yytext(); break;
    case tk::ATTRIBUTE: line += std::string(" ") + attribute_image(v.attr_type); break;
    case tk::TYPE_NODE: line += " " + pn_types::image(v.node_type); break;
    case tk::ADD_OP: line += std::string(" ") + operation_image(v.add_op); break;
    case tk::MULT_OP: line += std::string(" ") + operation_image(v.mult_op); break;
    case tk::BOOL_OP: line += std::string(" ") + comparison_image(v.bool_op); break;
    default: break;
    }
    std::cout << line << '\n';
    if (t == tk::END_OF_INPUT) break;
  }
  std::cout << std::flush;
}

// Current output to "program_processed.tessel" while m4 runs, as the tool
// body sets it, then the expansion shown.
void preprocess(const std::string& path) {
  {
    input_from in(path);
    std::ofstream out(tessel_preprocess::processed_file);
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    try {
      tessel_preprocess::preprocess(path);
    } catch (...) {
      std::cout.rdbuf(old);
      throw;
    }
    std::cout.rdbuf(old);
  }
  std::ifstream f(tessel_preprocess::processed_file, std::ios::binary);
  std::cout << f.rdbuf() << std::flush;
}

std::int32_t number(const std::string& s) {
  std::size_t used = 0;
  const long v = std::stol(s, &used);
  if (used != s.size() || v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument(s);
  return static_cast<std::int32_t>(v);
}

std::string& field(pn_types::t_node_class& n, const std::string& f) {
  static const char* const names[5][4] = {{"p_domain", "p_marking", "p_component", nullptr},
                                          {"t_guard", "t_priority", "t_delay", "t_action"},
                                          {"q_domain", "q_marking", nullptr, nullptr},
                                          {"i_guard", "i_priority", "i_weight", nullptr},
                                          {"net_declaration", "net_authors", nullptr, nullptr}};
  const auto k = static_cast<int>(n.node_type);
  for (int i = 0; i < n.field_count(); ++i)
    if (f == names[k][i]) return n.field(i);
  throw std::invalid_argument(f);
}

// text polar_x|polar_y V R T | add A B | node KIND NAME X Y [FIELD=TEXT]...
bool text(const std::vector<std::string>& w) {
  if (w.size() == 4 && (w[0] == "polar_x" || w[0] == "polar_y")) {
    const auto f = w[0] == "polar_x" ? tessel_util::polar_x : tessel_util::polar_y;
    std::cout << f(number(w[1]), number(w[2]), number(w[3])) << std::endl;
  } else if (w.size() == 3 && w[0] == "add") {
    std::cout << '<' << tessel_util::add_unbounded_strings(w[1], w[2]) << '>' << std::endl;
  } else if (w.size() >= 5 && w[0] == "node") {
    pn_types::t_node_enum kind = pn_types::t_node_enum::empty;
    for (int k = 0; k <= 4; ++k)
      if (pn_types::image(static_cast<pn_types::t_node_enum>(k)) == w[1]) kind = static_cast<pn_types::t_node_enum>(k);
    if (kind == pn_types::t_node_enum::empty) return false;
    pn_types::t_node_class n(kind);
    n.name = w[2];
    n.x = number(w[3]);
    n.y = number(w[4]);
    for (std::size_t i = 5; i < w.size(); ++i) {
      const std::size_t eq = w[i].find('=');
      if (eq == std::string::npos) return false;
      field(n, w[i].substr(0, eq)) = w[i].substr(eq + 1);
    }
    std::cout << '<' << tessel_interpret::node_to_string(n) << '>' << std::endl;
  } else {
    return false;
  }
  return true;
}

void usage() {
  std::cout << "usage: tessel_probe [-t] hash NAME | tokens FILE | preprocess FILE | text polar_x|polar_y V R T | "
               "text add A B | text node KIND NAME X Y [FIELD=TEXT]..."
            << std::endl;
  throw vt_api_environment_communication::vt_processed_with_problem("usage");
}

void body() {
  std::vector<std::string> args;
  for (std::int32_t i = 1; i < interface_environnement::env_arg_count(); ++i)
    args.push_back(interface_environnement::env_arg_value(i));
  std::size_t k = 0;
  if (k < args.size() && args[k] == "-t") {
    utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_default);
    ++k;
  }
  if (k < args.size() && args[k] == "text") {
    bool done = false;
    try {
      done = text(std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(k) + 1, args.end()));
    } catch (const std::logic_error&) {
    } catch (const vantor_failure& f) {
      std::cout << std::flush << "raised " << f.name() << std::endl;
      throw vt_api_environment_communication::vt_processed_with_problem(f.name());
    }
    if (!done) usage();
    return;
  }
  if (args.size() != k + 2 || (args[k] != "hash" && args[k] != "tokens" && args[k] != "preprocess")) usage();
  try {
    if (args[k] == "hash")
      std::cout << tessel_hash::string_hash(args[k + 1]) << ' ' << tessel_hash::hash_name(args[k + 1]) << std::endl;
    else if (args[k] == "tokens")
      tokens(args[k + 1]);
    else
      preprocess(args[k + 1]);
  } catch (const vantor_failure& f) {
    std::cout << std::flush << "raised " << f.name() << std::endl;
    throw vt_api_environment_communication::vt_processed_with_problem(f.name());
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) != "-s") {
    std::vector<char*> v;
    v.push_back(argv[0]);
    v.push_back(const_cast<char*>("-s"));
    for (int i = 1; i < argc; ++i) v.push_back(argv[i]);
    v.push_back(nullptr);
    execv("/proc/self/exe", v.data());
    std::cerr << "tessel_probe: cannot start itself again" << std::endl;
    return 1;
  }
  vantor_generic_main_parameters p;
  p.trace_file_name = "";
  p.tool_name = "Tessel probe";
  p.tool_version = "1.0";
  p.tool_copyright = "(c) test";
  p.kit_name = "MORVANE";
  p.on_line_help = "no help available";
  p.body = body;
  return vantor_generic_main(p);
}
