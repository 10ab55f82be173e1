/*
 * Offers the whole specification through integer IDs: a call asks the registry which diagram holds
 * an ID, runs the operation on that diagram and reports through the ClsMoAccessInfo code. Elements
 * are registered under the diagram that contains them, and diagrams under themselves, so one
 * lookup serves both. Insertions draw fresh IDs from the registry and register the element only
 * after the diagram has accepted it. Deletions must collect the affected IDs before anything is
 * destroyed, then remove attached channels or flow lines and unregister everything that went.
 * Channels and flow lines dropped along with a symbol are remembered, so that deleting them again
 * still counts as done.
 */
#include "sdl/model/facade.hpp"

#include "sdl/model/converter.hpp"

namespace zeSDL {

namespace {

// The IDs of a diagram and of everything in it, down the whole tree.
void collect_tree(const Diagram& dia, std::vector<int>& ids) {
  // An explicit stack replaces recursion, so nesting depth does not use up the call stack. For
  // example, if diagram 1 holds symbol 10 that references diagram 11, the first round adds 1 and
  // 10 and pushes 11, and the second adds 11 and its contents. Page IDs are left out, as pages are
  // not registered here.
  std::vector<const Diagram*> todo{&dia};
  while (!todo.empty()) {
    const Diagram* d = todo.back();
    todo.pop_back();
    ids.push_back(d->get_Model_ID());
    for (const auto& s : d->symbols().items()) {
      ids.push_back(s->get_Model_ID());
      if (s->is_referencing_Symbol()) todo.push_back(s->get_referenced_Diagram());
    }
    for (const auto& c : d->channels().items()) ids.push_back(c->get_Model_ID());
    for (const auto& s : d->state_machine_symbols().items()) ids.push_back(s->get_Model_ID());
    for (const auto& l : d->flow_lines().items()) ids.push_back(l->get_Model_ID());
  }
}

// The IDs a symbol takes with it when destroyed: itself and its sub-diagram tree.
void collect_symbol(const Symbol& s, std::vector<int>& ids) {
  // For a referencing symbol the sub-diagram's own ID comes from collect_tree, so it must not be
  // added here as well.
  ids.push_back(s.get_Model_ID());
  if (s.is_referencing_Symbol()) collect_tree(*s.get_referenced_Diagram(), ids);
}

// Besides page deletion, get_AllReferencedDiagrams uses this test to decide which diagram types it
// accepts.
bool pages_deletable(int type) {
  return type == EnumDia::e_System || type == EnumDia::e_Block || type == EnumDia::e_Process ||
         type == EnumDia::e_Procedure;
}

}  // namespace

SysSpec::SysSpec() { build(); }

SysSpec::~SysSpec() {
  // The explicit resets destroy the diagrams before the registry, whatever order the members are
  // declared in.
  sysdia_.reset();
  registry_.reset();
}

// Sets up an empty specification with a root diagram and its first page. The root is registered as
// its own holder, so looking up its ID returns the root itself.
void SysSpec::build() {
  registry_ = std::make_unique<ClsMoEleMap>();
  int id = registry_->get_ID();
  int page = registry_->get_ID();
  sysdia_ = std::make_unique<ClsSysDia>(id, "ROOT", page);
  registry_->add_MoEle(*sysdia_, sysdia_.get());
  // The remembered IDs belong to the previous registry. If a new one hands out the same number
  // again, a stale entry would make delete_Channel answer 39 without deleting the live channel.
  removed_channels_.clear();
  removed_flow_lines_.clear();
}

void SysSpec::reset() {
  // Both are released before build, because build replaces the registry first and would otherwise
  // destroy the old one while the old diagrams still exist.
  sysdia_.reset();
  registry_.reset();
  build();
}

void SysSpec::unregister(const std::vector<int>& ids) {
  // The outcomes go into a local object, so the caller's code is not overwritten by this
  // bookkeeping.
  ClsMoAccessInfo ignored;
  for (int id : ids) registry_->delete_MoEle(id, ignored);
}

// --- diagrams and pages -----------------------------------------------------

const Diagram* SysSpec::get_Diagram(int diagram, ClsMoAccessInfo& info) const {
  return registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
}

void SysSpec::modify_SysDiaName(const std::string& name, ClsMoAccessInfo& info) {
  // No lookup is needed: build creates the root diagram, and the constructor and reset both call
  // it.
  sysdia_->modify_HeaderPart_Name(name);
  info.set_Info(34);
}

void SysSpec::get_ProcedureDiaFormalParameters(int diagram, std::string& out,
                                               ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (!d) return;
  const auto* p = dynamic_cast<const ClsProcedureDia*>(d);
  // Any diagram other than a procedure diagram gives 3 and leaves out unchanged. The matching
  // modify operation answers 35 in the same case.
  if (!p) return info.set_Info(3);
  out = p->get_FormalParameters();
  info.set_Info(1);
}

void SysSpec::modify_ProcedureDiaFormalParameters(int diagram, const std::string& text,
                                                  ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (!d) return;
  auto* p = dynamic_cast<ClsProcedureDia*>(d);
  if (!p) return info.set_Info(35);
  p->modify_FormalParameters(text);
  info.set_Info(34);
}

// Goes from a diagram to the symbol that references it, and from there to the diagram holding that
// symbol. If symbol 10 in diagram 1 references diagram 11, asking for 11 returns 1.
int SysSpec::get_ReferencingDiagramID(int diagram, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (!d) return -1;
  // A diagram that no symbol references gives -1 together with 1, so callers must check the
  // returned ID and not just the code.
  if (!d->is_referenced_Diagram()) {
    DebugPrinter::print("error in: int zeSDL::SysSpec::get_DiagramID_from_referencing_Symbol", true);
    info.set_Info(1);
    return -1;
  }
  int sym = d->get_referencing_Symbol_Model_ID();
  const Diagram* holder = registry_->find_MoEle(sym, ClsMoEleMap::e_GetElement, info);
  // The lookup has to end in 44 here; it is then replaced by 1, the code the other queries report.
  if (info.get_Info() != 44 || !holder) return -1;
  info.set_Info(1);
  return holder->get_Model_ID();
}

void SysSpec::get_AllReferencedDiagrams(int diagram, DiagramList& out, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (!d) return;
  if (!pages_deletable(d->get_DiagramType())) return info.set_Info(9);
  d->get_AllReferencedDiagrams(out, info);
}

int SysSpec::get_FirstPageID(int diagram, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  // For an unknown diagram the result is -1 and info keeps what the registry reported. The other
  // page queries below follow the same pattern.
  return d ? d->get_FirstPageID(info) : -1;
}

int SysSpec::get_LastPageID(int diagram, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  return d ? d->get_LastPageID(info) : -1;
}

int SysSpec::get_NextPageID(int diagram, int page, ClsPageManager::e_PageIndex& pos,
                            ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  return d ? d->get_NextPageID(page, pos, info) : -1;
}

int SysSpec::get_PreviousPageID(int diagram, int page, ClsPageManager::e_PageIndex& pos,
                                ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  return d ? d->get_PreviousPageID(page, pos, info) : -1;
}

void SysSpec::get_PageSize(int diagram, int page, int& width, int& height, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  // When the diagram is not found, width and height keep their previous values.
  if (d) d->get_PageSize(page, width, height, info);
}

void SysSpec::get_PageFrameInfo(int diagram, int page, ClsRecPaS& frame, std::string& type_text,
                                std::string& name, std::string& index, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (d) d->get_PageFrameInfo(page, frame, type_text, name, index, info);
}

void SysSpec::modify_PageWidth(int diagram, int page, int width, ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (d) d->modify_PageWidth(page, width, info);
}

void SysSpec::modify_PageHeight(int diagram, int page, int height, ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (d) d->modify_PageHeight(page, height, info);
}

void SysSpec::modify_PageFramePaS(int diagram, int page, int x, int y, int width, int height,
                                  ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (d) d->modify_PageFramePaS(page, x, y, width, height, info);
}

int SysSpec::add_NewPage_after(int diagram, int page, ClsMoAccessInfo& info) {
  // The page ID is drawn before the diagram is looked up, so a failed call still uses one up. Page
  // IDs may therefore have gaps.
  int new_page = registry_->get_ID();
  Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (!d) return -1;
  d->add_NewPage_after(new_page, page, info);
  // 26 is the code that counts as success; with any other the drawn ID is not handed out and the
  // caller gets -1.
  return info.get_Info() == 26 ? new_page : -1;
}

int SysSpec::append_NewPage(int diagram, ClsMoAccessInfo& info) {
  int last = get_LastPageID(diagram, info);
  // The lookup of the last page must have ended in 22. Otherwise last may be -1 and is no valid
  // position to insert after.
  if (info.get_Info() != 22) return -1;
  return add_NewPage_after(diagram, last, info);
}

void SysSpec::delete_Page(int diagram, int page, ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (!d) return;
  // The tests run from diagram type to page to page count, so the first failing one sets the code:
  // 43, 25 or 30. A diagram must keep at least one page.
  if (!pages_deletable(d->get_DiagramType())) return info.set_Info(43);
  const ClsPageManager& pm = d->get_PageManager();
  if (!pm.Page_exists(page)) return info.set_Info(25);
  if (pm.get_NumberOfPages() == 1) return info.set_Info(30);

  // Everything is collected while the elements still exist, because their IDs and sub-diagram
  // trees cannot be read once the page is deleted. gone lists the IDs to unregister; rect and sm
  // hold only the page's own symbols, for finding attached lines.
  std::vector<int> gone;
  std::set<int> rect, sm;
  for (const auto& s : d->symbols().items())
    if (s->get_Page_ID() == page) {
      rect.insert(s->get_Model_ID());
      collect_symbol(*s, gone);
    }
  for (const auto& s : d->state_machine_symbols().items())
    if (s->get_Page_ID() == page) {
      sm.insert(s->get_Model_ID());
      gone.push_back(s->get_Model_ID());
    }
  // Channels and flow lines at the page's symbols go first, even if they are drawn on another
  // page, since they would lose an end. Both helpers unregister what they remove.
  drop_channels_at(*d, rect);
  drop_flow_lines_at(*d, sm);
  // This scan must follow the drops, so that it finds only what is left on the page. If symbol 10
  // is on the page and 12 is not, a channel from 10 to 12 has gone already, while one drawn here
  // from the environment to 12 is picked up now.
  for (const auto& c : d->channels().items())
    if (c->get_Page_ID() == page) gone.push_back(c->get_Model_ID());
  for (const auto& l : d->flow_lines().items())
    if (l->get_Page_ID() == page) gone.push_back(l->get_Model_ID());
  d->delete_Page(page, info);
  unregister(gone);
}

void SysSpec::drop_channels_at(Diagram& dia, const std::set<int>& symbols) {
  if (symbols.empty()) return;
  std::vector<int> ids;
  // An end at the environment is skipped, so whatever ID is stored for it cannot match a symbol by
  // accident. The IDs are gathered first because delete_Channel erases from the list being walked.
  for (const auto& c : dia.channels().items())
    if ((!c->Source_is_Env() && symbols.count(c->get_SourceID_as_Int())) ||
        (!c->Destination_is_Env() && symbols.count(c->get_DestID_as_Int())))
      ids.push_back(c->get_Model_ID());
  ClsMoAccessInfo ignored;
  for (int id : ids) {
    dia.delete_Channel(id, ignored);
    // Remembered so that a later delete_Channel for this ID answers 39, although the registry no
    // longer knows it.
    removed_channels_.insert(id);
  }
  unregister(ids);
}

void SysSpec::drop_flow_lines_at(Diagram& dia, const std::set<int>& symbols) {
  std::set<int> ids;
  for (int s : symbols) {
    for (const ClsFlowLine* l : dia.flow_lines_into(s)) ids.insert(l->get_Model_ID());
    for (const ClsFlowLine* l : dia.flow_lines_out_of(s)) ids.insert(l->get_Model_ID());
  }
  ClsMoAccessInfo ignored;
  for (int id : ids) {
    dia.delete_FlowLine(id, ignored);
    removed_flow_lines_.insert(id);
  }
  unregister(std::vector<int>(ids.begin(), ids.end()));
}

// --- rectangular symbols ------------------------------------------------------

void SysSpec::insert_Symbol(int kind, int diagram, int page, int x, int y, int width, int height,
                            const std::string& content, int& new_id, ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_Insert, info);
  if (!d) return;
  // Three IDs are drawn for every attempt, including text symbols and insertions that then fail.
  // If the registry yields 10, 11 and 12, the symbol gets 10, a sub-diagram 11 and its first page
  // 12; unused ones stay as gaps.
  int id = registry_->get_ID();
  int sub = registry_->get_ID();
  int sub_page = registry_->get_ID();
  const Symbol* s = d->insert_Symbol(kind, id, page, x, y, width, height, content, sub, sub_page, info);
  if (info.get_Info() != 10 || !s) return;
  // new_id is written only on success, so after a failure the caller's variable keeps its old
  // value.
  new_id = id;
  registry_->add_MoEle(*s, d);
  // The symbol is registered under the diagram that holds it, but the new sub-diagram under
  // itself. Without the second entry, nothing could be inserted into the sub-diagram by its ID.
  if (s->is_referencing_Symbol()) {
    Diagram* subdia = s->get_referenced_Diagram();
    registry_->add_MoEle(*subdia, subdia);
  }
  info.set_Info(10);
}

