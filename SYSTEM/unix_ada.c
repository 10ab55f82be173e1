/* C glue between the platform library and the operating system. */
#define _GNU_SOURCE /* accept4 */
#include "SYSTEM/unix_ada.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/time.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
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

/* The glue's diagnostic; errno is kept for the caller's own report. */
static void diagnostic(const char *prefix) {
  const int saved = errno;
  perror(prefix);
  errno = saved;
}

int VT_encapsulation_getpid(void) { return (int)getpid(); }

int VT_encapsulation_geteuid(void) { return (int)geteuid(); }

int VT_encapsulation_mkdir(const char *path, int mode) {
  const int r = mkdir(path, (mode_t)mode);
  if (r < 0) diagnostic("VT_encapsulation_mkdir");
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

/* ---- Processes ---- */

int VT_encapsulation_system(const char *line) {
  const int r = system(line);
  if (r < 0) diagnostic("VT_encapsulation_system");
  sleep(1);
  return r;
}

/* The program last started in the background: the peer that the pipe
   opens right after its start wait for. It stands for the two ends of one
   pair of pipes: after two opens, or once seen ended, it is forgotten, so
   later opens with another peer wait as usual. */
static pid_t background_child = -1;
/* The program last started in the background, remembered after its pipes
   are open too, so that the launching side can ask whether it has ended. */
static pid_t last_background = -1;

static int background_opens = 0;

/* Starts "sh -c line" in the background, as the leader of a process group
   of its own when own_group, then sleeps 1 second; the child's number, or
   -1 (after the diagnostic named by who) when none could be made. */
static pid_t start_background(const char *line, const char *who, int own_group) {
  fflush(NULL);
  const pid_t pid = fork();
  if (pid < 0) {
    diagnostic(who);
    sleep(1);
    return -1;
  }
  if (pid == 0) {
    if (own_group) setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", line, (char *)NULL);
    _exit(127);
  }
  /* Both sides set the group, so that it exists whichever runs first. */
  if (own_group) setpgid(pid, pid);
  background_child = pid;
  last_background = pid;
  background_opens = 0;
  sleep(1);
  return pid;
}

int VT_encapsulation_background(const char *line) {
  return start_background(line, "VT_encapsulation_background", 0) < 0 ? -1 : 0;
}

/* Whether child pid (-1: none) has ended, with its exit status (128 plus
   the signal's number after a signal, 0 when unknown) in *status; it is not
   reaped here. */
static int child_ended(pid_t pid, int *status) {
  *status = 0;
  if (pid < 0) return 0;
  siginfo_t info;
  memset(&info, 0, sizeof info);
  if (waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG | WNOWAIT) < 0)
    return errno == ECHILD; /* reaped meanwhile: it has ended */
  if (info.si_pid != pid) return 0;
  *status = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
  return 1;
}

/* ---- Runs under a keeper ----

   A run's program is started by a keeper: a child of this process that
   leads the run's process group, is the subreaper of everything the run
   starts (a process that leaves the group, or whose parent ends, comes
   back to it), copies the program's standard output and error to where
   they go up to their limits, and, told to end (SIGTERM, SIGHUP, SIGINT)
   or when this process ends (its parent-death signal), ends every process
   of the run, in the group or not. It lives while any process of the run
   does, and exits with the program's status. The program's own end is
   told on a status pipe as soon as it comes. */

/* The keeper of the run last started, its status pipe's read end and the
   program's status once told (-1 before). */
static pid_t run_keeper = -1;
static int run_status_fd = -1;
static int run_program_status = -1;

/* Whether the program of the run kept by pid has ended (its status told
   on the pipe): 1 with its status. */
static int run_program_ended(pid_t pid, int *status) {
  if (pid < 0 || pid != run_keeper) return 0;
  if (run_program_status < 0 && run_status_fd >= 0) {
    int told = 0;
    const ssize_t n = read(run_status_fd, &told, sizeof told);
    if (n == (ssize_t)sizeof told) run_program_status = told;
    if (n == 0 || n == (ssize_t)sizeof told) {
      close(run_status_fd);
      run_status_fd = -1;
    }
  }
  if (run_program_status < 0) return 0;
  *status = run_program_status;
  return 1;
}

