#!/usr/bin/env bash
# A settings file that Tessaro cannot open, because another program holds
# it without sharing (as a backup or sync tool may at sign-in), is never
# written over: a function chosen in the menu, a language switch and the
# device loads after them leave it byte for byte as it was, the user is
# told once, and the choice acts until Tessaro ends. Once the file is
# let go and Tessaro starts again, its own assignment acts.
source "$(dirname "$0")/lib/session.sh"
source "$(dirname "$0")/lib/markers.sh"
source "$(dirname "$0")/lib/controls.sh"
source "$(dirname "$0")/lib/messages.sh"

# The demo's mouse has buttons 1 to 7 and a tilting wheel: nine rows.
rows=9
spaced=9
# The general list of button 1: "Default", "Custom key", "Disabled", a line,
# then the folders "Mouse", "Editing", "Media", ...; in "Media":
# "Play/Pause", ...
top_rows="r r r s r r r r r r"
media=5
media_rows="r r r r s r r r"
# One row per language; Deutsch is the second.
languages="r r r r r r r r r r"
deutsch=1

# Button 3 does Copy in the file; nobody may read it while it is held.
write_settings 1033 "$(settings_entry "$(event_of "$DEMO_FIELDS" 0x08)" Copy)"
cp "$SETTINGS_FILE" "$e2e_dir/original"
start_holder "$e2e_dir/held" "$TESSARO_BUILD/hold_file.exe" "$(winepath -w "$SETTINGS_FILE")" "$(winepath -w "$e2e_dir")\\release" ||
  fail "the settings file could not be held"

shown=$e2e_dir/shown
: >"$shown"
copy_programmed() { [ "$(triggers_where "$DEMO_MODEL and hid_button == 8 and press == [1, 17, 67]")" -eq 1 ]; }
play="$DEMO_MODEL and hid_button == 2 and type == 3 and press == [1, 0xB3]"
play_programmed() { [ "$(triggers_where "$play")" -eq 1 ]; }
file_kept() { cmp -s "$e2e_dir/original" "$SETTINGS_FILE"; }

watch_settings_reads
start_tessaro demo
wait_until 60 answering main_window_shown || fail "the main window did not show"
window=$(shown_main_windows | head -1)
scale=$(xwininfo -id "$window" | awk '/Width:/ { print $2 / 2400 }')
# A failed open counts as a read: for the language at start, at the first
# scan and at the refresh five seconds after it.
wait_until 30 answering eval '[ -s "$shown" ]' || fail "nobody was told that the settings file could not be read"
wait_until 30 answering settings_reads_reach 3 ||
  fail "the settings file was tried $(settings_reads) times, not at the refresh after the first scan"
answer_messages
[ "$(shown_texts)" = "file unreadable" ] || fail "the messages were '$(shown_texts)', not one 'file unreadable'"
wait_for_marker_column
copy_programmed && fail "a Copy was programmed from a file that could not be read"

# hover LIST KINDS K [SCALE]: the pointer onto row K of a list.
hover() {
  # shellcheck disable=SC2046
  xdotool mousemove $(list_row_point "$1" "${4:-$scale}" "$2" "$3")
}

# A choice: button 1 gets Play/Pause.
list=$(open_menu 0)
hover "$list" "$top_rows" $media
wait_until 5 untitled_count_is 2 || fail "the Media folder opened no list"
child=$(newest_untitled)
settled_picture "$e2e_dir/child.png" "$child"
hover "$child" "$media_rows" 0
xdotool click 1
wait_until 10 answering play_programmed || fail "the choice was not programmed: $(triggers)"
wait_until 5 untitled_count_is 0 || fail "the menu stayed open after the choice"

# A language switch, which saves both files.
window_picture "$e2e_dir/english.png" "$window"
click_control "$window" language
wait_until 20 untitled_count_is 1 || fail "the language widget opened no list"
list=$(newest_untitled)
settled_picture "$e2e_dir/list.png" "$list"
hover "$list" "$languages" $deutsch "$(python3 -c "print(0.9 * $scale)")"
xdotool click 1
wait_until 5 untitled_count_is 0 || fail "the language list stayed open after the choice"
answer_messages
settled_change "$e2e_dir/german.png" "$window" "$e2e_dir/english.png" 2000 ||
  fail "the window was not drawn again in German"

# A device arrives: a load at once and another at the refresh after it.
# They keep the unsaved choice instead of trying the file again: no read
# marks them, so the time they take passes here.
kesto='{"name":"Kesto 8","type":1,"unit_active":[1],"vendor_code":75,"sub_id":14,"handle":4609}'
vxctl "{\"cmd\":\"plug\",\"device\":$kesto}" >/dev/null
sleep 7
answer_messages
play_programmed || fail "the choice stopped acting after the device loads: $(triggers)"
[ "$(shown_texts)" = "file unreadable" ] || fail "the messages were '$(shown_texts)', not one 'file unreadable'"
file_kept || fail "the settings file changed: $(head -c 300 "$SETTINGS_FILE")"
wine "$TESSARO_BUILD/window_probe.exe" answers Vornel </dev/null || fail "the window does not answer"

end_tessaro
file_kept || fail "the settings file changed when Tessaro ended"
touch "$e2e_dir/release"
wait_until 20 process_gone "$holder_pid" || fail "the program holding the file did not end"

# Let go: the next start reads it, and its Copy acts.
start_tessaro demo
wait_until 60 answering main_window_shown || fail "the main window did not show the second time"
wait_until 30 answering copy_programmed || fail "the stored Copy was not programmed once readable: $(triggers)"
file_kept || fail "the settings file changed at the second start"
end_tessaro
[ "$(shown_texts)" = "file unreadable" ] || fail "the messages were '$(shown_texts)' after the second start"
echo "unreadable_settings: ok"
