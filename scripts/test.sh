#!/usr/bin/env bash
# Builds everything and runs every test: native unit tests (ASan, UBSan),
# data checks, the settings stress test under ThreadSanitizer, a short fuzz
# run, then the Windows tests under Wine on a virtual display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/fixed_layout.sh"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" all

export WINEPREFIX=$root/build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
source "$root/scripts/display.sh"

status=0
ctest --test-dir "$root/build/native" --no-tests=error --output-on-failure -j "$(nproc)" || status=1
# The settings stress test again under ThreadSanitizer, in a tree of its own.
cmake -S "$root" -B "$root/build/tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARO_TSAN=ON >/dev/null
cmake --build "$root/build/tsan" --target native_tests -j "$(nproc)"
# A filter that matches no case passes in GoogleTest: at least one must run.
tsan_log=$(mktemp)
"$root/build/tsan/native_tests" --gtest_filter='SettingsStress.*' 2>&1 | tee "$tsan_log" || status=1
grep -Eq '^\[==========\] [1-9][0-9]* tests? from .* ran\.' "$tsan_log" ||
  { echo "the ThreadSanitizer run ran no SettingsStress case" >&2; status=1; }
rm -f "$tsan_log"
bash "$root/scripts/fuzz.sh" 20 || status=1
# Start the prefix's server and services now, detached from every pipe: the
# first Wine program of a prefix starts them, and a service holding a test's
# output open would keep ctest waiting for it until the test's time-out.
trap 'wineserver -k 2>/dev/null || true; [ -z "${tessaro_xvfb_pid:-}" ] || kill "$tessaro_xvfb_pid" 2>/dev/null || true' EXIT
wineserver -p 2>/dev/null || true
wine cmd /c exit >/dev/null 2>&1 </dev/null || true
ctest --test-dir "$root/build/windows" --no-tests=error --output-on-failure || status=1
# A program with some cases skipped counts as passed in ctest's summary, so
# the skipped cases and their reasons are listed here.
echo "Skipped Windows test cases:"
grep -h '^skipped: ' "$root/build/windows/Testing/Temporary/LastTest.log" || echo "none"
exit $status