/* Whether the program started in the background as pid has ended: its
   run's program told so, or the child itself has ended. */
static int program_ended(pid_t pid, int *status) {
  if (run_program_ended(pid, status)) return 1;
  return child_ended(pid, status);
}

int VT_encapsulation_background_ended(int *status) { return program_ended(last_background, status); }

/* The leader of the process group last made by VT_encapsulation_background_group,
   -1 once it has been ended or reaped. */
static pid_t last_group = -1;

int VT_encapsulation_background_group(const char *line) {
  return VT_encapsulation_background_run(line, -1, -1, 0, 0, 0);
}

static long long monotonic_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

static volatile sig_atomic_t keeper_told_to_end = 0;
static void keeper_end_signal(int sig) {
  (void)sig;
  keeper_told_to_end = 1;
}
static void keeper_child_signal(int sig) { (void)sig; }

/* One process read from /proc: its number, parent and group, and whether
   it is one of the keeper's run (1), is not (-1) or is not known yet (0). */
struct proc_entry {
  pid_t pid, ppid, pgrp;
  int run;
};

static int by_pid(const void *a, const void *b) {
  const pid_t x = ((const struct proc_entry *)a)->pid, y = ((const struct proc_entry *)b)->pid;
  return (x > y) - (x < y);
}

/* The entry of pid in the entries sorted by pid, or NULL. */
static struct proc_entry *entry_of(struct proc_entry *all, size_t count, pid_t pid) {
  const struct proc_entry key = {pid, 0, 0, 0};
  return bsearch(&key, all, count, sizeof *all, by_pid);
}

/* Reads the state, parent and group of process p from /proc/<p>/stat:
   1 when read, 0 when p is gone or its line is not as expected. */
static int read_proc_stat(long p, char *state, int *ppid, int *pgrp) {
  char path[64], buf[512];
  snprintf(path, sizeof path, "/proc/%ld/stat", p);
  FILE *f = fopen(path, "r");
  if (f == NULL) return 0;
  const size_t got = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[got] = '\0';
  /* "pid (name) state ppid pgrp ...": the name may hold blanks. */
  const char *close_paren = strrchr(buf, ')');
  return close_paren != NULL && sscanf(close_paren + 1, " %c %d %d", state, ppid, pgrp) == 3;
}

/* The processes of the keeper's run still alive, at most max of them: its
   children (those it adopted included), the members of its group, and
   every descendant of those, however deep (a process that left the group
   whose parent still lives is one), read in one pass over /proc. */
static int run_processes(pid_t keeper, pid_t *found, int max) {
  DIR *d = opendir("/proc");
  if (d == NULL) return 0;
  size_t cap = 512, count = 0;
  struct proc_entry *all = malloc(cap * sizeof *all);
  if (all == NULL) {
    closedir(d);
    return 0;
  }
  for (struct dirent *e = readdir(d); e != NULL; e = readdir(d)) {
    char *end = NULL;
    const long p = strtol(e->d_name, &end, 10);
    if (*end != '\0' || p <= 0 || p == (long)keeper) continue;
    char state = 0;
    int ppid = 0, pgrp = 0;
    if (!read_proc_stat(p, &state, &ppid, &pgrp)) continue;
    if (state == 'Z' || state == 'X') continue;
    if (count == cap) {
      struct proc_entry *more = realloc(all, 2 * cap * sizeof *all);
      if (more == NULL) break;
      all = more;
      cap *= 2;
    }
    all[count].pid = (pid_t)p;
    all[count].ppid = (pid_t)ppid;
    all[count].pgrp = (pid_t)pgrp;
    all[count].run = ppid == (int)keeper || pgrp == (int)keeper ? 1 : 0;
    ++count;
  }
  closedir(d);
  qsort(all, count, sizeof *all, by_pid);
  /* The descendants: each process not known yet takes what its nearest
     known ancestor is, up the chain of parents (a parent not alive, or
     init, is not of the run), and so does every process on the way. */
  for (size_t i = 0; i < count; ++i) {
    struct proc_entry *top = &all[i];
    /* A chain longer than the processes read (numbers taken again during
       the reading) is not of the run. */
    size_t steps = 0;
    while (top->run == 0) {
      struct proc_entry *parent = top->ppid > 1 ? entry_of(all, count, top->ppid) : NULL;
      if (parent == NULL || ++steps > count) {
        top->run = -1;
        break;
      }
      top = parent;
    }
    const int verdict = top->run;
    steps = 0;
    for (struct proc_entry *q = &all[i]; q != NULL && q->run == 0 && steps++ <= count;
         q = entry_of(all, count, q->ppid))
      q->run = verdict;
  }
  int n = 0;
  for (size_t i = 0; i < count && n < max; ++i)
    if (all[i].run == 1) found[n++] = all[i].pid;
  free(all);
  return n;
}

