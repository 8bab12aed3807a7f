#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: the optimised build
# with the benchmarks, the consent and ads tests under ThreadSanitizer, a bounded fuzz run of the
# scene loader, then every test under AddressSanitizer and UBSan.
#   MARIGOLD_JOBS          build and test parallelism (default: the number of cores)
#   MARIGOLD_FUZZ_SECONDS  length of the fuzz run (default 60)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$MARIGOLD_ROOT"
phase() { printf '\n==> %s\n' "$*"; }

phase "installing what is missing"
scripts/deps.sh test

phase "release build (the game and the benchmarks)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$MARIGOLD_JOBS"

phase "ThreadSanitizer: consent and ads tests"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$MARIGOLD_JOBS" --target platform_tests frame_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/platform_tests --gtest_brief=1 --gtest_filter='*Consent*:*Ads*:*AdService*'
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/frame_tests --gtest_brief=1 --gtest_filter='*Consent*:*Ads*:*Banner*'

seconds="${MARIGOLD_FUZZ_SECONDS:-60}"
phase "fuzzing the scene loader for ${seconds} s"
mkdir -p build/fuzz
log=build/fuzz/fuzz.log
if scripts/fuzz.sh "$seconds" >"$log" 2>&1; then
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  corpus="$(grep -o 'corp: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)"
  echo "fuzz: ${runs:-?} inputs tried, corpus of ${corpus:-?}, no findings (statistics: $log)"
else
  echo "fuzz: FAILED; the whole log ($log) follows" >&2
  cat "$log" >&2
  exit 1
fi

phase "AddressSanitizer + UBSan: build and every test"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$MARIGOLD_JOBS"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/asan && ctest --output-on-failure -j "$MARIGOLD_JOBS")
