// The model facade: one SDL system held in memory. It owns the registry and
// the system diagram, checks every ID it is given with the registry, lets
// the diagram that holds the element do the work and keeps the registry in
// step. Every outcome is one code in the caller's access record.
//
// Deleting a symbol also deletes the lines that end at it (channels for a
// rectangular symbol, flow lines for a state-machine symbol), so that no
// line names a missing end. The IDs of lines removed that way are kept: a
// later delete of such an ID reports success.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "sdl/model/diagram.hpp"
#include "sdl/model/registry.hpp"

namespace zeSDL {

class SysSpec {
 public:
  SysSpec();
  ~SysSpec();
  SysSpec(const SysSpec&) = delete;
  SysSpec& operator=(const SysSpec&) = delete;

  // Empties the model; IDs start again at 1.
  void reset();
  const ClsSysDia* get_SysDia() const { return sysdia_.get(); }
  int get_System_Model_ID() const { return sysdia_->get_Model_ID(); }

  // --- diagrams and pages
  const Diagram* get_Diagram(int diagram, ClsMoAccessInfo& info) const;
  void modify_SysDiaName(const std::string& name, ClsMoAccessInfo& info);
  void get_ProcedureDiaFormalParameters(int diagram, std::string& out, ClsMoAccessInfo& info) const;
  void modify_ProcedureDiaFormalParameters(int diagram, const std::string& text, ClsMoAccessInfo& info);
  int get_ReferencingDiagramID(int diagram, ClsMoAccessInfo& info) const;
  void get_AllReferencedDiagrams(int diagram, DiagramList& out, ClsMoAccessInfo& info) const;
  int get_FirstPageID(int diagram, ClsMoAccessInfo& info) const;
  int get_LastPageID(int diagram, ClsMoAccessInfo& info) const;
  int get_NextPageID(int diagram, int page, ClsPageManager::e_PageIndex& pos, ClsMoAccessInfo& info) const;
  int get_PreviousPageID(int diagram, int page, ClsPageManager::e_PageIndex& pos,
                         ClsMoAccessInfo& info) const;
  void get_PageSize(int diagram, int page, int& width, int& height, ClsMoAccessInfo& info) const;
  void get_PageFrameInfo(int diagram, int page, ClsRecPaS& frame, std::string& type_text,
                         std::string& name, std::string& index, ClsMoAccessInfo& info) const;
  void modify_PageWidth(int diagram, int page, int width, ClsMoAccessInfo& info);
  void modify_PageHeight(int diagram, int page, int height, ClsMoAccessInfo& info);
  void modify_PageFramePaS(int diagram, int page, int x, int y, int width, int height,
                           ClsMoAccessInfo& info);
  // Takes the new page ID before the check; returns it on 26, else -1.
  int add_NewPage_after(int diagram, int page, ClsMoAccessInfo& info);
  // A new page after the last one; returns its ID on 26, else -1.
  int append_NewPage(int diagram, ClsMoAccessInfo& info);
  // Refuses without change (25, 30); on 31 the page's elements are gone.
  void delete_Page(int diagram, int page, ClsMoAccessInfo& info);

  // --- rectangular symbols
  void insert_Symbol(int kind, int diagram, int page, int x, int y, int width, int height,
                     const std::string& content, int& new_id, ClsMoAccessInfo& info);
  const Symbol* get_RecSymbol(int symbol, ClsMoAccessInfo& info) const;
  void get_Syms(int kind, int diagram, int page, SymbolList& out, ClsMoAccessInfo& info) const;
  void modify_SymbolContent(int symbol, const std::string& content, ClsMoAccessInfo& info);
  void set_SymbolPaS(int symbol, int x, int y, int width, int height, ClsMoAccessInfo& info);
  void delete_Symbol(int symbol, ClsMoAccessInfo& info);

  // --- channels
  void insert_Channel(int diagram, int page, ClsChannel::e_DelayType delay, const ClsChanName& name,
                      const ClsChanSourceSigList& ssig, const ClsChanSourceCon& scon,
                      const ClsChanDestSigList& dsig, const ClsChanDestCon& dcon, const IntList& coords,
                      bool source_env, int source, bool dest_env, int dest, int& new_id,
                      ClsMoAccessInfo& info);
  void insert_Channel(int diagram, int page, ClsChannel::e_DelayType delay,
                      ClsChannel::e_DirectionType direction, const ClsChanName& name,
                      const ClsChanSourceSigList& ssig, const ClsChanSourceCon& scon,
                      const ClsChanDestSigList& dsig, const ClsChanDestCon& dcon, const IntList& coords,
                      bool source_env, int source, bool dest_env, int dest, int& new_id,
                      ClsMoAccessInfo& info);
  void get_Channels(int diagram, int page, ChannelList& out, ClsMoAccessInfo& info) const;
  void modify_Chan_DirectionType(int channel, ClsChannel::e_DirectionType d, ClsMoAccessInfo& info);
  void modify_Chan_DelayType(int channel, ClsChannel::e_DelayType d, ClsMoAccessInfo& info);
  void modify_Chan_Coords(int channel, const IntList& coords, ClsMoAccessInfo& info);
  void modify_ChanCompName(int channel, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info);
  void modify_ChanSourceSig(int channel, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info);
  void modify_ChanSourceCon(int channel, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info);
  void modify_ChanDestSig(int channel, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info);
  void modify_ChanDestCon(int channel, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info);
  void delete_Channel(int channel, ClsMoAccessInfo& info);

