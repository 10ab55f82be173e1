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

/* ---- Processes ---- */

/* system(line), then a 1 second sleep whatever the outcome; system()'s
   result ("VT_encapsulation_system" diagnostic when it is negative). */
int VT_encapsulation_system(const char *line);
/* Starts "/bin/sh -c line" as a child of this process without waiting,
   then sleeps 1 second: 0, or -1 when no process could be made
   ("VT_encapsulation_background" diagnostic). The child is the peer that
   later pipe opens wait for (VT_encapsulation_open). */
int VT_encapsulation_background(const char *line);
/* Whether the child last started by VT_encapsulation_background (or the
   program of the run last started by VT_encapsulation_background_run) has
   ended: 1 with *status its exit status (128 plus the signal's number when
   a signal ended it), 0 while it runs or when no child is known. The child
   is not reaped. */
int VT_encapsulation_background_ended(int *status);
/* Starts "/bin/sh -c line" in the background under a keeper, then sleeps
   1 second: 0, or -1 when no process could be made. The keeper (the
   child of this process that the later calls below know as the program's
   leader) leads a process group of its own, adopts every process the run
   starts (PR_SET_CHILD_SUBREAPER: one that leaves the group or outlives
   its parent comes back to it), ends them all, with their descendants,
   when it is told to end (SIGTERM, SIGHUP, SIGINT) or orphan_grace_ms
   after this process has ended (its parent-death signal wakes it): 800 ms
   for their clean-up after SIGTERM, then SIGKILL, within 2 seconds. It
   lives while any of them does. The program's standard
   output is out_fd itself, or, when out_fd is -1, copied to this
   process's; its standard error is copied to err_fd (-1: this process's).
   A copy stops at its limit in bytes (0: none) with a line saying so, the
   rest read and dropped. The program's end is known as soon as it comes
   (VT_encapsulation_background_ended), its run's other processes left to
   VT_encapsulation_end_background_group. out_fd and err_fd stay open in
   this process. */
int VT_encapsulation_background_run(const char *line, int out_fd, int err_fd, long long out_limit,
                                    long long err_limit, int orphan_grace_ms);
/* VT_encapsulation_background_run with this process's own outputs and no
   limit. */
int VT_encapsulation_background_group(const char *line);
/* Ends the group of the child last started by
   VT_encapsulation_background_group, once, while its leader is not
   reaped (so the group can only be its own): up to settle_ms for every
   process of the group to end on its own, then SIGTERM to the group (the
   keeper then ends its run), up to grace_ms more for the group and its
   keeper to end, SIGKILL to what is left; the leader is reaped last.
   1 when the group was signalled, 0 when there was none or it ended on
   its own. */
int VT_encapsulation_end_background_group(int settle_ms, int grace_ms);
/* The leader of the group last started by
   VT_encapsulation_background_group and not yet ended by
   VT_encapsulation_end_background_group, or -1. */
int VT_encapsulation_background_group_leader(void);
/* fork(); "VT_encapsulation_fork" diagnostic on -1. */
int VT_encapsulation_fork(void);
/* Reaps every ended child without waiting for the others, but the leader
   of a group not yet ended by VT_encapsulation_end_background_group. */
void VT_encapsulation_killzombies(void);
/* The system's name ("Linux") and a NUL into buf (100 characters). */
void VT_encapsulation_get_system_name(char *buf);
/* Fills buf (100 characters) with the host's network name, NUL-terminated
   (empty when the system does not give it). */
void VT_encapsulation_get_host_name(char *buf);
/* Runs prog with argv (NULL-terminated, argv[0] the program), standard input
   from input_path and standard output to output_path, and waits: the exit
   status, or -1 when it cannot be run or ends on a signal. */
int VT_encapsulation_run_with_io(const char *prog, char *const argv[], const char *input_path,
                                 const char *output_path);
/* Sleeps the given seconds. */
void VT_encapsulation_sleep(int seconds);

/* ---- Named pipes ---- */

