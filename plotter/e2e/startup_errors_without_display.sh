# Start-up errors with no display: reported on standard error only, no window, exit status 1.
source "$(dirname "$0")/lib/startup.bash"

# Tcl's script library unusable.
library=$(make_unusable_library)
(unset DISPLAY; export TCL_LIBRARY=$library; start_program; wait_for_exit
 [ "$exit_status" -eq 1 ] || fail "exit status $exit_status instead of 1"
 expect_in_stderr "Tcl interpreter could not be initialised. Can't find a usable init.tcl"
 expect_in_stderr "script library made unusable by the test"
 [ ! -s "$work/stdout" ] || fail "standard output is not empty")

# Tk without a display.
(unset DISPLAY; start_program; wait_for_exit
 [ "$exit_status" -eq 1 ] || fail "exit status $exit_status instead of 1"
 expect_in_stderr "Tk interpreter extension could not be initialised. no display name"
 [ ! -s "$work/stdout" ] || fail "standard output is not empty")
echo PASS
