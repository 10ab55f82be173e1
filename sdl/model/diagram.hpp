// Diagrams: the system diagram and the block, process and procedure
// diagrams that reference symbols own. A diagram holds its pages and four
// element lists; its virtual element operations live in
// diagram_elements.cpp.
#pragma once

#include <string>
#include <map>
#include <unordered_map>
#include <vector>

#include "sdl/model/channel.hpp"
#include "sdl/model/element_list.hpp"
#include "sdl/model/page.hpp"
#include "sdl/model/state_machine.hpp"
#include "sdl/model/symbol.hpp"

namespace zeSDL {

// Declared ahead because the list types below name it. Their bare pointers own nothing, and an
// entry is dead once its element is deleted from the diagram.
class Diagram;
using DiagramList = std::vector<const Diagram*>;
using SymbolList = std::vector<const Symbol*>;
using ChannelList = std::vector<const ClsChannel*>;
using StateMachineSymList = std::vector<const ClsStateMachineSymbol*>;
using FlowLineList = std::vector<const ClsFlowLine*>;

// Holds what all kinds of diagram share; the derived classes supply the type, say whether a symbol
// references the diagram, and may narrow the virtual element operations. Results are reported as
// codes in ClsMoAccessInfo, so a caller has to look there after a call. A flow line lives in
// flow_lines_ and, as a bare pointer, in two indexes; code that adds or removes lines must keep
// all three in step.
class Diagram : public ClsObjectWithModel_ID {
 public:
  // The words that type_text puts into the heading. Block type and process type have a text here
  // although no class below uses those types.
  static const std::string STR_DIA_TYPE_SYS;
  static const std::string STR_DIA_TYPE_BLK;
  static const std::string STR_DIA_TYPE_PRO_DIA;
  static const std::string STR_DIA_TYPE_BLK_TYPE;
  static const std::string STR_DIA_TYPE_PRO_TYPE;
  static const std::string STR_DIA_TYPE_PROCEDURE;

  // The text for the heading is derived from type once, here. referencing is kept as a bare
  // pointer and may be null, as ClsSysDia passes it; first_page goes to the page manager.
  Diagram(int model_id, EnumDia::Type type, const std::string& name, int first_page,
          const Symbol* referencing);
  // Sub-diagrams are held as std::unique_ptr<Diagram>, so they are destroyed through the base type
  // and the destructor has to be virtual.
  ~Diagram() override;
  // A member-wise copy could not work: sub-diagrams have a single owner, and the copied line
  // indexes would point into the other diagram's flow lines.
  Diagram(const Diagram&) = delete;
  Diagram& operator=(const Diagram&) = delete;

  // Element changes: 34, or 35 when no element of the needed class has the ID.
  virtual void set_SymbolPaS(int id, const ClsRecPaS& pas, ClsMoAccessInfo& info);
  virtual void modify_SymbolContent(int id, const std::string& text, ClsMoAccessInfo& info);
  virtual void modify_Chan_DirectionType(int id, ClsChannel::e_DirectionType d, ClsMoAccessInfo& info);
  virtual void modify_Chan_DelayType(int id, ClsChannel::e_DelayType d, ClsMoAccessInfo& info);
  virtual void modify_Chan_Coords(int id, const IntList& coords, ClsMoAccessInfo& info);
  virtual void modify_Comp_Name(int id, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info);
  virtual void modify_Comp_SourceSigList(int id, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info);
  virtual void modify_Comp_SourceCon(int id, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info);
  virtual void modify_Comp_DestSigList(int id, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info);
  virtual void modify_Comp_DestCon(int id, const std::string& t, const ClsRecPaS& r, ClsMoAccessInfo& info);
  virtual void modify_StateMachineSymPaS(int id, const ClsRecPaS& pas, ClsMoAccessInfo& info);
  virtual void modify_StateMachineSymContent(int id, const std::string& t, ClsMoAccessInfo& info);
  virtual void modify_FlowLineCoords(int id, const IntList& coords, ClsMoAccessInfo& info);
  virtual void modify_DecisionFlowLinePaS(int id, const ClsRecPaS& pas, ClsMoAccessInfo& info);
  virtual void modify_DecisionFlowLineContent(int id, const std::string& t, ClsMoAccessInfo& info);
  // Consulted by both referencing-symbol getters. Where it answers false they report an error,
  // even if a symbol was passed to the constructor.
  virtual bool is_referenced_Diagram() const = 0;
  // Appends the diagrams that this diagram's own symbols own; 1.
  virtual void get_AllReferencedDiagrams(DiagramList& out, ClsMoAccessInfo& info) const;

