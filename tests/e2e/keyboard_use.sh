#!/usr/bin/env bash
# The window and its lists with the keyboard alone (the pointer never
# moves): Tab reaches a marker row, Enter opens its function menu, a typed
# letter and Right go into a folder, the arrows pass a separator line and
# Enter chooses a function, which the driver and the settings file then
# hold; the menu opens again on the folder that holds that function, and
# the folder on the function; Left closes a folder and Esc a menu with a
# folder open; the
# language list starts on the language in use, and the arrows or a letter
# switch the language; Tab and Space tick Left hand mode; Enter on close
# hides the window, and the tray icon's keys open the tray menu, whose
# keys show the window, or show it at once. With TESSARO_SCREENSHOT_DIR
# set, the window with the focus ring on the first row is saved there as
# focus_ring.png.
source "$(dirname "$0")/lib/session.sh"
source "$(dirname "$0")/lib/markers.sh"
source "$(dirname "$0")/lib/controls.sh"

start_tessaro demo
window=$(wait_for_window)
[ -n "$window" ] || fail "the main window did not show"
wait_for_marker_column
# The display has no window manager: the window takes the display's
# keyboard as it would with a click on its title.
xdotool windowfocus --sync "$window"
pointer_before=$(xdotool getmouselocation --shell | grep -E '^[XY]=')

keys() {
  xdotool key --delay 80 "$@"
  sleep 0.3
}
menu_opens() { wait_until 10 untitled_count_is "$1" || fail "$2"; }

# The title bar's profile list, language, minimise and close come first,
# then the column's first row: button 1.
keys Tab Tab Tab Tab Tab
if [ -n "${TESSARO_SCREENSHOT_DIR:-}" ]; then
  settled_picture "$TESSARO_SCREENSHOT_DIR/focus_ring.png" "$window"
fi
keys Return
menu_opens 1 "Enter on the first marker row opened no function menu"
# "Default", "Custom key", "Disabled", a line, then "Mouse", "Editing",
# "Media"...: "m" goes to "Mouse", again to "Media"; Right opens it on
# "Play/Pause"; four rows down, past the line after "Next track", is
# "Volume up".
keys m m Right
menu_opens 2 "Right on Media opened no folder"
keys Down Down Down Down Return
model='model_id == 16 and pid == 0x9208 and usb_pid == 0x7a10 and hid_num_down == 0 and tilt_mask == 0'
volume_up="$model and hid_button == 2 and type == 3 and press[:2] == [1, 0xAF]"
has_volume_up() { [ "$(triggers_where "$volume_up")" -eq 1 ]; }
wait_until 5 has_volume_up || fail "no Volume up trigger on button 1: $(triggers)"
wait_until 5 untitled_count_is 0 || fail "the menu stayed open after the choice"
saved() { grep -qE '^Volume up\|0x02\|0\|3\|0x01,0xaf' <<<"$(stored_assignments)"; }
wait_until 5 saved || fail "Volume up was not saved: $(stored_assignments)"

# The focus stayed on the row: Enter opens its menu again, on "Media",
# which holds the row's function, and Right opens that folder on "Volume
# up": Up, past the line, chooses "Next track".
keys Return
menu_opens 1 "Enter on the marker row opened no menu the second time"
keys Right
menu_opens 2 "Right on the function's folder opened no folder"
keys Up Return
next_track="$model and hid_button == 2 and type == 3 and press[:2] == [1, 0xB0]"
has_next_track() { [ "$(triggers_where "$next_track")" -eq 1 ]; }
wait_until 5 has_next_track || fail "the menu did not start on Volume up in Media: $(triggers)"
wait_until 5 untitled_count_is 0 || fail "the menu stayed open after the second choice"

# Opened again on "Media": up to "Mouse", Right opens that folder, and
# Esc closes both lists. Left closes only the folder.
keys Return
menu_opens 1 "Enter on the marker row opened no menu the third time"
keys Up Up Right
menu_opens 2 "Right on Mouse opened no folder"
keys Left
menu_opens 1 "Left did not close the folder alone"
keys Right
menu_opens 2 "Right did not open the folder again"
keys Escape
wait_until 5 untitled_count_is 0 || fail "Esc left $(untitled_windows | wc -l) lists open"

# Back past close and minimise to the language button. Its list (1028,
# 1031 Deutsch, 1033, 1036 Français, ...) starts on the language in use:
# one row down is French. Opened again, "d" goes to Deutsch.
keys shift+Tab shift+Tab shift+Tab Return
menu_opens 1 "Enter on the language button opened no list"
keys Down Return
language_is() { [ -f "$SETTINGS_FILE" ] && [ "$(settings_value 'language id')" = "$1" ]; }
wait_until 10 language_is 1036 || fail "the language is $(settings_value 'language id'), not 1036"
wait_until 5 untitled_count_is 0 || fail "the language list stayed open after the choice"
keys Return
menu_opens 1 "Enter on the language button opened no list the second time"
keys d Return
wait_until 10 language_is 1031 || fail "the language is $(settings_value 'language id'), not 1031"
wait_until 5 untitled_count_is 0 || fail "the language list stayed open after the second choice"

# On from the language button: minimise, close, the first row, Reset,
# Left hand mode.
swapped_is() { [ "$(buttons_swapped)" = "$1" ]; }
[ "$(buttons_swapped)" != 1 ] || fail "the buttons are swapped before Left hand mode was ticked"
keys Tab Tab Tab Tab Tab space
wait_until 5 swapped_is 1 || fail "Space on Left hand mode did not swap the buttons"
keys space
wait_until 5 swapped_is 0 || fail "Space again did not restore the buttons"

# Back to close (past Reset and the first row): Enter hides the window.
# The tray icon's keys come as the shell reports them (Wine's tray window
# takes no keyboard): its context menu opens the tray menu ("open
# setting", a line, "exit") at the icon, on its first row; Down passes the
# line to "exit", Up comes back, Enter shows the window again.
keys shift+Tab shift+Tab shift+Tab Return
hidden() { ! is_viewable "$window"; }
wait_until 10 hidden || fail "Enter on close did not hide the window"
tray_key() { wine "$TESSARO_BUILD/send_tray_key.exe" Vornel "$1" 40 1040 </dev/null >>"$e2e_wine_log" 2>&1; }
tray_key menu || fail "the tray icon's context menu could not be sent"
wait_until 10 tray_menu_count_is 1 || fail "the tray icon's context menu key opened no menu"
# The window that had the display's keyboard is gone; the menu takes it.
xdotool windowfocus --sync "$(tray_menu_windows | tail -1)"
keys Down Up Return
wait_until 10 is_viewable "$window" || fail "open setting, chosen with the keyboard, did not show the window"
wait_until 5 tray_menu_count_is 0 || fail "the tray menu stayed open"
process_alive "$tessaro_pid" || fail "the tray menu's keys ended the program"
# Hidden again, a selection of the icon with the keyboard shows it.
xdotool windowfocus --sync "$window"
keys Return
wait_until 10 hidden || fail "Enter on close did not hide the window the second time"
tray_key select || fail "the tray icon's selection could not be sent"
wait_until 10 is_viewable "$window" || fail "selecting the tray icon with the keyboard did not show the window"

[ "$(xdotool getmouselocation --shell | grep -E '^[XY]=')" = "$pointer_before" ] || fail "the pointer moved"
end_tessaro
echo "keyboard_use: ok"
