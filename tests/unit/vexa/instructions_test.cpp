/*
 * Checks the instruction type from its code table to its text form, its argument list and the
 * ownership of that list. Most tests build an instruction, act on it or on a copy, and compare the
 * text that vexa_instruction_to_string_str gives. Copies of an instruction share one argument list
 * while duplicates have their own, so the sharing tests look at the same arguments through several
 * holders. The wrong-kind test runs in a child process and captures the messages that come before
 * the exception.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <set>
#include <string>

#include "PLATE_FORME/model_store/glst_extended_vexa_id.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "tests/unit/support/child_process.hpp"

namespace {

namespace gvi = glst_vexa_instructions;
namespace gva = glst_vexa_args;
using T = gvi::type_vexa_instruction;
using args = gva::internal_glst_vexa_arg;
using prog = gvi::internal_glst_vexa_instruction;

// The text form writes a text argument with its length and an integer bare, so cn("place", 12)
// reads CN(5:place,12).
gvi::vexa_instruction cn(std::string_view type, std::int32_t n) {
  gvi::vexa_instruction i = gvi::create_vexa_instruction(T::create_node);
  gvi::add_argument(i, type);
  gvi::add_argument(i, n);
  return i;
}

// The loop takes the types as the integers 0 to nb_types - 1. The round trip fails if two types
// share a code, and the size of the set then pins the number of types at 80: adding a type means
// changing that figure.
TEST(Codes, EveryTypeRoundTripsThroughItsCode) {
  std::set<std::string> codes;
  for (int v = 0; v < gvi::nb_types; ++v) {
    const auto t = static_cast<T>(v);
    const std::string code = gvi::type_vexa_instruction_to_string(t);
    codes.insert(code);
    EXPECT_EQ(gvi::string_to_type_vexa_instruction(code), t) << code;
  }
  EXPECT_EQ(codes.size(), 80u);
}

// internal_codes is indexed from 0 in the order of the types, so a type inserted in the middle
// shifts the later positions and breaks these checks. The closing range ends at 26, the position
// of OC; DB at 28 lies beyond it.
TEST(Codes, TableSpotChecksAndClosingRange) {
  EXPECT_EQ(gvi::type_vexa_instruction_to_string(T::begin_model), "DB");
  EXPECT_EQ(gvi::type_vexa_instruction_to_string(T::vantor_start_tool), "START_TOOL");
  EXPECT_EQ(gvi::type_vexa_instruction_to_string(T::specific_information), "MO");
  EXPECT_EQ(gvi::type_vexa_instruction_to_string(T::intermediary_point), "PI");
  // Positions in the internal order.
  EXPECT_EQ(gvi::internal_codes[28], "DB");
  EXPECT_EQ(gvi::internal_codes[71], "FE");
  EXPECT_EQ(gvi::internal_codes[76], "MO");
  EXPECT_EQ(static_cast<int>(gvi::instruction_d_arret_last), 26);
  EXPECT_EQ(gvi::internal_codes[26], "OC");
}

TEST(Codes, CodeToTypeIgnoresCaseAndTrailingBlanksOnly) {
  EXPECT_EQ(gvi::string_to_type_vexa_instruction("db"), T::begin_model);
  EXPECT_EQ(gvi::string_to_type_vexa_instruction("Send_Vexa_File  "), T::vantor_send_vexa_file);
  // A leading blank, an inner blank, an empty code and a prefixed code are refused; blanks are
  // dropped at the end only.
  for (const char* bad : {"XX", " DB", "", "I_DB", "D B"})
    EXPECT_THROW(gvi::string_to_type_vexa_instruction(bad), range_failure) << bad;
}

TEST(Sharing, DestroyingAnInstructionEmptiesItForEveryHolder) {
  args::liste l;
  // ajouter_queue returns the extended list, so its result has to be assigned back.
  l = args::ajouter_queue(gva::create_vexa_arg_entier(7), l);
  l = args::ajouter_queue(gva::create_vexa_arg_chaine(vt_strings::to_vstring("x")), l);
  gvi::vexa_instruction a = gvi::create_vexa_instruction(T::suppress, l);
  gvi::vexa_instruction copy = a;
  prog::liste p = prog::ajouter_queue(a, prog::liste{});
  EXPECT_EQ(gvi::vexa_instruction_to_string_str(copy), "SU(7,1:x)");

  // Destroying empties the argument list that a, copy and the element in p share. The type is not
  // touched, which is why the text becomes SU() and not an empty string.
  gvi::destroy_vexa_instruction(a);
  EXPECT_EQ(gvi::get_instruction_type(a), T::suppress);
  EXPECT_EQ(gvi::get_nb_arg(a), 0);
  EXPECT_EQ(gvi::get_nb_arg(copy), 0);
  EXPECT_EQ(gvi::get_nb_arg(prog::contenu(p)), 0);
  EXPECT_EQ(gvi::vexa_instruction_to_string_str(copy), "SU()");
  // The caller's own list header still reaches live cells.
  EXPECT_EQ(args::taille_liste(l), 2);
  EXPECT_EQ(args::contenu(args::premier_element(l)).entier_si_entier(), 7);
}

TEST(Sharing, DuplicatesOwnTheirCells) {
  gvi::vexa_instruction a = cn("place", 12);
  gvi::vexa_instruction d = gvi::duplicate_vexa_instruction(a);
  gvi::destroy_vexa_instruction(d);
  EXPECT_EQ(gvi::vexa_instruction_to_string_str(a), "CN(5:place,12)");
  // Adding to the source after the duplicate was destroyed must not make arguments reappear in d.
  gvi::add_argument(a, 3);
  EXPECT_EQ(gvi::get_nb_arg(d), 0);

  // The inner call runs first, so the program holds CN(1:p,1) and then CN(1:t,2).
  prog::liste in = prog::ajouter_queue(cn("t", 2), prog::ajouter_queue(cn("p", 1), prog::liste{}));
  prog::liste out = prog::ajouter_queue(cn("old", 9), prog::liste{});
  gvi::duplicate_vexa_program(in, out);
  // The former content of out is replaced, not extended: with the old instruction kept, the size
  // would be 3.
  ASSERT_EQ(prog::taille_liste(out), 2);
  // The source is destroyed before out is read, so the texts below come out right only if out has
  // argument cells of its own.
  gvi::destroy_vexa_program(in);
  EXPECT_TRUE(prog::est_vide(in));
  EXPECT_EQ(gvi::vexa_instruction_to_string_str(prog::contenu(prog::premier_element(out))), "CN(1:p,1)");
  EXPECT_EQ(gvi::vexa_instruction_to_string_str(prog::contenu(prog::dernier_element(out))), "CN(1:t,2)");

  // Destroying a program empties the instructions a caller still holds.
  gvi::vexa_instruction held = cn("q", 4);
  prog::liste p2 = prog::ajouter_queue(held, prog::liste{});
  gvi::destroy_vexa_program(p2);
  EXPECT_EQ(gvi::get_nb_arg(held), 0);
  prog::liste empty;
  gvi::destroy_vexa_program(empty);
  EXPECT_TRUE(prog::est_vide(empty));
}

TEST(TextForm, EmptyTextsAndLimits) {
  struct Case {
    T type;
    std::string want;
  };
  // One empty text argument then the integer 1.
  for (const Case& c : {Case{T::create_node, "CN(0:,1)"}, Case{T::question_text, "QT(0:,1)"},
                        Case{T::vantor_state_message, "STT_MSG(0:,1)"},
                        Case{T::vantor_start_tool, "START_TOOL(0:,1)"},
                        Case{T::etat_question, "TQ(,1)"}, Case{T::reponse_texte, "RT(,1)"},
                        Case{T::specific_information, "MO(,1)"}, Case{T::add_question, "AQ(,1)"}}) {
    // The first four types write an empty text as 0: while the last four write nothing at all, so
    // the same two arguments give CN(0:,1) but TQ(,1).
    gvi::vexa_instruction i = gvi::create_vexa_instruction(c.type);
    gvi::add_argument(i, "");
    gvi::add_argument(i, 1);
    EXPECT_EQ(gvi::vexa_instruction_to_string_str(i), c.want);
  }
  for (int v = 0; v < gvi::nb_types; ++v) {
    const auto t = static_cast<T>(v);
    EXPECT_EQ(gvi::vexa_instruction_to_string_str(gvi::create_vexa_instruction(t)),
              gvi::type_vexa_instruction_to_string(t) + "()");
  }
  // The text form may hold 350 characters. RT( takes 3, 342: takes 4, the text 342 and the closing
  // parenthesis 1, which makes exactly 350; the extra argument ,1 brings it to 352 and both
  // conversions throw.
  gvi::vexa_instruction big = gvi::create_vexa_instruction(T::reponse_texte);
  gvi::add_argument(big, std::string(342, 'x'));
  EXPECT_EQ(vt_strings::length(gvi::vexa_instruction_to_string(big)), 350);
  gvi::add_argument(big, 1);
  EXPECT_THROW(gvi::vexa_instruction_to_string(big), vt_strings::vstring_too_long);
  EXPECT_THROW(gvi::vexa_instruction_to_string_str(big), vt_strings::vstring_too_long);
  // A single text over 350 characters is refused when it is added, with a different exception from
  // the one for a long text form, and the argument count stays at 2.
  EXPECT_THROW(gvi::add_argument(big, std::string(351, 'y')), vt_strings::string_too_long);
  EXPECT_EQ(gvi::get_nb_arg(big), 2);
}

TEST(Arguments, NthArgumentReads) {
  const gvi::vexa_instruction i = cn("place", 12);
  EXPECT_EQ(gvi::get_nieme_arg_str(i, 1), "place");
  EXPECT_EQ(vt_strings::to_string(gvi::get_nieme_arg(i, 1)), "place");
  EXPECT_EQ(gvi::get_nieme_arg_int(i, 2), 12);
  EXPECT_EQ(gvi::get_nieme_arg_int(i, 3), 12);  // past the count: the last one
  EXPECT_TRUE(gva::is_vexa_string_arg(gvi::get_nieme_arg_rec(i, 1)));
  // Positions count from 1. Position 0 is a range failure, whereas reading from an instruction
  // without arguments is a failure of the list itself.
  EXPECT_THROW(gvi::get_nieme_arg_rec(i, 0), range_failure);
  const gvi::vexa_instruction none = gvi::create_vexa_instruction(T::begin_model);
  EXPECT_THROW(gvi::get_nieme_arg_int(none, 1), args::illegal_use_of_liste_error);
  // The throw is already asserted above; this block checks the failure's name, reached through the
  // base class vantor_failure.
  try {
    gvi::get_nieme_arg_int(none, 1);
  } catch (const vantor_failure& f) {
    EXPECT_EQ(f.name(), "GLST_VEXA_ARGS.INTERNAL_GLST_VEXA_ARG.ILLEGAL_USE_OF_LISTE_ERROR");
  }
}

TEST(Arguments, WrongKindTracesThenFails) {
  in_child([] {
    const gvi::vexa_instruction i = cn("place", 12);
    bool ok = true;
    const std::string out = captured([&] {
      for (int form = 0; form < 3; ++form) {
        try {
          if (form == 0) gvi::get_nieme_arg_str(i, 2);
          if (form == 1) gvi::get_nieme_arg(i, 2);
          if (form == 2) gvi::get_nieme_arg_int(i, 1);
          // Reached only when a read returns instead of throwing.
          ok = false;
        } catch (const gva::illegal_vexa_argument& f) {
          ok = ok && f.name() == "GLST_VEXA_ARGS.ILLEGAL_VEXA_ARGUMENT";
        }
      }
    });
    return ok && same("traces", out,
                      "GET_NIEME_ARG returning a STRING : the argument # 2 of instruction CN(5:place,12) is not a STRING\n"
                      "GET_NIEME_ARG returning a VSTRING : the argument # 2 of instruction CN(5:place,12) is not a STRING\n"
                      "GET_NIEME_ARG returning an INTEGER : the argument # 1 of instruction CN(5:place,12) is not an INTEGER\n");
  });
}

// An argument holds a short text in place and a longer one in a block of
// its own: every length up to 350 reads back, copies and moves keep each
// their own text, the integer range is whole.
TEST(Arguments, CompactArgumentsHoldEveryValue) {
  using glst_vexa_args::vexa_arg;
  for (std::size_t n : {0u, 1u, 14u, 15u, 16u, 17u, 200u, 350u}) {
    std::string t;
    // The repeating alphabet makes a shifted or shortened copy differ from the original, which a
    // run of one letter could hide.
    for (std::size_t k = 0; k < n; ++k) t += static_cast<char>('a' + k % 26);
    const vexa_arg a = glst_vexa_args::create_vexa_arg_chaine(vt_strings::to_vstring(t));
    EXPECT_FALSE(a.est_entier()) << n;
    // A text reads as the integer 0, so a caller must ask est_entier before trusting the value.
    EXPECT_EQ(a.entier_si_entier(), 0) << n;
    EXPECT_EQ(vt_strings::to_string(glst_vexa_args::get_vexa_arg_value(a)), t) << n;
    vexa_arg copy = a;
    // The target already holds a text, so the assignment has to replace it and not just fill an
    // empty argument.
    vexa_arg other = vexa_arg::text("x");
    other = copy;
    vexa_arg moved = std::move(copy);
    EXPECT_EQ(moved.string_si_pas_entier(), t) << n;
    EXPECT_EQ(other.string_si_pas_entier(), t) << n;
    EXPECT_TRUE(copy.est_entier()) << n;  // what a move leaves: the integer 0
    EXPECT_EQ(copy, glst_vexa_args::create_vexa_arg_entier(0)) << n;
    EXPECT_EQ(moved, a) << n;
    EXPECT_FALSE(moved == vexa_arg::text(t + "z")) << n;
  }
  for (std::int32_t v : {INT32_MIN, -1, 0, 1, INT32_MAX}) {
    const vexa_arg a = glst_vexa_args::create_vexa_arg_entier(v);
    EXPECT_TRUE(a.est_entier());
    EXPECT_EQ(glst_vexa_args::get_vexa_arg_value_int(a), v);
    EXPECT_EQ(a.string_si_pas_entier(), "");
    // For v = 0 both accessors give the same results as for an empty text, 0 and "", so equality
    // has to compare the kind too.
    EXPECT_FALSE(a == glst_vexa_args::create_vexa_arg_chaine(vt_strings::to_vstring("")));
  }
  EXPECT_EQ(vexa_arg{}, glst_vexa_args::create_vexa_arg_entier(0));  // a declared argument
}

TEST(Lists, EachInstanceHasItsOwnFailures) {
  using ids = glst_extended_vexa_id::internal_glst_ecid;
  const low_level_model_management::extended_vexa_id none;
  EXPECT_EQ(none.pag_id, -1);
  EXPECT_EQ(none.obj_id, -1);
  // If the two list instances shared one exception type, the first handler would catch the
  // failure. The handler for the other instance therefore has to stand first.
  try {
    ids::contenu(ids::liste{});
    FAIL();
  } catch (const prog::illegal_use_of_liste_error&) {
    FAIL() << "caught by another instance's handler";
  } catch (const ids::illegal_use_of_liste_error& f) {
    EXPECT_EQ(f.name(), "GLST_EXTENDED_VEXA_ID.INTERNAL_GLST_ECID.ILLEGAL_USE_OF_LISTE_ERROR");
  }
}

} // namespace