static void reap_all(pid_t program, int *program_status) {
  int st = 0;
  pid_t p;
  while ((p = waitpid(-1, &st, WNOHANG)) > 0) {
    if (p == program) *program_status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  }
}

/* How long the run's processes have for their clean-up once told to end,
   and how long the keeper works at ending them in all (on the monotonic
   clock, whatever a reading of /proc takes on a loaded machine). */
enum { keeper_clean_up_ms = 800, keeper_end_ms = 2000 };

/* Ends every process of the run: SIGTERM to each as it is found, up to
   keeper_clean_up_ms for them to go, then SIGKILL to every one still
   there (what a killed parent left to the keeper too), for at most
   keeper_end_ms in all. */
static void keeper_end_all(pid_t program, int *program_status) {
  const pid_t me = getpid();
  pid_t found[1024], told[1024];
  int n_told = 0;
  const long long start = monotonic_ms();
  for (;;) {
    reap_all(program, program_status);
    const int n = run_processes(me, found, 1024);
    const long long waited = monotonic_ms() - start;
    if (n == 0 || waited >= keeper_end_ms) return;
    for (int i = 0; i < n; ++i) {
      if (waited >= keeper_clean_up_ms) {
        kill(found[i], SIGKILL);
        continue;
      }
      int already = 0;
      for (int k = 0; k < n_told && !already; ++k) already = told[k] == found[i];
      if (already) continue;
      kill(found[i], SIGTERM);
      if (n_told < 1024) told[n_told++] = found[i];
    }
    const struct timespec step = {0, 10 * 1000 * 1000};
    nanosleep(&step, NULL);
  }
}

static int write_fully(int fd, const char *buf, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t w = write(fd, buf + done, count - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return -1;
    done += (size_t)w;
  }
  return 0;
}

struct run_copy {
  int from;             /* the pipe's read end, -1 once at its end */
  int to;               /* where the copy goes */
  long long limit;      /* 0: none */
  long long done;
  int cut;
  const char *what;
};

static void copy_some(struct run_copy *c) {
  char buf[65536];
  const ssize_t n = read(c->from, buf, sizeof buf);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    close(c->from);
    c->from = -1;
    return;
  }
  if (c->cut) return;
  size_t keep = (size_t)n;
  if (c->limit > 0 && (long long)keep > c->limit - c->done) keep = (size_t)(c->limit - c->done);
  if (keep > 0 && write_fully(c->to, buf, keep) != 0) c->cut = 1;
  c->done += (long long)keep;
  if (!c->cut && keep < (size_t)n) {
    char line[160];
    const int l = snprintf(line, sizeof line, "\n[%s was cut at %lld bytes: the rest is dropped]\n", c->what, c->limit);
    if (l > 0) write_fully(c->to, line, (size_t)l);
    c->cut = 1;
  }
}

/* The keeper's life, in the child made by VT_encapsulation_background_run;
   never returns. */
