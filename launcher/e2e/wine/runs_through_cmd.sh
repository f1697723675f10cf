# The Windows launcher under Wine, copied into a folder of its own with bin\Kerrow.config below it
# and started from another folder: it writes its file's path, then runs each entry through
# "cmd.exe" /C "<command>" in the folder it was started from, one after the other, sharing its
# standard output; failing commands do not stop it and it ends with status 0. A file it cannot
# read starts nothing: the error's message box, and status 1 once the box is closed.
# (The shared steps of the Windows end-to-end scripts stand beside the plotter's.)
source "$(dirname "$0")/../../../plotter/e2e/wine/lib/wine_session.bash"

mkdir -p "$work/Kerrow/bin" "$work/elsewhere"
cp "$WINDOWS_BIN/kerrow.exe" "$work/Kerrow/"
config=$work/Kerrow/bin/Kerrow.config
cat >"$config" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<Launch>
  <App><Cmd>echo</Cmd><Args>one</Args></App>
  <App name="second"><Cmd>echo two &amp;&amp; echo three</Cmd></App>
  <Group><!-- more --><App><Cmd>echo "quoted words" &amp; cd</Cmd><Args></Args></App></Group>
  <App><Cmd>exit /b 3</Cmd></App>
  <App><Cmd>no-such-program-here</Cmd></App>
  <App><Cmd>echo after</Cmd></App>
</Launch>
XML

cd "$work/elsewhere"
start_windows_program "$work/Kerrow/kerrow.exe"
wait_for_exit
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status instead of 0"
# cmd's echo keeps the blank in front of "&&"; every line ends in a carriage return and a line feed.
printf '%s\r\n' "$(windows_path "$config")" one 'two ' three '"quoted words" ' \
  "$(windows_path "$work/elsewhere")" after >"$work/expected"
cmp -s "$work/expected" "$work/stdout" || {
  diff <(od -c "$work/expected") <(od -c "$work/stdout") >&2 || true
  fail "standard output differs"
}
expect_in_stderr "no-such-program-here"
echo "ok: the path line, then each command's output in order, in the folder it was started from"

# A missing file: nothing runs, the message box names the error, status 1.
rm "$config"
start_windows_program "$work/Kerrow/kerrow.exe"
box=$(wait_for_program_window '^platform::FileError$')
screenshot kerrow-error-box
press_ok "$box"
wait_for_exit
[ "$exit_status" -eq 1 ] || fail "exit status $exit_status instead of 1"
printf '%s\r\n' "$(windows_path "$config")" >"$work/expected"
cmp -s "$work/expected" "$work/stdout" || fail "standard output: $(cat "$work/stdout")"
expect_in_stderr "platform::FileError: $(windows_path "$config"): "
echo "ok: a missing file starts nothing and ends the launcher with status 1"
echo PASS
