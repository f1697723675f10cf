# Shared by the end-to-end scripts that run the Windows plotter under Wine, each with a folder and
# an X display of its own (lib/startup.bash of the Linux scripts). CMake passes, in the environment:
#   WINE_RUN, WINE_PREFIX  scripts/wine-run.sh and the build folder's Wine prefix
#   WINDOWS_BIN            the build's bin/ folder: tavrelo.exe, the Tcl/Tk DLLs and lib/
#   WINDOWS_TCLSH          a Windows tclsh with the dde package, which asks the plotter
#   LINUX_TAVRELO          the Linux build's plotter, for the scripts that compare the two
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../lib/startup.bash" "${LINUX_TAVRELO:-}"
start_private_display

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
screenshot() { # name
  local target=${E2E_SHOT_DIR:-$work}/$1.png
  import -window root "$target"
  echo "screenshot: $target"
}

# Presses the default button (OK) of a message box.
press_ok() { # window id
  xdotool key --window "$1" Return
}
