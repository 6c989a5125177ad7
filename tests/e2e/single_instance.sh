#!/usr/bin/env bash
# One instance: a second start without arguments shows the first
# instance's window, in front of another program's window, also when its
# close widget hid it, and ends without a window of its own. (Minimising
# needs a window manager, which the virtual display has not; nor has Wine
# the foreground lock that the second start lifts for the first.)
source "$(dirname "$0")/lib/session.sh"

start_tessaro demo
window=$(wait_for_window)
[ -n "$window" ] || fail "the main window did not show"
hidden() { ! is_viewable "$window"; }

# stacked_above A B: window A is in front of window B (xwininfo lists the
# display's windows front first).
stacked_above() {
  xwininfo -root -children | awk -v a="$(printf '0x%x' "$1")" -v b="$(printf '0x%x' "$2")" '
    $1 == a && !pa { pa = NR } $1 == b && !pb { pb = NR } END { exit !(pa && pb && pa < pb) }'
}
# Another program's window, clicked: it is in front.
wine notepad </dev/null >>"$e2e_wine_log" 2>&1 &
e2e_pids+=("$!")
other=$(wait_for_output 30 find_windows --onlyvisible --classname '^notepad.exe$')
[ -n "$other" ] || fail "the other program's window did not show"
xdotool mousemove --window "$other" 60 60 click 1
wait_until 5 stacked_above "$other" "$window" || fail "the other program's window did not come in front"

second_start "$window" || fail "a second start did not end cleanly"
wait_until 10 stacked_above "$window" "$other" || fail "a second start left the window behind another program's"

# The close widget sits in the title bar's right corner, centred at
# (width - 4 - 0.8 F, 0.9 F), F being the interface font size: 1/100 of
# the virtual display's 1920-pixel width.
width=$(xwininfo -id "$window" | awk '/Width:/ { print $2 }')
xdotool mousemove --window "$window" $((width - 4 - 15)) 17 click 1
wait_until 10 hidden || fail "the close widget did not hide the window"
process_alive "$tessaro_pid" || fail "the close widget ended the program"
second_start "$window" || fail "a start after hiding did not end cleanly"
wait_until 10 is_viewable "$window" || fail "a second start did not show the hidden window"

end_tessaro
echo "single_instance: ok"