static void keeper(pid_t parent, const char *line, int out_fd, int err_fd, long long out_limit, long long err_limit,
                   int orphan_grace_ms, int status_w, const sigset_t *old_mask) {
  setpgid(0, 0);
  prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
  /* The parent's end wakes the keeper (SIGUSR2, no action of its own). */
  prctl(PR_SET_PDEATHSIG, SIGUSR2, 0, 0, 0);
  struct sigaction end_action, child_action;
  memset(&end_action, 0, sizeof end_action);
  end_action.sa_handler = keeper_end_signal;
  sigemptyset(&end_action.sa_mask);
  sigaction(SIGTERM, &end_action, NULL);
  sigaction(SIGHUP, &end_action, NULL);
  sigaction(SIGINT, &end_action, NULL);
  memset(&child_action, 0, sizeof child_action);
  child_action.sa_handler = keeper_child_signal;
  sigemptyset(&child_action.sa_mask);
  sigaction(SIGCHLD, &child_action, NULL);
  sigaction(SIGUSR2, &child_action, NULL);
  signal(SIGPIPE, SIG_IGN);

  /* Only what the run needs stays open: a descriptor of this process kept
     by the keeper would hide its end from its peer. */
  {
    int keep_fds[3] = {status_w, out_fd, err_fd};
    int to_close[1024];
    int n = 0;
    DIR *d = opendir("/proc/self/fd");
    if (d != NULL) {
      const int own = dirfd(d);
      for (struct dirent *e = readdir(d); e != NULL && n < 1024; e = readdir(d)) {
        char *end = NULL;
        const long fd = strtol(e->d_name, &end, 10);
        if (*end != '\0' || fd <= 2 || fd == own) continue;
        int kept = 0;
        for (int k = 0; k < 3; ++k)
          if (fd == keep_fds[k]) kept = 1;
        if (!kept) to_close[n++] = (int)fd;
      }
      closedir(d);
    }
    for (int i = 0; i < n; ++i) close(to_close[i]);
  }

  int out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
  if (out_fd < 0 && pipe2(out_pipe, O_CLOEXEC) != 0) _exit(127);
  if (pipe2(err_pipe, O_CLOEXEC) != 0) _exit(127);
  const pid_t program = fork();
  if (program < 0) _exit(127);
  if (program == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
    struct sigaction dfl;
    memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTERM, &dfl, NULL);
    sigaction(SIGHUP, &dfl, NULL);
    sigaction(SIGINT, &dfl, NULL);
    sigaction(SIGCHLD, &dfl, NULL);
    sigaction(SIGUSR2, &dfl, NULL);
    sigaction(SIGPIPE, &dfl, NULL);
    sigprocmask(SIG_SETMASK, old_mask, NULL);
    if (dup2(out_fd >= 0 ? out_fd : out_pipe[1], 1) < 0 || dup2(err_pipe[1], 2) < 0) _exit(127);
    execl("/bin/sh", "sh", "-c", line, (char *)NULL);
    _exit(127);
  }
  if (out_pipe[1] >= 0) close(out_pipe[1]);
  close(err_pipe[1]);
  if (out_fd >= 0) close(out_fd);
  struct run_copy copies[2] = {
      {out_pipe[0], 1, out_limit, 0, 0, "the program's standard output"},
      {err_pipe[0], err_fd >= 0 ? err_fd : 2, err_limit, 0, 0, "the program's standard error"},
  };
  int program_status = -1, told = 0;
  /* Since when the parent has gone (ms on the monotonic clock), -1 while
     it lives. */
  long long orphaned_at = -1;
  sigset_t none;
  sigemptyset(&none);
  for (;;) {
    reap_all(program, &program_status);
    if (program_status >= 0 && !told) {
      if (write_fully(status_w, (const char *)&program_status, sizeof program_status) != 0) {
      }
      close(status_w);
      told = 1;
    }
    if (orphaned_at < 0 && getppid() != parent) orphaned_at = monotonic_ms();
    if (keeper_told_to_end || (orphaned_at >= 0 && monotonic_ms() - orphaned_at >= orphan_grace_ms)) {
      keeper_end_all(program, &program_status);
      _exit(program_status >= 0 ? program_status : 128 + SIGTERM);
    }
    siginfo_t info;
    memset(&info, 0, sizeof info);
    const int children = waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
    if (program_status >= 0 && !children && copies[0].from < 0 && copies[1].from < 0) _exit(program_status);
    struct pollfd fds[2];
    int n = 0;
    for (int k = 0; k < 2; ++k)
      if (copies[k].from >= 0) {
        fds[n].fd = copies[k].from;
        fds[n].events = POLLIN;
        fds[n].revents = 0;
        ++n;
      }
    const struct timespec tick = {0, 100 * 1000 * 1000};
    const int r = ppoll(fds, (nfds_t)n, &tick, &none);
    if (r <= 0) continue;
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      for (int k = 0; k < 2; ++k)
        if (copies[k].from == fds[i].fd) copy_some(&copies[k]);
    }
  }
}

