#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it in a window (headless when there is
# no display). Extra arguments go to marigold and are taken from the directory you call this
# from. Build progress goes to standard error, so `scripts/play.sh --trace -` prints only the
# trace.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$MARIGOLD_ROOT/scripts/deps.sh" play
(
  cd "$MARIGOLD_ROOT"
  cmake --preset play >/dev/null
  cmake --build --preset play --target marigold -j "$MARIGOLD_JOBS"
) >&2
# A window when there is a display to show it on; headless otherwise.
window=(--window)
for a in "$@"; do [ "$a" = "--window" ] && window=(); done
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play: no display (DISPLAY and WAYLAND_DISPLAY are not set), so the game runs headless" >&2
  window=()
fi
exec "$MARIGOLD_ROOT/build/play/app/marigold" "${window[@]}" "$@"
