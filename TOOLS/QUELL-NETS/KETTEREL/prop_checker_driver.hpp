// The body shared by sorbane and vendrix: asks for a property, runs the
// kit's checker on the model and the property, shows its text output.
#pragma once

#include <string>

namespace prop_checker_driver {

struct kit_texts {
  std::string tool_name;
  std::string trace_file_name;
  std::string kit_name;
  std::string file_word;
  std::string checker;      // under the tool-programs directory
  std::string display_name;
  std::string closing_message;
};

// options: the checker's options before the model ("" for none).
void run(const kit_texts& k, const std::string& options);
int run_main(const kit_texts& k, void (*body)());

} // namespace prop_checker_driver
