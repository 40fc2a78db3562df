#!/usr/bin/env bash
# Set-up, then every build type the project ships, each checked the way it can be:
#   dev      Debug with sanitizers: built and every test run (the tests include a replay of each
#            fuzz harness over its saved inputs, fuzz/corpus/, well under a minute)
#   release  optimised: built with its tests and benchmarks, every test run
#   clang    Debug with clang 14: compiled, so the code keeps compiling with both compilers
# The two test runs share the machine at the end. Extra arguments go to both ctest runs (for
# example -R HostTest). scripts/fuzz.sh fuzzes one harness for longer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
cd "$root"
jobs="$(nproc)"
# Layers first: an undeclared or upward folder include, or a cycle in the declared links, fails
# the run before anything builds. The self-test proves the check still catches both.
python3 scripts/check-layers.py --self-test >/dev/null
python3 scripts/check-layers.py

for preset in dev release; do
  echo "test.sh: configuring and building $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j "$jobs"
done
# clang: every object file compiled, nothing linked (the links are the same as g++'s and the
# debug programs are large).
echo "test.sh: configuring and compiling clang"
cmake --preset clang >/dev/null
ninja -C build/clang -t targets all | sed -n 's/^\([^:]*\.o\): .*/\1/p' |
  xargs -r ninja -C build/clang -j "$jobs"

# Both test runs at once, each with half the machine; each keeps its own log and status.
half=$(( jobs > 1 ? jobs / 2 : 1 ))
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
status=0
pids=()
for preset in dev release; do
  ctest --test-dir "build/$preset" --output-on-failure -j "$half" "$@" >"$logs/$preset.log" 2>&1 &
  pids+=("$!")
done
for i in 0 1; do
  preset=$([ "$i" -eq 0 ] && echo dev || echo release)
  if wait "${pids[$i]}"; then result=passed; else result=FAILED; status=1; fi
  echo "test.sh: $preset tests $result"
  cat "$logs/$preset.log"
done
exit "$status"
