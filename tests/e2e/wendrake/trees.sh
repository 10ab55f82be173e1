# Helpers of the wendrake cases: tree vertices and links in the decorated
# model's form, the fixtures without some of their lines, and a run that
# shows the exit status and the trace lines.
cs() { if [ -n "${4-}" ]; then echo "CS($1,$2,$3,${#4}:$4)"; else echo "CS($1,$2,$3,)"; fi; }
as() { echo "AS($1,$2,$3,1:$4)"; }
# A fixture without its "FB()" and without the trees of the given objects.
sans() {
  local f=$1; shift
  local pat='^FB()'
  for o in "$@"; do pat="$pat|^[CA]S\\($o,"; done
  grep -Ev "$pat" "$FIXTURES/coloured/$f.dec"
}
run() {
  "$BIN/wendrake" -s "$@" 2>err; echo "exit $?"
  grep '^#(wendrake)' err || true
}