int VT_encapsulation_background_run(const char *line, int out_fd, int err_fd, long long out_limit,
                                    long long err_limit, int orphan_grace_ms) {
  int status_pipe[2];
  if (pipe2(status_pipe, O_CLOEXEC) != 0) {
    diagnostic("VT_encapsulation_background_run");
    return -1;
  }
  /* The keeper's signals are held until its handlers are in place. */
  sigset_t hold, old_mask;
  sigemptyset(&hold);
  sigaddset(&hold, SIGTERM);
  sigaddset(&hold, SIGHUP);
  sigaddset(&hold, SIGINT);
  sigaddset(&hold, SIGCHLD);
  sigprocmask(SIG_BLOCK, &hold, &old_mask);
  fflush(NULL);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    close(status_pipe[0]);
    keeper(parent, line, out_fd, err_fd, out_limit, err_limit, orphan_grace_ms, status_pipe[1], &old_mask);
  }
  sigprocmask(SIG_SETMASK, &old_mask, NULL);
  close(status_pipe[1]);
  if (pid < 0) {
    close(status_pipe[0]);
    diagnostic("VT_encapsulation_background_run");
    sleep(1);
    return -1;
  }
  /* Both sides set the group, so that it exists whichever runs first. */
  setpgid(pid, pid);
  if (run_status_fd >= 0) close(run_status_fd);
  run_status_fd = status_pipe[0];
  fcntl(run_status_fd, F_SETFL, fcntl(run_status_fd, F_GETFL) | O_NONBLOCK);
  run_keeper = pid;
  run_program_status = -1;
  background_child = pid;
  last_background = pid;
  background_opens = 0;
  last_group = pid;
  sleep(1);
  return 0;
}

int VT_encapsulation_background_group_leader(void) { return (int)last_group; }

/* Whether pid is a child of this process not reaped yet (running or
   ended): its number, and so its group's, cannot have been reused. */
