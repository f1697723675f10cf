#!/usr/bin/env bash
# Builds the launcher's configuration fuzzer with libFuzzer and the sanitizers in build-fuzz/, and
# runs it twice for the given number of seconds each (default 60) from the committed seed corpus:
# once with inputs up to 8 KB, and once with inputs up to 1 MB under a time limit per input that a
# reading slower than linear in the input's size would exceed. Any crash, hang, input over the time
# limit or sanitizer report fails the script. Clang 16 is the first Debian clang whose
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

# Each run adds what it finds to a working copy, so the committed seeds stay as they are.
for corpus in corpus corpus-large; do
  mkdir -p "$dir/$corpus"
  cp launcher/fuzz/corpus/* "$dir/$corpus"/
done
# A seed near the large run's limit: one "Cmd" start tag and end tag after end tag, each of which
# ends the element again. A reading that handles each end tag in time proportional to the text
# before it takes minutes here.
{
  printf '<R><App><Cmd>'
  printf '</Cmd>%.0s' $(seq 1 170000)
} >"$dir/corpus-large/repeated-end-tags-1mb.xml"

# A finding names functions and lines only through a symbolizer of the compiler's own version; an
# older one on PATH, or none, leaves bare addresses ("invalid path to external symbolizer").
symbolizer=/usr/lib/llvm-16/bin/llvm-symbolizer
if [ ! -x "$symbolizer" ]; then
  echo "fuzz.sh: $symbolizer is missing; install llvm-16 (scripts/install-deps.sh ci)" >&2
  exit 1
fi

cd "$dir"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:external_symbolizer_path=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:external_symbolizer_path=$symbolizer
fuzz() {
  ./launcher/kerrow_config_fuzzer -max_total_time="$seconds" -rss_limit_mb=2048 \
    -dict=../launcher/fuzz/config.dict -print_final_stats=1 "$@"
}
fuzz -timeout=10 -max_len=8192 corpus
# A linear reading of 1 MB takes well under a tenth of a second here, even with the sanitizers.
fuzz -timeout=2 -report_slow_units=1 -max_len=1048576 corpus-large
