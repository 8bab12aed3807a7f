#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Extra arguments go to marigold.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target marigold -j "$(nproc)"
exec build/release/app/marigold "$@"
