// The process-wide application state: installation texts and the current
// model. set_SysSpec only stores the pointer; whoever installs a model
// destroys the one it replaces.
#pragma once

#include <string>

#include "sdl/model/facade.hpp"

namespace zeSDL {

class ClassAppVars {
 public:
  ClassAppVars();
  std::string get_Appl_Inst_Path() const { return inst_path_; }
  std::string get_DebugDir() const { return debug_dir_; }
  std::string get_DefaultProjectsDir() const { return projects_dir_; }
  std::string get_Dummy_XML_File() const { return dummy_xml_; }
  SysSpec* get_SysSpec() const { return model_; }
  void set_SysSpec(SysSpec* model) { model_ = model; }

 private:
  std::string inst_path_;
  std::string debug_dir_;
  std::string projects_dir_;
  std::string dummy_xml_;
  SysSpec* model_ = nullptr;
};

extern ClassAppVars AppVars;

}  // namespace zeSDL
