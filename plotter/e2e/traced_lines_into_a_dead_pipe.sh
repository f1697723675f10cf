# Standard output into a pipe whose reader has gone: the traced lines cannot be written, the program
# goes on as usual, and when its window is closed it reports the failed output on standard error
# and ends with status 1, not by SIGPIPE.
source "$(dirname "$0")/lib/session.bash"

# A default browser for web pages, which the help window looks up when it opens.
export XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/etc XDG_DATA_HOME=$work/data
export XDG_DATA_DIRS=$work/share
unset XDG_CURRENT_DESKTOP
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_DIRS/applications"
printf '[Desktop Entry]\nType=Application\nName=None\nExec=true %%u\n' \
  >"$XDG_DATA_DIRS/applications/none.desktop"
printf '[Default Applications]\ntext/html=none.desktop\n' >"$XDG_CONFIG_HOME/mimeapps.list"

# A pipe without a reader, made before the program starts so that nothing depends on timing.
mkfifo "$work/pipe"
exec 3<>"$work/pipe" # a reader, so that opening the writing end does not block
exec 4>"$work/pipe"
exec 3<&-

"$program" >&4 2>"$work/stderr" &
program_pid=$!
exec 4>&-
window=$(wait_for_window '^Tavrelo$')
for _ in $(seq 50); do
  remote 'winfo exists .' >/dev/null 2>&1 && break
  sleep 0.1
done
# Help windows trace many lines, enough to overflow the output's buffer while the program runs.
find_widget TCombobox >/dev/null
help=$(find_button 帮助)
remote "for {set i 0} {\$i < 30} {incr i} {$help invoke}" >/dev/null || fail "Help did not run"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended while it ran"

"$close_window" "$window"
wait_for_exit
[ "$exit_status" -eq 1 ] || fail "exit status $exit_status instead of 1"
[ "$(cat "$work/stderr")" = "Failed to flush stdout: Broken pipe" ] || fail "standard error"
echo PASS
