// Shared helpers of the model-store tests: the started store, instruction
// builders, text forms of programs and pages.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "tests/unit/support/child_process.hpp"

namespace store_test {

namespace llmm = low_level_model_management;
namespace gvi = glst_vexa_instructions;
using T = gvi::type_vexa_instruction;
using prog = gvi::internal_glst_vexa_instruction;
using arg = std::variant<int, std::string>;

// Starts the store once per process (and what a load needs).
void start();

// Arguments go in by list order, and the variant's held type selects the integer or the string
// overload. The text form keeps this order: cn("place", 5) prints as CN(5:place,5).
inline gvi::vexa_instruction ins(T t, std::initializer_list<arg> args) {
  gvi::vexa_instruction i = gvi::create_vexa_instruction(t);
  for (const arg& a : args) {
    if (const int* n = std::get_if<int>(&a))
      gvi::add_argument(i, static_cast<std::int32_t>(*n));
    else
      gvi::add_argument(i, std::string_view(std::get<std::string>(a)));
  }
  return i;
}
inline gvi::vexa_instruction cn(const std::string& c, int n) { return ins(T::create_node, {c, n}); }
inline gvi::vexa_instruction ca(const std::string& c, int n, int from, int to) {
  return ins(T::create_arc, {c, n, from, to});
}
inline gvi::vexa_instruction cb(const std::string& c, int n, int page) { return ins(T::create_box, {c, n, page}); }
inline gvi::vexa_instruction ct(const std::string& a, int n, const std::string& v) {
  return ins(T::create_text, {a, n, v});
}
// A fixed 1 goes in between the line number and the text, so cm("doc", 3, 1, "x") prints as
// CM(3:doc,3,1,1,1:x).
inline gvi::vexa_instruction cm(const std::string& a, int n, int line, const std::string& v) {
  return ins(T::create_multi_text, {a, n, line, 1, v});
}
inline gvi::vexa_instruction po(int n, int x, int y) { return ins(T::object_position, {n, x, y}); }

// ajouter_queue returns the extended list, so its result has to be assigned back. Order matters to
// callers: a text placed before its object is refused.
inline llmm::programme program(std::initializer_list<gvi::vexa_instruction> is) {
  llmm::programme p;
  for (const auto& i : is) p = prog::ajouter_queue(i, p);
  return p;
}

// The text forms, one per line.
inline std::string text(const llmm::programme& p) {
  std::string r;
  for (const auto* n = p.premier.get(); n; n = n->suivant.get()) r += gvi::vexa_instruction_to_string_str(n->obj) + "\n";
  return r;
}

// The default id 1 makes a root page. Tests pass 2 when they need an extra page. A failure while
// placing passes through to the caller.
inline llmm::page_description page_with(std::initializer_list<gvi::vexa_instruction> is, int id = 1) {
  llmm::page_description p;
  llmm::create_page("PetriNet", id, p);
  llmm::put_object_in_page(p, program(is));
  return p;
}

// The failure's name and what the call printed (traces).
template <class F>
std::pair<std::string, std::string> failure_of(F f) {
  // This value survives when f throws nothing. The catch sits inside the captured call, so text
  // printed before the failure is still returned; exceptions other than vantor_failure are not
  // turned into a name.
  std::string name = "none";
  const std::string out = captured([&] {
    try {
      f();
    } catch (const vantor_failure& e) {
      name = e.name();
    }
  });
  return {name, out};
}

// SetUp runs before each test, but only the first call in a process does the work.
class Store : public ::testing::Test {
protected:
  void SetUp() override { start(); }
};

} // namespace store_test
