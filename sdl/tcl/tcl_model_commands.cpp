// Model, page and file commands.
#include <memory>

#include "sdl/files/sdl_pr_writer.hpp"
#include "sdl/files/xml_reader.hpp"
#include "sdl/tcl/tcl_frame.hpp"

namespace zeSDL {
namespace TclExt {

using namespace frame;

// --- model commands ------------------------------------------------------------

int TclModelAccess::create_EmptySysSpec(ClientData, Tcl_Interp* ip, int argc, const char**) {
  // No current model is asked for here, since this command is one of the two that install one;
  // load_Model_from_File is the other.
  if (!count_ok(ip, argc, 1)) return TCL_ERROR;
  // Built before the old model goes, so an exception from the constructor leaves the current model
  // in place.
  auto fresh = std::make_unique<SysSpec>();
  // Deleting is harmless when no model was set, as delete ignores null. Until the next line
  // AppVars still holds the freed pointer, so nothing that reads the model may come between.
  delete AppVars.get_SysSpec();
  // release() gives up ownership: from here the raw pointer in AppVars is the owner, and the next
  // create or load deletes it.
  AppVars.set_SysSpec(fresh.release());
  return TCL_OK;
}

int TclModelAccess::modify_SysDiaName(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  // The wanted count includes the command name, so 2 means one argument. The lambda runs after
  // simple() has checked the count, which is what makes reading argv[1] valid.
  return simple(ip, argc, 2, 34, [&](SysSpec& m, ClsMoAccessInfo& info) { m.modify_SysDiaName(argv[1], info); });
}

int TclModelAccess::get_System_Model_ID(ClientData, Tcl_Interp* ip, int argc, const char**) {
  // The count comes before the clear, so a call with wrong words leaves the earlier results in the
  // array. Commands built on cleared() empty it first.
  if (!count_ok(ip, argc, 1)) return TCL_ERROR;
  if (clear_MAR_ARR(ip)) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  int id = m->get_System_Model_ID();
  // The && chain stops at the first failed write, so the ID is not attempted when "Result" could
  // not be written.
  return result_ok(ip) && set(ip, "System_Model_ID", id) ? TCL_OK : TCL_ERROR;
}

int TclModelAccess::get_ReferencingDiagramID(ClientData, Tcl_Interp* ip, int objc, Tcl_Obj* const* objv) {
  ClsMoAccessInfo info;
  if (objc != 2) {
    // The 1 keeps the command name in the message, which ends in: should be "name refID".
    Tcl_WrongNumArgs(ip, 1, objv, "refID");
    return TCL_ERROR;
  }
  int id = 0;
  // Stricter than num(): a word such as "12x" is refused, and Tcl itself leaves the message in the
  // interpreter.
  if (Tcl_GetIntFromObj(ip, objv[1], &id) != TCL_OK) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  int ref = m->get_ReferencingDiagramID(id, info);
  if (!AccessOK(ip, info, 1)) return TCL_ERROR;
  // The new object starts with no references and the interpreter result takes it over, so it is
  // not released here.
  Tcl_SetObjResult(ip, Tcl_NewIntObj(ref));
  return TCL_OK;
}

int TclModelAccess::get_ProcedureDiagramFormalParameters(ClientData, Tcl_Interp* ip, int argc,
                                                         const char** argv) {
  return cleared(ip, argc, 2, [&](SysSpec& m) {
    ClsMoAccessInfo info;
    std::string text;
    m.get_ProcedureDiaFormalParameters(num(argv[1]), text, info);
    if (!AccessOK(ip, info, 1)) return TCL_ERROR;
    // The parameter text goes through escaped() before it is written, as the page name does in
    // get_PageFrameInfo.
    return result_ok(ip) && set(ip, "HP_FormalParameters", escaped(text)) ? TCL_OK : TCL_ERROR;
  });
}

int TclModelAccess::modify_ProcedureDiaFormalParameters(ClientData, Tcl_Interp* ip, int argc,
                                                        const char** argv) {
  return simple(ip, argc, 3, 34, [&](SysSpec& m, ClsMoAccessInfo& info) {
    m.modify_ProcedureDiaFormalParameters(num(argv[1]), argv[2], info);
  });
}

// --- page commands ---------------------------------------------------------------

int TclModelAccess::modify_PageWidth(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return simple(ip, argc, 4, 34, [&](SysSpec& m, ClsMoAccessInfo& info) {
    m.modify_PageWidth(num(argv[1]), num(argv[2]), num(argv[3]), info);
  });
}

int TclModelAccess::modify_PageHeight(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return simple(ip, argc, 4, 34, [&](SysSpec& m, ClsMoAccessInfo& info) {
    m.modify_PageHeight(num(argv[1]), num(argv[2]), num(argv[3]), info);
  });
}

int TclModelAccess::modify_PageFramePaS(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  // Seven words are the command name and six numbers, handed to the model in the order they were
  // typed.
  return simple(ip, argc, 7, 34, [&](SysSpec& m, ClsMoAccessInfo& info) {
    m.modify_PageFramePaS(num(argv[1]), num(argv[2]), num(argv[3]), num(argv[4]), num(argv[5]),
                          num(argv[6]), info);
  });
}

int TclModelAccess::add_NewPage_after(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return simple(ip, argc, 3, 26, [&](SysSpec& m, ClsMoAccessInfo& info) {
    m.add_NewPage_after(num(argv[1]), num(argv[2]), info);
  });
}

int TclModelAccess::delete_Page(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return simple(ip, argc, 3, 31,
                [&](SysSpec& m, ClsMoAccessInfo& info) { m.delete_Page(num(argv[1]), num(argv[2]), info); });
}

namespace {

// A page getter: clear first, count, one facade call, then its keys.
template <class F>
int page_getter(Tcl_Interp* ip, int argc, int want, int success, F&& call) {
  // The success code is passed back into the call as its last argument, so it stands beside the
  // word count in each getter. The bool of the call becomes the Tcl code here.
  return cleared(ip, argc, want, [&](SysSpec& m) {
    ClsMoAccessInfo info;
    return call(m, info, success) ? TCL_OK : TCL_ERROR;
  });
}

}  // namespace

int TclModelAccess::get_FirstPageID(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return page_getter(ip, argc, 2, 22, [&](SysSpec& m, ClsMoAccessInfo& info, int ok) {
    int id = m.get_FirstPageID(num(argv[1]), info);
    // The ID is fetched first but written only once AccessOK has accepted the code, so a refused
    // request leaves no "FirstPageID" in the cleared array.
    return AccessOK(ip, info, ok) && result_ok(ip) && set(ip, "FirstPageID", id);
  });
}

int TclModelAccess::get_LastPageID(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return page_getter(ip, argc, 2, 22, [&](SysSpec& m, ClsMoAccessInfo& info, int ok) {
    int id = m.get_LastPageID(num(argv[1]), info);
    return AccessOK(ip, info, ok) && result_ok(ip) && set(ip, "LastPageID", id);
  });
}

int TclModelAccess::get_NextPageID(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return page_getter(ip, argc, 3, 22, [&](SysSpec& m, ClsMoAccessInfo& info, int ok) {
    // Starts at a value other than e_Neighbour, so "NextPageExists" becomes "true" only if the
    // model sets it.
    ClsPageManager::e_PageIndex pos = ClsPageManager::e_First;
    int id = m.get_NextPageID(num(argv[1]), num(argv[2]), pos, info);
    // "NextPageID" is written even when "NextPageExists" is "false", so a script has to test the
    // flag before using the ID as a neighbour.
    return AccessOK(ip, info, ok) && result_ok(ip) &&
           set(ip, "NextPageExists", pos == ClsPageManager::e_Neighbour ? "true" : "false") &&
           set(ip, "NextPageID", id);
  });
}

int TclModelAccess::get_PreviousPageID(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return page_getter(ip, argc, 3, 22, [&](SysSpec& m, ClsMoAccessInfo& info, int ok) {
    ClsPageManager::e_PageIndex pos = ClsPageManager::e_First;
    // The model reports through pos whether the returned ID is a real neighbour; the ID alone does
    // not tell.
    int id = m.get_PreviousPageID(num(argv[1]), num(argv[2]), pos, info);
    return AccessOK(ip, info, ok) && result_ok(ip) &&
           set(ip, "PreviousPageExists", pos == ClsPageManager::e_Neighbour ? "true" : "false") &&
           set(ip, "PreviousPageID", id);
  });
}

int TclModelAccess::get_PageSize(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return page_getter(ip, argc, 3, 1, [&](SysSpec& m, ClsMoAccessInfo& info, int ok) {
    int w = 0, h = 0;
    m.get_PageSize(num(argv[1]), num(argv[2]), w, h, info);
    return AccessOK(ip, info, ok) && result_ok(ip) && set(ip, "PageWidth", w) && set(ip, "PageHeight", h);
  });
}

int TclModelAccess::get_PageFrameInfo(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return page_getter(ip, argc, 3, 1, [&](SysSpec& m, ClsMoAccessInfo& info, int ok) {
    ClsRecPaS frame_rect;
    std::string type, name, index;
    m.get_PageFrameInfo(num(argv[1]), num(argv[2]), frame_rect, type, name, index, info);
    // The name passes through escaped() and the rectangle through rect(), while the type and index
    // are written as the model gives them.
    return AccessOK(ip, info, ok) && result_ok(ip) && set(ip, "HP_DiaType", type) &&
           set(ip, "HP_Name", escaped(name)) && set(ip, "HP_Index", index) &&
           set(ip, "FramePaS", rect(frame_rect));
  });
}

// --- file commands ---------------------------------------------------------------

int TclModelAccess::load_Model_from_File(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  if (!count_ok(ip, argc, 2)) return TCL_ERROR;
  if (clear_MAR_ARR(ip)) return TCL_ERROR;
  // Declared outside the try block so that the loaded model outlives it.
  std::unique_ptr<SysSpec> fresh;
  try {
    fresh = std::make_unique<SysSpec>();
    // Reads into a separate model. If it throws, the current model is untouched and the unique_ptr
    // frees the half-loaded one.
    fresh->load(argv[1]);
  } catch (const ClsXML_Reader_ErrorReporter& e) {
    // A refused file still returns TCL_OK: the script learns of it from "LoadingState", and
    // TCL_ERROR is left for a failed write. The braces make the message one list element, so bad
    // tag is stored as {bad tag}.
    return set(ip, "LoadingState", "Error") && set(ip, "ErrorType", "ReaderError") &&
                   set(ip, "ErrorMessage", "{" + e.get_ErrorMessage() + "}")
               ? TCL_OK
               : TCL_ERROR;
  } catch (...) {
    // Catches whatever the reader's own error type does not cover, so no C++ exception passes into
    // Tcl. No "ErrorMessage" is written in this case.
    return set(ip, "LoadingState", "Error") && set(ip, "ErrorType", "unconsidered") ? TCL_OK : TCL_ERROR;
  }
  // Reached only after a complete load; pointers into the old model are invalid from here on.
  delete AppVars.get_SysSpec();
  AppVars.set_SysSpec(fresh.release());
  return set(ip, "LoadingState", "OK") ? TCL_OK : TCL_ERROR;
}

int TclModelAccess::store_Model_in_File(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  if (!count_ok(ip, argc, 2)) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  bool ok = false;
  std::string message;
  try {
    // The message is filled by reference, so its text is still at hand after an exception.
    ok = m->store(argv[1], message);
  } catch (...) {
    ok = false;
  }
  // The array is not cleared by this command, so "StoringState" overwrites its earlier value and
  // other keys stay.
  if (!set(ip, "StoringState", ok ? "OK" : "Error")) return TCL_ERROR;
  // A text that cannot be stored is named, as a refused load is; the
  // message of an earlier store never stays beside a later outcome.
  Tcl_UnsetVar2(ip, MAR, "ErrorMessage", 0);
  // A failure without a text gives "StoringState" = "Error" and no "ErrorMessage" key.
  if (!ok && !message.empty() && !set(ip, "ErrorMessage", "{" + message + "}")) return TCL_ERROR;
  return TCL_OK;
}

int TclModelAccess::save_SDL_PR(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  ClsSDL_PR_Writer writer;
  if (!count_ok(ip, argc, 3)) return TCL_ERROR;
  if (clear_MAR_ARR(ip)) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  try {
    // Only the exact word "true" switches the flag on; "True" and "1" count as false.
    writer.write_SysSpec(*m, argv[1], std::string(argv[2]) == "true");
  } catch (const ClsSDL_PR_Writer_StateMaSymError& e) {
    // Type 2 and type 1 have their own names; any other value falls through to "sms_none".
    const char* type = e.get_StateMaErrorType() == 2   ? "sms_transition_not_complete"
                       : e.get_StateMaErrorType() == 1 ? "sms_illegal_start_state"
                                                       : "sms_none";
    // The three IDs let the script find the symbol, its page and its diagram. As with a refused
    // load, the command itself returns TCL_OK.
    return set(ip, "GeneratingPR_State", "Error") && set(ip, "ErrorType", type) &&
                   set(ip, "Symbol_ID", e.get_Symbol_ID()) && set(ip, "Page_ID", e.get_PageID()) &&
                   set(ip, "Diagram_ID", e.get_DiagramID())
               ? TCL_OK
               : TCL_ERROR;
  } catch (const ClsSDL_PR_Writer_UnspecifiedError& e) {
    // A text that cannot be written is named, as for a refused store.
    if (!set(ip, "GeneratingPR_State", "Error") || !set(ip, "ErrorType", "not_specified")) return TCL_ERROR;
    // The key is left out when there is no text. Since the array was cleared above, a missing
    // "ErrorMessage" then really means none was given.
    if (!e.get_ErrorMessage().empty() && !set(ip, "ErrorMessage", "{" + e.get_ErrorMessage() + "}"))
      return TCL_ERROR;
    return TCL_OK;
  } catch (...) {
    // Gives the same state and type as the unspecified writer error, but without a message.
    return set(ip, "GeneratingPR_State", "Error") && set(ip, "ErrorType", "not_specified") ? TCL_OK
                                                                                          : TCL_ERROR;
  }
  return set(ip, "GeneratingPR_State", "OK") ? TCL_OK : TCL_ERROR;
}

}  // namespace TclExt
}  // namespace zeSDL