  // Lookups by ID: 1, or the family's not-found code and none.
  virtual const Symbol* get_Symbol(int id, ClsMoAccessInfo& info) const;
  // List lookups append the matches of one page; 7 for a page not of this diagram.
  virtual void get_Syms(int kind, int page, SymbolList& out, ClsMoAccessInfo& info) const;
  // The element comes back const; a caller changes it through the modify_ functions above, by its
  // ID.
  virtual const ClsChannel* get_Channel(int id, ClsMoAccessInfo& info) const;
  // Since matches are appended, one list can gather several pages; a caller that wants a single
  // page passes an empty list.
  virtual void get_Channels(int page, ChannelList& out, ClsMoAccessInfo& info) const;
  virtual const ClsStateMachineSymbol* get_StateMachineSymbol(int id, ClsMoAccessInfo& info) const;
  virtual void get_StateMachineSyms(int kind, int page, StateMachineSymList& out, ClsMoAccessInfo& info) const;
  // Overloads the function above, without the kind filter. A derived class that overrides only one
  // of the two hides the other from calls made through the derived type.
  virtual void get_StateMachineSyms(int page, StateMachineSymList& out, ClsMoAccessInfo& info) const;
  virtual const ClsFlowLine* get_FlowLine(int id, ClsMoAccessInfo& info) const;
  virtual void get_FlowLines(int page, FlowLineList& out, ClsMoAccessInfo& info) const;

  // Inserts check the page first (16); they return the new element or none.
  virtual const Symbol* insert_Symbol(int kind, int id, int page, int x, int y, int width, int height,
                                      const std::string& content, int sub_id, int sub_page,
                                      ClsMoAccessInfo& info);
  // The five text parameters have distinct types, so a wrong order among them does not compile.
  // The flags and IDs at the end have no such protection, because bool and int convert into each
  // other.
  virtual const ClsChannel* insert_Channel(int id, int page, ClsChannel::e_DelayType delay,
                                           const ClsChanName& name, const ClsChanSourceSigList& ssig,
                                           const ClsChanSourceCon& scon, const ClsChanDestSigList& dsig,
                                           const ClsChanDestCon& dcon, const IntList& coords,
                                           bool source_env, int source, bool dest_env, int dest,
                                           ClsMoAccessInfo& info);
  // Differs from the overload above by the direction after the delay. Both are virtual, so a class
  // that restricts channels has to override both.
  virtual const ClsChannel* insert_Channel(int id, int page, ClsChannel::e_DelayType delay,
                                           ClsChannel::e_DirectionType direction,
                                           const ClsChanName& name, const ClsChanSourceSigList& ssig,
                                           const ClsChanSourceCon& scon, const ClsChanDestSigList& dsig,
                                           const ClsChanDestCon& dcon, const IntList& coords,
                                           bool source_env, int source, bool dest_env, int dest,
                                           ClsMoAccessInfo& info);
  virtual const ClsStateMachineSymbol* insert_StateMachineSymbol(int kind, int id, int page, int x, int y,
                                                                 int width, int height,
                                                                 const std::string& content,
                                                                 ClsMoAccessInfo& info);
  virtual const ClsFlowLine* insert_FlowLine(int id, int page, const IntList& coords, int source, int dest,
                                             ClsMoAccessInfo& info);
  // A decision line carries an answer text with its own rectangle besides the polyline. It is
  // returned as a plain ClsFlowLine pointer, like any other line.
  virtual const ClsFlowLine* insert_DecisionFlowLine(int id, int page, const IntList& coords, int source,
                                                     int dest, const std::string& answer,
                                                     const ClsRecPaS& pas, ClsMoAccessInfo& info);

