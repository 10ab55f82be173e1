// Reads an XML model file back into a model through the facade. The file's
// identifiers are not kept: a renumbering map translates each of them to
// the model ID of the element made from it.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "sdl/model/facade.hpp"

typedef struct _xmlNode xmlNode;
typedef struct _xmlDoc xmlDoc;

namespace zeSDL {

class ClsRenumberingHelper_ErrorReporter {
 public:
  enum e_ErrorType : int { e_Any = 0 };
  ClsRenumberingHelper_ErrorReporter() = default;
  explicit ClsRenumberingHelper_ErrorReporter(e_ErrorType t) : type_(t) {}
  e_ErrorType get_ErrorType() const { return type_; }

 private:
  e_ErrorType type_ = e_Any;
};

// Old (file) identifier -> new (model) identifier; both sides unique.
class ClsRenumberingHelper {
 public:
  void add_ID_Pair(const int& old_id, const int& new_id);
  int get_New_ID_from_Old_ID(const int& old_id) const;
  int get_Old_ID_from_New_ID(const int& new_id) const;
  void reset_RenumberingHelper();

 private:
  std::map<int, int> map_;
  std::map<int, int> reverse_;
};

class ClsXML_Reader_ErrorReporter {
 public:
  enum e_ErrorType : int {
    e_NoMessage = 0,
    e_ChannelEndNotNumber = 1,
    e_CoordsNotList = 2,
    e_WithMessage = 3
  };
  static const std::string NOT_SPECIFIED;

  ClsXML_Reader_ErrorReporter() = default;
  explicit ClsXML_Reader_ErrorReporter(e_ErrorType t) : type_(t) {}
  explicit ClsXML_Reader_ErrorReporter(const std::string& message)
      : type_(e_WithMessage), message_(message) {}
  ClsXML_Reader_ErrorReporter(e_ErrorType t, const std::string& message) : type_(t), message_(message) {}
  e_ErrorType get_ErrorType() const { return type_; }
  // The message for type 3 with a message, else "not specified".
  std::string get_ErrorMessage() const;

 private:
  e_ErrorType type_ = e_NoMessage;
  std::string message_;
};

class ClsXML_Reader {
 public:
  ClsXML_Reader() = default;
  ~ClsXML_Reader();
  ClsXML_Reader(const ClsXML_Reader&) = delete;
  ClsXML_Reader& operator=(const ClsXML_Reader&) = delete;

  // Fills the (freshly reset) facade from the file; throws
  // ClsXML_Reader_ErrorReporter on any failure.
  void read_SysSpec(const std::string& path, SysSpec& facade);

  // Readers of one element, called by the passes over a diagram's children
  // (which choose the elements by name). Throws type 3 "Not a page node" or
  // "Wrong node" for an element of another name.
  void get_Page_from_ElementNode(xmlNode* e, int& id, int& width, int& height, int& x, int& y,
                                 int& frame_width, int& frame_height);
  // One pass over a diagram element's children (public for the helpers
  // that build the passes).
  struct Step;

  void get_Channel_from_ElementNode(xmlNode* e, int& id, int& page_id,
                                    ClsChannel::e_DelayType& delay,
                                    ClsChannel::e_DirectionType& direction, IntList& polyline,
                                    bool& source_env, int& source, bool& dest_env, int& dest);

 private:
  struct Frame;
  static const std::vector<Step>& steps_of(EnumDia::Type type);
  void read(const std::string& path);
  void read_SysDia(xmlNode* e);
  void read_Tree(xmlNode* root, const std::vector<Step>& root_steps);
  const std::vector<Step>& read_ReferencedDiagram(xmlNode* e, const Symbol& sym);
  void read_ProcedureFormalParameters(xmlNode* e);
  void read_Pages(xmlNode* e);
  xmlNode* read_RecSymbol(xmlNode* e, const std::string& tag, const std::vector<xmlNode*>& kids,
                          std::size_t& next, const Symbol*& owner);
  void read_Channel(xmlNode* e);
  void read_StateMaSym(xmlNode* e, const std::string& tag);
  void read_FlowLines(xmlNode* e);
  xmlNode* get_DiagramElementNodeByID(int id);
  std::string get_StringContent_from_Element(xmlNode* e, bool remove_leading, bool remove_trailing);

  void record(int old_id, int new_id);
  int translate(int old_id) const;

  ClsRenumberingHelper renumbering_;
  SysSpec* facade_ = nullptr;
  xmlDoc* doc_ = nullptr;
  // Diagram elements by their identifier, built on the first lookup.
  bool indexed_ = false;
  int sysdia_count_ = 0;
  xmlNode* sysdia_ = nullptr;
  std::unordered_map<int, xmlNode*> diagrams_;
};

}  // namespace zeSDL
