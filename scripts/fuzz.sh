#!/usr/bin/env bash
# Builds the scene-loader fuzz target with clang and libFuzzer and runs it for a bounded time.
#   scripts/fuzz.sh [SECONDS]     (default 60; MARIGOLD_FUZZ_BUILD sets the build folder)
# Findings are written to the build folder (crash-*, timeout-*, oom-*) and make the script fail.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$MARIGOLD_ROOT"
seconds="${1:-60}"
build="${MARIGOLD_FUZZ_BUILD:-build/fuzz}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing (Debian package: clang)" >&2
  exit 1
fi
probe_dir="$(mktemp -d)"
trap 'rm -rf "$probe_dir"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe_dir/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe_dir/p.cpp" -o "$probe_dir/p" 2>/dev/null; then
  echo "fuzz: clang's libFuzzer runtime is missing (Debian package: libclang-rt-14-dev)" >&2
  exit 1
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMARIGOLD_FUZZ=ON -DMARIGOLD_SANITIZE=ON -DMARIGOLD_TESTS=OFF -DMARIGOLD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -Wno-unknown-warning-option" >/dev/null
cmake --build "$build" --target scene_loader_fuzz -j "$MARIGOLD_JOBS"

# New inputs go to a working corpus; the seeds in fuzz/corpus stay as they are.
mkdir -p "$build/corpus"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/fuzz/scene_loader_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -dict=fuzz/scene.dict -artifact_prefix="$build/" -print_final_stats=1 \
  "$build/corpus" fuzz/corpus
