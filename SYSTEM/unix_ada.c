/* C glue between the platform library and the operating system. */
#include "SYSTEM/unix_ada.h"

#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

/* Mac Roman to ISO 8859-1. Codes 0 to 127 map to themselves except the
   carriage return (13), which becomes a line feed; the upper half is below
   (46 is ".", 45 "-", 34 the double quote, 39 the apostrophe). */
static const unsigned char upper_half[128] = {
  196, 197, 199, 201, 209, 214, 220, 225, 224, 226, 228, 227, 229, 231, 233, 232,
  234, 235, 237, 236, 238, 239, 241, 243, 242, 244, 246, 245, 250, 249, 251, 252,
  46, 176, 162, 163, 167, 186, 182, 223, 174, 169, 46, 180, 168, 46, 198, 216,
  46, 177, 46, 46, 165, 181, 46, 46, 46, 46, 46, 46, 46, 46, 230, 248,
  191, 161, 172, 46, 46, 46, 46, 171, 187, 46, 46, 192, 195, 213, 46, 46,
  45, 45, 34, 34, 39, 39, 46, 46, 255, 46, 46, 46, 46, 46, 46, 46,
  46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46,
  46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46,
};

void VT_encapsulation_string_mac_to_iso(char *s) {
  for (; *s != '\0'; ++s) {
    const unsigned char c = (unsigned char)*s;
    if (c >= 128)
      *s = (char)upper_half[c - 128];
    else if (c == 13)
      *s = '\n';
  }
}

int VT_encapsulation_getpid(void) { return (int)getpid(); }

int VT_encapsulation_geteuid(void) { return (int)geteuid(); }

int VT_encapsulation_mkdir(const char *path, int mode) {
  const int r = mkdir(path, (mode_t)mode);
  if (r < 0) perror("VT_encapsulation_mkdir");
  return r;
}

int VT_encapsulation_errno(void) { return errno; }

void VT_encapsulation_perror(void) { perror("Message from OS"); }

int VT_encapsulation_exists(const char *path) {
  struct stat st;
  return lstat(path, &st) == 0 ? 1 : 0;
}

int VT_encapsulation_unlink(const char *path) {
  struct stat st;
  if (lstat(path, &st) != 0) return errno == ENOENT || errno == ENOTDIR ? 1 : -1;
  if (S_ISDIR(st.st_mode)) return -1;
  return unlink(path) == 0 ? 0 : -1;
}
