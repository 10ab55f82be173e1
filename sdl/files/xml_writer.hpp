// Writes the model below the system diagram as an XML model file.
//
// Layout: LF-terminated lines, no indentation, never the "<X/>" form;
// attributes in call order. Texts are escaped (&, <, the ">" of "]]>" and
// CR); a surrogate pair is written as the one character it stands for; a
// text that XML 1.0 cannot carry (a control other than TAB, LF, CR, a lone
// surrogate, or bytes that are not UTF-8) or one longer than the reader
// takes makes the whole store refuse. The file is written through a
// temporary file, so a failure leaves the old file whole.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "sdl/model/facade.hpp"

namespace zeSDL {

class ClsXML_Writer {
 public:
  static const std::string TAG_PROLOG;

  ClsXML_Writer() = default;
  // True when written; false when the file could not be made or a text
  // cannot be stored. A failing write throws the stream's failure.
  bool write_SysSpec(const ClsSysDia& sysdia, const std::string& file_name);
  // After a refused text: which element held it ("Text of CONTENT in
  // TEXTSYM 3 cannot be stored"); empty otherwise.
  const std::string& get_ErrorMessage() const { return message_; }

  static std::string create_StartTagFromName(const std::string& name) { return "<" + name + ">"; }
  static std::string create_EndTagFromName(const std::string& name) { return "</" + name + ">"; }
  static void add_AttrToTag(std::string& tag, const std::string& name, const std::string& value);
  static void add_AttrToTag(std::string& tag, const std::string& name, int value);
  // The text with &, <, the ">" of "]]>" and CR replaced by references.
  static std::string escape(const std::string& text);
  // True when the text holds only characters XML 1.0 can carry.
  static bool storable(const std::string& text);
  // True when a text of that many bytes, in the text-block layout (block)
  // or on one line, stays within ClsXML_Basic::MAX_TEXT_LENGTH.
  static bool fits(std::size_t length, bool block);

 private:
  void write_Dia(const Diagram& dia, std::vector<const Diagram*>& owned) const;
  void write_Diagram_Element(const Diagram& dia, const std::string& tag,
                             std::vector<const Diagram*>& owned) const;
  void write_Page(const Diagram& dia, int page) const;
  void write_PageFrame(const Diagram& dia, int page) const;
  void write_PaS(int x, int y, int width, int height) const;
  void write_PaS(const ClsRecPaS& r) const;
  void write_RecSym(const Symbol& sym) const;
  void write_StateMaSym(const ClsStateMachineSymbol& sym) const;
  void write_Channel(const ClsChannel& chan) const;
  void write_ChanComp(const ClsChanComp& comp) const;
  void write_FlowLine(const ClsFlowLine& line) const;
  void write_Element(const std::string& name, const std::string& text, bool block) const;
  void write_Element(const std::string& name, int value, bool block) const;
  void put(const std::string& text) const;

  std::string file_name_;
  std::ofstream* out_ = nullptr;
  std::string message_;
  // The element being written, for the message above.
  mutable std::string context_;
};

}  // namespace zeSDL