const Symbol* SysSpec::get_RecSymbol(int symbol, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(symbol, ClsMoEleMap::e_GetElement, info);
  // The registry finds the holder of an element of any family, so a channel ID gets this far.
  // get_Symbol then rejects it with 4.
  return d ? d->get_Symbol(symbol, info) : nullptr;
}

void SysSpec::get_Syms(int kind, int diagram, int page, SymbolList& out, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (d) d->get_Syms(kind, page, out, info);
}

// The common pattern of a change: registry check, diagram operation, 34 again.
#define ZESDL_MODIFY(ID, CALL)                                              \
  Diagram* d = registry_->find_MoEle(ID, ClsMoEleMap::e_Modify, info);      \
  if (!d) return;                                                           \
  d->CALL;                                                                  \
  if (info.get_Info() == 34) info.set_Info(34)

void SysSpec::modify_SymbolContent(int symbol, const std::string& content, ClsMoAccessInfo& info) {
  // The macro declares d and may return, so it serves as the whole body of a void function with a
  // parameter named info. The registry only proves that the ID exists; if it belongs to another
  // family, the diagram's own lookup sets 35.
  ZESDL_MODIFY(symbol, modify_SymbolContent(symbol, content, info));
}

void SysSpec::set_SymbolPaS(int symbol, int x, int y, int width, int height, ClsMoAccessInfo& info) {
  ZESDL_MODIFY(symbol, set_SymbolPaS(symbol, ClsRecPaS(x, y, width, height), info));
}

