#!/usr/bin/env bash
# What a screen reader in another process gets through MSAA (Narrator
# itself does not run under Wine; this client reads the same objects the
# system's proxy hands it): the main window's controls with their names,
# roles and states as drawn, in English and in German; the focus events as
# Tab moves; a marker row's default action opens its function menu, whose
# rows are menu items (folders with a popup, opened by theirs), and a
# row's default action chooses it, which the driver and the settings file
# then hold; the menu's start and end events; Left hand mode ticked by its
# default action, checked to the reader; the key capture dialog tells the
# keys pressed.
source "$(dirname "$0")/lib/session.sh"
source "$(dirname "$0")/lib/markers.sh"
source "$(dirname "$0")/lib/controls.sh"

start_tessaro demo
window=$(wait_for_window)
[ -n "$window" ] || fail "the main window did not show"
wait_for_marker_column

msaa() { wine "$TESSARO_BUILD/msaa_client.exe" "$@" </dev/null 2>>"$e2e_wine_log" | tr -d '\r'; }
# text LCID KEY: a text of the language table.
text() {
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))[sys.argv[2]][sys.argv[3]])' \
    "$TESSARO_SOURCE/data/language.json" "$1" "$2"
}
# child WHICH NAME: the reader's line "role|states|action" of the child so named.
child() {
  local lines
  lines=$(msaa "$1")
  awk -F'|' -v name="$2" '$1 != 0 && $4 == name { print $2 "|" $3 "|" $5 }' <<<"$lines"
}
# expect_child WHICH NAME LINE
expect_child() {
  local got
  got=$(child "$1" "$2")
  [ "$got" = "$3" ] || fail "$1 '$2' reads '$got', not '$3'; all: $(msaa "$1")"
}

# The controls as drawn in the window's language.
main_in_language() {
  local lcid=$1 press check
  press=$(text "$lcid" 'action press')
  check=$(text "$lcid" 'action check')
  expect_child main "$(text "$lcid" 'accessible close')" "push button|focusable|$press"
  expect_child main "$(text "$lcid" 'accessible minimise')" "push button|focusable|$press"
  expect_child main "$(text "$lcid" 'language name')" "push button|haspopup,focusable|$press"
  expect_child main "$(text "$lcid" 'all programs')" "push button|haspopup,focusable|$press"
  expect_child main "$(text "$lcid" 'left hand')" "check box|focusable|$check"
  expect_child main "$(text "$lcid" 'slowdown enable')" "check box|focusable|$check"
}
self=$(msaa main | head -1)
[[ "$self" == "0|client|"*"|Vornel||" ]] || fail "the window reads '$self'"
main_in_language 1033

# Tab goes round the title bar's controls and into the marker column; the
# reader hears each stop.
events=$e2e_dir/events
: >"$events"
wine "$TESSARO_BUILD/msaa_client.exe" events "$(winepath -w "$events")" </dev/null >>"$e2e_wine_log" 2>&1 &
e2e_pids+=("$!")
events_ready() { grep -qx ready "$events"; }
wait_until 20 events_ready || fail "the event hook did not start"
xdotool windowfocus --sync "$window"
xdotool key --delay 80 Tab Tab Tab Tab Tab
focus_names() { awk -F'|' '$1 == "focus" { print $3 }' "$events"; }
five_told() { [ "$(focus_names | wc -l)" -ge 5 ]; }
wait_until 10 five_told || fail "the reader heard the focus $(focus_names | wc -l) times for five Tabs"
first_marker=$(focus_names | sed -n 5p)
expected_focus="$(text 1033 'all programs')>$(text 1033 'language name')>Minimize>Close"
[ "$(focus_names | head -4 | paste -sd '>')" = "$expected_focus" ] ||
  fail "the reader heard the focus on '$(focus_names | paste -sd '>')', not '$expected_focus>...'"
focused=$(msaa main | awk -F'|' '$1 != 0 && $3 ~ /focused/ { print $2 "|" $4 }')
[ "$focused" = "push button|$first_marker" ] || fail "the focus was told on '$first_marker', the window has '$focused'"
expect_child main "$first_marker" "push button|focused,haspopup,focusable|$(text 1033 'action press')"

