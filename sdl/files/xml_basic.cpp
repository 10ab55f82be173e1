/*
 * Gives the XML names of the model file their text and turns symbol kind numbers into element
 * names. Where the reader compares a name it does so exactly, upper and lower case included, so
 * files stored under an earlier text are no longer recognised once that text changes. The two tag
 * functions also serve backwards: the reader tries the kinds in turn until a tag matches, which
 * needs the tags within one function to be distinct and non-empty. The strings are set up during
 * static initialisation, so a static initialiser in another source file must not count on them.
 */
#include "sdl/files/xml_basic.hpp"

namespace zeSDL {

const std::string ClsXML_Basic::TN_SYSSPEC = "SYSSPEC";
// The four diagram tags from here to PROCEDUREDIA are also put behind "//" to form XPath searches,
// so each has to stay a plain XML name: "//BLKDIA" finds the block diagrams at whatever depth they
// stand.
const std::string ClsXML_Basic::TN_SYSDIA = "SYSDIA";
const std::string ClsXML_Basic::TN_BLKDIA = "BLKDIA";
const std::string ClsXML_Basic::TN_PRODIA = "PRODIA";
const std::string ClsXML_Basic::TN_PROCEDUREDIA = "PROCEDUREDIA";
const std::string ClsXML_Basic::TN_DIANAME = "DIA_NAME";
const std::string ClsXML_Basic::TN_FORMAL_PARAMETERS = "FORMAL_PARAMETERS";
const std::string ClsXML_Basic::TN_PAGE = "PAGE";
// The reader fetches width, height and frame of a page by position, as children 1, 2 and 3, and
// does not look at these three names. Their order inside PAGE matters more to it than their text.
const std::string ClsXML_Basic::TN_WIDTH = "WIDTH";
const std::string ClsXML_Basic::TN_HEIGHT = "HEIGHT";
const std::string ClsXML_Basic::TN_PAGEFRAME = "PAGEFRAME";
const std::string ClsXML_Basic::TN_PAS = "PAS";
const std::string ClsXML_Basic::TN_CONTENT = "CONTENT";
const std::string ClsXML_Basic::TN_COORDS = "COORDS";
const std::string ClsXML_Basic::TN_RECSYM_TEXTSYM = "TEXTSYM";
const std::string ClsXML_Basic::TN_RECSYM_BLK_INST_REF = "BLK_INST_REF";
const std::string ClsXML_Basic::TN_RECSYM_BLK_TYPE_REF = "BLK_TYPE_REF";
const std::string ClsXML_Basic::TN_RECSYM_PRO_INST_REF = "PRO_INST_REF";
const std::string ClsXML_Basic::TN_RECSYM_PRO_TYPE_REF = "PRO_TYPE_REF";
const std::string ClsXML_Basic::TN_RECSYM_PROCEDURE_INST_REF = "PROCEDURE_INST_REF";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_START = "STATE_MA_SYM_START";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_STATE = "STATE_MA_SYM_STATE";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_OUTPUT = "STATE_MA_SYM_OUTPUT";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_INPUT = "STATE_MA_SYM_INPUT";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_STOP = "STATE_MA_SYM_STOP";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_TASK = "STATE_MA_SYM_TASK";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_CONDITION = "STATE_MA_SYM_CONDITION";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_DECISION = "STATE_MA_SYM_DECISION";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_CREATE_PRO = "STATE_MA_SYM_CREATE_PRO";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_CALL_PROCEDURE = "STATE_MA_SYM_CALL_PROCEDURE";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_PROCEDURE_START_STATE =
    "STATE_MA_SYM_PROCEDURE_START_STATE";
const std::string ClsXML_Basic::TN_STATE_MA_SYM_PROCEDURE_RETURN = "STATE_MA_SYM_PROCEDURE_RETURN";
const std::string ClsXML_Basic::TN_CHANNEL = "CHANNEL";
const std::string ClsXML_Basic::TN_CHANNEL_SOURCE_ID = "CHAN_SOURCE_ID";
const std::string ClsXML_Basic::TN_CHANNEL_DESTINATION_ID = "CHAN_DESTINATION_ID";
const std::string ClsXML_Basic::TN_CHANNEL_COMP_NAME = "CHANNEL_COMP_NAME";
const std::string ClsXML_Basic::TN_CHANNEL_COMP_SOURCE_SIG = "CHANNEL_COMP_SOURCE_SIG";
const std::string ClsXML_Basic::TN_CHANNEL_COMP_SOURCE_CON = "CHANNEL_COMP_SOURCE_CON";
const std::string ClsXML_Basic::TN_CHANNEL_COMP_DEST_SIG = "CHANNEL_COMP_DEST_SIG";
const std::string ClsXML_Basic::TN_CHANNEL_COMP_DEST_CON = "CHANNEL_COMP_DEST_CON";
const std::string ClsXML_Basic::TN_NORMAL_FLOWLINE = "NORMAL_FLOWLINE";
const std::string ClsXML_Basic::TN_DECISION_FLOWLINE = "DECISION_FLOWLINE";
const std::string ClsXML_Basic::TN_FLOWLINE_SOURCE_ID = "FLOWLINE_SOURCE_ID";
const std::string ClsXML_Basic::TN_FLOWLINE_DESTINATION_ID = "FLOWLINE_DESTINATION_ID";

const std::string ClsXML_Basic::AN_ID = "ID";
const std::string ClsXML_Basic::AN_ID_REF = "IDREF";
const std::string ClsXML_Basic::AN_PARENT_PAGE_ID = "PARENT_PAGE_ID";
const std::string ClsXML_Basic::AN_X_LEFT_UP = "X_LEFT_UP";
const std::string ClsXML_Basic::AN_Y_LEFT_UP = "Y_LEFT_UP";
const std::string ClsXML_Basic::AN_WIDTH = "WIDTH";
const std::string ClsXML_Basic::AN_HEIGHT = "HEIGHT";
const std::string ClsXML_Basic::AN_DIRECTION_TYPE = "DIRECTION_TYPE";
const std::string ClsXML_Basic::AN_DELAY_TYPE = "DELAY_TYPE";
// Both ends of a channel use the same attribute name, and further down the same "true". The reader
// relies on that: it checks the destination end with the source constants, so giving the two ends
// different texts means changing its lookup too.
const std::string ClsXML_Basic::AN_CHANNEL_SOURCE_IS_ENV = "IS_ENV";
const std::string ClsXML_Basic::AN_CHANNEL_DESTINATION_IS_ENV = "IS_ENV";

const std::string ClsXML_Basic::AV_DIRECTION_TYPE_BOTH = "both";
const std::string ClsXML_Basic::AV_DIRECTION_TYPE_FROM_SOURCE = "from_source";
const std::string ClsXML_Basic::AV_DIRECTION_TYPE_FROM_DESTINATION = "from_destination";
const std::string ClsXML_Basic::AV_DELAY_TYPE_DELAY = "delay";
const std::string ClsXML_Basic::AV_DELAY_TYPE_NO_DELAY = "no_delay";
const std::string ClsXML_Basic::AV_CHANNEL_SOURCE_IS_ENV_TRUE = "true";
const std::string ClsXML_Basic::AV_CHANNEL_DESTINATION_IS_ENV_TRUE = "true";
const std::string ClsXML_Basic::AV_CHANNEL_SOURCE_IS_ENV_FALSE = "false";
const std::string ClsXML_Basic::AV_CHANNEL_DESTINATION_IS_ENV_FALSE = "false";

// The numbers are the kinds the reader hands to insert_Symbol, so they have to agree with the
// model. Its search for a tag stops at 6 and its lists of passes name the kinds one by one; a
// seventh kind needs an entry in both, or its elements are passed over.
std::string ClsXML_Basic::rec_sym_tag(int kind) {
  switch (kind) {
    case 1: return TN_RECSYM_TEXTSYM;
    case 2: return TN_RECSYM_BLK_INST_REF;
    case 3: return TN_RECSYM_BLK_TYPE_REF;
    case 4: return TN_RECSYM_PRO_INST_REF;
    case 5: return TN_RECSYM_PRO_TYPE_REF;
    case 6: return TN_RECSYM_PROCEDURE_INST_REF;
  }
  return "";
}

// The kind number is not the reading order: condition is 7 here but is read before stop (5) and
// task (6), as the reader keeps its own ordered list of these tags. A new kind has to be added to
// that list and to the reader's search, which ends at 12.
std::string ClsXML_Basic::state_ma_tag(int kind) {
  switch (kind) {
    case 1: return TN_STATE_MA_SYM_START;
    case 2: return TN_STATE_MA_SYM_STATE;
    case 3: return TN_STATE_MA_SYM_OUTPUT;
    case 4: return TN_STATE_MA_SYM_INPUT;
    case 5: return TN_STATE_MA_SYM_STOP;
    case 6: return TN_STATE_MA_SYM_TASK;
    case 7: return TN_STATE_MA_SYM_CONDITION;
    case 8: return TN_STATE_MA_SYM_DECISION;
    case 9: return TN_STATE_MA_SYM_CREATE_PRO;
    case 10: return TN_STATE_MA_SYM_CALL_PROCEDURE;
    case 11: return TN_STATE_MA_SYM_PROCEDURE_START_STATE;
    case 12: return TN_STATE_MA_SYM_PROCEDURE_RETURN;
  }
  return "";
}

}  // namespace zeSDL
