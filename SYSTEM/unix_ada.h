/* C glue between the platform library and the operating system. */
#ifndef CORVANE_SYSTEM_UNIX_ADA_H
#define CORVANE_SYSTEM_UNIX_ADA_H

#ifdef __cplusplus
extern "C" {
#endif

/* Replaces each byte of the NUL-terminated text s, up to the NUL, by its
   entry in the Mac Roman to ISO 8859-1 table. */
void VT_encapsulation_string_mac_to_iso(char *s);

/* Process and user identity. */
int VT_encapsulation_getpid(void);
int VT_encapsulation_geteuid(void);

/* mkdir(path, mode); its result. On a negative result, the diagnostic
   "VT_encapsulation_mkdir: <system message>" on standard error. */
int VT_encapsulation_mkdir(const char *path, int mode);

/* The system's last error number. */
int VT_encapsulation_errno(void);
/* "Message from OS: <system message>" on standard error. */
void VT_encapsulation_perror(void);

/* 1 when anything is at path (no link followed, nothing opened), else 0. */
int VT_encapsulation_exists(const char *path);
/* Removes the file at path without opening it: 0 done, 1 nothing there,
   -1 refused. */
int VT_encapsulation_unlink(const char *path);

#ifdef __cplusplus
}
#endif

#endif