void SysSpec::delete_Symbol(int symbol, ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(symbol, ClsMoEleMap::e_Delete, info);
  if (!d) return;
  const Symbol* s = d->get_Symbol(symbol, info);
  // Ensures that the ID is a rectangular symbol before anything is removed. For another kind of
  // element the code becomes 40 and its diagram is left as it was.
  if (info.get_Info() != 1 || !s) return info.set_Info(40);
  std::vector<int> gone;
  // The IDs must be saved now: delete_Symbol destroys the symbol, s dangles afterwards, and the
  // sub-diagram tree can no longer be walked.
  collect_symbol(*s, gone);
  drop_channels_at(*d, {symbol});
  d->delete_Symbol(symbol, info);
  if (info.get_Info() != 39) return;
  unregister(gone);
  info.set_Info(39);
}

// --- channels --------------------------------------------------------------------

void SysSpec::insert_Channel(int diagram, int page, ClsChannel::e_DelayType delay,
                             const ClsChanName& name, const ClsChanSourceSigList& ssig,
                             const ClsChanSourceCon& scon, const ClsChanDestSigList& dsig,
                             const ClsChanDestCon& dcon, const IntList& coords, bool source_env,
                             int source, bool dest_env, int dest, int& new_id, ClsMoAccessInfo& info) {
  insert_Channel(diagram, page, delay, ClsChannel::e_Both, name, ssig, scon, dsig, dcon, coords,
                 source_env, source, dest_env, dest, new_id, info);
}

