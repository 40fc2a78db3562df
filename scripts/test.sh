#!/usr/bin/env bash
# Set-up, build with the dev preset (sanitizers on), then run every test in parallel.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
cd "$root"
cmake --preset dev >/dev/null
cmake --build build/dev -j "$(nproc)"
ctest --test-dir build/dev --output-on-failure -j "$(nproc)" "$@"