static int unreaped_child(pid_t pid) {
  siginfo_t info;
  memset(&info, 0, sizeof info);
  return waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

/* Whether a process other than pgid itself, not ended, is in group pgid
   (read from /proc; without it, whether the group has any process). */
static int group_member_lives(pid_t pgid) {
  DIR *d = opendir("/proc");
  if (d == NULL) return kill(-pgid, 0) == 0;
  int found = 0;
  for (struct dirent *e = readdir(d); e != NULL && !found; e = readdir(d)) {
    char *end = NULL;
    const long p = strtol(e->d_name, &end, 10);
    if (*end != '\0' || p <= 0 || p == (long)pgid) continue;
    char state = 0;
    int ppid = 0, pgrp = 0;
    if (read_proc_stat(p, &state, &ppid, &pgrp) && pgrp == (int)pgid && state != 'Z' && state != 'X') found = 1;
  }
  closedir(d);
  return found;
}

/* Whether the group led by pid still has a process that has not ended.
   The leader is left unreaped (a zombie once ended) until the group is
   done with: its number, and so the group's, cannot be taken by another
   process meanwhile, so every signal sent to the group reaches this
   run's processes only. */
static int group_alive(pid_t pid) {
  int status = 0;
  if (!child_ended(pid, &status)) return 1;
  return group_member_lives(pid);
}

/* Waits up to ms for the group to have no live process; whether it has. */
static int group_ended_within(pid_t pid, int ms) {
  for (int waited = 0;; waited += 10) {
    if (!group_alive(pid)) return 1;
    if (waited >= ms) return 0;
    const struct timespec step = {0, 10 * 1000 * 1000};
    nanosleep(&step, NULL);
  }
}

int VT_encapsulation_end_background_group(int settle_ms, int grace_ms) {
  const pid_t pid = last_group;
  last_group = -1;
  /* Only a leader not reaped yet says the group is still this run's. */
  if (pid < 0 || !unreaped_child(pid)) return 0;
  int signalled = 0;
  if (!group_ended_within(pid, settle_ms)) {
    kill(-pid, SIGTERM);
    if (!group_ended_within(pid, grace_ms)) kill(-pid, SIGKILL);
    signalled = 1;
  }
  while (waitpid(pid, NULL, 0) < 0 && errno == EINTR) {
  }
  return signalled;
}

/* Whether the background child has ended; it is not reaped here. */
static int background_child_ended(void) {
  int status;
  return program_ended(background_child, &status);
}

static void wake_up(int sig) { (void)sig; }

/* Asked at every 100 ms tick of an open that waits for a background
   child: nonzero stops the open (ECANCELED). */
static int (*open_watch)(void) = NULL;

void VT_encapsulation_set_open_watch(int (*watch)(void)) { open_watch = watch; }

int VT_encapsulation_fork(void) {
  const int r = (int)fork();
  if (r < 0) diagnostic("VT_encapsulation_fork");
  return r;
}

void VT_encapsulation_killzombies(void) {
  /* The leader of the group last made is left to
     VT_encapsulation_end_background_group: reaped before its group is
     ended, its number could be taken by another process's group. Every
     other child is in this process's group. */
  if (last_group >= 0) {
    while (waitpid(0, NULL, WNOHANG) > 0) {
    }
    return;
  }
  while (waitpid(-1, NULL, WNOHANG) > 0) {
  }
}

void VT_encapsulation_get_host_name(char *buf) {
  struct utsname u;
  memset(buf, 0, 100);
  if (uname(&u) == 0) strncpy(buf, u.nodename, 99);
}

void VT_encapsulation_get_system_name(char *buf) {
  struct utsname u;
  memset(buf, 0, 100);
  if (uname(&u) == 0) strncpy(buf, u.sysname, 99);
  else strcpy(buf, "Linux");
}

/* Moves a descriptor above the standard ones (keeping close-on-exec), so
   that the child's dup2 onto 0 and 1 never meets it there: with the
   process's standard input or output closed, open() returns 0 or 1. */
static int above_standard(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

int VT_encapsulation_run_with_io(const char *prog, char *const argv[], const char *input_path,
                                 const char *output_path) {
  const int in = above_standard(open(input_path, O_RDONLY | O_CLOEXEC));
  if (in < 0) return -1;
  const int out = above_standard(open(output_path, O_WRONLY | O_CLOEXEC));
  if (out < 0) {
    close(in);
    return -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in, 0);
    dup2(out, 1);
    execv(prog, argv);
    _exit(127);
  }
  close(in);
  close(out);
  if (pid < 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void VT_encapsulation_sleep(int seconds) {
  struct timespec t = {seconds, 0};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

/* ---- Named pipes ---- */

int VT_encapsulation_make_tube(const char *path, int mode) {
  const int r = mkfifo(path, (mode_t)mode);
  if (r < 0) diagnostic("VT_encapsulation_make_tube");
  return r;
}

void VT_encapsulation_open(const char *path, int *fd, int lect) {
  /* Close-on-exec: programs launched afterwards must not hold a pipe end
     (a reader would never see its writer's end of file). */
  const int flags = (lect == 1 ? O_RDONLY : O_WRONLY) | O_CLOEXEC;
  if (background_child < 0) {
    do {
      *fd = open(path, flags);
    } while (*fd < 0 && errno == EINTR);
    if (*fd < 0) diagnostic("VT_encapsulation_open");
    return;
  }
  /* The open of a named pipe waits for the peer. While a background child
     is the peer, a timer interrupts the wait every 100 ms to see whether it
     has ended before opening its end: then the open fails (ECHILD). */
  struct sigaction wake, old_action;
  memset(&wake, 0, sizeof wake);
  wake.sa_handler = wake_up;
  sigemptyset(&wake.sa_mask);
  wake.sa_flags = 0; /* no restart: the open returns EINTR */
  struct itimerval tick = {{0, 100000}, {0, 100000}}, old_tick;
  sigaction(SIGALRM, &wake, &old_action);
  setitimer(ITIMER_REAL, &tick, &old_tick);
  int error = 0;
  for (;;) {
    if (background_child_ended()) {
      *fd = -1;
      error = ECHILD;
      background_child = -1;
      break;
    }
    *fd = open(path, flags);
    if (*fd >= 0) {
      if (++background_opens == 2) background_child = -1;
      break;
    }
    if (errno != EINTR) {
      error = errno;
      break;
    }
    if (open_watch != NULL && open_watch()) {
      error = ECANCELED;
      break;
    }
  }
  setitimer(ITIMER_REAL, &old_tick, NULL);
  sigaction(SIGALRM, &old_action, NULL);
  if (*fd < 0) {
    errno = error;
    diagnostic("VT_encapsulation_open");
  }
}

int VT_encapsulation_close(int fd) {
  const int r = close(fd);
  if (r < 0) diagnostic("VT_encapsulation_close");
  return r;
}

int VT_encapsulation_write(int fd, const char *buf, int count) {
  sigset_t pipe_set, old;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipe_set, &old);
  ssize_t r;
  do {
    r = write(fd, buf, (size_t)count);
  } while (r < 0 && errno == EINTR);
  const int saved = errno;
  if (r < 0 && saved == EPIPE) {
    /* Take the pending signal away before it is unblocked. */
    const struct timespec none = {0, 0};
    while (sigtimedwait(&pipe_set, NULL, &none) == SIGPIPE) {
    }
  }
  sigprocmask(SIG_SETMASK, &old, NULL);
  errno = saved;
  if (r < 0) diagnostic("VT_encapsulation_write");
  return (int)r;
}

int VT_encapsulation_read_tube(int fd, char *buf, int count) {
  ssize_t r;
  do {
    r = read(fd, buf, (size_t)count);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  return (int)r;
}

void VT_encapsulation_wait_readable(int fd) {
  struct pollfd p = {fd, POLLIN, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

void VT_encapsulation_wait_either(int fd1, int fd2, int timeout_ms, int *ready1, int *ready2) {
  struct pollfd p[2] = {{fd1, POLLIN, 0}, {fd2, POLLIN, 0}};
  *ready1 = 0;
  *ready2 = 0;
  if (fd1 < 0 && fd2 < 0) {
    if (timeout_ms > 0) poll(NULL, 0, timeout_ms);
    return;
  }
  /* poll passes over negative descriptors */
  if (poll(p, 2, timeout_ms) <= 0) return;
  *ready1 = fd1 >= 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR)) ? 1 : 0;
  *ready2 = fd2 >= 0 && (p[1].revents & (POLLIN | POLLHUP | POLLERR)) ? 1 : 0;
  /* Only descriptors that are not open: the wait still takes its time. */
  if (!*ready1 && !*ready2 && timeout_ms > 0) poll(NULL, 0, timeout_ms);
}

int VT_encapsulation_writer_gone(int fd) {
  struct pollfd p = {fd, POLLIN, 0};
  int r;
  do {
    r = poll(&p, 1, 0);
  } while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & POLLHUP) && !(p.revents & POLLIN) ? 1 : 0;
}

static void set_flag(int fd, int on, int *problem) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) {
    *problem = 1;
    return;
  }
  *problem = fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) < 0 ? 1 : 0;
}