  // Deletions: 39, or 40 when the element is not held.
  virtual void delete_Symbol(int id, ClsMoAccessInfo& info);
  virtual void delete_Channel(int id, ClsMoAccessInfo& info);
  virtual void delete_StateMachineSymbol(int id, ClsMoAccessInfo& info);
  virtual void delete_FlowLine(int id, ClsMoAccessInfo& info);
  // Refuses an unknown page (25) or the only page (30) and then changes
  // nothing; else destroys the page's elements and the page (31).
  virtual void delete_Page(int page, ClsMoAccessInfo& info);

  // Pages, forwarded to the page manager.
  int get_FirstPageID(ClsMoAccessInfo& info) const { return pages_.get_FirstPageID(info); }
  int get_LastPageID(ClsMoAccessInfo& info) const { return pages_.get_LastPageID(info); }
  int get_NextPageID(int page, ClsPageManager::e_PageIndex& pos, ClsMoAccessInfo& info) const {
    return pages_.get_NextPageID(page, pos, info);
  }
  int get_PreviousPageID(int page, ClsPageManager::e_PageIndex& pos, ClsMoAccessInfo& info) const {
    return pages_.get_PreviousPageID(page, pos, info);
  }
  // This and the other page forwarders add no check of their own; where there is an info, its code
  // is the page manager's.
  void get_IDsOfPages(IntList& out) const { pages_.get_IDsOfPages(out); }
  void get_PageSize(int page, int& w, int& h, ClsMoAccessInfo& info) const {
    pages_.get_PageSize(page, w, h, info);
  }
  // Adding a page can be a plain forward because a new page has no elements yet. Deleting cannot,
  // which is why delete_Page is a function of the diagram.
  void add_NewPage_after(int new_page, int page, ClsMoAccessInfo& info) {
    pages_.add_NewPage_after(new_page, page, info);
  }
  void modify_PageWidth(int page, int w, ClsMoAccessInfo& info) { pages_.modify_PageWidth(page, w, info); }
  void modify_PageHeight(int page, int h, ClsMoAccessInfo& info) { pages_.modify_PageHeight(page, h, info); }
  void modify_PageFramePaS(int page, int x, int y, int w, int h, ClsMoAccessInfo& info) {
    pages_.modify_PageFramePaS(page, x, y, w, h, info);
  }
  // Const, so that no caller can remove a page here while elements still carry its ID.
  const ClsPageManager& get_PageManager() const { return pages_; }

  // Heading.
  EnumDia::Type get_DiagramType() const { return type_; }
  void get_HeaderPart_Name(std::string& out) const { out = name_; }
  // Changes this heading only; the text of a referencing symbol is not touched.
  void modify_HeaderPart_Name(const std::string& name) { name_ = name; }
  void get_HeaderPart_DiagramType(std::string& out) const { out = type_text_; }
  // "position(count)", or "error" with 7.
  void get_HeaderPart_Index(int page, std::string& out, ClsMoAccessInfo& info) const;
  void get_PageFrameInfo(int page, ClsRecPaS& frame, std::string& type_text, std::string& name,
                         std::string& index, ClsMoAccessInfo& info) const;

  // Gives null, or -1 in the ID variant, together with a debug message when there is no
  // referencing symbol. Ask is_referenced_Diagram() first to avoid the message.
  const Symbol* get_referencing_Symbol() const;
  int get_referencing_Symbol_Model_ID() const;

  void printChannels() const;

  // Whole-diagram views for the facade's bookkeeping and the writers.
  const ElementList<Symbol>& symbols() const { return symbols_; }
  // These views are the live lists, not copies. Do not insert or delete elements while iterating
  // over one; collect the IDs first, as delete_Page does.
  const ElementList<ClsChannel>& channels() const { return channels_; }
  const ElementList<ClsStateMachineSymbol>& state_machine_symbols() const { return sm_symbols_; }
  const ElementList<ClsFlowLine>& flow_lines() const { return flow_lines_; }
  // Flow lines that end at (in) or start from (out) a symbol, in insertion order.
  FlowLineList flow_lines_into(int symbol) const;
  // The list is a copy, so lines may be deleted while walking it as long as a deleted one is not
  // used again. A symbol without lines gives an empty list.
  FlowLineList flow_lines_out_of(int symbol) const;

