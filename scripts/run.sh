#!/usr/bin/env bash
# Set-up, build the host and its tools (the content server, the packers) in the release preset,
# then run the headless client on the bundled sample content. Extra arguments go to the host
# program (for example --frames 120). The tools land in build/release/tools/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" -j "$(nproc)" \
  --target stalwyn stalwyn_content_server stalwyn_pkgpack stalwyn_nurvopack stalwyn_uipack
exec "$root/build/release/app/stalwyn" --content "$root/content" "$@"
