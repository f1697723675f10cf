#!/usr/bin/env bash
# Builds the launcher's configuration fuzzer with libFuzzer and the sanitizers in build-fuzz/, and
# runs it for the given number of seconds (default 60) from the committed seed corpus. Any crash,
# hang or sanitizer report fails the script. Clang 16 is the first Debian clang whose
# std::source_location works with the system's C++ library.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B "$dir" -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKERROW_FUZZ=ON \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$dir" -j"$(nproc)" --target kerrow_config_fuzzer

# The run adds what it finds to a working copy, so the committed seeds stay as they are.
corpus="$dir/corpus"
mkdir -p "$corpus"
cp launcher/fuzz/corpus/* "$corpus"/
cd "$dir"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
./launcher/kerrow_config_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=8192 -dict=../launcher/fuzz/config.dict -print_final_stats=1 corpus