# The focused marker row's default action opens its function menu.
msaa do main "$first_marker" || fail "the marker row has no default action"
wait_until 10 untitled_count_is 1 || fail "the marker row's default action opened no menu"
menu_started() { grep -q '^menustart|' "$events"; }
wait_until 10 menu_started || fail "the reader heard no menu start"
[ "$(msaa menu | head -1)" = "0|popup menu|focusable|||" ] || fail "the menu reads '$(msaa menu | head -1)'"
expect_child menu Default "menu item|focused,focusable|Execute"
expect_child menu Media "menu item|haspopup,focusable|Open"
msaa menu | grep -q '^[0-9]*|separator|' || fail "the menu's line reads as no separator: $(msaa menu)"
msaa do menu Media || fail "the folder has no default action"
wait_until 10 untitled_count_is 2 || fail "the folder's default action opened no list"
expect_child menu "Play/Pause" "menu item|focused,focusable|Execute"
msaa do menu "Volume up" || fail "Volume up has no default action"
model='model_id == 16 and pid == 0x9208 and usb_pid == 0x7a10 and hid_num_down == 0 and tilt_mask == 0'
has_volume_up() { [ "$(triggers_where "$model and hid_button == 2 and type == 3 and press[:2] == [1, 0xAF]")" -eq 1 ]; }
wait_until 5 has_volume_up || fail "no Volume up trigger on button 1: $(triggers)"
wait_until 5 untitled_count_is 0 || fail "the menu stayed open after the choice"
saved() { grep -qE '^Volume up\|0x02\|0\|3\|0x01,0xaf' <<<"$(stored_assignments)"; }
wait_until 5 saved || fail "Volume up was not saved: $(stored_assignments)"
menu_ended() { grep -q '^menuend|' "$events"; }
wait_until 10 menu_ended || fail "the reader heard no menu end"
renamed() { grep -q '^name|.*Volume up' "$events"; }
wait_until 10 renamed || fail "the reader heard no new name of the marker row: $(cat "$events")"

# Left hand mode by its default action: the buttons swap, the box reads checked.
msaa do main "$(text 1033 'left hand')" || fail "Left hand mode has no default action"
swapped() { [ "$(buttons_swapped)" = 1 ]; }
wait_until 5 swapped || fail "the default action of Left hand mode did not swap the buttons"
checked() { [ "$(child main "$(text 1033 'left hand')")" = "check box|checked,focusable|$(text 1033 'action uncheck')" ]; }
wait_until 5 checked || fail "Left hand mode reads '$(child main "$(text 1033 'left hand')")'"
state_told() { grep -q "^state|.*|$(text 1033 'left hand')\$" "$events"; }
wait_until 5 state_told || fail "the reader heard no state change of Left hand mode"
msaa do main "$(text 1033 'left hand')"
unswapped() { [ "$(buttons_swapped)" = 0 ]; }
wait_until 5 unswapped || fail "the second default action of Left hand mode did not restore the buttons"

# The slowdown keys widget (after the check box) opens the key capture
# dialog, whose value is the combination pressed so far.
modifier=$(msaa main | awk -F'|' -v box="$(text 1033 'slowdown enable')" 'after { print $4; exit } $4 == box { after = 1 }')
msaa do main "$modifier" || fail "the slowdown keys widget '$modifier' has no default action"
wait_until 20 untitled_count_is 1 || fail "the slowdown keys widget's default action opened no key capture dialog"
type_in_capture_dialog "$(newest_untitled)" Control_L+Shift_R
dialog_tells() { [[ "$(msaa menu | head -1)" == "0|dialog|"*"|$(text 1033 'custom key')||Ctrl + Shift" ]]; }
wait_until 5 dialog_tells || fail "the key capture dialog reads '$(msaa menu | head -1)'"
msaa do menu "$(text 1033 cancel)" || fail "the dialog's cancel widget has no default action"
wait_until 5 untitled_count_is 0 || fail "the key capture dialog stayed open after its cancel widget's default action"

# German, chosen through the reader from the language list.
msaa do main "$(text 1033 'language name')" || fail "the language button has no default action"
wait_until 10 untitled_count_is 1 || fail "the language button's default action opened no list"
msaa do menu "$(text 1031 'language name')" || fail "Deutsch has no default action"
language_is() { [ -f "$SETTINGS_FILE" ] && [ "$(settings_value 'language id')" = "$1" ]; }
wait_until 10 language_is 1031 || fail "the language is $(settings_value 'language id'), not 1031"
german() { [ -n "$(child main "$(text 1031 'accessible close')")" ]; }
wait_until 10 german || fail "the window does not read in German: $(msaa main)"
main_in_language 1031

end_tessaro
echo "accessibility: ok"
