# Sourced by the cases. R: a platform installation with the PROD stand-in
# as the kit's programs, the net's PROD export and a model of places p1 (1),
# p2 (2) and transition t1 (3); S adds a started session. The stand-in logs
# to "log" and answers from "ans"; "stats" writes its statistics block.
sh "$FIXTURES/platform/mkroot"
K=tools/Petri/PC_LINUX/PROD/bin
mkdir -p "$K"
for p in prod strong probe; do ln -s "$BUILD/tests/standins/prod_standin" "$K/$p"; done
echo '#place p1 mk(<..>)' >VT_MNGR/.rdp_prod
printf '%s\n' 'DB()' 'CN(5:place,1)' 'CN(5:place,2)' 'CN(10:transition,3)' 'CA(3:arc,4,1,3)' 'CA(3:arc,5,3,2)' \
  'CT(4:name,1,2:p1)' 'CT(4:name,2,2:p2)' 'CT(4:name,3,2:t1)' 'FB()' >VT_MNGR/.model
export PROD_STANDIN_LOG=$PWD/log PROD_STANDIN_ANSWERS=$PWD/ans
: >log
: >ans
V="$BUILD/tests/standins/vexa_peer"
S() { mkdir -p PROD_RESULT_DIR; printf '%s\n' 'this model' 'PROD_RESULT' >prod_driver.data; }
# Frames under the session server, the temporary files' paths made neutral.
P() {
  "$V" "$@" 2>/dev/null |
    sed -E -e 's|SEND_VEXA_FILE\([0-9]+:'"$PWD"'/tmp/([a-z_]+)\.[0-9]+,|SEND_VEXA_FILE(<n>:<tmp>/\1.<pid>,|' \
      -e 's|SEND_VEXA_FILE\([0-9]+:'"$PWD"'/|SEND_VEXA_FILE(<n>:<cwd>/|'
  echo "exit ${PIPESTATUS[0]}"
}
# Stand-alone, without the copyright and the PROD notice lines.
T() { "$BIN/brakel" -s -end_env_p "$@" 2>/dev/null | sed -e '1,/^       https/d'; echo "exit ${PIPESTATUS[0]}"; }
show() { for f in "$@"; do echo "-- $f"; if [ -e "$f" ]; then cat "$f"; else echo "(none)"; fi; done; }
stats() { printf '%s\n' '>statistics' "0#Number of nodes : $1" "0#Number of arcs : $2" '0#Terminal nodes : 1' \
  "0#Nodes fully examined : $3"; }
