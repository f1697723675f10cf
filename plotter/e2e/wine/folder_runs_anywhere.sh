# The folder that a user copies (cmake --install, as scripts/build-windows.sh lays it out) works
# wherever it lies: its programs and DLLs name no folder of the build machine, the plotter started
# from another folder finds its script libraries beside itself, works in its own folder and draws a
# typed function with the worker program beside it. Without its script libraries it cannot start:
# the error report's message box says why, and once it is closed the program ends with status 1.
source "$(dirname "$0")/lib/wine_session.bash"

folder=$work/copied/Tavrelo
cmake --install "$WINDOWS_BUILD" --prefix "$folder" >/dev/null
for file in tavrelo.exe tavrelo-math.exe kerrow.exe tcl86.dll tk86.dll lib/tcl8.6/init.tcl \
  lib/tk8.6/tk.tcl; do
  [ -f "$folder/$file" ] || fail "the folder lacks $file"
done
for file in "$folder"/*.exe "$folder"/*.dll; do
  { strings -a "$file" && strings -a -el "$file"; } >"$work/strings" # 8-bit and UTF-16 texts
  for text in "$WINDOWS_BUILD" "$WINDOWS_DEPS"; do
    ! grep -qF "$text" "$work/strings" || fail "$(basename "$file") names $text"
  done
done
echo "ok: the folder's programs and DLLs name neither the build folder nor the libraries' prefix"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
start_windows_program "$folder/tavrelo.exe"
wait_for_program_window '^Tavrelo$' >/dev/null
ask_windows_plotter "$here/where.tcl" >"$work/where.txt" || fail "the plotter gave no answer"
ask_windows_plotter "$here/typed_function.tcl" >"$work/typed.txt" || fail "no answer on sin(x)"
ask_windows_plotter "$here/close.tcl"
wait_for_exit
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status instead of 0"
expected_folder=$(windows_path "$folder" | tr '\\' /)
grep -qx "folder $expected_folder" "$work/where.txt" || fail "current folder: $(cat "$work/where.txt")"
grep -qx "tcl $expected_folder/lib/tcl8.6" "$work/where.txt" || fail "Tcl's library: $(cat "$work/where.txt")"
grep -qx "tk $expected_folder/lib/tk8.6" "$work/where.txt" || fail "Tk's library: $(cat "$work/where.txt")"
echo "ok: started from another folder, it works in its own with the libraries beside it"
expected_typed=$'items 2\npoints 8000\nlabel 170.0 -90.9297'
[ "$(tr -d '\r' <"$work/typed.txt")" = "$expected_typed" ] || fail "sin(x): $(cat "$work/typed.txt")"
echo "ok: the typed sin(x) draws whole with the worker program beside the plotter"

# Without its script libraries.
rm -r "$folder/lib"
start_windows_program "$folder/tavrelo.exe"
box=$(wait_for_program_window 'InterpreterError')
screenshot startup-error-box
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its box was closed"
if xdotool search --onlyvisible --name '^Tavrelo$' >/dev/null; then
  fail "a main window is shown"
fi
press_ok "$box"
wait_for_exit
[ "$exit_status" -eq 1 ] || fail "exit status $exit_status instead of 1"
expect_in_stderr "Tcl interpreter could not be initialised. Can't find a usable init.tcl"
echo "ok: without its libraries, the message box and status 1"
echo PASS
