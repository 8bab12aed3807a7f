#!/usr/bin/env bash
# Renders a few moments of the shipped game with SDL's offscreen driver and software renderer
# (no display needed):
#   scripts/screenshots.sh            the pictures of docs/screenshots/
#   scripts/screenshots.sh --goldens  the golden pictures the window tests compare against
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake --preset release >/dev/null
cmake --build --preset release --target marigold -j "${MARIGOLD_JOBS:-$(nproc)}" >&2
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
game=build/release/app/marigold
checkup=tests/patient_care/checkup_play.input
germs=tests/patient_care/germs_play.input
frying=tests/cooking/frying_play.input
decoration=tests/app/golden/decoration.input
shot() {  # FILE ARGS...: one picture at 1280 x 720, the time taken from the --shot argument
  local file="$1"
  shift
  "$game" --window --unpaced --window-size 1280x720 "$@" 2>/dev/null
  echo "wrote $file"
}
if [ "${1:-}" = "--goldens" ]; then
  out=tests/app/golden
  mkdir -p "$out"
  shot "$out/menu_intro.png" --seconds 14 --shot "14:$out/menu_intro.png"
  shot "$out/checkup_thermometer.png" --input "$checkup" --seconds 16.3 --shot "16.3:$out/checkup_thermometer.png"
  shot "$out/germs.png" --scene 8 --seed 1 --input "$germs" --seconds 11 --shot "11:$out/germs.png"
  shot "$out/mixing.png" --scene 26 --seconds 6 --shot "6:$out/mixing.png"
  shot "$out/frying.png" --scene 24 --input "$frying" --seconds 13 --shot "13:$out/frying.png"
  shot "$out/decoration.png" --scene 27 --input "$decoration" --seconds 4 --shot "4:$out/decoration.png"
else
  out=docs/screenshots
  mkdir -p "$out"
  shot "$out/menu.png" --seconds 14 --shot "14:$out/menu.png"
  shot "$out/checkup.png" --input "$checkup" --seconds 21 \
    --shot "16.3:$out/checkup_drag.png" --shot "21:$out/checkup.png"
  shot "$out/washing.png" --scene 3 --seconds 6 --shot "6:$out/washing.png"
  shot "$out/germs.png" --scene 8 --seed 1 --input "$germs" --seconds 11 --shot "11:$out/germs.png"
  shot "$out/mixing.png" --scene 26 --seconds 6 --shot "6:$out/mixing.png"
  shot "$out/frying.png" --scene 24 --input "$frying" --seconds 13 --shot "13:$out/frying.png"
  shot "$out/decoration.png" --scene 27 --input "$decoration" --seconds 4 --shot "4:$out/decoration.png"
fi