void SysSpec::insert_Channel(int diagram, int page, ClsChannel::e_DelayType delay,
                             ClsChannel::e_DirectionType direction, const ClsChanName& name,
                             const ClsChanSourceSigList& ssig, const ClsChanSourceCon& scon,
                             const ClsChanDestSigList& dsig, const ClsChanDestCon& dcon,
                             const IntList& coords, bool source_env, int source, bool dest_env,
                             int dest, int& new_id, ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_Insert, info);
  if (!d) return;
  // Each end that is not the environment must be a rectangular symbol of this same diagram: 17 is
  // for the source, 18 for the destination. For an environment end the ID is not checked. Both
  // tests come before an ID is drawn, so a bad end costs none, whereas an unknown page does.
  if (!source_env) {
    d->get_Symbol(source, info);
    if (info.get_Info() != 1) return info.set_Info(17);
  }
  if (!dest_env) {
    d->get_Symbol(dest, info);
    if (info.get_Info() != 1) return info.set_Info(18);
  }
  int id = registry_->get_ID();
  const ClsChannel* c = d->insert_Channel(id, page, delay, direction, name, ssig, scon, dsig, dcon,
                                          coords, source_env, source, dest_env, dest, info);
  if (info.get_Info() != 10 || !c) return;
  new_id = id;
  registry_->add_MoEle(*c, d);
  info.set_Info(10);
}

