/*
 * Turns a system diagram and the diagrams below it into one XML text, with the diagram elements
 * side by side under the root instead of nested. write_SysSpec opens the file, walks the tree and
 * commits; the element writers build their tags and send all output through put to the stream in
 * out_, which is set only during the walk. Model texts pass through write_Element, which checks
 * and escapes them and throws Unstorable up to write_SysSpec on a refusal. The shared context_
 * names the element in progress for that message; nested writers overwrite it, so callers restore
 * it.
 */
#include "sdl/files/xml_writer.hpp"

#include "sdl/files/replace_file.hpp"
#include "sdl/files/xml_basic.hpp"
#include "sdl/model/converter.hpp"

namespace zeSDL {

using B = ClsXML_Basic;

const std::string ClsXML_Writer::TAG_PROLOG =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE SYSSPEC SYSTEM \"zeSDL.dtd\">";

namespace {

// Length of the UTF-8 sequence starting at s[i] that XML 1.0 accepts, or 0.
std::size_t xml_char_length(const std::string& s, std::size_t i) {
  // The cast matters where char is signed: a byte of 0x80 or more would be negative there and be
  // taken for a control character by the test below.
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') ? 1 : 0;
  std::size_t n;
  unsigned cp;
  // The lead byte fixes the length and supplies the top bits of the code point. For the bytes C3
  // A9, n is 2 and cp starts as 3; the loop then makes it (3 << 6) | 0x29 = 0xE9.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;  // continuation byte, overlong lead (C0, C1) or beyond U+10FFFF
  }
  // Must come before the loop, which reads s[i + 1] to s[i + n - 1]; a sequence cut off by the end
  // of the text is refused here.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Refuses code points written with more bytes than they need, such as E0 80 80, and those past
  // the Unicode range: F4 90 80 80 gives 0x110000. Two-byte forms need no test because the leads
  // C0 and C1 never get this far.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  // A surrogate half encoded on its own, such as ED A0 80 for 0xD800, is well-formed by the bit
  // pattern but is no character.
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  if (cp == 0xFFFE || cp == 0xFFFF) return 0;
  return n;
}

// Thrown inside the walk when a text cannot be stored; ends the store with
// false and the message "Text of <element> <reason>".
struct Unstorable {
  std::string element;
  std::string reason;
};

}  // namespace

