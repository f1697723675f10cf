#!/usr/bin/env bash
# Cross-builds the libraries of the Windows build from Debian's own source packages: Tcl/Tk 8.6
# (DLLs and script libraries), PCRE2 and GoogleTest (static). They land in a prefix outside the
# clone, shared by every clone and build folder:
#   ${TAVRELO_WINDOWS_DEPS:-$HOME/.cache/tavrelo/windows-deps}
# The prefix is reused while its stamp matches: the hash of this script and of the toolchain file,
# the versions of the Debian packages of the cross compilers, their headers and zlib, and the
# versions of the source packages. Otherwise it is built anew beside the old one, which it
# replaces only once complete, so an interrupted build leaves the old prefix as it was. Prints the
# prefix as its last line.
#
# Needs the packages of the "windows" tier of scripts/install-deps.sh. The sources come through
# apt-get with a list and state of this script's own, passed on the command line; the system's
# apt configuration stays as it is.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
prefix=${TAVRELO_WINDOWS_DEPS:-$HOME/.cache/tavrelo/windows-deps}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
toolchain=$source_dir/cmake/toolchain-windows.cmake
mingw=x86_64-w64-mingw32
packages=(tcl8.6 tk8.6 pcre2 googletest)
archive="http://deb.debian.org/debian bookworm main"

say() { echo "windows-deps: $*" >&2; }

# Everything but the prefix itself: apt's lists, the sources, the build folders and their logs.
work=$prefix.work
mkdir -p "$work"
# One build at a time, whatever clone starts it.
exec 9>"$work/lock"
flock 9

apt_state=$work/apt
mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive" \
  >"$apt_state/sources.list"
apt_options=(
  -q
  -o "Dir::Etc::sourcelist=$apt_state/sources.list" -o Dir::Etc::sourceparts=-
  -o "Dir::State::Lists=$apt_state/lists" -o "Dir::Cache=$apt_state/cache"
  -o APT::Sandbox::User=root
)

# The source index; when it cannot be fetched (no network), the one from the last run serves.
apt-get "${apt_options[@]}" update >"$work/apt-update.log" 2>&1 ||
  say "could not update the source index (see $work/apt-update.log); using the last one"

# The versions apt-get source would fetch, read from the names of the .dsc files.
versions=$(apt-get "${apt_options[@]}" --print-uris source "${packages[@]}" 2>/dev/null |
  sed -nE "s/^'[^']*' ([^ ]+)\.dsc .*/\1/p")
if [ "$(echo "$versions" | grep -c .)" -ne ${#packages[@]} ]; then
  say "cannot find the source packages ${packages[*]} in $archive"
  exit 1
fi

stamp=$(
  cd "$source_dir" && sha256sum scripts/windows-deps.sh "${toolchain#"$source_dir/"}"
  dpkg-query -W gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
    libz-mingw-w64-dev
  echo "$versions"
)
if [ -f "$prefix/stamp" ] && [ "$(cat "$prefix/stamp")" = "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

say "building the libraries into $prefix:" $versions
stage=$prefix.part
rm -rf "$stage" "$work/src" "$work/build" "$work/logs"
mkdir -p "$stage" "$work/src" "$work/build" "$work/logs"

# Runs a step with its output in a log of its own; when it fails, shows the end of the log.
step() { # name command...
  local name=$1
  shift
  if ! "$@" >"$work/logs/$name.log" 2>&1; then
    say "$name failed; the end of $work/logs/$name.log:"
    tail -n 40 "$work/logs/$name.log" >&2
    return 1
  fi
}

(cd "$work/src" && step source apt-get "${apt_options[@]}" source "${packages[@]}")
src() { find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*"; }

# Tcl and Tk install with INSTALL_ROOT and are configured with the prefix "/", so that the paths
# compiled into the DLLs name no folder of this machine. Tcl's configure links the zlib1.dll that
# its source tree holds prebuilt; its Makefile is pointed at the static zlib of libz-mingw-w64-dev
# instead, so no prebuilt binary ships.
tcl_make=(make -j"$jobs" TCL_EXE=tclsh8.6 ZLIB_DLL_FILE=)
tcl_configure=(--host=$mingw --enable-64bit --prefix=/ CC=$mingw-gcc-posix)
build_tcl_tk() {
  mkdir -p "$work/build/tcl" "$work/build/tk"
  (cd "$work/build/tcl" && step tcl-configure "$(src tcl8.6)/win/configure" "${tcl_configure[@]}")
  local makefile=$work/build/tcl/Makefile
  sed -i "s|'\${ZLIB_DIR_NATIVE}/win64/libz.dll.a'|/usr/$mingw/lib/libz.a|" "$makefile"
  grep -q "^LIBS.*/usr/$mingw/lib/libz.a" "$makefile" || {
    say "Tcl's Makefile names zlib in another way than this script expects"
    return 1
  }
  (cd "$work/build/tcl" && step tcl-build "${tcl_make[@]}" binaries)
  (cd "$work/build/tcl" &&
    step tcl-install "${tcl_make[@]}" INSTALL_ROOT="$stage" install-binaries install-libraries)
  (cd "$work/build/tk" && step tk-configure "$(src tk8.6)/win/configure" "${tcl_configure[@]}" \
    --with-tcl="$work/build/tcl")
  (cd "$work/build/tk" && step tk-build "${tcl_make[@]}" binaries)
  (cd "$work/build/tk" &&
    step tk-install "${tcl_make[@]}" INSTALL_ROOT="$stage" install-binaries install-libraries)
}

cmake_build() { # name source options...
  local name=$1 source=$2
  shift 2
  step "$name-configure" cmake -S "$source" -B "$work/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$stage" -DBUILD_SHARED_LIBS=OFF "$@"
  step "$name-build" cmake --build "$work/build/$name" -j"$jobs"
  step "$name-install" cmake --install "$work/build/$name"
}
build_static_libraries() {
  cmake_build pcre2 "$(src pcre2)" -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF
  cmake_build googletest "$(src googletest)" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# Tcl's and Tk's configure scripts run on one processor for a long while: the CMake builds run
# beside them.
build_tcl_tk &
tcl_tk=$!
build_static_libraries &
static_libraries=$!
status=0
wait "$tcl_tk" || status=1
wait "$static_libraries" || status=1
[ $status -eq 0 ] || exit 1

echo "$stamp" >"$stage/stamp"
rm -rf "$prefix.old"
if [ -d "$prefix" ]; then mv "$prefix" "$prefix.old"; fi
mv "$stage" "$prefix"
rm -rf "$prefix.old" "$work/src" "$work/build"
say "done"
echo "$prefix"
