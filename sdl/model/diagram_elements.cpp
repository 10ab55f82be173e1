// The common bodies of the diagrams' element operations: insert, look up,
// change and delete symbols, channels, state-machine symbols and flow lines.
#include "sdl/model/converter.hpp"
#include "sdl/model/diagram.hpp"

namespace zeSDL {

namespace {

// Looks an element up by ID, lets f edit it in place and reports the outcome: 34 after the edit,
// 35 when the list does not hold the ID. f runs at most once and never without an element, so the
// lambdas below need no null check. Each family has its own list, so a channel ID passed to a
// symbol change also ends in 35.
template <class T, class F>
void change(const ElementList<T>& list, int id, ClsMoAccessInfo& info, F&& f) {
  T* e = list.find(id);
  if (!e) return info.set_Info(35);
  f(*e);
  info.set_Info(34);
}

// Appends the elements on the page that satisfy pred, in insertion order. out is not cleared, so
// repeated calls can gather several pages into one list, as
// SysSpec::get_StateMachineSymsFromDiagram does. The pointers are borrowed: the list still owns
// the elements, and a pointer dangles once its element is erased.
template <class T, class Out, class Pred>
void list_page(const ClsPageManager& pages, const ElementList<T>& list, int page, Out& out,
               ClsMoAccessInfo& info, Pred&& pred) {
  // An unknown page gives 7, which sets it apart from a page without matches: that one leaves out
  // as it was and ends in 1.
  if (!pages.Page_exists(page)) return info.set_Info(7);
  for (const auto& e : list.items())
    if (e->get_Page_ID() == page && pred(*e)) out.push_back(e.get());
  info.set_Info(1);
}

// Chooses the class for a kind; a kind without a case yields nullptr, which insert_Symbol reports
// as 13. The constructors take content before page, unlike this parameter list, and most arguments
// are ints, so two swapped numbers would still compile. Text symbols are handed sub and sub_page
// as well.
std::unique_ptr<Symbol> make_symbol(int kind, int id, int page, int x, int y, int w, int h,
                                    const std::string& c, int sub, int sub_page) {
  switch (kind) {
    case EnumSym::e_TextSym: return std::make_unique<ClsTextSym>(id, x, y, w, h, c, page, sub, sub_page);
    case EnumSym::e_BlkInstRefSym:
      return std::make_unique<ClsBlkInstRefSym>(id, x, y, w, h, c, page, sub, sub_page);
    case EnumSym::e_BlkTypeRefSym:
      return std::make_unique<ClsBlkTypeRefSym>(id, x, y, w, h, c, page, sub, sub_page);
    case EnumSym::e_ProInstRefSym:
      return std::make_unique<ClsProInstRefSym>(id, x, y, w, h, c, page, sub, sub_page);
    case EnumSym::e_ProTypeRefSym:
      return std::make_unique<ClsProTypeRefSym>(id, x, y, w, h, c, page, sub, sub_page);
    case EnumSym::e_ProcedureInstRefSym:
      return std::make_unique<ClsProcedureInstRefSym>(id, x, y, w, h, c, page, sub, sub_page);
  }
  return nullptr;
}

// Works like make_symbol, but these symbols carry no sub-diagram IDs. A new kind needs a case
// here, otherwise insert_StateMachineSymbol answers 19 for it.
std::unique_ptr<ClsStateMachineSymbol> make_sm_symbol(int kind, int id, int page, int x, int y,
                                                      int w, int h, const std::string& c) {
  using S = ClsStateMachineSymbol;
  switch (kind) {
    case S::e_Start: return std::make_unique<ClsStateMachineStartSymbol>(id, x, y, w, h, c, page);
    case S::e_State: return std::make_unique<ClsStateMachineStateSymbol>(id, x, y, w, h, c, page);
    case S::e_Output: return std::make_unique<ClsStateMachineOutputSymbol>(id, x, y, w, h, c, page);
    case S::e_Input: return std::make_unique<ClsStateMachineInputSymbol>(id, x, y, w, h, c, page);
    case S::e_Stop: return std::make_unique<ClsStateMachineStopSymbol>(id, x, y, w, h, c, page);
    case S::e_Task: return std::make_unique<ClsStateMachineTaskSymbol>(id, x, y, w, h, c, page);
    case S::e_Condition:
      return std::make_unique<ClsStateMachineConditionSymbol>(id, x, y, w, h, c, page);
    case S::e_Decision:
      return std::make_unique<ClsStateMachineDecisionSymbol>(id, x, y, w, h, c, page);
    case S::e_CreatePro:
      return std::make_unique<ClsStateMachineCreateProSymbol>(id, x, y, w, h, c, page);
    case S::e_CallProcedure:
      return std::make_unique<ClsStateMachineCallProcedureSymbol>(id, x, y, w, h, c, page);
    case S::e_ProcedureStartState:
      return std::make_unique<ClsStateMachineProcedureStartStateSymbol>(id, x, y, w, h, c, page);
    case S::e_ProcedureReturn:
      return std::make_unique<ClsStateMachineProcedureReturnSymbol>(id, x, y, w, h, c, page);
  }
  return nullptr;
}

}  // namespace

// --- rectangular symbols -------------------------------------------------

const Symbol* Diagram::insert_Symbol(int kind, int id, int page, int x, int y, int width, int height,
                                     const std::string& content, int sub_id, int sub_page,
                                     ClsMoAccessInfo& info) {
  // The page is tested before the kind, so a call with both wrong gets 16, not 13. The ID must not
  // be in use yet: ElementList::add does not overwrite an index entry, so a second element with
  // the same ID would be listed but could not be found by that ID.
  if (!pages_.Page_exists(page)) {
    info.set_Info(16);
    return nullptr;
  }
  auto sym = make_symbol(kind, id, page, x, y, width, height, content, sub_id, sub_page);
  if (!sym) {
    info.set_Info(13);
    DebugPrinter::print("error in: const zeSDL::Symbol * zeSDL::Diagram::insert_Symbol(...", true);
    DebugPrinter::print("unconsidered symbol type !!!", true);
    return nullptr;
  }
  info.set_Info(10);
  // Ownership moves into symbols_; the caller gets a borrowed pointer that is valid until the
  // symbol is deleted.
  return symbols_.add(std::move(sym));
}

// A miss sets 4 and prints a debug message. SysSpec also calls this just to test whether an ID is
// a rectangular symbol of this diagram, and then replaces the 4 with its own code.
const Symbol* Diagram::get_Symbol(int id, ClsMoAccessInfo& info) const {
  const Symbol* s = symbols_.find(id);
  if (!s) {
    info.set_Info(4);
    DebugPrinter::print(
        "error in: const zeSDL::Symbol * zeSDL::Diagram::get_Symbol(const int Symbol_ID, "
        "ClsMoAccessInfo & Info)",
        true);
    DebugPrinter::print("Symbol not found!!!", true);
    return nullptr;
  }
  info.set_Info(1);
  return s;
}

void Diagram::get_Syms(int kind, int page, SymbolList& out, ClsMoAccessInfo& info) const {
  if (!pages_.Page_exists(page)) return info.set_Info(7);
  // The range test relies on the enumerators from e_TextSym to e_ProcedureInstRefSym being
  // consecutive and covering the rectangular kinds. A new kind outside these bounds could not be
  // queried, even if make_symbol built it. Without the test, a wrong kind would look like an empty
  // result with 1.
  if (kind < EnumSym::e_TextSym || kind > EnumSym::e_ProcedureInstRefSym) {
    info.set_Info(4);
    DebugPrinter::print("error in: void zeSDL::Diagram::get_Syms(", true);
    DebugPrinter::print("unconsidered e_SymbolType !!!", true);
    return;
  }
  list_page(pages_, symbols_, page, out, info,
            [kind](const Symbol& s) { return s.get_SymbolType() == kind; });
}

void Diagram::modify_SymbolContent(int id, const std::string& text, ClsMoAccessInfo& info) {
  change(symbols_, id, info, [&](Symbol& s) { s.modify_Content(text); });
}

void Diagram::set_SymbolPaS(int id, const ClsRecPaS& pas, ClsMoAccessInfo& info) {
  change(symbols_, id, info, [&](Symbol& s) { s.set_PaS(pas); });
}

// Erasing destroys the symbol at once, so anything still needed from it, such as the IDs of its
// sub-diagram tree, must be read beforehand. Channels that end at the symbol are not touched here;
// SysSpec::delete_Symbol drops them first.
void Diagram::delete_Symbol(int id, ClsMoAccessInfo& info) {
  info.set_Info(symbols_.erase(id) ? 39 : 40);
}

// Goes one level deep: the diagrams referenced by this diagram's own symbols are appended to out,
// but their sub-diagrams are not followed.
void Diagram::get_AllReferencedDiagrams(DiagramList& out, ClsMoAccessInfo& info) const {
  for (const auto& s : symbols_.items())
    if (s->is_referencing_Symbol()) out.push_back(s->get_referenced_Diagram());
  info.set_Info(1);
}

const Symbol* ClsProcessDia::insert_Symbol(int kind, int id, int page, int x, int y, int width,
                                           int height, const std::string& content, int sub_id,
                                           int sub_page, ClsMoAccessInfo& info) {
  // Block symbols are refused in a process diagram. This comes before the base class looks at the
  // page, so a block kind on an unknown page gives 14, not 16.
  if (kind == EnumSym::e_BlkInstRefSym || kind == EnumSym::e_BlkTypeRefSym) {
    info.set_Info(14);
    return nullptr;
  }
  return Diagram::insert_Symbol(kind, id, page, x, y, width, height, content, sub_id, sub_page, info);
}

void ClsProcessDia::get_Syms(int kind, int page, SymbolList& out, ClsMoAccessInfo& info) const {
  // Uses the same code as the base class does for a kind out of range, but without its debug
  // message and before the page test: a block kind on an unknown page gives 4, not 7.
  if (kind == EnumSym::e_BlkInstRefSym || kind == EnumSym::e_BlkTypeRefSym) return info.set_Info(4);
  Diagram::get_Syms(kind, page, out, info);
}

// --- channels --------------------------------------------------------------

const ClsChannel* Diagram::insert_Channel(int id, int page, ClsChannel::e_DelayType delay,
                                          const ClsChanName& name, const ClsChanSourceSigList& ssig,
                                          const ClsChanSourceCon& scon, const ClsChanDestSigList& dsig,
                                          const ClsChanDestCon& dcon, const IntList& coords,
                                          bool source_env, int source, bool dest_env, int dest,
                                          ClsMoAccessInfo& info) {
  // Without an explicit direction a channel runs both ways.
  return insert_Channel(id, page, delay, ClsChannel::e_Both, name, ssig, scon, dsig, dcon, coords,
                        source_env, source, dest_env, dest, info);
}

const ClsChannel* Diagram::insert_Channel(int id, int page, ClsChannel::e_DelayType delay,
                                          ClsChannel::e_DirectionType direction,
                                          const ClsChanName& name, const ClsChanSourceSigList& ssig,
                                          const ClsChanSourceCon& scon, const ClsChanDestSigList& dsig,
                                          const ClsChanDestCon& dcon, const IntList& coords,
                                          bool source_env, int source, bool dest_env, int dest,
                                          ClsMoAccessInfo& info) {
  // Only the page is checked here. That the source and destination symbols exist is a
  // precondition, which SysSpec::insert_Channel tests before it calls.
  if (!pages_.Page_exists(page)) {
    info.set_Info(16);
    return nullptr;
  }
  info.set_Info(10);
  return channels_.add(std::make_unique<ClsChannel>(id, page, delay, direction, name, ssig, scon,
                                                    dsig, dcon, coords, source_env, source,
                                                    dest_env, dest));
}

const ClsChannel* Diagram::get_Channel(int id, ClsMoAccessInfo& info) const {
  const ClsChannel* c = channels_.find(id);
  // Unlike get_Symbol, a miss prints nothing and gives 5.
  info.set_Info(c ? 1 : 5);
  return c;
}

void Diagram::get_Channels(int page, ChannelList& out, ClsMoAccessInfo& info) const {
  // The predicate accepts every channel, so the page alone decides.
  list_page(pages_, channels_, page, out, info, [](const ClsChannel&) { return true; });
}

// This and the following channel changes go through change, so they share its outcomes: 34 when
// done, 35 when channels_ does not hold the ID.
void Diagram::modify_Chan_DirectionType(int id, ClsChannel::e_DirectionType d, ClsMoAccessInfo& info) {
  change(channels_, id, info, [&](ClsChannel& c) { c.modify_Chan_DirectionType(d); });
}

void Diagram::modify_Chan_DelayType(int id, ClsChannel::e_DelayType d, ClsMoAccessInfo& info) {
  change(channels_, id, info, [&](ClsChannel& c) { c.modify_Chan_DelayType(d); });
}

void Diagram::modify_Chan_Coords(int id, const IntList& coords, ClsMoAccessInfo& info) {
  change(channels_, id, info, [&](ClsChannel& c) { c.modify_Chan_Coords(coords); });
}

void Diagram::modify_Comp_Name(int id, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info) {
  change(channels_, id, info, [&](ClsChannel& c) { c.modify_Comp_Name(t, r); });
}

void Diagram::modify_Comp_SourceSigList(int id, const std::string& t, const ClsRecPaS& r,
                                        ClsMoAccessInfo& info) {
  change(channels_, id, info, [&](ClsChannel& c) { c.modify_Comp_SourceSigList(t, r); });
}

void Diagram::modify_Comp_SourceCon(int id, const std::string& t, const ClsRecPaS& r,
                                    ClsMoAccessInfo& info) {
  change(channels_, id, info, [&](ClsChannel& c) { c.modify_Comp_SourceCon(t, r); });
}

void Diagram::modify_Comp_DestSigList(int id, const std::string& t, const ClsRecPaS& r,
                                      ClsMoAccessInfo& info) {
  change(channels_, id, info, [&](ClsChannel& c) { c.modify_Comp_DestSigList(t, r); });
}

void Diagram::modify_Comp_DestCon(int id, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info) {
  change(channels_, id, info, [&](ClsChannel& c) { c.modify_Comp_DestCon(t, r); });
}

// Reports 39 when the channel was held and is now destroyed, 40 when there was nothing to delete.
void Diagram::delete_Channel(int id, ClsMoAccessInfo& info) {
  info.set_Info(channels_.erase(id) ? 39 : 40);
}

// --- state-machine symbols ----------------------------------------------------

const ClsStateMachineSymbol* Diagram::insert_StateMachineSymbol(int kind, int id, int page, int x,
                                                                int y, int width, int height,
                                                                const std::string& content,
                                                                ClsMoAccessInfo& info) {
  // As with insert_Symbol, an unknown page (16) takes precedence over an unknown kind (19).
  if (!pages_.Page_exists(page)) {
    info.set_Info(16);
    return nullptr;
  }
  auto sym = make_sm_symbol(kind, id, page, x, y, width, height, content);
  if (!sym) {
    info.set_Info(19);
    DebugPrinter::print(
        "error in: const zeSDL::ClsStateMachineSymbol * zeSDL::Diagram::insert_StateMachineSymbol",
        true);
    DebugPrinter::print("unconsidered Process Symbol Type !!!", true);
    return nullptr;
  }
  info.set_Info(10);
  return sm_symbols_.add(std::move(sym));
}

// SysSpec uses this to test the ends of a flow line as well as for plain lookups; it reads the
// code, so a miss must set something other than 1.
const ClsStateMachineSymbol* Diagram::get_StateMachineSymbol(int id, ClsMoAccessInfo& info) const {
  const ClsStateMachineSymbol* s = sm_symbols_.find(id);
  if (!s) {
    info.set_Info(8);
    DebugPrinter::print(
        "error in: const ClsStateMachineSymbol * zeSDL::Diagram::get_StateMachineSymbol(const int "
        "Symbol_ID, ClsMoAccessInfo & Info) const",
        true);
    DebugPrinter::print("Process Symbol not found!!!", true);
    return nullptr;
  }
  info.set_Info(1);
  return s;
}

void Diagram::get_StateMachineSyms(int page, StateMachineSymList& out, ClsMoAccessInfo& info) const {
  list_page(pages_, sm_symbols_, page, out, info, [](const ClsStateMachineSymbol&) { return true; });
}

void Diagram::get_StateMachineSyms(int kind, int page, StateMachineSymList& out,
                                   ClsMoAccessInfo& info) const {
  // The kind is not range-checked here, unlike in get_Syms: a kind that no symbol has gives an
  // empty result with 1.
  list_page(pages_, sm_symbols_, page, out, info,
            [kind](const ClsStateMachineSymbol& s) { return s.get_SymbolType() == kind; });
}

void Diagram::modify_StateMachineSymPaS(int id, const ClsRecPaS& pas, ClsMoAccessInfo& info) {
  change(sm_symbols_, id, info, [&](ClsStateMachineSymbol& s) { s.set_PaS(pas); });
}

void Diagram::modify_StateMachineSymContent(int id, const std::string& t, ClsMoAccessInfo& info) {
  change(sm_symbols_, id, info, [&](ClsStateMachineSymbol& s) { s.modify_Content(t); });
}

// Flow lines at the symbol stay in place; SysSpec::delete_StateMachineSymbol removes them once
// this has reported 39.
void Diagram::delete_StateMachineSymbol(int id, ClsMoAccessInfo& info) {
  info.set_Info(sm_symbols_.erase(id) ? 39 : 40);
}

// --- flow lines ------------------------------------------------------------------

const ClsFlowLine* Diagram::insert_FlowLine(int id, int page, const IntList& coords, int source,
                                            int dest, ClsMoAccessInfo& info) {
  // The ends are not verified here. SysSpec::insert_FlowLine makes sure beforehand that both are
  // state-machine symbols of this diagram.
  if (!pages_.Page_exists(page)) {
    info.set_Info(16);
    return nullptr;
  }
  info.set_Info(10);
  const ClsFlowLine* l =
      flow_lines_.add(std::make_unique<ClsNormalFlowLine>(id, page, coords, source, dest));
  // Indexing follows add, when flow_lines_ already owns the line. Every inserted line must pass
  // through here, since delete_FlowLine unindexes each line it removes.
  index_line(l);
  return l;
}

const ClsFlowLine* Diagram::insert_DecisionFlowLine(int id, int page, const IntList& coords,
                                                    int source, int dest, const std::string& answer,
                                                    const ClsRecPaS& pas, ClsMoAccessInfo& info) {
  // Same steps as insert_FlowLine, but builds the subclass that carries an answer text and its
  // position. Only lines made here can be changed by the two modify_DecisionFlowLine operations.
  if (!pages_.Page_exists(page)) {
    info.set_Info(16);
    return nullptr;
  }
  info.set_Info(10);
  const ClsFlowLine* l = flow_lines_.add(
      std::make_unique<ClsDecisionFlowLine>(id, page, coords, source, dest, answer, pas));
  index_line(l);
  return l;
}

const ClsFlowLine* Diagram::get_FlowLine(int id, ClsMoAccessInfo& info) const {
  const ClsFlowLine* l = flow_lines_.find(id);
  info.set_Info(l ? 1 : 6);
  return l;
}

void Diagram::get_FlowLines(int page, FlowLineList& out, ClsMoAccessInfo& info) const {
  list_page(pages_, flow_lines_, page, out, info, [](const ClsFlowLine&) { return true; });
}

// Works for both sorts of line, because the coordinates are changed through the base class.
void Diagram::modify_FlowLineCoords(int id, const IntList& coords, ClsMoAccessInfo& info) {
  change(flow_lines_, id, info, [&](ClsFlowLine& l) { l.modify_FlowLineCoords(coords); });
}

void Diagram::modify_DecisionFlowLinePaS(int id, const ClsRecPaS& pas, ClsMoAccessInfo& info) {
  ClsFlowLine* l = flow_lines_.find(id);
  // A dynamic_cast of a null pointer yields null, so one test covers both an unknown ID and a
  // normal flow line. Both give 35.
  auto* d = dynamic_cast<ClsDecisionFlowLine*>(l);
  if (!d) return info.set_Info(35);
  d->modify_DecisionFlowLinePaS(pas);
  info.set_Info(34);
}

void Diagram::modify_DecisionFlowLineContent(int id, const std::string& t, ClsMoAccessInfo& info) {
  ClsFlowLine* l = flow_lines_.find(id);
  auto* d = dynamic_cast<ClsDecisionFlowLine*>(l);
  if (!d) return info.set_Info(35);
  d->modify_DecisionFlowLineContent(t);
  info.set_Info(34);
}

void Diagram::delete_FlowLine(int id, ClsMoAccessInfo& info) {
  ClsFlowLine* l = flow_lines_.find(id);
  if (!l) return info.set_Info(40);
  // The line must leave the index while it still exists: erase destroys it, and l would dangle
  // afterwards. This is also why the line is looked up first instead of relying on the result of
  // erase.
  unindex_line(l);
  flow_lines_.erase(id);
  info.set_Info(39);
}

}  // namespace zeSDL
