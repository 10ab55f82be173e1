// Application state, package entry and the operations every command shares.
#include <tk.h>

#include "sdl/tcl/tcl_frame.hpp"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace zeSDL {

// The other three paths are built from inst_path_, which works because the class declares
// inst_path_ first and members are initialised in declaration order. With "." the debug directory
// becomes "./debug/" and the projects directory "./projects", the latter without a closing slash.
ClassAppVars::ClassAppVars()
    : inst_path_("."),
      debug_dir_(inst_path_ + "/debug/"),
      projects_dir_(inst_path_ + "/projects"),
      dummy_xml_(inst_path_ + "/dtd/dummy.xml") {}

// Built by a dynamic initialiser when the library is loaded, so a static initialiser in another
// source file cannot count on it being ready. Sdl_Init runs later and may read it.
ClassAppVars AppVars;

namespace TclExt {

using TMA = TclModelAccess;

// The leading colons make the name absolute, so a command writes to the same array whichever
// procedure or namespace it was called from. The namespace has to exist before the first write.
const char* const TclModelAccess::MAR = "::zeSDL_MAR::arr_MAR";

// Returns 0 for success and 1 for failure, so callers can write "if (clear_MAR_ARR(ip))" for the
// error path.
int TclModelAccess::clear_MAR_ARR(Tcl_Interp* ip) {
  // Unsetting the whole array drops the elements left by an earlier command, so a script cannot
  // mistake them for new results. Tcl_UnsetVar reports an error for a variable that does not
  // exist, so the array must be there before the first call; setting one element straight away
  // creates it again for the next call.
  if (Tcl_UnsetVar(ip, MAR, 0) != TCL_OK || Tcl_SetVar2(ip, MAR, "", "{ }", 0) == nullptr) {
    frame::fail(ip, "Script error");
    return 1;
  }
  return 0;
}

// The success code depends on the operation: the element commands pass 10 after an insert, 1 after
// a lookup, 34 after a change and 39 after a delete. A different code counts as failure and its
// message goes to frame::fail, so a check with the wrong number rejects a good result.
bool TclModelAccess::AccessOK(Tcl_Interp* ip, const ClsMoAccessInfo& info, int success) {
  if (info.get_Info() == success) return true;
  frame::fail(ip, info.get_Info_Message());
  return false;
}

// Both the one- and two-dimensional setters end here and return 0 for success, 1 for failure. Only
// the value is converted; the key is passed on as it stands.
int TclModelAccess::OneDimVarSet(Tcl_Interp* ip, const char* array, const std::string& key,
                                 const std::string& value) {
  // Tcl 8.6 holds a character beyond U+FFFF as a surrogate pair.
  return Tcl_SetVar2(ip, array, key.c_str(), Converter::split_Astral(value).c_str(), 0) ? 0 : 1;
}

int TclModelAccess::OneDimVarSet(Tcl_Interp* ip, const char* array, const std::string& key, int value) {
  return OneDimVarSet(ip, array, key, Converter::Int_to_String(value));
}

int TclModelAccess::TwoDimVarSet(Tcl_Interp* ip, const char* array, int id, const std::string& field,
                                 const std::string& value) {
  return TwoDimVarSet(ip, array, Converter::Int_to_String(id), field, value);
}

int TclModelAccess::TwoDimVarSet(Tcl_Interp* ip, const char* array, const std::string& id,
                                 const std::string& field, const std::string& value) {
  // A Tcl array has a single key, so the two dimensions are joined by a comma: ID 17 and field
  // "PaS" give the key "17,PaS". Scripts spell the key the same way, so no blank may be added.
  return OneDimVarSet(ip, array, id + "," + field, value);
}

// The overloads for lines, channels and rectangles reduce their argument to an IntList and finish
// here, which keeps one text form for all number lists.
void TclModelAccess::createValListScr(const IntList& list, std::string& out) {
  out = Converter::IntList_to_String(list);
}

void TclModelAccess::createValListScr(const ClsFlowLine& line, std::string& out) {
  IntList l;
  line.get_Coords_as_IntList(l);
  createValListScr(l, out);
}

void TclModelAccess::createValListScr(const ClsChannel& chan, std::string& out) {
  IntList l;
  chan.get_Coords_as_IntList(l);
  createValListScr(l, out);
}

void TclModelAccess::createValListScr(const ClsRecPaS& rect, std::string& out) {
  createValListScr(rect.get_PaS_as_IntList(), out);
}

void TclModelAccess::createValListScrForStrings(const std::string& text, std::string& out) {
  out = Converter::StringToMAR_String(text);
}

// Each name carries its own number because the table is not in numeric order: "ProInstRefSym"
// stands second but gives 4. The comparison is exact. An unknown name leaves kind at 0 after two
// diagnostic lines, and callers must test for 0 before using it.
void TclModelAccess::determine_SymbolType(const std::string& name, int& kind) {
  static const std::pair<const char*, int> names[] = {
      {"TextSym", 1},       {"ProInstRefSym", 4}, {"ProTypeRefSym", 5},
      {"BlkInstRefSym", 2}, {"BlkTypeRefSym", 3}, {"ProcedureInstRefSym", 6}};
  kind = 0;
  for (const auto& [n, k] : names)
    if (name == n) {
      kind = k;
      return;
    }
  DebugPrinter::print(
      "error in: void zeSDL::TclExt::TclModelAccess::determine_SymbolType(const string str_SymbolType, "
      "e_SymbolType & SymbolType)",
      true);
  DebugPrinter::print("unknown Tcl-SymbolType", true);
}

// The number comes from the position in the table plus one: "StateMaInputSym" has index 3 and
// gives 4, which is e_Input. The names must therefore follow the order of
// e_StateMachineSymbolType, and the loop bound of 12 must grow with the table.
void TclModelAccess::determine_StateMachineSymbolType(const std::string& name, int& kind) {
  static const char* const names[] = {
      "StateMaStartStateSym", "StateMaStateSym",     "StateMaOutputSym",
      "StateMaInputSym",      "StateMaStopSym",      "StateMaTaskSym",
      "StateMaConditionSym",  "StateMaDecisionSym",  "StateMaCreateProSym",
      "StateMaCallProcedureSym", "StateMaProcedureStartStateSym", "StateMaProcedureReturnSym"};
  kind = 0;
  for (int i = 0; i < 12; ++i)
    if (name == names[i]) {
      kind = i + 1;
      return;
    }
  DebugPrinter::print("error in: void zeSDL::TclExt::TclModelAccess::determine_StateMachineSymbolType(...)",
                      true);
  DebugPrinter::print("unknown Tcl-SymbolType", true);
}

// On false, kind is not written. Callers pass an uninitialised variable, so they may read it only
// after a true result; the same holds for the delay and direction functions below.
bool TclModelAccess::determine_ChanCompType(const std::string& name, ClsChanComp::e_CompType& kind) {
  static const std::pair<const char*, ClsChanComp::e_CompType> names[] = {
      {"ChanName", ClsChanComp::e_Name},
      {"ChanSourceSig", ClsChanComp::e_SourceSigList},
      {"ChanDestSig", ClsChanComp::e_DestSigList},
      {"ChanSourceCon", ClsChanComp::e_SourceCon},
      {"ChanDestCon", ClsChanComp::e_DestCon}};
  for (const auto& [n, k] : names)
    if (name == n) {
      kind = k;
      return true;
    }
  return false;
}

bool TclModelAccess::determine_ChannelDelayType(const std::string& name, ClsChannel::e_DelayType& kind) {
  if (name == "delay") kind = ClsChannel::e_Delay;
  else if (name == "no_delay") kind = ClsChannel::e_NoDelay;
  else return false;
  return true;
}

bool TclModelAccess::determine_ChannelDirectionType(const std::string& name,
                                                    ClsChannel::e_DirectionType& kind) {
  if (name == "both") kind = ClsChannel::e_Both;
  else if (name == "from_source") kind = ClsChannel::e_FromSource;
  else if (name == "from_destination") kind = ClsChannel::e_FromDestination;
  else return false;
  return true;
}

// Numbers outside 1 to 6 give "none" rather than an error, so a script still receives a word.
std::string TclModelAccess::get_DiagramTypeAsString(int type) {
  switch (type) {
    case 1: return "SysDia";
    case 2: return "BlkDia";
    case 3: return "ProDia";
    case 4: return "BlkTypeDia";
    case 5: return "ProTypeDia";
    case 6: return "ProcedureDia";
  }
  return "none";
}

// Pieces between single blanks, each read by its leading number; the empty
// text is the empty list.
void TclModelAccess::get_IntList_from_space_separated_IntListString(const std::string& text, IntList& out) {
  // The text "10 20" is cut at index 2 and yields 10 and then 20. Every blank separates, so a
  // doubled or trailing blank produces an empty piece, which also goes through leading_int and
  // adds an entry.
  out.clear();
  if (text.empty()) return;
  std::size_t start = 0;
  for (;;) {
    std::size_t blank = text.find(' ', start);
    out.push_back(leading_int(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start).c_str()));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
}

// The first four numbers; missing numbers read as 0.
void TclModelAccess::get_PaS_from_space_separated_IntListString(const std::string& text, ClsRecPaS& out) {
  IntList l;
  get_IntList_from_space_separated_IntListString(text, l);
  // Pads a short list without cutting a long one: "5 6" becomes 5, 6, 0, 0, while a list of six
  // keeps its length and the last two are ignored. Without the padding, the indexing below could
  // run past the end.
  l.resize(std::max<std::size_t>(l.size(), 4), 0);
  out.set_PaS(l[0], l[1], l[2], l[3]);
}

}  // namespace TclExt
}  // namespace zeSDL

