// vexa_text: the VEXA text form, message classification and dialog-answer
// decoding, from the shell. Traces go to standard output.
//
//   vexa_text serialize CODE [i:<integer> | s:<text>]...   prints the text form
//   vexa_text classify          per input line: "<closing> <special>" (TRUE/FALSE)
//   vexa_text decode mi|ds|rd LINE   numbers, a blank, then "[text]"
//
// A failure prints "exception <UNIT.NAME>" and exits 1; bad usage goes to
// standard error and exits 2.
#include <array>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "PLATE_FORME/vexa/decodage_vexa_dialogue.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"

namespace {

namespace gvi = glst_vexa_instructions;

// Not derived from std::exception; main() catches it by type and turns it into exit status 2,
// apart from the status 1 of a vantor_failure.
struct usage_error {
  std::string text;
};

// The whole text must be one 32-bit integer. from_chars takes a leading minus but neither a plus
// nor blanks, so "-5" passes while "+5" and "12x" are refused, as is a value out of range.
std::int32_t to_int(std::string_view s) {
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size())
    throw usage_error{"not an integer: " + std::string(s)};
  return v;
}

// CODE alone is enough and gives an instruction without arguments. The others are added in
// command-line order; "s:" adds an empty text.
int serialize(int argc, char** argv) {
  if (argc < 3) throw usage_error{"serialize: missing CODE"};
  gvi::vexa_instruction i = gvi::create_vexa_instruction(gvi::string_to_type_vexa_instruction(argv[2]));
  for (int k = 3; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (a.substr(0, 2) == "i:") gvi::add_argument(i, to_int(a.substr(2)));
    else if (a.substr(0, 2) == "s:") gvi::add_argument(i, a.substr(2));
    else throw usage_error{"argument neither i:<integer> nor s:<text>: " + std::string(a)};
  }
  std::cout << gvi::vexa_instruction_to_string_str(i) << '\n';
  gvi::destroy_vexa_instruction(i);
  return 0;
}

// Runs until the end of standard input, and an empty line is classified like any other.
int classify() {
  std::string line;
  while (std::getline(std::cin, line))
    std::cout << images::boolean(gvi::is_it_last_vexa_instruction(line)) << ' '
              << images::boolean(gvi::is_it_special_vexa_instruction(line)) << '\n';
  return 0;
}

int decode(int argc, char** argv) {
  if (argc != 4) throw usage_error{"decode: mi|ds|rd LINE"};
  const std::string_view kind = argv[2];
  // The decoders write the text here and return its length, so the 256 characters are the room
  // they are given.
  std::array<char, 256> saisie{};
  std::int32_t length = 0;
  if (kind == "mi" || kind == "ds") {
    // mi and ds share one result type, which lets a single conditional pick the decoder. rd also
    // returns a reply number and a modified flag, hence its own branch.
    const auto r = kind == "mi" ? decodage_vexa_dialogue::decode_mi(argv[3], saisie)
                                : decodage_vexa_dialogue::decode_ds(argv[3], saisie);
    std::cout << r.num_win;
    length = r.l_saisie;
  } else if (kind == "rd") {
    const auto r = decodage_vexa_dialogue::decode_rd(argv[3], saisie);
    std::cout << r.num_win << ' ' << r.num_rep << ' ' << r.modifie;
    length = r.l_saisie;
  } else {
    throw usage_error{"decode: mi, ds or rd expected"};
  }
  // The length limits what is printed, so no terminator is needed: a length of 3 shows the first
  // three characters between the brackets, and 0 shows "[]".
  std::cout << " [" << std::string_view(saisie.data(), static_cast<std::size_t>(length)) << "]\n";
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 2) throw usage_error{"usage: vexa_text serialize|classify|decode ..."};
    utilitaires_traces::init_trace("");
    const std::string_view op = argv[1];
    if (op == "serialize") return serialize(argc, argv);
    // classify accepts no further word; with one it falls through to "unknown operation".
    if (op == "classify" && argc == 2) return classify();
    if (op == "decode") return decode(argc, argv);
    throw usage_error{"unknown operation: " + std::string(op)};
  } catch (const usage_error& e) {
    std::cerr << "vexa_text: " << e.text << '\n';
    return 2;
  } catch (const vantor_failure& f) {
    std::cout.flush();
    std::cout << "exception " << f.name() << '\n';
    return 1;
  }
}