// Advances by whole sequences, so a continuation byte is never tested as a lead. An empty text
// passes.
bool ClsXML_Writer::storable(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = xml_char_length(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// The 2 stands for the line feeds that write_Element puts before and after a block text; they use
// up part of the limit.
bool ClsXML_Writer::fits(std::size_t length, bool block) {
  return length <= B::MAX_TEXT_LENGTH - (block ? 2 : 0);
}

// Works byte by byte, which is sound for UTF-8 because bytes of longer sequences are all 0x80 or
// above and cannot equal the characters compared here. One pass over the input means the
// ampersands of inserted references are not escaped again. CR needs a reference because an XML
// parser turns a bare one into LF. Quotes stay as they are, so the result suits element content,
// not attribute values.
std::string ClsXML_Writer::escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '\r')
      out += "&#13;";
    else if (c == '>' && i >= 2 && text[i - 1] == ']' && text[i - 2] == ']')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// Inserts in front of the last character, so the tag must already end in its closing angle
// bracket; repeated calls therefore append attributes in call order. The value is not escaped:
// callers pass numbers and fixed words.
void ClsXML_Writer::add_AttrToTag(std::string& tag, const std::string& name, const std::string& value) {
  tag.insert(tag.size() - 1, " " + name + "=\"" + value + "\"");
}

void ClsXML_Writer::add_AttrToTag(std::string& tag, const std::string& name, int value) {
  add_AttrToTag(tag, name, Converter::Int_to_String(value));
}

// Needs out_ to be set, so the element writers can run only inside the walk of write_SysSpec.
void ClsXML_Writer::put(const std::string& text) const { *out_ << text; }

bool ClsXML_Writer::write_SysSpec(const ClsSysDia& sysdia, const std::string& file_name) {
  file_name_ = file_name;
  message_.clear();
  ClsReplacingFile file;
  if (!file.open(file_name)) return false;
  // Points into the local file object, so each way out of the function below sets it back to null.
  out_ = &file.stream();
  try {
    put(TAG_PROLOG + "\n");
    put(create_StartTagFromName(B::TN_SYSSPEC) + "\n");
    // The diagram elements in pre-order of the diagram tree, on an explicit
    // stack: the tree is as deep as the user nested it.
    std::vector<const Diagram*> todo{&sysdia};
    // Reused for each diagram and cleared before the call, because write_Dia only appends to it.
    std::vector<const Diagram*> owned;
    while (!todo.empty()) {
      const Diagram* d = todo.back();
      todo.pop_back();
      owned.clear();
      write_Dia(*d, owned);
      // Pushed in reverse so that the first owned diagram is popped first. If S owns A and B, and
      // A owns C, the stack after S is B, A; A is written next and pushes C, giving the order S,
      // A, C, B.
      todo.insert(todo.end(), owned.rbegin(), owned.rend());
    }
    put(create_EndTagFromName(B::TN_SYSSPEC) + "\n");
  } catch (const Unstorable& u) {
    // Leaves without commit, so the text written so far does not replace the old file.
    out_ = nullptr;
    message_ = "Text of " + u.element + " " + u.reason;
    return false;
  } catch (...) {
    out_ = nullptr;
    throw;
  }
  out_ = nullptr;
  // Comes after the root's end tag, so only a complete document is ever committed.
  return file.commit();
}

// A diagram type without a case here writes nothing and leaves owned empty, so the walk does not
// descend below it either.
void ClsXML_Writer::write_Dia(const Diagram& dia, std::vector<const Diagram*>& owned) const {
  switch (dia.get_DiagramType()) {
    case EnumDia::e_System: return write_Diagram_Element(dia, B::TN_SYSDIA, owned);
    case EnumDia::e_Block: return write_Diagram_Element(dia, B::TN_BLKDIA, owned);
    case EnumDia::e_Process: return write_Diagram_Element(dia, B::TN_PRODIA, owned);
    case EnumDia::e_Procedure: return write_Diagram_Element(dia, B::TN_PROCEDUREDIA, owned);
    default: return;
  }
}

// One diagram element; the diagrams its symbols own are appended to owned,
// in the order of their symbols, for the caller to write next. Every diagram
// carries every group the model can hold; the groups of the plain format
// come first, in its order, so files of that form stay as they were.
void ClsXML_Writer::write_Diagram_Element(const Diagram& dia, const std::string& tag,
                                          std::vector<const Diagram*>& owned) const {
  std::string start = create_StartTagFromName(tag);
  add_AttrToTag(start, B::AN_ID, dia.get_Model_ID());
  put(start + "\n");
  // Kept in a local because write_RecSym replaces context_ with the symbol's own tag and ID; the
  // symbol loop puts this value back after each symbol.
  const std::string context = tag + " " + Converter::Int_to_String(dia.get_Model_ID());
  context_ = context;
  std::string name;
  dia.get_HeaderPart_Name(name);
  write_Element(B::TN_DIANAME, name, true);
  const auto* proc = dynamic_cast<const ClsProcedureDia*>(&dia);
  if (proc) write_Element(B::TN_FORMAL_PARAMETERS, proc->get_FormalParameters(), true);

  IntList pages;
  dia.get_IDsOfPages(pages);
  for (int page : pages) write_Page(dia, page);

  std::vector<int> kinds;
  // The numbers are EnumSym values. A process diagram leaves out 2 and 3, the block instance and
  // block type references.
  if (dia.get_DiagramType() == EnumDia::e_Process)
    kinds = {1, 4, 5, 6};
  else
    kinds = {1, 2, 3, 4, 5, 6};
  ClsMoAccessInfo info;
  // Symbols are ordered by page first and by kind within the page. The same order fills owned, so
  // changing these loops also moves whole diagram elements in the file.
  for (int page : pages)
    for (int kind : kinds) {
      SymbolList syms;
      dia.get_Syms(kind, page, syms, info);
      for (const Symbol* s : syms) {
        write_RecSym(*s);
        context_ = context;
        if (s->is_referencing_Symbol()) owned.push_back(s->get_referenced_Diagram());
      }
    }
  for (int page : pages) {
    ChannelList chans;
    dia.get_Channels(page, chans, info);
    for (const ClsChannel* c : chans) write_Channel(*c);
  }
  for (int page : pages) {
    StateMachineSymList syms;
    dia.get_StateMachineSyms(page, syms, info);
    for (const ClsStateMachineSymbol* s : syms) write_StateMaSym(*s);
  }
  // Like the symbols and channels, flow lines are not nested in a page element; each names its
  // page by the parent page attribute.
  for (int page : pages) {
    FlowLineList lines;
    dia.get_FlowLines(page, lines, info);
    for (const ClsFlowLine* l : lines) write_FlowLine(*l);
  }
  put(create_EndTagFromName(tag) + "\n");
}

void ClsXML_Writer::write_Page(const Diagram& dia, int page) const {
  std::string start = create_StartTagFromName(B::TN_PAGE);
  add_AttrToTag(start, B::AN_ID, page);
  put(start + "\n");
  int w = 0, h = 0;
  ClsMoAccessInfo info;
  dia.get_PageSize(page, w, h, info);
  write_Element(B::TN_WIDTH, w, false);
  write_Element(B::TN_HEIGHT, h, false);
  write_PageFrame(dia, page);
  put(create_EndTagFromName(B::TN_PAGE) + "\n");
}

// Only the frame's rectangle is stored; type, name and index are fetched because get_PageFrameInfo
// takes them all.
void ClsXML_Writer::write_PageFrame(const Diagram& dia, int page) const {
  put(create_StartTagFromName(B::TN_PAGEFRAME) + "\n");
  ClsRecPaS frame;
  std::string type, name, index;
  ClsMoAccessInfo info;
  dia.get_PageFrameInfo(page, frame, type, name, index, info);
  write_PaS(frame);
  put(create_EndTagFromName(B::TN_PAGEFRAME) + "\n");
}

void ClsXML_Writer::write_PaS(int x, int y, int width, int height) const {
  std::string start = create_StartTagFromName(B::TN_PAS);
  add_AttrToTag(start, B::AN_X_LEFT_UP, x);
  add_AttrToTag(start, B::AN_Y_LEFT_UP, y);
  add_AttrToTag(start, B::AN_WIDTH, width);
  add_AttrToTag(start, B::AN_HEIGHT, height);
  put(start + create_EndTagFromName(B::TN_PAS) + "\n");
}

void ClsXML_Writer::write_PaS(const ClsRecPaS& r) const {
  write_PaS(r.get_x_left_up(), r.get_y_left_up(), r.get_width(), r.get_height());
}

// A symbol kind without a tag is skipped before any output. A referencing symbol also carries the
// ID of its diagram, which links it to the diagram element written separately later in the walk.
void ClsXML_Writer::write_RecSym(const Symbol& sym) const {
  std::string tag = B::rec_sym_tag(sym.get_SymbolType());
  if (tag.empty()) return;
  std::string start = create_StartTagFromName(tag);
  add_AttrToTag(start, B::AN_ID, sym.get_Model_ID());
  context_ = tag + " " + Converter::Int_to_String(sym.get_Model_ID());
  if (sym.is_referencing_Symbol()) add_AttrToTag(start, B::AN_ID_REF, sym.get_referenced_Diagram_Model_ID());
  add_AttrToTag(start, B::AN_PARENT_PAGE_ID, sym.get_Page_ID());
  put(start + "\n");
  write_Element(B::TN_CONTENT, sym.get_content(), true);
  write_PaS(sym.get_PaS());
  put(create_EndTagFromName(tag) + "\n");
}

void ClsXML_Writer::write_StateMaSym(const ClsStateMachineSymbol& sym) const {
  std::string tag = B::state_ma_tag(sym.get_SymbolType());
  if (tag.empty()) return;
  std::string start = create_StartTagFromName(tag);
  add_AttrToTag(start, B::AN_ID, sym.get_Model_ID());
  context_ = tag + " " + Converter::Int_to_String(sym.get_Model_ID());
  add_AttrToTag(start, B::AN_PARENT_PAGE_ID, sym.get_Page_ID());
  put(start + "\n");
  write_Element(B::TN_CONTENT, sym.get_content(), true);
  write_PaS(sym.get_PaS());
  put(create_EndTagFromName(tag) + "\n");
}

void ClsXML_Writer::write_Channel(const ClsChannel& chan) const {
  std::string start = create_StartTagFromName(B::TN_CHANNEL);
  add_AttrToTag(start, B::AN_ID, chan.get_Model_ID());
  // write_ChanComp puts its own tag in front of context_, so this value is restored before each of
  // the five calls; otherwise the second component would be reported as part of the first.
  const std::string context = B::TN_CHANNEL + " " + Converter::Int_to_String(chan.get_Model_ID());
  add_AttrToTag(start, B::AN_PARENT_PAGE_ID, chan.get_Page_ID());
  add_AttrToTag(start, B::AN_DIRECTION_TYPE, chan.get_DirectionType_as_String());
  add_AttrToTag(start, B::AN_DELAY_TYPE, chan.get_DelayType_as_String());
  put(start + "\n");
  // The ID goes out through put without escaping, which is enough because it is either ENV or a
  // decimal number. The flag attribute and the text come from the same end, so they agree.
  auto end = [&](const std::string& tag, const std::string& attr, bool env, const std::string& id) {
    std::string s = create_StartTagFromName(tag);
    add_AttrToTag(s, attr, env ? "true" : "false");
    put(s + "\n" + id + "\n" + create_EndTagFromName(tag) + "\n");
  };
  end(B::TN_CHANNEL_SOURCE_ID, B::AN_CHANNEL_SOURCE_IS_ENV, chan.Source_is_Env(),
      chan.get_SourceID_as_String());
  end(B::TN_CHANNEL_DESTINATION_ID, B::AN_CHANNEL_DESTINATION_IS_ENV, chan.Destination_is_Env(),
      chan.get_DestID_as_String());
  IntList coords;
  chan.get_Coords_as_IntList(coords);
  write_Element(B::TN_COORDS, Converter::IntList_to_String(coords), true);
  context_ = context;
  write_ChanComp(chan.get_ChanName());
  context_ = context;
  write_ChanComp(chan.get_ChanSourceSigList());
  context_ = context;
  write_ChanComp(chan.get_ChanSourceCon());
  context_ = context;
  write_ChanComp(chan.get_ChanDestSigList());
  context_ = context;
  write_ChanComp(chan.get_ChanDestCon());
  put(create_EndTagFromName(B::TN_CHANNEL) + "\n");
}

void ClsXML_Writer::write_ChanComp(const ClsChanComp& comp) const {
  std::string tag;
  switch (comp.get_CompType()) {
    case ClsChanComp::e_Name: tag = B::TN_CHANNEL_COMP_NAME; break;
    case ClsChanComp::e_SourceSigList: tag = B::TN_CHANNEL_COMP_SOURCE_SIG; break;
    case ClsChanComp::e_DestSigList: tag = B::TN_CHANNEL_COMP_DEST_SIG; break;
    case ClsChanComp::e_SourceCon: tag = B::TN_CHANNEL_COMP_SOURCE_CON; break;
    case ClsChanComp::e_DestCon: tag = B::TN_CHANNEL_COMP_DEST_CON; break;
    default: return;
  }
  put(create_StartTagFromName(tag) + "\n");
  // Extends the channel's context, so a refused text is reported with both the component and the
  // channel ID.
  context_ = tag + " of " + context_;
  write_Element(B::TN_CONTENT, comp.get_content(), true);
  write_PaS(comp.get_PaS());
  put(create_EndTagFromName(tag) + "\n");
}

void ClsXML_Writer::write_FlowLine(const ClsFlowLine& line) const {
  std::string tag;
  if (line.get_FlowLineType() == ClsFlowLine::e_Normal)
    tag = B::TN_NORMAL_FLOWLINE;
  else if (line.get_FlowLineType() == ClsFlowLine::e_Decision)
    tag = B::TN_DECISION_FLOWLINE;
  else
    return;
  std::string start = create_StartTagFromName(tag);
  add_AttrToTag(start, B::AN_ID, line.get_Model_ID());
  context_ = tag + " " + Converter::Int_to_String(line.get_Model_ID());
  add_AttrToTag(start, B::AN_PARENT_PAGE_ID, line.get_Page_ID());
  put(start + "\n");
  write_Element(B::TN_FLOWLINE_SOURCE_ID, line.get_SourceID_as_String(), false);
  write_Element(B::TN_FLOWLINE_DESTINATION_ID, line.get_DestID_as_String(), false);
  IntList coords;
  line.get_Coords_as_IntList(coords);
  write_Element(B::TN_COORDS, Converter::IntList_to_String(coords), true);
  // The tag above follows the type number, while this part follows the class. The rectangle
  // precedes the content here, the reverse of write_RecSym.
  if (const auto* d = dynamic_cast<const ClsDecisionFlowLine*>(&line)) {
    write_PaS(d->get_PaS());
    write_Element(B::TN_CONTENT, d->get_Content(), true);
  }
  put(create_EndTagFromName(tag) + "\n");
}

// A character beyond U+FFFF that Tcl handed over as a surrogate pair is
// written as the one character it stands for.
void ClsXML_Writer::write_Element(const std::string& name, const std::string& text, bool block) const {
  // Joining has to precede the check, since storable refuses each half of a pair.
  const std::string joined = Converter::join_Surrogates(text);
  if (!storable(joined)) throw Unstorable{name + " in " + context_, "cannot be stored"};
  // Measured before escaping: an ampersand counts as one byte although five are written.
  if (!fits(joined.size(), block)) throw Unstorable{name + " in " + context_, "is too long to be stored"};
  std::string sep = block ? "\n" : "";
  put(create_StartTagFromName(name) + sep + escape(joined) + sep + create_EndTagFromName(name) + "\n");
}

void ClsXML_Writer::write_Element(const std::string& name, int value, bool block) const {
  write_Element(name, Converter::Int_to_String(value), block);
}

bool SysSpec::store(const std::string& file_name) const {
  std::string ignored;
  return store(file_name, ignored);
}

// Uses a fresh writer for each store. The message is overwritten on success too, then with an
// empty text; if the writer throws, it keeps its former value.
bool SysSpec::store(const std::string& file_name, std::string& message) const {
  ClsXML_Writer writer;
  bool ok = writer.write_SysSpec(*get_SysDia(), file_name);
  message = writer.get_ErrorMessage();
  return ok;
}

}  // namespace zeSDL