void SysSpec::get_Channels(int diagram, int page, ChannelList& out, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (d) d->get_Channels(page, out, info);
}

void SysSpec::modify_Chan_DirectionType(int channel, ClsChannel::e_DirectionType t, ClsMoAccessInfo& info) {
  ZESDL_MODIFY(channel, modify_Chan_DirectionType(channel, t, info));
}

void SysSpec::modify_Chan_DelayType(int channel, ClsChannel::e_DelayType t, ClsMoAccessInfo& info) {
  ZESDL_MODIFY(channel, modify_Chan_DelayType(channel, t, info));
}

void SysSpec::modify_Chan_Coords(int channel, const IntList& coords, ClsMoAccessInfo& info) {
  ZESDL_MODIFY(channel, modify_Chan_Coords(channel, coords, info));
}

void SysSpec::modify_ChanCompName(int channel, const std::string& t, const ClsRecPaS& r,
                                  ClsMoAccessInfo& info) {
  ZESDL_MODIFY(channel, modify_Comp_Name(channel, t, r, info));
}

void SysSpec::modify_ChanSourceSig(int channel, const std::string& t, const ClsRecPaS& r,
                                   ClsMoAccessInfo& info) {
  ZESDL_MODIFY(channel, modify_Comp_SourceSigList(channel, t, r, info));
}

void SysSpec::modify_ChanSourceCon(int channel, const std::string& t, const ClsRecPaS& r,
                                   ClsMoAccessInfo& info) {
  ZESDL_MODIFY(channel, modify_Comp_SourceCon(channel, t, r, info));
}

void SysSpec::modify_ChanDestSig(int channel, const std::string& t, const ClsRecPaS& r,
                                 ClsMoAccessInfo& info) {
  ZESDL_MODIFY(channel, modify_Comp_DestSigList(channel, t, r, info));
}

void SysSpec::modify_ChanDestCon(int channel, const std::string& t, const ClsRecPaS& r,
                                 ClsMoAccessInfo& info) {
  ZESDL_MODIFY(channel, modify_Comp_DestCon(channel, t, r, info));
}

void SysSpec::delete_Channel(int channel, ClsMoAccessInfo& info) {
  // Deleting a symbol already drops its channels. A caller that then deletes these one by one gets
  // 39 instead of a failed registry lookup.
  if (removed_channels_.count(channel)) return info.set_Info(39);
  Diagram* d = registry_->find_MoEle(channel, ClsMoEleMap::e_Delete, info);
  if (!d) return;
  d->delete_Channel(channel, info);
  if (info.get_Info() != 39) return;
  // delete_MoEle reports into info too, so 39 is set again afterwards, whatever it wrote.
  registry_->delete_MoEle(channel, info);
  info.set_Info(39);
}

// --- state-machine symbols and flow lines ---------------------------------------------

void SysSpec::insert_StateMachineSymbol(int kind, int diagram, int page, int x, int y, int width,
                                        int height, const std::string& content, int& new_id,
                                        ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_Insert, info);
  if (!d) return;
  int id = registry_->get_ID();
  const ClsStateMachineSymbol* s =
      d->insert_StateMachineSymbol(kind, id, page, x, y, width, height, content, info);
  // As with the other insertions, a rejected symbol is not registered and new_id stays unchanged,
  // but the ID is used up.
  if (info.get_Info() != 10 || !s) return;
  new_id = id;
  registry_->add_MoEle(*s, d);
  info.set_Info(10);
}

