#!/usr/bin/env bash
# Installs the Debian packages a command needs, only those that are missing.
#   scripts/deps.sh play    compiler, CMake and the game's libraries (SDL2 and FreeType for the
#                           window, the picture font, espeak-ng for the voices at build time)
#   scripts/deps.sh test    the same and the test tools (GoogleTest, Google Benchmark, clang)
set -euo pipefail
PLAY=(cmake make g++ libbox2d-dev nlohmann-json3-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libfreetype-dev fonts-dejavu-core fonts-noto-color-emoji espeak-ng)
TEST=("${PLAY[@]}" clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev)
case "${1:-}" in
  play) PACKAGES=("${PLAY[@]}") ;;
  test) PACKAGES=("${TEST[@]}") ;;
  *)
    echo "usage: scripts/deps.sh play|test" >&2
    exit 2
    ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "installing: ${missing[*]}" >&2
  $SUDO apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
