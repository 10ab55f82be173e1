// Decoding of the front-end's dialog answers MI(window,L:text),
// DS(window,L:text) and RD(window,reply,modification,L:text) into their
// numbers and their text, without the VEXA parser. The text is taken from
// the end of the line by its declared length, so commas, colons and
// parentheses inside it do not matter. The code letters are not checked.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "TOOL_API/vantor_failure.hpp"

namespace decodage_vexa_dialogue {

// Every bad answer; saisie may then hold part of the text.
VANTOR_FAILURE(bad_vexa, "DECODAGE_VEXA_DIALOGUE.BAD_VEXA");

struct resultat_mi {
  std::int32_t num_win = 1;
  std::int32_t l_saisie = 0;
};
struct resultat_rd {
  std::int32_t num_win = 1;
  std::int32_t num_rep = 1;
  std::int32_t modifie = 1;
  std::int32_t l_saisie = 0;
};

// The text goes to saisie[0 .. l_saisie-1]; a text longer than saisie,
// a number below 1, a bad number or length: bad_vexa.
resultat_mi decode_mi(std::string_view ligne, std::span<char> saisie);
resultat_mi decode_ds(std::string_view ligne, std::span<char> saisie);
resultat_rd decode_rd(std::string_view ligne, std::span<char> saisie);

} // namespace decodage_vexa_dialogue
