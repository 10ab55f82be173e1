// The tokens of VEXA text and the token value, shared by the scanner and
// the parser. The token values are the codes the grammar declares.
#pragma once

#include <cstdint>

#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace vexa_parser_tokens {

enum token : int {
  end_of_input, error, par_o, par_f, dpoint, moins, number, virg, ident,
  kw_cn, kw_ca, kw_ct, kw_cm, kw_db, kw_fb, kw_cb, kw_sc, kw_oc, kw_di, kw_ci, kw_fi, kw_os,
  kw_qq, kw_dt, kw_ft, kw_pq, kw_de, kw_fe, kw_qt, kw_qo, kw_po, kw_fc, kw_ss, kw_rs, kw_fs,
  kw_ms, kw_pi, kw_pt, kw_tq, kw_aaskreg, kw_relreg, kw_ack_sess, kw_end_tool, kw_stt_msg,
  kw_fatal_pb, kw_start_tool, kw_session_var, kw_send_vexa_file, kw_lock_model,
  kw_unlock_model, kw_change_model, kw_askreg,
};
constexpr int first_keyword = kw_cn;
constexpr int nb_tokens = 52;

using l_integer = std::int32_t;

enum class type_lexeme { ival, sval, vide, vexa };

// A token or reduction value. It is copied bytewise by the parser's
// stacks, so it holds no owning member.
struct yystype {
  type_lexeme typ = type_lexeme::vide;
  l_integer i_val = 0;
  vt_strings::vstring s_val{};
};

// The parse broke off where no error production applies.
VANTOR_FAILURE(syntax_error, "VEXA_PARSER_TOKENS.SYNTAX_ERROR");

} // namespace vexa_parser_tokens

// The value of the last token the scanner returned (the parser's yylval).
extern vexa_parser_tokens::yystype vxlval;
