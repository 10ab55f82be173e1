// tessel_probe: the Tessel front end seen from outside. Runs as a
// stand-alone tool (it adds "-s" in front of its arguments); traces have
// no file of their own and go to standard output, enabled by -t.
//
//   tessel_probe [-t] hash NAME     the name's hash and bucket
//   tessel_probe [-t] tokens FILE   the scanner over FILE, a line a token
//                                   "<line> <TOKEN>[ <value>]"
//   tessel_probe [-t] preprocess FILE  FILE through m4 as a Tessel run does
//                                   it, then "program_processed.tessel"
// A failure prints "raised <UNIT.NAME>" and the probe ends with status 1.

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_lexer.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_preprocess.hpp"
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

void body() {
  std::vector<std::string> args;
  for (std::int32_t i = 1; i < interface_environnement::env_arg_count(); ++i)
    args.push_back(interface_environnement::env_arg_value(i));
  std::size_t k = 0;
  if (k < args.size() && args[k] == "-t") {
    utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_default);
    ++k;
  }
  if (args.size() != k + 2 || (args[k] != "hash" && args[k] != "tokens" && args[k] != "preprocess")) {
    std::cout << "usage: tessel_probe [-t] hash NAME | tokens FILE | preprocess FILE" << std::endl;
    throw vt_api_environment_communication::vt_processed_with_problem("usage");
  }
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
