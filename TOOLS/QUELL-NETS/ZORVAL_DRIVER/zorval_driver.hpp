// The body shared by pernoc, quastel and harvost: each hands the session's
// model to one temporal-logic checker kit and loads the VEXA result back.
#pragma once

#include <string>

namespace zorval_driver {

struct kit_texts {
  std::string tool_name;     // also the trace file name
  std::string kit_name;
  std::string script;        // under the tool-programs directory
  std::string stderr_redirection;
  std::string formula_file;
  std::string result_file;
  std::string no_result_message;
};

void body(const kit_texts& k);
int run_main(const kit_texts& k);

} // namespace zorval_driver
