#!/usr/bin/env bash
# The function menu of a marker: it opens below the marker; a function
# picked from a folder is programmed into the driver and saved; a custom
# key combination is recorded in the key capture dialog and stored as the
# keys it names; after a restart every assignment is programmed again.
# With FUNCTION_MENU_SNAPSHOT set to a file name, the open menu with a
# folder open is saved there as a PNG picture.
source "$(dirname "$0")/lib/session.sh"
source "$(dirname "$0")/lib/markers.sh"
source "$(dirname "$0")/lib/controls.sh"

# The demo's mouse has buttons 1 to 7 and a tilting wheel: nine rows.
rows=9
spaced=9
# The general list of buttons 1 and 4: "Default", "Custom key",
# "Disabled", a line, then the folders "Mouse", "Editing", "Media",
# "Web browser", "System" and "Launch".
top_rows="r r r s r r r r r r"
media=5
# In "Media": "Play/Pause", "Stop", "Previous track", "Next track", a
# line, "Volume up", "Volume down", "Mute".
media_rows="r r r r s r r r"

start_tessaro demo
window=$(wait_for_window)
[ -n "$window" ] || fail "the main window did not show"
scale=$(xwininfo -id "$window" | awk '/Width:/ { print $2 / 2400 }')

# hover LIST KINDS K: the pointer onto row K of a list.
hover() {
  # shellcheck disable=SC2046
  xdotool mousemove $(list_row_point "$1" "$scale" "$2" "$3")
}

has_trigger() { [ "$(triggers_where "$1")" -eq 1 ]; }

# Button 1 (the column's first marker) gets "Play/Pause" from the "Media"
# folder.
list=$(open_menu 0)
# Its top left corner is the marker's bottom left one (the rectangle
# marker_point gives lies a pixel inside the marker's).
read -r mx my mw mh <<<"$(marker_point "$window" $rows $spaced 0 rect)"
read -r lx ly <<<"$(xwininfo -id "$list" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')"
near() { [ $(($1 - $2)) -ge -2 ] && [ $(($1 - $2)) -le 2 ]; }
near "$lx" $((mx - 1)) && near "$ly" $((my + mh + 1)) ||
  fail "the menu opened at $lx,$ly, not below the marker at $((mx - 1)),$((my - 1)) (${mw}x$mh inside)"
hover "$list" "$top_rows" $media
wait_until 5 untitled_count_is 2 || fail "the Media folder opened no list"
child=$(newest_untitled)
settled_picture "$e2e_dir/child.png" "$child"
if [ -n "${FUNCTION_MENU_SNAPSHOT:-}" ]; then
  hover "$child" "$media_rows" 3
  settled_picture "$e2e_dir/child.png" "$child"
  # The main window and both lists.
  picture_of_windows "$FUNCTION_MENU_SNAPSHOT" "$window" "$list" "$child"
fi
hover "$child" "$media_rows" 0
xdotool click 1
# The demo mouse's model: id 16, pid 0x9208.
model='model_id == 16 and pid == 0x9208 and usb_pid == 0x7a10 and hid_num_down == 0 and tilt_mask == 0'
play="$model and hid_button == 2 and type == 3 and press == [1, 0xB3]"
wait_until 5 has_trigger "$play" || fail "no Play/Pause trigger on button 1: $(triggers)"
wait_until 5 untitled_count_is 0 || fail "the menu stayed open after the choice"
grep -qE '^Play/Pause\|0x02\|0\|3\|0x01,0xb3' <<<"$(stored_assignments)" || fail "Play/Pause was not saved: $(stored_assignments)"

# Button 4 records Ctrl+Shift+F5 as a custom key.
list=$(open_menu 3)
hover "$list" "$top_rows" 1
xdotool click 1
dialog_shows() { [ -n "$(untitled_windows)" ] && [ "$(untitled_windows)" != "$list" ]; }
wait_until 5 dialog_shows || fail "the custom key opened no key capture dialog"
dialog=$(untitled_windows)
type_in_capture_dialog "$dialog" ctrl+shift+F5
# shellcheck disable=SC2046
xdotool mousemove $(capture_widget_point "$dialog" "$scale" ok) click 1
custom="$model and hid_button == 16 and type == 2 and press == [1, 17, 16, 116] and release == [0, 116, 17, 16]"
wait_until 5 has_trigger "$custom" || fail "no Ctrl+Shift+F5 trigger on button 4: $(triggers)"
grep -qxF "Ctrl + Shift + F5|0x10|0|2|0x01,0x11,0x10,0x74" <<<"$(stored_assignments)" ||
  fail "the custom key was not saved: $(stored_assignments)"

# A restart programs every trigger again, these two and the defaults of
# the HID buttons of the catalogue's models (each under the slot of its
# place in the file).
without_slots() { triggers | sed -E 's/"slot": [0-9]+, //' | sort; }
before=$(without_slots)
end_tessaro
start_tessaro demo
window=$(wait_for_window)
[ -n "$window" ] || fail "the main window did not show again"
# Asked again until all hold: each load (the refresh after the first
# scan too) clears the triggers before it programs them.
restored() { [ "$(without_slots)" = "$before" ] && has_trigger "$play" && has_trigger "$custom"; }
wait_until 10 restored || fail "after a restart the driver has $(without_slots), not $before with both choices"

end_tessaro
echo "function_menu: ok"
