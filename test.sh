#!/usr/bin/env bash
# Installs what the tests need when it is missing, builds everything, and runs every test on a
# virtual X display. Arguments go to ctest (for example -L unit or -R <name>).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
scripts/build.sh build -DBUILD_TESTING=ON
cd build
xvfb-run -a -s "-screen 0 1600x1000x24" \
  ctest --output-on-failure --no-tests=error -j"$(nproc)" "$@"
