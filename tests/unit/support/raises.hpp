// Runs f and tells whether it raised E (and nothing else).
#pragma once

template <class E, class F>
bool raises(F f) {
  try {
    f();
  } catch (const E&) {
    return true;
  } catch (...) {
    return false;
  }
  return false;
}
