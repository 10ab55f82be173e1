# Sourced by the cases: a stand-alone setting (catalogue, group table) and
# "run" = tessel_probe without its start-up lines.
cp "$FIXTURES/messages/probe.ENGLISH" frmwrk_msg.ENGLISH
cp "$FIXTURES/platform/adm/VT_groups" VT_groups
run() {
  "$PROBES/tessel_probe" "$@" >out; s=$?
  sed -e '1,/^M63 /d' out
  return $s
}
# "readprog" with the error dialog answered, kept short: the tree and the
# entries asked for, or the error's text and the exception.
brief() {
  printf '\n' | run readprog "$@" | awk '
    /^-+Message-+$/ { getline; sub(/^\| /, ""); sub(/ *\|$/, ""); print; next }
    /^raised / || /^[A-Z_]+\(/ || /^\$/ || /^ Stack/ { print }'
}
# Each line of a file is one program ("\n" for a line end), optionally
# followed by " ## " and the names to show; each is parsed in turn.
each_program() {
  while IFS= read -r line; do
    prog=${line%% ## *}
    names=
    [ "$prog" != "$line" ] && names=${line#* ## }
    printf '%b\n' "$prog" >p
    echo "== $line"
    # shellcheck disable=SC2086
    brief p $names
  done <"$1"
}
