// Each file of a model directory. The first input byte picks one file of a
// fixed directory (a flat model, or a hierarchical one of three pages); the
// rest of the input becomes that file. The directory is loaded; a model
// that loads is saved, loaded again and saved again, and the two saves must
// hold the same files byte for byte. A platform failure is a clean end.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "tests/fuzz/fuzz_support.hpp"
#include "tests/unit/model_store/store_setup.hpp"

namespace {

namespace fs = std::filesystem;
namespace llmm = low_level_model_management;

struct model_file {
  const char* name;
  const char* text;
};

const std::array<model_file, 2> flat = {{
    {".model", "DB()\nCN(5:place,1)\nCT(4:name,1,2:p1)\nCA(3:arc,2,1,3)\nCN(10:transition,3)\nCN(5:place,16)\nFB()\n"},
    {".aestetic", "PO(1,10,20)\nPO(3,40,20)\nPI(2,25,20)\n"},
}};
const std::array<model_file, 4> hierarchical = {{
    {".model.0", "CN(4:page,2)\nCT(6:pagenb,2,1:1)\nCN(4:page,3)\nCT(6:pagenb,3,1:2)\nCA(5:hlink,4,2,3)\nCT(9:boxnumber,4,1:3)\n"},
    {".model.1", "CN(5:place,1)\nCB(3:box,3,-2)\n"},
    {".model.2", "CB(3:box,4,0)\nCN(10:transition,1)\n"},
    {".aestetic.1", "PO(1,10,20)\nPO(3,5,5)\n"},
}};

void fresh_dir(const fs::path& d) {
  fs::remove_all(d);
  fs::create_directories(d);
}

// The files of a directory, by name, with their contents.
std::string listing(const fs::path& d) {
  std::string all;
  std::vector<fs::path> names;
  for (const auto& e : fs::directory_iterator(d)) names.push_back(e.path());
  std::sort(names.begin(), names.end());
  for (const auto& p : names) all += p.filename().string() + "\n" + corvane_fuzz::read_file(p) + "\n";
  return all;
}

// False when the load or the save fails. The pages of a hierarchical model
// are read when first needed, so a bad page file can first show at the save.
bool load_and_save(const fs::path& from, const fs::path& to) {
  llmm::model_description m;
  fresh_dir(to);
  bool ok = true;
  try {
    llmm::acquire_model_from_disk(m, services_fichiers::create_file_link(from.string()));
    llmm::save_model(m, services_fichiers::create_file_link(to.string()));
  } catch (const vantor_failure&) {
    ok = false;
  }
  llmm::dispose_model(m);
  return ok;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  corvane_fuzz::write_file("vt_basic_info", ".\n.\n.\n.\n.\n.\n");
  utilitaires_traces::init_trace("");
  start_store_process("PetriNet");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fs::path root = corvane_fuzz::scratch_dir();
  const fs::path src = root / "model";
  fresh_dir(src);
  const std::size_t pick = data[0] % (flat.size() + hierarchical.size());
  const bool is_flat = pick < flat.size();
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto write_all = [&](const auto& files, std::size_t chosen) {
    for (std::size_t i = 0; i < files.size(); ++i)
      corvane_fuzz::write_file("model/" + std::string(files[i].name), i == chosen ? input : files[i].text);
  };
  if (is_flat)
    write_all(flat, pick);
  else
    write_all(hierarchical, pick - flat.size());
  if (!load_and_save(src, root / "saved1")) return 0;
  if (!load_and_save(root / "saved1", root / "saved2")) {
    std::fprintf(stderr, "a saved model does not load again\n");
    std::abort();
  }
  if (listing(root / "saved1") != listing(root / "saved2")) {
    std::fprintf(stderr, "a saved model, loaded and saved again, differs\n");
    std::abort();
  }
  return 0;
}