/* mkfifo(path, mode); "VT_encapsulation_make_tube" diagnostic. */
int VT_encapsulation_make_tube(const char *path, int mode);
/* open(path) read-only when lect is 1, else write-only; *fd gets the
   descriptor or -1 ("VT_encapsulation_open" diagnostic). While the last
   background child is the peer, an open that it can no longer meet
   because it has ended fails with errno ECHILD. */
void VT_encapsulation_open(const char *path, int *fd, int lect);
/* The watch asked at every 100 ms tick of an open that waits for a
   background child (NULL: none); when it returns nonzero the open fails
   with ECANCELED. */
void VT_encapsulation_set_open_watch(int (*watch)(void));
/* close(); "VT_encapsulation_close" diagnostic. */
int VT_encapsulation_close(int fd);
/* write() with the broken-pipe signal held back: a write to a pipe without
   reader returns -1 (EPIPE) instead of ending the process. The count or -1
   ("VT_encapsulation_write" diagnostic). */
int VT_encapsulation_write(int fd, const char *buf, int count);
/* read(): the count, 0 when no data is there yet and at end of file, -1 on
   any other failure. */
int VT_encapsulation_read_tube(int fd, char *buf, int count);
/* Waits until fd is readable or its writer has gone (poll). */
void VT_encapsulation_wait_readable(int fd);
/* Waits at most timeout_ms (0: not at all) until fd1 or fd2 is readable
   (data, or the peer gone); a negative descriptor is not watched. *ready1
   and *ready2 say which are. */
void VT_encapsulation_wait_either(int fd1, int fd2, int timeout_ms, int *ready1, int *ready2);
/* 1 when fd has nothing to read and its writer has gone (POLLHUP without
   POLLIN), without waiting; 0 otherwise. */
int VT_encapsulation_writer_gone(int fd);
/* O_NONBLOCK on / off, other status flags kept; *problem 0 on success. */
void VT_encapsulation_set_non_blocking(int fd, int *problem);
void VT_encapsulation_set_blocking(int fd, int *problem);
/* The 4-byte frame length, most significant byte first. */
void VT_encapsulation_long_to_4char(int value, char *out);
void VT_encapsulation_4char_to_long(const char *in, int *value);

/* ---- Sockets ---- */

/* The port (host order) of the tcp service name, or -1 when unknown. */
int VT_encapsulation_service_port(const char *name);
/* An IPv4 stream socket bound to port on every local address (the address
   reusable, so that a port left in TIME_WAIT binds), listening with a
   backlog of 1: the socket, -3 (socket failed) or -4 (bind failed).
   A listen failure writes "VT_encapsulation_creeService, listen" and the
   socket is returned. */
int VT_encapsulation_creeService(int port);
/* accept(), the peer's address discarded, the connection's frames sent
   without delay (TCP_NODELAY); "VT_encapsulation_accept". */
int VT_encapsulation_accept(int sock);
/* *answer 1 when sock is readable within 0.2 s, else 0 (see the unit). */
void VT_encapsulation_tst_socket(int sock, int *answer);
/* read(); "VT_encapsulation_read_socket" diagnostic on -1. */
int VT_encapsulation_read_socket(int sock, char *buf, int count);
/* send() without the broken-pipe signal; the count or -1
   ("VT_encapsulation_write" diagnostic). */
int VT_encapsulation_write_socket(int sock, const char *buf, int count);
/* shutdown(); "VT_encapsulation_shutdown" diagnostic. */
int VT_encapsulation_shutdown(int sock, int how);

/* ---- Files ---- */

/* An exclusive advisory lock on path (created if missing, never through a
   link): the descriptor holding it, or -1. The file exists only while a
   holder has it: unlocking removes it, and a waiter that then gets the lock
   of the removed file tries again on the path. */
int VT_encapsulation_lock_file(const char *path);
void VT_encapsulation_unlock_file(const char *path, int fd);

#ifdef __cplusplus
}
#endif

#endif