using zeSDL::TclExt::TclModelAccess;

namespace {

// Ties a script command name to its handler. Its address is handed to Tcl as client data, so a
// registered Entry must stay in place as long as the command can be called.
struct Entry {
  const char* name;
  Tcl_CmdProc* proc;
};

// The words as the model keeps texts: Tcl 8.6 hands a character beyond
// U+FFFF over as a surrogate pair, which becomes the one UTF-8 character
// it stands for; the result array gets it back in Tcl's form.
int words_as_utf8(ClientData entry, Tcl_Interp* ip, int argc, const char** argv) {
  Tcl_CmdProc* proc = static_cast<const Entry*>(entry)->proc;
  bool pair = false;
  // Surrogates in UTF-8 form begin with the byte 0xED, so a word without it needs no conversion.
  // The byte also starts the ordinary characters U+D000 to U+D7FF, so such text takes the longer
  // path too.
  for (int i = 0; i < argc && !pair; ++i) pair = std::strchr(argv[i], '\xED') != nullptr;
  if (!pair) return proc(nullptr, ip, argc, argv);
  // The vector gets its full size here and does not grow afterwards. The pointers collected below
  // depend on that, since a reallocation would move the strings. Each string is also converted
  // before its c_str is taken.
  std::vector<std::string> words(argv, argv + argc);
  std::vector<const char*> joined;
  for (std::string& w : words) {
    w = zeSDL::Converter::join_Surrogates(w);
    joined.push_back(w.c_str());
  }
  // Tcl's argument vectors end with a null pointer that argc does not count, and the copy keeps
  // that form.
  joined.push_back(nullptr);
  // The converted words die when this call returns, so a handler must copy any text it wants to
  // keep.
  return proc(nullptr, ip, argc, joined.data());
}

}  // namespace

