/*
 * Builds a channel from its ends, its line and its five text components, and gives the words and
 * numbers by which it is stored and printed. Both constructors end in the longer one, which
 * settles the rule for the ends: one marked as environment holds ENV_ID whatever ID was passed,
 * and the string getters answer ENV for it.
 */
#include "sdl/model/channel.hpp"

#include "sdl/model/converter.hpp"

namespace zeSDL {

// Without a direction the channel gets e_Both; all else is handed on unchanged, so the rule for
// environment ends stays in one constructor.
ClsChannel::ClsChannel(int model_id, int page_id, e_DelayType delay, const ClsChanName& name,
                       const ClsChanSourceSigList& source_sig, const ClsChanSourceCon& source_con,
                       const ClsChanDestSigList& dest_sig, const ClsChanDestCon& dest_con,
                       const IntList& coords, bool source_env, int source_id, bool dest_env,
                       int dest_id)
    : ClsChannel(model_id, page_id, delay, e_Both, name, source_sig, source_con, dest_sig,
                 dest_con, coords, source_env, source_id, dest_env, dest_id) {}

ClsChannel::ClsChannel(int model_id, int page_id, e_DelayType delay, e_DirectionType direction,
                       const ClsChanName& name, const ClsChanSourceSigList& source_sig,
                       const ClsChanSourceCon& source_con, const ClsChanDestSigList& dest_sig,
                       const ClsChanDestCon& dest_con, const IntList& coords, bool source_env,
                       int source_id, bool dest_env, int dest_id)
    : ClsPageObject(page_id),
      ClsObjectWithModel_ID(model_id),
      direction_(direction),
      delay_(delay),
      name_(name),
      source_sig_(source_sig),
      source_con_(source_con),
      dest_sig_(dest_sig),
      dest_con_(dest_con),
      coords_(coords),
      source_env_(source_env),
      source_id_(source_env ? ENV_ID : source_id),
      dest_env_(dest_env),
      dest_id_(dest_env ? ENV_ID : dest_id) {}

std::string ClsChannel::get_DirectionType_as_String() const {
  switch (direction_) {
    case e_Both: return "both";
    case e_FromSource: return "from_source";
    case e_FromDestination: return "from_destination";
  }
  // Reached only for a direction value that has no case above.
  return "none";
}

std::string ClsChannel::get_DelayType_as_String() const {
  switch (delay_) {
    case e_Delay: return "delay";
    case e_NoDelay: return "no_delay";
  }
  return "none";
}

// The flag decides, not the number: ID 12 with the flag false gives 12, with the flag true it
// gives ENV.
std::string ClsChannel::get_SourceID_as_String() const {
  return source_env_ ? "ENV" : Converter::Int_to_String(source_id_);
}

std::string ClsChannel::get_DestID_as_String() const {
  return dest_env_ ? "ENV" : Converter::Int_to_String(dest_id_);
}

// Prints the ends as raw numbers, so an environment end appears as the value of ENV_ID and not as
// the word ENV.
void ClsChannel::print() const {
  DebugPrinter::print("PRINTING CHANNEL", true);
  DebugPrinter::print("Source: ", false);
  DebugPrinter::print_iNumber(source_id_, true);
  DebugPrinter::print("Dest: ", false);
  DebugPrinter::print_iNumber(dest_id_, true);
  DebugPrinter::print("Coords: ", false);
  DebugPrinter::print_iList(coords_);
  DebugPrinter::print("ChanNamePaS: " + name_.get_PaS_as_String(), true);
  DebugPrinter::print("ChanSourceSigListPaS: " + source_sig_.get_PaS_as_String(), true);
  DebugPrinter::print("ChanSourceConPaS: " + source_con_.get_PaS_as_String(), true);
  DebugPrinter::print("ChanDestConPaS: " + dest_con_.get_PaS_as_String(), true);
  DebugPrinter::print("ChanDestSigListPaS: " + dest_sig_.get_PaS_as_String(), true);
  DebugPrinter::print("END PRINTING CHANNEL", true);
}

}  // namespace zeSDL
