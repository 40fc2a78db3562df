#!/usr/bin/env bash
# Set-up, build, then run the headless client on the bundled sample content.
# Extra arguments go to the host program (for example --frames 120).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target stalwyn -j "$(nproc)"
exec "$root/build/release/app/stalwyn" --content "$root/content" "$@"
