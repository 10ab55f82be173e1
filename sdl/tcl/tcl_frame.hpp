// Small steps of the command frame shared by the command files.
#pragma once

#include <tcl.h>

#include <string>

#include "sdl/model/converter.hpp"
#include "sdl/tcl/app_vars.hpp"
#include "sdl/tcl/tcl_model_access.hpp"

namespace zeSDL {
namespace TclExt {
namespace frame {

inline int fail(Tcl_Interp* ip, const std::string& message) {
  Tcl_SetResult(ip, const_cast<char*>(message.c_str()), TCL_VOLATILE);
  return TCL_ERROR;
}

// False (with "wrong # args") when the count differs.
inline bool count_ok(Tcl_Interp* ip, int argc, int want) {
  if (argc == want) return true;
  fail(ip, "wrong # args");
  return false;
}

// The current model, or none with "no current model".
inline SysSpec* model(Tcl_Interp* ip) {
  SysSpec* m = AppVars.get_SysSpec();
  if (!m) fail(ip, "no current model");
  return m;
}

inline int num(const char* word) { return leading_int(word); }

// "Result" = "MAR_OK", written directly.
inline bool result_ok(Tcl_Interp* ip) {
  return Tcl_SetVar2(ip, TclModelAccess::MAR, "Result", "MAR_OK", 0) != nullptr;
}

inline bool set(Tcl_Interp* ip, const std::string& key, const std::string& value) {
  return TclModelAccess::OneDimVarSet(ip, TclModelAccess::MAR, key, value) == 0;
}

inline bool set(Tcl_Interp* ip, const std::string& key, int value) {
  return TclModelAccess::OneDimVarSet(ip, TclModelAccess::MAR, key, value) == 0;
}

inline bool set(Tcl_Interp* ip, int id, const std::string& field, const std::string& value) {
  return TclModelAccess::TwoDimVarSet(ip, TclModelAccess::MAR, id, field, value) == 0;
}

inline std::string escaped(const std::string& text) {
  std::string out;
  TclModelAccess::createValListScrForStrings(text, out);
  return out;
}

inline std::string rect(const ClsRecPaS& r) {
  std::string out;
  TclModelAccess::createValListScr(r, out);
  return out;
}

inline ClsRecPaS rect_arg(const char* word) {
  ClsRecPaS r(0, 0, 10, 10);
  TclModelAccess::get_PaS_from_space_separated_IntListString(word, r);
  return r;
}

inline IntList list_arg(const char* word) {
  IntList l;
  TclModelAccess::get_IntList_from_space_separated_IntListString(word, l);
  return l;
}

// A command that clears the result array first: clear, count, current
// model, then the body (which returns TCL_OK or TCL_ERROR).
template <class F>
int cleared(Tcl_Interp* ip, int argc, int want, F&& body) {
  if (TclModelAccess::clear_MAR_ARR(ip)) return TCL_ERROR;
  if (!count_ok(ip, argc, want)) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  return body(*m);
}

// A refused kind name: "Result" = "MAR_ERROR" and, when that was written,
// the message.
inline int mar_error(Tcl_Interp* ip, const std::string& message) {
  if (set(ip, "Result", "MAR_ERROR")) fail(ip, message);
  return TCL_ERROR;
}

// The end of an insert: the success code, then "Result" and "NewObj_Model_ID".
inline int new_object(Tcl_Interp* ip, const ClsMoAccessInfo& info, int id) {
  if (!TclModelAccess::AccessOK(ip, info, 10)) return TCL_ERROR;
  return result_ok(ip) && set(ip, "NewObj_Model_ID", id) ? TCL_OK : TCL_ERROR;
}

// A command that changes the model and reports only success or failure.
template <class F>
int simple(Tcl_Interp* ip, int argc, int want, int success, F&& call) {
  if (!count_ok(ip, argc, want)) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  ClsMoAccessInfo info;
  call(*m, info);
  return TclModelAccess::AccessOK(ip, info, success) ? TCL_OK : TCL_ERROR;
}

}  // namespace frame
}  // namespace TclExt
}  // namespace zeSDL