// Tcl's load command finds the entry point by name, with the package name capitalised before
// "_Init". C linkage keeps the name unmangled, and the attribute exports it even when the library
// is built with hidden symbols.
extern "C" __attribute__((visibility("default"))) int Sdl_Init(Tcl_Interp* ip) {
  // With stubs, Tcl and Tk functions are called through tables that these two calls fill in, so
  // they must come before any other Tcl or Tk call.
  if (!Tcl_InitStubs(ip, "8.0", 0)) return TCL_ERROR;
  if (!Tk_InitStubs(ip, "8.0", 0)) return TCL_ERROR;
  if (Tcl_PkgProvide(ip, "sdl", "1.0") != TCL_OK) return TCL_ERROR;
  zeSDL::DebugPrinter::get_Instance("");
  using T = TclModelAccess;
  // The list is split in two because the object command has to be registered between the parts.
  // Scripts call the names on the left, so renaming one breaks them even if the handler stays.
  const Entry first[] = {
      {"create_EmptySysSpec", T::create_EmptySysSpec},
      {"load_Model_from_File", T::load_Model_from_File},
      {"store_Model_in_File", T::store_Model_in_File},
      {"save_SDL_PR_in_File", T::save_SDL_PR},
      {"modify_SysDiaName_in_Model", T::modify_SysDiaName},
      {"get_System_Model_ID", T::get_System_Model_ID},
  };
  const Entry rest[] = {
      {"get_ProcedureFormalParameters_from_Model", T::get_ProcedureDiagramFormalParameters},
      {"modify_ProcedureDiaFormalParameters_in_Model", T::modify_ProcedureDiaFormalParameters},
      {"get_PageSize_from_Model", T::get_PageSize},
      {"get_PageFrameInfo_from_Model", T::get_PageFrameInfo},
      {"modify_PageWidth_in_Model", T::modify_PageWidth},
      {"modify_PageHeight_in_Model", T::modify_PageHeight},
      {"modify_PageFramePaS_in_Model", T::modify_PageFramePaS},
      {"add_NewPage_after_in_Model", T::add_NewPage_after},
      {"get_FirstPageID_from_Model", T::get_FirstPageID},
      {"get_LastPageID_from_Model", T::get_LastPageID},
      {"get_NextPageID_from_Model", T::get_NextPageID},
      {"get_PreviousPageID_from_Model", T::get_PreviousPageID},
      {"delete_Page_from_Model", T::delete_Page},
      {"insert_RecSym_into_Model", T::insert_RecSym},
      {"get_Symbols_from_Model", T::get_Symbols},
      {"modify_RecSym_Content_in_Model", T::modify_RecSym_Content},
      {"set_RecSymbolPaS_in_Model", T::set_RecSym_PaS},
      {"delete_RecSym_from_Model", T::delete_RecSym},
      {"get_AllReferencedDiagrams_from_Model", T::get_AllReferencedDiagrams},
      {"get_Channels_from_Model", T::get_Channels},
      {"insert_BidirecChannel_into_Model", T::insert_BidirecChannel},
      {"modify_Chan_Coords_in_Model", T::modify_Chan_Coords},
      {"modify_ChanComp_in_Model", T::modify_ChanComp},
      {"modify_Chan_Type_in_Model", T::modify_Chan_Type},
      {"delete_Chan_from_Model", T::delete_Chan},
      {"insert_StateMachineSymbol_into_Model", T::insert_StateMachineSymbol},
      {"modify_StateMachineSymbol_Content_in_Model", T::modify_StateMachineSymbol_Content},
      {"modify_StateMachineSymbol_PaS_in_Model", T::modify_StateMachineSymbol_PaS},
      {"delete_StateMachineSymbol_from_Model", T::delete_StateMachineSymbol},
      {"get_StateMachineSyms_from_Model", T::get_StateMachineSyms},
      {"insert_FlowLine_into_Model", T::insert_FlowLine},
      {"insert_DecisionFlowLine_into_Model", T::insert_DecisionFlowLine},
      {"modify_FlowLineCoords_in_Model", T::modify_FlowLineCoords},
      {"modify_DecisionFlowLinePaS_in_Model", T::modify_DecisionFlowLinePaS},
      {"modify_DecisionFlowLineContent_in_Model", T::modify_DecisionFlowLineContent},
      {"delete_FlowLine_from_Model", T::delete_FlowLine},
      {"get_FlowLines_from_Model", T::get_FlowLines},
  };
  // The table's order: the object command stands seventh. Each word
  // command goes through words_as_utf8, which the procedure's own entry
  // (kept for the life of the library) tells what to call.
  static const std::vector<Entry> kept = [&] {
    // The two local arrays vanish when Sdl_Init returns, so their entries are copied into the
    // static vector. This runs once; a load into a second interpreter uses the same vector. It is
    // const, so the element addresses given to Tcl do not move.
    std::vector<Entry> all(std::begin(first), std::end(first));
    all.insert(all.end(), std::begin(rest), std::end(rest));
    return all;
  }();
  const std::size_t n_first = std::size(first);
  // The cast is needed only because client data is a plain void pointer; words_as_utf8 reads the
  // entry and does not change it.
  for (std::size_t i = 0; i < n_first; ++i)
    Tcl_CreateCommand(ip, kept[i].name, words_as_utf8, const_cast<Entry*>(&kept[i]), nullptr);
  // Registered directly with no Entry: an object command receives Tcl_Obj arguments, which do not
  // fit the string signature of words_as_utf8.
  Tcl_CreateObjCommand(ip, "get_ReferencingDiagramID_from_Model", T::get_ReferencingDiagramID, nullptr, nullptr);
  for (std::size_t i = n_first; i < kept.size(); ++i)
    Tcl_CreateCommand(ip, kept[i].name, words_as_utf8, const_cast<Entry*>(&kept[i]), nullptr);
  // The global flag matters when the package is loaded from inside a procedure, where the
  // variables would otherwise be local and vanish with it.
  Tcl_SetVar(ip, "ApplInstPath", zeSDL::AppVars.get_Appl_Inst_Path().c_str(), TCL_GLOBAL_ONLY);
  Tcl_SetVar(ip, "DefaultProjectsDir", zeSDL::AppVars.get_DefaultProjectsDir().c_str(), TCL_GLOBAL_ONLY);
  return TCL_OK;
}
