# Shared steps of the plotter's end-to-end scripts: a display of the script's own, starting the
# program, asking the running program what it holds (Tk's send), and screenshots.

# Every script gets an X display of its own, so that scripts running side by side do not move each
# other's pointer or take each other's keyboard.
if [ -z "${E2E_PRIVATE_DISPLAY:-}" ]; then
  export E2E_PRIVATE_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$@"
fi

set -euo pipefail
PROGRAM=$1
WORK=$(mktemp -d)
trap 'kill "${PLOTTER_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expect_eq() { # description expected actual
  [ "$2" == "$3" ] || fail "$1: expected '$2', got '$3'"
  echo "ok: $1"
}

start_plotter() {
  "$PROGRAM" >"$WORK/out" 2>"$WORK/err" &
  PLOTTER_PID=$!
  WINDOW=$(xdotool search --sync --limit 1 --name '^Tavrelo$')
  # The window is mapped once the first picture is drawn; wait until the program answers.
  for _ in $(seq 50); do
    remote 'winfo exists .' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the plotter does not answer"
}

# Evaluates a Tcl script in the running plotter and prints its result.
remote() {
  tclsh8.6 <<TCL
package require Tk
wm withdraw .
set app {}
foreach i [winfo interps] {
  if {![catch {send \$i {wm title .}} title] && \$title eq {Tavrelo}} { set app \$i }
}
if {\$app eq {} || [catch {send \$app {$1}} result]} { puts stderr "no answer: \$app"; exit 1 }
puts \$result
exit 0
TCL
}

# The path of the first widget of a class in the plotter's main window.
find_widget() {
  remote "proc e2eFind {w cls} {
    if {[winfo class \$w] eq \$cls} { return \$w }
    foreach c [winfo children \$w] { set r [e2eFind \$c \$cls]; if {\$r ne {}} { return \$r } }
    return {}
  }; e2eFind . $1"
}

# The button whose text is the given caption.
find_button() {
  remote "foreach w [winfo children [winfo parent [e2eFind . TCombobox]]] {
    if {[winfo class \$w] eq {TButton} && [set [\$w cget -textvariable]] eq {$1}} { return \$w }
  }"
}

# Screen position of a point inside a widget.
click_at() { # widget x y [button]
  local rx ry
  rx=$(remote "winfo rootx $1")
  ry=$(remote "winfo rooty $1")
  xdotool mousemove --sync $((rx + $2)) $((ry + $3)) click "${4:-1}"
}

screenshot() {
  local target=${E2E_SHOT_DIR:-$WORK}/$1.png
  import -window root "$target"
  echo "screenshot: $target"
}
