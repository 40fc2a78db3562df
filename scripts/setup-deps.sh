#!/usr/bin/env bash
# Installs the Debian packages the project builds with. Idempotent and quiet when all are present.
# As root it runs apt-get; otherwise it prints the one command to run.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config
  liblua5.4-dev nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libasio-dev libglm-dev
  libconcurrentqueue-dev libpng-dev libjpeg-dev libsndfile1-dev
  libfreetype-dev fonts-dejavu-core fonts-wqy-microhei
  libgtest-dev libgmock-dev libcpp-httplib-dev
  libbenchmark-dev libspdlog-dev libicu-dev
  librecast-dev libbullet-dev libavformat-dev libavcodec-dev libavutil-dev
  clang-14 libclang-rt-14-dev  # the "fuzz" preset: libFuzzer with the sanitizers
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "setup-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "setup-deps: missing packages; run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
