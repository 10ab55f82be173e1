// The vocabulary of the XML model file: element names (TN_), attribute
// names (AN_) and attribute values (AV_), shared by the writer and reader.
#pragma once

#include <cstddef>
#include <string>

namespace zeSDL {

struct ClsXML_Basic {
  // The longest text an element of the file holds, the line feeds of the
  // text-block layout included: the writer refuses a longer one, and the
  // reader parses with libxml2's limits for huge documents, which take it.
  static constexpr std::size_t MAX_TEXT_LENGTH = 1000000000;

  static const std::string TN_SYSSPEC, TN_SYSDIA, TN_BLKDIA, TN_PRODIA, TN_PROCEDUREDIA;
  static const std::string TN_DIANAME, TN_FORMAL_PARAMETERS, TN_PAGE, TN_WIDTH, TN_HEIGHT;
  static const std::string TN_PAGEFRAME, TN_PAS, TN_CONTENT, TN_COORDS;
  static const std::string TN_RECSYM_TEXTSYM, TN_RECSYM_BLK_INST_REF, TN_RECSYM_BLK_TYPE_REF,
      TN_RECSYM_PRO_INST_REF, TN_RECSYM_PRO_TYPE_REF, TN_RECSYM_PROCEDURE_INST_REF;
  static const std::string TN_STATE_MA_SYM_START, TN_STATE_MA_SYM_STATE, TN_STATE_MA_SYM_OUTPUT,
      TN_STATE_MA_SYM_INPUT, TN_STATE_MA_SYM_STOP, TN_STATE_MA_SYM_TASK,
      TN_STATE_MA_SYM_CONDITION, TN_STATE_MA_SYM_DECISION, TN_STATE_MA_SYM_CREATE_PRO,
      TN_STATE_MA_SYM_CALL_PROCEDURE, TN_STATE_MA_SYM_PROCEDURE_START_STATE,
      TN_STATE_MA_SYM_PROCEDURE_RETURN;
  static const std::string TN_CHANNEL, TN_CHANNEL_SOURCE_ID, TN_CHANNEL_DESTINATION_ID;
  static const std::string TN_CHANNEL_COMP_NAME, TN_CHANNEL_COMP_SOURCE_SIG,
      TN_CHANNEL_COMP_SOURCE_CON, TN_CHANNEL_COMP_DEST_SIG, TN_CHANNEL_COMP_DEST_CON;
  static const std::string TN_NORMAL_FLOWLINE, TN_DECISION_FLOWLINE, TN_FLOWLINE_SOURCE_ID,
      TN_FLOWLINE_DESTINATION_ID;

  static const std::string AN_ID, AN_ID_REF, AN_PARENT_PAGE_ID, AN_X_LEFT_UP, AN_Y_LEFT_UP,
      AN_WIDTH, AN_HEIGHT, AN_DIRECTION_TYPE, AN_DELAY_TYPE, AN_CHANNEL_SOURCE_IS_ENV,
      AN_CHANNEL_DESTINATION_IS_ENV;

  static const std::string AV_DIRECTION_TYPE_BOTH, AV_DIRECTION_TYPE_FROM_SOURCE,
      AV_DIRECTION_TYPE_FROM_DESTINATION, AV_DELAY_TYPE_DELAY, AV_DELAY_TYPE_NO_DELAY,
      AV_CHANNEL_SOURCE_IS_ENV_TRUE, AV_CHANNEL_DESTINATION_IS_ENV_TRUE,
      AV_CHANNEL_SOURCE_IS_ENV_FALSE, AV_CHANNEL_DESTINATION_IS_ENV_FALSE;

  // Tag of a rectangular symbol kind 1..6, or "" for another kind.
  static std::string rec_sym_tag(int kind);
  // Tag of a state-machine symbol kind 1..12, or "".
  static std::string state_ma_tag(int kind);
};

}  // namespace zeSDL
