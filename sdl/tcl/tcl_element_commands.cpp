// Rectangular-symbol, channel, state-machine symbol and flow-line commands.
#include "sdl/tcl/tcl_frame.hpp"

namespace zeSDL {
namespace TclExt {

using namespace frame;

namespace {

// Wraps the output parameter of createValListScr_IDs so that the ID list can be used inside the
// chained conditions of the writers. The auto parameter lets it serve symbol, diagram, channel and
// flow-line lists alike.
std::string ids_of_list(const auto& list) {
  std::string out;
  TclModelAccess::createValListScr_IDs(list, out);
  return out;
}

}  // namespace

// --- rectangular symbols -----------------------------------------------------

int TclModelAccess::insert_RecSym(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  // The count includes the command name in argv[0], so 9 means eight arguments; the same goes for
  // the other commands here.
  return cleared(ip, argc, 9, [&](SysSpec& m) {
    int dia = num(argv[1]), page = num(argv[2]);
    int kind = 0;
    determine_SymbolType(argv[3], kind);
    // The name lookup reports an unknown type only through 0, so this test has to come before the
    // model is asked to insert anything.
    if (kind == 0) return mar_error(ip, "unknown symbol type in proc: insert_RecSym_into_Model");
    ClsMoAccessInfo info;
    int id = -1;
    m.insert_Symbol(kind, dia, page, num(argv[4]), num(argv[5]), num(argv[6]), num(argv[7]), argv[8], id, info);
    // The insert has its own success code, 10. The same info object is filled again by the lookup
    // below, so this check cannot be moved after it.
    if (!AccessOK(ip, info, 10)) return TCL_ERROR;
    // The insert hands back just an ID, so the symbol is fetched again to learn whether it refers
    // to a diagram.
    const Symbol* s = m.get_RecSymbol(id, info);
    if (!AccessOK(ip, info, 1) || !s) return TCL_ERROR;
    if (!result_ok(ip) || !set(ip, "NewObj_Model_ID", id)) return TCL_ERROR;
    // Instance reference symbols create their own diagram, and the script needs that ID as well.
    // Asking is_referencing_Symbol first matters, because a symbol without a sub-diagram would
    // answer -1 and print a diagnostic line.
    if (s->is_referencing_Symbol() && !set(ip, "RefDia_Model_ID", s->get_referenced_Diagram_Model_ID()))
      return TCL_ERROR;
    return TCL_OK;
  });
}

// Returns 0 for success and 1 for failure, not a Tcl code; get_Symbols translates it. The first
// write that fails ends the work, and elements already written stay in the array.
int TclModelAccess::write_Syms_to_Tcl_Interp(Tcl_Interp* ip, const SymbolList& syms) {
  // Count and IDs come first and are written for an empty list too, so a script can read the count
  // without testing whether the element exists.
  if (!result_ok(ip) || !set(ip, "Count", static_cast<int>(syms.size())) || !set(ip, "IDs", ids_of_list(syms)))
    return 1;
  // The fields are written in separate passes: first every rectangle, then every text, then the
  // diagram IDs. For symbols 4 and 9 the order is "4,PaS", "9,PaS", "4,Text", "9,Text".
  for (const Symbol* s : syms)
    if (!set(ip, s->get_Model_ID(), "PaS", rect(s->get_PaS()))) return 1;
  for (const Symbol* s : syms)
    if (!set(ip, s->get_Model_ID(), "Text", escaped(s->get_content()))) return 1;
  // Symbols that refer to no diagram get no RefDia_Model_ID element, so a script must not read
  // that key for a text symbol.
  for (const Symbol* s : syms)
    if (s->is_referencing_Symbol() &&
        !set(ip, s->get_Model_ID(), "RefDia_Model_ID", Converter::Int_to_String(s->get_referenced_Diagram_Model_ID())))
      return 1;
  return 0;
}

int TclModelAccess::get_Symbols(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return cleared(ip, argc, 4, [&](SysSpec& m) {
    int kind = 0;
    determine_SymbolType(argv[1], kind);
    if (kind == 0) return mar_error(ip, "unknown symbol type in proc: get_Symbols_from_Model");
    ClsMoAccessInfo info;
    SymbolList syms;
    m.get_Syms(kind, num(argv[2]), num(argv[3]), syms, info);
    if (!AccessOK(ip, info, 1)) return TCL_ERROR;
    // Turns the writer's 0 or 1 into the code that Tcl expects.
    return write_Syms_to_Tcl_Interp(ip, syms) == 0 ? TCL_OK : TCL_ERROR;
  });
}

int TclModelAccess::modify_RecSym_Content(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  // The changing and deleting commands give simple() the word count, the expected success code and
  // the model call. Here 3 words are an ID and the new text, and 34 is the code for a completed
  // change.
  return simple(ip, argc, 3, 34,
                [&](SysSpec& m, ClsMoAccessInfo& info) { m.modify_SymbolContent(num(argv[1]), argv[2], info); });
}

int TclModelAccess::set_RecSym_PaS(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  // The rectangle arrives as four separate words after the ID, which makes six with the command
  // name. Insert commands for channels and decision lines take a rectangle as one word instead.
  return simple(ip, argc, 6, 34, [&](SysSpec& m, ClsMoAccessInfo& info) {
    m.set_SymbolPaS(num(argv[1]), num(argv[2]), num(argv[3]), num(argv[4]), num(argv[5]), info);
  });
}

int TclModelAccess::delete_RecSym(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  // Deletion reports 39 when it succeeds, not the 34 used for changes; the registry gives 40 for
  // an ID it does not hold.
  return simple(ip, argc, 2, 39, [&](SysSpec& m, ClsMoAccessInfo& info) { m.delete_Symbol(num(argv[1]), info); });
}

// Two levels share the array: the asked diagram is written under the plain keys "Text" and
// "DiaType", the diagrams it refers to under keys with their ID in front, such as "12,Text".
int TclModelAccess::write_ReferencedDiagrams_to_Tcl_Interp(Tcl_Interp* ip, const DiagramList& dias,
                                                           const Diagram& asked) {
  std::string name;
  asked.get_HeaderPart_Name(name);
  if (!result_ok(ip) || !set(ip, "Count", static_cast<int>(dias.size())) ||
      !set(ip, "DiaType", get_DiagramTypeAsString(asked.get_DiagramType())) || !set(ip, "Text", escaped(name)) ||
      !set(ip, "IDs", ids_of_list(dias)))
    return 1;
  for (const Diagram* d : dias) {
    // The same string is filled again for each diagram, so its value must be written out before
    // the next round. The asked diagram's name has already been stored above.
    d->get_HeaderPart_Name(name);
    if (!set(ip, d->get_Model_ID(), "Text", escaped(name))) return 1;
  }
  for (const Diagram* d : dias)
    if (!set(ip, d->get_Model_ID(), "DiaType", get_DiagramTypeAsString(d->get_DiagramType()))) return 1;
  return 0;
}

int TclModelAccess::get_AllReferencedDiagrams(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  if (!count_ok(ip, argc, 2)) return TCL_ERROR;
  // The array is cleared before the model is fetched, so a call that fails later does not leave
  // the previous answer behind. A nonzero result means the clearing failed.
  if (clear_MAR_ARR(ip)) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  int id = num(argv[1]);
  ClsMoAccessInfo info;
  DiagramList dias;
  m->get_AllReferencedDiagrams(id, dias, info);
  if (!AccessOK(ip, info, 1)) return TCL_ERROR;
  // The list does not include the data of the asked diagram, so it is looked up on its own. Both
  // lookups must report 1, each checked before info is used again.
  const Diagram* d = m->get_Diagram(id, info);
  if (!AccessOK(ip, info, 1) || !d) return TCL_ERROR;
  return write_ReferencedDiagrams_to_Tcl_Interp(ip, dias, *d) == 0 ? TCL_OK : TCL_ERROR;
}

// --- channels ---------------------------------------------------------------------

int TclModelAccess::write_Channels_to_Tcl_Interp(Tcl_Interp* ip, const ChannelList& chans) {
  if (!result_ok(ip) || !set(ip, "Count", static_cast<int>(chans.size())) || !set(ip, "IDs", ids_of_list(chans)))
    return 1;
  for (const ClsChannel* c : chans) {
    int id = c->get_Model_ID();
    std::string coords;
    createValListScr(*c, coords);
    // The table is built anew for each channel and holds finished strings: texts are escaped,
    // rectangles and coordinates are already in list form. The first entry in it is the script's
    // field name, so a new channel property needs just one more row here.
    const std::pair<const char*, std::string> fields[] = {
        {"Coords", coords},
        {"Source_Model_ID", c->get_SourceID_as_String()},
        {"Dest_Model_ID", c->get_DestID_as_String()},
        {"NameContent", escaped(c->get_NameContent())},
        {"SourceSigListContent", escaped(c->get_SourceSigListContent())},
        {"SourceConContent", escaped(c->get_SourceConContent())},
        {"DestSigListContent", escaped(c->get_DestSigListContent())},
        {"DestConContent", escaped(c->get_DestConContent())},
        {"DirectionType", c->get_DirectionType_as_String()},
        {"DelayType", c->get_DelayType_as_String()},
        {"NamePaS", rect(c->get_ChanName())},
        {"SourceSigListPaS", rect(c->get_ChanSourceSigList())},
        {"SourceConPaS", rect(c->get_ChanSourceCon())},
        {"DestSigListPaS", rect(c->get_ChanDestSigList())},
        {"DestConPaS", rect(c->get_ChanDestCon())},
    };
    // For channel 8 this writes "8,Coords", "8,Source_Model_ID" and so on in table order,
    // finishing one channel before starting the next.
    for (const auto& [field, value] : fields)
      if (!set(ip, id, field, value)) return 1;
  }
  return 0;
}

int TclModelAccess::get_Channels(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return cleared(ip, argc, 3, [&](SysSpec& m) {
    ClsMoAccessInfo info;
    ChannelList chans;
    m.get_Channels(num(argv[1]), num(argv[2]), chans, info);
    if (!AccessOK(ip, info, 1)) return TCL_ERROR;
    return write_Channels_to_Tcl_Interp(ip, chans) == 0 ? TCL_OK : TCL_ERROR;
  });
}

int TclModelAccess::insert_BidirecChannel(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  if (!count_ok(ip, argc, 17)) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  int dia = num(argv[1]), page = num(argv[2]);
  // Left without a value on purpose of the check below: it is written only when the word is known,
  // and an unknown word returns before it is read.
  ClsChannel::e_DelayType delay;
  if (!determine_ChannelDelayType(argv[3], delay)) return fail(ip, "unknown channel delay type");
  // Each end may be a word for the environment instead of a number, so the text is tested before
  // num() reads it. An environment end is passed on as ENV_ID together with its flag.
  bool source_env = ChannelConPoint_is_Enviroment(argv[4]);
  int source = source_env ? ClsChannel::ENV_ID : num(argv[4]);
  bool dest_env = ChannelConPoint_is_Enviroment(argv[5]);
  int dest = dest_env ? ClsChannel::ENV_ID : num(argv[5]);
  IntList coords = list_arg(argv[6]);
  // From here the words come in pairs of text and rectangle: name, source signals, source
  // connection, destination signals, destination connection. The insert call below takes the five
  // objects in this same order.
  ClsChanName name(argv[7], rect_arg(argv[8]));
  ClsChanSourceSigList ssig(argv[9], rect_arg(argv[10]));
  ClsChanSourceCon scon(argv[11], rect_arg(argv[12]));
  ClsChanDestSigList dsig(argv[13], rect_arg(argv[14]));
  ClsChanDestCon dcon(argv[15], rect_arg(argv[16]));
  ClsMoAccessInfo info;
  int id = -1;
  m->insert_Channel(dia, page, delay, name, ssig, scon, dsig, dcon, coords, source_env, source, dest_env, dest, id,
                    info);
  return new_object(ip, info, id);
}

int TclModelAccess::modify_Chan_Coords(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  // The coordinates are a single word holding a list, so a path with many points still makes a
  // three-word command.
  return simple(ip, argc, 3, 34,
                [&](SysSpec& m, ClsMoAccessInfo& info) { m.modify_Chan_Coords(num(argv[1]), list_arg(argv[2]), info); });
}

int TclModelAccess::modify_ChanComp(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  if (!count_ok(ip, argc, 5)) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  int id = num(argv[1]);
  ClsChanComp::e_CompType kind;
  // An unknown component name ends the command here, before the model is touched, and kind is then
  // still unset.
  if (!determine_ChanCompType(argv[2], kind)) return fail(ip, "unknown channel comp type");
  std::string text = argv[3];
  ClsRecPaS r = rect_arg(argv[4]);
  ClsMoAccessInfo info;
  // The name table yields just these five kinds, so there is no default branch. A new component
  // kind needs a row in determine_ChanCompType and a case here, or info would be checked without a
  // model call having filled it.
  switch (kind) {
    case ClsChanComp::e_Name: m->modify_ChanCompName(id, text, r, info); break;
    case ClsChanComp::e_SourceSigList: m->modify_ChanSourceSig(id, text, r, info); break;
    case ClsChanComp::e_DestSigList: m->modify_ChanDestSig(id, text, r, info); break;
    case ClsChanComp::e_SourceCon: m->modify_ChanSourceCon(id, text, r, info); break;
    case ClsChanComp::e_DestCon: m->modify_ChanDestCon(id, text, r, info); break;
  }
  return AccessOK(ip, info, 34) ? TCL_OK : TCL_ERROR;
}

int TclModelAccess::modify_Chan_Type(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  if (!count_ok(ip, argc, 4)) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  int id = num(argv[1]);
  ClsChannel::e_DelayType delay;
  // Both words are translated before the first change, so a misspelt direction cannot leave the
  // channel with only its delay type altered.
  if (!determine_ChannelDelayType(argv[2], delay)) return fail(ip, "unknown channel delay type");
  ClsChannel::e_DirectionType direction;
  if (!determine_ChannelDirectionType(argv[3], direction)) return fail(ip, "unknown channel direction type");
  ClsMoAccessInfo info;
  m->modify_Chan_DirectionType(id, direction, info);
  // Direction and delay are two model calls sharing one info object. This check must stand between
  // them, since the second call reports its own result there.
  if (!AccessOK(ip, info, 34)) return TCL_ERROR;
  m->modify_Chan_DelayType(id, delay, info);
  return AccessOK(ip, info, 34) ? TCL_OK : TCL_ERROR;
}

int TclModelAccess::delete_Chan(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return simple(ip, argc, 2, 39, [&](SysSpec& m, ClsMoAccessInfo& info) { m.delete_Channel(num(argv[1]), info); });
}

// --- state-machine symbols and flow lines ---------------------------------------------

int TclModelAccess::insert_StateMachineSymbol(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return cleared(ip, argc, 9, [&](SysSpec& m) {
    int dia = num(argv[1]), page = num(argv[2]);
    int kind = 0;
    determine_StateMachineSymbolType(argv[3], kind);
    // Index 0 is not a symbol kind; without this stop it would reach the model as one.
    if (kind == 0) return mar_error(ip, "unknown process diagram symbol type in insert_StateMachineSymbol()");
    ClsMoAccessInfo info;
    int id = -1;
    m.insert_StateMachineSymbol(kind, dia, page, num(argv[4]), num(argv[5]), num(argv[6]), num(argv[7]), argv[8],
                                id, info);
    if (!AccessOK(ip, info, 10)) return TCL_ERROR;
    // The returned symbol is not needed; the lookup is made for the code it leaves in info, which
    // confirms that the new ID can be found before the script is told about it.
    m.get_StateMachineSymbol(id, info);
    if (!AccessOK(ip, info, 1)) return TCL_ERROR;
    // Only the new ID is reported, because state-machine symbols have no diagram of their own.
    return result_ok(ip) && set(ip, "NewObj_Model_ID", id) ? TCL_OK : TCL_ERROR;
  });
}

int TclModelAccess::modify_StateMachineSymbol_Content(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return simple(ip, argc, 3, 34, [&](SysSpec& m, ClsMoAccessInfo& info) {
    // The text is handed over unescaped; escaping is applied only on the way back to the script,
    // in the writer.
    m.modify_StateMachineSymContent(num(argv[1]), argv[2], info);
  });
}

int TclModelAccess::modify_StateMachineSymbol_PaS(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return simple(ip, argc, 6, 34, [&](SysSpec& m, ClsMoAccessInfo& info) {
    m.modify_StateMachineSymPaS(num(argv[1]), num(argv[2]), num(argv[3]), num(argv[4]), num(argv[5]), info);
  });
}

int TclModelAccess::delete_StateMachineSymbol(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return simple(ip, argc, 2, 39,
                [&](SysSpec& m, ClsMoAccessInfo& info) { m.delete_StateMachineSymbol(num(argv[1]), info); });
}

int TclModelAccess::write_StateMachineSyms_to_Tcl_Interp(Tcl_Interp* ip, const StateMachineSymList& syms) {
  // Follows the same layout as write_Syms_to_Tcl_Interp, but without diagram IDs. An empty list
  // still gives Count 0 and an IDs element.
  if (!result_ok(ip) || !set(ip, "Count", static_cast<int>(syms.size())) || !set(ip, "IDs", ids_of_list(syms)))
    return 1;
  for (const ClsStateMachineSymbol* s : syms)
    if (!set(ip, s->get_Model_ID(), "PaS", rect(s->get_PaS()))) return 1;
  for (const ClsStateMachineSymbol* s : syms)
    if (!set(ip, s->get_Model_ID(), "Text", escaped(s->get_content()))) return 1;
  return 0;
}

int TclModelAccess::get_StateMachineSyms(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return cleared(ip, argc, 4, [&](SysSpec& m) {
    int kind = 0;
    determine_StateMachineSymbolType(argv[1], kind);
    if (kind == 0) return mar_error(ip, "unknown process diagram symbol type in get_StateMachineSyms()");
    ClsMoAccessInfo info;
    StateMachineSymList syms;
    // The kind is a number from 1 to 12 at this point, the form that
    // determine_StateMachineSymbolType produces.
    m.get_StateMachineSyms(kind, num(argv[2]), num(argv[3]), syms, info);
    if (!AccessOK(ip, info, 1)) return TCL_ERROR;
    return write_StateMachineSyms_to_Tcl_Interp(ip, syms) == 0 ? TCL_OK : TCL_ERROR;
  });
}

int TclModelAccess::insert_FlowLine(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  if (!count_ok(ip, argc, 6)) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  ClsMoAccessInfo info;
  int id = -1;
  // The script's order differs from the call's: the words give source and destination before the
  // coordinates, while the call takes the coordinates (argv[5]) first. Swapping them back would
  // pass a list where a single ID belongs.
  m->insert_FlowLine(num(argv[1]), num(argv[2]), list_arg(argv[5]), num(argv[3]), num(argv[4]), id, info);
  return new_object(ip, info, id);
}

int TclModelAccess::insert_DecisionFlowLine(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  if (!count_ok(ip, argc, 8)) return TCL_ERROR;
  SysSpec* m = model(ip);
  if (!m) return TCL_ERROR;
  ClsMoAccessInfo info;
  int id = -1;
  // Uses the same order as insert_FlowLine for the shared words, then adds the answer text from
  // argv[6] and its rectangle, given as one word, from argv[7].
  m->insert_DecisionFlowLine(num(argv[1]), num(argv[2]), list_arg(argv[5]), num(argv[3]), num(argv[4]), argv[6],
                             rect_arg(argv[7]), id, info);
  return new_object(ip, info, id);
}

int TclModelAccess::modify_FlowLineCoords(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return simple(ip, argc, 3, 34, [&](SysSpec& m, ClsMoAccessInfo& info) {
    m.modify_FlowLineCoords(num(argv[1]), list_arg(argv[2]), info);
  });
}

int TclModelAccess::modify_DecisionFlowLinePaS(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  // Unlike the insert, this takes the rectangle as four separate words after the line's ID, hence
  // a count of six.
  return simple(ip, argc, 6, 34, [&](SysSpec& m, ClsMoAccessInfo& info) {
    m.modify_DecisionFlowLinePaS(num(argv[1]), num(argv[2]), num(argv[3]), num(argv[4]), num(argv[5]), info);
  });
}

int TclModelAccess::modify_DecisionFlowLineContent(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return simple(ip, argc, 3, 34, [&](SysSpec& m, ClsMoAccessInfo& info) {
    m.modify_DecisionFlowLineContent(num(argv[1]), argv[2], info);
  });
}

int TclModelAccess::delete_FlowLine(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return simple(ip, argc, 2, 39, [&](SysSpec& m, ClsMoAccessInfo& info) { m.delete_FlowLine(num(argv[1]), info); });
}

int TclModelAccess::write_FlowLines_to_Tcl_Interp(Tcl_Interp* ip, const FlowLineList& lines) {
  if (!result_ok(ip) || !set(ip, "Count", static_cast<int>(lines.size())) || !set(ip, "IDs", ids_of_list(lines)))
    return 1;
  for (const ClsFlowLine* l : lines) {
    int id = l->get_Model_ID();
    std::string coords;
    createValListScr(*l, coords);
    // The cast gives null for a normal line. That one pointer decides the Type word and whether
    // the answer can be read, as the base class has neither the text nor the rectangle.
    const auto* d = dynamic_cast<const ClsDecisionFlowLine*>(l);
    if (!set(ip, id, "Coords", coords) || !set(ip, id, "Source_Model_ID", l->get_SourceID_as_String()) ||
        !set(ip, id, "Dest_Model_ID", l->get_DestID_as_String()) || !set(ip, id, "Type", d ? "decision" : "normal"))
      return 1;
    // Normal lines get no PaS or Content element, so a script should look at Type before reading
    // them.
    if (d && (!set(ip, id, "PaS", rect(d->get_PaS())) || !set(ip, id, "Content", escaped(d->get_Content()))))
      return 1;
  }
  return 0;
}

int TclModelAccess::get_FlowLines(ClientData, Tcl_Interp* ip, int argc, const char** argv) {
  return cleared(ip, argc, 3, [&](SysSpec& m) {
    ClsMoAccessInfo info;
    FlowLineList lines;
    // The list is filled by the model and checked before it is written, so a failed lookup puts no
    // Count into the array.
    m.get_FlowLines(num(argv[1]), num(argv[2]), lines, info);
    if (!AccessOK(ip, info, 1)) return TCL_ERROR;
    return write_FlowLines_to_Tcl_Interp(ip, lines) == 0 ? TCL_OK : TCL_ERROR;
  });
}

}  // namespace TclExt
}  // namespace zeSDL
