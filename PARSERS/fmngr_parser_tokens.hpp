// The tokens of the formalism list file and the token value, shared by its
// scanner and its parser. The token values are the codes the grammar
// declares.
#pragma once

#include <cstdint>

#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace fmngr_parser_tokens {

enum token : int {
  end_of_input, error, par_o, par_f, dpoint, moins, number, virg, ident, guillemet, dollard,
  comment_begin, fleched, point, pvirg,
  kw_behaviour, kw_comm_nammed_pipe, kw_comm_std_out, kw_executable, kw_false, kw_formalism,
  kw_hierarchy, kw_where, kw_parameters, kw_root_reference_file, kw_secondary_standard, kw_true,
  kw_verificator, kw_version,
};
constexpr int first_keyword = kw_behaviour;
constexpr int nb_tokens = kw_version + 1;

enum class type_lexeme { ival, sval, vide, fval, execval, bval, vbehav, fmvval };

// A token or reduction value. The parser's stacks copy it bytewise, so it
// holds no owning member.
struct yystype {
  type_lexeme typ = type_lexeme::vide;
  std::int32_t i_val = 0;
  vt_strings::vstring s_val{};
  formalism_management::formalism f_val{};
  vt_strings::vstring path_basis{};
  interface_environnement::comm_behaviour_type comm_behaviour = interface_environnement::comm_behaviour_type::NONE;
  vt_strings::vstring parameters{};
  formalism_management::ref_file_position_basis position_basis = formalism_management::ref_file_position_basis::ABSOLUTE;
  formalism_management::ref_file_position_basis par_pos_basis = formalism_management::ref_file_position_basis::ABSOLUTE;
  bool b_val = false;
  interface_environnement::comm_behaviour_type v_behav = interface_environnement::comm_behaviour_type::NONE;
  version_number_management::version_descriptor fmv_val{};
};

// The parse broke off on its own: no recovery possible, the end of the
// file during a recovery, or a full stack.
VANTOR_FAILURE(syntax_error, "FMNGR_PARSER_TOKENS.SYNTAX_ERROR");

} // namespace fmngr_parser_tokens

// The value of the last token the scanner returned (the parser's yylval).
extern fmngr_parser_tokens::yystype fmlval;
