#!/usr/bin/env bash
# Installs the Debian packages that a task needs, when any is missing:
#   scripts/install-deps.sh run    building and running the programs (./run.sh)
#   scripts/install-deps.sh test   also building and running the tests (./test.sh)
#   scripts/install-deps.sh ci     also the fuzzer's compiler and the windows-test tier (.ci/run)
#   scripts/install-deps.sh windows       cross-building the programs for Windows
#                                         (scripts/build-windows.sh)
#   scripts/install-deps.sh windows-test  also running the Windows build and its tests under Wine
# Without root rights it asks sudo, saying why first; when it cannot install (no sudo, no apt-get,
# or the installation fails) it names the missing packages and the command that installs them.
set -euo pipefail

tier=${1:-test}

run_packages=(
  g++ make cmake pkg-config
  tcl8.6 tcl8.6-dev tk8.6-dev libpcre2-dev libicu-dev zlib1g-dev
  fonts-wqy-microhei # the plotter's Chinese texts
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
  xvfb xauth xdotool
  imagemagick # screenshots of the end-to-end tests
  locales     # the sources of the test locales
)
# Clang 16 is the first Debian clang whose std::source_location works with the system's C++
# library; llvm-16 gives the fuzzer's findings a symbolizer of the same version.
ci_packages=(clang-16 libclang-rt-16-dev llvm-16)
# MinGW-w64 with the POSIX thread model; Debian's source packages of the libraries, unpacked by
# dpkg-source; Tcl's own install scripts run on the build machine's tclsh.
windows_packages=(
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  make cmake dpkg-dev tcl8.6
)
# The tests of the Windows build run under Wine on a virtual X display, beside the Linux build.
windows_test_packages=(wine wine64)

case $tier in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  ci)
    packages=("${run_packages[@]}" "${test_packages[@]}" "${ci_packages[@]}"
      "${windows_packages[@]}" "${windows_test_packages[@]}")
    ;;
  windows) packages=("${windows_packages[@]}") ;;
  windows-test)
    packages=("${run_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
      "${windows_test_packages[@]}")
    ;;
  *)
    echo "usage: $0 run|test|ci|windows|windows-test" >&2
    exit 2
    ;;
esac

missing=()
declare -A seen=()
for package in "${packages[@]}"; do
  [ -z "${seen[$package]:-}" ] || continue # tiers share packages
  seen[$package]=1
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) || true
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
say() { echo "install-deps: $*" >&2; }

cannot_install() { # why
  say "missing Debian packages: ${missing[*]}"
  say "$1"
  echo "  apt-get update && ${install[*]}" >&2
  say "then start this command again."
  exit 1
}

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
  cannot_install "this system has no apt-get (these scripts are made for Debian 12, bookworm); \
install the packages with the system's own tools, or on Debian, as root:"
fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update && "${install[@]}" || cannot_install "installing them failed (apt-get says why above); the command was:"
elif command -v sudo >/dev/null; then
  say "missing Debian packages: ${missing[*]}"
  say "installing them with sudo apt-get; sudo may ask for your password."
  sudo apt-get update && sudo "${install[@]}" ||
    cannot_install "installing them with sudo failed; as root, run:"
else
  cannot_install "installing them needs root rights, and this system has no sudo; as root, run:"
fi
