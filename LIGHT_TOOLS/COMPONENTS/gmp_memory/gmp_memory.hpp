#pragma once
// GMP ends the process with "GNU MP: Cannot allocate memory" and an abort
// when an allocation fails. A program that installs these functions first
// gets std::bad_alloc instead, thrown from the GMP call that could not
// have its memory, and ends the run with its own message and status, as
// it does for any allocation that fails. (The numbers the failed call was
// computing are left as they were or half made: the run is not meant to go
// on with them.)

namespace gmp_memory {

// Makes GMP allocate with malloc, realloc and free, and throw
// std::bad_alloc when malloc or realloc fails. Called at the start of main,
// before any GMP number exists.
void InstallThrowingAllocator();

}  // namespace gmp_memory
