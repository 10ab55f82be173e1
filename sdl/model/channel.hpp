// Channels: a line between two rectangular symbols (or the environment)
// with five placed text components, a polyline, delay and direction.
#pragma once

#include <string>

#include "sdl/model/basics.hpp"

namespace zeSDL {

// One placed text of a channel: ClsRecPaS supplies the rectangle, this class the kind and the
// text. The kind is set at construction and has no setter, while text and rectangle can be
// replaced at any time.
class ClsChanComp : public ClsRecPaS {
 public:
  // The numbers are written out so that reordering the entries does not change them.
  enum e_CompType : int {
    e_Name = 0,
    e_SourceSigList = 1,
    e_DestSigList = 2,
    e_SourceCon = 3,
    e_DestCon = 4
  };
  ClsChanComp(e_CompType kind, const std::string& content, const ClsRecPaS& pas)
      : ClsRecPaS(pas), kind_(kind), content_(content) {}
  e_CompType get_CompType() const { return kind_; }
  std::string get_content() const { return content_; }
  void set_content(const std::string& content) { content_ = content; }

 private:
  e_CompType kind_;
  std::string content_;
};

// Fixes the kind at compile time. The five aliases are therefore distinct types, and a source
// signal list passed where a destination one belongs does not compile. No data is added, so
// storing one as a plain ClsChanComp loses only the static type; the kind stays readable through
// get_CompType().
template <ClsChanComp::e_CompType K>
class ClsChanCompOf : public ClsChanComp {
 public:
  ClsChanCompOf(const std::string& content, const ClsRecPaS& pas) : ClsChanComp(K, content, pas) {}
};

using ClsChanName = ClsChanCompOf<ClsChanComp::e_Name>;
using ClsChanSourceSigList = ClsChanCompOf<ClsChanComp::e_SourceSigList>;
using ClsChanDestSigList = ClsChanCompOf<ClsChanComp::e_DestSigList>;
using ClsChanSourceCon = ClsChanCompOf<ClsChanComp::e_SourceCon>;
using ClsChanDestCon = ClsChanCompOf<ClsChanComp::e_DestCon>;

// Holds its ends as IDs, not pointers, so it neither owns the two symbols nor notices when one
// goes away. Each end is a flag with an ID beside it, and the flag decides how the ID is read.
class ClsChannel : public ClsPageObject, public ClsObjectWithModel_ID {
 public:
  enum e_DelayType : int { e_Delay = 0, e_NoDelay = 1 };
  enum e_DirectionType : int { e_Both = 0, e_FromSource = 1, e_FromDestination = 2 };

  // The stored ID of an environment end.
  static constexpr int ENV_ID = -100;

  ClsChannel(int model_id, int page_id, e_DelayType delay, const ClsChanName& name,
             const ClsChanSourceSigList& source_sig, const ClsChanSourceCon& source_con,
             const ClsChanDestSigList& dest_sig, const ClsChanDestCon& dest_con,
             const IntList& coords, bool source_env, int source_id, bool dest_env, int dest_id);
  ClsChannel(int model_id, int page_id, e_DelayType delay, e_DirectionType direction,
             const ClsChanName& name, const ClsChanSourceSigList& source_sig,
             const ClsChanSourceCon& source_con, const ClsChanDestSigList& dest_sig,
             const ClsChanDestCon& dest_con, const IntList& coords, bool source_env,
             int source_id, bool dest_env, int dest_id);

  ClsMoEleType::e_MoEle get_MoEleType() const override { return ClsMoEleType::e_Channel; }

  void modify_Chan_DirectionType(e_DirectionType d) { direction_ = d; }
  void modify_Chan_DelayType(e_DelayType d) { delay_ = d; }
  // Replaces the whole polyline; length and values are taken as given.
  void modify_Chan_Coords(const IntList& coords) { coords_ = coords; }
  // Text and rectangle change together here and in the four functions below. A caller that wants
  // to change one of them passes the present value of the other.
  void modify_Comp_Name(const std::string& t, const ClsRecPaS& r) { set(name_, t, r); }
  void modify_Comp_SourceSigList(const std::string& t, const ClsRecPaS& r) { set(source_sig_, t, r); }
  void modify_Comp_SourceCon(const std::string& t, const ClsRecPaS& r) { set(source_con_, t, r); }
  void modify_Comp_DestSigList(const std::string& t, const ClsRecPaS& r) { set(dest_sig_, t, r); }
  void modify_Comp_DestCon(const std::string& t, const ClsRecPaS& r) { set(dest_con_, t, r); }

  e_DirectionType get_DirectionType() const { return direction_; }
  e_DelayType get_DelayType() const { return delay_; }
  std::string get_DirectionType_as_String() const;
  std::string get_DelayType_as_String() const;
  bool Source_is_Env() const { return source_env_; }
  bool Destination_is_Env() const { return dest_env_; }
  // -1 for the environment.
  int get_SourceID_as_Int() const { return source_env_ ? -1 : source_id_; }
  // The flag decides, not the stored number: with dest_env_ set, a stored -100 comes out as -1.
  int get_DestID_as_Int() const { return dest_env_ ? -1 : dest_id_; }
  // "ENV" for the environment.
  std::string get_SourceID_as_String() const;
  std::string get_DestID_as_String() const;

  std::string get_NameContent() const { return name_.get_content(); }
  std::string get_SourceSigListContent() const { return source_sig_.get_content(); }
  std::string get_SourceConContent() const { return source_con_.get_content(); }
  std::string get_DestSigListContent() const { return dest_sig_.get_content(); }
  std::string get_DestConContent() const { return dest_con_.get_content(); }
  // These references point at the channel's own members. They stay valid as long as the channel
  // lives and show later modify_Comp_ changes, whereas the Content getters hand out copies.
  const ClsChanComp& get_ChanName() const { return name_; }
  const ClsChanComp& get_ChanSourceSigList() const { return source_sig_; }
  const ClsChanComp& get_ChanSourceCon() const { return source_con_; }
  const ClsChanComp& get_ChanDestSigList() const { return dest_sig_; }
  const ClsChanComp& get_ChanDestCon() const { return dest_con_; }
  IntList get_NamePas() const { return name_.get_PaS_as_IntList(); }
  IntList get_SourceSigListPas() const { return source_sig_.get_PaS_as_IntList(); }
  IntList get_SourceConPas() const { return source_con_.get_PaS_as_IntList(); }
  IntList get_DestSigListPas() const { return dest_sig_.get_PaS_as_IntList(); }
  IntList get_DestConPas() const { return dest_con_.get_PaS_as_IntList(); }
  // Overwrites what out held; nothing is appended.
  void get_Coords_as_IntList(IntList& out) const { out = coords_; }

  // Diagnostic dump through the debug printer.
  void print() const;

 private:
  // Changes the component in place, so its kind survives; assigning a new ClsChanComp would need
  // the kind once more.
  static void set(ClsChanComp& c, const std::string& t, const ClsRecPaS& r) {
    c.set_content(t);
    c.set_PaS(r);
  }
  e_DirectionType direction_;
  e_DelayType delay_;
  ClsChanComp name_;
  ClsChanComp source_sig_;
  ClsChanComp source_con_;
  ClsChanComp dest_sig_;
  ClsChanComp dest_con_;
  IntList coords_;
  // While this is true, get_SourceID_as_Int() ignores source_id_.
  bool source_env_;
  int source_id_;
  bool dest_env_;
  int dest_id_;
};

}  // namespace zeSDL
