/* A stand-in for rename(2), preloaded into a program under test
   (LD_PRELOAD) to make chosen renames fail. CORVANE_RENAME_FAULT lists
   faults "<n>:<kind>" separated by commas, n counting the program's calls
   to rename from 1:
     eio   the call fails with EIO and renames nothing;
     term  the process sends itself SIGTERM, then the rename is done (a
           program that holds the signal back goes on).
   Every other call is the system's rename. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int calls = 0;

/* The kind of fault asked for call n, or NULL. */
static const char *fault_for(int n, char *kind, size_t size) {
  const char *faults = getenv("CORVANE_RENAME_FAULT");
  if (faults == NULL) return NULL;
  const char *p = faults;
  while (*p != '\0') {
    char *end = NULL;
    const long k = strtol(p, &end, 10);
    if (end == p || *end != ':') return NULL;
    const char *word = end + 1;
    const size_t len = strcspn(word, ",");
    if (k == n && len < size) {
      memcpy(kind, word, len);
      kind[len] = '\0';
      return kind;
    }
    p = word + len;
    if (*p == ',') ++p;
  }
  return NULL;
}

int rename(const char *from, const char *to) {
  int (*real)(const char *, const char *) = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
  char kind[16];
  const char *f = fault_for(++calls, kind, sizeof kind);
  if (f != NULL && strcmp(f, "eio") == 0) {
    errno = EIO;
    return -1;
  }
  if (f != NULL && strcmp(f, "term") == 0) raise(SIGTERM);
  return real(from, to);
}
