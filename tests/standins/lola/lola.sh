#!/bin/sh
# Stand-in LoLA program: <exe> <net> [-a <task>] -S. Prints the net's path,
# each line of the task file and each configuration define it was built
# with. With LOLA_STANDIN_SLEEP=N it records its pid and sleeps N seconds;
# with LOLA_STANDIN_FOREIGN_PID=P as well, it writes P over "LoLA_pid" a
# moment after it started (a number that is not the driver's to signal).
if [ -n "$STANDIN_LOG" ]; then
  echo "== $(basename "$0")" >>"$STANDIN_LOG"
  for a in "$@"; do echo "arg: $a" >>"$STANDIN_LOG"; done
fi
if [ -n "$LOLA_STANDIN_SLEEP" ]; then
  echo $$ > lola_standin.pid
  if [ -n "$LOLA_STANDIN_FOREIGN_PID" ]; then
    (sleep 0.3; echo "$LOLA_STANDIN_FOREIGN_PID" > LoLA_pid) &
  fi
  exec sleep "$LOLA_STANDIN_SLEEP"
fi
net=$1
if [ ! -f "$net" ]; then echo "lola: cannot open net $net" >&2; exit 1; fi
echo "net: $net"
if [ "$2" = "-a" ]; then
  while IFS= read -r l; do echo "task: $l"; done < "$3"
fi
sed -n 's/^#cfg #define /define: /p' "$0"
exit 0
