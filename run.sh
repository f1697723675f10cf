#!/usr/bin/env bash
# Installs what building and running need when it is missing, builds the two programs, and starts
# the plotter. A new build folder gets no tests; one that ./test.sh made keeps them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
options=()
[ -f build/CMakeCache.txt ] || options=(-DBUILD_TESTING=OFF)
scripts/build.sh build "${options[@]}" -- tavrelo kerrow
exec build/bin/tavrelo "$@"
