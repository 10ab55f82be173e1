# Helpers of the orvask cases: run the program as "orvask" (so argv[0] and
# the option parser's messages are fixed) and print its outputs with times,
# store statistics and source positions masked.
ov() { (exec -a orvask "$BIN/orvask" "$@"); }

mask() {
  sed -E -e 's/[0-9]+m[0-9]+\.[0-9]{2}sec/<t>/g' -e 's#^[A-Za-z_./]+:[0-9]+: #<pos>: #' \
    -e 's/\(build: [^)]*\)/(build: B)/' | sed '/^totally nodes used:/,/^>= 10 /d'
}

# run ARGS...: "$ orvask ARGS", standard output from its fifth line (after
# the banner), standard error, and the exit status.
run() {
  echo "\$ orvask $*"
  ov "$@" >out 2>err
  local rc=$?
  echo "-- stdout"
  sed -n '5,$p' out | mask
  echo "-- stderr"
  mask <err
  echo "-- status $rc"
  echo
}
