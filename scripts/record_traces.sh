#!/usr/bin/env bash
# Records the runner's traces and final snapshots of the shipped game into a folder, so two
# builds can be compared byte for byte (engine work that must not change behaviour):
#
#   scripts/record_traces.sh before build/release/app/marigold   # on the old build
#   scripts/record_traces.sh after build/release/app/marigold    # on the new one
#   diff -r before after
#
# It plays every scripted input under tests/ as its header line runs it, and a seeded random
# play (taps, drags and presses anywhere on screen) from every scene-list position.
#   MARIGOLD_TRACE_SECONDS  length of each random play (default 90)
#   MARIGOLD_TRACE_SEED     seed of the random inputs (default 1)
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 OUT_DIR MARIGOLD_BINARY [GAME_FILE]" >&2
  exit 2
fi
out="$1"
bin="$(realpath "$2")"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${3:-$root/scenes/game.json}"
seconds="${MARIGOLD_TRACE_SECONDS:-90}"
seed="${MARIGOLD_TRACE_SEED:-1}"
mkdir -p "$out"
out="$(realpath "$out")"
cd "$root"

run() {  # NAME ARGS...
  local name="$1"
  shift
  local shots=()
  for t in 1 5 15 30 60; do shots+=(--snapshot "$t:$out/$name.$t.snapshot"); done
  if ! "$bin" "$game" "$@" --trace "$out/$name.trace" "${shots[@]}" 2>"$out/$name.stderr" \
      >/dev/null; then
    echo "$name: marigold failed (see $out/$name.stderr)" >&2
    return 1
  fi
  sed -i "s|$out/||g" "$out/$name.stderr"  # the same text whatever the folder
}

# Scripted plays: the arguments of the file's first "marigold ... --input" comment line.
for input in tests/*/*.input; do
  header="$(grep -m1 -E '^#[[:space:]]+marigold .*--input' "$input" || true)"
  if [[ -z "$header" ]]; then
    echo "$input: no '# marigold ... --input' line, skipped" >&2
    continue
  fi
  read -r -a args <<<"${header#*marigold }"
  name="$(basename "$input" .input)"
  run "play_$name" "${args[@]}"
  echo "play $name: ${args[*]}"
done

# Random plays: the minimal standard generator, exact in double arithmetic, so every awk writes
# the same input for a seed.
count="$(grep -c '"file"' "$game")"
for ((position = 0; position < count; ++position)); do
  input="$out/random_$position.input"
  awk -v seed="$((seed * 1000 + position))" -v seconds="$seconds" '
    function next_int(n) { state = (state * 16807) % 2147483647; return int(state / 2147483647 * n) }
    BEGIN {
      state = seed + 1
      t = 0.5
      while (t < seconds - 2) {
        x = next_int(1280); y = next_int(720)
        kind = next_int(10)
        if (kind < 5) printf "%.3f tap %d %d px\n", t, x, y
        else if (kind < 9) printf "%.3f drag %d %d %d %d %.2f px\n", t, x, y, next_int(1280), next_int(720), 0.2 + next_int(100) / 100
        else { printf "%.3f press %d %d px\n", t, x, y; printf "%.3f release\n", t + 0.3 }
        t += 0.2 + next_int(100) / 100
      }
    }' >"$input"
  run "random_$position" --scene "$position" --input "$input" --seconds "$seconds"
  echo "random play of position $position"
done
