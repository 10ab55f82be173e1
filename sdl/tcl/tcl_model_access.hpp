// The Tcl commands over the current model and what they share: the result
// array ::zeSDL_MAR::arr_MAR, the type-name parsers, the word conversions
// and the value lists.
//
// Frame of a command (the object command has its own):
//   1. a command that clears "first" clears the result array;
//   2. the word count ("wrong # args"); "after count" commands clear now;
//   3. no current model: "no current model";
//   4. the words are converted (integers never fail) and one facade
//      operation runs; a code other than the success code gives its message;
//   5. data comes back as "Result" = "MAR_OK" and the value keys, in order;
//      a failed write gives TCL_ERROR with an empty result.
#pragma once

#include <tcl.h>

#include <string>

#include "sdl/model/facade.hpp"

namespace zeSDL {
namespace TclExt {

// Bundles the Tcl commands and their helpers as static members, so no object is ever created. The
// state they share lies outside the class: the current model in AppVars and the result array in
// the interpreter. A command takes its words, runs an operation on the model, and AccessOK turns
// the code left in ClsMoAccessInfo into a Tcl outcome. The determine and get-from-string helpers
// convert incoming words, while the createValListScr family turns model data into text for the
// array.
class TclModelAccess {
 public:
  // The leading "::" makes the name absolute, so a write reaches the same array whatever namespace
  // the calling script is in. Tcl does not create a missing namespace on a write, so zeSDL_MAR
  // must exist first.
  static const char* const MAR;  // "::zeSDL_MAR::arr_MAR"

  // --- shared operations
  static int clear_MAR_ARR(Tcl_Interp* ip);
  // The success code differs per operation: get_PageSize passes 1, modify_PageWidth 34 and
  // delete_Page 31. The check runs after the operation, so a wrong number here would report
  // TCL_ERROR for a change the model has already taken.
  static bool AccessOK(Tcl_Interp* ip, const ClsMoAccessInfo& info, int success);
  // Returns 0 when the write worked, the reverse of AccessOK, where true is good. The set()
  // helpers of the frame compare with 0 and hand on a bool, which lets writes be chained with &&.
  static int OneDimVarSet(Tcl_Interp* ip, const char* array, const std::string& key, const std::string& value);
  static int OneDimVarSet(Tcl_Interp* ip, const char* array, const std::string& key, int value);
  static int TwoDimVarSet(Tcl_Interp* ip, const char* array, int id, const std::string& field,
                          const std::string& value);
  static int TwoDimVarSet(Tcl_Interp* ip, const char* array, const std::string& id, const std::string& field,
                          const std::string& value);
  static void createValListScr(const IntList& list, std::string& out);
  // Works for any list of pointers whose elements have get_Model_ID. Elements are dereferenced
  // unchecked, so the list must hold no null pointer.
  template <class List>
  static void createValListScr_IDs(const List& list, std::string& out) {
    IntList ids;
    // Keeps order and duplicates: elements with the IDs 7, 3, 7 give 7, 3, 7. An empty list passes
    // on an empty IntList.
    for (const auto* e : list) ids.push_back(e->get_Model_ID());
    createValListScr(ids, out);
  }
  static void createValListScr(const ClsFlowLine& line, std::string& out);
  static void createValListScr(const ClsChannel& chan, std::string& out);
  static void createValListScr(const ClsRecPaS& rect, std::string& out);
  // Copies the text unchanged. Text that needs treatment before it goes into the array takes
  // createValListScrForStrings instead, which the frame reaches through escaped().
  static void createValListScr(const std::string& text, std::string& out) { out = text; }
  static void createValListScrForStrings(const std::string& text, std::string& out);
  // Has no return value, unlike the three bool parsers below, so a caller learns the outcome from
  // kind alone.
  static void determine_SymbolType(const std::string& name, int& kind);
  static void determine_StateMachineSymbolType(const std::string& name, int& kind);
  static bool determine_ChanCompType(const std::string& name, ClsChanComp::e_CompType& kind);
  static bool determine_ChannelDelayType(const std::string& name, ClsChannel::e_DelayType& kind);
  static bool determine_ChannelDirectionType(const std::string& name, ClsChannel::e_DirectionType& kind);
  static std::string get_DiagramTypeAsString(int type);
  // The match is exact and case-sensitive: "ENV" is true, while "env" and "ENV " are false.
  static bool ChannelConPoint_is_Enviroment(const std::string& word) { return word == "ENV"; }
  static void get_IntList_from_space_separated_IntListString(const std::string& text, IntList& out);
  // The caller supplies the rectangle; rect_arg hands in one preset to 0, 0, 10, 10.
  static void get_PaS_from_space_separated_IntListString(const std::string& text, ClsRecPaS& out);

