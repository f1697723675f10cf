#!/usr/bin/env bash
# Configures and builds:  scripts/build.sh [folder] [CMake options...] [-- targets...]
# The folder is build/ when none is given; without targets everything is built. The build uses
# every processor unless CMAKE_BUILD_PARALLEL_LEVEL says how many jobs to run.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
options=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = -- ]; then
    shift
    targets=(--target "$@")
    break
  fi
  options+=("$1")
  shift
done
cmake -S . -B "$dir" "${options[@]}" >/dev/null
cmake --build "$dir" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
