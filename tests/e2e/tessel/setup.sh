# Sourced by the cases: a stand-alone setting (catalogue, group table) and
# "run" = tessel_probe without its start-up lines.
cp "$FIXTURES/messages/probe.ENGLISH" frmwrk_msg.ENGLISH
cp "$FIXTURES/platform/adm/VT_groups" VT_groups
run() {
  "$PROBES/tessel_probe" "$@" >out; s=$?
  sed -e '1,/^M63 /d' out
  return $s
}
