#!/usr/bin/env bash
# The slowdown keys widget records modifier keys in the key capture
# dialog: left Ctrl with right Shift becomes Ctrl + Shift (3) for the
# driver, the file and the widget's text; a cancelled capture keeps them.
source "$(dirname "$0")/lib/session.sh"
source "$(dirname "$0")/lib/markers.sh"
source "$(dirname "$0")/lib/controls.sh"

start_tessaro demo
window=$(wait_for_window)
[ -n "$window" ] || fail "the main window did not show"
scale=$(xwininfo -id "$window" | awk '/Width:/ { print $2 / 2400 }')
slowdown_sent() { vxctl '{"cmd":"state"}' | tr -d '\r' | python3 -c 'import json, sys; print(json.load(sys.stdin)["slowdown_modifier"])'; }
sent_is() { [ "$(slowdown_sent)" = "$1" ]; }
stored_keys_are() { [ -f "$SETTINGS_FILE" ] && [ "$(settings_value 'slowdown modifier')" = "$1" ]; }
# The first device scan loads the (missing) settings file.
wait_for_marker_column
click_control "$window" slowdown
wait_until 5 sent_is 1 || fail "slowdown on did not send Ctrl"

# capture KEYS WIDGET: records KEYS in the dialog the slowdown keys widget
# opens and ends it with its "ok" or "cancel" widget.
capture() {
  local keys=$1 widget=$2 dialog
  # shellcheck disable=SC2046
  xdotool mousemove $(modifier_point "$window") click 1
  wait_until 20 untitled_count_is 1 || fail "the slowdown keys widget opened no key capture dialog"
  dialog=$(newest_untitled)
  type_in_capture_dialog "$dialog" "$keys"
  # shellcheck disable=SC2046
  xdotool mousemove $(capture_widget_point "$dialog" "$scale" "$widget") click 1
  wait_until 5 untitled_count_is 0 || fail "the key capture dialog stayed open after $widget"
}

window_picture "$e2e_dir/ctrl.png" "$window"
capture Control_L+Shift_R ok
wait_until 5 sent_is 3 || fail "left Ctrl and right Shift sent $(slowdown_sent), not 3"
wait_until 5 stored_keys_are 3 || fail "the keys were stored as $(settings_value 'slowdown modifier')"
settled_change "$e2e_dir/ctrl_shift.png" "$window" "$e2e_dir/ctrl.png" 100 ||
  fail "the widget still shows the old keys ($(pictures_differ_by "$e2e_dir/ctrl.png" "$e2e_dir/ctrl_shift.png") pixels differ)"

capture Alt_L cancel
# The capture runs on a thread of its own, which leaves no mark when it
# keeps the keys: a change would reach the driver within this.
sleep 1
sent_is 3 || fail "a cancelled capture sent $(slowdown_sent)"
stored_keys_are 3 || fail "a cancelled capture stored $(settings_value 'slowdown modifier')"

end_tessaro
echo "slowdown_keys: ok"