  // --- state-machine symbols and flow lines
  void insert_StateMachineSymbol(int kind, int diagram, int page, int x, int y, int width, int height,
                                 const std::string& content, int& new_id, ClsMoAccessInfo& info);
  const ClsStateMachineSymbol* get_StateMachineSymbol(int symbol, ClsMoAccessInfo& info) const;
  void get_StateMachineSyms(int kind, int diagram, int page, StateMachineSymList& out,
                            ClsMoAccessInfo& info) const;
  void modify_StateMachineSymPaS(int symbol, int x, int y, int width, int height, ClsMoAccessInfo& info);
  void modify_StateMachineSymContent(int symbol, const std::string& content, ClsMoAccessInfo& info);
  void delete_StateMachineSymbol(int symbol, ClsMoAccessInfo& info);
  void insert_FlowLine(int diagram, int page, const IntList& coords, int source, int dest, int& new_id,
                       ClsMoAccessInfo& info);
  void insert_DecisionFlowLine(int diagram, int page, const IntList& coords, int source, int dest,
                               const std::string& answer, const ClsRecPaS& pas, int& new_id,
                               ClsMoAccessInfo& info);
  void get_FlowLines(int diagram, int page, FlowLineList& out, ClsMoAccessInfo& info) const;
  void modify_FlowLineCoords(int line, const IntList& coords, ClsMoAccessInfo& info);
  void modify_DecisionFlowLinePaS(int line, int x, int y, int width, int height, ClsMoAccessInfo& info);
  void modify_DecisionFlowLineContent(int line, const std::string& t, ClsMoAccessInfo& info);
  void delete_FlowLine(int line, ClsMoAccessInfo& info);
  int get_EnclosingDiagramID(int element, ClsMoAccessInfo& info) const;
  // Flow lines on the symbol's own page that end at / start from it.
  void get_InComingFlowLinesFromStateMaSym(int symbol, FlowLineList& out, ClsMoAccessInfo& info) const;
  void get_OutgoingFlowLinesFromStateMaSym(int symbol, FlowLineList& out, ClsMoAccessInfo& info) const;
  // The symbols of one kind on all pages of a diagram, page by page.
  void get_StateMachineSymsFromDiagram(int kind, int diagram, StateMachineSymList& out,
                                       ClsMoAccessInfo& info) const;
  // As above, keeping only those without incoming flow lines.
  void get_StartingStateMachineSymsFromDiagram(int kind, int diagram, StateMachineSymList& out,
                                               ClsMoAccessInfo& info) const;

  // --- files (sdl/files/)
  // Writes the model as an XML file; false when the file could not be made
  // or a text cannot be stored (nothing is written then). A failing write
  // throws the stream's failure and leaves any old file whole.
  bool store(const std::string& file_name) const;
  // The same; a text that cannot be stored names its element in message.
  bool store(const std::string& file_name, std::string& message) const;
  // Replaces the model by the file's; on failure the model is reset and the
  // reader's error goes on.
  void load(const std::string& file_name);

  void print_Map() const { registry_->print_Map(); }

 private:
  void build();
  void flow_lines_at(int symbol, bool incoming, FlowLineList& out, ClsMoAccessInfo& info) const;
  // Removes the channels (rectangular) or flow lines (state-machine) of the
  // diagram that end at one of the symbols, unregistering and remembering them.
  void drop_channels_at(Diagram& dia, const std::set<int>& symbols);
  void drop_flow_lines_at(Diagram& dia, const std::set<int>& symbols);
  void unregister(const std::vector<int>& ids);

  std::unique_ptr<ClsMoEleMap> registry_;
  std::unique_ptr<ClsSysDia> sysdia_;
  // Lines removed with the symbols they ended at; each kind answers only
  // for its own delete, so a channel delete never reports a flow line done.
  std::set<int> removed_channels_;
  std::set<int> removed_flow_lines_;
};

}  // namespace zeSDL