const ClsStateMachineSymbol* SysSpec::get_StateMachineSymbol(int symbol, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(symbol, ClsMoEleMap::e_GetElement, info);
  return d ? d->get_StateMachineSymbol(symbol, info) : nullptr;
}

void SysSpec::get_StateMachineSyms(int kind, int diagram, int page, StateMachineSymList& out,
                                   ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (d) d->get_StateMachineSyms(kind, page, out, info);
}

void SysSpec::modify_StateMachineSymPaS(int symbol, int x, int y, int width, int height,
                                        ClsMoAccessInfo& info) {
  ZESDL_MODIFY(symbol, modify_StateMachineSymPaS(symbol, ClsRecPaS(x, y, width, height), info));
}

void SysSpec::modify_StateMachineSymContent(int symbol, const std::string& content,
                                            ClsMoAccessInfo& info) {
  ZESDL_MODIFY(symbol, modify_StateMachineSymContent(symbol, content, info));
}

void SysSpec::delete_StateMachineSymbol(int symbol, ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(symbol, ClsMoEleMap::e_Delete, info);
  if (!d) return;
  d->delete_StateMachineSymbol(symbol, info);
  if (info.get_Info() != 39) return;
  // The lines are dropped only after the symbol is gone, so a failed deletion, for instance with a
  // channel's ID, leaves them alone. The helper works from the symbol's ID and does not need the
  // object.
  drop_flow_lines_at(*d, {symbol});
  registry_->delete_MoEle(symbol, info);
  info.set_Info(39);
}

void SysSpec::insert_FlowLine(int diagram, int page, const IntList& coords, int source, int dest,
                              int& new_id, ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_Insert, info);
  if (!d) return;
  // Both ends must be state-machine symbols of this diagram. The source is tested first, so two
  // bad ends give 20, not 21.
  d->get_StateMachineSymbol(source, info);
  if (info.get_Info() != 1) return info.set_Info(20);
  d->get_StateMachineSymbol(dest, info);
  if (info.get_Info() != 1) return info.set_Info(21);
  int id = registry_->get_ID();
  const ClsFlowLine* l = d->insert_FlowLine(id, page, coords, source, dest, info);
  if (info.get_Info() != 10 || !l) return;
  new_id = id;
  registry_->add_MoEle(*l, d);
  info.set_Info(10);
}

void SysSpec::insert_DecisionFlowLine(int diagram, int page, const IntList& coords, int source,
                                      int dest, const std::string& answer, const ClsRecPaS& pas,
                                      int& new_id, ClsMoAccessInfo& info) {
  Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_Insert, info);
  if (!d) return;
  // The same end checks and codes as in insert_FlowLine; answer and pas are passed on to the new
  // line.
  d->get_StateMachineSymbol(source, info);
  if (info.get_Info() != 1) return info.set_Info(20);
  d->get_StateMachineSymbol(dest, info);
  if (info.get_Info() != 1) return info.set_Info(21);
  int id = registry_->get_ID();
  const ClsFlowLine* l = d->insert_DecisionFlowLine(id, page, coords, source, dest, answer, pas, info);
  if (info.get_Info() != 10 || !l) return;
  new_id = id;
  registry_->add_MoEle(*l, d);
  info.set_Info(10);
}

void SysSpec::get_FlowLines(int diagram, int page, FlowLineList& out, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (d) d->get_FlowLines(page, out, info);
}

void SysSpec::modify_FlowLineCoords(int line, const IntList& coords, ClsMoAccessInfo& info) {
  ZESDL_MODIFY(line, modify_FlowLineCoords(line, coords, info));
}

void SysSpec::modify_DecisionFlowLinePaS(int line, int x, int y, int width, int height,
                                         ClsMoAccessInfo& info) {
  ZESDL_MODIFY(line, modify_DecisionFlowLinePaS(line, ClsRecPaS(x, y, width, height), info));
}

