#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: the consent tests
# under ThreadSanitizer, a bounded fuzz run of the scene loader, then every test under
# AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"
# The optimised game and the benchmarks must keep building too.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
# Consent callbacks arrive on the service's own thread.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target platform_tests frame_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/platform_tests --gtest_brief=1 --gtest_filter='*Consent*:*Ads*:*AdService*'
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/frame_tests --gtest_brief=1 --gtest_filter='*Consent*:*Ads*:*Banner*'
scripts/fuzz.sh "${MARIGOLD_FUZZ_SECONDS:-60}"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build/asan
ctest --output-on-failure -j "$jobs"
