# Shared by the scripts: the checkout's root and the build parallelism.
# MARIGOLD_JOBS sets how many compile jobs run at once (default: the number of cores).
MARIGOLD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MARIGOLD_JOBS="${MARIGOLD_JOBS:-$(nproc)}"
if ! [[ "$MARIGOLD_JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "MARIGOLD_JOBS must be a whole number above 0, not '$MARIGOLD_JOBS'" >&2
  exit 2
fi
