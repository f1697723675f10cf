# Shared by the end-to-end scripts that run the Windows programs under Wine, each with a folder of
# its own (lib/startup.bash of the Linux scripts). All programs of one Wine prefix use the one X
# display of the test run: the prefix's desktop process lives on the display of the first of them,
# and a program on another display fails with X errors when it closes a window. So the scripts
# run one at a time (CMake says so), on the display that ctest runs on. CMake passes, in the
# environment:
#   WINE_RUN, WINE_PREFIX  scripts/wine-run.sh and the build folder's Wine prefix
#   WINDOWS_BIN            the build's bin/ folder: tavrelo.exe, the Tcl/Tk DLLs and lib/
#   WINDOWS_TCLSH          a Windows tclsh with the dde package, which asks the plotter
#   LINUX_TAVRELO          the Linux build's plotter, for the scripts that compare the two
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../lib/startup.bash" "${LINUX_TAVRELO:-}"
[ -n "${DISPLAY:-}" ] || fail "no display: run the tests under xvfb-run"

wine_run() { "$WINE_RUN" "$WINE_PREFIX" "$@"; }

# A Unix path as Windows programs under Wine see it (drive Z: is the Unix root).
windows_path() {
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}

# Starts a Windows program in the background with its output in $work/stdout and $work/stderr.
# The plotter answers dde under the server name of this script's own.
dde_server=tavrelo-e2e-$$
start_windows_program() { # program.exe [arguments...]
  TAVRELO_DDE_SERVER=$dde_server wine_run "$@" >"$work/stdout" 2>"$work/stderr" &
  program_pid=$!
}

# Runs a client script of remote.tcl against the running Windows plotter (through dde) or the
# Linux one (through send, found by its window title); prints what the client prints.
ask_windows_plotter() { # client script [arguments...]
  local client=$1
  shift
  wine_run "$WINDOWS_TCLSH" "$(windows_path "$here/remote.tcl")" dde "$dde_server" \
    "$(windows_path "$client")" "$@"
}
ask_linux_plotter() { # client script [arguments...]
  local client=$1
  shift
  LC_ALL=C.UTF-8 tclsh8.6 "$here/remote.tcl" send Tavrelo "$client" "$@"
}

# A screenshot of the whole display, kept where E2E_SHOT_DIR says (to be looked at), else in $work.
# No other test runs meanwhile, so it shows this script's windows alone.
screenshot() { # name
  local target=${E2E_SHOT_DIR:-$work}/$1.png
  import -window root "$target"
  echo "screenshot: $target"
}

# Waits up to a minute for the started program's window of that name; prints its id. When none
# comes, says which windows there are and whether the program still runs.
wait_for_program_window() { # name pattern
  local id
  id=$(timeout 60 xdotool search --sync --onlyvisible --pid "$program_pid" --name "$1" |
    head -n 1) || true
  if [ -z "$id" ]; then
    local shown window
    shown=$(for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      xdotool getwindowname "$window"
    done | sort -u | paste -sd ',' -) || true
    kill -0 "$program_pid" 2>/dev/null || shown="$shown; the program has ended"
    fail "no window named $1 appeared (shown: $shown)"
  fi
  echo "$id"
}

# Presses the default button (OK) of a message box with the Return key, as a user would: the box
# gets the keyboard focus first (without a window manager, Wine gives a new box no focus when an
# earlier program's box had it, and ignores keys sent to a window without focus).
press_ok() { # window id
  timeout 30 xdotool windowfocus --sync "$1" key Return
}
