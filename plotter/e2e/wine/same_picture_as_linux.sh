# The Windows plotter under Wine shows what the Linux one shows: after start-up and after each of
# the ten presets its canvas holds the same items, in the same order, with the same coordinates
# and options. It starts with its window maximised, traces the start-up's lines, and ends with
# status 0 when its window is closed.
source "$(dirname "$0")/lib/wine_session.bash"
states=$here/canvas_states.tcl

# The Linux program first; its window is closed before the Windows one opens.
[ -x "$LINUX_TAVRELO" ] || fail "no Linux plotter at $LINUX_TAVRELO to compare with: ./test.sh builds it"
start_program
wait_for_window '^Tavrelo$' >/dev/null
ask_linux_plotter "$states" >"$work/linux.txt" || fail "the Linux plotter gave no answer"
ask_linux_plotter "$here/close.tcl"
wait_for_exit

start_windows_program "$WINDOWS_BIN/tavrelo.exe"
window=$(wait_for_program_window '^Tavrelo$')
ask_windows_plotter "$here/first_picture.tcl" >"$work/first.txt" ||
  fail "the Windows plotter gave no answer"
screenshot tavrelo-under-wine
ask_windows_plotter "$states" >"$work/windows.txt" || fail "no canvas states from Windows"
ask_windows_plotter "$here/close.tcl"
wait_for_exit

[ "$exit_status" -eq 0 ] || fail "exit status $exit_status instead of 0"
grep -qx "state zoomed" "$work/first.txt" || fail "not maximised: $(cat "$work/first.txt")"
grep -qx "curves 12" "$work/first.txt" || fail "not the first picture: $(cat "$work/first.txt")"
[ "$(head -n 1 "$work/stdout" | tr -d '\r')" = "wm state . zoomed" ] || fail "first traced line"
[ "$(grep -c '^== ' "$work/windows.txt")" -eq 11 ] || fail "not eleven states from Windows"
if ! diff -u "$work/linux.txt" "$work/windows.txt" >"$work/difference"; then
  head -n 40 "$work/difference" >&2
  fail "the canvas differs from the Linux program's"
fi
echo "ok: $(grep -vc '^== ' "$work/windows.txt") canvas items in 11 states, as on Linux"
echo PASS
