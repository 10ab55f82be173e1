# Helpers of the pellund cases (pl runs pellund), from the checkers' shared ones.
checker=pellund
. "$FIXTURES/modelchecker/checker_lib.sh"
pl() { checker_run "$@"; }