void SysSpec::modify_DecisionFlowLineContent(int line, const std::string& t, ClsMoAccessInfo& info) {
  ZESDL_MODIFY(line, modify_DecisionFlowLineContent(line, t, info));
}

#undef ZESDL_MODIFY

void SysSpec::delete_FlowLine(int line, ClsMoAccessInfo& info) {
  // Lines dropped together with one of their symbols count as deleted, just as channels do in
  // delete_Channel.
  if (removed_flow_lines_.count(line)) return info.set_Info(39);
  Diagram* d = registry_->find_MoEle(line, ClsMoEleMap::e_Delete, info);
  if (!d) return;
  d->delete_FlowLine(line, info);
  if (info.get_Info() != 39) return;
  registry_->delete_MoEle(line, info);
  info.set_Info(39);
}

// Given a diagram's own ID, this returns that same ID, because diagrams are registered under
// themselves.
int SysSpec::get_EnclosingDiagramID(int element, ClsMoAccessInfo& info) const {
  const Diagram* d = registry_->find_MoEle(element, ClsMoEleMap::e_GetElement, info);
  if (!d) return -1;
  info.set_Info(1);
  return d->get_Model_ID();
}

void SysSpec::flow_lines_at(int symbol, bool incoming, FlowLineList& out, ClsMoAccessInfo& info) const {
  // Cleared before the first test, so a failed call leaves an empty list and no results from an
  // earlier one.
  out.clear();
  const Diagram* d = registry_->find_MoEle(symbol, ClsMoEleMap::e_GetElement, info);
  if (!d) return;
  const ClsStateMachineSymbol* s = d->get_StateMachineSymbol(symbol, info);
  if (info.get_Info() != 1 || !s) return;
  if (!d->get_PageManager().Page_exists(s->get_Page_ID())) return info.set_Info(7);
  int page = s->get_Page_ID();
  // Only lines on the symbol's own page count. A line into the symbol that lies on another page is
  // left out, so an empty list with 1 does not prove that the diagram has no such line.
  for (const ClsFlowLine* l : incoming ? d->flow_lines_into(symbol) : d->flow_lines_out_of(symbol))
    if (l->get_Page_ID() == page) out.push_back(l);
  info.set_Info(1);
}

void SysSpec::get_InComingFlowLinesFromStateMaSym(int symbol, FlowLineList& out,
                                                  ClsMoAccessInfo& info) const {
  flow_lines_at(symbol, true, out, info);
}

void SysSpec::get_OutgoingFlowLinesFromStateMaSym(int symbol, FlowLineList& out,
                                                  ClsMoAccessInfo& info) const {
  flow_lines_at(symbol, false, out, info);
}

void SysSpec::get_StateMachineSymsFromDiagram(int kind, int diagram, StateMachineSymList& out,
                                              ClsMoAccessInfo& info) const {
  out.clear();
  const Diagram* d = registry_->find_MoEle(diagram, ClsMoEleMap::e_GetDiagram, info);
  if (!d) return;
  IntList pages;
  d->get_IDsOfPages(pages);
  for (int page : pages) {
    // Each call appends to out, so the result is ordered by page and, within a page, by insertion.
    // If one page fails, the partial list is discarded.
    d->get_StateMachineSyms(kind, page, out, info);
    if (info.get_Info() != 1) {
      out.clear();
      return;
    }
  }
  info.set_Info(1);
}

void SysSpec::get_StartingStateMachineSymsFromDiagram(int kind, int diagram, StateMachineSymList& out,
                                                      ClsMoAccessInfo& info) const {
  StateMachineSymList all;
  // The full list goes into a local, so out keeps its contents if the diagram cannot be read.
  get_StateMachineSymsFromDiagram(kind, diagram, all, info);
  if (info.get_Info() != 1) return;
  out.clear();
  FlowLineList in;
  for (const ClsStateMachineSymbol* s : all) {
    get_InComingFlowLinesFromStateMaSym(s->get_Model_ID(), in, info);
    if (info.get_Info() != 1) return;
    // A symbol counts as starting when no flow line on its page leads into it. With symbols 5 and
    // 6 and a line from 5 to 6 on their page, 6 has an incoming line and only 5 is returned.
    if (in.empty()) out.push_back(s);
  }
  info.set_Info(1);
}

}  // namespace zeSDL
