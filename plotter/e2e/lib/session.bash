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
# The answer comes once the plotter's event loop takes the request: after a drawing in progress has
# ended. Waiting far longer than any drawing may take catches a hang.
remote() {
  LC_ALL=C.UTF-8 timeout 60 tclsh8.6 <<TCL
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

# The plotter's worker processes: its children, one a line.
worker_processes() {
  cat /proc/"$program_pid"/task/*/children 2>/dev/null | tr ' ' '\n' | sed '/^$/d'
}

# The state letter of a process or thread (R running, S sleeping, Z ended and not yet collected),
# from its stat file; nothing when it is gone.
state_in() {
  local stat
  { read -r stat <"$1"; } 2>/dev/null || return 0
  stat=${stat##*) }
  echo "${stat%% *}"
}

# Whether one of the process's threads is running (the process's own state is its first
# thread's, which may wait while another one computes).
process_running() {
  local task
  for task in /proc/"$1"/task/*; do
    [ "$(state_in "$task/stat")" = R ] && return 0
  done
  return 1
}

# Whether the process has ended: it is gone, or only waits to be collected.
process_ended() {
  local state
  state=$(state_in "/proc/$1/stat")
  [ -z "$state" ] || [ "$state" = Z ]
}

# The resident memory of the plotter and its workers together, in KiB.
family_rss_kib() {
  local total=0 pid rss
  for pid in "$program_pid" $(worker_processes); do
    rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$pid/status" 2>/dev/null)
    total=$((total + ${rss:-0}))
  done
  echo "$total"
}

# Waits until no worker is running twice in a row, 100 ms apart: the pool kept ready has settled.
# A worker that runs on fails the test after 30 s, a time that only catches a hang.
wait_until_workers_rest() {
  local quiet=0 pid busy give_up=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$give_up" ]; do
    busy=
    for pid in $(worker_processes); do
      process_running "$pid" && busy=$pid
    done
    if [ -z "$busy" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 2 ] && return 0
    else
      quiet=0
    fi
    sleep 0.1
  done
  fail "worker $busy runs on"
}

# Sets the function box's text to the value of a Tcl word made inside the program (so that it may
# be large), presses Draw with the mouse and waits for the window to answer, which it does once
# the drawing has ended. Needs $box and $draw.
presses=0
press_draw() { # tcl-word description
  remote "$box set $1" >/dev/null
  # Never the same spot twice: xdotool's synchronous move waits for a move that would not come.
  presses=$((presses + 1))
  click_at "$draw" $((10 + presses % 2 * 10)) 10
  sleep 0.2
  remote 'winfo exists .' >/dev/null || fail "${2:-$1}: no answer"
  kill -0 "$program_pid" 2>/dev/null || fail "${2:-$1}: the program ended"
  echo "ok: ${2:-$1}: answered"
}

# Draws sin(x) and checks that it draws as in a fresh program: one line of 4000 points, and its
# label at (170, -90.9297). Needs $canvas as well.
expect_sine_draws_whole() {
  press_draw '{sin(x)}'
  expect_eq "sin(x) alone" 2 "$(remote "llength [$canvas find withtag myFunc]")"
  local line label
  line=$(remote "lindex [$canvas find withtag myFunc] 0")
  expect_eq "points of sin(x)" 8000 "$(remote "llength [$canvas coords $line]")"
  label=$(remote "lindex [$canvas find withtag myFunc] 1")
  expect_eq "label of sin(x)" "170.0 -90.9297" "$(remote "$canvas coords $label")"
}
