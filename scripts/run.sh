#!/usr/bin/env bash
# Builds what it starts (the packages, VXLIB.dll and Tessaro.exe in Release;
# no tests) and starts Tessaro under Wine with the simulated mouse of a
# scenario (default data/scenarios/demo.json). Without a display it starts
# Xvfb, waits for the window and writes a screenshot to build/screenshot.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/fixed_layout.sh"
scenario=${1:-$root/data/scenarios/demo.json}
bash "$root/scripts/setup.sh" run
bash "$root/scripts/build.sh" release

export WINEPREFIX=$root/build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
headless=0
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then headless=1; fi
# The display first: the first Wine program starts the prefix's desktop,
# which stays on the display it found.
source "$root/scripts/display.sh"
export VXLIB_SCENARIO=$(winepath -w "$scenario" 2>/dev/null || echo "$scenario")

cd "$root/build/windows-rel"
if [ $headless = 0 ]; then
  exec wine ./Tessaro.exe
fi
wine ./Tessaro.exe &
app=$!
# The window, then time for the first device scan to draw the mouse. Asked
# again and again rather than waited on by xdotool: its search ends with an
# X error when any window goes away while it looks.
shown=0
for _ in $(seq 1200); do
  if xdotool search --onlyvisible --name '^Vornel$' >/dev/null 2>&1; then
    shown=1
    break
  fi
  sleep 0.1
done
[ $shown = 1 ] || echo "run: no window after 120 s" >&2
sleep 2
import -window root "$root/build/screenshot.png"
echo "run: no display was set, so Tessaro ran on a virtual display; screenshot: $root/build/screenshot.png"
wine ./Tessaro.exe /close >/dev/null 2>&1 || true
sleep 2
kill $app 2>/dev/null || true
wineserver -k 2>/dev/null || true
