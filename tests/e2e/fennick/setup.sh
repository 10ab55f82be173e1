# Sourced by the cases: a platform installation with the stand-in LoLA
# sources in the kit directory K, the net "PLACE p;", and "T" = fennick
# stand-alone without its opening lines (copyright and about text).
sh "$FIXTURES/platform/mkroot"
K=tools/Petri/PC_LINUX
mkdir -p "$K/LOLA/lola"
cp "$STANDINS/lola/Makefile" "$STANDINS/lola/lola.sh" "$K/LOLA/lola/"
echo 'PLACE p;' > VT_MNGR/.rdp_lola
export PATH="$BIN:$PATH"
T() { "$BIN/fennick" -s -end_env_p "$@" 2>/dev/null | sed -e '1,/^     http/d'; echo "exit ${PIPESTATUS[0]}"; }
