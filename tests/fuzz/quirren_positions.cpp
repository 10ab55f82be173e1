// quirren's reader of the position file "VT_MNGR/.aestetic": the input is
// the position file of a fixed workspace model (place 3, transition 4, arc
// 5), both read as quirren loads a workspace. Reports that end the run come
// back as process_exit, the clean end.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "classes/model_loaders.hpp"
#include "classes/pn_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directories(corvane_fuzz::scratch_dir() + "/VT_MNGR");
  corvane_fuzz::write_file("VT_MNGR/.model",
                           "DB()\n"
                           "CN(3:net,1)\n"
                           "CM(11:declaration,1,1,1,5:CLASS)\n"
                           "CM(11:declaration,1,2,1,13:C IS [a,b,c];)\n"
                           "CM(11:declaration,1,3,1,6:DOMAIN)\n"
                           "CM(11:declaration,1,4,1,11:CC IS <C>;)\n"
                           "CM(11:declaration,1,5,1,3:VAR)\n"
                           "CM(11:declaration,1,6,1,8:x,y IN C)\n"
                           "CN(5:place,3)\n"
                           "CT(4:name,3,2:p1)\n"
                           "CT(6:domain,3,2:CC)\n"
                           "CT(7:marking,3,3:<a>)\n"
                           "CN(10:transition,4)\n"
                           "CT(4:name,4,2:t1)\n"
                           "CT(5:guard,4,5:x = y)\n"
                           "CA(3:arc,5,3,4)\n"
                           "CT(9:valuation,5,3:<x>)\n"
                           "FB()\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  corvane_fuzz::write_file("VT_MNGR/.aestetic", data, size);
  try {
    corvane_fuzz::exit_catcher catcher;
    // Held here, so that a run ended midway frees it too.
    const auto net = std::make_unique<PNet>();
    loadModelIntoNet(net.get());
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
