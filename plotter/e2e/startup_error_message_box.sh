# A start-up error on a display: no main window, the error in a message box and on standard error;
# once the box is closed the program ends with status 1.
source "$(dirname "$0")/lib/startup.bash"
start_private_display

TCL_LIBRARY=$(make_unusable_library) start_program
box=$(wait_for_window 'InterpreterError')
[ "$(xdotool getwindowname "$box")" = "tk::InterpreterError" ] || fail "box title"
expect_in_stderr "Tcl interpreter could not be initialised. Can't find a usable init.tcl"
if xdotool search --onlyvisible --name '^Tavrelo$' >/dev/null; then
    fail "a main window is shown"
fi
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its box was closed"

"$close_window" "$box"
wait_for_exit
[ "$exit_status" -eq 1 ] || fail "exit status $exit_status instead of 1"
[ ! -s "$work/stdout" ] || fail "standard output is not empty"
echo PASS
