# Helpers of the pellund cases: run the program as "pellund" (so argv[0] and
# the option parser's messages are fixed) and print its outputs with times,
# store statistics and source positions masked.
pl() { (exec -a pellund "$BIN/pellund" "$@"); }

mask() {
  sed -E -e 's/[0-9]+m[0-9]+\.[0-9]{2}sec/<t>/g' -e 's#^[A-Za-z_./]+:[0-9]+: #<pos>: #' \
    -e 's/\(build: [^)]*\)/(build: B)/' | sed '/^totally nodes used:/,/^>= 10 /d'
}

# run ARGS...: "$ pellund ARGS", standard output from its fifth line (after
# the banner), standard error, and the exit status.
run() {
  echo "\$ pellund $*"
  pl "$@" >out 2>err
  local rc=$?
  echo "-- stdout"
  sed -n '5,$p' out | mask
  echo "-- stderr"
  mask <err
  echo "-- status $rc"
  echo
}

# seg ARGS...: "$ pellund ARGS", standard output from the reachability set
# up to the store statistics (times masked), the last non-empty line of
# standard error (positions masked) and the exit status.
seg() {
  echo "\$ pellund $*"
  pl "$@" >out 2>err
  local rc=$?
  awk '/^-> reachability set/ {on = 1} /^totally nodes used/ {on = 0} on' out | mask
  echo "-- stderr tail: $(grep -v "^$" err | tail -n 1 | mask)"
  echo "-- status $rc"
  echo
}

# show FILE...: each file's content between markers, or that it is absent.
show() {
  local f
  for f in "$@"; do
    if [ -e "$f" ]; then
      echo "== $f"
      cat "$f"
      echo "== end"
    else
      echo "== $f absent"
    fi
  done
}