  // --- model commands
  static int create_EmptySysSpec(ClientData, Tcl_Interp*, int, const char**);
  static int modify_SysDiaName(ClientData, Tcl_Interp*, int, const char**);
  static int get_System_Model_ID(ClientData, Tcl_Interp*, int, const char**);
  // Takes Tcl_Obj words, so it has to be registered with Tcl_CreateObjCommand, while the commands
  // with const char** words go through Tcl_CreateCommand. Its answer is the interpreter result,
  // not an array entry.
  static int get_ReferencingDiagramID(ClientData, Tcl_Interp*, int, Tcl_Obj* const*);
  static int get_ProcedureDiagramFormalParameters(ClientData, Tcl_Interp*, int, const char**);
  static int modify_ProcedureDiaFormalParameters(ClientData, Tcl_Interp*, int, const char**);
  // --- page commands
  static int get_PageSize(ClientData, Tcl_Interp*, int, const char**);
  static int get_PageFrameInfo(ClientData, Tcl_Interp*, int, const char**);
  static int modify_PageWidth(ClientData, Tcl_Interp*, int, const char**);
  static int modify_PageHeight(ClientData, Tcl_Interp*, int, const char**);
  static int modify_PageFramePaS(ClientData, Tcl_Interp*, int, const char**);
  static int add_NewPage_after(ClientData, Tcl_Interp*, int, const char**);
  static int get_FirstPageID(ClientData, Tcl_Interp*, int, const char**);
  static int get_LastPageID(ClientData, Tcl_Interp*, int, const char**);
  static int get_NextPageID(ClientData, Tcl_Interp*, int, const char**);
  static int get_PreviousPageID(ClientData, Tcl_Interp*, int, const char**);
  static int delete_Page(ClientData, Tcl_Interp*, int, const char**);
  // --- rectangular symbols
  static int insert_RecSym(ClientData, Tcl_Interp*, int, const char**);
  static int get_Symbols(ClientData, Tcl_Interp*, int, const char**);
  static int modify_RecSym_Content(ClientData, Tcl_Interp*, int, const char**);
  static int set_RecSym_PaS(ClientData, Tcl_Interp*, int, const char**);
  static int delete_RecSym(ClientData, Tcl_Interp*, int, const char**);
  static int get_AllReferencedDiagrams(ClientData, Tcl_Interp*, int, const char**);
  // Not a command itself: without ClientData and words it cannot be registered, and it serves
  // commands that already hold a symbol list.
  static int write_Syms_to_Tcl_Interp(Tcl_Interp* ip, const SymbolList& syms);
  // The asked diagram comes by reference, so the caller must have found it before calling.
  static int write_ReferencedDiagrams_to_Tcl_Interp(Tcl_Interp* ip, const DiagramList& dias, const Diagram& asked);
  // --- channels
  static int get_Channels(ClientData, Tcl_Interp*, int, const char**);
  static int insert_BidirecChannel(ClientData, Tcl_Interp*, int, const char**);
  static int modify_Chan_Coords(ClientData, Tcl_Interp*, int, const char**);
  static int modify_ChanComp(ClientData, Tcl_Interp*, int, const char**);
  static int modify_Chan_Type(ClientData, Tcl_Interp*, int, const char**);
  static int delete_Chan(ClientData, Tcl_Interp*, int, const char**);
  static int write_Channels_to_Tcl_Interp(Tcl_Interp* ip, const ChannelList& chans);
  // --- state-machine symbols and flow lines
  static int insert_StateMachineSymbol(ClientData, Tcl_Interp*, int, const char**);
  static int modify_StateMachineSymbol_Content(ClientData, Tcl_Interp*, int, const char**);
  static int modify_StateMachineSymbol_PaS(ClientData, Tcl_Interp*, int, const char**);
  static int delete_StateMachineSymbol(ClientData, Tcl_Interp*, int, const char**);
  static int get_StateMachineSyms(ClientData, Tcl_Interp*, int, const char**);
  static int insert_FlowLine(ClientData, Tcl_Interp*, int, const char**);
  static int insert_DecisionFlowLine(ClientData, Tcl_Interp*, int, const char**);
  static int modify_FlowLineCoords(ClientData, Tcl_Interp*, int, const char**);
  static int modify_DecisionFlowLinePaS(ClientData, Tcl_Interp*, int, const char**);
  static int modify_DecisionFlowLineContent(ClientData, Tcl_Interp*, int, const char**);
  static int delete_FlowLine(ClientData, Tcl_Interp*, int, const char**);
  static int get_FlowLines(ClientData, Tcl_Interp*, int, const char**);
  static int write_StateMachineSyms_to_Tcl_Interp(Tcl_Interp* ip, const StateMachineSymList& syms);
  static int write_FlowLines_to_Tcl_Interp(Tcl_Interp* ip, const FlowLineList& lines);
  // --- files
  static int load_Model_from_File(ClientData, Tcl_Interp*, int, const char**);
  static int store_Model_in_File(ClientData, Tcl_Interp*, int, const char**);
  static int save_SDL_PR(ClientData, Tcl_Interp*, int, const char**);
};

}  // namespace TclExt
}  // namespace zeSDL
