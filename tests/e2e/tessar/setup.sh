# Sourced by the cases: a platform installation whose session model L has
# nodes 1, 2, 3 and arcs 5 (1 -> 2), 6 (2 -> 3); "T" runs tessar
# stand-alone without its copyright line and prints its exit status.
sh "$FIXTURES/platform/mkroot"
printf '%s\n' 'DB()' 'CN(5:place,1)' 'CN(10:transition,2)' 'CN(5:place,3)' 'CA(3:arc,5,1,2)' 'CA(3:arc,6,2,3)' \
  'FB()' >VT_MNGR/.model
T() { "$BIN/tessar" -s -end_env_p "$@" 2>/dev/null | grep -v '^M63 '; echo "exit ${PIPESTATUS[0]}"; }
