#!/usr/bin/env bash
# Runs a Windows program under Wine, in a Wine prefix of the caller's choosing (one per build
# folder), and exits with the program's status:
#   scripts/wine-run.sh <wine prefix> <program.exe> [arguments...]
#   scripts/wine-run.sh <wine prefix>                 only makes the prefix
# The Windows build's CMake uses it as CMAKE_CROSSCOMPILING_EMULATOR, so ctest runs the tests
# through it.
#
# The prefix is made on first use, once (that takes about 20 seconds), with the X11 driver's
# "Managed" set to "N": Wine then handles its windows itself instead of waiting, about 2 seconds
# for each window it hides or destroys, for a window manager that Xvfb does not have.
#
# The Wine server is started first with its output on /dev/null. Otherwise the first wine call
# starts it in the background holding the caller's pipes open, and whoever reads the program's
# output to its end waits until the server leaves too. It stays 30 seconds after its last client
# (instead of 3), so that the programs of a test run, started one after the other, do not meet a
# server that is just shutting down.
set -euo pipefail
[ $# -ge 1 ] || {
  echo "usage: $0 <wine prefix> [program.exe arguments...]" >&2
  exit 2
}
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}

ready=$WINEPREFIX/.made-by-wine-run
if [ ! -e "$ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -e "$ready" ]; then
      rm -rf "$WINEPREFIX"
      # Without Mono and Gecko: Wine would offer to download them in a dialog nobody answers.
      WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init </dev/null >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        </dev/null >/dev/null 2>&1
      wineserver --wait # the registry is written when the server ends
      touch "$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
[ $# -gt 0 ] || exit 0

# The first program of a new server also starts the prefix's own processes (services.exe,
# explorer.exe for the desktop, rpcss.exe and others), which live as long as the server and inherit
# that program's standard handles: a test run reading its output would wait for the server to end,
# minutes later when other tests keep it busy. A program with none starts them first, under a lock
# that the programs started meanwhile wait for. wineserver exits at once with status 2 when a
# server for this prefix runs already.
(
  flock 9
  if wineserver --persistent=30 </dev/null >/dev/null 2>&1 9>&-; then
    # Neither the server nor those processes get the lock's descriptor: they would hold the lock
    # for as long as they live.
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$WINEPREFIX.server.lock"
exec wine "$@"
