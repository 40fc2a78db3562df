#!/usr/bin/env bash
# Fuzzes one harness of fuzz/ for a while: scripts/fuzz.sh TARGET SECONDS
#   TARGET: a folder of fuzz/corpus (byte_buffer, content, stored_settings, ...)
# Builds the "fuzz" preset (clang 14, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs the harness from its saved inputs in fuzz/corpus/TARGET. New inputs go to
# build/fuzz/corpus/TARGET; an input that breaks a property is written as crash-* in the current
# folder; copy it into fuzz/corpus/TARGET once fixed, so the replay in the tests keeps it found.
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 TARGET SECONDS" >&2
  exit 2
fi
target="$1"
seconds="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if [[ ! -d "fuzz/corpus/$target" ]]; then
  echo "no harness '$target'; there are: $(ls fuzz/corpus | tr '\n' ' ')" >&2
  exit 2
fi
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j 4 --target "fuzz_$target"
work="build/fuzz/corpus/$target"
mkdir -p "$work"
# Inputs up to 64 KiB, and up to 1 MiB for the settings files, whose faults lie in deep or long
# documents.
max_len=65536
extra=()
case "$target" in
  stored_settings | quality_const) max_len=1048576 ;;
  # libsndfile 1.2.0 leaks its Vorbis header state on some damaged Ogg files (a few KiB inside
  # the library, after our sf_close); leaks are not what this harness looks for.
  audio)
    extra=(-detect_leaks=0)
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    ;;
esac
exec "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 "${extra[@]}" "$work" "fuzz/corpus/$target"
