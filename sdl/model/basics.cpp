/*
 * Builds the text forms of the rectangle and of the two kinds of result code; each code table is a
 * plain switch, so a number without a case gets the general text of its default branch.
 */
#include "sdl/model/basics.hpp"

#include "sdl/model/converter.hpp"

namespace zeSDL {

std::string ClsRecPaS::get_PaS_as_String() const {
  return Converter::Int_to_String(x_) + " " + Converter::Int_to_String(y_) + " " +
         Converter::Int_to_String(w_) + " " + Converter::Int_to_String(h_);
}

std::string ClsMoAccessInfo::get_Info_Message() const {
  switch (code_) {
    case 4: return "GET: requested symbol not part of location";
    case 7: return "GET: page unknown";
    case 13: return "INSERT: unconsidered symbol";
    case 15: return "INSERT: location no diagram";
    case 16: return "INSERT: page unknown";
    case 28: return "PAGE-INSERT: page ID exists";
    case 29: return "PAGE-INSERT: ancestor page unknown";
    case 30: return "PAGE-DELETE: one page needed";
    default: return "GetInfo-Error";
  }
}

// The numbering differs from get_Info_Message even where the texts match: an unknown page on GET
// is 6 here and 7 there, so codes cannot be passed between the tables.
std::string ClsMoAccess_ErrorReporter::get_ErrorMessage() const {
  switch (type_) {
    case 3: return "GET: requested symbol not part of location";
    case 6: return "GET: page unknown";
    case 11: return "INSERT: unconsidered symbol";
    case 13: return "INSERT: location no diagram";
    case 14: return "INSERT: page unknown";
    case 24: return "PAGE-INSERT: page ID exists";
    case 25: return "PAGE-INSERT: ancestor page unknown";
    case 26: return "PAGE-DELETE: one page needed";
    default: return "unspecified error";
  }
}

}  // namespace zeSDL
