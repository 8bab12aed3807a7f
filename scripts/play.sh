#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it in a window (headless when there is
# no display). Extra arguments go to marigold.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target marigold -j "$(nproc)"
# A window when there is a display to show it on; headless otherwise.
window=(--window)
for a in "$@"; do [ "$a" = "--window" ] && window=(); done
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play: no display (DISPLAY and WAYLAND_DISPLAY are not set), so the game runs headless" >&2
  window=()
fi
exec build/release/app/marigold "${window[@]}" "$@"
