# Shared by the end-to-end scripts: sourced with the program's path as $1 and the window closer's
# path as $2.
set -euo pipefail

program=$1
close_window=${2:-}
work=$(mktemp -d)
program_pid=
display_pid=

cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in "$work"/stdout "$work"/stderr; do
        [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }
    done
    exit 1
}

# A virtual display of this test's own, so that windows of tests running at the same time cannot
# be mistaken for ours.
start_private_display() {
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    display_pid=$!
    for _ in $(seq 1 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
}

# A Tcl script library that Tcl cannot use: its init.tcl fails, and it breaks `source` first, so
# the installed library that Tcl tries next fails as well.
make_unusable_library() {
    mkdir -p "$work/tcl-library"
    cat >"$work/tcl-library/init.tcl" <<'TCL'
proc source args {error "script library made unusable by the test"}
error "script library made unusable by the test"
TCL
    echo "$work/tcl-library"
}

# Starts the program in the background with its output in $work/stdout and $work/stderr.
start_program() {
    "$program" "$@" >"$work/stdout" 2>"$work/stderr" &
    program_pid=$!
}

# Waits up to 30 seconds for a visible window whose name matches the pattern; prints its id.
wait_for_window() {
    local id
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || true
    [ -n "$id" ] || fail "no window named $1 appeared"
    echo "$id"
}

# Waits up to 30 seconds for the program to end; sets exit_status.
wait_for_exit() {
    for _ in $(seq 1 300); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
    exit_status=0
    wait "$program_pid" || exit_status=$?
    program_pid=
}

expect_in_stderr() {
    grep -qF -- "$1" "$work/stderr" || fail "standard error lacks: $1"
}

# The CPU time used so far by a process, in clock ticks; nothing when it is gone.
cpu_ticks_of() {
  local stat fields
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 0
  stat=${stat##*) }
  read -r -a fields <<<"$stat"
  echo $((fields[11] + fields[12])) # utime and stime, fields 14 and 15
}

# The CPU time used so far by the plotter (its process given) and its workers (the script's
# worker_processes), in clock ticks.
family_cpu_ticks() { # plotter process
  local total=0 pid ticks
  for pid in "$1" $(worker_processes); do
    ticks=$(cpu_ticks_of "$pid")
    total=$((total + ${ticks:-0}))
  done
  echo "$total"
}

# Nothing runs: the plotter and its workers use under a fifth of a processor over 2 seconds.
expect_family_at_rest() { # plotter process
  local before used ticks_per_second
  before=$(family_cpu_ticks "$1")
  sleep 2
  used=$(($(family_cpu_ticks "$1") - before))
  ticks_per_second=$(getconf CLK_TCK)
  [ $((used * 5)) -lt "$ticks_per_second" ] ||
    fail "the plotter and its workers used $used of $ticks_per_second ticks a second over 2 s"
  echo "ok: CPU over 2 s: $used ticks"
}
