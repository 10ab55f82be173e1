/* C glue between the platform library and the operating system. */
#ifndef CORVANE_SYSTEM_UNIX_ADA_H
#define CORVANE_SYSTEM_UNIX_ADA_H

#ifdef __cplusplus
extern "C" {
#endif

/* Replaces each byte of the NUL-terminated text s, up to the NUL, by its
   entry in the Mac Roman to ISO 8859-1 table. */
void VT_encapsulation_string_mac_to_iso(char *s);

#ifdef __cplusplus
}
#endif

#endif
