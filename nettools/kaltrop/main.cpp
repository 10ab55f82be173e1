// kaltrop runs on a thread with a large stack of its own: the BDD package
// walks its diagrams recursively (apply, garbage-collection marks), as deep
// as the net has variables, so a large net must not depend on the stack
// that the shell gives the main thread.
#include <pthread.h>

#include <cstdio>
#include <cstdlib>

#include "nettools/kaltrop/entry.hpp"

namespace {

constexpr size_t kStackBytes = size_t{512} << 20;

struct Call {
  int argc;
  char** argv;
  int status;
};

void* RunKaltrop(void* data) {
  auto* call = static_cast<Call*>(data);
  call->status = kaltrop::Run(call->argc, call->argv);
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Call call{argc, argv, 1};
  pthread_attr_t attr;
  pthread_t worker;
  if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, kStackBytes) != 0 ||
      pthread_create(&worker, &attr, RunKaltrop, &call) != 0) {
    // No thread to be had: run on the main stack.
    return kaltrop::Run(argc, argv);
  }
  pthread_attr_destroy(&attr);
  pthread_join(worker, nullptr);
  return call.status;
}
