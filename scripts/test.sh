#!/usr/bin/env bash
# Set-up, build with the dev preset (sanitizers on), then run every test in parallel; the tests
# include a replay of each fuzz harness over its saved inputs (fuzz/corpus/, well under a minute).
# scripts/fuzz.sh fuzzes one harness for longer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
cd "$root"
# Layers first: an undeclared or upward folder include, or a cycle in the declared links, fails
# the run before anything builds. The self-test proves the check still catches both.
python3 scripts/check-layers.py --self-test >/dev/null
python3 scripts/check-layers.py
cmake --preset dev >/dev/null
cmake --build build/dev -j "$(nproc)"
ctest --test-dir build/dev --output-on-failure -j "$(nproc)" "$@"
