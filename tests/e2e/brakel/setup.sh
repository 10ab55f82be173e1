# Sourced by the cases: the PROD kit's platform (tests/fixtures/platform/
# prod_kit.sh), with the deliverables on the search path.
. "$FIXTURES/platform/prod_kit.sh"
export PATH="$BIN:$PATH"
# Frames under the session server, the history file's path made neutral.
P() { "$V" "$@" 2>/dev/null | sed -E 's|SEND_VEXA_FILE\([0-9]+:'"$PWD"'/tmp/([a-z_]+)\.[0-9]+,|SEND_VEXA_FILE(<tmp>/\1,|'; echo "exit ${PIPESTATUS[0]}"; }