void VT_encapsulation_set_non_blocking(int fd, int *problem) { set_flag(fd, 1, problem); }
void VT_encapsulation_set_blocking(int fd, int *problem) { set_flag(fd, 0, problem); }

void VT_encapsulation_long_to_4char(int value, char *out) {
  const unsigned int v = (unsigned int)value;
  out[0] = (char)((v >> 24) & 0xff);
  out[1] = (char)((v >> 16) & 0xff);
  out[2] = (char)((v >> 8) & 0xff);
  out[3] = (char)(v & 0xff);
}

void VT_encapsulation_4char_to_long(const char *in, int *value) {
  const unsigned char *b = (const unsigned char *)in;
  const unsigned int v = ((unsigned int)b[0] << 24) | ((unsigned int)b[1] << 16) | ((unsigned int)b[2] << 8) |
                         (unsigned int)b[3];
  *value = (int)v;
}

/* ---- Sockets ---- */

int VT_encapsulation_service_port(const char *name) {
  const struct servent *s = getservbyname(name, "tcp");
  return s ? (int)ntohs((uint16_t)s->s_port) : -1;
}

int VT_encapsulation_creeService(int port) {
  const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (sock < 0) return -3;
  /* A port whose last connection is still in TIME_WAIT binds at once:
     a proxy started again right after a session must not wait a minute.
     A port that another socket listens on still refuses the bind. */
  const int on = 1;
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  struct sockaddr_in a;
  memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  a.sin_port = htons((uint16_t)port);
  if (bind(sock, (struct sockaddr *)&a, sizeof a) < 0) {
    close(sock);
    return -4;
  }
  if (listen(sock, 1) < 0) diagnostic("VT_encapsulation_creeService, listen");
  return sock;
}

