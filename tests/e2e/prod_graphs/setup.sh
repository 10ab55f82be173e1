# Sourced by the cases: the PROD kit's platform (tests/fixtures/platform/
# prod_kit.sh); "stats" writes the stand-in's statistics block.
. "$FIXTURES/platform/prod_kit.sh"
# Frames under the session server, the temporary files' paths made neutral.
P() {
  "$V" "$@" 2>/dev/null |
    sed -E -e 's|SEND_VEXA_FILE\([0-9]+:'"$PWD"'/tmp/([a-z_]+)\.[0-9]+,|SEND_VEXA_FILE(<n>:<tmp>/\1.<pid>,|' \
      -e 's|SEND_VEXA_FILE\([0-9]+:'"$PWD"'/|SEND_VEXA_FILE(<n>:<cwd>/|'
  echo "exit ${PIPESTATUS[0]}"
}
stats() { printf '%s\n' '>statistics' "0#Number of nodes : $1" "0#Number of arcs : $2" '0#Terminal nodes : 1' \
  "0#Nodes fully examined : $3"; }
