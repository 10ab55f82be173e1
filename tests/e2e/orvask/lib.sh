# Helpers of the orvask cases (ov runs orvask), from the checkers' shared ones.
checker=orvask
. "$FIXTURES/modelchecker/checker_lib.sh"
ov() { checker_run "$@"; }
