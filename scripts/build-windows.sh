#!/usr/bin/env bash
# Builds both programs for 64-bit Windows and lays out the folder that a user copies to a Windows
# machine:
#   scripts/build-windows.sh [folder]      the folder: build-windows/Tavrelo when none is given
# It installs the packages it needs (the "windows" tier of scripts/install-deps.sh), builds the
# libraries once into a prefix outside the clone (scripts/windows-deps.sh), cross-builds the
# programs in build-windows/ and installs them with the Tcl/Tk DLLs and script libraries into the
# folder (a new one, or one that an earlier run laid out, which it empties first):
#   tavrelo.exe  tavrelo-math.exe  kerrow.exe  tcl86.dll  tk86.dll  lib/tcl8.6  lib/tk8.6  lib/tcl8  lib/dde1.4
set -euo pipefail
folder=$(realpath -m "${1:-$(dirname "$0")/../build-windows/Tavrelo}")
cd "$(dirname "$0")/.."
build=build-windows

# The folder is emptied first: refuse one that holds anything but an earlier layout.
if [ -n "$(ls -A "$folder" 2>/dev/null)" ] && [ ! -f "$folder/tavrelo.exe" ]; then
  echo "build-windows: $folder holds other files; name an empty or a new folder" >&2
  exit 1
fi

scripts/install-deps.sh windows
prefix=$(scripts/windows-deps.sh | tail -n 1)

# A new build folder gets no tests; one that the tests' build made keeps them.
options=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-windows.cmake -DTAVRELO_WINDOWS_DEPS="$prefix")
[ -f "$build/CMakeCache.txt" ] || options+=(-DBUILD_TESTING=OFF)
scripts/build.sh "$build" "${options[@]}" -- tavrelo tavrelo-math kerrow windows_runtime

rm -rf "$folder"
cmake --install "$build" --prefix "$folder" >/dev/null
echo "The Windows programs are in $folder:"
ls "$folder"