 private:
  // Opens the private functions below to Symbol, release_sub_diagrams among them.
  friend class Symbol;
  // Moves the diagrams that this diagram's own symbols own to the end of
  // the list, so that a tree can be destroyed without recursion.
  void release_sub_diagrams(std::vector<std::unique_ptr<Diagram>>& out);
  // Empties the four lists and both indexes; heading and pages stay.
  void destroy_elements();
  // Call this once the line has its final ends, and unindex_line while the line still exists. Both
  // read the IDs from the line itself.
  void index_line(const ClsFlowLine* line);
  void unindex_line(const ClsFlowLine* line);

  // Set by the constructor without a setter, like type_text_, so the two stay in agreement.
  EnumDia::Type type_;
  // The destructor empties the four lists through destroy_elements() before the members themselves
  // go, so the order of release does not depend on the order of declaration here.
  ElementList<Symbol> symbols_;
  ElementList<ClsChannel> channels_;
  ElementList<ClsStateMachineSymbol> sm_symbols_;
  ElementList<ClsFlowLine> flow_lines_;
  // Not owned; ownership runs the other way, from the symbol to this diagram. Null in a system
  // diagram.
  const Symbol* referencing_;
  std::string type_text_;
  std::string name_;
  ClsPageManager pages_;
  // Flow-line IDs by end symbol; ascending IDs keep insertion order.
  std::unordered_map<int, std::map<int, const ClsFlowLine*>> lines_in_, lines_out_;
};

// The root of the diagram tree: it passes a null referencing symbol and answers false below, so
// the referencing-symbol getters report an error for it.
class ClsSysDia : public Diagram {
 public:
  ClsSysDia(int model_id, const std::string& name, int first_page)
      : Diagram(model_id, EnumDia::e_System, name, first_page, nullptr) {}
  ClsMoEleType::e_MoEle get_MoEleType() const override { return ClsMoEleType::e_SysDia; }
  bool is_referenced_Diagram() const override { return false; }
};

// Takes over the element operations of the base unchanged; only its type and its being referenced
// set it apart from the system diagram.
class ClsBlockDia : public Diagram {
 public:
  ClsBlockDia(int model_id, const std::string& name, int first_page, const Symbol* ref)
      : Diagram(model_id, EnumDia::e_Block, name, first_page, ref) {}
  ClsMoEleType::e_MoEle get_MoEleType() const override { return ClsMoEleType::e_BlkDia; }
  bool is_referenced_Diagram() const override { return true; }
};

// Narrows the base at two points, insertion and lookup of symbols. A further kind of symbol that
// process diagrams must not hold has to be considered in both.
class ClsProcessDia : public Diagram {
 public:
  ClsProcessDia(int model_id, const std::string& name, int first_page, const Symbol* ref)
      : Diagram(model_id, EnumDia::e_Process, name, first_page, ref) {}
  ClsMoEleType::e_MoEle get_MoEleType() const override { return ClsMoEleType::e_ProDia; }
  bool is_referenced_Diagram() const override { return true; }
  // Block instance and block type reference symbols are refused first (14).
  const Symbol* insert_Symbol(int kind, int id, int page, int x, int y, int width, int height,
                              const std::string& content, int sub_id, int sub_page,
                              ClsMoAccessInfo& info) override;
  // Block symbols are no part of a process diagram (4).
  void get_Syms(int kind, int page, SymbolList& out, ClsMoAccessInfo& info) const override;
};

// Adds one text to the base, the formal parameters. It is kept apart from the heading, so
// get_PageFrameInfo does not return it.
class ClsProcedureDia : public Diagram {
 public:
  ClsProcedureDia(int model_id, const std::string& name, int first_page, const Symbol* ref)
      : Diagram(model_id, EnumDia::e_Procedure, name, first_page, ref) {}
  ClsMoEleType::e_MoEle get_MoEleType() const override { return ClsMoEleType::e_ProcedureDia; }
  bool is_referenced_Diagram() const override { return true; }
  std::string get_FormalParameters() const { return formal_; }
  // Stores the text as given, without parsing it. An empty text is kept and does not bring the
  // initial one back.
  void modify_FormalParameters(const std::string& t) { formal_ = t; }

 private:
  // What a new procedure diagram returns until modify_FormalParameters is called.
  std::string formal_ = "formal parameters";
};

}  // namespace zeSDL