int VT_encapsulation_accept(int sock) {
  int r;
  do {
    /* Close-on-exec, so that launched programs do not keep the connection. */
    r = accept4(sock, NULL, NULL, SOCK_CLOEXEC);
  } while (r < 0 && errno == EINTR);
  if (r < 0) {
    diagnostic("VT_encapsulation_accept");
    return -1;
  }
  /* Every frame goes out as it is written: the front-end's messages are
     small and answer one another, and waiting to gather them (Nagle's
     algorithm against the peer's delayed acknowledgement) would add tens
     of milliseconds to each exchange. */
  const int on = 1;
  setsockopt(r, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return r;
}

void VT_encapsulation_tst_socket(int sock, int *answer) {
  /* poll rather than select: a descriptor beyond FD_SETSIZE stays in bounds. */
  struct pollfd p = {sock, POLLIN, 0};
  errno = 0;
  *answer = poll(&p, 1, 200) > 0 ? 1 : 0;
  if (*answer == 1 && (p.revents & POLLNVAL)) {
    /* Not an open descriptor: the wait failed, as select() reports it. */
    *answer = 0;
    errno = EBADF;
  }
  if (*answer == 0) {
    if (errno != 0 && errno != EINTR) {
      fprintf(stderr, "Cas ramasse miette, on a recu errno = %d\n", errno);
      diagnostic("VT_encapsulation_tst_socket");
    }
    errno = 0;
  }
}

int VT_encapsulation_read_socket(int sock, char *buf, int count) {
  ssize_t r;
  do {
    r = read(sock, buf, (size_t)count);
  } while (r < 0 && errno == EINTR);
  if (r < 0) diagnostic("VT_encapsulation_read_socket");
  return (int)r;
}

int VT_encapsulation_write_socket(int sock, const char *buf, int count) {
  ssize_t r;
  do {
    r = send(sock, buf, (size_t)count, MSG_NOSIGNAL);
  } while (r < 0 && errno == EINTR);
  if (r < 0) diagnostic("VT_encapsulation_write");
  return (int)r;
}

int VT_encapsulation_shutdown(int sock, int how) {
  const int r = shutdown(sock, how);
  if (r < 0) diagnostic("VT_encapsulation_shutdown");
  return r;
}

/* ---- Files ---- */

int VT_encapsulation_lock_file(const char *path) {
  for (;;) {
    const int fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    while (flock(fd, LOCK_EX) < 0) {
      if (errno != EINTR) {
        close(fd);
        return -1;
      }
    }
    /* The holder before us removes the file as it lets go: the lock counts
       only while the path still names the file we hold. */
    struct stat held, named;
    if (fstat(fd, &held) == 0 && lstat(path, &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return fd;
    close(fd);
  }
}

void VT_encapsulation_unlock_file(const char *path, int fd) {
  unlink(path);
  flock(fd, LOCK_UN);
  close(fd);
}
