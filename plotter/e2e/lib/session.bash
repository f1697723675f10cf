# Steps of the end-to-end scripts that drive the running plotter: starting it on a display of the
# script's own, asking it what it holds (Tk's send), clicking its widgets, and screenshots.

source "$(dirname "${BASH_SOURCE[0]}")/startup.bash"
start_private_display

expect_eq() { # description expected actual
  [ "$2" == "$3" ] || fail "$1: expected '$2', got '$3'"
  echo "ok: $1"
}

start_plotter() {
  start_program
  wait_for_window '^Tavrelo$' >/dev/null
  # The window is mapped once the first picture is drawn; wait until the program answers.
  for _ in $(seq 50); do
    remote 'winfo exists .' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the plotter does not answer"
}

# Evaluates a Tcl script in the running plotter and prints its result. The script and its result
# are UTF-8 whatever the caller's locale is (in the POSIX locale tclsh would read them as Latin-1).
remote() {
  LC_ALL=C.UTF-8 tclsh8.6 <<TCL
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
  local target=${E2E_SHOT_DIR:-$work}/$1.png
  import -window root "$target"
  echo "screenshot: $target"
}
