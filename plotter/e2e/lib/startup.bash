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
