# A tag error far longer than a screen can show, on a 1024 x 768 screen: the error box shows the
# start of the report (the caption line with the message), says that the whole report is on
# standard error, and lies on the screen with its OK button. Standard error has the whole text.
set -euo pipefail
program=$1
work=$(mktemp -d)
display_pid=
kerrow_pid=

cleanup() {
  [ -n "$kerrow_pid" ] && kill "$kerrow_pid" 2>/dev/null || true
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A display of this test's own, with the screen size under test. Xvfb writes the display's number
# into the FIFO once it accepts clients; the read waits for that, or for its end if Xvfb fails.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
display_pid=$!
number=
read -r number <"$work/display" || true
[ -n "$number" ] || fail "Xvfb did not start"
export DISPLAY=":$number"

mkdir "$work/bin"
cp "$program" "$work/kerrow"
{
  printf '<L><App><Cmd'
  for i in $(seq 0 299); do printf ' word%d="v"' "$i"; done
  printf ' unfinished'
} >"$work/bin/Kerrow.config"

"$work/kerrow" >"$work/stdout" 2>"$work/stderr" &
kerrow_pid=$!
timeout 60 xdotool search --sync --onlyvisible --name '^kerrow::TagError$' >/dev/null ||
  fail "no error box"

# Asks the box, through Tk's send, what it shows and where.
shown=$(timeout 60 tclsh8.6 <<'TCL'
package require Tk
wm withdraw .
set w .__tk__messagebox
foreach app [winfo interps] {
  if {![catch {send $app [list winfo exists $w]} exists] && $exists} { set box $app }
}
if {![info exists box]} { puts stderr "no interpreter shows the box"; exit 1 }
set answer [send $box [list apply {{w} {
  update idletasks
  list [winfo rooty $w] [expr {[winfo rooty $w.ok] + [winfo height $w.ok]}] \
       [winfo screenheight $w] [$w.msg cget -text]
}} $w]]
lassign $answer top okBottom screen message
puts "top $top okBottom $okBottom screen $screen"
puts $message
send $box [list $w.ok invoke]
exit 0
TCL
) || fail "the box did not answer"

read -r _ top _ ok_bottom _ screen <<<"$(head -n 1 <<<"$shown")"
message=$(tail -n +2 <<<"$shown")
[ "$top" -ge 0 ] || fail "the box starts above the screen ($top)"
[ "$ok_bottom" -le "$screen" ] || fail "the OK button ends below the screen ($ok_bottom)"
[[ "$message" == "kerrow::TagError: <Cmd word0=\"v\" word1=\"v\""* ]] ||
  fail "the box does not begin with the caption line: ${message:0:80}"
[[ "$message" == *$'\n    ...\nThe full report is on standard error.' ]] ||
  fail "the box does not say where the full report is"

status=0
wait "$kerrow_pid" || status=$?
kerrow_pid=
[ "$status" -eq 1 ] || fail "exit status $status instead of 1"
grep -qF 'word299="v" unfinished' "$work/stderr" || fail "standard error lacks the whole tag"
echo PASS
