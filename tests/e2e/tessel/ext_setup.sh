# Sourced by the fusion, extension and modification cases: a stand-alone
# setting and "run FILE [MODE] [+ ACTION]..." = pn_probe running the Tessel
# program FILE on a net from scratch, without the start-up lines; a newline
# answers each Message dialog.
cp "$FIXTURES/messages/probe.ENGLISH" frmwrk_msg.ENGLISH
cp "$FIXTURES/platform/adm/VT_groups" VT_groups
run() {
  local f=$1
  shift
  yes '' | "$PROBES/pn_probe" scratch + tessel "$f" "$@" 2>/dev/null | sed -e '1,/^M63 /d'
}
