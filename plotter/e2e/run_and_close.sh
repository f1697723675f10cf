# A whole run: started from another folder, the program works in its own folder; closing its window
# as a window manager would ends it with status 0.
source "$(dirname "$0")/lib/startup.bash"
start_private_display

program_folder=$(dirname "$(readlink -f "$program")")
cd "$work"
# Command-line arguments change nothing.
start_program --ignored "two words" -x
window=$(wait_for_window '^Tavrelo$')
[ "$(readlink "/proc/$program_pid/cwd")" = "$program_folder" ] ||
    fail "current directory $(readlink "/proc/$program_pid/cwd") instead of $program_folder"

"$close_window" "$window"
wait_for_exit
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status instead of 0"
[ ! -s "$work/stderr" ] || fail "standard error is not empty"
[ "$(head -n 1 "$work/stdout")" = "wm state . zoomed" ] || fail "first traced line"
[ "$(wc -l <"$work/stdout")" -eq 4 ] || fail "not the four traced lines of start-up"
echo PASS
