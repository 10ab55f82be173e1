# Sourced by the cases: a stand-alone setting (catalogue, group table), the
# net fixtures, and "run" = pn_probe without the start-up lines and with
# the change file's path and pid replaced by P.
cp "$FIXTURES/messages/probe.ENGLISH" frmwrk_msg.ENGLISH
cp "$FIXTURES/platform/adm/VT_groups" VT_groups
cp -r "$FIXTURES/morvane/." .
run() {
  "$PROBES/pn_probe" "$@" | sed -e '1,/^M63 /d' -e 's|SEND_VEXA_FILE([0-9]*:[^,]*tmp_change_storage\.[0-9]*,|SEND_VEXA_FILE(P,|'
}
